// When a weapon fires: the first volley half an interval (plus its own delay) after
// setup, then one per interval; the warning second before each volley; the owner's
// shooting switch freezing the cadence; ordinary and alternate volleys taking turns;
// restarts; the main guns' doubled rate in super mode; what every launched shot gets
// from its weapon; and a weapon without owner (or destroyed) firing nothing.
#include <string>

#include "WeaponTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/projectiles/FollowTargetBullet.h"
#include "game/combat/projectiles/StraightBullet.h"
#include "game/combat/weapons/ConeShooting.h"
#include "game/combat/weapons/SecondShooting.h"
#include "game/combat/weapons/SphereShooting.h"
#include "game/combat/weapons/StraightShooting.h"

namespace {

using game::CharacterType;

/// An alternate volley that counts its phases.
class CountingSecond : public game::SecondShooting {
public:
    int prepares = 0;
    int shots = 0;
    void OnPrepare(bool) override { ++prepares; }
    void OnShoot() override { ++shots; }
};

class Cadence : public weapon_test::WeaponFixture {
protected:
    engine::GameObject* shot = LongLived(ShotTemplate<game::StraightBullet>("Shot"));

    static engine::GameObject* LongLived(engine::GameObject* t) {
        t->GetComponent<game::Bullet>()->TimeAlive = 100.0f;  // shots stay to be counted
        return t;
    }

    /// Game times (from now) of the volleys within `seconds`, read from the shots launched.
    std::vector<float> VolleyTimes(float seconds) {
        std::vector<float> volleys;
        for (float t : LaunchTimes(seconds))
            if (volleys.empty() || t - volleys.back() > 1e-3f) volleys.push_back(t);
        return volleys;
    }
};

TEST_F(Cadence, FirstVolleyAfterHalfAnIntervalAndItsDelayThenOnePerInterval) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 10, 1.0f), {{0, 0, 0}}, shot);
    rig.weapon->DelayShooting = 0.3f;
    rig.weapon->Setup(rig.part, rig.owner);
    const std::vector<float> volleys = VolleyTimes(2.9f);
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_NEAR(volleys[0], 0.8f, 1.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(volleys[1] - volleys[0], 1.0f, 1.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(volleys[2] - volleys[1], 1.0f, 1.0f / 60.0f + 1e-3f);
}

TEST_F(Cadence, TheWarningEffectShowsDuringTheLastSecondAndTheCallbackRunsAtEveryVolley) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 10, 3.0f), {{0, 0, 0}}, shot);
    engine::GameObject* warning = engine::GameObject::Create("Warning", rig.part->transform());
    rig.weapon->EffectBeforeShoot = warning;
    int volleys = 0;
    rig.weapon->ShootCallBack = [&volleys] { ++volleys; };
    rig.weapon->Setup(rig.part, rig.owner);  // first volley 1.5 s from now
    EXPECT_FALSE(warning->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(warning->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(warning->activeSelf()) << "within the last second";
    Seconds(1.0f);
    EXPECT_EQ(volleys, 1);
    EXPECT_FALSE(warning->activeSelf()) << "hidden at the volley";
    Seconds(3.0f);
    EXPECT_EQ(volleys, 2);
}

TEST_F(Cadence, HoldingFireFreezesTheCadenceAndAnOverdueVolleyFiresAtOnce) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 10, 1.0f), {{0, 0, 0}}, shot);
    rig.owner->IsShoot = false;
    Seconds(3.0f);
    EXPECT_TRUE(Shots().empty());
    rig.owner->IsShoot = true;
    Frame();
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(Cadence, OrdinaryAndAlternateVolleysTakeTurnsAndOnlyAlternatesAreWarnedFor) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 10, 2.0f), {{0, 0, 0}}, shot);
    auto* second = engine::GameObject::Create("Second", rig.part->transform())->AddComponent<CountingSecond>();
    rig.weapon->SecondShooting = second;
    rig.weapon->Setup(rig.part, rig.owner);  // first volley after 1 s: ordinary

    Seconds(1.05f);
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_EQ(second->shots, 0);
    EXPECT_EQ(second->prepares, 0) << "no warning before an ordinary volley";

    Seconds(2.0f);  // the alternate one
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_EQ(second->shots, 1);
    EXPECT_GT(second->prepares, 50) << "warned on every frame of the last second";
    const int prepares = second->prepares;

    Seconds(2.0f);  // ordinary again
    EXPECT_EQ(Shots().size(), 2u);
    EXPECT_EQ(second->shots, 1);
    EXPECT_EQ(second->prepares, prepares);
}

TEST_F(Cadence, ARestartWaitsItsDelayAndBeginsWithAnOrdinaryVolley) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 10, 5.0f), {{0, 0, 0}}, shot);
    auto* second = engine::GameObject::Create("Second", rig.part->transform())->AddComponent<CountingSecond>();
    rig.weapon->SecondShooting = second;
    rig.weapon->DelayShooting = 0.5f;
    rig.weapon->_secondShooting = true;
    rig.weapon->ResetGun();
    EXPECT_FALSE(rig.weapon->_secondShooting);
    EXPECT_NEAR(rig.weapon->_nextFire, engine::Time::time + 0.5f, 1e-4f);
    const std::vector<float> volleys = VolleyTimes(1.0f);
    ASSERT_EQ(volleys.size(), 1u);
    EXPECT_NEAR(volleys[0], 0.5f, 1.0f / 60.0f + 1e-3f);
    EXPECT_EQ(second->shots, 0);
}

TEST_F(Cadence, MainGunsFireTwiceAsOftenInSuperMode) {
    struct Case {
        bool mainGun;
        bool aura;
        float interval;
    };
    const Case cases[] = {{true, false, 0.8f}, {true, true, 0.4f}, {false, true, 0.8f}};
    for (const Case& c : cases) {
        auto rig = Armed<game::StraightShooting>(Stats(1, 10, 0.8f), {{0, 0, 0}}, shot, CharacterType::SHIP);
        if (c.mainGun) {
            // The main ship's guns are of the WeaponMainPlayer kind.
            auto* gun =
                engine::GameObject::Create("MainGun", rig.owner->transform())->AddComponent<game::WeaponMainPlayer>();
            gun->PartInfo = rig.part->PartInfo;
            gun->Setup(rig.owner);
            rig.weapon->Setup(gun, rig.owner);
        }
        rig.owner->IsAura = c.aura;
        EXPECT_FLOAT_EQ(rig.weapon->GetFireRate(), c.interval) << c.mainGun << c.aura;
    }
}

TEST_F(Cadence, ShotsTakeTheWeaponsSpriteSortingOrderAndStats) {
    game::PartInfo stats = Stats(1, 12.0f, 1.0f, 5.0f);
    stats.BulletAccelSpeed = 2.0f;
    stats.BulletMaxSpeed = 9.0f;
    stats.BulletMinSpeed = 1.0f;
    auto rig = Armed<game::StraightShooting>(stats, {{0, 0, 0}}, shot);
    engine::Sprite sprite;
    sprite.name = "replacement";
    struct Case {
        bool above;
        const engine::Sprite* sprite;
        int order;
    };
    for (const Case& c : {Case{true, &sprite, 10}, Case{false, nullptr, -2}}) {
        engine::GameObject* view = engine::World::CreateTemplateObject("Viewed");
        view->AddComponent<engine::SpriteRenderer>();
        view->AddComponent<game::StraightBullet>();
        rig.weapon->AboveEnemy = c.above;
        rig.weapon->BulletSprite = c.sprite;
        game::Bullet* b = rig.weapon->CreateBullet(view, {1, 2, 0}, {0, 0, 45});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->SpriteView->sortingOrder, c.order);
        EXPECT_EQ(b->SpriteView->sprite, c.sprite);
        EXPECT_EQ(b->transform()->parent(), level->transform()) << "under the owner's parent";
        EXPECT_EQ(b->transform()->position(), (engine::Vector3{1, 2, 0}));
        EXPECT_TRUE(weapon_test::SameAngle(b->transform()->eulerAngles().z, 45));
        EXPECT_FLOAT_EQ(b->_damage, 12.0f);
        EXPECT_FLOAT_EQ(b->BulletSpeed, 5.0f);
        EXPECT_FLOAT_EQ(b->_bulletAccel, 2.0f);
        EXPECT_FLOAT_EQ(b->_bulletMaxSpeed, 9.0f);
        EXPECT_FLOAT_EQ(b->_bulletMinSpeed, 1.0f);
        EXPECT_EQ(b->Side(), game::IngameType::ENEMY);
        EXPECT_EQ(b->WeaponParrent.get(), rig.part);
        b->Destruction();
        Frame();
        engine::World::DestroyTemplate(view);
    }
}

TEST_F(Cadence, AWeaponWithoutOwnerSpawnsNothingAndADestroyedOnesPendingShotsNeverLeave) {
    auto rig = Armed<game::SphereShooting>(Stats(4), {{0, -1, 0}}, shot);
    rig.weapon->TimeDelay = 0.2f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_EQ(Shots().size(), 1u);
    engine::Destroy(rig.part->gameObject());  // the part and its weapon go; the owner stays
    Seconds(1.0f);
    EXPECT_EQ(Shots().size(), 1u) << "the remaining shots of the volley died with the weapon";

    auto lonely = Armed<game::StraightShooting>(Stats(1), {{0, 0, 0}}, shot);
    engine::Destroy(lonely.owner->gameObject());
    Frame();
    auto* orphan = engine::GameObject::Create("Orphan")->AddComponent<game::StraightShooting>();
    EXPECT_EQ(orphan->CreateBullet(shot, {0, 0, 0}, {0, 0, 0}), nullptr);
    orphan->_nextFire = 0.0f;
    Frames(2);
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(Cadence, AConeThatTurnsItsPartSwingsItTwentyDegreesAndBackAtEachVolley) {
    auto rig = Armed<game::ConeShooting>(Stats(3, 10, 2.0f), {{0, 0, 0}}, shot);
    rig.weapon->IsRotateParent = true;
    rig.weapon->_nextFire = 0.0f;
    float widest = 0.0f;
    int widestFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {  // the volley, then the swing
        Frame();
        const float a = weapon_test::Wrap(rig.part->transform()->localEulerAngles().z + 180.0f) - 180.0f;
        if (a > widest) widest = a, widestFrame = frame;
    }
    EXPECT_NEAR(widest, 20.0f, 0.01f);
    EXPECT_NEAR(static_cast<float>(widestFrame) / 60.0f, 0.3f, 2.0f / 60.0f) << "out over 0.3 s";
    EXPECT_NEAR(weapon_test::Wrap(rig.part->transform()->localEulerAngles().z + 180.0f) - 180.0f, 0.0f, 0.5f);

    auto still = Armed<game::ConeShooting>(Stats(3, 10, 2.0f), {{0, 0, 0}}, shot);
    still.weapon->IsRotateParent = false;
    still.weapon->_nextFire = 0.0f;
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(still.part->transform()->localEulerAngles().z, 0.0f);
}

TEST_F(Cadence, AutoTrackingGivesEveryHomingShotATargetAtLaunch) {
    PlayField();
    game::PlayController* play = Match();
    auto* enemy = Target<weapon_test::RecordingEnemy>("Enemy", {1, 2, 0});
    enemy->CharacterInfo.Hp = 50;
    play->ListEnemy.emplace_back(enemy);
    Frame();
    engine::GameObject* homing = LongLived(ShotTemplate<game::FollowTargetBullet>("Homing"));
    auto rig = Armed<game::ConeShooting>(Stats(3), {{0, -3, 0}}, homing, CharacterType::SHIP);
    rig.owner->IsShoot = false;
    rig.weapon->IsDelay = false;
    rig.weapon->IsAutoTracking = true;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    std::vector<game::Bullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (game::Bullet* b : shots) EXPECT_EQ(static_cast<game::FollowTargetBullet*>(b)->Target.get(), enemy);

    rig.weapon->IsAutoTracking = false;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    shots = Shots();
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_EQ(static_cast<game::FollowTargetBullet*>(shots[5])->Target.get(), nullptr);
}

}  // namespace
