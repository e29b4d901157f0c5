// Replay: one recorded match as plain text — what started it, every change of the
// player's input with the simulation step it came in, and how it ended — so that the
// match can be played again exactly, shown, or checked by re-simulating it.
//
// The file is three parts, one per line:
//   1. a JSON object, the header: format version, game version, the hash of the
//      content that shapes play, the match's seed, what match it was (a campaign stage
//      and mode, endless, or a boss practice) and the record state that shapes it
//      (the parts and their levels, cards, boosters, drones, the VIP tier, the steering
//      setting, the one-time hints still to come);
//   2. one line per input event, "STEP KIND ARGS" (see ReplayEvent), in step order;
//   3. a JSON object, the result: outcome, kills, game time, damage, coins, the steps
//      played, the final state hash and the state hashes kept along the way.
// Steps count from 0, the first simulation step of the match (its Play screen frame).
//
// What must stay true: WriteReplay then ParseReplay gives back an equal Replay (floats
// are written so they read back bit for bit); ParseReplay never accepts a file it
// cannot read whole (it names the line and the reason), and never a newer format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What match a replay is of.
enum class ReplayMatch { STAGE, ENDLESS, BOSS };

/// One owned part of the record as it shapes the match (Part without its pieces).
struct ReplayPart {
    int32_t Id = 0;
    int32_t Level = 0;
    int32_t Rank = 0;
    bool IsUnlock = false;
    bool operator==(const ReplayPart&) const = default;
};

/// One drone of the record.
struct ReplayDrone {
    int32_t Id = 0;
    int32_t Level = 0;
    bool IsUnlock = false;
    bool operator==(const ReplayDrone&) const = default;
};

/// The part of the saved record a match reads: what it flies, what it may pick up or
/// swap to, the cards' buffs, the boosters taken in, the revives the VIP tier allows,
/// and whether the drones are open (the last stage completed).
struct ReplayRecordState {
    int32_t Ship = 0, Sub = 0, Core = 0;  // the selected parts (Ids)
    std::vector<ReplayPart> Ships, Subs, Cores;
    std::vector<ReplayDrone> Drones;
    /// Per card kind, one flag per level.
    std::vector<std::vector<bool>> Cards;
    /// Taken into the match, by BoosterType.
    std::array<bool, 6> Boosters{};
    int32_t VipRank = 0;
    /// DataManager::LastCompleteStage at the start (0-based; the drones open past 24).
    int32_t LastCompleteStage = 0;
    /// The steering setting (DataGame::ModeControl: 1 the ship above the finger).
    int32_t ModeControl = 1;
    /// The one-time hints still to come, which pause the match when they show:
    /// TutorialInfo's FirstPowerUp, FirstDamaged, FirstPart and FirstUpgrade.
    std::array<bool, 4> Hints{true, true, true, true};
    bool operator==(const ReplayRecordState&) const = default;
};

struct ReplayHeader {
    static constexpr int FORMAT_VERSION = 1;
    int Format = FORMAT_VERSION;
    std::string GameVersion;
    /// ContentHash() of the content it was played with, 16 hex digits.
    std::string Content;
    uint64_t Seed = 1;
    ReplayMatch Match = ReplayMatch::STAGE;
    int Stage = 0;     // 0-based campaign stage (STAGE; for BOSS the stage that brings it)
    int Mode = 0;      // 0 NORMAL, 1 HARD, 2 HELL
    std::string Boss;  // template name (BOSS)
    /// A practice from the boss trainer, played by its rules: no revive offer, no first-time
    /// hints (BOSS; "Trainer", written only when set); and its ship kept alive ("KeepAlive").
    bool Trainer = false;
    bool KeepAlive = false;
    ReplayRecordState Record;
    bool operator==(const ReplayHeader&) const = default;
};

/// One change of input. Positions and stick values are on the view grid: 0 to
/// VIEW_GRID across the 9:16 game view, origin bottom-left (so a replay does not
/// depend on the window's size); a stick axis is -VIEW_GRID to VIEW_GRID.
///   "12 down F X Y", "12 move F X Y", "12 up F X Y"   finger F
///   "12 keydown NAME", "12 keyup NAME"                 NAME as in ScriptedInput
///   "12 stick X Y", "12 pad-lost"                      the controller
///   "12 focus-lost", "12 focus-back"                   the application paused / back
struct ReplayEvent {
    static constexpr int VIEW_GRID = 16384;
    enum class Kind { DOWN, MOVE, UP, KEY_DOWN, KEY_UP, STICK, PAD_LOST, FOCUS_LOST, FOCUS_BACK };
    int Step = 0;
    Kind What = Kind::DOWN;
    int Finger = 0;
    int X = 0, Y = 0;
    /// engine::Key as a number (KEY_DOWN, KEY_UP).
    int Key = 0;
    bool operator==(const ReplayEvent&) const = default;
};

/// A state hash kept at a step.
struct ReplayCheckpoint {
    int Step = 0;
    uint64_t Hash = 0;
    bool operator==(const ReplayCheckpoint&) const = default;
};

struct ReplayResult {
    /// "victory", "defeat", "timeout" or "unfinished" (MatchReport::OutcomeName).
    std::string Outcome = "unfinished";
    int Kills = 0;
    float Time = 0.0f;    // game seconds in PLAYING
    float Damage = 0.0f;  // hit points the ship lost
    float Coins = 0.0f;   // coin value picked up
    /// Simulation steps of the match recorded.
    int Steps = 0;
    /// HashMatchState() after the last step.
    uint64_t FinalHash = 0;
    /// Hashes every ReplayRecorder::CHECKPOINT_STEPS steps, in step order.
    std::vector<ReplayCheckpoint> Checkpoints;
    bool operator==(const ReplayResult&) const = default;
};

struct Replay {
    ReplayHeader Header;
    std::vector<ReplayEvent> Events;
    ReplayResult Result;
    bool operator==(const Replay&) const = default;
};

/// Reads a replay; on failure returns nothing and sets `error` ("line 3: ...").
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);
/// The replay as text, one line per part, each ending in a newline.
std::string WriteReplay(const Replay& replay);

/// Reads a replay file; a file that cannot be read is an error like a bad line.
std::optional<Replay> LoadReplayFile(const std::string& path, std::string& error);
/// Writes a replay file whole (a temporary beside it, then renamed); false with `error`.
bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error);

/// The name of a match kind in the header: "stage", "endless", "boss".
std::string_view ReplayMatchName(ReplayMatch match);
/// Hex text of a hash (16 digits) and back.
std::string HashText(uint64_t hash);
std::optional<uint64_t> ParseHashText(std::string_view text);

/// A 64-bit hash of the content that shapes play in the resource folders `roots`
/// (stages, paths, data tables and the templates of combatants, weapons, projectiles,
/// pickups, hazards, effects and drones; not art, sound, skeletons or screens). The
/// first root that holds a file wins, as for resources.
uint64_t ContentHash(const std::vector<std::string>& roots);

}  // namespace game
