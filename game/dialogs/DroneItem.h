// DroneItem: one thumbnail of the drones dialog — the animated drone (grey while locked)
// and its focus frame.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class DroneItem : public BaseController {
public:
    int DroneId = 0;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::SkeletonGraphic> AnimatedIcon;
    engine::Ref<engine::GameObject> ImageFocus;

    void SetFocus(bool focus);
    /// The picture of drone DroneId, grey while `isUnlock` is false.
    void SetInfo(bool isUnlock);
};

}  // namespace game
