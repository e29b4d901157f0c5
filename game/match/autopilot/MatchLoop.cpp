#include "game/match/autopilot/MatchLoop.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DialogGameOver.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/DialogVictory.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/hud/UIPlay.h"
#include "game/match/waves/LevelController.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameVictory.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

game::ScreenManager* Screens() { return GameController::ScreenManager.get(); }

// A dialog of type T that is up, among those the dialog manager has made (asking its
// accessor would make one that was never needed).
template <class T>
T* ShownDialog() {
    const game::DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return nullptr;
    for (const engine::Ref<Popup>& entry : dialogs->ListDialogs) {
        Popup* popup = entry.get();
        if (!popup || !popup->gameObject()->activeInHierarchy()) continue;
        if (T* dialog = dynamic_cast<T*>(popup)) return dialog;
    }
    return nullptr;
}

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

}  // namespace

std::string MatchLoop::Leg::Name() const {
    static const char* const MODES[] = {"NORMAL", "HARD", "HELL"};
    std::string name = Endless
                           ? std::string("endless")
                           : "stage " + std::to_string(Stage + 1) + " " + (Mode >= 0 && Mode < 3 ? MODES[Mode] : "?");
    if (End == Ending::LOSE) name += ", lost";
    if (End == Ending::QUIT) name += ", left";
    return name;
}

MatchLoop::MatchLoop(std::vector<Leg> legs, Options options) : _legs(std::move(legs)), _options(options) {
    if (_legs.empty()) _stuck = "no match to play";
}

bool MatchLoop::TakeArrival() { return std::exchange(_arrivalPending, false); }

std::optional<MatchLoop::Finished> MatchLoop::TakeFinished() { return std::exchange(_finished, std::nullopt); }

void MatchLoop::Feed() {
    ++_frame;
    if (!_stuck.empty()) return;
    if (_release) {
        // The second half of a tap; nothing else this frame, as a finger does one thing.
        engine::Input::PointerUp(0, _tapAt);
        _release = false;
        return;
    }
    game::ScreenManager* screens = Screens();
    if (!screens || game::ScreenManager::IsLoadScreen) {
        _doing = _started == 0 ? "starting" : "switching";
        LiftFinger();
    } else if (screens->PlayController) {
        PlayFrame();
    } else if (screens->MainController) {
        MainFrame();
    } else {
        _doing = "starting";
    }
    // What the loop is doing (the step's text stands for it), which match, what it waits on.
    uint64_t situation = Mix(Mix(Mix(0xcbf29ce484222325ull, reinterpret_cast<uintptr_t>(_doing)), _started),
                             (uint64_t{_waitingOn.index} << 32) | _waitingOn.generation);
    if (const game::PlayController* play = screens ? screens->PlayController.get() : nullptr)
        situation = Mix(situation, static_cast<uint64_t>(play->GameStatus));
    Notice(situation);
}

void MatchLoop::Notice(uint64_t situation) {
    if (situation != _situation) {
        _situation = situation;
        _changedAt = _frame;
        return;
    }
    const int limit = static_cast<int>((_options.MaxMatchTime + STUCK_GRACE_SECONDS) * 60.0f);
    if (_frame - _changedAt > limit)
        _stuck = std::string("nothing changed for ") + std::to_string(limit / 60) + " s of game time while " + _doing +
                 " (match " + std::to_string(_started) + ")";
}

void MatchLoop::PlayFrame() {
    game::PlayController* play = Screens()->PlayController.get();
    TrimWaves();
    _watch.Observe();
    if (auto* revive = ShownDialog<DialogSecondChance>()) {
        _doing = "revive offer";
        LiftFinger();
        PressWhenSettled(revive->ButtonNo.get(), revive->id());
        return;
    }
    if (auto* victory = ShownDialog<DialogVictory>()) {
        _doing = "victory dialog";
        LiftFinger();
        PressWhenSettled(victory->ButtonNext.get(), victory->id());
        return;
    }
    if (auto* over = ShownDialog<DialogGameOver>()) {
        _doing = "game-over dialog";
        LiftFinger();
        PressWhenSettled(over->ButtonNext.get(), over->id());
        return;
    }
    if (auto* pause = ShownDialog<DialogPause>()) {
        _doing = "leaving";
        _abandoning = true;
        LiftFinger();
        PressWhenSettled(pause->ButtonHome.get(), pause->id());
        return;
    }
    const bool playing = play->GameStatus == Game_Status::PLAYING;
    if (!_abandoning && playing && _watch.Started() && !_watch.Decided()) {
        const float played = DataManager::Instance().MatchData.TimePlay;
        if (Current().End == Ending::QUIT && played > Current().QuitAfter) {
            _abandoning = true;
        } else if (played > _options.MaxMatchTime) {
            _watch.TimeOut();
            _abandoning = true;
        }
    }
    if (_abandoning) {
        _doing = "pausing";
        LiftFinger();
        auto* hud = dynamic_cast<game::UIPlay*>(MatchQueries::Hud());
        if (hud) PressWhenSettled(hud->ButtonPause.get(), hud->id());
        return;
    }
    if (_watch.Decided()) {
        _doing = "match over";
        LiftFinger();
        return;
    }
    _doing = Current().End == Ending::LOSE ? "holding still" : "play";
    _waitingOn = {};
    _pilot.Feed();
}

void MatchLoop::MainFrame() {
    if (_inMatch) EndMatch();
    LiftFinger();
    if (auto* page = engine::FindObjectOfType<GameVictory>()) {
        _doing = "victory page";
        PressWhenSettled(page->ButtonBack.get(), page->id());
        return;
    }
    if (auto* page = engine::FindObjectOfType<GameDefeat>()) {
        // The first-upgrade hint points at the upgrade button: a player follows it.
        _doing = "defeat page";
        PressWhenSettled(page->IsTut() ? page->ButtonUpgrade.get() : page->ButtonBack.get(), page->id());
        return;
    }
    const game::MainController* main = Screens()->MainController.get();
    game::Home* home = main->Home_.get();
    // Back on Main with no result page: the hub (home tab or, after a result page, the
    // stage map) is where the next match starts.
    if (!home) {
        _doing = "main";
        return;
    }
    _doing = "home";
    if (_waitingOn != home->id()) {
        _waitingOn = home->id();
        _waitingSince = _frame;
        _lastPress = -1;
    }
    if (_frame - _waitingSince < SETTLE_FRAMES) return;
    if (!_arrivedReported) {
        _arrivedReported = true;
        _arrivalPending = true;
        if (_started > 0) ++_arrivals;
        return;  // the caller looks at the game before anything starts
    }
    StartNext();
}

void MatchLoop::StartNext() {
    const size_t index = static_cast<size_t>(_started) % _legs.size();
    const Leg& leg = _legs[index];
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    if (record.PlayerProfile.Energy < 1) {
        record.PlayerProfile.Energy = data.MaxEnergy();
        ++_refills;
    }
    record.CurrentStage = leg.Stage;
    data.CurrentModeGame = leg.Mode;
    data.MatchData.IsEndless = leg.Endless;
    ++_started;
    _inMatch = true;
    _abandoning = false;
    _trimmed = leg.Endless || leg.End != Ending::FLY || _options.WaveLimit < 0;
    _arrivedReported = false;
    _watch.Reset();
    _pilot.Reset();
    _pilot.SetHoldStill(leg.End == Ending::LOSE);
    if (_options.MatchSeed) engine::Random::InitState(*_options.MatchSeed * 1'000'003u + index);
    game::Home* home = Screens()->MainController->Home_.get();
    home->GameState::Play();  // the start panels' common step; Home's own Play picks stage 1
}

void MatchLoop::EndMatch() {
    Finished finished;
    finished.Report = _watch.Decided() ? _watch.Report() : _watch.Snapshot();
    finished.Cycle = Cycle();
    finished.Leg = (_started - 1) % static_cast<int>(_legs.size());
    finished.Abandoned = _abandoning;
    _finished = finished;
    _inMatch = false;
    _abandoning = false;
}

void MatchLoop::TrimWaves() {
    if (_trimmed) return;
    game::PlayController* play = Screens()->PlayController.get();
    game::LevelController* level = play ? play->LevelController.get() : nullptr;
    if (!level) return;
    auto& waves = level->enemyWaves;
    if (static_cast<int>(waves.size()) > _options.WaveLimit) waves.resize(static_cast<size_t>(_options.WaveLimit));
    DataManager::Instance().MatchData.TotalEnemy = level->TotalEnemy();
    _trimmed = true;
}

void MatchLoop::PressWhenSettled(engine::Button* button, engine::ObjectId what) {
    if (_waitingOn != what) {
        _waitingOn = what;
        _waitingSince = _frame;
        _lastPress = -1;
    }
    if (!button || _frame - _waitingSince < SETTLE_FRAMES) return;
    if (_lastPress >= 0 && _frame - _lastPress < RETRY_FRAMES) return;
    Tap(button);
    _lastPress = _frame;
}

void MatchLoop::Tap(engine::Button* button) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button->transform());
    if (!rect) return;
    const engine::Rect r = rect->screenRect();
    _tapAt = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::PointerDown(0, _tapAt);
    _release = true;
}

void MatchLoop::LiftFinger() {
    if (_pilot.FingerDown()) _pilot.Reset();
}

}  // namespace game
