// StartGame: the campaign start panel of a stage — the three modes (HARD and HELL
// each need a star in the mode before), the mode's three missions with their
// rewards, the stage's nine stars, the six boosters, and PLAY.
//
// What must stay true: a mode is chosen only when allowed (a refused one changes
// nothing); the boosters start unfocused at every opening; PLAY goes through the
// common play step (energy and the focused boosters spent there).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BoosterItem;
class MissionItem;
class NineStars;

class StartGame : public GameState {
public:
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::Button> ButtonNormal;
    engine::Ref<engine::Button> ButtonHard;
    engine::Ref<engine::Button> ButtonHell;
    engine::Ref<engine::GameObject> FocusNormal;
    engine::Ref<engine::GameObject> FocusHard;
    engine::Ref<engine::GameObject> FocusHell;
    engine::Ref<engine::Button> ButtonPlay;
    std::vector<engine::Ref<game::MissionItem>> MissionItems;
    engine::Ref<engine::Text> TextLevel;
    /// In BoosterType order.
    std::vector<engine::Ref<game::BoosterItem>> ButtonBoosters;
    engine::Ref<engine::Text> TextBooster;
    engine::Ref<game::NineStars> NineStars;

    /// Coins a pack of boosters costs, and how many it holds.
    static constexpr int BOOSTER_PRICE = 4000;
    static constexpr int BOOSTER_PACK = 3;
    static constexpr const char* MODE_NOTICE = "YOU MUST HAVE AT LEAST ONE STAR IN THE PREVIOUS MODE TO PLAY THIS ONE.";

    void Start() override;
    void Open() override;
    void InitMission();
    /// False (and the notice) when the mode is not allowed yet.
    bool SetModeGame(int mode);
    void SetBoosterText(int id);
    void Play() override;
    void PressBack();
    int ModeGame() const { return _modeGame; }

    /// The booster buttons' press, shared by both start panels: show its description
    /// and toggle it when owned, otherwise offer a pack for coins.
    static void PressBooster(BoosterItem* item, engine::Text* description);
    /// The entrance of the booster buttons (grow in one after another), unfocused, counts shown.
    static void ResetBoosters(const std::vector<engine::Ref<game::BoosterItem>>& boosters);

private:
    void Wire();
    int _modeGame = 0;
    bool _wired = false;
};

}  // namespace game
