// PlayController: the controller of the Play screen and owner of one match, from the
// moment the screen opens until the player leaves it. It equips the selected parts,
// instantiates the level (a campaign stage, the first-launch tutorial stage or the
// endless driver), clears the match statistics, applies the boosters, runs the match
// state machine (Game_Status), keeps the lists of live enemies and pickups that every
// in-play object consults, decides between the revive offer and defeat when the ship is
// lost, runs the defeat and victory sequences, turns the coins picked up into the
// match's coin gain, and answers the targeting queries of weapons and drones.
//
// Levels are object templates found by resource path unless the screen authors them:
// campaign stage index i (0-based) is "stages/stage<i + 1>" (STAGE_TEMPLATE_PREFIX), the
// tutorial stage "stages/tutorial", the endless driver "stages/endless". A campaign or
// tutorial level carries one LevelController at its root (or below it). A campaign or
// tutorial match whose level cannot be loaded is not played: the match start refuses
// it (LevelProblem), and should the level be gone by the time the Play screen opens,
// the player is sent back to Main instead of into an empty match that never ends. (The
// endless driver is not required yet: without it an endless match plays on an empty
// field, as it did before the driver existed.)
//
// What must stay true:
// - GameStatus is the one guard between routines and per-frame updates; every routine
//   changes it before its first wait. Many in-play rules act only while it is PLAYING.
// - No transition enters START. The pause button acts only while PLAYING.
// - TIME_SCALE_SLOW (slow motion), not 1, is the resting time scale after every resume;
//   the finger on the play area (Boundary) raises it to 1 while PLAYING.
// - ListEnemy and ListItem hold weak handles; entries whose object is gone are skipped
//   by every reader and never count as an enemy still alive.
// - Without a HUD or a results flow installed (MatchHud, MatchResults) the match still
//   plays and ends: defeat and victory return to the Main screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/app/StageController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class Character;
class IngameObject;
class ItemObject;
class LevelController;
class MatchHud;
class Player;
struct Borders;
struct MatchData;

class PlayController : public StageController {
public:
    /// The match state (defined with the shared enums).
    using Game_Status = game::Game_Status;

    /// Time scale while no finger is on the play area.
    static constexpr float TIME_SCALE_SLOW = 0.1f;
    /// Power level of the ship after a revive, and on the tutorial stage from its start.
    static constexpr int REVIVE_POWER_LEVEL = 3;
    static constexpr int TUTORIAL_POWER_LEVEL = 3;
    /// Real seconds between the loss of the ship and the revive offer.
    static constexpr float REVIVE_OFFER_DELAY = 1.5f;
    /// Power-ups the power-up booster puts on screen at the match start.
    static constexpr int BOOSTER_POWER_UPS = 3;
    /// Resource path prefix of the campaign stages: stage index i is PREFIX + (i + 1).
    static constexpr std::string_view STAGE_TEMPLATE_PREFIX = "stages/stage";
    /// The first-launch tutorial stage and the endless driver, when not authored.
    static constexpr std::string_view TUTORIAL_TEMPLATE = "stages/tutorial";
    static constexpr std::string_view ENDLESS_TEMPLATE = "stages/endless";
    /// The player's ship rig, instantiated under PlayerSlot at the match start when the screen has none.
    static constexpr std::string_view PLAYER_TEMPLATE = "templates/ships/player";

    // -- The match ------------------------------------------------------------------
    /// Current match state.
    Game_Status GameStatus = Game_Status::PLAYING;
    /// The player's ship rig; looked up in the screen when the controller first starts.
    engine::Ref<game::Player> Player;
    /// Every live enemy of the match, in spawn order (wave drivers add, enemy destruction removes).
    std::vector<engine::Ref<Character>> ListEnemy;
    /// Every pickup on screen, in spawn order; entries whose object is gone are skipped.
    std::vector<engine::Ref<ItemObject>> ListItem;
    /// True once the campaign's last wave has started spawning (set by the wave driver).
    bool LastWave = false;
    /// Revives still available in this match.
    int32_t NumSecondChance = 0;
    /// True until the aqua core's once-per-match save has fired (the ship consumes it).
    bool IsFirstFatalDamaged = true;
    /// True while a finger that began on the play area is down (set by Boundary).
    bool IsTouching = false;

    // -- Authored references ----------------------------------------------------------
    /// Parent under which the level instantiates its background.
    engine::Ref<engine::Transform> Background;
    /// Parent under which the chosen level is instantiated.
    engine::Ref<engine::Transform> GoLevel;
    /// Parent of the player's rig when the match start makes it from PLAYER_TEMPLATE.
    engine::Ref<engine::Transform> PlayerSlot;
    /// The tutorial stage, the campaign stages by 0-based index, the endless driver.
    /// Optional: an unset one is loaded by its resource path (see the header comment).
    engine::Ref<engine::GameObject> Stage0;
    std::vector<engine::Ref<engine::GameObject>> StageTemplates;
    engine::Ref<engine::GameObject> EndlessTemplate;
    /// Warning markers shown before bomb rockets; entries 0, 1 and 2 are used.
    std::vector<engine::Ref<engine::GameObject>> Warnings;

    // -- Found in the screen or the level -------------------------------------------------
    /// The campaign wave driver of the instantiated level; unset in endless mode.
    engine::Ref<game::LevelController> LevelController;
    /// Instances the pools created for this match before it started.
    int PrewarmedInstances = 0;
    /// The camera's controller, looked up when the controller first starts.
    engine::Ref<game::CameraController> CameraController;

    // -- Lifecycle ----------------------------------------------------------------------
    /// Reserves the lists and looks up the Player.
    void Awake() override;
    /// Looks up the camera and wires the home button.
    void Start() override;
    /// Adds the frame's game time to MatchData.TimePlay while PLAYING.
    void Update() override;
    /// Pause and resume both save the record.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    /// Leaving the screen (or its end) ends the match's replay.
    void OnStageClose() override;
    void OnDestroy() override;
    /// Opens the match: music, the layers that meet, parts, level, StartGame, boosters, HUD, tutorial.
    void OnStageOpen() override;

    // -- The match's operations ------------------------------------------------------------
    /// Equips the selected parts and glides the ship in.
    void InitData();
    /// Reset, then PLAYING; campaign: MatchData.TotalEnemy from the level.
    void StartGame();
    /// Applies the pre-match boosters (magnet field, three power-ups).
    void InitBooster();
    /// Destroys every enemy, clears the flags and the statistics, sets the revives.
    void Reset();
    /// The tutorial speech: shown after 1 s for 5 s; with `isEnd` the tutorial ends.
    void PlayerTalk(std::string_view text, bool isEnd, bool isBlur);
    /// One pausing hint: after 0.5 s (real time) the match freezes for 5 s with `text`.
    void PlayTutorial(std::string_view text);
    /// The pause button: only while PLAYING — time scale 0, PAUSE, the pause dialog.
    void Pause();
    /// The main ship was destroyed: tutorial end, revive offer or defeat.
    void GameOver();
    /// The revive was accepted (after an ad or a payment).
    void SecondChance();
    /// The last enemy of the last wave is gone: the victory sequence.
    void Victory();
    /// Back to PLAYING at TIME_SCALE_SLOW, through the HUD countdown when `isCountDown`;
    /// back in PLAYING, the victory check runs (the last enemy may have gone meanwhile).
    void Resume(bool isCountDown);
    /// The miss percentage and the stage and card coin bonuses (defeat and victory).
    void ReCaculCoin();
    /// Whether a pickup of `itemType` is on screen (in ListItem).
    bool HaveItemOnScreen(ItemType itemType) const;
    /// The weakest visible enemy (or its weakest visible part); a random one's when `isRandom`.
    IngameObject* FindWeakEnemy(bool isRandom);
    /// The drone's target: the weakest visible enemy, preferring other kinds to ENEMY_SMALL.
    IngameObject* FindStrongEnemy();
    /// Writes the saved record.
    void SavePlayData();

    // -- Helpers for the wave drivers and enemies ------------------------------------------
    /// Takes `enemy` (and every entry whose object is gone) out of ListEnemy.
    void RemoveEnemy(const Character* enemy);
    /// True when no entry of ListEnemy refers to a live object.
    bool NoEnemyLeft() const;
    /// The victory check made when an enemy is removed: PLAYING, LastWave and no enemy
    /// left calls Victory. True when it did.
    bool CheckVictory();

    /// True on the first-launch tutorial stage.
    bool IsTutorial() const { return _isTutorial; }
    /// True in endless mode (MatchData.IsEndless).
    static bool IsEndless();
    /// The resource path of campaign stage index `stage` (0-based).
    static std::string StageTemplatePath(int stage);
    /// True when campaign stage index `stage` has a file in one of the resource folders
    /// `roots` (whether it loads is LevelProblem's question).
    static bool StageFileExists(int stage, const std::vector<std::string>& roots);
    /// The resource path of the level a campaign match started now plays (as when the
    /// screen authors no levels): the tutorial stage on the first launch, the arena of a
    /// boss practice (BossPractice) while one waits, else campaign stage CurrentStage.
    static std::string LevelPath();
    /// Why the level at resource path `path` cannot be played — it has no file or does
    /// not load — or "" when it can. Loads it (it stays cached for the match).
    static std::string LevelProblem(const std::string& path);
    /// The play rectangle (the ship steering's RealBorders), or null without a ship.
    static const Borders* PlayRect();
    /// The current match statistics (DataManager's).
    static game::MatchData& MatchData();

private:
    engine::Routine _PlayerTalk(std::string text, bool isEnd, bool isBlur);
    engine::Routine _SecondChance();
    engine::Routine _GameOver();
    engine::Routine _Victory();
    /// The level template to instantiate now, or null (logged).
    const engine::GameObject* ChooseLevel();
    /// Binds LevelController to the wave driver of the new level instance `level`.
    void FindLevelController(engine::GameObject* level);
    /// The enemies the level will send (0 without a wave driver).
    int LevelTotalEnemy() const;
    /// Stops the level's waves and salvos (defeat, victory).
    void StopLevel();
    /// Leaves for the Main screen (the end of a match without a results flow).
    static void LeaveToMain();
    /// The Player, looked up again if needed; with `make`, made from PLAYER_TEMPLATE
    /// under PlayerSlot when the screen has none (once).
    game::Player* FindPlayer(bool make = false);
    /// Fills the pools with what this match will spawn (see PoolPrewarm).
    void PrewarmPools();
    /// Reports an analytics event; `value` goes as the parameter's text when `asText`, else as its number.
    static void ReportEvent(std::string_view name, std::string_view param = {}, int value = 0, bool asText = false);

    bool _isTutorial = false;
    bool _triedPlayerTemplate = false;
};

}  // namespace game
