// SecondShooting: an alternate volley that a weapon fires every other time instead of
// its ordinary one (a turret that alternates its spray with a laser beam). The base
// shows its object when it fires and hides it TimeDelay + TimeShoot seconds later;
// kinds add a warning phase (OnPrepare, during the second before the volley).
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace game {

class SecondShooting : public BaseController {
public:
    /// Seconds of firing, and of lead-in before it, after the volley.
    float TimeShoot = 2.0f;
    float TimeDelay = 1.0f;

    /// Each frame of the warning second before an alternate volley; nothing in the base.
    virtual void OnPrepare(bool isSound);
    /// The alternate volley: shows the object, ends after TimeDelay + TimeShoot.
    virtual void OnShoot();
    /// The end of the alternate volley: hides the object.
    virtual void OnShootDone();

private:
    engine::Routine EndLater();
};

}  // namespace game
