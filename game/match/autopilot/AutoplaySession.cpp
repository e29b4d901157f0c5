#include "game/match/autopilot/AutoplaySession.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/match/BossPractice.h"
#include "game/match/PlayController.h"
#include "game/match/waves/LevelController.h"

namespace game {

AutoplaySession::AutoplaySession(engine::Engine& engine, uint64_t seed, bool quitAtEnd)
    : _engine(engine), _seed(seed), _quitAtEnd(quitAtEnd) {
    if (const BossPractice::Arena* arena = BossPractice::Requested()) {
        _boss = arena->Name;
        _bossLevel = LevelController::AdjustedLevel(arena->Level, BossPractice::RequestedMode());
    }
    _engine.SetExtraInput([this] { Frame(); });
}

// The callback captures this object, so it is removed before the pilot and the watch are
// destroyed.
AutoplaySession::~AutoplaySession() { _engine.SetExtraInput({}); }

void AutoplaySession::Frame() {
    _pilot.Feed();
    // The frame's input phase sees the state the last frame left: the watch looks at it too.
    const game::ScreenManager* screens = GameController::ScreenManager.get();
    const bool inMatch = screens && screens->PlayController;
    if (!inMatch && _watch.Started() && _printed) {
        // Back from a match: the next one starts afresh.
        _watch.Reset();
        _pilot.Reset();
        _printed = false;
    }
    _watch.Observe();
    if (_watch.Decided() && !_printed) {
        MatchReport report = _watch.Report();
        report.Seed = _seed;
        report.Boss = _boss;
        report.BossLevel = _bossLevel;
        std::printf("%s\n", report.ToJsonLine().c_str());
        std::fflush(stdout);
        _printed = true;
        if (_quitAtEnd) _graceLeft = GRACE_FRAMES;
    }
    if (_graceLeft > 0 && --_graceLeft == 0) engine::Application::Quit();
}

void AutoplaySession::Finish() {
    if (_printed || !_watch.Started()) return;
    MatchReport report = _watch.Snapshot();
    report.Seed = _seed;
    report.Boss = _boss;
    report.BossLevel = _bossLevel;
    std::printf("%s\n", report.ToJsonLine().c_str());
    std::fflush(stdout);
    _printed = true;
}

}  // namespace game
