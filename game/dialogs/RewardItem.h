// RewardItem: one reward slot of a dialog — an icon and its amount ("+1000").
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardItem : public BaseController {
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> Textvalue;
};

}  // namespace game
