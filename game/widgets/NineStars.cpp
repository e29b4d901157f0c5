#include "game/widgets/NineStars.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/record/DataGame.h"
#include "game/record/StageInfo.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(NineStars, engine::Behaviour) {
    f.Add("SpriteStarY", &NineStars::SpriteStarY)
        .Add("SpriteStarB", &NineStars::SpriteStarB)
        .Add("Stars", &NineStars::Stars)
        .Add("AutoHideRow3", &NineStars::AutoHideRow3);
}

void NineStars::Collect() {
    if (!Stars.empty()) return;
    // Depth first, inactive ones included: the authored order is the row order.
    std::vector<engine::Image*> found;
    gameObject()->GetComponentsInChildren<engine::Image>(found, true);
    for (engine::Image* image : found)
        if (image->gameObject() != gameObject()) Stars.emplace_back(image);
}

void NineStars::SetInfo(const StageInfo& info) {
    Collect();
    const std::array<int, 3> stars = DataManager::Instance().StarOfStage(info.Id);
    for (size_t i = 0; i < Stars.size(); ++i) {
        engine::Image* image = Stars[i].get();
        if (!image) continue;
        const size_t row = i / STARS_PER_ROW;
        const int earned = row < stars.size() ? stars[row] : 0;
        image->sprite = static_cast<int>(i % STARS_PER_ROW) < earned ? SpriteStarY : SpriteStarB;
        if (row == 2 && AutoHideRow3) image->gameObject()->SetActive(stars[1] > 0);
    }
}

}  // namespace game
