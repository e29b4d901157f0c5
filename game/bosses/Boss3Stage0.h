// Boss3Stage0: the boss of the first-launch tutorial stage. It is not there to be
// beaten: it holds fire for its entrance, then opens up with every gun, warns the
// player through the speech panel, and finally burns the ship with its great laser,
// which ends the tutorial (the match controller's tutorial game over).
//
// The laser: 11 s after the entrance reveal the beam shows from the "laser" bone to the
// ship; 1 s later the ship takes a 1000-point hit and the match slows to 0.3 for 0.5 s,
// then the beam goes. The warning line is shown 8 s after the start for 5 s, on real
// time. All other waits are game time.
//
// What must stay true:
// - The hit goes through the ship's own hit rules, so it lands only while the ship is on
//   screen and not immortal and the match is PLAYING.
// - A ship that came through (a shield at that moment) is not left in a tutorial that
//   never ends: the laser fires again LASER_RETRY_TIME later, as long as the match plays.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace engine {
class Bone;
}

namespace game {

class LaserRenderer;

class Boss3Stage0 : public Boss {
public:
    // The fight's timings and the laser's hit, defined beside the routines that use them
    // (Boss3Stage0.cpp).
    static const float ENTRANCE_TIME;
    static const float LASER_DELAY;
    static const float LASER_CHARGE_TIME;
    static const float LASER_HIT_TIME;
    static const float LASER_DAMAGE;
    static const float LASER_TIME_SCALE;
    static const float LASER_RETRY_TIME;
    static const float SPEECH_DELAY;
    static const float SPEECH_TIME;
    static const char* const LASER_BONE;

    /// The visual beam (hidden until the laser fires).
    engine::Ref<game::LaserRenderer> LaserRenderer;

    /// Holds fire, hides the beam, starts the entrance, the laser and the warning line.
    void Start() override;
    /// Keeps the beam on the emitter and on the ship.
    void LateUpdate() override;
    /// The warning line does not outlive the boss.
    void Destruction() override;

    /// The laser's hit on the player's ship, as the script lands it; true when the ship took it.
    bool LaserHit();
    /// True while the beam shows.
    bool IsLaserOn() const;

private:
    engine::Routine Entrance();
    engine::Routine Speech();
    void ShowLaser(bool shown);
    void AimLaser();

    const engine::Bone* _laserBone = nullptr;
    bool _speaking = false;
};

}  // namespace game
