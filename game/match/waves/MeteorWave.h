// MeteorWave: what the campaign wave driver asks of a wave template that is a meteor
// shower rather than an enemy on a path. The meteor groups (straight rows and slanted
// rows) implement it beside their in-play base; the driver instantiates the template,
// hands it the wave's level, a drawn size mix, the number of rows and the mirroring,
// and lets it spawn its rows (after which the group removes itself).
//
// What must stay true: meteor showers never enter the live-enemy list, are not kills
// and never hold up a stage's end.
#pragma once

namespace game {

class MeteorWave {
public:
    virtual ~MeteorWave() = default;

    /// Level of the meteors, their size mix (`MateoriteGroupType`: 0 BIG, 1 MEDIUM, 2 SMALL,
    /// 3 MIX), number of rows, and the wave's mirroring (slanted rows only take it).
    virtual void SetWave(int level, int type, int numWave, bool isFlipHorizontal) = 0;
    /// Spawns every row at once, then removes the group object.
    virtual void SpawnMeteorite() = 0;
};

}  // namespace game
