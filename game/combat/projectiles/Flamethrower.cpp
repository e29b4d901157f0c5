#include "game/combat/projectiles/Flamethrower.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameTags.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

QV_COMPONENT(Flamethrower, BaseController) { f.Add("MainPart", &Flamethrower::MainPart); }

void Flamethrower::Start() {
    BaseController::Start();
    if (!MainPart) MainPart = GetComponentInParent<game::MainPart>();
    if (game::MainPart* part = MainPart.get()) {
        // The weapon may not be set up yet (its part sets it up when its owner resets): find it directly.
        CharacterShooting* weapon = part->CharacterShooting.get();
        if (!weapon) weapon = part->GetComponentInChildren<CharacterShooting>(true);
        if (weapon) {
            // The callback holds a Ref and checks it on each volley, since the weapon may outlive
            // the flame.
            engine::Ref<Flamethrower> self(this);
            weapon->ShootCallBack = [self] {
                if (Flamethrower* flame = self.get()) flame->Appear();
            };
        }
    }
    gameObject()->SetActive(false);
}

void Flamethrower::Appear() {
    game::MainPart* part = MainPart.get();
    if (!part || part->IsDead) return;
    engine::GameObject* body = part->AliveBody ? part->AliveBody.get() : part->gameObject();
    if (auto* view = body->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        view->color = engine::Color::white;
        // Six fades of 0.15 s take 0.9 s, just inside the 1 s warning, and an even count ends back
        // at full opacity.
        engine::Tweens::To(
            view, [view] { return view->color.a; }, [view](float a) { view->color.a = a; }, 0.2f, 0.15f)
            .SetLoops(6, engine::LoopType::Yoyo);
    }
    // The sequence does the timing because the flame's own object is inactive during the warning.
    engine::Ref<engine::GameObject> flame(gameObject());
    engine::Sequence::Create()
        .AppendInterval(WARNING_TIME)
        .AppendCallback([flame] {
            if (flame) flame->SetActive(true);
        })
        .AppendInterval(BURN_TIME)
        .AppendCallback([flame] {
            if (flame) flame->SetActive(false);
        })
        .SetTarget(part);
}

// Stops at 0, which is the value that lets Burn hit again.
void Flamethrower::Update() { _time = std::max(0.0f, _time - engine::Time::deltaTime); }

void Flamethrower::Burn(engine::Collider2D* other) {
    if (!other || _time > 0.0f || !other->CompareTag(GameTags::PLAYER)) return;
    game::MainPart* part = MainPart.get();
    if (!part) return;
    IngameObject* ship = other->gameObject()->GetComponentInParent<Character>();
    if (!ship) return;
    ship->OnHit(part->GetDamage(), true);
    _time = COOL_DOWN;
}

void Flamethrower::OnTriggerEnter2D(engine::Collider2D* other) { Burn(other); }
void Flamethrower::OnTriggerStay2D(engine::Collider2D* other) { Burn(other); }

}  // namespace game
