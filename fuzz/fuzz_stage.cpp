// Stage and path files as the game reads them: each input is written both as a stage
// (stages/, the LevelController template the Play screen loads) and as a flight path
// (paths/, the WaveLine template a wave names), and loaded by the template loader. What
// the match then reads from them before and while it spawns is done here without
// spawning: per mode, the wave counts and levels, the enemy total and the pool plan;
// per wave path, its control points and the follower's sampled curve, mirrored or not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/match/PoolPrewarm.h"
#include "game/match/paths/PathCurve.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"

namespace {

const std::string STAGE = "stages/fuzz_stage";
const std::string PATH = "paths/fuzz_path";

fuzz::ScratchRoot* scratch = nullptr;
engine::Engine* running = nullptr;

// The follower's curve through the path's control points (FollowThePath::SetPath).
void FollowPath(const engine::GameObject* path, bool mirror) {
    if (!path || !path->GetComponent<game::WaveLine>()) return;
    std::vector<engine::Transform*> points;
    game::WaveLine::ControlPoints(path->transform(), points);
    std::vector<engine::Vector3> controls;
    for (const engine::Transform* p : points) {
        engine::Vector3 at = p->position();
        if (mirror) at.x = -at.x;
        controls.push_back(at);
    }
    std::vector<engine::Vector3> samples;
    game::PathCurve::Sample(controls, game::PathCurve::FOLLOW_DENSITY, samples);
    if (controls.size() >= 2) fuzz::Check(!samples.empty(), "a path of two or more points is a curve");
}

void ReadStage(const engine::GameObject* stage) {
    const game::LevelController* level = stage ? stage->GetComponentInChildren<game::LevelController>(true) : nullptr;
    if (!level) return;
    for (int mode = 0; mode < 3; ++mode) {
        for (const game::EnemyWaves& wave : level->enemyWaves) {
            const int count = game::LevelController::AdjustedCount(wave.NumberOfEnemy, mode);
            fuzz::Check(count >= wave.NumberOfEnemy, "a harder mode never sends fewer enemies");
        }
        (void)game::LevelController::AdjustedLevel(level->Level, mode);
        game::PoolPrewarm plan;
        plan.AddLevel(*level, mode);
        fuzz::Check(plan.Planned() >= 0, "a pool plan is never negative");
    }
    (void)level->TotalEnemy();
    for (const game::EnemyWaves& wave : level->enemyWaves) FollowPath(wave.TempWave.get(), wave.IsFlipHorizontal);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new fuzz::ScratchRoot();
    running = fuzz::GameEngine(*scratch).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    engine::Resources& resources = running->resources();

    // Both files first, so that a stage naming the path reads this input's bytes, not a
    // cached earlier one.
    scratch->Write(STAGE + ".json", bytes);
    scratch->Write(PATH + ".json", bytes);
    ReadStage(resources.LoadTemplate(STAGE));
    resources.Unload(STAGE);
    resources.Unload(PATH);

    const engine::GameObject* path = resources.LoadTemplate(PATH);
    FollowPath(path, false);
    FollowPath(path, true);
    resources.Unload(PATH);
    resources.Unload(STAGE);
    return 0;
}
