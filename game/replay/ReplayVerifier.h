// ReplayVerifier: checks a replay by playing it again. The match is re-simulated
// headless in this process, in a fresh launch whose saved record is the header's record
// state (never the player's save), with the header's seed, its events fed at their
// steps, for the steps the replay recorded; the re-simulated result and state hashes
// are then compared with the recorded ones.
//
// ReplayPlayer does the same inside a running game — the --replay viewer, and the
// trainer's rewind: it starts the replay's match, feeds its events step by step, can
// restart it and run to any step with drawing off (a seek), and can let go at a step so
// that play goes on live from there.
//
// A match restarted inside a running game plays as one in a fresh launch: the record's
// state that shapes it (the one-time hints among it) is put back, the dialogs close,
// nothing is held, time runs.
//
// What must stay true: a replay made with other content is OTHER_CONTENT, never a
// MISMATCH; a MISMATCH names the first difference (the first state hash that differs,
// by step, else the first result field); a verification never touches the saved game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

namespace game {

class HeadlessLaunch;

enum class VerifyStatus { MATCH, MISMATCH, UNREADABLE, OTHER_CONTENT };

struct VerifyOptions {
    /// The content to play with; empty for the game's own (ResourceRoots()).
    std::vector<std::string> ResourceRoots;
    /// Lets the game's log through to stderr.
    bool Verbose = false;
};

struct VerifyOutcome {
    VerifyStatus Status = VerifyStatus::UNREADABLE;
    /// What was found: the first difference, why the file is unreadable, whose content.
    std::string Message;
    /// The step of the first state hash that differs; -1 when none did.
    int DivergedStep = -1;
    /// The result of the re-simulation (empty when it did not run).
    ReplayResult Result;
};

/// Re-simulates `replay` and compares (see the header comment).
VerifyOutcome VerifyReplay(const Replay& replay, const VerifyOptions& options);
/// The same for a file: one that cannot be read is UNREADABLE.
VerifyOutcome VerifyReplayFile(const std::string& path, const VerifyOptions& options);
/// `--verify-replay`'s exit status: 0 MATCH, 1 MISMATCH, 2 UNREADABLE or OTHER_CONTENT.
int VerifyExitStatus(VerifyStatus status);
/// One line for the player: "replay matches: victory, 42 kills, ..." or the difference.
std::string DescribeOutcome(const VerifyOutcome& outcome);

/// Plays a replay's match inside a running game (see the header comment).
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Puts the header's record state in the (in-memory) record, asks for its match and
    /// installs the feeding on `engine`; the match starts when the Play screen opens
    /// (at once if the game is on Main, after loading at a launch). False with `error`
    /// when the header names a stage or boss this content does not have.
    bool Start(engine::Engine& engine, std::string& error);
    /// The replay's step the match is at (-1 before its start).
    int Step() const;
    /// True once every recorded step has played.
    bool Finished() const;
    /// Restarts the match and runs, drawing off, until `step` (clamped to the recorded
    /// steps) has played; the step reached. Call between frames, never inside one.
    int SeekTo(engine::Engine& engine, int step);
    /// Stops feeding the replay: from the next step the match takes live input.
    void Release();
    bool Released() const { return _released; }
    const Replay& replay() const { return _replay; }

    /// Called at the engine's step input hook: the events of this step go into Input.
    void FeedStep();
    /// Where the input that is not the replay's goes meanwhile (the viewer's keys); set before Start.
    void SetOtherInput(std::function<void(const engine::InputEvent&)> others) { _others = std::move(others); }

private:
    Replay _replay;
    size_t _next = 0;
    bool _released = true;
    std::function<void(const engine::InputEvent&)> _others;
};

/// A headless launch of the replay's match run for its first `steps` steps and stopped
/// there, still live: the caller may go on stepping its engine with input of its own.
/// Null with `error` when the replay cannot be played here.
std::unique_ptr<HeadlessLaunch> SimulateReplay(const Replay& replay, int steps, const VerifyOptions& options,
                                               std::string& error);

}  // namespace game
