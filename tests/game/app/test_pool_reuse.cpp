// Reuse through the object pool: an effect or a pickup handed out again behaves like a
// new one — particles cleared and replaying in the same buffer, tweens killed, the
// tree's transforms, activity, enabled flags and colours back to the template's, and
// the pickup's own life, collection and magnet state started over.
#include <vector>

#include "BootTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AutoDestroy.h"
#include "game/app/VornPool.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/match/pickups/ItemObject.h"

namespace {

using game::VornPool;

// Fixture with two templates: an effect with particles and a child sprite, and a pickup with
// collider and sprite. Their values differ from plain defaults where it matters, so that a reset
// to the template can be told from a reset to nothing.
class PoolReuse : public boot_test::EngineFixture {
protected:
    PoolReuse() {
        effect = engine::World::CreateTemplateObject("Blast");
        effect->AddComponent<game::HitEffect>()->LifeTime = 0.3f;
        auto* ps = effect->AddComponent<engine::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.1f;
        // Room for one burst of 5 but not for two: if the old particles stayed, a replay could not
        // end at exactly 5.
        ps->maxParticles = 8;
        // No steady emission, so the burst at time 0 is the sole source and the count is exact.
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {engine::ParticleBurst{0.0f, 5, 1, 0.01f}};
        ps->startLifetime = engine::ParticleRange{5.0f};  // outlives the effect: only a clear removes them
        engine::GameObject* glow = engine::World::CreateTemplateObject("Glow", effect->transform());
        // The offset and the uneven colour are what a reused instance must get back; zeros or
        // plain white would betray a reset to engine defaults.
        glow->transform()->SetLocalPosition({0, 0.5f, 0});
        glow->AddComponent<engine::SpriteRenderer>()->color = engine::Color{1.0f, 0.5f, 0.25f, 1.0f};

        item = engine::World::CreateTemplateObject("PowerUp");
        item->AddComponent<game::ItemObject>()->ItemType = game::ItemType::POWER_UP;
        item->AddComponent<engine::CircleCollider2D>();
        item->AddComponent<engine::SpriteRenderer>();
    }
    ~PoolReuse() override {
        // Pools first, then the templates they were made from.
        VornPool::Reset();
        engine::World::DestroyTemplate(effect);
        engine::World::DestroyTemplate(item);
    }

    engine::GameObject* effect = nullptr;
    engine::GameObject* item = nullptr;
};

TEST_F(PoolReuse, AReusedEffectIsCleanAndReplaysInTheSameBuffer) {
    engine::GameObject* first = VornPool::Spawn(effect, {1, 2, 0}, engine::Quaternion::identity);
    auto* ps = first->GetComponent<engine::ParticleSystem>();
    // These pointers are kept across the despawn on purpose: reuse gives back the same tree, so
    // they can inspect it both before and after.
    engine::GameObject* glow = first->transform()->GetChild(0)->gameObject();
    auto* view = glow->GetComponent<engine::SpriteRenderer>();
    Frame();
    ASSERT_EQ(ps->particleCount(), 5);
    // The address of the particle storage, compared later to show that the replay did not allocate
    // another.
    const engine::Particle* buffer = ps->particles().data();

    // What play does to an effect: a running tween, a faded, moved, hidden part.
    engine::DOScale(first->transform(), 3.0f, 10.0f);
    Frame();
    view->color.a = 0.0f;
    view->SetEnabled(false);
    glow->transform()->SetLocalPosition({4, 4, 0});
    glow->SetActive(false);

    // LifeTime is 0.3 s and two frames have already passed, so the effect runs out within this
    // wait.
    Seconds(0.3f);  // the effect sends itself back
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(VornPool::Find(effect)->inactive.size(), 1u);

    engine::GameObject* again = VornPool::Spawn(effect, {5, -1, 0}, engine::Quaternion::identity);
    ASSERT_EQ(again, first) << "the same object, reused";
    // Checked before any frame runs, so the count must be cleared by the reuse itself; the new
    // burst comes with the next frame.
    EXPECT_EQ(ps->particleCount(), 0) << "no particles from its last showing";
    EXPECT_FLOAT_EQ(again->transform()->position().x, 5.0f);
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(view->enabled());
    EXPECT_FLOAT_EQ(view->color.a, 1.0f);
    EXPECT_FLOAT_EQ(view->color.g, 0.5f);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().y, 0.5f);

    // A surviving tween towards scale 3 would have moved the scale off 1 within this frame.
    Frame();
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1.0f) << "the old tween is dead";
    EXPECT_EQ(ps->particleCount(), 5) << "it plays again";
    EXPECT_EQ(ps->particles().data(), buffer) << "in the buffer it already had";
    // The tolerance allows for a little particle movement; a burst from the first position would
    // be near x = 1.
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 5.0f, 0.2f) << "from where it now is";

    Seconds(0.3f);
    EXPECT_FALSE(again->activeSelf()) << "and its count starts afresh";
}

// The same component sits on a pooled instance and on a plain copy of the template. When its time
// is up it has to take the way out that suits each: back to the pool, or destroyed.
TEST_F(PoolReuse, AutoDestroyReturnsAPooledObjectAndDestroysAnyOther) {
    engine::GameObject* timed = engine::World::CreateTemplateObject("Timed");
    timed->AddComponent<game::AutoDestroy>()->DestructionTime = 0.2f;
    engine::Ref<engine::GameObject> pooled(VornPool::Spawn(timed));
    engine::Ref<engine::GameObject> plain(engine::Instantiate(timed));
    Seconds(0.3f);
    // Still alive but inactive, which is how a pooled object looks between uses.
    ASSERT_TRUE(pooled.IsAlive());
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(VornPool::Find(timed)->inactive.size(), 1u);
    EXPECT_FALSE(plain);

    EXPECT_EQ(VornPool::Spawn(timed), pooled.get());
    // 0.1 s of a fresh 0.2 s count; the next wait brings it to 0.3 s and past the end.
    Seconds(0.1f);
    EXPECT_TRUE(pooled->activeSelf()) << "a fresh count on reuse";
    Seconds(0.2f);
    EXPECT_FALSE(pooled->activeSelf());
    // This template is local to the test and the fixture doesn't destroy it, so the same order of
    // cleanup is repeated here.
    VornPool::Reset();
    engine::World::DestroyTemplate(timed);
}

TEST_F(PoolReuse, AReusedPickupStartsAFreshLife) {
    engine::GameObject* playerBody = engine::GameObject::Create("Ship");
    playerBody->tag = "Player";
    playerBody->transform()->SetPosition({50, 50, 0});  // far off: contacts come from the test alone
    auto* shipCollider = playerBody->AddComponent<engine::CircleCollider2D>();

    engine::GameObject* go = VornPool::Spawn(item, {0, 1, 0}, engine::Quaternion::identity);
    auto* pickup = go->GetComponent<game::ItemObject>();
    auto* collider = go->GetComponent<engine::CircleCollider2D>();
    auto* view = go->GetComponent<engine::SpriteRenderer>();
    // Uses up part of the first life, so that a count carried over into the second would show.
    Seconds(2.0f);
    pickup->OnTriggerEnter2D(shipCollider);  // collection: flight, fade, growth, removal
    // The collider goes off at the moment of contact, while the pickup is still on its way out, so
    // reuse has to switch it on again.
    EXPECT_FALSE(collider->enabled());
    Seconds(1.0f);
    ASSERT_FALSE(go->activeSelf()) << "collected and back in its pool";

    ASSERT_EQ(VornPool::Spawn(item, {2, 2, 0}, engine::Quaternion::identity), go);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FLOAT_EQ(view->color.a, 1.0f) << "not left faded";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f) << "not left grown";
    // Life and magnet state live in the component itself, so resetting transforms and colours
    // alone would not clear them.
    EXPECT_FLOAT_EQ(pickup->_timeLife, 0.0f);
    EXPECT_FALSE(pickup->_absorb);

    // Together with the 2 s before collection this makes 11.5 s, beyond the roughly ten-second
    // lifetime, so a pickup that kept its old count would be gone.
    Seconds(9.5f);
    EXPECT_TRUE(go->activeSelf()) << "a full lifetime again";
    pickup->OnTriggerEnter2D(shipCollider);  // and it can be collected again
    EXPECT_FALSE(collider->enabled());
    Seconds(1.0f);
    EXPECT_FALSE(go->activeSelf());
}

// Covers the other way back to the pool, by running out of time. Both lives must end between 9.5 s
// and 10.2 s.
TEST_F(PoolReuse, AReusedPickupNotCollectedExpiresAtItsFullLifetime) {
    engine::GameObject* go = VornPool::Spawn(item, {0, 0, 0}, engine::Quaternion::identity);
    Seconds(10.2f);
    ASSERT_FALSE(go->activeSelf()) << "its lifetime ran out";
    ASSERT_EQ(VornPool::Spawn(item, {0, 0, 0}, engine::Quaternion::identity), go);
    Seconds(9.5f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.7f);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
