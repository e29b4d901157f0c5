// BoxItem: one revealed item slot of a box opening — its background (plain for boosters,
// coins and gems; the piece frame for keys and pieces), its icon, the piece mark and the
// amount, with an optional highlight for a high roll.
//
// What must stay true: SetInfo only shows an item; granting it is BoxRules' business.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/rules/BoxItemInfo.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class BoxItem : public BaseController {
public:
    engine::Ref<engine::Image> ImageBackground;
    engine::Ref<engine::GameObject> ImagePiece;
    engine::Ref<engine::Image> ImagIcon;
    engine::Ref<engine::Text> TextAmount;
    const engine::Sprite* SpriteBkgNormal = nullptr;
    const engine::Sprite* SpriteBkgPieces = nullptr;
    /// Shown for a high roll (optional).
    engine::Ref<engine::GameObject> GoEfect;

    void SetInfo(const BoxItemInfo& info, bool isEffect);
};

}  // namespace game
