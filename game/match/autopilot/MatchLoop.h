// MatchLoop: a player at the menus, for the headless runs that play match after match
// in one launch. On the Main screen it starts the next match of its list; on the Play
// screen the autopilot flies; once the match is over it answers the results as a
// player would — it declines a revive offer, presses Next on the victory dialog (or
// the endless game-over dialog) and Back on the result page Main opens — and is home
// again, where the next match starts. Every press is a tap through the pointer path
// (down, then up a frame later, at the button's centre), so the buttons, dialogs and
// screen switches run exactly as they do under a finger.
//
// A leg says how its match ends: flown to its end by the autopilot (FLY), lost on
// purpose by a player who keeps a finger down but never moves it (LOSE, so the ship is
// destroyed and the defeat page shows), or left after a while through the HUD's pause
// button and the pause dialog's home button (QUIT). A flown match still undecided after
// the time limit is left the same way.
//
// The stage map and the start panels are not built yet: the loop makes the selection
// they will make (stage, mode, campaign or endless) and runs their common play step
// (GameState::Play). A player out of energy waits for it; the loop refills it instead
// (Refills() counts how often).
//
// The list repeats: match m (from 0) plays leg m % legs, in cycle m / legs + 1. With a
// match seed each leg draws the same random sequence every cycle: it restarts at each
// start from the seed and the leg. Each arrival home after a match is reported once
// (TakeArrival), at least a frame before the next match starts, so a caller looks at the
// game at the same quiet point every time (and may stop there).
//
// What must stay true:
// - It acts only at the frame's input phase (Feed), only through pointer events, the
//   selection and the common play step; it never moves the ship (the autopilot does,
//   by pointer too) and never changes the match.
// - A press that did not take (the dialog is still up RETRY_FRAMES later) is repeated;
//   a loop that sees nothing change for longer than the time limit plus STUCK_GRACE_SECONDS
//   says so (Stuck()) and stops acting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/autopilot/MatchWatch.h"

namespace engine {
class Button;
}

namespace game {

class MatchLoop {
public:
    /// Frames a dialog, page or home panel is up before the loop presses (a player's look).
    static constexpr int SETTLE_FRAMES = 60;
    /// Frames after a press before the loop presses again if nothing happened.
    static constexpr int RETRY_FRAMES = 120;
    /// Beyond the longest a match may last, the game seconds the loop may see nothing change
    /// (a screen switch, a dialog's opening and a page take a few).
    static constexpr float STUCK_GRACE_SECONDS = 120.0f;

    /// How a leg's match ends (see the header comment).
    enum class Ending { FLY, LOSE, QUIT };

    /// One match of the list.
    struct Leg {
        int Stage = 0;  // 0-based campaign stage; unused in endless mode
        int Mode = 0;   // 0 NORMAL, 1 HARD, 2 HELL
        bool Endless = false;
        Ending End = Ending::FLY;
        /// Game seconds of play before a QUIT leg is left.
        float QuitAfter = 20.0f;

        static Leg Campaign(int stage, int mode, Ending end = Ending::FLY) { return Leg{stage, mode, false, end}; }
        static Leg EndlessRun() { return Leg{0, 0, true}; }
        /// "stage 2 HARD", "stage 1 NORMAL, lost", "stage 1 NORMAL, left" or "endless".
        std::string Name() const;
    };

    /// How the loop is told to play.
    struct Options {
        /// Game seconds of play after which an undecided match is left (a timeout).
        float MaxMatchTime = 600.0f;
        /// When set, a flown campaign match sends only its first this many waves (tests).
        int WaveLimit = -1;
        /// When set, the game's random sequence restarts at every start from this seed and
        /// the leg, so every cycle plays the same matches (differences are then the game's).
        std::optional<uint64_t> MatchSeed;
    };

    MatchLoop(std::vector<Leg> legs, Options options);

    /// This frame's step (call at the frame's input phase).
    void Feed();

    /// Matches started so far.
    int MatchesStarted() const { return _started; }
    /// Cycle of the match started last (1-based); 0 before the first match.
    int Cycle() const { return _started == 0 ? 0 : (_started - 1) / static_cast<int>(_legs.size()) + 1; }
    /// Cycles whose every match has ended and come home.
    int CompletedCycles() const { return _arrivals / static_cast<int>(_legs.size()); }
    /// Times the energy was refilled before a start.
    int Refills() const { return _refills; }

    /// True once per arrival home after a match (and once after start-up), before the next start.
    bool TakeArrival();
    /// The report of a match that has just ended (once each), with the cycle and leg it was.
    struct Finished {
        MatchReport Report;
        int Cycle = 0;
        int Leg = 0;
        bool Abandoned = false;  // left through the pause dialog
    };
    std::optional<Finished> TakeFinished();

    /// Empty while the loop makes progress; else where it got stuck.
    const std::string& Stuck() const { return _stuck; }
    /// What the loop is doing now ("home", "play", "results", "switching", ...).
    const char* Doing() const { return _doing; }

private:
    const Leg& Current() const { return _legs[static_cast<size_t>(_started - 1) % _legs.size()]; }
    void PlayFrame();
    void MainFrame();
    void StartNext();
    void EndMatch();
    void TrimWaves();
    /// Presses `button` once it has been up SETTLE_FRAMES, and again every RETRY_FRAMES.
    void PressWhenSettled(engine::Button* button, engine::ObjectId what);
    void Tap(engine::Button* button);
    void LiftFinger();
    void Notice(uint64_t situation);

    std::vector<Leg> _legs;
    Options _options;
    Autopilot _pilot;
    MatchWatch _watch;
    std::optional<Finished> _finished;
    int _started = 0;   // matches started
    int _arrivals = 0;  // arrivals home after a match
    int _refills = 0;
    bool _inMatch = false;  // started, not yet back home
    bool _abandoning = false;
    bool _trimmed = true;
    bool _arrivalPending = false;
    bool _arrivedReported = false;  // this stay home has been reported
    // The tap in progress: released at the next input phase.
    bool _release = false;
    engine::Vector2 _tapAt{};
    // What the loop waits on, since when, and when it last pressed it.
    engine::ObjectId _waitingOn{};
    int _waitingSince = 0;
    int _lastPress = -1;
    int _frame = 0;
    // The watchdog: the frame at which the situation last changed.
    uint64_t _situation = 0;
    int _changedAt = 0;
    std::string _stuck;
    const char* _doing = "starting";
};

}  // namespace game
