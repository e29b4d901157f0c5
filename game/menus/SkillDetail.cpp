#include "game/menus/SkillDetail.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/menus/PartUpgrade.h"
#include "game/record/Part.h"

namespace game {

QV_COMPONENT(SkillDetail, BaseController) {
    f.Add("ImageIcon", &SkillDetail::ImageIcon)
        .Add("TextDes", &SkillDetail::TextDes)
        .Add("FadeGroup", &SkillDetail::FadeGroup);
}

void SkillDetail::Show(const Part& part, game::UpgradeItem*, int idSkill) {
    engine::CanvasGroup* group = FadeGroup.get();
    if (group) {
        engine::Tweens::Kill(group);
        group->SetAlpha(0.0f);
    }
    gameObject()->SetActive(true);
    if (group) engine::DOFade(group, 1.0f, FADE_TIME).SetUpdate(true);
    std::string text = TextData::GetSkillDescription(part, idSkill);
    if (!PartUpgrade::SkillOpen(part, idSkill)) {
        text += ' ';
        text += idSkill == 0   ? TextData::UNLOCK_SKILL
                : idSkill == 1 ? TextData::UNLOCK_SKILL2
                               : TextData::UNLOCK_SKILL3;
    }
    if (engine::Text* des = TextDes.get()) des->SetText(text);
    if (engine::Image* icon = ImageIcon.get()) {
        const TemplateController* registry = GameController::TemplateController.get();
        icon->sprite = registry ? registry->GetSkillSprite(part, idSkill) : nullptr;
    }
}

void SkillDetail::Hide() {
    engine::CanvasGroup* group = FadeGroup.get();
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Tweens::Kill(group);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::DOFade(group, 0.0f, FADE_TIME).SetUpdate(true).OnComplete([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
}

}  // namespace game
