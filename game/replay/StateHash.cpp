#include "game/replay/StateHash.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/IngameObject.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// FNV-1a over the bytes of plain values: cheap, and every bit of a float counts.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            _h ^= b;
            _h *= 1099511628211ull;
        }
    }
    uint64_t value() const { return _h; }

private:
    uint64_t _h = 14695981039346656037ull;
};

void AddVector(Hasher& h, const engine::Vector3& v) {
    h.Add(v.x);
    h.Add(v.y);
    h.Add(v.z);
}

// Depth first in hierarchy order; inactive subtrees (parked pool instances) and the
// interface (RectTransform trees, laid out for the window's size) are left out.
void AddTree(Hasher& h, const engine::GameObject* go) {
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    const engine::Transform* t = go->transform();
    if (dynamic_cast<const engine::RectTransform*>(t)) return;
    AddVector(h, t->localPosition());
    const engine::Quaternion q = t->localRotation();
    h.Add(q.x);
    h.Add(q.y);
    h.Add(q.z);
    h.Add(q.w);
    AddVector(h, t->localScale());
    for (const auto& c : go->components()) {
        if (const auto* thing = dynamic_cast<const IngameObject*>(c.get())) {
            h.Add(thing->CurrentHearth);
            h.Add(thing->IsDead);
        }
    }
    const int n = t->childCount();
    h.Add(n);
    for (int i = 0; i < n; ++i) AddTree(h, t->GetChild(i)->gameObject());
}

}  // namespace

uint64_t HashMatchState() {
    Hasher h;
    const engine::Random::State random = engine::Random::GetState();
    h.Add(random.s[0]);
    h.Add(random.s[1]);
    // The clock of the screen, not the game's: a match opened after an hour in the menus
    // hashes as one opened at once.
    h.Add(engine::Time::levelTimeAsDouble);
    h.Add(engine::Time::timeScale);
    const MatchData& m = DataManager::Instance().MatchData;
    h.Add(m.CoinColect);
    h.Add(m.TimePlay);
    h.Add(m.EnemyDestroy);
    h.Add(m.TotalEnemy);
    h.Add(m.BossDestroy);
    h.Add(m.PowerUpColect);
    h.Add(m.DamagedCount);
    h.Add(m.IsWin);
    if (const PlayController* play = MatchQueries::Play()) {
        h.Add(play->GameStatus);
        h.Add(play->NumSecondChance);
        h.Add(play->LastWave);
    }
    if (const engine::World* world = engine::World::Current())
        for (const engine::GameObject* root : world->roots()) AddTree(h, root);
    return h.value();
}

}  // namespace game
