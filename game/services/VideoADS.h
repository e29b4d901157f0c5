// VideoADS and AdButton: the ad buttons placed on the menus. VideoADS plays a rewarded
// video (on this build the supply-drop card) for VIDEO_GEMS gems and VIDEO_VIP_POINTS
// VIP points; AdButton is a button with an icon and a loading spinner that turns a full
// turn every SPIN_SECONDS — and, since a video is always on offer here, every frame the
// spinner is hidden, the icon shown and the button usable.
//
// What must stay true: one press pays at most once, and only for a collected video.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class VideoADS : public BaseController {
public:
    static constexpr int VIDEO_GEMS = 10;
    static constexpr int VIDEO_VIP_POINTS = 10;
    /// The button that asks for the video (this object's own, when not set).
    engine::Ref<engine::Button> Button;

    void Start() override;
    /// Asks for the video; the reward when it is collected.
    void Press();
};

class AdButton : public BaseController {
public:
    static constexpr float SPIN_SECONDS = 2.0f;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Icon;
    engine::Ref<engine::Transform> Loading;

    void Update() override;
};

}  // namespace game
