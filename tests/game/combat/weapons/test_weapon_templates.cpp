// The authored weapons and projectiles: every template loads; each side's shots sit on
// its own layer (the enemies' tagged for the clearers), are drawn from the art and
// carry colliders a little smaller than their picture; each weapon fires shots of its
// own side; and real templates fire, hit and spark together.
#include <filesystem>
#include <string>

#include "WeaponTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/combat/weapons/ConeShooting.h"
#include "game/combat/weapons/RocketLaserShooting.h"
#include "game/combat/weapons/RocketShooting.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVEX_ASSETS_DIR) / "templates" / folder)) {
        if (entry.path().extension() == ".json")
            paths.push_back("templates/" + folder + "/" + entry.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool IsEnemySide(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.rfind("enemy_", 0) == 0 || name == "bomb_rocket" || name == "rocket_laser" || name == "flame" ||
           name == "lightning_fence";
}

/// Width and height of a collider's shape in its object's space.
engine::Vector2 ShapeSize(const engine::Collider2D* c) {
    if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c))
        return {2 * circle->radius, 2 * circle->radius};
    if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) return box->size;
    if (auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(c)) return capsule->size;
    return {0, 0};
}

class Templates : public weapon_test::WeaponFixture {};

TEST_F(Templates, EveryWeaponAndProjectileTemplateLoads) {
    for (const char* folder : {"templates/projectiles", "templates/weapons"}) {
        std::vector<std::string> messages;
        for (const engine::AssetProblem& p : engine::CheckTemplates(engine().resources(), folder))
            messages.push_back(p.Message());
        EXPECT_TRUE(messages.empty()) << folder << ":\n" << ::testing::PrintToString(messages);
    }
}

TEST_F(Templates, ShotsSitOnTheirSidesLayerAndAreALittleSmallerToHitThanToSee) {
    for (const std::string& path : TemplatesIn("projectiles")) {
        const engine::GameObject* t = engine().resources().LoadTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        const bool bullet = t->GetComponent<game::Bullet>() || t->GetComponent<game::RocketBullet>();
        if (!bullet) continue;  // the fence, the flame, the visual laser
        if (IsEnemySide(path)) {
            EXPECT_EQ(t->layer, game::GameLayers::ENEMY_BULLET) << path;
            EXPECT_EQ(t->tag, "Projectile") << path << ": the clearers find enemy shots by their tag";
        } else {
            EXPECT_EQ(t->layer, game::GameLayers::PLAYER_BULLET) << path;
            EXPECT_NE(t->tag, "Projectile") << path;
        }
        const auto* view = t->GetComponent<engine::SpriteRenderer>();
        const auto* collider = t->GetComponent<engine::Collider2D>();
        ASSERT_TRUE(view && view->sprite) << path;
        ASSERT_NE(collider, nullptr) << path;
        const std::string art = IsEnemySide(path) ? "enemybullets/" : "projectiles/";
        EXPECT_TRUE(view->sprite->name.find(art) != std::string::npos || path.find("core_burst") != std::string::npos)
            << path << " is drawn with " << view->sprite->name;
        const engine::Vector2 picture = view->sprite->size();
        const engine::Vector2 shape = ShapeSize(collider);
        EXPECT_LT(shape.x, picture.x) << path;
        EXPECT_LT(shape.y, picture.y) << path;
        EXPECT_GT(shape.x, picture.x * 0.5f) << path << ": not so small that shots slip through";
        if (const auto* b = t->GetComponent<game::Bullet>()) {
            EXPECT_TRUE(b->BulletExplo) << path << " sparks when it hits";
        }
    }
}

TEST_F(Templates, EachWeaponFiresShotsOfItsOwnSide) {
    for (const std::string& path : TemplatesIn("weapons")) {
        const engine::GameObject* t = engine().resources().LoadTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        const auto* weapon = t->GetComponent<game::CharacterShooting>();
        if (!weapon) continue;  // the sixth sub ship's beam fires no shots
        std::vector<const engine::GameObject*> shots = {weapon->BulletTemplate.get()};
        if (const auto* rockets = dynamic_cast<const game::RocketShooting*>(weapon))
            shots = {rockets->RocketBullet.get(), rockets->RocketBulletAdvance.get()};
        for (const engine::GameObject* shot : shots) {
            if (!shot) continue;
            EXPECT_EQ(shot->layer, IsEnemySide(path) ? game::GameLayers::ENEMY_BULLET : game::GameLayers::PLAYER_BULLET)
                << path << " fires " << shot->name;
        }
    }
}

TEST_F(Templates, AnAuthoredEnemyConeFiresItsWarmShotsWhichSparkOnTheShip) {
    auto rig = Armed<game::ConeShooting>(Stats(3, 8, 1, 0, game::IngameType::MAIN_FIGHTER), {{0, 0, 0}}, nullptr);
    engine::Destroy(rig.weapon->gameObject());
    Frame();
    auto* cone = engine::InstantiateTemplate<game::ConeShooting>("templates/weapons/enemy_cone", rig.part->transform());
    ASSERT_NE(cone, nullptr);
    cone->Setup(rig.part, rig.owner);
    cone->MakeAShot(rig.guns[0], 0);
    std::vector<game::Bullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]->gameObject()->name, "enemy_round_m (1)");
    EXPECT_EQ(shots[0]->Side(), game::IngameType::MAIN_FIGHTER);

    auto* ship = Target<weapon_test::RecordingShip>("Player", {0, -3, 0}, game::GameLayers::PLAYER);
    shots[1]->OnTriggerEnter2D(ship->GetComponent<engine::Collider2D>());
    EXPECT_EQ(ship->hits, (std::vector<float>{8}));
    const std::vector<game::HitEffect*> fx = engine::FindObjectsOfType<game::HitEffect>();
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]->gameObject()->name, "HitWarm (1)");
    Seconds(0.5f);
    EXPECT_TRUE(engine::FindObjectsOfType<game::HitEffect>().empty()) << "the spark went back to its pool";
    EXPECT_EQ(game::VornPool::Find(engine().resources().LoadTemplate("templates/projectiles/effects/hit_warm"))
                  ->inactive.size(),
              1u);
}

}  // namespace
