#include "game/combat/weapons/EnemyLaser.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameTags.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/BeamLine.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(EnemyLaser, game::SecondShooting) {
    f.Add("MainPart", &EnemyLaser::MainPart)
        .Add("Line", &EnemyLaser::Line)
        .Add("LaserHit", &EnemyLaser::LaserHit)
        .Add("LaserStart", &EnemyLaser::LaserStart)
        .Add("BeginSize", &EnemyLaser::BeginSize)
        .Add("ShootSize", &EnemyLaser::ShootSize)
        .Add("LaserStartEffect", &EnemyLaser::LaserStartEffect)
        .Add("_textureScrollSpeed", &EnemyLaser::_textureScrollSpeed)
        .Add("_textureLengthScale", &EnemyLaser::_textureLengthScale);
}

void EnemyLaser::Awake() {
    _trigger = GetComponent<engine::Collider2D>();
    if (!MainPart) MainPart = GetComponentInParent<game::MainPart>();
}

void EnemyLaser::SetLook(float width, float alpha) {
    engine::LineRenderer* line = Line.get();
    if (!line) return;
    BeamLine::SetWidth(line, width);
    line->startColor = engine::Color::white.WithAlpha(alpha);
    line->endColor = line->startColor;
}

void EnemyLaser::OnPrepare(bool isSound) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    const engine::Transform* from = LaserStart.get();
    const engine::Transform* to = LaserHit.get();
    if (from && to)
        BeamLine::Draw(Line.get(), from->position(), to->position(), _textureLengthScale, _textureScrollSpeed, 0.0f);
    if (engine::Collider2D* trigger = _trigger.get()) trigger->SetEnabled(false);
    SetLook(BeginSize, 0.3f);
    // One per frame of the warning second: the beam turns solid a second after it first showed.
    StartCoroutine(Arm(isSound));
}

engine::Routine EnemyLaser::Arm(bool isSound) {
    co_await engine::WaitForSeconds(1.0f);
    SetLook(ShootSize, 1.0f);
    if (isSound) MatchQueries::PlaySound(AUDIO::BOSS_LASER);
}

void EnemyLaser::OnShoot() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (engine::Collider2D* trigger = _trigger.get()) trigger->SetEnabled(true);
    game::SecondShooting::OnShoot();
}

void EnemyLaser::Update() {
    const float dt = engine::Time::deltaTime;
    _time = std::max(0.0f, _time - dt);
    const engine::Transform* from = LaserStart.get();
    const engine::Transform* to = LaserHit.get();
    if (from && to)
        BeamLine::Draw(Line.get(), from->position(), to->position(), _textureLengthScale, _textureScrollSpeed, dt);
}

void EnemyLaser::Burn(engine::Collider2D* other) {
    if (!other || _time > 0.0f || !other->CompareTag(GameTags::PLAYER)) return;
    const game::MainPart* part = MainPart.get();
    IngameObject* ship = other->gameObject()->GetComponentInParent<Character>();
    if (!part || !ship) return;
    ship->OnHit(2.0f * part->GetDamage(), true);
    _time = COOL_DOWN;
}

void EnemyLaser::OnTriggerEnter2D(engine::Collider2D* other) { Burn(other); }
void EnemyLaser::OnTriggerStay2D(engine::Collider2D* other) { Burn(other); }

}  // namespace game
