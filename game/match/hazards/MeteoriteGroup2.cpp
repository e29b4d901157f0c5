#include "game/match/hazards/MeteoriteGroup2.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/app/VornPool.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/hazards/MeteoriteGroup.h"

namespace game {

QV_COMPONENT(MeteoriteGroup2, IngameObject) {
    f.Add("MeteoriteOjs", &MeteoriteGroup2::MeteoriteOjs)
        .Add("NumWave", &MeteoriteGroup2::NumWave)
        .Add("IsFlipHorizontal", &MeteoriteGroup2::IsFlipHorizontal)
        .Add("Type", &MeteoriteGroup2::Type)
        .Add("Level", &MeteoriteGroup2::Level);
}

void MeteoriteGroup2::SetWave(int level, int type, int numWave, bool isFlipHorizontal) {
    Level = level;
    Type = static_cast<MateoriteGroupType>(type);
    NumWave = numWave;
    IsFlipHorizontal = isFlipHorizontal;
}

void MeteoriteGroup2::SpawnMeteorite() {
    if (MeteoriteGroup::HasRocks(MeteoriteOjs, *gameObject())) {
        const Borders borders = MeteoriteGroup::ShipBorders();
        const float strip = 2.0f * (borders.MaxX - borders.MinX);
        const float x0 = borders.MinX - strip * STRIP_LEFT_SHARE;
        const float tilt = Tilt();
        const float rad = tilt * 3.14159265358979f / 180.0f;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        const engine::Quaternion turn = engine::Quaternion::AroundZ(tilt);
        engine::Transform* parent = transform()->parent();
        MateoriteGroupType type = Type;
        float y = borders.MaxY + MeteoriteGroup::START_ABOVE;
        const int rows = MeteoriteGroup::Rows(NumWave, *gameObject());
        for (int row = 0; row < rows; ++row) {
            int n = engine::Random::Range(MeteoriteGroup::ROW_MIN, MeteoriteGroup::ROW_MAX + 1);
            if (type == MateoriteGroupType::BIG)
                n = engine::Random::Range(MeteoriteGroup::BIG_ROW_MIN, MeteoriteGroup::BIG_ROW_MAX + 1);
            if (type == MateoriteGroupType::SMALL) type = MateoriteGroupType::MIX;
            const int count = static_cast<int>(static_cast<float>(n) * ROW_LENGTH);
            const float share = strip / static_cast<float>(count);
            for (int j = 0; j < count; ++j) {
                // A place on the strip, turned with it about the origin.
                const float lx = x0 + share * static_cast<float>(j) + engine::Random::Range(0.0f, share);
                const engine::Vector3 at{c * lx - s * y, s * lx + c * y, 0.0f};
                engine::GameObject* go =
                    VornPool::Spawn(MeteoriteGroup::ChooseTemplate(MeteoriteOjs, type), at, turn, parent);
                Meteorite* rock = go ? go->GetComponent<Meteorite>() : nullptr;
                if (!rock) continue;
                rock->SetLevel(Level);
                MeteoriteGroup::ShapeBody(*rock, false);
                rock->BulletSpeed = rock->MeteoriteInfo.Speed + engine::Random::Range(SPEED_MIN, SPEED_MAX);
            }
            y += MeteoriteGroup::ROW_SPACING + engine::Random::Range(MeteoriteGroup::GAP_MIN, MeteoriteGroup::GAP_MAX);
        }
    }
    engine::Destroy(gameObject());
}

}  // namespace game
