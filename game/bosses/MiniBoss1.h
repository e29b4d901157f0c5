// MiniBoss1, the Brawler: a mini-boss that shows its guns in two steps and punches
// with every volley. At the start every part is hidden and fire is not held (the body's
// own guns, if any, shoot at once); ARMS_DELAY later the fist cannons (parts 3 and 4)
// are shown and grow in, and PODS_DELAY after them the shoulder pods (parts 1 and 2).
// These shows keep the parts' weapon schedules (no restart). Each volley of a fist
// cannon plays the body's attack animation once (_fireName); when it has run its
// length the body goes back to its idle loop (_normalName), but only while the match
// is PLAYING, so a match that ended keeps the attack's last pose.
//
// What must stay true: a new volley during the attack animation restarts it, and only
// the last one returns to the idle loop.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class MiniBoss1 : public Boss {
public:
    // The entrance's timings, defined beside the routine that uses them (MiniBoss1.cpp).
    static const float ARMS_DELAY;
    static const float PODS_DELAY;

    /// The attack animation (once per volley) and the idle loop.
    std::string _fireName = "fire";
    std::string _normalName = "taunt";

    /// Hides every part, ties the attack animation to the fist cannons, starts the entrance.
    void Start() override;

    /// The attack animation, then the idle loop (see the header comment).
    void PlayAttack();

private:
    engine::Routine Entrance();
    /// Shows part `id` and grows it in, without restarting its weapon.
    void ShowPart(int id);
};

}  // namespace game
