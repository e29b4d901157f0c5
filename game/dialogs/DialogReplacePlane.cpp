#include "game/dialogs/DialogReplacePlane.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/record/Part.h"

namespace game {

QV_COMPONENT(DialogReplacePlane, Popup) {
    f.Add("ImageIcon", &DialogReplacePlane::ImageIcon)
        .Add("ShipAnimation", &DialogReplacePlane::ShipAnimation)
        .Add("SubShipAnimation", &DialogReplacePlane::SubShipAnimation)
        .Add("ButtonCancel", &DialogReplacePlane::ButtonCancel)
        .Add("ButtonOk", &DialogReplacePlane::ButtonOk)
        .Add("TextPrice", &DialogReplacePlane::TextPrice);
}

void DialogReplacePlane::Start() {
    Popup::Start();
    engine::Ref<DialogReplacePlane> self(this);
    if (engine::Button* b = ButtonCancel.get())
        b->onClick.AddListener([self] {
            if (DialogReplacePlane* d = self.get()) d->Hide();
        });
    if (engine::Button* b = ButtonOk.get())
        b->onClick.AddListener([self] {
            if (DialogReplacePlane* d = self.get()) d->PressOk();
        });
}

void DialogReplacePlane::Show(const Part& part, std::function<void()> callBack_, int price) {
    Popup::Show();
    callBack = std::move(callBack_);
    const PartType kind = static_cast<PartType>(part.Type);
    const TemplateController* registry = GameController::TemplateController.get();
    if (engine::SkeletonGraphic* ship = ShipAnimation.get()) {
        ship->gameObject()->SetActive(kind == PartType::MAIN);
        if (kind == PartType::MAIN) {
            if (registry) SetSkeletonDataAsset(ship, TemplateController::At(registry->ShipsConstructAsset, part.Id));
            SetSkeletionSkin(ship, part.NameSkin());
            SetAnim(ship, "idle", true);
        }
    }
    if (engine::SkeletonGraphic* sub = SubShipAnimation.get()) {
        sub->gameObject()->SetActive(kind == PartType::SUB);
        if (kind == PartType::SUB) SetSkeletionSkin(sub, part.NameSkin());
    }
    if (engine::Image* icon = ImageIcon.get()) {
        icon->gameObject()->SetActive(kind == PartType::COREPOWER);
        if (registry && kind == PartType::COREPOWER) icon->sprite = registry->GetPowerCoreSprite(part.Rank, part.Id);
    }
    if (engine::Text* text = TextPrice.get()) text->SetText(std::to_string(price));
}

void DialogReplacePlane::PressOk() {
    std::function<void()> confirm = std::move(callBack);
    callBack = nullptr;
    Hide();
    if (confirm) confirm();
}

engine::Button* DialogReplacePlane::BackButton() const { return ButtonCancel.get(); }

}  // namespace game
