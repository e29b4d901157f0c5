#include "game/bosses/Boss4.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(Boss4, Boss) { f.Add("SubLine", &Boss4::SubLine).Add("_timeMove", &Boss4::_timeMove); }

const int Boss4::PATROL_PART = 6;

void Boss4::Start() {
    Boss::Start();
    for (int id : {4, 5}) HidePart(id);
    for (int id : {1, PATROL_PART}) SetPartCollider(id, false);
    IsShoot = false;
    OnPartDeath(PATROL_PART, &Boss4::Cannons);
    StartCoroutine(Patrol());
    StartCoroutine(Entrance());
}

/// Seconds of held fire, with the eye and the pod sealed, from the start.
const float Boss4::ENTRANCE_TIME = 4.0f;

engine::Routine Boss4::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {1, PATROL_PART}) SetPartCollider(id, true);
    for (int id : {1, 2, 3, PATROL_PART}) ResetPartGun(id);
}

/// Seconds from the pod's death to the tower cannons.
const float Boss4::CANNONS_DELAY = 1.0f;

engine::Routine Boss4::Cannons() {
    co_await engine::WaitForSeconds(CANNONS_DELAY);
    for (int id : {4, 5}) AppearMainPart(id);
}

/// The patrol points visited, in order, round and round.
const int Boss4::PATROL_ORDER[4] = {1, 2, 1, 0};

engine::Routine Boss4::Patrol() {
    for (;;) {
        for (const int point : PATROL_ORDER) {
            MainPart* pod = Part(PATROL_PART);
            const auto index = static_cast<size_t>(point);
            const engine::Transform* target = index < SubLine.size() ? SubLine[index].get() : nullptr;
            if (pod && target) engine::DOLocalMove(pod->transform(), target->localPosition(), _timeMove);
            co_await engine::WaitForSeconds(_timeMove);  // the run
            co_await engine::WaitForSeconds(_timeMove);  // the halt
        }
    }
}

}  // namespace game
