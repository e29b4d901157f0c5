/*
 * Builds the default data folder path; an empty variable counts as unset, and with neither set the
 * path is relative.
 */
#include "engine/device/Application.h"

#include <cstdlib>

namespace engine {

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quorvex";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quorvex";
    return "quorvex-data";
}

}  // namespace engine
