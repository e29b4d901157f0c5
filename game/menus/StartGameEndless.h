// StartGameEndless: the endless start panel — the endless kill mission (its level,
// target, reward, progress and claim), the best score, the boosters and PLAY. A
// finished endless match's kills are counted into the mission once, when the panel
// first opens after it.
//
// What must stay true: the claim pays once per mission level and resets the kill
// progress to 0 (kills beyond the target are dropped).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BoosterItem;

class StartGameEndless : public GameState {
public:
    std::vector<engine::Ref<game::BoosterItem>> ButtonBoosters;
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::Button> ButtonPlay;
    engine::Ref<engine::Text> TextBooster;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::Text> TextBest;
    engine::Ref<engine::Text> TextMissionDes;
    engine::Ref<engine::Text> TextReward;
    engine::Ref<engine::Button> ButtonClaim;
    engine::Ref<engine::GameObject> ButtonClaimD;
    engine::Ref<engine::RectTransform> ImageProgress;
    engine::Ref<engine::RectTransform> ImageProgressBackground;
    engine::Ref<engine::Text> TextProgress;

    void Start() override;
    void Open() override;
    void SetInfo();
    void Claim();
    void Play() override;
    void PressBack();

    /// Adds a finished endless match's kills to the mission and the best score, once
    /// per match (the match statistics are marked counted).
    static void CountFinishedMatch();

private:
    void Wire();
    bool _wired = false;
};

}  // namespace game
