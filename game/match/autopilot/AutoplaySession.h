// AutoplaySession: `quorvex --autoplay`. The autopilot flies every match of the run
// through the engine's extra input; when a match is decided its report is printed as
// one JSON line on stdout (the same line the balance runner prints), and a run that
// jumped straight into a match (--stage) quits a few seconds later, once the end of the
// match has played. A run that ends first prints its match as "unfinished". A boss
// practice's line also tells the boss, as the balance runner's does.
//
// What must stay true: the session outlives the frames it is installed for; it sends
// input only through the autopilot and never presses the interface.
#pragma once

#include <cstdint>
#include <string>

#include "game/match/autopilot/Autopilot.h"
#include "game/match/autopilot/MatchWatch.h"

namespace engine {
class Engine;
}

namespace game {

class AutoplaySession {
public:
    /// Seconds of frames the run goes on after the match is decided, before it quits.
    static constexpr int GRACE_FRAMES = 4 * 60;

    /// Installs the pilot on `engine`; `quitAtEnd` ends the run after the first match.
    AutoplaySession(engine::Engine& engine, uint64_t seed, bool quitAtEnd);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    /// Prints the match still undecided when the run ends (call once the run is over).
    void Finish();

private:
    void Frame();
    engine::Engine& _engine;
    uint64_t _seed;
    bool _quitAtEnd;
    Autopilot _pilot;
    MatchWatch _watch;
    bool _printed = false;
    int _graceLeft = -1;
    /// The boss practice asked for when the session began, if any, and its level after the mode.
    std::string _boss;
    int _bossLevel = 0;
};

}  // namespace game
