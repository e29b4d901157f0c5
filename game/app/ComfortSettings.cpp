#include "game/app/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace game {

namespace {

constexpr const char* EFFECT_NAMES[] = {"ON", "REDUCED", "OFF"};
constexpr const char* PALETTE_NAMES[] = {"STANDARD", "RED-WEAK", "GREEN-WEAK", "BLUE-WEAK"};

template <std::size_t N>
bool OneOf(const std::array<float, N>& choices, float v) {
    return std::any_of(choices.begin(), choices.end(), [v](float c) { return std::fabs(c - v) < 1e-4f; });
}

template <std::size_t N>
float NextOf(const std::array<float, N>& choices, float v) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::fabs(choices[i] - v) < 1e-4f) return choices[(i + 1) % N];
    return choices[0];
}

}  // namespace

const char* EffectLevelName(EffectLevel level) { return EFFECT_NAMES[static_cast<int>(level)]; }
const char* PaletteName(ColourPalette palette) { return PALETTE_NAMES[static_cast<int>(palette)]; }

ComfortSettings& ComfortSettings::Current() {
    static ComfortSettings current;
    return current;
}

std::string ComfortSettings::FilePath() {
    const std::string& folder = engine::Application::configPath();
    return folder.empty() ? std::string() : folder + "/" + FILE_NAME;
}

void ComfortSettings::CycleMoveRatio() { MoveRatio = NextOf(MOVE_RATIOS, MoveRatio); }
void ComfortSettings::CycleFingerOffset() { FingerOffset = NextOf(FINGER_OFFSETS, FingerOffset); }
void ComfortSettings::CycleHudScale() { HudScale = NextOf(HUD_SCALES, HudScale); }

ComfortSettings ComfortSettings::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return ComfortSettings{};
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("is not a JSON object");

    ComfortSettings s;
    std::string problem;
    auto number = [&](const char* key, float& out, auto valid, const char* expected) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number() || !valid(it->get<float>())) {
            if (problem.empty()) problem = std::string(key) + ": expected " + expected;
            return;
        }
        out = it->get<float>();
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_boolean()) {
            if (problem.empty()) problem = std::string(key) + ": expected true or false";
            return;
        }
        out = it->get<bool>();
    };
    auto named = [&](const char* key, auto& out, const auto& names) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) {
            const std::string v = it->get<std::string>();
            for (std::size_t i = 0; i < std::size(names); ++i)
                if (v == names[i]) {
                    out = static_cast<std::remove_reference_t<decltype(out)>>(i);
                    return;
                }
        }
        if (problem.empty()) {
            problem = std::string(key) + ": expected one of";
            for (const char* n : names) problem += std::string(" \"") + n + "\"";
        }
    };
    number(
        "MoveRatio", s.MoveRatio, [](float v) { return OneOf(MOVE_RATIOS, v); }, "1, 1.25, 1.5 or 2");
    number(
        "FingerOffset", s.FingerOffset, [](float v) { return OneOf(FINGER_OFFSETS, v); }, "0, 1, 1.5 or 2");
    number(
        "HudScale", s.HudScale, [](float v) { return OneOf(HUD_SCALES, v); }, "1, 1.25 or 1.5");
    named("Shake", s.Shake, EFFECT_NAMES);
    named("Flash", s.Flash, EFFECT_NAMES);
    named("Palette", s.Palette, PALETTE_NAMES);
    flag("ReducedMotion", s.ReducedMotion);
    flag("StrongOutlines", s.StrongOutlines);
    flag("ShowHitArea", s.ShowHitArea);
    if (!problem.empty()) return fail(problem);
    return s;
}

bool ComfortSettings::Save(const std::string& path, std::string* error) const {
    const nlohmann::json j = {
        {"MoveRatio", MoveRatio},           {"FingerOffset", FingerOffset},   {"Shake", EffectLevelName(Shake)},
        {"Flash", EffectLevelName(Flash)},  {"ReducedMotion", ReducedMotion}, {"HudScale", HudScale},
        {"StrongOutlines", StrongOutlines}, {"ShowHitArea", ShowHitArea},     {"Palette", PaletteName(Palette)},
    };
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            if (error) *error = path + ": cannot be written";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        if (error) *error = path + ": cannot be written: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

void ComfortSettings::LoadCurrent() {
    const std::string path = FilePath();
    if (path.empty()) return;  // no settings folder in this run: the settings live in memory
    std::string error;
    Current() = Load(path, &error);
    if (error.empty()) return;
    // Kept aside, so the player's file is not lost when the settings are next saved.
    std::error_code ec;
    std::filesystem::rename(path, path + ".broken", ec);
    engine::Log::Warning("comfort settings: " + error + "; the defaults are used (the file is kept as " + path +
                         ".broken)");
}

bool ComfortSettings::SaveCurrent() {
    if (FilePath().empty()) return false;
    std::string error;
    if (Current().Save(FilePath(), &error)) return true;
    engine::Log::Warning("comfort settings: " + error);
    return false;
}

}  // namespace game
