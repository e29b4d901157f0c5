/*
 * Shows its object for a timed volley, with OnShoot starting the timer that ends in OnShootDone.
 */
#include "game/combat/weapons/SecondShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace game {

QV_COMPONENT(SecondShooting, BaseController) {
    f.Add("TimeShoot", &SecondShooting::TimeShoot).Add("TimeDelay", &SecondShooting::TimeDelay);
}

void SecondShooting::OnPrepare(bool) {}

void SecondShooting::OnShoot() {
    gameObject()->SetActive(true);
    StartCoroutine(EndLater());
}

void SecondShooting::OnShootDone() { gameObject()->SetActive(false); }

engine::Routine SecondShooting::EndLater() {
    co_await engine::WaitForSeconds(TimeDelay + TimeShoot);
    // The call is virtual, so a kind that overrides OnShootDone gets its own ending from the same
    // timer.
    OnShootDone();
}

}  // namespace game
