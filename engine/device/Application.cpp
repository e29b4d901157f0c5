#include "engine/device/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The XDG base directory `variable`, else `fallback` under the home folder, with the
// game's folder in it. The base directory rules ignore a relative path in the variable.
std::string XdgFolder(const char* variable, const char* fallback, const char* lastResort) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/quorvex";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + fallback + "/quorvex";
    return lastResort;
}

}  // namespace

std::string Application::DefaultDataPath() { return XdgFolder("XDG_DATA_HOME", ".local/share", "quorvex-data"); }

std::string Application::DefaultConfigPath() { return XdgFolder("XDG_CONFIG_HOME", ".config", "quorvex-config"); }

std::string Application::DefaultCachePath() { return XdgFolder("XDG_CACHE_HOME", ".cache", "quorvex-cache"); }

void Application::Fail(const std::string& reason) {
    Log::Error(reason);
    s_quitRequested = true;
    if (s_failed) return;  // the first reason is the cause; later ones follow from it
    s_failed = true;
    s_failure = reason.empty() ? std::string("the run failed") : reason;
}

}  // namespace engine
