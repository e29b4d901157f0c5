// The running application as the game sees it: where its data lives, and a way to
// ask it to quit. Pause / resume / quit reach behaviours as OnApplicationPause and
// OnApplicationQuit, sent by the Engine.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    /// Asks the run loop to end after the current frame; the quit hooks then run.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    /// The per-user data folder (the preference store lives here).
    static const std::string& persistentDataPath() { return s_dataPath; }
    static void SetPersistentDataPath(std::string p) { s_dataPath = std::move(p); }
    /// True in headless runs (no window, no sound card, fixed time step).
    static bool isHeadless() { return s_headless; }
    static void SetHeadless(bool h) { s_headless = h; }
    /// The default data folder: $XDG_DATA_HOME/quorvex, else ~/.local/share/quorvex.
    static std::string DefaultDataPath();
    static void ResetQuit() { s_quitRequested = false; }

private:
    static inline bool s_quitRequested = false;
    static inline bool s_headless = false;
    static inline std::string s_dataPath;
};

}  // namespace engine
