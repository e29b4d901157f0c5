#include "game/app/TemplateController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/dialogs/DialogManager.h"
#include "game/effects/StarEffect.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/record/Part.h"
#include "game/rules/DataManager.h"

namespace game {

// Ties each authored field name to its member. The names are plain strings, so renaming a member
// does not rename the field in the authored data; the two have to be changed together.
QV_COMPONENT(TemplateController, BaseController) {
    using T = TemplateController;
    f.Add("MainShipTemplates", &T::MainShipTemplates)
        .Add("SubShipTemplates", &T::SubShipTemplates)
        .Add("CoreTemplates", &T::CoreTemplates)
        .Add("CoinTemplate", &T::CoinTemplate)
        .Add("PowerUpTemplate", &T::PowerUpTemplate)
        .Add("ShipItemTemplate", &T::ShipItemTemplate)
        .Add("TinyItemTemplate", &T::TinyItemTemplate)
        .Add("DroneItemTemplate", &T::DroneItemTemplate)
        .Add("AuraItemTemplate", &T::AuraItemTemplate)
        .Add("RegenItemTemplate", &T::RegenItemTemplate)
        .Add("StunEffect", &T::StunEffect)
        .Add("StarEffectTemplate", &T::StarEffectTemplate)
        .Add("PowerUpEffect", &T::PowerUpEffect)
        .Add("PowerCore", &T::PowerCore)
        .Add("PowerCore1", &T::PowerCore1)
        .Add("PowerCore2", &T::PowerCore2)
        .Add("SpriteDroneItem", &T::SpriteDroneItem)
        .Add("SpriteShipItem", &T::SpriteShipItem)
        .Add("SpriteTinyShipItem", &T::SpriteTinyShipItem)
        .Add("SpritesCardCommon", &T::SpritesCardCommon)
        .Add("SpritesCardRare", &T::SpritesCardRare)
        .Add("SpritesCardLegend", &T::SpritesCardLegend)
        .Add("SpritesVip", &T::SpritesVip)
        .Add("SpriteCharacters", &T::SpriteCharacters)
        .Add("SpriteAvatar", &T::SpriteAvatar)
        .Add("QuestSprites", &T::QuestSprites)
        .Add("IconBoosterSprites", &T::IconBoosterSprites)
        .Add("IconPrize", &T::IconPrize)
        .Add("IconPackage", &T::IconPackage)
        .Add("IconRewardBox", &T::IconRewardBox)
        .Add("BoxsSprite", &T::BoxsSprite)
        .Add("SpriteMainShipSkill", &T::SpriteMainShipSkill)
        .Add("SpriteMainShipSkillS", &T::SpriteMainShipSkillS)
        .Add("SpriteMainShipSkillSS", &T::SpriteMainShipSkillSS)
        .Add("SpriteTinyShipSkill", &T::SpriteTinyShipSkill)
        .Add("SpriteTinyShipSkillS", &T::SpriteTinyShipSkillS)
        .Add("SpriteTinyShipSkillSS", &T::SpriteTinyShipSkillSS)
        .Add("SpritePowerCoreSkill", &T::SpritePowerCoreSkill)
        .Add("SpritePowerCoreSkillS", &T::SpritePowerCoreSkillS)
        .Add("SpritePowerCoreSkillSS", &T::SpritePowerCoreSkillSS)
        .Add("ShipsConstructAsset", &T::ShipsConstructAsset)
        .Add("ShipsIngameAsset", &T::ShipsIngameAsset)
        .Add("ScaleScaleMaterial", &T::ScaleScaleMaterial)
        .Add("NormalSpinMaterial", &T::NormalSpinMaterial);
}

// -- Pickups ------------------------------------------------------------------------

void TemplateController::ReportOnce(const std::string& problem) {
    // The whole text is compared, so one template can be reported twice for two different
    // problems, once as unassigned and once as lacking an ItemObject. A linear search is enough
    // because the list holds each distinct text only once.
    if (std::find(_reported.begin(), _reported.end(), problem) != _reported.end()) return;
    _reported.push_back(problem);
    engine::Log::Warning("TemplateController: " + problem);
}

// Gives null in three cases: the template is unassigned, the pool returns no object, or the object
// has no ItemObject on its root. Callers must check the result before touching the item or
// counting it.
ItemObject* TemplateController::Spawn(const Template& tmpl, engine::Vector3 position, const char* what) {
    const engine::GameObject* prototype = tmpl.get();
    if (!prototype) {
        ReportOnce(std::string(what) + " is not assigned; no pickup is made");
        return nullptr;
    }
    // Pooled: a match drops pickups by the dozen; a collected one goes back to the pool.
    engine::GameObject* go = VornPool::Spawn(prototype, position, engine::Quaternion::identity);
    // A null object from the pool ends in a null result without a log entry; only an object that
    // lacks the component is reported below.
    ItemObject* item = go ? go->GetComponent<ItemObject>() : nullptr;
    if (go && !item) {
        ReportOnce(std::string(what) + " '" + prototype->name + "' has no ItemObject on its root");
        // The caller receives only null and could not remove the object itself, so it would
        // otherwise stay in the world.
        engine::Destroy(go);
    }
    return item;
}

// Spawns the coins at one point and sends each to its own random spot nearby. For value 10 and 4
// pieces, each coin is worth 2.5 and lands at most 0.24 from the centre on either axis.
void TemplateController::CreateCoins(float value, engine::Vector2 position, int goldPiece,
                                     game::PlayController* playController) {
    // Zero or negative pieces skip the loop, which also keeps the division by goldPiece away from
    // zero.
    if (goldPiece >= 1) {
        // The scatter widens with the number of coins, so a big drop does not pile up: 5 pieces
        // give 0.3, 10 give 0.6.
        const float spread = 0.06f * static_cast<float>(goldPiece);
        const engine::Vector3 at{position.x, position.y, 0.0f};
        for (int i = 0; i < goldPiece; ++i) {
            ItemObject* coin = Spawn(CoinTemplate, at, "CoinTemplate");
            // An unassigned template would fail the same way for each remaining piece, so the loop
            // stops at the first null.
            if (!coin) break;
            coin->Value = value / static_cast<float>(goldPiece);
            const float dx = engine::Random::Range(-spread, spread);
            const float dy = engine::Random::Range(-spread, spread);
            // The coin already stands at the centre; the offset point is handed to OnStartMove
            // rather than used as the spawn position. Z stays 0 because only x and y are
            // scattered.
            coin->OnStartMove(at + engine::Vector3{dx, dy, 0.0f});
            if (playController) playController->ListItem.push_back(coin);
        }
    }
    // Added once for the whole batch and outside the loop, so the total does not depend on how
    // many coins were really made.
    DataManager::Instance().MatchData.AllCoin += value;
}

// The counter rises only after a successful spawn. Unlike the coins, the item is not put in any
// list here; the caller gets the pointer and has to do that if it wants the item tracked.
ItemObject* TemplateController::CreatePowerUp(engine::Vector3 position, bool isMove) {
    ItemObject* item = Spawn(PowerUpTemplate, position, "PowerUpTemplate");
    if (!item) return nullptr;
    DataManager::Instance().MatchData.AllPowerUp += 1;
    // The item's own spawn position is passed, with no scatter added as there is for coins.
    if (isMove) item->OnStartMove(position);
    return item;
}

// Common path of the ship, tiny ship and drone pickups, which differ only in template, icon set
// and the name used in the log. No MatchData counter is touched for them.
ItemObject* TemplateController::CreatePartItem(const Template& tmpl, const Sprites& icons, engine::Vector3 position,
                                               int id, const char* what) {
    ItemObject* item = Spawn(tmpl, position, what);
    if (!item) return nullptr;
    item->OnStartMove(position);
    // The sprite is written even when At finds no icon, so an id outside the set clears the
    // picture instead of leaving one from an earlier use of the pooled object.
    if (engine::SpriteRenderer* view = item->SpriteView.get()) view->sprite = At(icons, id);
    // Stored as given, without a range check; an id that has no icon still reaches whoever
    // collects the item.
    item->Id = id;
    return item;
}

ItemObject* TemplateController::CreateShipItem(engine::Vector3 position, int id) {
    return CreatePartItem(ShipItemTemplate, SpriteShipItem, position, id, "ShipItemTemplate");
}

ItemObject* TemplateController::CreateTinyShipItem(engine::Vector3 position, int id) {
    return CreatePartItem(TinyItemTemplate, SpriteTinyShipItem, position, id, "TinyItemTemplate");
}

ItemObject* TemplateController::CreateDroneItem(engine::Vector3 position, int id) {
    return CreatePartItem(DroneItemTemplate, SpriteDroneItem, position, id, "DroneItemTemplate");
}

// The item stays where it was spawned, as OnStartMove is not called here. AllRegen rises only when
// an item was made.
ItemObject* TemplateController::CreateRegenItem(engine::Vector3 position) {
    ItemObject* item = Spawn(RegenItemTemplate, position, "RegenItemTemplate");
    if (item) DataManager::Instance().MatchData.AllRegen += 1;
    return item;
}

// Works like CreateRegenItem but counts in AllSuper, although the template and the method speak of
// an aura.
ItemObject* TemplateController::CreateAuraItem(engine::Vector3 position) {
    ItemObject* item = Spawn(AuraItemTemplate, position, "AuraItemTemplate");
    if (item) DataManager::Instance().MatchData.AllSuper += 1;
    return item;
}

// -- Interface effects --------------------------------------------------------------------

engine::GameObject* TemplateController::StartEffect(const Template& tmpl, engine::RectTransform* rect,
                                                    const char* what) {
    const engine::GameObject* prototype = tmpl.get();
    if (!prototype) {
        ReportOnce(std::string(what) + " is not assigned; no effect is shown");
        return nullptr;
    }
    game::DialogManager* dialogs = GameController::DialogManager.get();
    engine::Transform* layer = dialogs ? dialogs->ParentDialog.get() : nullptr;
    if (!layer && dialogs) layer = dialogs->transform();
    engine::GameObject* effect = engine::Instantiate(prototype, layer, false);
    if (effect && rect) {
        // A fresh interface element takes its authored place at its first layout: lay it out
        // first, so that the move onto the target is kept rather than laid over.
        if (auto* placed = dynamic_cast<engine::RectTransform*>(effect->transform())) placed->EnsureLayout();
        effect->transform()->SetPosition(rect->position());
    }
    return effect;
}

engine::GameObject* TemplateController::StartPowupEffect(engine::RectTransform* rect) {
    return StartEffect(PowerUpEffect, rect, "PowerUpEffect");
}

// StartEffect has already placed the effect on rect; Play then receives the same rect and the
// delay. An effect without a StarEffect component is still returned, but nothing is played on it.
engine::GameObject* TemplateController::StartStarEffect(engine::RectTransform* rect, float delay) {
    engine::GameObject* effect = StartEffect(StarEffectTemplate, rect, "StarEffectTemplate");
    if (game::StarEffect* star = effect ? effect->GetComponent<game::StarEffect>() : nullptr) star->Play(rect, delay);
    return effect;
}

// -- Lookups ------------------------------------------------------------------------------

const engine::Sprite* TemplateController::GetPowerCoreSprite(int rank, int id) const {
    // Only 0 and 1 are matched exactly, so rank 2 shares the last line with stray values such as
    // -1 or 3. The id is range-checked by At in each case.
    if (rank == 1) return At(PowerCore1, id);
    if (rank == 0) return At(PowerCore, id);
    return At(PowerCore2, id);
}

// Kind of part first, then skill number. For MAIN every path returns inside its case, while an
// unmatched skill of SUB or COREPOWER breaks out to the last line: SUB with skillId 3 ends with
// SpriteMainShipSkillS.
const engine::Sprite* TemplateController::GetSkillSprite(const Part& part, int skillId) const {
    switch (static_cast<PartType>(part.Type)) {
        case PartType::MAIN:
            // An Id outside the set gives null here, not the fallback icon, because At's result is
            // returned directly.
            if (skillId == 0) return At(SpriteMainShipSkill, part.Id);
            if (skillId == 2) return SpriteMainShipSkillSS;
            // Reached for skill 1 and also for any number other than 0 and 2.
            return SpriteMainShipSkillS;
        case PartType::SUB:
            if (skillId == 0) return At(SpriteTinyShipSkill, part.Id);
            if (skillId == 1) return SpriteTinyShipSkillS;
            if (skillId == 2) return SpriteTinyShipSkillSS;
            break;
        case PartType::COREPOWER:
            if (skillId == 0) return At(SpritePowerCoreSkill, part.Id);
            if (skillId == 1) return SpritePowerCoreSkillS;
            if (skillId == 2) return SpritePowerCoreSkillSS;
            break;
        default:
            break;
    }
    return SpriteMainShipSkillS;
}

// At returns an empty reference for an id outside the list, and get() turns that into null.
// COREPOWER gives null too, although CoreTemplates exists; cores have to be read from that list
// directly.
const engine::GameObject* TemplateController::ShipTemplate(PartType type, int id) const {
    if (type == PartType::MAIN) return At(MainShipTemplates, id).get();
    if (type == PartType::SUB) return At(SubShipTemplates, id).get();
    return nullptr;
}

}  // namespace game
