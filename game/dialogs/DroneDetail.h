// DroneDetail: the detail area of the drones dialog: the animated drone in focus (skin
// "drone" + its number), its name and its skill.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

struct DroneInfo;

class DroneDetail : public BaseController {
public:
    engine::Ref<engine::SkeletonGraphic> AnimatedIcon;
    engine::Ref<engine::Text> TextDescription;
    engine::Ref<engine::Text> TextName;

    void SetInfo(const DroneInfo& info);
};

}  // namespace game
