// ReplayRecorder: records the match in play. Every match (campaign, endless, boss
// practice) records one: the match's start (PlayController::OnStageOpen) calls Begin,
// which draws the match's seed, reseeds the game's random generator with it and writes
// the header from the record as it stands; from then on each simulation step is
// counted (the engine's step input hook) and every input event the game receives —
// pointer, keys, the controller's stick, the application's pause — is kept with its
// step; End closes the replay with the result and the final state hash.
//
// Input is put on the view grid (ReplayEvent::VIEW_GRID) as it arrives, and the game
// sees the position back from the grid, so the match plays on exactly what the replay
// holds, whatever the window's size.
//
// What must stay true: recording never changes what the match computes beyond that
// snapping; Current() is a whole replay at every step (its result is the match so
// far); a replay that cannot be written is logged and never stops play.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

namespace game {

class ReplayRecorder {
public:
    /// Steps between the state hashes kept in the result (1 s of play).
    static constexpr int CHECKPOINT_STEPS = 60;

    /// The recorder of this process.
    static ReplayRecorder& Instance();

    /// The match's start (PlayController::OnStageOpen): Begin with the header given by
    /// SetNextHeader, its record state applied first, else with MatchHeader().
    void StartMatch();
    /// The header the next match starts with (a replay played again), instead of MatchHeader().
    void SetNextHeader(ReplayHeader header) { _nextHeader = std::move(header); }
    /// True until the match of SetNextHeader has begun.
    bool HeaderPending() const { return _nextHeader.has_value(); }
    /// Starts recording a match with `header` (its content hash, game version and
    /// record state filled in by the caller or by MatchHeader), reseeding the random
    /// generator with header.Seed. A match still recording is ended first.
    void Begin(ReplayHeader header);
    /// The header of the match starting now, from the record, the selections and the
    /// request that opened it; the seed is drawn from the game's generator.
    static ReplayHeader MatchHeader();
    /// Ends the recording (the match is over or left); the finished replay, or nothing
    /// when none was recording. Saved by whoever installed OnFinished.
    std::optional<Replay> End();
    bool Recording() const { return _recording; }

    /// The replay so far: the header, the events up to now and the result as it stands.
    Replay Current() const;
    /// The current step (0 during the match's first step); -1 when not recording.
    int Step() const { return _recording ? _step : -1; }
    /// The state hash kept at `step`, if it was: every CHECKPOINT_STEPS, and at the
    /// steps asked for with KeepHashAt before they were reached.
    std::optional<uint64_t> HashAt(int step) const;
    /// Asks for the state hash at a coming step (the trainer's rewind marks).
    void KeepHashAt(int step);
    /// Keeps a hash every `steps` steps instead of CHECKPOINT_STEPS (verification uses 1
    /// to find the first difference). Takes effect at the next Begin.
    void SetCheckpointInterval(int steps) { _interval = steps > 0 ? steps : CHECKPOINT_STEPS; }

    /// Called with every replay that ends (the replay store, --record-replay).
    void SetOnFinished(std::function<void(const Replay&)> onFinished) { _onFinished = std::move(onFinished); }
    /// Pauses taking input events into the replay (they still reach the game).
    void SetListening(bool on) { _listening = on; }
    /// While `exclusive`, only events fed inside Feeding scopes reach the game (a replay
    /// being played); the others (the window's) go to `others` and are dropped.
    void SetExclusiveFeed(bool exclusive, std::function<void(const engine::InputEvent&)> others = {});
    /// Called at each step's input phase, after the step count advanced (a replay's events).
    void SetFeed(std::function<void()> feed) { _feed = std::move(feed); }
    /// Marks the events handed to Input meanwhile as the replay's own.
    class Feeding {
    public:
        Feeding() { Instance()._feeding = true; }
        ~Feeding() { Instance()._feeding = false; }
        Feeding(const Feeding&) = delete;
        Feeding& operator=(const Feeding&) = delete;
    };
    /// ContentHash of the running game's resource roots, hashed once.
    static uint64_t CachedContentHash();
    /// The resource roots of the running engine (the build's without one).
    static std::vector<std::string> ContentRoots();

    // -- Called by the engine hooks -------------------------------------------------------
    /// Start of a step's input phase: the step count advances.
    void BeginStep();
    /// End of a step (after its frame): hashes kept, the result followed.
    void EndStep();
    /// An input event on its way into Input (the event tap): snapped to the grid and
    /// kept; false when it is dropped (see SetExclusiveFeed).
    bool Admit(engine::InputEvent& event);

private:
    ReplayRecorder() = default;
    Replay _replay;
    std::optional<ReplayHeader> _nextHeader;
    bool _recording = false;
    bool _listening = true;
    bool _exclusive = false;
    bool _feeding = false;
    std::function<void(const engine::InputEvent&)> _others;
    std::function<void()> _feed;
    int _step = -1;
    int _interval = CHECKPOINT_STEPS;
    std::vector<int> _keepAt;
    std::vector<ReplayCheckpoint> _kept;
    std::function<void(const Replay&)> _onFinished;
};

/// Installs the recorder on `engine`: its step hooks and Input's event tap (after the
/// engine is made: a new engine resets Input).
void InstallReplayHooks(engine::Engine& engine);
void RemoveReplayHooks(engine::Engine& engine);

}  // namespace game
