#include "engine/tween/TransformTweens.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Runs before the lambdas are built, since they dereference the pointer without a test. The
// factory name goes into the log to identify the failing call.
bool Check(const Transform* t, const char* factory) {
    if (t) return true;
    Log::Error(std::string(factory) + ": the transform is null; no tween was created");
    return false;
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOMove")) return {};
    return Tweens::To(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration);
}

Tween DOMoveX(Transform* t, float end, float duration) {
    if (!Check(t, "DOMoveX")) return {};
    return Tweens::To(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read afresh on each write and only x is replaced. A vector captured
            // at creation would put back an old y and undo a DOMoveY running on the same
            // transform.
            Vector3 p = t->position();
            p.x = x;
            t->SetPosition(p);
        },
        end, duration);
}

Tween DOMoveY(Transform* t, float end, float duration) {
    if (!Check(t, "DOMoveY")) return {};
    return Tweens::To(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vector3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        end, duration);
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOLocalMove")) return {};
    return Tweens::To(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration);
}

Tween DOLocalMoveX(Transform* t, float end, float duration) {
    if (!Check(t, "DOLocalMoveX")) return {};
    return Tweens::To(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            Vector3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        },
        end, duration);
}

Tween DOLocalMoveY(Transform* t, float end, float duration) {
    if (!Check(t, "DOLocalMoveY")) return {};
    return Tweens::To(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        end, duration);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOScale")) return {};
    return Tweens::To(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration);
}

// The null check happens in the overload it calls, so an error is logged under the same name,
// DOScale.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

Tween DOScaleX(Transform* t, float end, float duration) {
    if (!Check(t, "DOScaleX")) return {};
    return Tweens::To(
        t, [t] { return t->localScale().x; },
        [t](float x) {
            Vector3 s = t->localScale();
            s.x = x;
            t->SetLocalScale(s);
        },
        end, duration);
}

Tween DOScaleY(Transform* t, float end, float duration) {
    if (!Check(t, "DOScaleY")) return {};
    return Tweens::To(
        t, [t] { return t->localScale().y; },
        [t](float y) {
            // Same fresh read as in the move tweens, here so that x and y scales can run side by
            // side with different durations or eases.
            Vector3 s = t->localScale();
            s.y = y;
            t->SetLocalScale(s);
        },
        end, duration);
}

Tween DORotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    if (!Check(t, "DORotate")) return {};
    return Tweens::To(
               t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, end, duration)
        .SetRotateMode(mode);
}

Tween DOLocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate")) return {};
    return Tweens::To(
               t, [t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, end, duration)
        .SetRotateMode(mode);
}

// Matches by target, so it also reaches tweens made elsewhere that were given this transform as
// their target.
int DOKill(Transform* t, bool complete) { return Tweens::Kill(t, complete); }

}  // namespace engine
