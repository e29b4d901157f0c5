// DirectStart: a match asked for on the command line (--stage N --mode M, or --endless), which the
// run enters straight after the Load screen's preparation, bypassing the menus. It
// fills what the start panels would (the stage, the mode, a campaign match without
// boosters) but spends no energy; the first-launch tutorial counts as seen, so the
// stage asked for is the one played.
//
// What must stay true: a request is taken once; without one nothing changes.
#pragma once

namespace game {

struct DirectStart {
    /// Campaign stages and modes a request may name (stage 1-based on the command line).
    static constexpr int STAGE_COUNT = 50;
    static constexpr int MODE_COUNT = 3;

    /// Asks for campaign stage index `stage` (0-based) in mode `mode` (0 NORMAL, 1 HARD, 2 HELL).
    static void Request(int stage, int mode);
    /// Asks for an endless match (no stage, no mode).
    static void RequestEndless() {
        Request(0, 0);
        s_endless = true;
    }
    /// True while a request waits.
    static bool Pending() { return s_stage >= 0; }
    /// Applies a waiting request to the selection and the match record and clears it;
    /// true when there was one (the run then goes to the Play screen).
    static bool Take();
    /// Forgets a waiting request (a new run in the same process).
    static void Clear() {
        s_stage = -1;
        s_endless = false;
    }

private:
    static inline int s_stage = -1;
    static inline int s_mode = 0;
    static inline bool s_endless = false;
};

}  // namespace game
