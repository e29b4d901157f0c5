// Haptic feedback: a short default vibration (the ship is hit) and a heavy pulse
// (the ship is destroyed). On the desktop it maps to a connected game controller's
// rumble (ControllerHaptics); with no backend installed, or in tests, calls go to
// a null backend that only records them (NullHaptics).
//
// What must stay true: Haptics::backend() is never null, and a call with no
// controller connected does nothing and costs next to nothing.
#pragma once

#include <memory>

namespace engine {

enum class HapticKind { Vibrate, HeavyImpact };

/// Where haptic calls go.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Plays one haptic pattern.
    virtual void Play(HapticKind kind) = 0;
};

class Haptics {
public:
    /// A short default vibration.
    static void Vibrate() { backend().Play(HapticKind::Vibrate); }
    /// A heavy-impact pulse.
    static void HeavyImpact() { backend().Play(HapticKind::HeavyImpact); }
    /// The current backend; a null backend unless one was set.
    static HapticsBackend& backend();
    /// Replaces the backend (null: a fresh null backend).
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
};

}  // namespace engine
