#include "game/combat/enemies/DeadSummonEnemy.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"

namespace game {

QV_COMPONENT(DeadSummonEnemy, Enemy) {
    f.Add("NumEnemy", &DeadSummonEnemy::NumEnemy).Add("EnemyTemplate", &DeadSummonEnemy::EnemyTemplate);
}

void DeadSummonEnemy::Destruction() {
    if (IsDestroyed()) return;
    const engine::GameObject* prototype = EnemyTemplate.get();
    game::PlayController* play = PlayController ? PlayController.get() : MatchQueries::Play();
    const FollowThePath* own = PathFollower();
    const engine::Vector3 at = transform()->position();
    for (int i = 0; prototype && i < NumEnemy; ++i) {
        engine::GameObject* go =
            engine::Instantiate(prototype, at, engine::Quaternion::identity, transform()->parent());
        Enemy* released = go->GetComponent<Enemy>();
        if (!released) {
            engine::Destroy(go);
            continue;
        }
        released->SetLevel(CharacterLevel);
        if (play) play->ListEnemy.push_back(released);

        const engine::Vector3 to =
            at + engine::Vector3{i % 2 == 0 ? 1.0f : -1.0f, engine::Random::Range(-0.5f, 0.5f), 0};
        auto tween = engine::DOMove(go->transform(), to, engine::Random::Range(0.1f, 1.0f));
        if (!own) continue;
        // Copied now: the dying enemy (and its path) is gone by the time the glide ends.
        tween.OnComplete([target = engine::Ref<Enemy>(released), paths = own->GetPaths(), loop = own->Loop,
                          byPath = own->RotationByPath, mirror = i % 2 == 0] {
            Enemy* enemy = target.get();
            if (!enemy || enemy->IsDead) return;
            FollowThePath* follower = enemy->gameObject()->AddComponent<FollowThePath>();
            follower->Loop = loop;
            follower->RotationByPath = byPath;
            follower->Enemy = enemy;
            follower->SetPath(paths, mirror);
        });
    }
    Enemy::Destruction();
}

}  // namespace game
