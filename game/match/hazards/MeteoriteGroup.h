// MeteoriteGroup: a meteor shower of straight rows, the template of a campaign wave.
// The wave driver instantiates it, gives it the wave's level, a size mix (Type), the
// number of rows (NumWave) and calls SpawnMeteorite: every row is laid out at once
// above the screen, across the width the ship may fly, each rock taken from the pool
// and falling straight down on its own; the group object then removes itself.
//
// A row holds ROW_MIN to ROW_MAX rocks (SMALL_ROW_* for a SMALL shower, packed tighter;
// BIG_ROW_* for a BIG one), each in its own share of the width with a random offset,
// turned a few degrees and flipped at random so no two rows look alike. A rock is of
// the shower's size, but one in REPLACE_CHANCE is of any size; a MIX shower draws every
// rock's size.
//
// What must stay true: a shower adds nothing to the enemy list; a group without rock
// templates logs and spawns nothing, one asked for more than MAX_ROWS rows lays out
// MAX_ROWS; the helpers here are shared with the slanted
// group (MeteoriteGroup2).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/GameTypes.h"
#include "game/combat/IngameObject.h"
#include "game/match/Borders.h"
#include "game/match/waves/MeteorWave.h"

namespace engine {
class GameObject;
}

namespace game {

class Meteorite;

class MeteoriteGroup : public IngameObject, public MeteorWave {
public:
    /// Rocks per row (both ends included), by the shower's size.
    static constexpr int ROW_MIN = 5;
    static constexpr int ROW_MAX = 9;
    static constexpr int SMALL_ROW_MIN = 9;
    static constexpr int SMALL_ROW_MAX = 13;
    static constexpr int BIG_ROW_MIN = 4;
    static constexpr int BIG_ROW_MAX = 6;
    /// Units above the top border where the first row starts.
    static constexpr float START_ABOVE = 2.0f;
    /// Spacing of the rows, and of a SMALL shower's; a gap from GAP_MIN to GAP_MAX is added.
    static constexpr float ROW_SPACING = 1.5f;
    static constexpr float SMALL_ROW_SPACING = 1.0f;
    static constexpr float GAP_MIN = 0.3f;
    static constexpr float GAP_MAX = 1.2f;
    /// A rock's picture turns by a whole number of degrees from -TILT to TILT - 1.
    static constexpr int TILT = 5;
    /// A rock's picture is scaled from BODY_SCALE_MIN to 1 on each axis.
    static constexpr float BODY_SCALE_MIN = 0.9f;
    /// One rock in REPLACE_CHANCE of a single-size shower is of any size.
    static constexpr int REPLACE_CHANCE = 4;
    /// The most rows a shower lays out; a wave asking for more gets these (and a log line).
    static constexpr int MAX_ROWS = 12;

    /// The rock templates: 0 big, 1 medium, 2 small.
    std::vector<engine::Ref<engine::GameObject>> MeteoriteOjs;
    /// Rows.
    int32_t NumWave = 1;
    /// Size mix.
    game::MateoriteGroupType Type = game::MateoriteGroupType::MIX;
    /// Level of the rocks.
    int32_t Level = 0;

    void SetWave(int level, int type, int numWave, bool isFlipHorizontal) override;
    /// Lays out every row, then removes the group object.
    void SpawnMeteorite() override;

    /// The template of the next rock of a `type` shower, or null when there are too few.
    static const engine::GameObject* ChooseTemplate(const std::vector<engine::Ref<engine::GameObject>>& rocks,
                                                    game::MateoriteGroupType type);
    /// Flips and squeezes a rock's picture at random (and turns it, when `tilt`).
    static void ShapeBody(game::Meteorite& rock, bool tilt);
    /// Where the ship may fly (the steering's Borders), or the reference view's without a ship.
    static game::Borders ShipBorders();
    /// `rows` within 0 and MAX_ROWS, logged (naming `group`) when it was not.
    static int Rows(int rows, const engine::GameObject& group);
    /// False (logged, naming `group`) when fewer than three rock templates are set.
    static bool HasRocks(const std::vector<engine::Ref<engine::GameObject>>& rocks, const engine::GameObject& group);
};

}  // namespace game
