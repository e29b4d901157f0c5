/*
 * Plays haptic patterns as rumble on an SDL game controller held open between calls. Each Play
 * asks FindController for a usable pad, which keeps the current one while attached and otherwise
 * rescans the devices. If SDL's controller support failed to start, Play returns before touching
 * any device.
 */
#include "engine/audio/ControllerHaptics.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

ControllerHaptics::ControllerHaptics() {
    _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_initialised) Log::Warning(std::string("no game controller support: ") + SDL_GetError());
}

ControllerHaptics::~ControllerHaptics() {
    // The controller is closed before the subsystem that it belongs to shuts down.
    if (_controller) SDL_GameControllerClose(_controller);
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* ControllerHaptics::FindController() {
    if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        // Rumble support can only be queried on an opened controller, so each candidate is opened
        // first and closed again if it cannot rumble.
        if (SDL_GameControllerHasRumble(c)) {
            _controller = c;
            break;
        }
        SDL_GameControllerClose(c);
    }
    return _controller;
}

void ControllerHaptics::Play(HapticKind kind) {
    if (!_initialised) return;
    SDL_GameController* c = FindController();
    if (!c) return;
    const RumblePattern& p = kind == HapticKind::HeavyImpact ? HEAVY_IMPACT : VIBRATE;
    SDL_GameControllerRumble(c, p.low, p.high, p.milliseconds);
}

}  // namespace engine
