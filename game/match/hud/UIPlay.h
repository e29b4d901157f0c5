// UIPlay: the in-play HUD of the Play screen — the pause button, the power core's skill
// button with its reload ring, the shield and clear booster buttons, the pilot avatar,
// the bars above and below the field, the endless kill counter, the defeat banner, the
// revive countdown, the boss warning, the daily-quest banners and the ship's gauge
// (UIHPBar). It is what the match (MatchHud) and the ship (PlayerHud) talk to, and it
// installs itself as both from Awake until it is destroyed; the speech panel it hands
// the match is the dialog manager's DialogPlayerSaid.
//
// What must stay true:
// - The buttons act only while the match is PLAYING (a press in any other state is
//   dropped); the skill fires only when its reload is done (_cooldownP ≤ 0).
// - The countdown, the defeat banner's pop and the gauge run on real time, so they move
//   while the match is frozen; the countdown always ends in PlayController::Resume(false).
// - The tutorial stage shows no pause button, no skill button and no boss banner (the
//   warning sound still plays).
// - The kill counter writes its text only when the count changes (no work per frame).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/combat/player/PlayerHud.h"
#include "game/match/MatchHud.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class BossIncoming;
class QuestInGame;
class UIHPBar;

class UIPlay : public BaseController, public MatchHud, public PlayerHud {
public:
    /// Seconds the boss banner stays (game time).
    static constexpr float BOSS_WARNING_SECONDS = 2.5f;
    /// Seconds between the countdown's digits, and after the last (real time).
    static constexpr float COUNTDOWN_STEP = 1.0f;
    /// Seconds of the defeat banner's pop (real time).
    static constexpr float DEFEAT_POP_SECONDS = 0.3f;
    /// The time scale after the clear booster's button.
    static constexpr float CLEAR_TIME_SCALE = 0.2f;
    /// The passive power core (the aqua core): it has no skill button.
    static constexpr int PASSIVE_CORE = 3;

    // -- Authored references --------------------------------------------------------
    engine::Ref<engine::Button> ButtonPause;
    /// A practice's REWIND (shown only in a practice; R and a controller's left shoulder too).
    engine::Ref<engine::Button> ButtonRewind;
    engine::Ref<game::UIHPBar> UIHPBar;
    engine::Ref<game::BossIncoming> BossIncoming;
    engine::Ref<engine::Button> ButtonActivePowercore;
    engine::Ref<engine::Button> ButtonBoosterShield;
    engine::Ref<engine::Button> ButtonBoosterClear;
    /// The defeat banner.
    engine::Ref<engine::GameObject> Defeat;
    /// The skill button's reload ring (fill 1 just fired, 0 ready).
    engine::Ref<engine::Image> ImageReload;
    /// The skill button's picture for each power core, by Id.
    std::vector<const engine::Sprite*> BuffSprites;
    /// The skill button's picture (default: the image on ButtonActivePowercore).
    engine::Ref<engine::Image> ImageBuff;
    /// The pilot avatar.
    engine::Ref<engine::Image> ImageAvtar;
    /// The countdown's digit; its parent is the countdown panel.
    engine::Ref<engine::Text> TextCountDown;
    /// The three daily-quest banners.
    std::vector<engine::Ref<game::QuestInGame>> QuestInGames;
    /// The kill counter; its parent shows only in endless mode.
    engine::Ref<engine::Text> TextEnermyKill;
    /// The bars above and below the field.
    engine::Ref<engine::Image> ImageTop;
    engine::Ref<engine::Image> ImageBot;

    /// The skill's reload fraction; the skill fires only at 0 or less.
    float _cooldownP = 0.0f;

    // -- Lifecycle -----------------------------------------------------------------------
    /// Installs this HUD for the match and the ship.
    void Awake() override;
    /// Wires the buttons and shows what this match has (boosters, pause, kill counter).
    void Start() override;
    /// The kill counter.
    void Update() override;
    /// Uninstalls this HUD.
    void OnDestroy() override;

    // -- MatchHud -------------------------------------------------------------------------
    /// The daily-quest banners (every match but the tutorial stage).
    void Open() override;
    void ShowDefeat() override;
    void SetBorderColor(engine::Color color) override;
    void ShowBossIncoming() override;
    void ShowCountDown() override;
    void HideSkillButton() override;
    void ShowSpeech(std::string_view text, bool isNPC, bool isEnd, bool isBlur) override;
    void HideSpeech() override;
    bool IsSpeechVisible() const override;

    // -- PlayerHud ------------------------------------------------------------------------
    void SetHPPercent(float percent) override;
    void SetBoostNum(int num) override;
    void SetAura(float time) override;
    void UpdateAvatar(int id) override;
    void SetBuffType(int id) override;
    void SetSkillCooldownTime(float time) override;

    // -- The buttons (what a press does) -----------------------------------------------------
    /// Pauses the match (PLAYING only).
    void PressPause();
    /// REWIND: the practice goes back (PracticeRewind).
    void PressRewind();
    /// Fires the power core's skill (PLAYING, reload done).
    void PressSkill();
    /// Uses the shield booster: the button goes, the ship's shield comes up.
    void PressShield();
    /// Uses the clear booster: the button goes, the screen clearer fires, time scale CLEAR_TIME_SCALE.
    void PressClear();

    /// True on the first-launch tutorial stage.
    static bool IsTutorialStage();

private:
    engine::Routine _CountDown();
    engine::Routine _BossIncoming();
    /// The match controller, when it is PLAYING; else null.
    static game::PlayController* PlayingMatch();

    engine::RoutineHandle _countDown;
    engine::RoutineHandle _bossWarning;
    int _shownKills = -1;
    std::array<char, 16> _killText{};
};

}  // namespace game
