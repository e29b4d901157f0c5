// BossPractice: a match with just one boss, asked for on the command line (`quorvex --boss
// NAME`, `quorvex sim --boss NAME`). NAME is the boss's template under templates/bosses/
// (boss1, boss1_fury, boss3stage0, boss2, ...). The boss comes as the stage that brings it
// would bring it: on that stage's boss path, at that stage's level (raised by the mode as
// in any stage), after the clear-screen wait and the boss-incoming banner of a boss wave.
// Nothing comes before it; the match is won when its death sequence ends.
//
// Which stage brings a boss: the first campaign stage, else the tutorial, whose last wave
// names its template; else (a mini-boss, met mid-stage) the first stage with a wave of it. A boss that no stage file
// names yet is placed by its kind number: boss k closes the k-th run of STAGES_PER_BOSS stages and is first met on
// stage STAGES_PER_BOSS × (k − 1) + 1, at the level a stage file gives its own number (stage N has Level N), on
// DEFAULT_PATH.
//
// The match is played as that stage (the record's current stage is it, so bomb salvos in
// HARD and HELL take its level), in the arena level LEVEL_TEMPLATE: its background and
// bomb rocket, with its waves replaced by the one boss wave.
//
// What must stay true: a request is applied to one match only; an unknown name is refused
// before anything starts, with the names that exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelController;

struct BossPractice {
    /// Where the boss templates live, and the level that carries a practice.
    static constexpr std::string_view BOSS_FOLDER = "templates/bosses";
    static constexpr std::string_view LEVEL_TEMPLATE = "stages/practice";
    /// Path of a boss that no stage file names yet, and how many stages each boss closes.
    static constexpr std::string_view DEFAULT_PATH = "paths/boss_sway";
    static constexpr int STAGES_PER_BOSS = 5;
    /// Seconds before the boss wave starts (a delayed boss wave gets the banner).
    static constexpr float WAVE_DELAY = 1.0f;

    /// How one boss is met.
    struct Arena {
        std::string Name;       // template name, e.g. "boss2"
        std::string Template;   // its resource path, templates/bosses/NAME
        std::string Path;       // resource path of its boss path
        int Stage = 0;          // 0-based stage index played
        int Level = 0;          // the stage's base level (before the mode adjustment)
        bool Tutorial = false;  // met on the tutorial stage
    };

    /// The boss templates found in `roots`, by name, sorted.
    static std::vector<std::string> KnownBosses(const std::vector<std::string>& roots);
    /// How boss `name` is met; nothing (and `error` says why, naming the known bosses)
    /// when there is no such boss.
    static std::optional<Arena> Find(std::string_view name, const std::vector<std::string>& roots, std::string& error);

    /// Asks for a practice of `arena` in `mode` (the next match, entered at once after loading).
    static void Request(const Arena& arena, int mode);
    /// True while a request waits for its match.
    static bool Pending() { return s_pending.has_value(); }
    /// The arena of the waiting request, and its mode.
    static const Arena* Requested() { return s_pending ? &*s_pending : nullptr; }
    static int RequestedMode() { return s_mode; }
    /// Makes `level` the practice (its level and one boss wave) and clears the request;
    /// when a template of the practice does not load, why (and the request is kept).
    static std::string Apply(LevelController& level);
    /// Forgets a waiting request (a new run in the same process).
    static void Clear() { s_pending.reset(); }

private:
    static inline std::optional<Arena> s_pending;
    static inline int s_mode = 0;
};

}  // namespace game
