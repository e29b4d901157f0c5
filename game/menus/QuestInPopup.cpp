#include "game/menus/QuestInPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/record/QuestInfo.h"
#include "game/rules/QuestRules.h"

namespace game {

QV_COMPONENT(QuestInPopup, BaseController) {
    f.Add("ImageDone", &QuestInPopup::ImageDone)
        .Add("TextContent", &QuestInPopup::TextContent)
        .Add("TextProgress", &QuestInPopup::TextProgress)
        .Add("ImageProgress", &QuestInPopup::ImageProgress)
        .Add("WProgress", &QuestInPopup::WProgress);
}

void QuestInPopup::SetInfo(const QuestInfo& questInfo) {
    if (engine::Text* text = TextContent.get()) text->SetText(QuestRules::GetDes(questInfo));
    if (engine::Text* text = TextProgress.get())
        text->SetText(std::to_string(questInfo.CurrentValue) + "/" + std::to_string(questInfo.Value));
    if (engine::Image* done = ImageDone.get()) done->gameObject()->SetActive(questInfo.Status != 0);
    engine::Image* bar = ImageProgress.get();
    engine::RectTransform* rect = bar ? bar->rectTransform() : nullptr;
    if (!rect) return;
    const float progress = questInfo.Value > 0
                               ? std::clamp(static_cast<float>(questInfo.CurrentValue) / questInfo.Value, 0.0f, 1.0f)
                               : 0.0f;
    engine::Tweens::Kill(rect);
    engine::DOSizeDelta(rect, {WProgress * progress, rect->sizeDelta.y}, 0.3f).SetUpdate(true);
}

}  // namespace game
