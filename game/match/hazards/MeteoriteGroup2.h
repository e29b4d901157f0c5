// MeteoriteGroup2: a meteor shower of slanted rows, the template of a campaign wave.
// As MeteoriteGroup, but the rows lie across a strip twice as wide as the ship's
// flying width, tilted by TILT_ANGLE (the other way when IsFlipHorizontal), and every
// rock falls along that tilt at a speed of its own. Rows are longer (ROW_LENGTH times
// the drawn count); a SMALL shower becomes a MIX here, since a slanted row of only
// small rocks would be a wall.
//
// What must stay true: every rock is placed and turned before it activates, and then
// belongs to the level (the group object removes itself once the rows are out).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/GameTypes.h"
#include "game/combat/IngameObject.h"
#include "game/match/waves/MeteorWave.h"

namespace engine {
class GameObject;
}

namespace game {

class MeteoriteGroup2 : public IngameObject, public MeteorWave {
public:
    /// Degrees the rows are tilted by (negated when IsFlipHorizontal).
    static constexpr float TILT_ANGLE = 35.0f;
    /// A row holds the drawn count times this, truncated.
    static constexpr float ROW_LENGTH = 1.7f;
    /// The strip starts this share of its width left of the left border.
    static constexpr float STRIP_LEFT_SHARE = 1.0f / 3.0f;
    /// A rock's own speed is its template's plus SPEED_MIN to SPEED_MAX.
    static constexpr float SPEED_MIN = -0.4f;
    static constexpr float SPEED_MAX = 1.5f;

    /// The rock templates: 0 big, 1 medium, 2 small.
    std::vector<engine::Ref<engine::GameObject>> MeteoriteOjs;
    /// Rows.
    int32_t NumWave = 1;
    /// Tilt the rows the other way.
    bool IsFlipHorizontal = false;
    /// Size mix.
    game::MateoriteGroupType Type = game::MateoriteGroupType::MIX;
    /// Level of the rocks.
    int32_t Level = 0;

    void SetWave(int level, int type, int numWave, bool isFlipHorizontal) override;
    /// Lays out every row, then removes the group object.
    void SpawnMeteorite() override;

    /// The tilt of the rows, degrees.
    float Tilt() const { return IsFlipHorizontal ? -TILT_ANGLE : TILT_ANGLE; }
};

}  // namespace game
