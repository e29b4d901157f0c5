#include "game/match/waves/StageCheck.h"

#include <optional>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/app/BaseController.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/EndlessController.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/MeteorWave.h"

namespace game {

namespace {

bool IsMeteorGroup(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const MeteorWave*>(c.get())) return true;
    return false;
}

using Pool = std::vector<engine::Ref<engine::GameObject>>;

/// The endless driver's pools: none empty, each entry of its kind, enough of the pools
/// that are drawn together or swapped between.
std::vector<engine::AssetProblem> CheckEndless(const EndlessController& driver, const std::string& file) {
    std::vector<engine::AssetProblem> problems;
    auto fault = [&](const std::string& field, const std::string& reason) {
        problems.push_back({file, "", "EndlessController." + field, reason});
    };
    enum class Kind { ENEMY, PATH, BACKGROUND };
    auto check = [&](const char* field, const Pool& pool, Kind kind, size_t least) {
        if (pool.size() < least)
            fault(field, "needs at least " + std::to_string(least) + (least == 1 ? " entry" : " entries"));
        for (size_t i = 0; i < pool.size(); ++i) {
            const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
            const engine::GameObject* entry = pool[i].get();
            if (!entry) {
                fault(at, "missing");
            } else if (kind == Kind::ENEMY && !entry->GetComponent<Enemy>()) {
                fault(at, "'" + entry->name + "' carries no Enemy");
            } else if (kind == Kind::PATH && !entry->GetComponent<WaveLine>()) {
                fault(at, "'" + entry->name + "' carries no WaveLine");
            } else if (kind == Kind::BACKGROUND && !entry->GetComponentInChildren<ParallaxBackground>(true)) {
                fault(at, "'" + entry->name + "' carries no ParallaxBackground");
            }
        }
    };
    if (!driver.Cloud) fault("Cloud", "missing: a background change needs its cloud");
    if (const engine::GameObject* rocket = driver.BombRocketTemplate.get(); !rocket)
        fault("BombRocketTemplate", "missing: endless salvos need their rocket");
    else if (!rocket->GetComponent<RocketBullet>())
        fault("BombRocketTemplate", "'" + rocket->name + "' carries no RocketBullet");
    // A change swaps to a different background, and a plane group flies three paths at once.
    check("BackgroundTemplate", driver.BackgroundTemplate, Kind::BACKGROUND, 2);
    check("EnemySmall", driver.EnemySmall, Kind::ENEMY, 1);
    check("EnemyTower", driver.EnemyTower, Kind::ENEMY, 1);
    check("EnemyFighterMedium", driver.EnemyFighterMedium, Kind::ENEMY, 1);
    check("Enemy2Tower", driver.Enemy2Tower, Kind::ENEMY, 1);
    check("EnemyPlanMedium", driver.EnemyPlanMedium, Kind::ENEMY, 1);
    check("EnemySmallLine", driver.EnemySmallLine, Kind::PATH, 1);
    check("EnemyTowerLine", driver.EnemyTowerLine, Kind::PATH, 1);
    check("EnemyFighterMediumLine", driver.EnemyFighterMediumLine, Kind::PATH, 1);
    check("Enemy2TowerLine", driver.Enemy2TowerLine, Kind::PATH, 1);
    check("EnemyPlanMediumLine", driver.EnemyPlanMediumLine, Kind::PATH, 3);
    return problems;
}

}  // namespace

std::vector<engine::AssetProblem> CheckStage(engine::Resources& resources, const std::string& path) {
    std::vector<engine::AssetProblem> problems = resources.CheckTemplate(path);
    if (!problems.empty()) return problems;
    const std::optional<engine::Resources::Located> found = resources.Locate(path, {".json"});
    const std::string file = found ? found->displayName : path;
    const engine::GameObject* stage = resources.LoadTemplate(path);
    if (!stage || !stage->GetComponent<BaseController>()) return {{file, "", "", "carries no wave driver"}};
    if (const EndlessController* endless = stage->GetComponent<EndlessController>())
        return CheckEndless(*endless, file);
    const LevelController* driver = stage->GetComponent<LevelController>();
    if (!driver) return {};

    auto fault = [&](const std::string& field, const std::string& reason) {
        problems.push_back({file, "", "LevelController." + field, reason});
    };
    const engine::GameObject* background = driver->BackgroundTemplate.get();
    if (!background)
        fault("BackgroundTemplate", "missing: a stage needs a background");
    else if (!background->GetComponent<ParallaxBackground>())
        fault("BackgroundTemplate", "'" + background->name + "' carries no ParallaxBackground");
    if (const engine::GameObject* rocket = driver->BombRocketTemplate.get();
        rocket && !rocket->GetComponent<RocketBullet>())
        fault("BombRocketTemplate", "'" + rocket->name + "' carries no RocketBullet");

    for (size_t i = 0; i < driver->enemyWaves.size(); ++i) {
        const EnemyWaves& wave = driver->enemyWaves[i];
        const std::string at = "enemyWaves[" + std::to_string(i) + "].";
        const engine::GameObject* sent = wave.EnemyTemplate.get();
        if (!sent) {
            fault(at + "EnemyTemplate", "missing: a wave sends an enemy or a meteor group");
            continue;
        }
        if (IsMeteorGroup(*sent)) continue;  // showers place their own rows; they take no path
        if (!sent->GetComponent<Enemy>()) {
            fault(at + "EnemyTemplate", "'" + sent->name + "' is neither an Enemy nor a meteor group");
            continue;
        }
        const engine::GameObject* line = wave.TempWave.get();
        if (!line)
            fault(at + "TempWave", "missing: an enemy wave needs a path");
        else if (!line->GetComponent<WaveLine>())
            fault(at + "TempWave", "'" + line->name + "' carries no WaveLine");
    }
    return problems;
}

std::vector<engine::AssetProblem> CheckStages(engine::Resources& resources, const std::string& folder) {
    std::vector<engine::AssetProblem> all;
    for (const std::string& path : engine::ListTemplates(resources, folder)) {
        std::vector<engine::AssetProblem> problems = CheckStage(resources, path);
        all.insert(all.end(), problems.begin(), problems.end());
    }
    return all;
}

}  // namespace game
