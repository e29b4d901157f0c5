// The running application as the game sees it: where its data lives, and a way to
// ask it to quit. Pause / resume / quit reach behaviours as OnApplicationPause and
// OnApplicationQuit, sent by the Engine.
//
// A run that cannot go on (content it needs is missing or broken) ends through Fail:
// the run loop stops as for Quit, the quit hooks run, and the program ends with a
// non-zero status and the reason on stderr and in the window. What must stay true: a
// failed run never ends with status 0, and the first reason given is the one reported.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    /// Asks the run loop to end after the current frame; the quit hooks then run.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    /// Ends the run because the program cannot go on: keeps `reason` (the first one
    /// given wins), logs it as an error and asks the run loop to end after this frame.
    static void Fail(const std::string& reason);
    /// True once Fail has been called in this run.
    static bool failed() { return s_failed; }
    /// The reason given to the first Fail of this run ("" when none).
    static const std::string& failure() { return s_failure; }
    /// The per-user data folder (the preference store lives here).
    static const std::string& persistentDataPath() { return s_dataPath; }
    static void SetPersistentDataPath(std::string p) { s_dataPath = std::move(p); }
    /// True in headless runs (no window, no sound card, fixed time step).
    static bool isHeadless() { return s_headless; }
    static void SetHeadless(bool h) { s_headless = h; }
    /// The default data folder: $XDG_DATA_HOME/quorvex, else ~/.local/share/quorvex.
    static std::string DefaultDataPath();
    /// The default settings folder: $XDG_CONFIG_HOME/quorvex, else ~/.config/quorvex.
    static std::string DefaultConfigPath();
    /// The default cache folder: $XDG_CACHE_HOME/quorvex, else ~/.cache/quorvex.
    static std::string DefaultCachePath();
    /// The per-user settings folder (the window's place and size live here).
    static const std::string& configPath() { return s_configPath; }
    static void SetConfigPath(std::string p) { s_configPath = std::move(p); }
    /// The per-user cache folder (what can be made again from the assets).
    static const std::string& cachePath() { return s_cachePath; }
    static void SetCachePath(std::string p) { s_cachePath = std::move(p); }
    /// Forgets a quit request and a failure (a new run in the same process).
    static void ResetQuit() {
        s_quitRequested = false;
        s_failed = false;
        s_failure.clear();
    }

private:
    static inline bool s_quitRequested = false;
    static inline bool s_failed = false;
    static inline std::string s_failure;
    static inline bool s_headless = false;
    static inline std::string s_dataPath;
    static inline std::string s_configPath;
    static inline std::string s_cachePath;
};

}  // namespace engine
