#include "engine/device/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quorvex";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quorvex";
    return "quorvex-data";
}

void Application::Fail(const std::string& reason) {
    Log::Error(reason);
    s_quitRequested = true;
    if (s_failed) return;  // the first reason is the cause; later ones follow from it
    s_failed = true;
    s_failure = reason.empty() ? std::string("the run failed") : reason;
}

}  // namespace engine
