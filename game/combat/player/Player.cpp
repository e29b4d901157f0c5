#include "game/combat/player/Player.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/Drone.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/PlayerHud.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/player/PowerCore.h"
#include "game/combat/player/RandomRotation.h"
#include "game/combat/player/Shield.h"
#include "game/match/MatchQueries.h"
#include "game/match/paths/FollowTheObject.h"
#include "game/record/DataGame.h"
#include "game/record/Part.h"
#include "game/record/RecordRepair.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(Player, BaseController) {
    f.Add("MainShipTemplates", &Player::MainShipTemplates)
        .Add("SubShipTemplates", &Player::SubShipTemplates)
        .Add("DroneTemplates", &Player::DroneTemplates)
        .Add("CoreTemplates", &Player::CoreTemplates)
        .Add("MagnetPower", &Player::MagnetPower)
        .Add("Shield", &Player::Shield)
        .Add("ClearEnemyTemplate", &Player::ClearEnemyTemplate)
        .Add("EntryOffset", &Player::EntryOffset);
}

namespace {

Profile& SavedProfile() { return DataManager::Instance().Record().PlayerProfile; }

/// Points the follower on `object` (if any) at `target`.
void Follow(engine::Component* object, engine::Transform* target) {
    if (!object) return;
    if (FollowTheObject* follower = object->GetComponent<FollowTheObject>()) follower->Target = target;
}

/// Level and rank of a saved part onto a live one (level 0, rank 0 when the record has
/// none), within the part's range whatever the record says.
void TakeSaved(CharacterPart* part, const Part* saved) {
    if (!part) return;
    part->PartRank = saved ? std::clamp(saved->Rank, 0, RecordRepair::MAX_RANK) : 0;
    part->PartLevel = saved ? std::clamp(saved->Level, 0, Part::MaxLevelAt(part->PartRank)) : 0;
}

/// The transform a part's body is drawn by: its skeleton's, else the part's own.
engine::Transform* BodyOf(MainPart* part) {
    if (engine::SkeletonAnimation* body = part->SkeletonBody.get()) return body->transform();
    return part->transform();
}

}  // namespace

void Player::Awake() { Instance = this; }

void Player::OnDestroy() {
    // Cleared only if it still names this rig, so the late destruction of an old rig cannot
    // unregister a newer one.
    if (Instance.get() == this) Instance.Reset();
}

// The registry fallback recognises the list by its address, so callers must pass the member vector
// itself, not a copy. Drone templates have no such fallback: an empty drone list ends in the
// warning and a null result.
const engine::GameObject* Player::TemplateAt(const std::vector<Template>& list, int id, const char* what) const {
    const std::vector<Template>* source = &list;
    // The rig may leave the ship lists to the template registry, which holds the same ones.
    if (list.empty()) {
        if (const TemplateController* registry = GameController::TemplateController.get()) {
            if (&list == &MainShipTemplates) source = &registry->MainShipTemplates;
            if (&list == &SubShipTemplates) source = &registry->SubShipTemplates;
            if (&list == &CoreTemplates) source = &registry->CoreTemplates;
        }
    }
    const engine::GameObject* prototype = TemplateController::At(*source, id).get();
    if (!prototype) engine::Log::Warning(std::string("Player: no ") + what + " template for Id " + std::to_string(id));
    return prototype;
}

// SetUpPlayer resets the ship and with it the pool, so percentage and power level are read before
// the swap and restored after it; otherwise every part change would heal the ship. `replace`
// returns false to leave the rig as it is. The first assembly has no earlier ship and starts at
// 100 percent and power level 0.
template <class Replace>
void Player::ChangePart(Replace replace) {
    game::MainFighter* before = MainFighter.get();
    const float percent = before ? before->GetCurrentHpPercentage() : 100.0f;
    const int power = before ? before->GetCurrentBooster() : 0;
    if (!replace()) return;
    SetUpPlayer();
    // Fetched again because the swap may have destroyed the ship that `before` points to.
    if (game::MainFighter* ship = MainFighter.get()) {
        // The percentage carries over, not the points: 150 of 200 is 75 percent, which becomes 225
        // on a ship with a maximum of 300.
        ship->CurrentHearth = percent * ship->MaxHearth / 100.0f;
        ship->SetCurrentBooster(power);
        ship->UpdateUI();
    }
}

void Player::ChangeShip(int id) {
    ChangePart([&] {
        const engine::GameObject* prototype = TemplateAt(MainShipTemplates, id, "main ship");
        if (!prototype) return false;
        ReplaceShip(prototype, id);
        // A template without a MainFighter leaves the old ship in place; this is then still true
        // and the setup runs again on that ship.
        return MainFighter.get() != nullptr;
    });
}

void Player::ChangeTinyShip(int id) {
    ChangePart([&] {
        const engine::GameObject* prototype = TemplateAt(SubShipTemplates, id, "sub ship");
        if (!prototype) return false;
        ReplaceTinyShips(prototype, id);
        return true;
    });
}

void Player::ChangePowercore(int id) {
    ChangePart([&] {
        const engine::GameObject* prototype = TemplateAt(CoreTemplates, id, "power core");
        if (!prototype) return false;
        ReplacePowercore(prototype, id);
        return true;
    });
}

Part Player::FlownGrade(PartType type, int id, const std::optional<game::Part>& flying) {
    const Profile& profile = SavedProfile();
    const Part* saved = type == PartType::MAIN ? profile.GetShipInfo(id) : profile.GetTinyInfo(id);
    Part grade = saved ? *saved : Part(type, id, false);
    grade.Rank = std::clamp(grade.Rank, 0, RecordRepair::MAX_RANK);
    grade.Level = std::clamp(grade.Level, 0, grade.MaxLevel());
    if (flying) {
        grade.Rank = std::max(grade.Rank, flying->Rank);
        grade.Level = std::clamp(std::max(grade.Level, flying->Level), 0, grade.MaxLevel());
    }
    return grade;
}

void Player::ReplaceShip(const engine::GameObject* prototype, int id) {
    game::MainFighter* old = MainFighter.get();
    const engine::Vector3 at = old ? old->transform()->position() : transform()->TransformPoint(EntryOffset);
    engine::GameObject* go = engine::Instantiate(prototype, at, engine::Quaternion::identity, transform());
    game::MainFighter* ship = go ? go->GetComponent<game::MainFighter>() : nullptr;
    if (!ship) {
        engine::Log::Warning("Player: main ship template '" + prototype->name + "' has no MainFighter");
        if (go) engine::Destroy(go);
        return;
    }
    if (old) {
        // The new ship takes over the finger: same steering state, same offset.
        const game::PlayerMoving* from = old->PlayerMoving.get();
        game::PlayerMoving* to = ship->PlayerMoving.get();
        if (from && to) {
            to->IsMove = from->IsMove;
            to->_offset = from->_offset;
            to->_destination = from->_destination;
        }
        engine::Destroy(old->gameObject());
    }
    MainFighter = ship;
    CurrentShip = id;
    ShipFlown = FlownGrade(PartType::MAIN, id, old ? ShipFlown : std::nullopt);
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->UpdateAvatar(id);

    // The body shows ship `id` in the skin of the rank it flies at.
    MainPart* gun = ship->MainParts.empty() ? nullptr : ship->MainParts[0].get();
    if (engine::SkeletonAnimation* body = gun ? gun->SkeletonBody.get() : nullptr) {
        if (const TemplateController* registry = GameController::TemplateController.get()) {
            if (const engine::SkeletonData* data = TemplateController::At(registry->ShipsIngameAsset, id))
                SetSkeletonDataAsset(body, data);
        }
        SetSkeletionSkin(body, ShipFlown->NameSkin());
        SetAnim(body, "fly", true);
    }
}

void Player::ReplaceTinyShips(const engine::GameObject* prototype, int id) {
    const bool replacing = TinyL.get() || TinyR.get();
    const Part flown = FlownGrade(PartType::SUB, id, replacing ? TinyShipFlown : std::nullopt);
    const Part* saved = &flown;
    if (MainPart* old = TinyL.get()) engine::Destroy(old->gameObject());
    if (MainPart* old = TinyR.get()) engine::Destroy(old->gameObject());
    TinyL.Reset();
    TinyR.Reset();

    const game::MainFighter* ship = MainFighter.get();
    const engine::Vector3 center = ship ? ship->transform()->position() : transform()->position();
    const engine::Transform* anchorL = ship ? ship->TinyL.get() : nullptr;
    const engine::Transform* anchorR = ship ? ship->TinyR.get() : nullptr;

    auto make = [&](const engine::Transform* anchor, bool right) -> MainPart* {
        const engine::Vector3 at = anchor ? anchor->position() : center;
        engine::GameObject* go = engine::Instantiate(prototype, at, engine::Quaternion::identity, transform());
        MainPart* part = go ? go->GetComponent<MainPart>() : nullptr;
        if (!part) {
            engine::Log::Warning("Player: sub ship template '" + prototype->name + "' has no MainPart");
            if (go) engine::Destroy(go);
            return nullptr;
        }
        if (right) {
            engine::Transform* body = BodyOf(part);
            engine::Vector3 s = body->localScale();
            body->SetLocalScale({-s.x, s.y, s.z});
        }
        if (id == 5) part->transform()->SetLocalEulerAngles({0.0f, 0.0f, right ? 15.0f : -15.0f});
        if (id == 3 && saved && saved->Level >= 10) {
            if (RandomRotation* spin = part->GetComponentInChildren<RandomRotation>(true)) spin->Speed = 0.2f;
            part->PartInfo.AttackSpeed -= 0.5f;
        }
        TakeSaved(part, saved);
        if (engine::SkeletonAnimation* body = part->SkeletonBody.get()) SetSkeletionSkin(body, saved->NameSkin());
        return part;
    };
    TinyL = make(anchorL, false);
    TinyR = make(anchorR, true);
    CurrentTinyShip = id;
    TinyShipFlown = flown;
}

void Player::ReplacePowercore(const engine::GameObject* prototype, int id) {
    if (game::PowerCore* old = PowerCore.get()) engine::Destroy(old->gameObject());
    PowerCore.Reset();
    const game::MainFighter* ship = MainFighter.get();
    const engine::Vector3 at = ship ? ship->transform()->position() : transform()->position();
    engine::GameObject* go = engine::Instantiate(prototype, at, engine::Quaternion::identity, transform());
    game::PowerCore* core = go ? go->GetComponent<game::PowerCore>() : nullptr;
    if (!core) {
        engine::Log::Warning("Player: power core template '" + prototype->name + "' has no PowerCore");
        if (go) engine::Destroy(go);
        return;
    }
    TakeSaved(core, SavedProfile().GetPowerCoreInfo(id));
    PowerCore = core;
    CurrentPowerCore = id;
    if (PlayerHud* hud = MatchQueries::PlayerHud()) {
        hud->SetSkillCooldownTime(0.0f);
        hud->SetBuffType(id);
    }
}

void Player::SetUpPlayer() {
    game::MainFighter* ship = MainFighter.get();
    if (!ship) return;
    game::PowerCore* core = PowerCore.get();
    if (core) core->Setup(ship);

    Follow(TinyL.get(), ship->TinyL.get());
    Follow(TinyR.get(), ship->TinyR.get());
    Follow(core, ship->transform());
    if (engine::GameObject* field = MagnetPower.get()) Follow(field->transform(), ship->transform());

    if (ship->MainParts.size() < 4) ship->MainParts.resize(4);
    ship->MainParts[1] = TinyL.get();
    ship->MainParts[2] = TinyR.get();
    ship->PowerCore = core;
    ship->IsImmortal = false;

    const Part* flown = ShipFlown ? &*ShipFlown : SavedProfile().GetShipInfo(CurrentShip);
    TakeSaved(ship->MainParts[0].get(), flown);
    TakeSaved(ship->MainParts[3].get(), flown);

    if (game::Shield* shield = Shield.get()) shield->Hide();
    ship->Reset();
    ship->RefreshImmortal();
    // A part change rebinds the drone to the new ship; it does not renew its time or bubble.
    if (game::Drone* drone = Drone.get()) {
        if (!drone->IsDead) drone->Rebind(ship);
    }
}

void Player::AppearDrone(int id) {
    // The previous drone leaves even if no new one can be made. Once the reference is emptied it
    // flies off on its own, and later part changes no longer rebind it.
    if (game::Drone* previous = Drone.get()) previous->Leave();
    Drone.Reset();
    const engine::GameObject* prototype = TemplateAt(DroneTemplates, id, "drone");
    game::MainFighter* ship = MainFighter.get();
    if (!prototype || !ship) return;
    engine::GameObject* go =
        engine::Instantiate(prototype, ship->transform()->position(), engine::Quaternion::identity, transform());
    game::Drone* drone = go ? go->GetComponent<game::Drone>() : nullptr;
    if (!drone) {
        engine::Log::Warning("Player: drone template '" + prototype->name + "' has no Drone");
        if (go) engine::Destroy(go);
        return;
    }
    // Must come before Setup, which computes lifetime and bubble points from the level. A drone
    // missing from the record keeps the level of its template.
    for (const DroneInfo& info : SavedProfile().ListDroneInfos)
        if (info.Id == id) drone->Level = info.Level;
    Drone = drone;
    drone->Setup(ship);
}

void Player::ExcRegenItem() {
    if (game::MainFighter* ship = MainFighter.get()) ship->AddPercentHp(REGEN_PERCENT, true);
}

void Player::ExcAuraItem() {
    game::MainFighter* ship = MainFighter.get();
    if (!ship) return;
    DataManager& data = DataManager::Instance();
    data.MatchData.NumUseSuperBooster += 1;
    // The card total is added in seconds: a total of 2 makes super mode last 2 s longer than
    // AURA_TIME. The use is counted above even when super mode is already running.
    ship->SetAura(AURA_TIME + data.GetTotalBuffCard(CardType::SUPER_TIME));
}

void Player::ActiveClearEnemy() {
    const engine::GameObject* prototype = ClearEnemyTemplate.get();
    const game::MainFighter* ship = MainFighter.get();
    if (!prototype) {
        engine::Log::Error("Player: ClearEnemyTemplate is not set; the screen clearer does nothing");
        return;
    }
    if (!ship) return;
    // Under the screen rather than the rig, so the wave outlives a hidden ship.
    engine::Instantiate(prototype, ship->transform()->position(), engine::Quaternion::identity, transform()->parent());
}

}  // namespace game
