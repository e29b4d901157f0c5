/*
 * Each activation starts a coroutine that waits DestructionTime seconds of game time and then
 * passes the object to VornPool::Despawn.
 */
#include "game/app/AutoDestroy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/app/VornPool.h"

namespace game {

QV_COMPONENT(AutoDestroy, BaseController) { f.Add("DestructionTime", &AutoDestroy::DestructionTime); }

void AutoDestroy::OnEnable() { StartCoroutine(DestroyLater()); }

engine::Routine AutoDestroy::DestroyLater() {
    // The duration is read as the wait begins; changing it later affects only the next activation.
    co_await engine::WaitForSeconds(DestructionTime);
    VornPool::Despawn(gameObject());
}

}  // namespace game
