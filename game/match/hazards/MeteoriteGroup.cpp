#include "game/match/hazards/MeteoriteGroup.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "game/app/VornPool.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/MatchQueries.h"
#include "game/match/hazards/Meteorite.h"

namespace game {

QV_COMPONENT(MeteoriteGroup, IngameObject) {
    f.Add("MeteoriteOjs", &MeteoriteGroup::MeteoriteOjs)
        .Add("NumWave", &MeteoriteGroup::NumWave)
        .Add("Type", &MeteoriteGroup::Type)
        .Add("Level", &MeteoriteGroup::Level);
}

namespace {
/// The reference view (7.2 × 12.8 units, centred) when there is no ship to ask.
constexpr float REFERENCE_WIDTH = 7.2f;
constexpr float REFERENCE_HEIGHT = 12.8f;
/// Rock templates a group needs: big, medium, small.
constexpr size_t ROCK_KINDS = 3;
}  // namespace

void MeteoriteGroup::SetWave(int level, int type, int numWave, bool /*isFlipHorizontal*/) {
    Level = level;
    Type = static_cast<MateoriteGroupType>(type);
    NumWave = numWave;
}

bool MeteoriteGroup::HasRocks(const std::vector<engine::Ref<engine::GameObject>>& rocks,
                              const engine::GameObject& group) {
    bool ok = rocks.size() >= ROCK_KINDS;
    for (size_t i = 0; ok && i < ROCK_KINDS; ++i) ok = rocks[i].get() && rocks[i]->GetComponent<Meteorite>();
    if (!ok)
        engine::Log::Error("meteor shower '" + group.name +
                           "': MeteoriteOjs needs three Meteorite templates (big, medium, small); nothing falls");
    return ok;
}

int MeteoriteGroup::Rows(int rows, const engine::GameObject& group) {
    if (rows >= 0 && rows <= MAX_ROWS) return rows;
    const int kept = rows < 0 ? 0 : MAX_ROWS;
    engine::Log::Error("meteor shower '" + group.name + "': " + std::to_string(rows) + " rows asked for, " +
                       std::to_string(kept) + " laid out");
    return kept;
}

const engine::GameObject* MeteoriteGroup::ChooseTemplate(const std::vector<engine::Ref<engine::GameObject>>& rocks,
                                                         MateoriteGroupType type) {
    if (rocks.size() < ROCK_KINDS) return nullptr;
    int index = static_cast<int>(type);
    if (type == MateoriteGroupType::MIX || index < 0 || index >= static_cast<int>(ROCK_KINDS) ||
        engine::Random::Range(0, REPLACE_CHANCE) == 0)
        index = engine::Random::Range(0, static_cast<int>(ROCK_KINDS));
    return rocks[static_cast<size_t>(index)].get();
}

void MeteoriteGroup::ShapeBody(Meteorite& rock, bool tilt) {
    engine::Transform* body = rock.Body.get();
    if (!body) return;
    if (tilt)
        body->SetLocalRotation(engine::Quaternion::AroundZ(static_cast<float>(engine::Random::Range(-TILT, TILT))));
    const float a = engine::Random::Range(BODY_SCALE_MIN, 1.0f);
    const float b = engine::Random::Range(BODY_SCALE_MIN, 1.0f);
    const float sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    body->SetLocalScale({sign * a, b, 1.0f});
}

Borders MeteoriteGroup::ShipBorders() {
    if (const game::MainFighter* ship = MatchQueries::PlayerShip())
        if (const PlayerMoving* steering = ship->PlayerMoving.get();
            steering && steering->Borders.MaxX > steering->Borders.MinX)
            return steering->Borders;
    Borders borders;
    borders.Fit(engine::Rect(-REFERENCE_WIDTH / 2, -REFERENCE_HEIGHT / 2, REFERENCE_WIDTH, REFERENCE_HEIGHT));
    return borders;
}

void MeteoriteGroup::SpawnMeteorite() {
    if (HasRocks(MeteoriteOjs, *gameObject())) {
        const Borders borders = ShipBorders();
        const float width = borders.MaxX - borders.MinX;
        const bool small = Type == MateoriteGroupType::SMALL;
        const float spacing = small ? SMALL_ROW_SPACING : ROW_SPACING;
        engine::Transform* parent = transform()->parent();
        float y = borders.MaxY + START_ABOVE;
        const int rows = Rows(NumWave, *gameObject());
        for (int row = 0; row < rows; ++row) {
            int n = engine::Random::Range(ROW_MIN, ROW_MAX + 1);
            if (small) n = engine::Random::Range(SMALL_ROW_MIN, SMALL_ROW_MAX + 1);
            if (Type == MateoriteGroupType::BIG) n = engine::Random::Range(BIG_ROW_MIN, BIG_ROW_MAX + 1);
            const float share = width / static_cast<float>(n);
            for (int j = 0; j < n; ++j) {
                const float x = borders.MinX + share * static_cast<float>(j) + engine::Random::Range(0.0f, share);
                engine::GameObject* go = VornPool::Spawn(ChooseTemplate(MeteoriteOjs, Type), engine::Vector3{x, y, 0},
                                                         engine::Quaternion::identity, parent);
                Meteorite* rock = go ? go->GetComponent<Meteorite>() : nullptr;
                if (!rock) continue;
                rock->SetLevel(Level);
                ShapeBody(*rock, true);
            }
            y += spacing + engine::Random::Range(GAP_MIN, GAP_MAX);
        }
    }
    engine::Destroy(gameObject());
}

}  // namespace game
