#include "game/bosses/Boss7.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/MainPart.h"
#include "game/match/paths/FollowThePath.h"

namespace game {

QV_COMPONENT(Boss7, Boss) {
    f.Add("GoBody", &Boss7::GoBody).Add("GoTop", &Boss7::GoTop).Add("SkeletonTop", &Boss7::SkeletonTop);
}

void Boss7::Start() {
    Boss::Start();
    ResolveTopSlots();
    HidePartsFrom(1);
    IsShoot = false;
    // Each pair's check runs before the top stage's, on the same deaths.
    OnFirstPartDeath({3, 4}, &Boss7::SecondPair);
    OnFirstPartDeath({5, 6}, &Boss7::ThirdPair);
    OnPartsDeath({1, 2, 3, 4, 5, 6, 7, 8}, &Boss7::TopStage);
    StartCoroutine(Entrance());
}

/// Seconds of held fire before the first parts open.
const float Boss7::ENTRANCE_TIME = 3.0f;

engine::Routine Boss7::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id = 1; id <= 4; ++id) AppearMainPart(id);
}

/// Seconds from the first death of a pair to the next pair.
const float Boss7::PAIR_DELAY = 1.0f;

engine::Routine Boss7::SecondPair() {
    co_await engine::WaitForSeconds(PAIR_DELAY);
    for (int id : {5, 6}) AppearMainPart(id);
}

engine::Routine Boss7::ThirdPair() {
    co_await engine::WaitForSeconds(PAIR_DELAY);
    for (int id : {7, 8}) AppearMainPart(id);
}

/// The command ship's lift-off: up to TOP_RISE_Y, then its dive ahead to TOP_DIVE_Y (local
/// heights, seconds).
const float Boss7::TOP_RISE_Y = 1.0f;
const float Boss7::TOP_RISE_TIME = 1.0f;
const float Boss7::TOP_DIVE_Y = -2.0f;
const float Boss7::TOP_DIVE_TIME = 2.0f;
/// Seconds from the start of the top stage to the command ship's flight and the wreck's sinking.
const float Boss7::TOP_FLIGHT_DELAY = 1.0f;
/// The wreck's sinking: down to BODY_SINK_Y (local) over BODY_SINK_TIME, then hidden.
const float Boss7::BODY_SINK_Y = -15.0f;
const float Boss7::BODY_SINK_TIME = 5.0f;
/// Seconds from the flight's start to the path resumed and the guns out.
const float Boss7::TOP_FIGHT_DELAY = 2.0f;
/// The upper body's animation in flight.
const char* const Boss7::FLYING_ANIMATION = "flying";

engine::Routine Boss7::TopStage() {
    _topStage = true;
    if (FollowThePath* follower = PathFollower()) follower->SetEnabled(false);
    if (engine::SkeletonAnimation* body = SkeletonBody.get()) body->timeScale = 0.0f;
    if (engine::GameObject* top = GoTop.get())
        engine::Sequence::Create()
            .Append(engine::DOLocalMoveY(top->transform(), TOP_RISE_Y, TOP_RISE_TIME).SetEase(engine::Ease::OutQuad))
            .Append(engine::DOLocalMoveY(top->transform(), TOP_DIVE_Y, TOP_DIVE_TIME).SetEase(engine::Ease::InOutSine));

    co_await engine::WaitForSeconds(TOP_FLIGHT_DELAY);
    if (engine::SkeletonAnimation* top = SkeletonTop.get(); top && top->valid())
        top->state()->SetAnimation(0, FLYING_ANIMATION, true);
    if (engine::GameObject* body = GoBody.get())
        engine::DOLocalMoveY(body->transform(), BODY_SINK_Y, BODY_SINK_TIME)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([sunk = engine::Ref<engine::GameObject>(body)] {
                if (engine::GameObject* wreck = sunk.get()) wreck->SetActive(false);
            });

    co_await engine::WaitForSeconds(TOP_FIGHT_DELAY);
    if (FollowThePath* follower = PathFollower()) follower->SetEnabled(true);
    for (int id : {9, 10}) AppearMainPart(id);
}

// -- The upper body's slots ------------------------------------------------------------------

void Boss7::ResolveTopSlots() {
    _topSlots.clear();
    const engine::SkeletonAnimation* top = SkeletonTop.get();
    engine::Skeleton* skeleton = top && top->valid() ? top->skeleton() : nullptr;
    if (!skeleton) return;
    for (size_t k = 0; k < GunsSlotName.size() && k < GunsSlot.size(); ++k) {
        if (GunsSlot[k]) continue;
        for (const engine::Slot& slot : skeleton->slots()) {
            if (slot.name() != GunsSlotName[k]) continue;
            const int part = static_cast<int>(k) + 1;
            const MainPart* mp = static_cast<size_t>(part) < MainParts.size() ? MainParts[k + 1].get() : nullptr;
            _topSlots.push_back({part, &slot, mp ? mp->DeadBody : nullptr});
            break;
        }
    }
}

void Boss7::LateUpdate() {
    Boss::LateUpdate();
    engine::SkeletonAnimation* top = SkeletonTop.get();
    if (!top || !top->valid() || _topSlots.empty()) return;
    top->EnsurePosed();
    for (const TopSlot& entry : _topSlots) {
        if (MainPart* part = Part(entry.part)) {
            PlaceOnSlot(part->gameObject(), top, *entry.slot);
        } else {
            PlaceOnSlot(entry.wreck.get(), top, *entry.slot);
        }
    }
}

void Boss7::SetTint(float r, float g, float b) {
    Boss::SetTint(r, g, b);
    engine::SkeletonAnimation* top = SkeletonTop.get();
    if (engine::Skeleton* skeleton = top && top->valid() ? top->skeleton() : nullptr)
        skeleton->color = engine::Color(r, g, b, 1.0f);
}

engine::Vector3 Boss7::BlastCentre() const {
    const engine::GameObject* top = GoTop.get();
    return _topStage && top ? top->transform()->position() : Boss::BlastCentre();
}

}  // namespace game
