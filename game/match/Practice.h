// Practice: the boss trainer's match in progress. A practice is a boss match (see
// BossPractice) started from the trainer list of the Main screen: it spends no energy
// and no booster, pays nothing, moves no quest or achievement and posts no ranking row;
// it flies the player's current parts at their levels, and its end — won, lost or left
// from the pause dialog — goes back to the trainer list. While one runs, REWIND goes
// back REWIND_SECONDS (PracticeRewind), and the trainer's keep-alive toggle may hold the
// ship at KEEP_ALIVE_HP instead of letting it be destroyed.
//
// The match is played as the stage that brings the boss, so the record's current stage
// is that stage while the practice runs; End puts the player's own back.
//
// What must stay true: the saved record after a practice is the record before it; the
// keep-alive choice is fixed for a match (it is part of the match's replay) and off
// unless the player turned it on.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/match/BossPractice.h"

namespace game {

struct Practice {
    /// Seconds one rewind goes back.
    static constexpr float REWIND_SECONDS = 5.0f;
    /// Hit points the keep-alive toggle leaves the ship at when a hit would destroy it.
    static constexpr float KEEP_ALIVE_HP = 1.0f;

    /// Starts a practice of `arena` in `mode`: the selections and the match record as a
    /// start panel would fill them (no boosters), the boss asked for, the record's current
    /// stage kept aside. The caller then opens the Play screen. `leave` is how the practice
    /// ends (Leave): the way back to where it was started from.
    static void Begin(const BossPractice::Arena& arena, int mode, bool keepAlive, std::function<void()> leave);
    /// The practice is over (won, lost, or left from the pause dialog): its way back.
    static void Leave();
    /// Ends it: the record's current stage back. Harmless without a practice.
    static void End();
    /// Runs `work` (a save of the record) with the player's own current stage in the record.
    static void WithOwnStage(const std::function<void()>& work);
    /// Forgets a practice without touching the record (a new run in the same process).
    static void Clear() {
        s_arena.reset();
        s_rules = s_keepAlive = s_practiceKeepAlive = s_keepAliveChoice = false;
        s_leave = nullptr;
    }
    /// True from Begin to End.
    static bool Active() { return s_arena.has_value(); }
    /// The boss practised (null without a practice).
    static const BossPractice::Arena* Arena() { return s_arena ? &*s_arena : nullptr; }
    static int Mode() { return s_mode; }
    /// Whether the practice running keeps its ship alive (its matches start so).
    static bool PracticeKeepAlive() { return Active() && s_practiceKeepAlive; }

    /// The rules of the match in play, set as each match starts (ReplayRecorder::StartMatch)
    /// from the practice running or from the replay played again, so a practice's replay
    /// verifies outside the trainer: the trainer's rules (no revive offer, no first-time
    /// hints), and the ship kept alive.
    static bool TrainerRules() { return s_rules; }
    static bool KeepAlive() { return s_keepAlive; }
    static void SetMatchRules(bool trainer, bool keepAlive) {
        s_rules = trainer;
        s_keepAlive = trainer && keepAlive;
    }

    /// The trainer list's toggle: what the next practice starts with (off until set).
    static bool KeepAliveChoice() { return s_keepAliveChoice; }
    static void SetKeepAliveChoice(bool on) { s_keepAliveChoice = on; }

private:
    static inline std::optional<BossPractice::Arena> s_arena;
    static inline int s_mode = 0;
    static inline bool s_rules = false;
    static inline bool s_keepAlive = false;
    static inline bool s_practiceKeepAlive = false;
    static inline bool s_keepAliveChoice = false;
    static inline int s_ownStage = 0;
    static inline std::function<void()> s_leave;
};

}  // namespace game
