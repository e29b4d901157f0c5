// CardItem: one level tile of the cards tab — the card's picture of that level (common,
// rare, legendary), its value with its unit and a lock while the level is not owned.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct CardInfo;

class CardItem : public BaseController {
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextPercent;
    /// 0 common, 1 rare, 2 legendary (the VIP slot).
    int Level = 0;
    engine::Ref<engine::GameObject> ImageLock;
    engine::Ref<engine::GameObject> ImageFocus;
    engine::Ref<engine::Button> Button_;

    void SetInfo(const CardInfo& cardInfo, bool isUnlock);
    void SetFocus(bool focus);
};

}  // namespace game
