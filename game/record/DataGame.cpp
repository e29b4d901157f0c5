#include "game/record/DataGame.h"

namespace game {

std::vector<StageInfo> DataGame::FreshStages(int32_t count) {
    std::vector<StageInfo> stages;
    stages.reserve(static_cast<size_t>(count));
    for (int32_t id = 0; id < count; ++id) stages.emplace_back(id);
    return stages;
}

std::vector<AchieveInfo> DataGame::FreshAchievements() {
    std::vector<AchieveInfo> achievements;
    achievements.reserve(ACHIEVE_COUNT);
    for (int32_t i = 0; i < ACHIEVE_COUNT; ++i) achievements.emplace_back(static_cast<AchieveType>(i));
    return achievements;
}

}  // namespace game
