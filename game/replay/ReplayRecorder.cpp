#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/Boot.h"
#include "game/match/BossPractice.h"
#include "game/match/CameraController.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/autopilot/MatchWatch.h"
#include "game/record/DataGame.h"
#include "game/replay/RecordState.h"
#include "game/replay/ReplayGrid.h"
#include "game/replay/StateHash.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// The watch that follows the recorded match for its result.
MatchWatch& Watch() {
    static MatchWatch watch;
    return watch;
}

ReplayResult ResultOf(const MatchWatch& watch, int steps) {
    const MatchReport report = watch.Snapshot();
    ReplayResult r;
    r.Outcome = MatchReport::OutcomeName(report.Outcome);
    r.Kills = report.Kills;
    r.Time = report.Time;
    r.Damage = report.Damage;
    r.Coins = report.Coins;
    r.Steps = steps;
    return r;
}

}  // namespace

ReplayRecorder& ReplayRecorder::Instance() {
    static ReplayRecorder recorder;
    return recorder;
}

ReplayHeader ReplayRecorder::MatchHeader() {
    ReplayHeader h;
    h.GameVersion = Version();
    h.Content = HashText(CachedContentHash());
    // The match's own seed, drawn from the game's generator: each match plays its own sequence.
    h.Seed = engine::Random::NextUInt();
    const DataManager& data = DataManager::Instance();
    if (const BossPractice::Arena* arena = BossPractice::Requested()) {
        h.Match = ReplayMatch::BOSS;
        h.Boss = arena->Name;
        h.Stage = arena->Stage;
        h.Mode = BossPractice::RequestedMode();
        h.Trainer = Practice::Active();
        h.KeepAlive = Practice::PracticeKeepAlive();
    } else if (data.MatchData.IsEndless) {
        h.Match = ReplayMatch::ENDLESS;
    } else {
        h.Match = ReplayMatch::STAGE;
        h.Stage = data.MatchData.Stage;
        h.Mode = data.MatchData.ModeGame;
    }
    h.Record = CaptureRecordState();
    return h;
}

uint64_t ReplayRecorder::CachedContentHash() {
    // The content does not change while the game runs: hashed once per set of roots.
    static std::vector<std::string> roots;
    static uint64_t hash = 0;
    const std::vector<std::string> now = ContentRoots();
    if (now != roots || hash == 0) {
        roots = now;
        hash = ContentHash(roots);
    }
    return hash;
}

std::vector<std::string> ReplayRecorder::ContentRoots() {
    if (engine::Engine* engine = engine::Engine::Current()) return engine->resources().roots();
    return ResourceRoots();
}

void ReplayRecorder::StartMatch() {
    // The first launch's tutorial is not a match anyone replays.
    if (_recording) End();
    DataManager& data = DataManager::Instance();
    if (!_nextHeader && !data.MatchData.IsEndless && data.Record().IsFirstTimeOpen) return;
    if (_nextHeader) {
        ReplayHeader header = std::move(*_nextHeader);
        _nextHeader.reset();
        // A replay played again: its record state, never the player's, shapes the match.
        ApplyRecordState(header.Record);
        Practice::SetMatchRules(header.Trainer, header.KeepAlive);
        Begin(std::move(header));
        return;
    }
    Practice::SetMatchRules(Practice::Active(), Practice::PracticeKeepAlive());
    Begin(MatchHeader());
}

void ReplayRecorder::Begin(ReplayHeader header) {
    if (_recording) End();
    // The counters start from zero with the screen (the match's start clears them again):
    // what the last match left is no part of this one.
    DataManager::Instance().MatchData.Reset();
    // And time runs, however the last screen left it (a match left from its pause or its
    // defeat froze it): the match's first steps are the same whichever way it was opened.
    engine::Time::timeScale = 1.0f;
    _replay = Replay{};
    _replay.Header = std::move(header);
    _recording = true;
    _step = -1;
    _kept.clear();
    _keepAt.clear();
    Watch().Reset();
    // The match's statistics start with it: what a match before it left (one rewound) must not show.
    DataManager::Instance().MatchData.Reset();
    engine::Random::InitState(_replay.Header.Seed);
}

std::optional<Replay> ReplayRecorder::End() {
    if (!_recording) return std::nullopt;
    _recording = false;
    const int steps = std::max(0, _step + 1);
    _replay.Result = ResultOf(Watch(), steps);
    _replay.Result.FinalHash = HashMatchState();
    _replay.Result.Checkpoints = _kept;
    // Only the periodic hashes go into the file; the ones asked for stay with the recorder.
    const int interval = _interval;
    std::erase_if(_replay.Result.Checkpoints,
                  [interval](const ReplayCheckpoint& c) { return (c.Step + 1) % interval != 0; });
    Replay finished = std::move(_replay);
    _replay = Replay{};
    if (_onFinished) _onFinished(finished);
    return finished;
}

Replay ReplayRecorder::Current() const {
    Replay r = _replay;
    if (_recording) {
        r.Result = ResultOf(Watch(), std::max(0, _step + 1));
        r.Result.Checkpoints = _kept;
    }
    return r;
}

std::optional<uint64_t> ReplayRecorder::HashAt(int step) const {
    for (const ReplayCheckpoint& c : _kept)
        if (c.Step == step) return c.Hash;
    return std::nullopt;
}

void ReplayRecorder::KeepHashAt(int step) {
    if (step > _step) _keepAt.push_back(step);
}

void ReplayRecorder::BeginStep() {
    if (_recording) ++_step;
    if (_feed) _feed();
}

void ReplayRecorder::EndStep() {
    if (!_recording || _step < 0) return;
    Watch().Observe();
    const bool periodic = (_step + 1) % _interval == 0;
    const auto asked = std::find(_keepAt.begin(), _keepAt.end(), _step);
    if (periodic || asked != _keepAt.end()) _kept.push_back(ReplayCheckpoint{_step, HashMatchState()});
    if (asked != _keepAt.end()) _keepAt.erase(asked);
}

bool ReplayRecorder::Admit(engine::InputEvent& event) {
    if (_exclusive && !_feeding) {
        if (_others) _others(event);
        return false;
    }
    if (!_recording) return true;
    using K = engine::InputEvent::Kind;
    ReplayEvent e;
    e.Step = std::max(0, _step);
    switch (event.kind) {
        case K::POINTER_DOWN:
        case K::POINTER_MOVE:
        case K::POINTER_UP: {
            e.What = event.kind == K::POINTER_DOWN   ? ReplayEvent::Kind::DOWN
                     : event.kind == K::POINTER_MOVE ? ReplayEvent::Kind::MOVE
                                                     : ReplayEvent::Kind::UP;
            e.Finger = event.finger;
            const ReplayGrid grid = ReplayGrid::ForScreen(engine::Screen::width, engine::Screen::height);
            const GridPoint g = grid.ToGrid(event.position);
            e.X = g.X;
            e.Y = g.Y;
            // The match sees the position the replay holds.
            event.position = grid.ToScreen(g);
            break;
        }
        case K::KEY_DOWN:
        case K::KEY_UP:
            e.What = event.kind == K::KEY_DOWN ? ReplayEvent::Kind::KEY_DOWN : ReplayEvent::Kind::KEY_UP;
            e.Key = static_cast<int>(event.key);
            break;
        case K::STICK: {
            e.What = ReplayEvent::Kind::STICK;
            e.X = ReplayGrid::StickToGrid(event.position.x);
            e.Y = ReplayGrid::StickToGrid(event.position.y);
            event.position = {ReplayGrid::StickFromGrid(e.X), ReplayGrid::StickFromGrid(e.Y)};
            break;
        }
        case K::GAMEPAD_LOST:
            e.What = ReplayEvent::Kind::PAD_LOST;
            break;
        case K::APP_PAUSE:
            e.What = ReplayEvent::Kind::FOCUS_LOST;
            break;
        case K::APP_RESUME:
            e.What = ReplayEvent::Kind::FOCUS_BACK;
            break;
    }
    if (_listening) _replay.Events.push_back(e);
    return true;
}

void ReplayRecorder::SetExclusiveFeed(bool exclusive, std::function<void(const engine::InputEvent&)> others) {
    _exclusive = exclusive;
    _others = std::move(others);
}

void InstallReplayHooks(engine::Engine& engine) {
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    engine.SetStepHooks([&recorder] { recorder.BeginStep(); }, [&recorder] { recorder.EndStep(); });
    engine::Input::SetEventTap([&recorder](engine::InputEvent& e) { return recorder.Admit(e); });
}

void RemoveReplayHooks(engine::Engine& engine) {
    engine.SetStepHooks({}, {});
    engine::Input::SetEventTap({});
}

}  // namespace game
