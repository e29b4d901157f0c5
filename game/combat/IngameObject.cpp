#include "game/combat/IngameObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/DropTable.h"
#include "game/combat/player/Drone.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/Borders.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(IngameObject, BaseController) { f.Add("m_IngameType", &IngameObject::m_IngameType); }

// The upper bound is exclusive. A first-launch draw therefore stops at 69, below the threshold of
// 70 where the ship and sub ship rules begin.
int DropTable::Draw(bool isFirstTimeOpen) { return engine::Random::Range(0, isFirstTimeOpen ? 70 : 100); }

// The comparison is strict: a rate of 30 succeeds for draws 0 to 29, a rate of 0 never succeeds
// and a rate of 100 always does.
bool DropTable::Roll(float rate) { return rate > static_cast<float>(engine::Random::Range(0, 100)); }

void IngameObject::Awake() {
    PlayController = MatchQueries::Play();
    OwnCollider = GetComponent<engine::Collider2D>();
}

void IngameObject::Reset() { IsDead = false; }
void IngameObject::OnHit(float, engine::Vector3) {}
void IngameObject::OnHit(float, bool) {}
void IngameObject::OnHit(float, const engine::GameObject*) {}

bool IngameObject::IsInsideCamera() const {
    // Tested first, so an inactive object counts as outside even if its position lies within the
    // borders.
    if (!gameObject()->activeInHierarchy()) return false;
    const Borders* rect = PlayController::PlayRect();
    if (!rect) return false;
    const engine::Vector3 p = transform()->position();
    return rect->Contains({p.x, p.y});
}

float IngameObject::Distance(engine::Vector3 position) const {
    const engine::Vector3 p = transform()->position();
    return engine::Vector2::Distance({p.x, p.y}, {position.x, position.y});
}

game::PlayController* IngameObject::MatchController() const {
    if (game::PlayController* play = PlayController.get()) return play;
    return MatchQueries::Play();
}

bool IngameObject::IsMatchPlaying() const { return MatchQueries::IsPlaying(MatchController()); }

void IngameObject::OnDropItem() {
    game::PlayController* play = MatchController();
    game::TemplateController* templates = GameController::TemplateController.get();
    const bool firstLaunch = DataManager::Instance().Record().IsFirstTimeOpen;

    DropTable::Situation s;
    s.Draw = DropTable::Draw(firstLaunch);
    s.IsFirstTimeOpen = firstLaunch;
    const game::Player* player = MatchQueries::Player();
    if (game::MainFighter* ship = MatchQueries::PlayerShip()) {
        s.PlayerHpPercent = ship->GetCurrentHpPercentage();
        s.PlayerPower = ship->GetCurrentBooster();
    }
    if (play) {
        s.AuraOnScreen = play->HaveItemOnScreen(ItemType::AURA);
        s.ShipOnScreen = play->HaveItemOnScreen(ItemType::SHIP);
        s.TinyShipOnScreen = play->HaveItemOnScreen(ItemType::TINY_SHIP);
        s.DroneOnScreen = play->HaveItemOnScreen(ItemType::DRONE);
    }
    const game::Drone* flying = player ? player->Drone.get() : nullptr;
    s.DroneAvailable = !(flying && !flying->IsDead) && DataManager::Instance().MatchStartDrone() >= 0;
    const DropTable::Result result = DropTable::Decide(s);
    if (result == DropTable::Result::NOTHING || !templates) return;

    const engine::Vector3 at = transform()->position();
    DataManager& data = DataManager::Instance();
    ItemObject* item = nullptr;
    switch (result) {
        case DropTable::Result::REGEN:
            item = templates->CreateRegenItem(at);
            break;
        case DropTable::Result::POWER_UP:
            item = templates->CreatePowerUp(at, true);
            break;
        case DropTable::Result::AURA:
            item = templates->CreateAuraItem(at);
            break;
        case DropTable::Result::SHIP:
            item = templates->CreateShipItem(
                at, data.RandomShipItemExcept(player ? player->CurrentShip : data.CurrentShip));
            break;
        case DropTable::Result::TINY_SHIP:
            item = templates->CreateTinyShipItem(
                at, data.RandomTinyShipItemExcept(player ? player->CurrentTinyShip : data.CurrentTinyShip));
            break;
        case DropTable::Result::DRONE:
            item = templates->CreateDroneItem(at, data.RandomDroneItem());
            break;
        case DropTable::Result::NOTHING:
            break;
    }
    if (item && play) play->ListItem.push_back(item);
}

}  // namespace game
