#include "game/widgets/BoosterItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(BoosterItem, engine::Behaviour) {
    f.Add("Button", &BoosterItem::Button)
        .Add("ImageFocus", &BoosterItem::ImageFocus)
        .Add("ImageBlur", &BoosterItem::ImageBlur)
        .Add("ImagePlus", &BoosterItem::ImagePlus)
        .Add("TextNum", &BoosterItem::TextNum)
        .Add("ImageNum", &BoosterItem::ImageNum)
        .Add("Id", &BoosterItem::Id);
}

void BoosterItem::SetNumber(int num) {
    _num = num;
    if (ImagePlus) ImagePlus->gameObject()->SetActive(num == 0);
    if (ImageBlur) ImageBlur->gameObject()->SetActive(num == 0);
    if (TextNum) {
        TextNum->gameObject()->SetActive(num > 0);
        TextNum->SetText(std::to_string(num));
    }
    if (ImageNum) ImageNum->color = num != 0 ? engine::Color::white : engine::Color(0, 0, 0, 0.4f);
}

void BoosterItem::SetFocus(bool isFocus) {
    DataManager::Instance().ListBoosters.at(static_cast<size_t>(Id)) = isFocus;
    if (ImageFocus) ImageFocus->gameObject()->SetActive(isFocus);
    engine::DOScale(transform(), isFocus ? 1.0f : 0.85f, 0.15f).SetUpdate(true);
}

bool BoosterItem::IsFocus() const { return DataManager::Instance().ListBoosters.at(static_cast<size_t>(Id)); }

}  // namespace game
