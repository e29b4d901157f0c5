// A look at the authored weapons and projectiles: a moment of play built from the real
// templates — the player's row of shots and laser, an enemy's fan of shots, a ring, a
// big bullet, a bomb rocket, a lightning fence between two pods and a flame — drawn by
// the software renderer to a PNG (printed, so a person can open it) and checked where it
// matters: the player's shots read cool, the enemies' warm, and the beams are drawn.
#include <functional>

#include "WeaponTestSupport.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "game/combat/projectiles/LightningStatic.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/combat/weapons/ConeShooting.h"
#include "game/combat/weapons/LaserShooting.h"
#include "game/combat/weapons/SphereShooting.h"
#include "game/combat/weapons/StraightShooting.h"
#include "support/ScreenProbe.h"

namespace {

using engine::Vector3;
using test_support::Rgb;

class Visual : public weapon_test::WeaponFixture {
protected:
    void SetUp() override {
        engine().render().SetBackend(probe.Backend());
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.02f, 0.03f, 0.06f);
    }
    /// A gunner at `at` with one part and the weapon template `weapon`, its muzzle at `muzzle`.
    template <class W>
    W* Gunner(const char* weapon, Vector3 at, game::PartInfo stats, Vector3 muzzle = {},
              game::CharacterType kind = game::CharacterType::ENEMY_MEDIUM) {
        auto rig = Armed<game::StraightShooting>(stats, {muzzle}, nullptr, kind, at);
        rig.owner->IsShoot = false;
        engine::Destroy(rig.weapon->gameObject());
        auto* w = engine::InstantiateTemplate<W>(std::string("templates/weapons/") + weapon, rig.part->transform());
        EXPECT_NE(w, nullptr) << weapon;
        w->Setup(rig.part, rig.owner);
        gun = rig.guns[0];
        return w;
    }
    /// The pixel at world (wx, wy), 100 pixels a unit from the centre of the output.
    Rgb At(float wx, float wy) { return probe.At(static_cast<int>(360 + wx * 100), static_cast<int>(640 - wy * 100)); }
    /// Pixels in a world rectangle satisfying `pred`.
    int Count(float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& pred) {
        int n = 0;
        for (float y = y0; y < y1; y += 0.01f)
            for (float x = x0; x < x1; x += 0.01f) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    static bool Bright(Rgb c) { return c.r + c.g + c.b > 240; }

    test_support::ScreenProbe probe;
    engine::Transform* gun = nullptr;
};

TEST_F(Visual, AMomentOfPlayShowsCoolPlayerShotsWarmEnemyShotsAndTheBeams) {
    using game::IngameType;
    // The player's side: a row of five shots, volleyed three times, and a laser on the left.
    auto* row =
        Gunner<game::StraightShooting>("straight", {0.4f, -5.0f, 0}, Stats(5, 10, 1, 0), {}, game::CharacterType::SHIP);
    for (int volley = 0; volley < 3; ++volley) {
        row->MakeAShot(gun, 0);
        for (game::Bullet* b : Shots())
            if (b->Side() == IngameType::ENEMY) b->transform()->Translate({0, 1.1f, 0});
    }
    auto* laser =
        Gunner<game::LaserShooting>("laser", {-2.4f, -5.0f, 0}, Stats(3, 10, 5, 0), {}, game::CharacterType::SHIP);
    laser->CharacterParent->IsShoot = true;  // a beam shows while its owner shoots
    auto* target = Target<weapon_test::RecordingEnemy>("Enemy", {-2.4f, 2.5f, 0});
    target->CharacterInfo.CharacterType = game::CharacterType::ENEMY_MEDIUM;

    // The enemies' side: a fan and a ring from above, a big bullet, a bomb rocket.
    game::PartInfo hostile = Stats(7, 10, 5, 0, IngameType::MAIN_FIGHTER);
    auto* fan = Gunner<game::ConeShooting>("enemy_cone", {0.8f, 4.6f, 0}, hostile, {0, -0.4f, 0});
    fan->MakeAShot(gun, 0);
    for (game::Bullet* b : Shots())
        if (b->Side() == IngameType::MAIN_FIGHTER) b->transform()->Translate({0, 1.6f, 0});
    hostile.BulletAmount = hostile.MaxBulletAmount = 12;
    auto* ring = Gunner<game::SphereShooting>("enemy_ring", {2.2f, 1.2f, 0}, hostile, {0, -0.3f, 0});
    ring->NumBulletOrb = 1;
    ring->MakeAShot(gun, 0);
    for (game::Bullet* b : Shots())
        if (b->gameObject()->name.rfind("enemy_round_m", 0) == 0 && b->transform()->position().y < 1.5f &&
            b->transform()->position().x > 1.5f)
            b->transform()->Translate({0, 0.7f, 0});
    fan->CreateBullet(engine().resources().LoadTemplate("templates/projectiles/enemy_big"), {-0.6f, 0.6f, 0},
                      {0, 0, 180});
    auto* rocket =
        engine::InstantiateTemplate<game::RocketBullet>("templates/projectiles/bomb_rocket", level->transform());
    ASSERT_NE(rocket, nullptr);
    rocket->transform()->SetPosition({1.6f, -1.6f, 0});
    rocket->SetInfo(0);
    rocket->enabled();

    // A lightning fence between two pods, and a burning flame.
    engine::GameObject* pair = engine::GameObject::Create("Pair", level->transform());
    pair->transform()->SetPosition({-1.2f, 3.6f, 0});
    auto* owner = pair->AddComponent<game::Character>();
    for (float x : {-0.7f, 0.7f}) {
        auto* pod = engine::GameObject::Create("Pod", pair->transform())->AddComponent<game::MainPart>();
        pod->transform()->SetLocalPosition({x, 0, 0});
        owner->MainParts.emplace_back(pod);
    }
    ASSERT_NE(engine::InstantiateTemplate("templates/projectiles/lightning_fence", pair->transform()), nullptr);
    engine::GameObject* flame = engine::InstantiateTemplate("templates/projectiles/flame", level->transform());
    ASSERT_NE(flame, nullptr);
    flame->transform()->SetPosition({2.6f, 5.6f, 0});

    // Freeze the shots where they are and let the beams, the fence and the flame draw.
    engine::Time::timeScale = 0.0f;
    Frames(2);
    flame->SetActive(true);
    engine::Time::timeScale = 0.001f;
    Frames(3);
    ASSERT_NO_FATAL_FAILURE(probe.Shoot("weapons_visual.png"));

    const auto cool = [](Rgb c) { return Bright(c) && c.b > c.r + 30; };
    const auto warm = [](Rgb c) { return Bright(c) && c.r > c.b + 30; };
    // The player's shots (x −0.2 … 1.0, y −4.6 … −1.2) read cool, nothing warm among them.
    EXPECT_GT(Count(-0.3f, -4.6f, 1.1f, -1.2f, cool), 300);
    EXPECT_LT(Count(-0.3f, -4.6f, 1.1f, -1.2f, warm), 10);
    // The enemies' fan (below its gunner at x 0.8, y 2.4 … 4.2) reads warm.
    EXPECT_GT(Count(-0.6f, 2.2f, 2.2f, 4.2f, warm), 200);
    EXPECT_LT(Count(-0.6f, 2.2f, 2.2f, 4.2f, cool), 20);
    // The laser climbs from its gun to the enemy it stops at, and no further.
    EXPECT_GT(Count(-2.55f, -2.0f, -2.25f, 1.5f, cool), 500);
    EXPECT_LT(Count(-2.55f, 3.2f, -2.25f, 5.5f, Bright), 20);
    // The fence glows between its pods.
    EXPECT_GT(Count(-1.7f, 3.45f, -0.7f, 3.75f, Bright), 300);
}

}  // namespace
