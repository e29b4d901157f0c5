#include "game/match/hud/QuestInGame.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/record/QuestInfo.h"
#include "game/rules/QuestRules.h"

namespace game {

QV_COMPONENT(QuestInGame, BaseController) {
    f.Add("TextContent", &QuestInGame::TextContent)
        .Add("TextProgress", &QuestInGame::TextProgress)
        .Add("ImageProgress", &QuestInGame::ImageProgress)
        .Add("WProgress", &QuestInGame::WProgress)
        .Add("ImageIcon", &QuestInGame::ImageIcon);
}

void QuestInGame::Open(const QuestInfo& questInfo, float delay) {
    if (engine::Text* progress = TextProgress.get())
        progress->SetText(std::to_string(questInfo.CurrentValue) + "/" + std::to_string(questInfo.Value));
    if (engine::RectTransform* bar = ImageProgress.get()) {
        // The test on Value avoids a division by zero. At the default width of 200, 3 of 10 gives
        // 0.3 and a bar of 60, while 12 of 10 is clamped to 1 and gives 200.
        const float done =
            questInfo.Value > 0
                ? std::clamp(static_cast<float>(questInfo.CurrentValue) / static_cast<float>(questInfo.Value), 0.0f,
                             1.0f)
                : 1.0f;
        bar->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, WProgress * done);
    }
    if (engine::Text* content = TextContent.get()) content->SetText(QuestRules::GetDes(questInfo));
    if (engine::Image* icon = ImageIcon.get()) {
        if (const TemplateController* registry = GameController::TemplateController.get())
            icon->sprite = TemplateController::At(registry->QuestSprites, static_cast<int>(questInfo.QuestType));
    }

    auto* banner = dynamic_cast<engine::RectTransform*>(transform());
    if (!banner) return;
    // Read before the sequence moves anything, since the slide back needs the authored x.
    const float home = banner->anchoredPosition.x;
    // The last callback runs seconds later, so it keeps a Ref instead of a bare pointer.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Sequence::Create()
        .AppendInterval(std::max(delay, 0.0f))
        .Append(engine::DOAnchorPosX(banner, 0.0f, SLIDE_SECONDS).SetEase(engine::Ease::OutCubic))
        .AppendInterval(HOLD_SECONDS)
        .Append(engine::DOAnchorPosX(banner, home, SLIDE_SECONDS).SetEase(engine::Ease::InCubic))
        .AppendCallback([self] { engine::Destroy(self.get()); })
        .SetUpdate(true)
        .SetTarget(banner);
}

}  // namespace game
