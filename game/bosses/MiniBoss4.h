// MiniBoss4, the Watcher: a mini-boss whose two eyes (parts 2 and 3) float free of the
// body and wander about below it, each tied to its socket on the body (EyeConnect1,
// EyeConnect2) by a pair of scrolling lines (LineL and LineL2 for the left eye, LineR
// and LineR2 for the right). At the start it holds fire and the eyes cannot be hit;
// ENTRANCE_TIME later it opens fire and the eyes' colliders come on. For ever after,
// every WANDER_MOVE_TIME + WANDER_REST_TIME, each living eye glides to a new place in
// its own box (left of the body for part 2, right for part 3) and rests there.
//
// Each line's texture repeats once every _textureLengthScale units of the line's
// length (measured before the frame's update) and scrolls at _textureScrollSpeed
// repeats a second toward the body.
//
// What must stay true: an eye's lines vanish with it, while the other pair keeps
// following and scrolling; a dead eye is never moved again.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class MiniBoss4 : public Boss {
public:
    // The fight's timings and the eyes' boxes, defined beside the routines that use them
    // (MiniBoss4.cpp).
    static const float ENTRANCE_TIME;
    static const float WANDER_MOVE_TIME;
    static const float WANDER_REST_TIME;
    /// The left eye's box in the boss's own space (the right eye's is its mirror in x).
    static const engine::Vector2 WANDER_MIN;
    static const engine::Vector2 WANDER_MAX;

    /// The lines from the left socket to the left eye and back, and the right pair.
    engine::Ref<engine::LineRenderer> LineL;
    engine::Ref<engine::LineRenderer> LineL2;
    engine::Ref<engine::LineRenderer> LineR;
    engine::Ref<engine::LineRenderer> LineR2;
    /// The sockets on the body the lines leave from.
    engine::Ref<engine::Transform> EyeConnect1;
    engine::Ref<engine::Transform> EyeConnect2;
    /// Repeats of the line texture a second, and units of line per repeat.
    float _textureScrollSpeed = 0.2f;
    float _textureLengthScale = 2.0f;

    /// Holds fire, the eyes untouchable; starts the entrance and the wandering.
    void Start() override;
    /// The parts ride the skeleton, then the lines follow the eyes.
    void LateUpdate() override;

private:
    engine::Routine Entrance();
    engine::Routine Wander();
    /// Ties `eye` (part index) to `socket` with `line` and `back`, or hides both once it is gone.
    void Link(int eye, const engine::Transform* socket, engine::LineRenderer* line, engine::LineRenderer* back);
};

}  // namespace game
