#include "engine/device/WindowState.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Runner.h"

namespace engine {

namespace {

bool SizeOk(long long v) { return v >= WindowState::MIN_SIZE && v <= WindowState::MAX_SIZE; }

// A desktop coordinate: far-off values (a monitor since unplugged) are still fine,
// SDL moves such a window back onto a screen; absurd ones are not.
bool PositionOk(long long v) { return v > -100000 && v < 100000; }

}  // namespace

WindowState WindowState::Load(const std::string& path, std::string* error) {
    WindowState s;
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return WindowState{};
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("is not a JSON object");
    auto integer = [&](const char* key, long long& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        out = it->get<long long>();
        return true;
    };
    long long w = 0, h = 0, x = 0, y = 0;
    if (!integer("width", w) || !integer("height", h) || !SizeOk(w) || !SizeOk(h))
        return fail("width and height must be whole numbers from " + std::to_string(MIN_SIZE) + " to " +
                    std::to_string(MAX_SIZE));
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    const bool hasX = integer("x", x), hasY = integer("y", y);
    if (hasX && hasY && PositionOk(x) && PositionOk(y)) {
        s.x = static_cast<int>(x);
        s.y = static_cast<int>(y);
    }
    if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) s.fullscreen = it->get<bool>();
    return s;
}

bool WindowState::Save(const std::string& path, std::string* error) const {
    nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (x && y) {
        j["x"] = *x;
        j["y"] = *y;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Written beside and renamed over, so a crash never leaves half a file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out.flush()) {
            if (error) *error = path + ": cannot be written";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = path + ": cannot be written: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<WindowState> WindowState::ParseSize(const std::string& text) {
    const size_t cut = text.find_first_of("xX");
    if (cut == std::string::npos) return std::nullopt;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, cut), w) || !ParseInt(text.substr(cut + 1), h)) return std::nullopt;
    if (!SizeOk(w) || !SizeOk(h)) return std::nullopt;
    WindowState s;
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    return s;
}

}  // namespace engine
