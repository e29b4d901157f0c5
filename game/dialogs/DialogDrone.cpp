#include "game/dialogs/DialogDrone.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/TextData.h"
#include "game/dialogs/DroneDetail.h"
#include "game/dialogs/DroneItem.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogDrone, Popup) {
    f.Add("ButtonClose", &DialogDrone::ButtonClose)
        .Add("DroneItems", &DialogDrone::DroneItems)
        .Add("DroneDetail_", &DialogDrone::DroneDetail_);
}

QV_COMPONENT(DroneItem, BaseController) {
    f.Add("DroneId", &DroneItem::DroneId)
        .Add("Background", &DroneItem::Background)
        .Add("AnimatedIcon", &DroneItem::AnimatedIcon)
        .Add("ImageFocus", &DroneItem::ImageFocus);
}

QV_COMPONENT(DroneDetail, BaseController) {
    f.Add("AnimatedIcon", &DroneDetail::AnimatedIcon)
        .Add("TextDescription", &DroneDetail::TextDescription)
        .Add("TextName", &DroneDetail::TextName);
}

namespace {

std::string SkinOf(int id) { return "drone" + std::to_string(id + 1); }

const DroneInfo* Info(int id) {
    const std::vector<DroneInfo>& drones = DataManager::Instance().Record().PlayerProfile.ListDroneInfos;
    return id >= 0 && static_cast<size_t>(id) < drones.size() ? &drones[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void DroneItem::SetFocus(bool focus) {
    if (engine::GameObject* frame = ImageFocus.get()) frame->SetActive(focus);
}

void DroneItem::SetInfo(bool isUnlock) {
    if (engine::SkeletonGraphic* view = AnimatedIcon.get()) {
        SetSkeletionSkin(view, SkinOf(DroneId));
        view->greyscale = !isUnlock;
    }
    if (engine::Image* bg = Background.get())
        bg->SetColor(isUnlock ? engine::Color::white : engine::Color(1, 1, 1, 0.5f));
}

void DroneDetail::SetInfo(const DroneInfo& info) {
    if (engine::SkeletonGraphic* view = AnimatedIcon.get()) {
        SetSkeletionSkin(view, SkinOf(info.Id));
        SetAnim(view, "fly", true);
        view->greyscale = !info.IsUnlock;
    }
    const size_t id = static_cast<size_t>(info.Id);
    if (engine::Text* text = TextDescription.get())
        text->SetText(id < TextData::DRONE_SKILL.size() ? TextData::DRONE_SKILL[id] : "");
    if (engine::Text* text = TextName.get())
        text->SetText(id < TextData::DRONE_NAME.size() ? TextData::DRONE_NAME[id] : "");
}

void DialogDrone::Start() {
    Popup::Start();
    engine::Ref<DialogDrone> self(this);
    if (engine::Button* b = ButtonClose.get())
        b->onClick.AddListener([self] {
            if (DialogDrone* d = self.get()) d->Hide();
        });
    for (const engine::Ref<game::DroneItem>& entry : DroneItems) {
        game::DroneItem* item = entry.get();
        if (!item) continue;
        const DroneInfo* info = Info(item->DroneId);
        item->SetInfo(info && info->IsUnlock);
        if (engine::Button* b = item->GetComponent<engine::Button>()) {
            const int id = item->DroneId;
            b->onClick.AddListener([self, id] {
                if (DialogDrone* d = self.get()) d->SetFocus(id);
            });
        }
    }
    SetFocus(FocusId);
}

void DialogDrone::SetFocus(int idDrone) {
    FocusId = idDrone;
    for (const engine::Ref<game::DroneItem>& entry : DroneItems)
        if (game::DroneItem* item = entry.get()) item->SetFocus(item->DroneId == idDrone);
    if (const DroneInfo* info = Info(idDrone))
        if (game::DroneDetail* detail = DroneDetail_.get()) detail->SetInfo(*info);
}

engine::Button* DialogDrone::BackButton() const { return ButtonClose.get(); }

}  // namespace game
