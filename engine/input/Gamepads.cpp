#include "engine/input/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// A press of a key that is not held afterwards: the stick's menu steps and the
// controller's buttons that stand for Enter, Back and Escape.
void Tap(Key k) {
    Input::KeyDown(k);
    Input::KeyUp(k);
}

// The buttons the game reads. The d-pad holds its key (it steers); the others are presses.
struct ButtonKey {
    int button;
    Key key;
    bool held;
};
constexpr ButtonKey BUTTON_KEYS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, true},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down, true},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, true}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, true},
    {SDL_CONTROLLER_BUTTON_A, Key::Enter, false},       {SDL_CONTROLLER_BUTTON_B, Key::Back, false},
    {SDL_CONTROLLER_BUTTON_START, Key::Escape, false},  {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::R, false},
};

// One step of the menu focus per push of a stick past NAV_PRESS on an axis.
void StickStep(float value, int& last, Key negative, Key positive) {
    if (last == 0 && std::fabs(value) >= Gamepads::NAV_PRESS) {
        last = value < 0 ? -1 : 1;
        Tap(last < 0 ? negative : positive);
    } else if (last != 0 && std::fabs(value) < Gamepads::NAV_RELEASE) {
        last = 0;
    }
}

}  // namespace

Gamepads::~Gamepads() { Stop(); }

std::vector<std::string> Gamepads::DefaultMappingFiles(const std::string& dataFolder) {
    std::vector<std::string> files;
    if (!dataFolder.empty()) files.push_back((std::filesystem::path(dataFolder) / "gamecontrollerdb.txt").string());
    if (const char* named = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named) files.emplace_back(named);
    return files;
}

float Gamepads::StickValue(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float a = std::fabs(v);
    if (a <= DEAD_ZONE) return 0.0f;
    // Rescaled so that the edge of the dead zone is 0 and a full push is 1.
    return std::copysign((a - DEAD_ZONE) / (1.0f - DEAD_ZONE), v);
}

bool Gamepads::Start(const std::vector<std::string>& mappingFiles) {
    if (_started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
        return false;
    }
    _started = true;
    for (const std::string& file : mappingFiles) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
        if (added < 0) {
            Log::Error("controller mappings in '" + file + "' could not be read: " + SDL_GetError());
            continue;
        }
        _mappingsAdded += added;
        Log::Info("controller mappings: " + std::to_string(added) + " from " + file);
    }
    // Pads already connected arrive as device-added events too, but only once the
    // events are pumped; opening them now makes them usable on the first frame.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    return true;
}

void Gamepads::Stop() {
    for (Pad& p : _pads) SDL_GameControllerClose(p.controller);
    _pads.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _started = false;
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (std::any_of(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.instance == id; })) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    _pads.push_back(Pad{c, id});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("game controller connected: ") + (name ? name : "(unnamed)"));
}

void Gamepads::Close(int instance) {
    auto it = std::find_if(_pads.begin(), _pads.end(), [instance](const Pad& p) { return p.instance == instance; });
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->controller);
    _pads.erase(it);
    Log::Info("game controller disconnected");
    Input::GamepadLost();
}

bool Gamepads::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (_started) Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            for (const ButtonKey& b : BUTTON_KEYS) {
                if (b.button != e.cbutton.button) continue;
                if (b.held) {
                    if (down) {
                        Input::KeyDown(b.key);
                    } else {
                        Input::KeyUp(b.key);
                    }
                } else if (down) {
                    Tap(b.key);
                }
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            return true;  // read as state in Update, so no motion is ever missed or doubled
        default:
            return false;
    }
}

void Gamepads::Update() {
    Vector2 stick{};
    for (Pad& p : _pads) {
        const float x = StickValue(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's y grows downwards; the game's grows upwards.
        const float y = -StickValue(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY));
        StickStep(x, p.navX, Key::Left, Key::Right);
        StickStep(y, p.navY, Key::Down, Key::Up);
        // The pad pushed furthest steers.
        if (Vector2{x, y}.magnitude() > stick.magnitude()) stick = {x, y};
    }
    Input::SetStick(stick);
}

}  // namespace engine
