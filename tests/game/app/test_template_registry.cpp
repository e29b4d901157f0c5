// The template registry: the shipped registry and the boot's templates load cleanly,
// the coin burst (pieces, values, the match's pickup list and the coins offered, also
// for 0 pieces), the other pickup factories and their counts, a factory without its
// template, and the sprite lookups by rank and by skill.
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/TemplateController.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/record/Part.h"
#include "game/rules/DataManager.h"

namespace {

using boot_test::EngineFixture;
using boot_test::RootFixture;

// Each path is checked on its own under a trace that names it, so one broken template doesn't hide
// the state of the ones after it.
TEST_F(EngineFixture, TheBootTemplatesLoadWithoutAProblem) {
    for (const char* path : {"templates/app/game_controller", "templates/app/template_controller",
                             "templates/app/remote_config_manager", "templates/screens/vn", "templates/screens/splash",
                             "templates/screens/load", "templates/screens/main", "templates/screens/play"}) {
        SCOPED_TRACE(path);
        std::vector<std::string> messages;
        for (const auto& p : engine().resources().CheckTemplate(path)) messages.push_back(p.Message());
        // The streamed front() is evaluated only when the expectation fails, which means the list
        // has at least one message. With an empty list it is never reached.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// Reads the registry that the root fixture's boot puts behind GameController, not one filled by
// hand as in the tests below. The size assertion stops the test before the loop asks for ids 0 to
// 3.
TEST_F(RootFixture, TheShippedRegistryHoldsTheIconsAndSkeletonsThatExist) {
    game::TemplateController* t = game::GameController::TemplateController.get();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->PowerCore.size(), 4u);
    // For one id the icons of neighbouring ranks must differ, which catches a rank list filled
    // with the sprites of the rank before it.
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(t->GetPowerCoreSprite(0, id), nullptr);
        EXPECT_NE(t->GetPowerCoreSprite(0, id), t->GetPowerCoreSprite(1, id));
        EXPECT_NE(t->GetPowerCoreSprite(1, id), t->GetPowerCoreSprite(2, id));
    }
    EXPECT_EQ(t->ShipsConstructAsset.size(), 6u);
    EXPECT_EQ(t->ShipsIngameAsset.size(), 6u);
    for (const auto* skeleton : t->ShipsIngameAsset) EXPECT_NE(skeleton, nullptr);
    EXPECT_EQ(t->ScaleScaleMaterial, engine::SpriteMaterial::Greyscale);
    EXPECT_EQ(t->NormalSpinMaterial, engine::SpriteMaterial::Default);
}

// A bare registry whose five pickup templates are made in code, so these tests don't depend on the
// shipped template files. C++ builds the base fixture first and tears it down last, so the
// templates are created and destroyed while it still exists.
class Pickups : public boot_test::EngineFixture {
protected:
    Pickups() {
        // Each pair holds the address of a member pointer, so writing through tmpl fills coin,
        // powerUp and the others. Their nullptr initialisers have already run by the time the
        // constructor body starts and can't undo this.
        for (auto [tmpl, kind] : {std::pair{&coin, game::ItemType::GOLD}, std::pair{&powerUp, game::ItemType::POWER_UP},
                                  std::pair{&shipItem, game::ItemType::SHIP}, std::pair{&regen, game::ItemType::REGEN},
                                  std::pair{&aura, game::ItemType::AURA}}) {
            *tmpl = engine::World::CreateTemplateObject("Item");
            (*tmpl)->AddComponent<engine::SpriteRenderer>();
            (*tmpl)->AddComponent<game::ItemObject>()->ItemType = kind;
        }
        registry = engine::GameObject::Create("Registry")->AddComponent<game::TemplateController>();
        registry->CoinTemplate = coin;
        registry->PowerUpTemplate = powerUp;
        registry->ShipItemTemplate = shipItem;
        registry->RegenItemTemplate = regen;
        registry->AuraItemTemplate = aura;
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        // The match counters belong to the DataManager singleton and would carry over from an
        // earlier test. The totals expected below count from zero.
        match().Reset();
    }
    // Works from the fixture's own pointers, not the registry's fields, so a test may clear
    // CoinTemplate and the template is still destroyed.
    ~Pickups() override {
        for (engine::GameObject* t : {coin, powerUp, shipItem, regen, aura}) engine::World::DestroyTemplate(t);
    }
    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    // Finds the pickups in the world. The templates are not among them: the test without a coin
    // template expects an empty result while all five still exist.
    static std::vector<game::ItemObject*> Live() { return engine::FindObjectsOfType<game::ItemObject>(); }

    engine::GameObject *coin = nullptr, *powerUp = nullptr, *shipItem = nullptr, *regen = nullptr, *aura = nullptr;
    game::TemplateController* registry = nullptr;
    game::PlayController* play = nullptr;
};

// The cases share one registry and one match, so totals build up: AllCoin goes 12, 17, 24, 33, 43
// and the pickup list grows 3, 4, 4, 4, 8.
TEST_F(Pickups, ACoinBurstSplitsItsValueAndCountsItAsOffered) {
    struct Case {
        float value;
        int pieces;
    };
    float offered = 0;
    size_t listed = 0;
    for (const Case& c : {Case{12, 3}, Case{5, 1}, Case{7, 0}, Case{9, -2}, Case{10, 4}}) {
        SCOPED_TRACE(c.pieces);
        const size_t before = Live().size();
        registry->CreateCoins(c.value, {1.5f, -2.0f}, c.pieces, play);
        offered += c.value;
        // The whole value counts as offered even when nothing is dropped: the case of 7 with 0
        // pieces still takes the total from 17 to 24.
        EXPECT_FLOAT_EQ(match().AllCoin, offered);
        const std::vector<game::ItemObject*> live = Live();
        // The sign is tested before the cast because -2 converted to size_t would become a huge
        // count.
        const size_t made = c.pieces > 0 ? static_cast<size_t>(c.pieces) : 0;
        ASSERT_EQ(live.size(), before + made);
        listed += made;
        ASSERT_EQ(play->ListItem.size(), listed);
        // New pieces are appended, so the last made entries belong to this burst. 12 in 3 pieces
        // gives 4 each, 10 in 4 gives 2.5. With no pieces the loop is skipped, and the division by
        // c.pieces with it.
        for (size_t i = listed - made; i < listed; ++i) {
            game::ItemObject* piece = play->ListItem[i].get();
            ASSERT_NE(piece, nullptr);
            EXPECT_FLOAT_EQ(piece->Value, c.value / static_cast<float>(c.pieces));
            EXPECT_EQ(piece->ItemType, game::ItemType::GOLD);
        }
    }
}

TEST_F(Pickups, TheFactoriesCountWhatTheyMakeAndGivePartPickupsTheirIconAndId) {
    engine::Sprite icons[3];
    // The icon list is indexed by part id, so ids 0 to 2 have an icon. Only the addresses matter
    // here, and blank sprites are enough.
    registry->SpriteShipItem = {&icons[0], &icons[1], &icons[2]};

    game::ItemObject* part = registry->CreateShipItem({0, 3, 0}, 2);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Id, 2);
    EXPECT_EQ(part->SpriteView->sprite, &icons[2]);
    // An id past the icon list still yields a pickup, only without a sprite; the factory neither
    // fails nor reads beyond the list.
    game::ItemObject* beyond = registry->CreateShipItem({0, 3, 0}, 7);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->SpriteView->sprite, nullptr);

    // Both values of the flag add to the same counter, which is why AllPowerUp ends at 2.
    ASSERT_NE(registry->CreatePowerUp({1, 1, 0}, false), nullptr);
    ASSERT_NE(registry->CreatePowerUp({1, 1, 0}, true), nullptr);
    ASSERT_NE(registry->CreateRegenItem({0, 0, 0}), nullptr);
    game::ItemObject* auraItem = registry->CreateAuraItem({-2, 4, 0});
    ASSERT_NE(auraItem, nullptr);
    EXPECT_EQ(auraItem->transform()->position(), (engine::Vector3{-2, 4, 0}));
    EXPECT_EQ(match().AllPowerUp, 2);
    // Regen and aura pickups have counters of their own; the aura one is AllSuper.
    EXPECT_EQ(match().AllRegen, 1);
    EXPECT_EQ(match().AllSuper, 1);
    // Only the coin burst fills the pickup list itself; the callers list the rest.
    EXPECT_TRUE(play->ListItem.empty());
}

TEST_F(Pickups, AFactoryWithoutItsTemplateMakesNothingAndSaysSoOnce) {
    boot_test::LogCapture log;
    registry->CoinTemplate = nullptr;
    registry->DroneItemTemplate = nullptr;
    registry->CreateCoins(20, {0, 0}, 4, play);
    registry->CreateCoins(20, {0, 0}, 4, play);
    // The value is added whether or not a template exists: two bursts of 20 make 40 although no
    // coin was created.
    EXPECT_FLOAT_EQ(match().AllCoin, 40);
    EXPECT_TRUE(play->ListItem.empty());
    EXPECT_EQ(registry->CreateDroneItem({0, 0, 0}, 1), nullptr);
    EXPECT_TRUE(Live().empty());
    int coinMessages = 0;
    // Two calls failed for the same reason, so a count of 1 shows that the second stayed silent.
    for (const auto& l : log.lines) coinMessages += l.find("CoinTemplate") != std::string::npos ? 1 : 0;
    EXPECT_EQ(coinMessages, 1);
    EXPECT_TRUE(log.Contains("DroneItemTemplate is not assigned"));
}

// Needs no engine: the lookup works on a registry built on the stack, and each sprite has its own
// address, which tells which list and index was used.
TEST(TemplateRegistry, PicksThePowerCoreIconByRank) {
    engine::Sprite r0[2], r1[2], r2[2];
    game::TemplateController t;
    t.PowerCore = {&r0[0], &r0[1]};
    t.PowerCore1 = {&r1[0], &r1[1]};
    t.PowerCore2 = {&r2[0], &r2[1]};
    struct Case {
        int rank, id;
        const engine::Sprite* expected;
    };
    // Ranks 0 and 1 have their own lists and any other rank, here 2, 5 and -1, reads PowerCore2.
    // An id outside the two entries gives null, whether too high or negative.
    const Case cases[] = {{0, 1, &r0[1]},  {1, 0, &r1[0]},  {2, 1, &r2[1]},  {5, 0, &r2[0]},
                          {-1, 0, &r2[0]}, {0, 2, nullptr}, {1, -1, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(t.GetPowerCoreSprite(c.rank, c.id), c.expected) << c.rank << "/" << c.id;
}

TEST(TemplateRegistry, PicksTheSkillIconByKindAndSkill) {
    // One separate object per field, so a wrong choice shows up as a different address.
    engine::Sprite main[2], tiny[2], core[2], mainS, mainSS, tinyS, tinySS, coreS, coreSS;
    game::TemplateController t;
    t.SpriteMainShipSkill = {&main[0], &main[1]};
    t.SpriteMainShipSkillS = &mainS;
    t.SpriteMainShipSkillSS = &mainSS;
    t.SpriteTinyShipSkill = {&tiny[0], &tiny[1]};
    t.SpriteTinyShipSkillS = &tinyS;
    t.SpriteTinyShipSkillSS = &tinySS;
    t.SpritePowerCoreSkill = {&core[0], &core[1]};
    t.SpritePowerCoreSkillS = &coreS;
    t.SpritePowerCoreSkillSS = &coreSS;
    struct Case {
        game::PartType type;
        int id, skill;
        const engine::Sprite* expected;
    };
    // Skill 0 indexes the list of the part's kind, 1 takes that kind's S icon and 2 its SS icon.
    // Any other skill, and a part of kind NONE, falls back to the main ship's S icon: SUB with
    // skill 3 gives mainS, not tinyS. The fallback doesn't cover a bad id, so MAIN 5 with skill 0
    // is null.
    const Case cases[] = {
        {game::PartType::MAIN, 1, 0, &main[1]},    {game::PartType::MAIN, 1, 1, &mainS},
        {game::PartType::MAIN, 1, 2, &mainSS},     {game::PartType::MAIN, 1, 3, &mainS},
        {game::PartType::MAIN, 1, -1, &mainS},     {game::PartType::SUB, 0, 0, &tiny[0]},
        {game::PartType::SUB, 0, 1, &tinyS},       {game::PartType::SUB, 0, 2, &tinySS},
        {game::PartType::SUB, 0, 3, &mainS},       {game::PartType::COREPOWER, 1, 0, &core[1]},
        {game::PartType::COREPOWER, 1, 1, &coreS}, {game::PartType::COREPOWER, 1, 2, &coreSS},
        {game::PartType::COREPOWER, 1, 9, &mainS}, {game::PartType::NONE, 0, 0, &mainS},
        {game::PartType::MAIN, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        const game::Part part(c.type, c.id, true);
        EXPECT_EQ(t.GetSkillSprite(part, c.skill), c.expected)
            << static_cast<int>(c.type) << "/" << c.id << "/" << c.skill;
    }
}

}  // namespace
