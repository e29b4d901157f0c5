// The object pool: instances named after their template and a number, reused most
// recently despawned first, placed under the spawner's parent, their tweens killed on
// despawn; stale entries of instances that went with their screen skipped with the
// numbering going on; pools that keep the size one match needs however many matches
// went before; despawning what no pool made destroys it; and AutoDestroy.
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/app/AutoDestroy.h"
#include "game/app/VornPool.h"

namespace {

using game::VornPool;

// Fixture with two templates, so that tests can tell per-pool state from shared state. The pools
// are static and looked up by template pointer, so they outlive a test unless they are reset.
class ObjectPool : public boot_test::EngineFixture {
protected:
    ObjectPool() {
        bullet = engine::World::CreateTemplateObject("Bullet");
        rock = engine::World::CreateTemplateObject("Rock");
    }
    ~ObjectPool() override {
        // The pools go before the templates they are keyed by. The reset also makes numbering
        // start again at 1 for the next test.
        VornPool::Reset();
        engine::World::DestroyTemplate(bullet);
        engine::World::DestroyTemplate(rock);
    }
    engine::GameObject* bullet = nullptr;
    engine::GameObject* rock = nullptr;
};

TEST_F(ObjectPool, NamesEachInstanceAfterItsTemplateAndANumberPerPool) {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(VornPool::Spawn(bullet)->name);
    // Rock gets number 1 although three bullets exist, and the next bullet is 4: each pool counts
    // for itself.
    names.push_back(VornPool::Spawn(rock)->name);
    names.push_back(VornPool::Spawn(bullet)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet (1)", "Bullet (2)", "Bullet (3)", "Rock (1)", "Bullet (4)"}));
}

TEST_F(ObjectPool, ANewTemplateGetsAPoolOfTheDefaultCapacity) {
    EXPECT_EQ(VornPool::Find(bullet), nullptr);
    VornPool::Spawn(bullet);
    // Spawn made this pool on first use; the Find before it returned null and created nothing.
    VornPool::Pool* pool = VornPool::Find(bullet);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inactive.capacity(), static_cast<size_t>(VornPool::DEFAULT_POOL_SIZE));
    // nextId is the number the next new instance will carry, so one spawn leaves it at 2.
    EXPECT_EQ(pool->nextId, 2);
    VornPool::Init(bullet, 50);  // a pool exists: Init changes nothing
    EXPECT_EQ(VornPool::Find(bullet), pool);
    EXPECT_EQ(pool->inactive.capacity(), static_cast<size_t>(VornPool::DEFAULT_POOL_SIZE));
    // A null template is ignored, so the count stays at the one pool for bullet.
    VornPool::Init(nullptr, 5);
    EXPECT_EQ(VornPool::PoolCount(), 1u);
}

TEST_F(ObjectPool, ReusesTheLastDespawnedFirstUnderTheNewParent) {
    engine::GameObject* a = VornPool::Spawn(bullet);
    engine::GameObject* b = VornPool::Spawn(bullet);
    VornPool::Despawn(a);
    VornPool::Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    engine::GameObject* gun = engine::GameObject::Create("Gun");
    gun->transform()->SetPosition({3, 4, 0});
    b->transform()->SetPosition({-1, -1, 0});
    // The inactive list works as a stack: a went in first and b second, so b comes out first, now
    // under the gun.
    EXPECT_EQ(VornPool::Spawn(bullet, gun->transform()), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), gun->transform());
    // Placed without keeping its world position: the local one stays as it was.
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{-1, -1, 0}));
    // With b out, a is next. The list is then empty, so the following spawn has to create an
    // instance, numbered 3.
    EXPECT_EQ(VornPool::Spawn(bullet), a);
    EXPECT_EQ(VornPool::Spawn(bullet)->name, "Bullet (3)");
}

TEST_F(ObjectPool, DespawnKillsTheTweensOfTheObjectAndADoubleDespawnCountsOnce) {
    engine::GameObject* a = VornPool::Spawn(bullet);
    engine::DOMove(a->transform(), {0, 10, 0}, 1.0f);
    // Makes sure a tween was running at all; otherwise the check after Despawn would pass without
    // proving anything.
    ASSERT_TRUE(engine::Tweens::IsTweening(a));
    VornPool::Despawn(a);
    EXPECT_FALSE(engine::Tweens::IsTweening(a));

    // If the second call stored the object again, the next two spawns would hand the same instance
    // to two users. Here the first spawn returns a and the second has to be something else.
    VornPool::Despawn(a);
    EXPECT_EQ(VornPool::Find(bullet)->inactive.size(), 1u);
    EXPECT_EQ(VornPool::Spawn(bullet), a);
    EXPECT_NE(VornPool::Spawn(bullet), a);
}

TEST_F(ObjectPool, DespawningWhatNoPoolMadeDestroysIt) {
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // The Ref turns null once the object is gone, whereas the raw pointer could not be examined
    // after destruction.
    engine::Ref<engine::GameObject> ref(stray);
    VornPool::Despawn(stray);
    // The destruction is complete only after a frame has run, so the reference is checked after
    // it.
    Frame();
    EXPECT_EQ(ref.get(), nullptr);

    // A copy of a pooled instance is not pooled either.
    engine::GameObject* copy = engine::Instantiate(VornPool::Spawn(bullet));
    engine::Ref<engine::GameObject> copyRef(copy);
    VornPool::Despawn(copy);
    Frame();
    EXPECT_EQ(copyRef.get(), nullptr);
    // The original is still in use and its copy was destroyed, so nothing may have landed in
    // bullet's pool.
    EXPECT_TRUE(VornPool::Find(bullet)->inactive.empty());
}

// Pool entries can outlive their objects, because the pools are static while a screen's objects
// are destroyed with the screen. Spawn has to drop such entries rather than return them.
TEST_F(ObjectPool, InstancesThatWentWithTheirScreenAreSkippedAndTheNumberingGoesOn) {
    // Static storage lets the builder lambda reach it without a capture; the builder runs again on
    // the second load and points it at the new level.
    static engine::Ref<engine::GameObject> s_level;
    engine().screens().Register("Play", [] { s_level = engine::GameObject::Create("Level"); });
    engine().screens().LoadAsync("Play");
    Frames(2);
    engine::GameObject* level = s_level.get();
    ASSERT_NE(level, nullptr);
    std::vector<engine::GameObject*> made;
    // Parented to the level, so the bullets are destroyed together with it, even while they lie
    // inactive in the pool.
    for (int i = 0; i < 3; ++i) made.push_back(VornPool::Spawn(bullet, level->transform()));
    for (engine::GameObject* go : made) VornPool::Despawn(go);
    ASSERT_EQ(VornPool::Find(bullet)->inactive.size(), 3u);
    // Taken before the reload, because the raw pointers in made dangle once the level is gone.
    const std::vector<engine::Ref<engine::GameObject>> old(made.begin(), made.end());

    engine().screens().LoadAsync("Play");  // a new match: the old level and its bullets go
    Frames(2);
    for (const auto& ref : old) EXPECT_FALSE(ref);
    engine::GameObject* fresh = VornPool::Spawn(bullet);
    // The number comes from nextId and not from the length of the list: three dead entries were
    // dropped, and the new instance is still 4, not 1.
    EXPECT_EQ(fresh->name, "Bullet (4)");
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_TRUE(VornPool::Find(bullet)->inactive.empty());
}

// Destroy is followed by Spawn with no frame in between, so the pool must also turn down an entry
// that is only marked for destruction.
TEST_F(ObjectPool, AnInstanceDestroyedThisFrameIsNotHandedOut) {
    engine::GameObject* a = VornPool::Spawn(bullet);
    VornPool::Despawn(a);
    engine::Destroy(a);
    engine::GameObject* b = VornPool::Spawn(bullet);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->name, "Bullet (2)");
}

// Preload creates the instances under the parent and leaves them inactive in the pool, using up
// numbers 1 to 5, so nextId becomes 6. All five stay children of the parent.
TEST_F(ObjectPool, PreloadLeavesReadyInstances) {
    engine::GameObject* parent = engine::GameObject::Create("Pool");
    VornPool::Preload(rock, parent->transform(), 5);
    VornPool::Pool* pool = VornPool::Find(rock);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inactive.size(), 5u);
    EXPECT_GE(pool->inactive.capacity(), 5u);
    EXPECT_EQ(pool->nextId, 6);
    EXPECT_EQ(parent->transform()->childCount(), 5);
    EXPECT_EQ(VornPool::Spawn(rock)->name, "Rock (5)");  // the last one despawned
}

TEST_F(ObjectPool, APrewarmedPoolServesABurstWithoutCreatingAndADryOneGrowsByAChunk) {
    engine::GameObject* parent = engine::GameObject::Create("Level");
    // The return value is the number newly created. The argument is a target for ready instances,
    // not an amount to add, so asking for 40 again gives 0.
    EXPECT_EQ(VornPool::Preload(bullet, parent->transform(), 40), 40);
    EXPECT_EQ(VornPool::Preload(bullet, parent->transform(), 40), 0);  // already ready: nothing more
    // A running total, so the checks below compare differences from this point.
    const long long made = VornPool::InstancesCreated();
    std::vector<engine::GameObject*> burst;
    for (int i = 0; i < 40; ++i) burst.push_back(VornPool::Spawn(bullet, parent->transform()));
    EXPECT_EQ(VornPool::InstancesCreated(), made);
    for (engine::GameObject* b : burst) EXPECT_TRUE(b && b->activeSelf());
    // One past the peak: a quarter of what the pool has comes ready beside it.
    EXPECT_NE(VornPool::Spawn(bullet, parent->transform()), nullptr);
    VornPool::Pool* pool = VornPool::Find(bullet);
    // The pool had made 40. The 41st request creates its own instance plus 40 / GROWTH_DIVISOR
    // spares; at a quarter that is 10 spares, 11 new objects in all.
    EXPECT_EQ(VornPool::InstancesCreated(), made + 1 + 40 / VornPool::GROWTH_DIVISOR);
    EXPECT_EQ(pool->inactive.size(), static_cast<size_t>(40 / VornPool::GROWTH_DIVISOR));
    // The list has room for every instance the pool ever made, so returning all of them at once
    // needs no reallocation.
    EXPECT_GE(pool->inactive.capacity(), static_cast<size_t>(pool->created));
    for (engine::GameObject* b : burst) VornPool::Despawn(b);
    EXPECT_EQ(VornPool::InstancesCreated(), made + 1 + 40 / VornPool::GROWTH_DIVISOR);
}

TEST_F(ObjectPool, MatchAfterMatchAPoolStaysTheSizeOneMatchNeeds) {
    // Each match: its level is prewarmed with 40, a burst needs 41, the dry pool grows by
    // a chunk, and the level goes with its screen. What the pool makes and holds must not
    // depend on how many matches came before.
    static engine::Ref<engine::GameObject> s_level;
    engine().screens().Register("Play", [] { s_level = engine::GameObject::Create("Level"); });
    const int chunk = 40 / VornPool::GROWTH_DIVISOR;
    size_t firstRoom = 0;
    for (int match = 0; match < 6; ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        engine().screens().LoadAsync("Play");
        Frames(2);
        engine::GameObject* level = s_level.get();
        ASSERT_NE(level, nullptr);
        const long long before = VornPool::InstancesCreated();
        VornPool::Preload(bullet, level->transform(), 40);
        for (int i = 0; i < 41; ++i) ASSERT_NE(VornPool::Spawn(bullet, level->transform()), nullptr);
        VornPool::Pool* pool = VornPool::Find(bullet);
        EXPECT_EQ(VornPool::InstancesCreated() - before, 41 + chunk);
        EXPECT_EQ(pool->alive, 41 + chunk);
        EXPECT_EQ(pool->inactive.size(), static_cast<size_t>(chunk));
        EXPECT_GE(pool->inactive.capacity(), static_cast<size_t>(pool->alive)) << "every instance can come back";
        if (match == 0) firstRoom = pool->inactive.capacity();
        EXPECT_EQ(pool->inactive.capacity(), firstRoom) << "the stack keeps the room of one match";
    }
    engine().screens().LoadAsync("Play");
    Frames(2);
    EXPECT_EQ(VornPool::Find(bullet)->alive, 0);
}

// After Reset the instance no longer belongs to a pool, so Despawn destroys it like any stray
// object and does not bring a pool back into being.
TEST_F(ObjectPool, InstancesOfAnEarlierRunAreNotReturnedToAPoolThatIsGone) {
    engine::GameObject* a = VornPool::Spawn(bullet);
    engine::Ref<engine::GameObject> ref(a);
    VornPool::Reset();
    VornPool::Despawn(a);
    Frame();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(VornPool::PoolCount(), 0u);
}

// -- AutoDestroy -------------------------------------------------------------------------

class AutoDestroyTest : public boot_test::EngineFixture {
protected:
    // The object is inactive while the component is added and its time set, so the count begins at
    // the final SetActive with the right time. With active false it never begins.
    engine::GameObject* Effect(float seconds, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create("Spark");
        go->SetActive(false);
        go->AddComponent<game::AutoDestroy>()->DestructionTime = seconds;
        go->SetActive(active);
        return go;
    }
};

// The first object is alive at 0.4 s and gone by 0.6 s, on either side of its 0.5 s.
TEST_F(AutoDestroyTest, RemovesItsObjectAfterTheTimeOfGame) {
    engine::Ref<engine::GameObject> spark(Effect(0.5f));
    Seconds(0.4f);
    EXPECT_TRUE(spark.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(spark);

    engine::Ref<engine::GameObject> byDefault(engine::GameObject::Create("Label"));
    // No time is set here: alive after 1.9 s and gone by 2.1 s pins the component's default to
    // about two seconds.
    byDefault->AddComponent<game::AutoDestroy>();
    Seconds(1.9f);
    EXPECT_TRUE(byDefault.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(byDefault);
}

TEST_F(AutoDestroyTest, StandsStillWhileTheGameIsFrozen) {
    engine::Ref<engine::GameObject> spark(Effect(0.5f));
    engine::Time::timeScale = 0.0f;
    // These two seconds are four times the object's life, yet none of them may count at a time
    // scale of zero.
    Seconds(2.0f);
    EXPECT_TRUE(spark.IsAlive());
    engine::Time::timeScale = 1.0f;
    Seconds(0.6f);
    EXPECT_FALSE(spark);
}

TEST_F(AutoDestroyTest, EachActivationStartsTheCountAfresh) {
    engine::Ref<engine::GameObject> spark(Effect(0.5f));
    Seconds(0.4f);
    spark->SetActive(false);
    Seconds(1.0f);
    EXPECT_TRUE(spark.IsAlive());  // an inactive object is never removed by the old count
    spark->SetActive(true);
    // Active time now adds up to 0.8 s, more than the 0.5 s allowed, so survival shows that the
    // earlier 0.4 s was forgotten. Another 0.2 s then completes the new count.
    Seconds(0.4f);
    EXPECT_TRUE(spark.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(spark);

    engine::Ref<engine::GameObject> never(Effect(0.1f, false));
    Seconds(1.0f);
    EXPECT_TRUE(never.IsAlive());
}

}  // namespace
