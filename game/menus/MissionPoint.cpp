#include "game/menus/MissionPoint.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/MenuMotion.h"
#include "game/record/StageInfo.h"
#include "game/widgets/NineStars.h"

namespace game {

QV_COMPONENT(MissionPoint, engine::Behaviour) {
    f.Add("Id", &MissionPoint::Id)
        .Add("Button", &MissionPoint::Button)
        .Add("ShipTranform", &MissionPoint::ShipTranform)
        .Add("GoValue", &MissionPoint::GoValue)
        .Add("ImageMission", &MissionPoint::ImageMission)
        .Add("ImageBoss", &MissionPoint::ImageBoss)
        .Add("NineStars", &MissionPoint::NineStars)
        .Add("TextNumber", &MissionPoint::TextNumber)
        .Add("GoLock", &MissionPoint::GoLock);
}

void MissionPoint::SetInfo(const StageInfo* info) {
    const bool open = info && info->IsOpen;
    IsLock = !open;
    if (GoValue) GoValue->SetActive(open);
    if (GoLock) GoLock->SetActive(!open);
    const engine::SpriteMaterial material = open ? engine::SpriteMaterial::Default : engine::SpriteMaterial::Greyscale;
    if (ImageMission) ImageMission->material = material;
    if (ImageBoss) ImageBoss->material = material;
    if (TextNumber) TextNumber->SetText(std::to_string(Id + 1));
    if (info && NineStars) NineStars->SetInfo(*info);
}

void MissionPoint::SetFocus(bool focus) {
    engine::GameObject* picture = ImageMission ? ImageMission->gameObject() : nullptr;
    if (!picture) return;
    engine::Tweens::Kill(picture->transform());
    picture->transform()->SetLocalPosition({0, 0, 0});
    if (focus && MenuMotion::PulseInstead(*picture->transform(), 0.5f)) return;
    if (focus)
        engine::DOLocalMoveY(picture->transform(), 20.0f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(picture->transform());
}

}  // namespace game
