// Home: the home tab of the Main screen — the ship flying now (main ship, its sub
// ships and power core, each a way into the upgrades tab), the pilot's name and
// avatar, PLAY (the stage map), and the entries to ranking, boxes, daily bonus, VIP
// and drones, with their dots. Two decorative sequences run while the panel lives:
// the figures' animations in turn, and the box icon's wiggle.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class Home : public GameState {
public:
    engine::Ref<engine::Button> ButtonPlay;
    engine::Ref<engine::Button> ButtonSelectMain;
    engine::Ref<engine::Button> ButtonSelectSub;
    engine::Ref<engine::Button> ButtonSelectPowerCore;
    engine::Ref<engine::SkeletonGraphic> ShipAnimation;
    engine::Ref<engine::SkeletonGraphic> SubShipAnimation;
    /// The second sub ship (the pair flies at both sides).
    engine::Ref<engine::SkeletonGraphic> SubShipAnimation2;
    engine::Ref<engine::Image> ImagePowercore;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::Button> ButtonDailyBonus;
    engine::Ref<engine::Button> ButtonRank;
    engine::Ref<engine::Button> ButtonBox;
    engine::Ref<engine::Button> ButtonVip;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::GameObject> VipDot;
    std::vector<engine::Ref<engine::SkeletonGraphic>> DecorAnimations;
    engine::Ref<engine::GameObject> ImageRotateIcon;
    engine::Ref<engine::GameObject> BoxDot;
    engine::Ref<engine::Transform> BoxEff;
    engine::Ref<engine::Button> ButtonDrone;

    /// Stage from which (0-based, > this) drones are open.
    static constexpr int DRONE_STAGE = 24;
    static constexpr const char* EVENT_CLICK_BOX = "click_button_box";
    /// Keys from which the box dot is lit.
    static constexpr int BOX_KEYS = 20;

    void Start() override;
    void OnEnable() override;
    void Open() override;
    void InitInfo();
    void InitDrone();
    /// Opens the stage map (and hides the tab menu).
    void ShowMap();
    void CheckVipWarning();
    void CheckBoxWarning();

private:
    void Wire();
    engine::Routine DecorLoop();
    engine::Routine BoxLoop();
    engine::Routine ShipSequence();
    bool _wired = false;
    engine::RoutineHandle _shipSequence;
};

}  // namespace game
