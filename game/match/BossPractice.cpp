#include "game/match/BossPractice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/waves/LevelController.h"

namespace game {

namespace {

std::filesystem::path RootPath(const std::string& root) { return root.empty() ? "." : root; }

/// A name as a template file may carry it: lower-case letters, digits and underscores.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::islower(u) || std::isdigit(u) || c == '_';
    });
}

/// The template reference `{"template": PATH}` of `node`, or empty.
std::string TemplateRef(const nlohmann::json& node) {
    if (!node.is_object()) return {};
    const auto it = node.find("template");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// When the level file `file` ends on a wave of `bossTemplate` (with `anyWave`, has one
/// anywhere: a mini-boss comes mid-stage): its level and that wave's path.
bool StageBrings(const std::filesystem::path& file, const std::string& bossTemplate, int& level, std::string& path,
                 bool anyWave = false) {
    std::ifstream in(file);
    if (!in) return false;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_array()) return false;
    for (const nlohmann::json& c : doc["components"]) {
        if (!c.is_object() || c.value("type", std::string()) != "LevelController") continue;
        const auto waves = c.find("enemyWaves");
        if (waves == c.end() || !waves->is_array() || waves->empty()) return false;
        const auto names = [&bossTemplate](const nlohmann::json& wave) {
            return wave.is_object() && TemplateRef(wave.value("EnemyTemplate", nlohmann::json())) == bossTemplate;
        };
        auto found = std::prev(waves->end());
        if (anyWave) found = std::find_if(waves->begin(), waves->end(), names);
        if (found == waves->end() || !names(*found)) return false;
        const nlohmann::json& last = *found;
        const auto lv = c.find("Level");
        level = lv != c.end() && lv->is_number_integer() ? lv->get<int>() : 0;
        path = TemplateRef(last.value("TempWave", nlohmann::json()));
        if (path.empty()) path = std::string(BossPractice::DEFAULT_PATH);
        return true;
    }
    return false;
}

/// The kind number of a boss template name ("boss4" and "boss4_refit" are 4), or 0.
int KindNumber(std::string_view name) {
    constexpr std::string_view PREFIX = "boss";
    if (name.substr(0, PREFIX.size()) != PREFIX) return 0;
    int number = 0;
    size_t i = PREFIX.size();
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 1000; ++i)
        number = number * 10 + (name[i] - '0');
    const bool ends = i == name.size() || name[i] == '_';
    return ends ? number : 0;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list.empty() ? "none" : list;
}

/// Why the template at `path` cannot be used, or empty.
std::string TemplateProblem(engine::Resources& resources, const std::string& path, std::string_view what) {
    engine::LoadStatus status = engine::LoadStatus::OK;
    if (resources.LoadTemplate(path, &status)) return {};
    std::string why = std::string(what) + " " + path;
    if (status != engine::LoadStatus::FAILED) return why + " does not exist (no " + path + ".json)";
    const std::vector<engine::AssetProblem> problems = resources.CheckTemplate(path);
    why += " does not load";
    if (!problems.empty()) why += ": " + problems.front().Message();
    return why;
}

}  // namespace

std::vector<std::string> BossPractice::KnownBosses(const std::vector<std::string>& roots) {
    std::set<std::string> names;
    for (const std::string& root : roots) {
        std::error_code ec;
        const std::filesystem::path folder = RootPath(root) / BOSS_FOLDER;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            std::string name = it->path().stem().string();
            if (IsPlainName(name)) names.insert(std::move(name));
        }
    }
    return {names.begin(), names.end()};
}

std::optional<BossPractice::Arena> BossPractice::Find(std::string_view name, const std::vector<std::string>& roots,
                                                      std::string& error) {
    const std::vector<std::string> known = KnownBosses(roots);
    if (!IsPlainName(name) || std::find(known.begin(), known.end(), name) == known.end()) {
        error = "there is no boss '" + std::string(name) + "'; the bosses are: " + Joined(known);
        return std::nullopt;
    }
    Arena arena;
    arena.Name = std::string(name);
    arena.Template = std::string(BOSS_FOLDER) + "/" + arena.Name;
    // The stage that brings it, when a stage file does; the first found in root order wins.
    // A stage's closing boss first; else the first stage with it mid-way (a mini-boss).
    for (const bool anyWave : {false, true}) {
        for (int stage = 0; stage < DirectStart::STAGE_COUNT; ++stage) {
            for (const std::string& root : roots) {
                const std::filesystem::path file =
                    RootPath(root) / (PlayController::StageTemplatePath(stage) + ".json");
                if (!std::filesystem::is_regular_file(file)) continue;
                if (StageBrings(file, arena.Template, arena.Level, arena.Path, anyWave)) {
                    arena.Stage = stage;
                    return arena;
                }
                break;  // the first root holding the stage is the one the game loads
            }
        }
    }
    for (const std::string& root : roots) {
        const std::filesystem::path file = RootPath(root) / (std::string(PlayController::TUTORIAL_TEMPLATE) + ".json");
        if (!std::filesystem::is_regular_file(file)) continue;
        if (StageBrings(file, arena.Template, arena.Level, arena.Path)) {
            arena.Stage = 0;
            arena.Tutorial = true;
            return arena;
        }
        break;
    }
    // Not on any stage yet: where its kind number places it in the campaign.
    const int kind = std::max(KindNumber(arena.Name), 1);
    arena.Stage = std::min(STAGES_PER_BOSS * (kind - 1), DirectStart::STAGE_COUNT - 1);
    arena.Level = arena.Stage + 1;
    arena.Path = std::string(DEFAULT_PATH);
    return arena;
}

void BossPractice::Request(const Arena& arena, int mode) {
    s_pending = arena;
    s_mode = mode;
    DirectStart::Request(arena.Stage, mode);
}

std::string BossPractice::Apply(LevelController& level) {
    if (!s_pending) return "no boss practice was asked for";
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return "there are no resources to load the boss from";
    const Arena& arena = *s_pending;
    for (const auto& [path, what] : {std::pair{arena.Template, "the boss"}, std::pair{arena.Path, "the boss path"}})
        if (std::string why = TemplateProblem(*resources, path, what); !why.empty()) return why;
    EnemyWaves wave;
    wave.TimeWait = WAVE_DELAY;
    wave.TempWave = resources->LoadTemplate(arena.Path);
    wave.EnemyTemplate = resources->LoadTemplate(arena.Template);
    wave.NumberOfEnemy = 1;
    level.Level = arena.Level;
    level.enemyWaves = {wave};
    engine::Log::Info("boss practice: " + arena.Name + " at level " + std::to_string(arena.Level) + " on " +
                      arena.Path);
    Clear();
    return {};
}

}  // namespace game
