#include "game/combat/projectiles/LightningStatic.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameTags.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/BeamLine.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(LightningStatic, BaseController) {
    f.Add("Line", &LightningStatic::Line)
        .Add("Line2", &LightningStatic::Line2)
        .Add("EdgeTrigger", &LightningStatic::EdgeTrigger)
        .Add("Enemy", &LightningStatic::Enemy)
        .Add("_textureScrollSpeed", &LightningStatic::_textureScrollSpeed)
        .Add("_textureLengthScale", &LightningStatic::_textureLengthScale);
}

// Gives null for a missing owner, an index past the last part, or a part that is gone or marked
// dead, so callers need a single null test. The index must be 0 or more.
MainPart* LightningStatic::Pod(int index) const {
    const Character* owner = Enemy.get();
    if (!owner || index >= static_cast<int>(owner->MainParts.size())) return nullptr;
    const engine::Ref<MainPart>& part = owner->MainParts[static_cast<size_t>(index)];
    return part.IsAlive() && !part->IsDead ? part.get() : nullptr;
}

void LightningStatic::Start() {
    BaseController::Start();
    if (!Enemy) Enemy = GetComponentInParent<Character>();
    MainPart* a = Pod(0);
    MainPart* b = Pod(1);
    if (!a || !b) {
        SwitchOff();
        return;
    }
    if (engine::EdgeCollider2D* edge = EdgeTrigger.get()) {
        const engine::Vector3 pa = a->transform()->localPosition();
        const engine::Vector3 pb = b->transform()->localPosition();
        edge->SetPoints({{pa.x, pa.y}, {pb.x, pb.y}});
    }
    engine::Ref<LightningStatic> self(this);
    a->DeadCallBack = [self] {
        if (self && self->Pod(1)) MatchQueries::PlaySound(AUDIO::EFFECT_EXPLO2);
    };
    b->DeadCallBack = [self] {
        if (self && self->Pod(0)) MatchQueries::PlaySound(AUDIO::EFFECT_EXPLO2);
    };
}

void LightningStatic::Update() {
    if (!_on) return;
    MainPart* a = Pod(0);
    MainPart* b = Pod(1);
    // Tested anew each frame, because a part can die between two frames and its transform is read
    // just below.
    if (!a || !b) {
        SwitchOff();
        return;
    }
    const float dt = engine::Time::deltaTime;
    const engine::Vector3 pa = a->transform()->position();
    const engine::Vector3 pb = b->transform()->position();
    BeamLine::Draw(Line.get(), pa, pb, _textureLengthScale, _textureScrollSpeed, dt);
    BeamLine::Draw(Line2.get(), pb, pa, _textureLengthScale, _textureScrollSpeed, dt);
}

// Both lines go: a fence whose pod is gone must not leave a frozen line in the sky.
void LightningStatic::SwitchOff() {
    _on = false;
    BeamLine::Show(Line.get(), false);
    BeamLine::Show(Line2.get(), false);
    // The trigger goes off together with the lines, so a hidden fence does not go on reporting
    // contacts.
    if (engine::EdgeCollider2D* edge = EdgeTrigger.get()) edge->SetEnabled(false);
}

void LightningStatic::Shock(engine::Collider2D* other) {
    if (!_on || !other || !other->CompareTag(GameTags::PLAYER)) return;
    const Character* owner = Enemy.get();
    if (!owner) return;
    IngameObject* ship = other->gameObject()->GetComponentInParent<Character>();
    if (ship) ship->OnHit(static_cast<float>(owner->ImpactDamage()), true);
}

void LightningStatic::OnTriggerEnter2D(engine::Collider2D* other) { Shock(other); }
void LightningStatic::OnTriggerStay2D(engine::Collider2D* other) { Shock(other); }

}  // namespace game
