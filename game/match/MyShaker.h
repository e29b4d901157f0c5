// MyShaker: the camera's shaker. A shake jolts the object's local position by a random
// offset every frame, shrinking by a damper, for a duration of game time; independently,
// every frame the shaker pulls the position back towards where it rested when it first
// ran. Several shakes may run at once and add up.
//
// The player's shake setting (ComfortSettings::Shake) scales each jolt as it is applied;
// the random offsets are drawn all the same, so a match plays out alike at any setting.
// Input is mapped through the rest position (ScreenToWorldAtRest, WorldToScreenAtRest),
// so a shaking view never moves where a finger steers the ship.
//
// What must stay true: a shake never moves the rest position; offsets are at most the
// shake's current force per axis; a shake lasts its duration of scaled time.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace engine {
class Camera;
}

namespace game {

/// The settings of one shake.
struct ShakerParameters {
    /// Largest offset per axis in the first frame, world units.
    float Force = 1.0f;
    /// Seconds of game time the shake lasts.
    float Duration = 0.5f;
    /// Factor applied to the force after every frame.
    float Damper = 0.98f;

    static void Describe(engine::Fields<ShakerParameters>& f) {
        f.Add("Force", &ShakerParameters::Force)
            .Add("Duration", &ShakerParameters::Duration)
            .Add("Damper", &ShakerParameters::Damper);
    }
};

class MyShaker : public BaseController {
public:
    /// The local rest position, captured when the shaker first runs.
    engine::Vector3 _startPosition{};
    /// How fast the position returns to rest (interpolation factor per second).
    float ReturnToNormalSpeed = 8.0f;

    /// Captures the rest position.
    void Start() override;
    /// Pulls the position towards the rest position.
    void Update() override;

    /// Starts a shake of `force` for `duration` seconds, damped by `damper` each frame.
    void Shake(float force, float duration, float damper);
    void Shake(const ShakerParameters& parameters) { Shake(parameters.Force, parameters.Duration, parameters.Damper); }

    /// How far the shakes have moved the object from its rest position.
    engine::Vector3 Offset() const;
    /// The world point under screen point `screen` (z 0) as if `camera` were at rest.
    static engine::Vector3 ScreenToWorldAtRest(const engine::Camera& camera, engine::Vector3 screen);
    /// The screen point of world point `world` as if `camera` were at rest.
    static engine::Vector3 WorldToScreenAtRest(const engine::Camera& camera, engine::Vector3 world);

private:
    engine::Routine Shaking(float force, float duration, float damper);
    bool _started = false;
};

}  // namespace game
