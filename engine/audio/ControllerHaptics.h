// Haptics through a game controller's rumble motors. The first connected
// controller that can rumble is used; it is looked up again whenever the one in
// use is unplugged, so plugging a pad in mid-run works. With none connected a
// call does nothing.
#pragma once

#include <cstdint>

#include "engine/audio/Haptics.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

/// Strengths (0 to 0xFFFF) of the low- and high-frequency motors and a duration.
struct RumblePattern {
    uint16_t low = 0;
    uint16_t high = 0;
    uint32_t milliseconds = 0;
};

class ControllerHaptics final : public HapticsBackend {
public:
    /// The default vibration: medium strength, short.
    static constexpr RumblePattern VIBRATE{0x6000, 0xA000, 250};
    /// The heavy impact: both motors at full strength, briefly.
    static constexpr RumblePattern HEAVY_IMPACT{0xFFFF, 0xFFFF, 180};

    /// Starts the platform's controller support (harmless without any controller).
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    void Play(HapticKind kind) override;
    /// The controller in use after the last lookup, or null.
    SDL_GameController* controller() const { return _controller; }

private:
    SDL_GameController* FindController();
    SDL_GameController* _controller = nullptr;
    bool _initialised = false;
};

}  // namespace engine
