// SelectStage: the stage map — a tall scrolling route of the fifty mission points
// with the player's ship marker on the current stage, a reward box every ten stages,
// the star chest's progress and the entrance to endless mode (open once stage 10 is).
// It is a page of the Main screen: while it is open the tab menu is hidden.
//
// The points are laid out along the route when the page first opens, from
// MissionPointTemplate, unless the page already holds them.
//
// What must stay true: a locked point never opens the start panel; a reward box pays
// once (ReceiveLevelReward) and only after its tenth stage's first mission.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class MissionPoint;

class SelectStage : public GameState {
public:
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Button> ButtonEndless;
    /// The boss trainer's entrance.
    engine::Ref<engine::Button> ButtonTrainer;
    /// The player's ship marker on the map.
    engine::Ref<engine::RectTransform> ImageFocus;
    engine::Ref<engine::ScrollRect> ScrollRect;
    /// The map content the points sit on (the scroll view's content).
    engine::Ref<engine::RectTransform> MapContent;
    /// The template of one point (instanced along the route when the map has none).
    engine::Ref<engine::GameObject> MissionPointTemplate;
    /// The dots laid along the route between two stages.
    const engine::Sprite* SpriteRouteDot = nullptr;
    /// The template of a ten-stage reward box.
    engine::Ref<engine::GameObject> RewardBoxTemplate;
    /// The star chest entrance and its progress text ("stars/needed").
    engine::Ref<engine::Button> StarChest;
    engine::Ref<engine::Text> TextStarChest;
    engine::Ref<engine::RectTransform> StarChestPanel;
    engine::Ref<engine::RectTransform> EndlessPanel;
    engine::Ref<engine::GameObject> EndlessEnable;
    engine::Ref<engine::GameObject> EndlessDisable;
    engine::Ref<engine::Text> TextStar;
    /// One reward box per ten stages.
    std::vector<engine::Ref<engine::Button>> BoxsReward;

    /// The 0-based stage that must be open for endless mode.
    static constexpr int ENDLESS_REQUIRE = 9;
    /// Keys a reward box of the fifth ten stages or later gives.
    static constexpr int REWARD_KEYS = 20;
    /// Canvas units between two points along the route, and below the first.
    static constexpr float POINT_STEP = 190.0f;
    static constexpr float ROUTE_MARGIN = 420.0f;
    /// The route runs left of the centre, clear of the chest and endless entrances.
    static constexpr float ROUTE_CENTRE_X = -50.0f;

    void Start() override;
    void Open() override;
    void SetMapFocus(int id, bool isFly);
    void SetMapTo(const MissionPoint* missionPoint);
    MissionPoint* GetMissionPoint(int id) const;
    /// Where point `id` sits on the route (local to the map content).
    static engine::Vector2 RoutePosition(int id);

    void PressPoint(int id);
    void PressRewardBox(int box);
    void PressBack();
    void PressContinue();
    void PressEndless();
    void PressStarChest();
    void PressTrainer();

    const std::vector<engine::Ref<MissionPoint>>& MissionPoints() const { return _missionPoints; }

private:
    void BuildRoute();
    void WireOnce();
    void RefreshBoxes();
    /// The box-opening dialog in its super-box (1) or key (2) form, or what it would show.
    void ShowBoxOpening(int kind, const std::string& said);
    std::vector<engine::Ref<MissionPoint>> _missionPoints;
    int _idFocus = 0;
    bool _wired = false;
};

}  // namespace game
