#include "game/match/PlayController.h"

#include <cctype>
#include <chrono>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/ComfortLooks.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerHud.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/player/Shield.h"
#include "game/match/BossPractice.h"
#include "game/match/CameraController.h"
#include "game/match/HPBar.h"
#include "game/match/LayerCollisions.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/MatchResults.h"
#include "game/match/PoolPrewarm.h"
#include "game/match/Practice.h"
#include "game/match/pickups/ItemObject.h"
#include "game/match/waves/LevelController.h"
#include "game/record/Preference.h"
#include "game/replay/ReplayRecorder.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services/PlayServiceController.h"

namespace game {

QV_COMPONENT(PlayController, StageController) {
    f.Add("Background", &PlayController::Background)
        .Add("GoLevel", &PlayController::GoLevel)
        .Add("PlayerSlot", &PlayController::PlayerSlot)
        .Add("Stage0", &PlayController::Stage0)
        .Add("StageTemplates", &PlayController::StageTemplates)
        .Add("EndlessTemplate", &PlayController::EndlessTemplate)
        .Add("Warnings", &PlayController::Warnings);
}

namespace {

// Enough for the heaviest wave mix; the lists never grow in a steady frame.
constexpr size_t LIST_RESERVE = 128;

DataGame& Record() { return DataManager::Instance().Record(); }

game::AudioController* Audio() { return GameController::AudioController.get(); }

void SetTimeScale(float scale) { engine::Time::timeScale = scale; }

}  // namespace

// -- Lifecycle ---------------------------------------------------------------------------

void PlayController::Awake() {
    ListEnemy.reserve(LIST_RESERVE);
    ListItem.reserve(LIST_RESERVE);
    FindPlayer();
}

void PlayController::Start() {
    StageController::Start();
    FindPlayer();
    if (!CameraController) CameraController = engine::FindObjectOfType<game::CameraController>(true);
}

void PlayController::Update() {
    // Only time spent in PLAYING counts, so pauses and the ending sequences add nothing to the
    // play time that is logged when the match ends.
    if (GameStatus == Game_Status::PLAYING) MatchData().TimePlay += engine::Time::deltaTime;
}

// The flag is ignored, so progress is saved both when the application is suspended and when it
// comes back.
void PlayController::OnApplicationPause(bool) { SavePlayData(); }

void PlayController::OnApplicationQuit() {
    ReplayRecorder::Instance().End();
    SavePlayData();
}

void PlayController::OnStageClose() {
    // Leaving a match for its results: a score or stage it proves goes to the server with it.
    std::optional<Replay> finished = ReplayRecorder::Instance().End();
    if (PlayServiceController* games = GameController::PlayServiceController.get(); games && finished)
        games->OnMatchReplay(*finished);
}

void PlayController::OnDestroy() { ReplayRecorder::Instance().End(); }

game::Player* PlayController::FindPlayer(bool make) {
    if (Player) return Player.get();
    Player = MatchQueries::Player();
    if (!Player) Player = engine::FindObjectOfType<game::Player>(true);
    if (!Player && make && !_triedPlayerTemplate) {
        _triedPlayerTemplate = true;  // one attempt: a missing rig is reported once
        engine::Transform* slot = PlayerSlot ? PlayerSlot.get() : transform();
        // No match can be played without the ship: a rig that does not load ends the run.
        Player = engine::InstantiateRequired<game::Player>(std::string(PLAYER_TEMPLATE), "the player's ship", slot);
    }
    return Player.get();
}

// -- Opening the match --------------------------------------------------------------------

void PlayController::OnStageOpen() {
    StageController::OnStageOpen();
    if (!CameraController) CameraController = engine::FindObjectOfType<game::CameraController>(true);
    if (game::AudioController* audio = Audio()) audio->PlayLoop(AUDIO::BACKGROUND_PLAY);
    LayerCollisions::Apply();
    ComfortLooks::ApplyCurrent();

    _isTutorial = !IsEndless() && Record().IsFirstTimeOpen;
    const engine::GameObject* level = ChooseLevel();
    if (!level && !IsEndless()) {
        // Without its level the match would never end. A tutorial stage that does not
        // load counts the tutorial as seen (the record keeps it from the next save
        // point) rather than trapping the player on it.
        if (_isTutorial) Record().IsFirstTimeOpen = false;
        _isTutorial = false;
        engine::Log::Error("PlayController: no level to play; back to Main");
        LeaveToMain();
        return;
    }
    InitData();
    if (engine::GameObject* instance = level ? engine::Instantiate(level, GoLevel ? GoLevel.get() : nullptr) : nullptr)
        if (!IsEndless()) FindLevelController(instance);
    if (game::LevelController* practice = BossPractice::Pending() ? LevelController.get() : nullptr)
        if (const std::string why = BossPractice::Apply(*practice); !why.empty())
            engine::Application::Fail("the boss asked for on the command line cannot be played: " + why);

    StartGame();
    InitBooster();
    PrewarmPools();
    if (!_isTutorial) {
        if (MatchHud* hud = MatchQueries::Hud()) hud->Open();
    } else {
        game::Player* player = FindPlayer();
        if (game::MainFighter* ship = player ? player->MainFighter.get() : nullptr)
            ship->SetCurrentBooster(TUTORIAL_POWER_LEVEL);
        if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetBoostNum(TUTORIAL_POWER_LEVEL);
        PlayerTalk(TextData::GUIDE1, false, true);
    }
}

void PlayController::PrewarmPools() {
    // What the match spawns is made ready now, so a steady frame of play creates nothing.
    PoolPrewarm plan;
    // A missing player or wave driver just leaves its share out of the plan; the pickups are added
    // in either case.
    if (game::Player* player = FindPlayer()) plan.AddCombatant(player->gameObject(), 1, 0, true);
    if (const game::LevelController* level = LevelController.get()) plan.AddLevel(*level, MatchData().ModeGame);
    plan.AddPickups();
    // The clock starts after the plan is gathered, so the logged time covers only the creation of
    // the instances. A steady clock is used because wall time can jump.
    const auto started = std::chrono::steady_clock::now();
    PrewarmedInstances = plan.Apply(GoLevel ? GoLevel.get() : nullptr);
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    engine::Log::Debug("pools prewarmed: " + std::to_string(PrewarmedInstances) + " instances in " +
                       std::to_string(static_cast<int>(took.count())) + " ms");
}

const engine::GameObject* PlayController::ChooseLevel() {
    engine::Resources* resources = engine::Resources::Current();
    auto load = [resources](const engine::Ref<engine::GameObject>& authored,
                            const std::string& path) -> const engine::GameObject* {
        if (const engine::GameObject* t = authored.get()) return t;
        const engine::GameObject* t = resources ? resources->LoadTemplate(path) : nullptr;
        if (!t) engine::Log::Error("PlayController: the level template " + path + " did not load");
        return t;
    };
    if (IsEndless()) return load(EndlessTemplate, std::string(ENDLESS_TEMPLATE));
    if (_isTutorial) return load(Stage0, std::string(TUTORIAL_TEMPLATE));
    if (BossPractice::Pending()) return load({}, std::string(BossPractice::LEVEL_TEMPLATE));
    const int stage = Record().CurrentStage;
    engine::Ref<engine::GameObject> authored;
    if (stage >= 0 && static_cast<size_t>(stage) < StageTemplates.size())
        authored = StageTemplates[static_cast<size_t>(stage)];
    return load(authored, StageTemplatePath(stage));
}

void PlayController::InitData() {
    game::Player* player = FindPlayer(true);
    if (!player) return;
    const DataManager& data = DataManager::Instance();
    player->ChangeShip(data.CurrentShip);
    player->ChangeTinyShip(data.CurrentTinyShip);
    player->ChangePowercore(data.CurrentPowerCore);
    game::MainFighter* ship = player->MainFighter.get();
    if (!ship) return;
    // Once the drone system is open the player's drone flies in with the ship (never on
    // the tutorial stage); later ones come from drone pickups.
    if (!_isTutorial) {
        if (const int drone = DataManager::Instance().MatchStartDrone(); drone >= 0) player->AppearDrone(drone);
    }
    engine::Ref<game::MainFighter> glided(ship);
    engine::Ref<game::PlayController> self(this);
    engine::DOLocalMove(ship->transform(), {0, 0, 0}, 0.5f).OnComplete([glided, self] {
        // A finger held since before the match must touch again to steer; one that went
        // down on the play area during the glide already did, and keeps steering.
        if (const game::PlayController* play = self.get(); play && play->IsTouching) return;
        if (game::MainFighter* s = glided.get())
            if (game::PlayerMoving* moving = s->PlayerMoving.get()) moving->IsMove = false;
    });
}

void PlayController::StartGame() {
    // The reset comes first because the enemy total written below is part of the same match data.
    Reset();
    GameStatus = Game_Status::PLAYING;
    if (IsEndless()) {
        ReportEvent("start_game_endless");
        return;
    }
    MatchData().TotalEnemy = LevelTotalEnemy();
    const int mode = MatchData().ModeGame;
    std::string name = "start_game_";
    // A mode outside the name table sends the bare prefix "start_game_" instead of reading past
    // the table's end.
    if (mode >= 0 && static_cast<size_t>(mode) < TextData::MODE_GAME.size()) {
        for (char c : TextData::MODE_GAME[static_cast<size_t>(mode)])
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Stages are stored from 0 and reported from 1, so stage 0 is sent as the text "1".
    ReportEvent(name, "stage", Record().CurrentStage + 1, true);
}

void PlayController::Reset() {
    // Enemies left from an earlier run are destroyed before the list is cleared, since clearing
    // alone would drop the references and leave the objects in the scene.
    for (const engine::Ref<Character>& enemy : ListEnemy)
        if (Character* e = enemy.get()) engine::Destroy(e->gameObject());
    ListEnemy.clear();
    LastWave = false;
    MatchData().Reset();
    // The revives are refilled for each match; SecondChance spends them and GameOver offers one
    // only while some remain.
    NumSecondChance = DataManager::Instance().SecondChange();
    IsFirstFatalDamaged = true;
}

void PlayController::InitBooster() {
    const auto& boosters = DataManager::Instance().ListBoosters;
    const auto has = [&boosters](BoosterType t) { return boosters[static_cast<size_t>(t)]; };
    game::Player* player = FindPlayer();
    if (engine::GameObject* field = player ? player->MagnetPower.get() : nullptr)
        field->SetActive(has(BoosterType::MAGNET));
    if (has(BoosterType::POWER_UP)) {
        game::TemplateController* templates = GameController::TemplateController.get();
        for (int i = 0; i < BOOSTER_POWER_UPS; ++i) {
            const engine::Vector3 at{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.5f, 2.0f), 0.0f};
            ItemObject* item = templates ? templates->CreatePowerUp(at, false) : nullptr;
            if (item) ListItem.push_back(item);
        }
    }
    for (bool on : boosters) {
        if (on) {
            ReportEvent("use_booster", "stage", Record().CurrentStage + 1);
            break;
        }
    }
}

// -- Speech and hints -----------------------------------------------------------------------

void PlayController::PlayerTalk(std::string_view text, bool isEnd, bool isBlur) {
    // The text is copied into a string because the coroutine outlives this call and a view could
    // dangle by the time it is shown.
    StartCoroutine(_PlayerTalk(std::string(text), isEnd, isBlur));
}

engine::Routine PlayController::_PlayerTalk(std::string text, bool isEnd, bool isBlur) {
    co_await engine::WaitForSeconds(1.0f);
    if (MatchHud* hud = MatchQueries::Hud()) hud->ShowSpeech(text, true, isEnd, isBlur);
    co_await engine::WaitForSeconds(5.0f);
    if (MatchHud* hud = MatchQueries::Hud()) hud->HideSpeech();
    if (!isEnd) co_return;
    ReportEvent("finish_stage_tutorial");
    co_await engine::WaitForSeconds(0.1f);
    Record().IsFirstTimeOpen = false;
    LeaveToMain();
}

void PlayController::PlayTutorial(std::string_view text) {
    engine::Ref<game::PlayController> self(this);
    std::string line(text);
    engine::Sequence::Create()
        .AppendInterval(0.5f)
        .AppendCallback([self, line] {
            game::PlayController* play = self.get();
            if (!play) return;
            SetTimeScale(0.0f);
            play->GameStatus = Game_Status::PAUSE;
            if (MatchHud* hud = MatchQueries::Hud()) hud->ShowSpeech(line, false, false, true);
        })
        .AppendInterval(5.0f)
        .AppendCallback([self] {
            game::PlayController* play = self.get();
            if (!play) return;
            if (MatchHud* hud = MatchQueries::Hud()) hud->HideSpeech();
            SetTimeScale(TIME_SCALE_SLOW);
            play->GameStatus = Game_Status::PLAYING;
        })
        .SetUpdate(true)
        .SetTarget(this);
}

// -- The level's wave driver -------------------------------------------------------------------

void PlayController::FindLevelController(engine::GameObject* level) {
    LevelController = level->GetComponentInChildren<game::LevelController>(true);
    if (!LevelController) engine::Log::Error("PlayController: the level " + level->name + " has no LevelController");
}

int PlayController::LevelTotalEnemy() const {
    // Without a wave driver the total is 0, so an endless match or a level that failed to load
    // does not stop the start of play.
    const game::LevelController* level = LevelController.get();
    return level ? level->TotalEnemy() : 0;
}

void PlayController::StopLevel() {
    if (game::LevelController* level = LevelController.get()) level->StopAllCoroutines();
}

// -- Pause, defeat, revive, victory ------------------------------------------------------------

void PlayController::Pause() {
    if (GameStatus != Game_Status::PLAYING) return;
    SetTimeScale(0.0f);
    GameStatus = Game_Status::PAUSE;
    if (MatchResults* results = MatchQueries::Results()) results->ShowPause();
}

void PlayController::Resume(bool isCountDown) {
    if (GameStatus != Game_Status::PAUSE) return;
    if (isCountDown) {
        if (MatchHud* hud = MatchQueries::Hud()) {
            hud->ShowCountDown();
            return;
        }
    }
    SetTimeScale(TIME_SCALE_SLOW);
    GameStatus = Game_Status::PLAYING;
    // What left or died while the match was not playing (the wait before a revive offer,
    // the countdown) was not checked for victory then; it is now.
    CheckVictory();
}

void PlayController::GameOver() {
    // A defeat or victory sequence already under way is not started again.
    if (GameStatus == Game_Status::WAIT || GameStatus == Game_Status::GAMEOVER) return;
    if (Record().IsFirstTimeOpen) {
        GameStatus = Game_Status::GAMEOVER;
        PlayerTalk(TextData::GUIDE3, true, true);
        return;
    }
    MatchResults* results = MatchQueries::Results();
    // A practice has no revive offer: the trainer's keep-alive toggle stands in for it.
    if (!Practice::TrainerRules() && !Record().TutorialInfo.FirstUpgrade && NumSecondChance > 0 && results &&
        results->IsRewardReady()) {
        StartCoroutine(_SecondChance());
    } else {
        StartCoroutine(_GameOver());
    }
}

engine::Routine PlayController::_SecondChance() {
    GameStatus = Game_Status::WAIT;
    // The loss plays out at full speed, as a defeat does, and the offer follows after the
    // same real time whether the finger was down or lifted (slow motion) at the loss.
    SetTimeScale(1.0f);
    co_await engine::WaitForSecondsRealtime(REVIVE_OFFER_DELAY);
    MatchResults* results = MatchQueries::Results();
    if (!results) {
        // The offer went away meanwhile: the match ends as a defeat.
        StartCoroutine(_GameOver());
        co_return;
    }
    results->ShowRevive();
    SetTimeScale(0.0f);
    GameStatus = Game_Status::PAUSE;
}

void PlayController::SecondChance() {
    if (NumSecondChance <= 0) return;
    --NumSecondChance;
    game::Player* player = FindPlayer();
    if (player) player->gameObject()->SetActive(true);
    game::MainFighter* ship = player ? player->MainFighter.get() : nullptr;
    if (ship) {
        ship->CurrentHearth = ship->MaxHearth;
        ship->IsDead = false;
        ship->IsShoot = true;
        ship->SetCurrentBooster(REVIVE_POWER_LEVEL);
        if (game::HPBar* bar = ship->HpBar.get()) bar->gameObject()->SetActive(false);
    }
    if (PlayerHud* hud = MatchQueries::PlayerHud()) {
        hud->SetHPPercent(100.0f);
        hud->SetBoostNum(REVIVE_POWER_LEVEL);
    }
    if (MatchHud* hud = MatchQueries::Hud()) {
        hud->ShowCountDown();
    } else {
        Resume(false);
    }
    if (player) {
        if (game::Shield* shield = player->Shield.get()) shield->ActiveShield();
        player->ActiveClearEnemy();
    }
    ReportEvent("use_second_change", "stage", Record().CurrentStage + 1, true);
}

engine::Routine PlayController::_GameOver() {
    SetTimeScale(1.0f);
    if (!IsEndless()) StopLevel();
    GameStatus = Game_Status::WAIT;
    if (game::AudioController* audio = Audio()) audio->StopBackgroundMusic(AUDIO::BACKGROUND_PLAY);
    co_await engine::WaitForSeconds(1.0f);

    if (MatchHud* hud = MatchQueries::Hud()) hud->ShowDefeat();
    GameStatus = Game_Status::GAMEOVER;
    engine::Log::Info("match lost after " + std::to_string(static_cast<int>(MatchData().TimePlay)) + " s of play");
    AudioController::PlaySound(AUDIO::DEFEAT);
    co_await engine::WaitForSeconds(2.0f);

    if (Practice::TrainerRules()) {
        // Nothing is paid or counted: back to the trainer.
        Practice::Leave();
        co_return;
    }
    ReCaculCoin();
    MatchResults* results = MatchQueries::Results();
    if (IsEndless() && results) {
        results->ShowGameOver();
    } else if (game::ScreenManager* screens = GameController::ScreenManager.get()) {
        const bool campaign = !IsEndless();
        screens->OpenStage(GAME_SCENE::MAIN, [campaign] {
            if (!campaign) return;
            if (MatchResults* onMain = MatchQueries::Results()) onMain->OpenDefeat();
        });
    }
    if (results) results->ShowInterstitial();
}

void PlayController::Victory() {
    if (GameStatus == Game_Status::WAIT || GameStatus == Game_Status::GAMEOVER) return;
    StartCoroutine(_Victory());
}

engine::Routine PlayController::_Victory() {
    if (!IsEndless()) StopLevel();
    game::Player* player = FindPlayer();
    if (game::MainFighter* ship = player ? player->MainFighter.get() : nullptr) ship->IsShoot = false;
    GameStatus = Game_Status::WAIT;
    SetTimeScale(1.0f);
    if (MatchHud* hud = MatchQueries::Hud()) hud->HideSkillButton();
    co_await engine::WaitForSeconds(1.5f);

    if (game::AudioController* audio = Audio()) audio->StopBackgroundMusic(AUDIO::BACKGROUND_PLAY);
    co_await engine::WaitForSeconds(1.0f);

    GameStatus = Game_Status::GAMEOVER;
    player = FindPlayer();
    if (game::MainFighter* ship = player ? player->MainFighter.get() : nullptr) ship->OnWin();
    MatchData().IsWin = true;
    engine::Log::Info("match won after " + std::to_string(static_cast<int>(MatchData().TimePlay)) + " s of play");
    AudioController::PlaySound(AUDIO::VICTORY);
    co_await engine::WaitForSeconds(1.5f);

    if (Practice::TrainerRules()) {
        Practice::Leave();
        co_return;
    }
    ReCaculCoin();
    if (MatchResults* results = MatchQueries::Results()) {
        results->ShowVictory();
    } else {
        LeaveToMain();
    }
}

// Turns the collected coins into the final reward. Each ending sequence calls it once; a second
// call would apply the bonuses on top of themselves.
void PlayController::ReCaculCoin() {
    // The missed share is taken before the bonuses raise CoinColect: all coins collected gives 0,
    // none gives 100. A match without coins gives 0 and avoids a division by zero.
    game::MatchData& match = MatchData();
    match.MissCoinPercent =
        match.AllCoin > 0 ? static_cast<int32_t>((match.AllCoin - match.CoinColect) / match.AllCoin * 100.0f) : 0;
    DataManager& data = DataManager::Instance();
    const float level = IsEndless() ? static_cast<float>(data.MaxShipLevel())
                                    : static_cast<float>(Record().CurrentStage + 10 * data.CurrentModeGame);
    // Each level adds 5 %. Stage index 4 in mode 1 is level 14, so 100 coins become 170.
    match.CoinColect += match.CoinColect * level * 0.05f;
    // The card bonus applies to the raised amount: with a 10 % buff, those 170 coins become 187.
    match.CoinColect += match.CoinColect * data.GetTotalBuffCard(CardType::GOLD_POWER) / 100.0f;
}

// -- Lists and targets ------------------------------------------------------------------------------

bool PlayController::HaveItemOnScreen(ItemType itemType) const {
    // The answer comes from the list alone: a live pickup of that kind counts wherever it is, and
    // expired entries are skipped.
    for (const engine::Ref<ItemObject>& entry : ListItem) {
        const ItemObject* item = entry.get();
        if (item && item->ItemType == itemType) return true;
    }
    return false;
}

void PlayController::RemoveEnemy(const Character* enemy) {
    // Expired entries are swept out along with the given enemy, so passing null just tidies the
    // list.
    std::erase_if(ListEnemy, [enemy](const engine::Ref<Character>& e) {
        const Character* c = e.get();
        return !c || c == enemy;
    });
}

// An empty list and a list of expired references both count as cleared, so victory does not wait
// for RemoveEnemy to be called.
bool PlayController::NoEnemyLeft() const {
    for (const engine::Ref<Character>& e : ListEnemy)
        if (e) return false;
    return true;
}

bool PlayController::CheckVictory() {
    // LastWave keeps the gap between two waves, when no enemy is alive, from counting as a win.
    // The PLAYING test makes the win fire once, since the victory sequence moves the status on.
    if (GameStatus != Game_Status::PLAYING || !LastWave || !NoEnemyLeft()) return false;
    Victory();
    return true;
}

namespace {

bool Visible(const IngameObject* o) { return o && o->IsInsideCamera(); }

// The weakest visible part of `enemy`, or the enemy itself; null when the result no
// longer exists, has no hit points, is off screen or cannot be hit (collider off).
IngameObject* Refine(Character* enemy) {
    if (!enemy) return nullptr;
    IngameObject* result = enemy;
    for (const engine::Ref<MainPart>& entry : enemy->MainParts) {
        MainPart* part = entry.get();
        if (!part || part->IsDestroying() || !Visible(part) || part->CurrentHearth <= 0) continue;
        // The first usable part replaces the enemy whatever its hit points; later ones must have
        // fewer. An enemy with 50 and parts with 80 and 60 gives the part with 60.
        if (result == enemy || result->CurrentHearth > part->CurrentHearth) result = part;
    }
    if (result->IsDestroying() || result->CurrentHearth <= 0 || !Visible(result)) return nullptr;
    if (const engine::Collider2D* collider = result->OwnCollider.get(); collider && !collider->enabled())
        return nullptr;
    return result;
}

}  // namespace

IngameObject* PlayController::FindWeakEnemy(bool isRandom) {
    if (ListEnemy.empty()) return nullptr;
    Character* weak = nullptr;
    if (isRandom) {
        weak = ListEnemy[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ListEnemy.size())))].get();
    } else {
        weak = ListEnemy.front().get();
        for (const engine::Ref<Character>& entry : ListEnemy) {
            Character* c = entry.get();
            if (!c) continue;
            // Anything visible beats a target that is not; then the one with fewer hit points.
            if (!Visible(weak) || (weak->CurrentHearth > c->CurrentHearth && Visible(c))) weak = c;
        }
    }
    return Refine(weak);
}

IngameObject* PlayController::FindStrongEnemy() {
    if (ListEnemy.empty()) return nullptr;
    Character* strong = ListEnemy.front().get();
    for (const engine::Ref<Character>& entry : ListEnemy) {
        Character* c = entry.get();
        if (!c) continue;
        // Anything visible beats a target that is not (or none), then fewer hit points win;
        // and any other kind beats a small enemy, even off screen.
        if (!Visible(strong) || (strong->CurrentHearth > c->CurrentHearth && Visible(c)) ||
            (strong->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL &&
             c->CharacterInfo.CharacterType != CharacterType::ENEMY_SMALL))
            strong = c;
    }
    return Refine(strong);
}

// -- Services and helpers ----------------------------------------------------------------------------

void PlayController::SavePlayData() {
    // A practice plays as its boss's stage; the record is saved with the player's own.
    Practice::WithOwnStage([] { Preference::Instance().SaveData(); });
}

bool PlayController::IsEndless() { return DataManager::Instance().MatchData.IsEndless; }

game::MatchData& PlayController::MatchData() { return DataManager::Instance().MatchData; }

std::string PlayController::StageTemplatePath(int stage) {
    // Template names count from 1 while stages count from 0, so stage 0 gives the prefix followed
    // by 1.
    return std::string(STAGE_TEMPLATE_PREFIX) + std::to_string(stage + 1);
}

bool PlayController::StageFileExists(int stage, const std::vector<std::string>& roots) {
    // A plain look at the folders: a Resources made here would take over Resources::Current().
    const std::string file = StageTemplatePath(stage) + ".json";
    for (const std::string& root : roots) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(root.empty() ? "." : root) / file, ec)) return true;
    }
    return false;
}

std::string PlayController::LevelPath() {
    const DataGame& record = Record();
    if (record.IsFirstTimeOpen) return std::string(TUTORIAL_TEMPLATE);
    if (BossPractice::Pending()) return std::string(BossPractice::LEVEL_TEMPLATE);
    return StageTemplatePath(record.CurrentStage);
}

std::string PlayController::LevelProblem(const std::string& path) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return "there are no resources to load the level " + path + " from";
    engine::LoadStatus status = engine::LoadStatus::OK;
    if (resources->LoadTemplate(path, &status)) return {};
    if (status != engine::LoadStatus::FAILED) return "there is no level " + path + " (no " + path + ".json)";
    // The load logged every problem; the first names the file and is enough to say why.
    const std::vector<engine::AssetProblem> problems = resources->CheckTemplate(path);
    std::string why = "the level " + path + " does not load";
    if (!problems.empty()) why += ": " + problems.front().Message();
    return why;
}

const Borders* PlayController::PlayRect() {
    const game::Player* player = MatchQueries::Player();
    const game::MainFighter* ship = player ? player->MainFighter.get() : nullptr;
    const game::PlayerMoving* moving = ship ? ship->PlayerMoving.get() : nullptr;
    return moving ? &moving->RealBorders : nullptr;
}

void PlayController::LeaveToMain() {
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) screens->OpenStage(GAME_SCENE::MAIN);
}

void PlayController::ReportEvent(std::string_view name, std::string_view param, int value, bool asText) {
    // An empty parameter name sends the event alone and ignores `value`. Otherwise the value goes
    // out as text or as a number, the argument's type selecting the matching LogEvent.
    if (param.empty()) {
        AnalyticsController::LogEvent(name);
    } else if (asText) {
        AnalyticsController::LogEvent(name, param, std::string_view(std::to_string(value)));
    } else {
        AnalyticsController::LogEvent(name, param, static_cast<float>(value));
    }
}

}  // namespace game
