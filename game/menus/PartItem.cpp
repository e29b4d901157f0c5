#include "game/menus/PartItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/menus/PartUpgrade.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(PartItem, BaseController) {
    f.Add("PartId", &PartItem::PartId)
        .Add("PartType", &PartItem::PartType)
        .Add("Background", &PartItem::Background)
        .Add("ImageIcon", &PartItem::ImageIcon)
        .Add("ImageFocus", &PartItem::ImageFocus)
        .Add("ImageCurrent", &PartItem::ImageCurrent)
        .Add("AnimatedIcon", &PartItem::AnimatedIcon);
}

void PartItem::SetInfo(bool isUnlock, int idCurrent, bool setfocus) {
    const bool current = PartId == idCurrent;
    if (engine::GameObject* mark = ImageCurrent.get()) mark->SetActive(current);
    if (setfocus) SetFocus(current);
    if (engine::Image* bg = Background.get())
        bg->SetColor(isUnlock ? engine::Color::white : engine::Color(1, 1, 1, 0.5f));
    if (engine::Image* icon = ImageIcon.get()) {
        const engine::Color locked = PartType == game::PartType::COREPOWER ? engine::Color(0.5f, 0.5f, 0.5f, 0.5f)
                                                                           : engine::Color(0, 0, 0, 0.5f);
        icon->SetColor(isUnlock ? engine::Color::white : locked);
    }
    IsUnlock = isUnlock;
    if (engine::SkeletonGraphic* view = AnimatedIcon.get()) {
        if (const Part* part = PartUpgrade::Find(DataManager::Instance().Record().PlayerProfile, PartType, PartId))
            SetSkeletionSkin(view, part->NameSkin());
        view->greyscale = !isUnlock;
    }
}

void PartItem::SetFocus(bool focus) {
    if (engine::GameObject* frame = ImageFocus.get()) frame->SetActive(focus);
}

}  // namespace game
