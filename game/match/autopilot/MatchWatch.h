// MatchWatch: watches one match from outside, frame by frame, and tells how it ended —
// what a balance run reports: the result, the game time played, kills, hits and hit
// points lost, coins picked up, and the levels of the parts flown.
//
// A match is decided the moment the main ship is lost (a defeat: the runs never answer a
// revive offer) or the moment the last wave's last enemy is gone with the ship alive (a
// victory: the match leaves PLAYING for its victory sequence). Only observation: it
// changes nothing in the match.
//
// What must stay true: once decided the result no longer changes; the JSON line holds
// the same fields in the same order whatever the result.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace game {

class MainFighter;

/// How a watched match ended.
enum class MatchOutcome { NONE, VICTORY, DEFEAT, TIMEOUT };

/// What a balance run reports about one match.
struct MatchReport {
    int Stage = 0;  // 0-based
    int Mode = 0;
    uint64_t Seed = 0;
    MatchOutcome Outcome = MatchOutcome::NONE;
    float Time = 0.0f;  // game seconds spent in PLAYING
    int Kills = 0;
    int TotalEnemy = 0;
    int Hits = 0;         // hits taken by the main ship
    float Damage = 0.0f;  // hit points the main ship lost
    float HpLeft = 0.0f;  // percent of its pool left at the end
    float Coins = 0.0f;   // coin value picked up
    int ShipLevel = 0, TinyLevel = 0, CoreLevel = 0;
    int Frames = 0;
    /// Game seconds from the first boss's arrival to the end; below 0 until a boss arrives.
    float BossTime = -1.0f;
    /// A boss practice's boss and its level (after the mode); the line tells them when set.
    std::string Boss;
    int BossLevel = 0;
    /// Where the main ship was when last seen alive (world units; not in the line).
    float ShipX = 0.0f, ShipY = 0.0f;

    /// "victory", "defeat", "timeout" or "unfinished".
    static const char* OutcomeName(MatchOutcome outcome);
    /// One JSON object on one line (no newline).
    std::string ToJsonLine() const;
};

class MatchWatch {
public:
    /// Looks at the match once (call once per frame, after the frame or before the next).
    void Observe();
    /// Ends an undecided match as a timeout (the run's time ran out).
    void TimeOut();
    /// True once the match is decided.
    bool Decided() const { return _report.Outcome != MatchOutcome::NONE; }
    /// True once a match has been seen in PLAYING.
    bool Started() const { return _started; }
    const MatchReport& Report() const { return _report; }
    /// The report as it stands: the decided one, or the match so far ("unfinished").
    MatchReport Snapshot() const;
    /// Starts again for a new match (a new run).
    void Reset() { *this = MatchWatch(); }

private:
    void Fill() { Fill(_report); }
    void Fill(MatchReport& report) const;
    MatchReport _report;
    bool _started = false;
    float _lastHp = -1.0f;
    /// MatchData.TimePlay when the first boss was seen in the match; below 0 before.
    float _bossArrival = -1.0f;
    // A handle, not an address: a ship deleted by a part swap may leave its address to the
    // next one, which must still count as a new ship.
    engine::Ref<const game::MainFighter> _lastShip;
};

}  // namespace game
