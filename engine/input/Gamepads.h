// Game controllers through SDL's game controller API, turned into the actions of
// Input: the left stick steers (Input::SetStick) and, pushed past NAV_PRESS, steps the
// menu focus once per push; the d-pad is the direction keys (held, so it steers too);
// A is Enter, B is Back, Start is Escape. Controllers may come and go at any time; one
// unplugged while open is reported as Input::GamepadLost that frame.
//
// Extra mappings, for pads SDL does not know, come from gamecontrollerdb.txt in the
// data folder and from the file named by SDL_GAMECONTROLLERCONFIG_FILE (SDL's own
// format, one controller a line).
//
// What must stay true: with no controller connected nothing is fed to Input; a stick
// inside its dead zone reads 0; every controller opened is closed again by Stop.
#pragma once

#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Gamepads {
public:
    /// Share of a stick's range inside which it reads 0.
    static constexpr float DEAD_ZONE = 0.25f;
    /// Share of the range past which a push steps the menu focus.
    static constexpr float NAV_PRESS = 0.6f;
    /// Share of the range below which a push has ended (a new one may step again).
    static constexpr float NAV_RELEASE = 0.35f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts controller support, adds the mappings of `mappingFiles` (missing ones are
    /// skipped; broken ones are logged) and opens what is connected; false when SDL has
    /// no controller support here.
    bool Start(const std::vector<std::string>& mappingFiles);
    /// Closes every controller and stops controller support.
    void Stop();
    /// Handles a controller event; false when `e` is not one.
    bool HandleEvent(const SDL_Event& e);
    /// Feeds the stick of this frame to Input (after the frame's events).
    void Update();
    /// Controllers open now.
    int count() const { return static_cast<int>(_pads.size()); }
    /// Mappings added from files by Start.
    int mappingsAdded() const { return _mappingsAdded; }

    /// The mapping files the game reads: the data folder's gamecontrollerdb.txt and
    /// the file named by SDL_GAMECONTROLLERCONFIG_FILE, when set.
    static std::vector<std::string> DefaultMappingFiles(const std::string& dataFolder);
    /// A stick value from SDL's range (-32768 to 32767) to -1 … 1, dead zone removed.
    static float StickValue(int raw);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int instance = -1;
        // Which direction a stick push last stepped the focus: -1, 0 or 1 per axis.
        int navX = 0, navY = 0;
    };
    void Open(int deviceIndex);
    void Close(int instance);
    bool _started = false;
    int _mappingsAdded = 0;
    std::vector<Pad> _pads;
};

}  // namespace engine
