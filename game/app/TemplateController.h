// TemplateController: the one place where the templates and sprite sets that many
// parts of the game share are assigned. It is a service of the application root
// (templates/app/template_controller), and every field is authored there, none by
// code. It also makes the pickups of a match and two interface effects.
//
// Positions are world positions. The pickup factories count what they make in
// MatchData (coins offered, power-ups, repairs and super-power items spawned).
//
// What must stay true:
// - A lookup outside a set (an Id past its end, a negative one) gives null, never a crash.
// - A factory whose template is not assigned makes nothing and says so in the log
//   (once per template kind); CreateCoins still counts the value it was asked to offer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class GameObject;
class RectTransform;
class SkeletonData;
struct Sprite;
}  // namespace engine

namespace game {

class ItemObject;
class PlayController;
struct Part;

class TemplateController : public BaseController {
public:
    using Template = engine::Ref<engine::GameObject>;
    using Sprites = std::vector<const engine::Sprite*>;

    // -- Templates ----------------------------------------------------------------
    /// The main ships, by Id (also read for their stat records).
    std::vector<Template> MainShipTemplates;
    /// The sub ships, by Id.
    std::vector<Template> SubShipTemplates;
    /// The power cores, by Id.
    std::vector<Template> CoreTemplates;
    Template CoinTemplate;
    Template PowerUpTemplate;
    Template ShipItemTemplate;
    Template TinyItemTemplate;
    Template DroneItemTemplate;
    Template AuraItemTemplate;
    Template RegenItemTemplate;
    /// Effect attached to a stunned enemy.
    Template StunEffect;
    /// Star award effect of the victory screen.
    Template StarEffectTemplate;
    /// Upgrade effect of the upgrade screen.
    Template PowerUpEffect;

    // -- Sprite sets --------------------------------------------------------------
    /// Power core icons at rank 0, 1 and 2, by power core Id.
    Sprites PowerCore, PowerCore1, PowerCore2;
    /// Icons of the part pickups, by Id.
    Sprites SpriteDroneItem, SpriteShipItem, SpriteTinyShipItem;
    /// Card icons of levels 1, 2 and 3, by card Id.
    Sprites SpritesCardCommon, SpritesCardRare, SpritesCardLegend;
    /// VIP badges, by VIP tier.
    Sprites SpritesVip;
    /// Character portraits of the dialogs and panels.
    Sprites SpriteCharacters;
    /// The player's avatars.
    Sprites SpriteAvatar;
    /// Quest icons, by QuestType.
    Sprites QuestSprites;
    /// Booster icons, by BoosterType.
    Sprites IconBoosterSprites;
    Sprites IconPrize, IconPackage, IconRewardBox, BoxsSprite;
    /// Main ship skill icons: the ship's own skill by Id, then the two rank skills.
    Sprites SpriteMainShipSkill;
    const engine::Sprite* SpriteMainShipSkillS = nullptr;
    const engine::Sprite* SpriteMainShipSkillSS = nullptr;
    /// Sub ship skill icons, same layout.
    Sprites SpriteTinyShipSkill;
    const engine::Sprite* SpriteTinyShipSkillS = nullptr;
    const engine::Sprite* SpriteTinyShipSkillSS = nullptr;
    /// Power core skill icons, same layout.
    Sprites SpritePowerCoreSkill;
    const engine::Sprite* SpritePowerCoreSkillS = nullptr;
    const engine::Sprite* SpritePowerCoreSkillSS = nullptr;

    // -- Skeletons and materials ----------------------------------------------------
    /// Ship animations for the menus, by main ship Id.
    std::vector<const engine::SkeletonData*> ShipsConstructAsset;
    /// Ship animations for play, by main ship Id.
    std::vector<const engine::SkeletonData*> ShipsIngameAsset;
    /// The look of locked parts and drones.
    engine::SpriteMaterial ScaleScaleMaterial = engine::SpriteMaterial::Greyscale;
    /// The look of unlocked parts and drones.
    engine::SpriteMaterial NormalSpinMaterial = engine::SpriteMaterial::Default;

    // -- Pickups --------------------------------------------------------------------
    /// `goldPiece` coins worth `value` in all, popping out around `position`, added to
    /// `playController`'s ListItem; `value` joins MatchData.AllCoin even for 0 pieces.
    void CreateCoins(float value, engine::Vector2 position, int goldPiece, game::PlayController* playController);
    /// A power-up at `position` (popping out when `isMove`); counts MatchData.AllPowerUp.
    ItemObject* CreatePowerUp(engine::Vector3 position, bool isMove);
    /// A main-ship part pickup of ship `id`, popping out.
    ItemObject* CreateShipItem(engine::Vector3 position, int id);
    /// A sub-ship part pickup of sub ship `id`, popping out.
    ItemObject* CreateTinyShipItem(engine::Vector3 position, int id);
    /// A drone pickup of drone `id`, popping out.
    ItemObject* CreateDroneItem(engine::Vector3 position, int id);
    /// A repair pickup, in place; counts MatchData.AllRegen.
    ItemObject* CreateRegenItem(engine::Vector3 position);
    /// A super-power pickup, in place; counts MatchData.AllSuper.
    ItemObject* CreateAuraItem(engine::Vector3 position);

    // -- Interface effects ------------------------------------------------------------
    /// The upgrade effect, under the dialog layer, at `rect`'s position.
    engine::GameObject* StartPowupEffect(engine::RectTransform* rect);
    /// The star effect, under the dialog layer, for `rect`; the effect's own behaviour
    /// (built with the effects) flies it there after `delay` seconds.
    engine::GameObject* StartStarEffect(engine::RectTransform* rect, float delay);

    // -- Lookups ----------------------------------------------------------------------
    /// Power core icon: PowerCore1 for rank 1, PowerCore for rank 0, PowerCore2 for any other.
    const engine::Sprite* GetPowerCoreSprite(int rank, int id) const;
    /// Skill icon of `part`: 0 its own skill, 1 its kind's "S" icon, 2 its "SS" icon;
    /// SpriteMainShipSkillS for every other case.
    const engine::Sprite* GetSkillSprite(const Part& part, int skillId) const;
    /// The template of main ship (MAIN) or sub ship (SUB) `id`; null otherwise.
    const engine::GameObject* ShipTemplate(PartType type, int id) const;

    /// Entry `index` of `items`, or null outside it.
    template <class T>
    static T At(const std::vector<T>& items, int index) {
        return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : T{};
    }

private:
    /// A live pickup from `tmpl` at `position`; null (logged once per `what`) when it cannot be made.
    ItemObject* Spawn(const Template& tmpl, engine::Vector3 position, const char* what);
    /// A part pickup: `tmpl` at `position`, popping out, with icon `icons[id]` and Id `id`.
    ItemObject* CreatePartItem(const Template& tmpl, const Sprites& icons, engine::Vector3 position, int id,
                               const char* what);
    /// An effect from `tmpl` under the dialog layer at `rect`'s position.
    engine::GameObject* StartEffect(const Template& tmpl, engine::RectTransform* rect, const char* what);
    void ReportOnce(const std::string& problem);

    std::vector<std::string> _reported;
};

}  // namespace game
