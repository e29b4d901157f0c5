/*
 * Stores a mission row's reward and done state and switches its parts to match; parts left unset
 * are skipped while the values are still kept.
 */
#include "game/menus/MissionItem.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(MissionItem, BaseController) {
    f.Add("TaskType", &MissionItem::TaskType)
        .Add("ImageStar", &MissionItem::ImageStar)
        .Add("TextCoin", &MissionItem::TextCoin)
        .Add("GoDone", &MissionItem::GoDone)
        .Add("GoCoin", &MissionItem::GoCoin);
}

void MissionItem::SetCoin(int coin) {
    Coin = coin;
    if (engine::Text* text = TextCoin.get()) text->SetText(std::to_string(coin));
}

void MissionItem::SetDone(bool isDone) {
    _isDone = isDone;
    if (engine::GameObject* done = GoDone.get()) done->SetActive(isDone);
    // The whole star object is switched, not just its picture. GameVictory calls SetDone before it
    // aims the flying star at this image.
    if (engine::Image* star = ImageStar.get()) star->gameObject()->SetActive(isDone);
    if (engine::GameObject* coin = GoCoin.get()) coin->SetActive(!isDone);
}

}  // namespace game
