#include "game/bosses/MiniBoss1.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(MiniBoss1, Boss) { f.Add("_fireName", &MiniBoss1::_fireName).Add("_normalName", &MiniBoss1::_normalName); }

void MiniBoss1::Start() {
    Boss::Start();
    for (int id = 1; id < static_cast<int>(MainParts.size()); ++id) HidePart(id);
    const engine::Ref<MiniBoss1> self(this);
    for (int id : {3, 4}) {
        MainPart* part = Part(id);
        if (game::CharacterShooting* weapon = part ? part->CharacterShooting.get() : nullptr)
            weapon->ShootCallBack = [self] {
                if (MiniBoss1* boss = self.get()) boss->PlayAttack();
            };
    }
    StartCoroutine(Entrance());
}

/// Seconds from the start to the fist cannons, and from them to the shoulder pods.
const float MiniBoss1::ARMS_DELAY = 2.0f;
const float MiniBoss1::PODS_DELAY = 0.5f;

engine::Routine MiniBoss1::Entrance() {
    co_await engine::WaitForSeconds(ARMS_DELAY);
    for (int id : {3, 4}) ShowPart(id);
    co_await engine::WaitForSeconds(PODS_DELAY);
    for (int id : {1, 2}) ShowPart(id);
}

void MiniBoss1::ShowPart(int id) {
    if (MainPart* part = Part(id)) {
        part->gameObject()->SetActive(true);
        ScaleMainPart(part->transform());
    }
}

void MiniBoss1::PlayAttack() {
    engine::SkeletonAnimation* body = SkeletonBody.get();
    engine::AnimationState* state = body && body->valid() ? body->state() : nullptr;
    if (!state) return;
    engine::TrackEntry* attack = state->SetAnimation(0, _fireName, false);
    if (!attack) return;
    // A later volley replaces this entry, and with it this return to the idle loop.
    attack->onComplete = [self = engine::Ref<MiniBoss1>(this)](engine::TrackEntry&) {
        MiniBoss1* boss = self.get();
        if (!boss || !MatchQueries::IsPlaying()) return;
        engine::SkeletonAnimation* skeleton = boss->SkeletonBody.get();
        if (skeleton && skeleton->valid()) skeleton->state()->SetAnimation(0, boss->_normalName, true);
    };
}

}  // namespace game
