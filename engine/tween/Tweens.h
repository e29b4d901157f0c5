// The front door of tweening: a tween of any value from a getter / setter pair, and
// the controls that act on many tweens at once. Every layer builds its own tweens on
// Tweens::To (the transform ones in TransformTweens.h, fades and sizes in the
// rendering and UI layers), passing the object the value belongs to as the target:
//
//   Tweens::To(image, [image] { return image->color().a; },
//              [image](float a) { image->SetAlpha(a); }, 0.0f, 0.3f);
//
// What must stay true:
// - The value type is the getter's return type: float, int (interpolated as a float
//   and rounded to nearest when set), Vector2, Vector3 or Color.
// - With a target, the getter and setter are only ever called while the target
//   exists, so they may capture it as a raw pointer; the tween dies with it.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// The value type tweened through getter `Get`.
template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

/// True for the value types a tween can interpolate.
template <class T>
inline constexpr bool IS_TWEENABLE = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                                     std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// Creation of value tweens and the controls over all tweens of the current Engine.
struct Tweens {
    /// Tweens the value behind `getter` / `setter` to `end` over `duration` seconds;
    /// `target` (may be null) owns the tween: it dies with it and Kill(target) finds it.
    template <class Get, class Set>
    static Tween To(Object* target, Get getter, Set setter, std::type_identity_t<TweenValueOf<Get>> end,
                    float duration) {
        using T = TweenValueOf<Get>;
        static_assert(IS_TWEENABLE<T>, "Tweens::To: the getter must return float, int, Vector2, Vector3 or Color");
        static_assert(std::is_invocable_v<Set&, T>, "Tweens::To: the setter must accept the getter's value type");
        TweenManager* manager = TweenManager::Current();
        if (!manager) {
            Log::Error("Tweens::To: there is no tween manager (no Engine)");
            return {};
        }
        return manager->Create(target, std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                               end, duration);
    }
    /// As above, for a value that belongs to no object (it never dies on its own).
    template <class Get, class Set>
    static Tween To(Get getter, Set setter, std::type_identity_t<TweenValueOf<Get>> end, float duration) {
        return To(nullptr, std::move(getter), std::move(setter), end, duration);
    }

    /// Kills every tween whose target is `target` or, when it is a GameObject, one of
    /// its components (a nested match kills its whole sequence); with `complete` they
    /// jump to their end first. Returns the number killed.
    static int Kill(Object* target, bool complete = false);
    /// Kills every tween; returns the number killed.
    static int KillAll(bool complete = false);
    /// True if a live tween targets `target` (or one of its components); playing, if asked.
    static bool IsTweening(Object* target, bool alsoCheckIfPlaying = false);
};

}  // namespace engine
