#include "game/combat/player/Drone.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/BulletproofShield.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"

namespace game {

QV_COMPONENT(Drone, IngameObject) {
    f.Add("Speed", &Drone::Speed)
        .Add("IsConnectPlayer", &Drone::IsConnectPlayer)
        .Add("IsAutoFindEnemy", &Drone::IsAutoFindEnemy)
        .Add("LineConnect1", &Drone::LineConnect1)
        .Add("LineConnect2", &Drone::LineConnect2)
        .Add("Start1", &Drone::Start1)
        .Add("Start2", &Drone::Start2)
        .Add("MainParts", &Drone::MainParts)
        .Add("PlayerShield", &Drone::PlayerShield)
        .Add("Level", &Drone::Level)
        .Add("_textureScrollSpeed", &Drone::_textureScrollSpeed)
        .Add("_textureLengthScale", &Drone::_textureLengthScale);
}

void Drone::Rebind(game::Character* ship) {
    ChaPa = ship;
    for (const auto& entry : MainParts) {
        if (MainPart* part = entry.get()) {
            // The level is written before the part's own Setup runs, so that setup already finds
            // it in place.
            part->PartLevel = Level;
            part->Setup(ship);
        }
    }
}

void Drone::Setup(game::Character* ship) {
    Rebind(ship);
    const MainPart* first = MainParts.empty() ? nullptr : MainParts[0].get();
    const float level = static_cast<float>(Level);
    if (BulletproofShield* bubble = PlayerShield.get()) {
        bubble->Parent = this;
        bubble->IsDead = false;
        // With Value1 100, IncreaseValue1 20 and Level 3 the bubble gets 100 + 20 × 3 = 160
        // points. Without a first part both points and lifetime are 0, and the drone leaves on its
        // first Update.
        bubble->Shield = first ? first->PartInfo.Value1 + first->PartInfo.IncreaseValue1 * level : 0.0f;
        bubble->gameObject()->SetActive(true);
    }
    _timeAlive = first ? first->PartInfo.Value2 + first->PartInfo.IncreaseValue2 * level : 0.0f;
}

// Null when the ship is gone or already being destroyed. Callers must test for it: the links and
// bubble then stay where they were, and the drone's fallback destination is its own position.
engine::Transform* Drone::ShipTransform() const {
    const game::Character* ship = ChaPa.get();
    return ship && !ship->IsDestroying() ? ship->transform() : nullptr;
}

void Drone::Update() {
    if (IsDead) return;
    const float dt = engine::Time::deltaTime;
    if (engine::Transform* ship = ShipTransform()) {
        const engine::Vector3 shipPos = ship->position();
        if (IsConnectPlayer) DrawLinks(shipPos, transform()->position());
        if (BulletproofShield* bubble = PlayerShield.get()) bubble->transform()->SetPosition(shipPos);
    }

    const engine::Vector3 here = transform()->position();
    const engine::Vector3 destination = Destination();
    // The distance ignores z. MoveTowards caps the step at Speed × dt, so at speed 1 a 0.02 s
    // frame moves at most 0.02 units and cannot overshoot.
    if (engine::Vector2::Distance(here, destination) > ARRIVE_DISTANCE) {
        const engine::Vector3 step = engine::Vector3::MoveTowards(here, destination, Speed * dt);
        transform()->SetPosition({step.x, step.y, 0.0f});
    }

    _timeUD += dt;
    if (_timeUD >= 1.0f) {
        _timeUD = 1.0f;
        FindTarget();
    }

    _timeAlive -= dt;
    if (_timeAlive <= 0.0f) Leave();
}

// Later steps override earlier ones: the rest point beside the ship, then a target if there is
// one, then the borders. A hunted enemy at y = 5 gives y = 2 before the clamp, which comes last so
// that neither offset can lead outside the borders.
engine::Vector3 Drone::Destination() const {
    engine::Transform* ship = ShipTransform();
    engine::Vector3 destination = ship ? ship->position() + REST_OFFSET : transform()->position();
    if (const engine::Transform* target = _target.get()) {
        destination = target->position();
        // A hunter keeps below its prey; a pickup it flies right onto.
        if (_targetIsEnemy) destination.y -= HUNT_DROP;
    }
    const auto* fighter = dynamic_cast<const MainFighter*>(ChaPa.get());
    if (const PlayerMoving* moving = fighter ? fighter->PlayerMoving.get() : nullptr)
        destination = moving->Borders.Clamp(destination);
    destination.z = 0.0f;
    return destination;
}

void Drone::FindTarget() {
    _target.Reset();
    _targetIsEnemy = false;
    game::PlayController* play = MatchQueries::Play();
    if (!play) return;
    for (const auto& entry : play->ListItem) {
        const ItemObject* item = entry.get();
        if (item && !item->IsDestroying() && item->IsAutoCollect() && item->IsInsideCamera()) {
            _target = item->transform();
            break;
        }
    }
    if (IsAutoFindEnemy) {
        if (IngameObject* enemy = play->FindStrongEnemy()) {
            _target = enemy->transform();
            _targetIsEnemy = true;
        }
    }
}

void Drone::DrawLinks(engine::Vector3 ship, engine::Vector3 self) {
    const float length = engine::Vector2::Distance(ship, self);
    // A link 6 units long with a length scale of 2 gets an x scale of 3, so the texture keeps its
    // proportions as the link stretches. A scale of 0 or less falls back to 1 instead of dividing
    // by it.
    const engine::Vector2 scale{_textureLengthScale > 0.0f ? length / _textureLengthScale : 1.0f, 1.0f};
    const float scroll = engine::Time::deltaTime * _textureScrollSpeed;
    auto draw = [&](engine::LineRenderer* line, engine::Vector3 from, engine::Vector3 to) {
        if (!line) return;
        if (line->positionCount() != 2) line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, to);
        line->textureScale = scale;
        line->textureOffset.x += scroll;
    };
    draw(LineConnect1.get(), ship, self);
    draw(LineConnect2.get(), self, ship);
    if (engine::Transform* marker = Start1.get()) marker->SetPosition(ship);
    if (engine::Transform* marker = Start2.get()) marker->SetPosition(self);
}

void Drone::Leave() {
    if (IsDead) return;
    // Set before anything else: it makes a second call return at once and stops Update, which
    // would otherwise keep steering the drone against the tween below.
    IsDead = true;
    if (BulletproofShield* bubble = PlayerShield.get()) {
        bubble->IsDead = true;
        bubble->gameObject()->SetActive(false);
    }
    for (engine::LineRenderer* line : {LineConnect1.get(), LineConnect2.get()})
        if (line) line->gameObject()->SetActive(false);
    for (engine::Transform* marker : {Start1.get(), Start2.get()})
        if (marker) marker->gameObject()->SetActive(false);
    for (const auto& entry : MainParts) {
        MainPart* part = entry.get();
        if (game::CharacterShooting* weapon = part ? part->CharacterShooting.get() : nullptr) weapon->SetEnabled(false);
    }
    if (engine::Collider2D* own = OwnCollider.get()) own->SetEnabled(false);
    engine::GameObject* self = gameObject();
    // The tween moves this object's transform, so the object is destroyed only when the flight has
    // finished.
    engine::DOMoveY(transform(), LEAVE_Y, LEAVE_TIME).OnComplete([self] { engine::Destroy(self); });
}

}  // namespace game
