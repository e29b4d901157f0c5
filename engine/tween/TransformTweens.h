// Tweens of a Transform: moves, scales and rotations, world or local, each built on
// Tweens::To with the transform as its target (so each dies with its object and
// DOKill / Tweens::Kill find it):
//
//   DOMove(transform, {0, 5, 0}, 0.5f).SetEase(Ease::OutQuad);
//   DOLocalRotate(transform, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetLoops(-1);
//
// What must stay true: single-axis tweens (DOMoveX, DOScaleY, ...) write only their
// axis, so two of them on different axes of one transform combine; a null transform
// logs an error and returns an empty handle.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

/// Moves the world position to `end`.
Tween DOMove(Transform* t, Vector3 end, float duration);
/// Moves the world x to `end`.
Tween DOMoveX(Transform* t, float end, float duration);
/// Moves the world y to `end`.
Tween DOMoveY(Transform* t, float end, float duration);
/// Moves the local position to `end`.
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
/// Moves the local x to `end`.
Tween DOLocalMoveX(Transform* t, float end, float duration);
/// Moves the local y to `end`.
Tween DOLocalMoveY(Transform* t, float end, float duration);

/// Scales the local scale to `end`.
Tween DOScale(Transform* t, Vector3 end, float duration);
/// Scales the local scale to `end` on all three axes.
Tween DOScale(Transform* t, float end, float duration);
/// Scales the local x scale to `end`.
Tween DOScaleX(Transform* t, float end, float duration);
/// Scales the local y scale to `end`.
Tween DOScaleY(Transform* t, float end, float duration);

/// Turns the world rotation to the Euler angles `end` (degrees).
Tween DORotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
/// Turns the local rotation to the Euler angles `end` (degrees).
Tween DOLocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);

/// Kills the tweens whose target is `t`; returns the number killed.
int DOKill(Transform* t, bool complete = false);

}  // namespace engine
