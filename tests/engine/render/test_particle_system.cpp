// The particle system's behaviour over frames: how many particles each kind of
// emission produces, when they die, how one-shot and looping effects end, where
// particles live when the emitter moves, the cap, and how it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    // A system that keeps every particle it emits (long lives, no cap in the way)
    // and emits nothing unless a case asks for it.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure = {}) {
        GameObject* go = World::CreateTemplateObject("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startLifetime = 100.0f;
        ps->duration = 100.0f;
        ps->emission.rateOverTime = 0.0f;
        if (configure) configure(*ps);
        GameObject* live = Instantiate(go);
        World::DestroyTemplate(go);
        return live->GetComponent<ParticleSystem>();
    }
    void Frames(int n) { engine.StepFrames(n); }
    Engine engine;
};

// -- Emission -------------------------------------------------------------------

struct EmissionCase {
    const char* name;
    std::function<void(ParticleSystem&)> configure;
    int frames;
    int expected;
};

void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }

class EmissionCount : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionCount, MatchesTheAuthoredRateAndBursts) {
    const EmissionCase& c = GetParam();
    ParticleSystem* ps = MakeSystem(c.configure);
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Particles, EmissionCount,
    ::testing::Values(
        EmissionCase{"RateForOneSecond", [](ParticleSystem& p) { p.emission.rateOverTime = 10; }, 60, 10},
        EmissionCase{"RateForHalfASecond", [](ParticleSystem& p) { p.emission.rateOverTime = 30; }, 30, 15},
        EmissionCase{"FastRateManyPerFrame", [](ParticleSystem& p) { p.emission.rateOverTime = 600; }, 6, 60},
        EmissionCase{"BurstAtStart",
                     [](ParticleSystem& p) {
                         p.emission.bursts = {{0.0f, 25}};
                     },
                     1, 25},
        EmissionCase{"BurstNotYetDue",
                     [](ParticleSystem& p) {
                         p.emission.bursts = {{0.5f, 7}};
                     },
                     29, 0},
        EmissionCase{"BurstDue",
                     [](ParticleSystem& p) {
                         p.emission.bursts = {{0.5f, 7}};
                     },
                     31, 7},
        EmissionCase{"BurstCycles",
                     [](ParticleSystem& p) {
                         p.emission.bursts = {{0.0f, 5, 3, 0.1f}};
                     },
                     30, 15},
        EmissionCase{"BurstsRepeatEachLoop",
                     [](ParticleSystem& p) {
                         p.duration = 0.5f;
                         p.emission.bursts = {{0.0f, 4}};
                     },
                     61, 12},  // cycles start at 0, 0.5 and 1.0 s
        EmissionCase{"OneShotBurstsOnce",
                     [](ParticleSystem& p) {
                         p.duration = 0.5f;
                         p.looping = false;
                         p.emission.bursts = {{0.0f, 4}};
                     },
                     120, 4},
        EmissionCase{"ZeroDurationExplosionStillBursts",
                     [](ParticleSystem& p) {
                         p.duration = 0.0f;
                         p.looping = false;
                         p.emission.bursts = {{0.0f, 9}};
                     },
                     2, 9},
        EmissionCase{"StartDelayHoldsEmission",
                     [](ParticleSystem& p) {
                         p.startDelay = 0.5f;
                         p.emission.rateOverTime = 10;
                     },
                     60, 5},
        EmissionCase{"RateStopsWithOneShotDuration",
                     [](ParticleSystem& p) {
                         p.duration = 0.5f;
                         p.looping = false;
                         p.emission.rateOverTime = 20;
                     },
                     120, 10},
        EmissionCase{"DisabledEmission",
                     [](ParticleSystem& p) {
                         p.emission.enabled = false;
                         p.emission.rateOverTime = 50;
                         p.emission.bursts = {{0.0f, 5}};
                     },
                     30, 0},
        EmissionCase{"NotPlayedWithoutPlayOnAwake",
                     [](ParticleSystem& p) {
                         p.playOnAwake = false;
                         p.emission.rateOverTime = 50;
                     },
                     30, 0}),
    [](const ::testing::TestParamInfo<EmissionCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, RateOverDistanceFollowsTheEmittersTravel) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.emission.rateOverDistance = 5;  // one per 0.2 units
    });
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0) << "a still emitter emits nothing by distance";
    for (int i = 0; i < 20; ++i) {
        ps->transform()->Translate({0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ParticlesBornWithinAFrameSpreadAlongTheEmittersPath) {
    // A fast emitter must leave a continuous stream, not clumps at each frame's position.
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.shape.enabled = false;
        p.startSpeed = 0.0f;
        p.emission.rateOverTime = 600;  // 10 per frame
    });
    Frames(1);
    ps->Clear();
    ps->transform()->SetPosition({1, 0, 0});
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 10);
    float minX = 10, maxX = -10;
    for (const Particle& p : ps->particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        EXPECT_LT(p.age, FRAME + 1e-6f);
    }
    EXPECT_NEAR(minX, 0.1f, 1e-4f);
    EXPECT_NEAR(maxX, 1.0f, 1e-4f) << "the newest particle is born where the emitter is now";
}

// -- Lifetime and the end of an effect ------------------------------------------

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.startLifetime = 0.5f;
        p.emission.bursts = {{0.0f, 10}};
    });
    Frames(30);  // born in frame 1, now 29 frames old
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, RandomLifetimesStayWithinTheirRange) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.startLifetime = {0.2f, 0.6f};
        p.emission.bursts = {{0.0f, 200}};
    });
    Frames(1);
    float lo = 10, hi = 0;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.lifetime);
        hi = std::max(hi, p.lifetime);
    }
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.6f);
    EXPECT_LT(lo, 0.25f) << "the whole range is used";
    EXPECT_GT(hi, 0.55f);
    Frames(10);  // 10 frames old: younger than the shortest life
    EXPECT_EQ(ps->particleCount(), 200);
    Frames(15);  // 25 frames old: inside the range
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 200);
    Frames(15);  // 40 frames old: beyond the longest life
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotWithStopActionDestroyRemovesItsObjectWhenFinished) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.duration = 0.2f;
        p.looping = false;
        p.startLifetime = 0.3f;
        p.emission.bursts = {{0.0f, 5}};
        p.stopAction = ParticleStopAction::Destroy;
    });
    Ref<GameObject> effect = ps->gameObject();
    Frames(15);  // the cycle is over, the particles are 14 frames old
    EXPECT_TRUE(ps->isPlaying()) << "still playing while its particles live";
    EXPECT_FALSE(ps->isEmitting());
    Frames(15);
    EXPECT_FALSE(effect) << "destroyed once the last particle died";
}

TEST_F(ParticleTest, LoopingSystemNeverFinishes) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.duration = 0.2f;
        p.startLifetime = 0.3f;
        p.emission.bursts = {{0.0f, 5}};
        p.stopAction = ParticleStopAction::Destroy;
    });
    Ref<GameObject> effect = ps->gameObject();
    Frames(120);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Stopping lets the last particles finish, then the stop action runs.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    Frames(20);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleTest, StopActionDisableLeavesAPooledEffectReadyToReplay) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.duration = 0.1f;
        p.looping = false;
        p.startLifetime = 0.2f;
        p.emission.bursts = {{0.0f, 6}};
        p.stopAction = ParticleStopAction::Disable;
    });
    GameObject* go = ps->gameObject();
    Frames(30);
    ASSERT_FALSE(go->activeSelf());
    // The pool hands it out again: it replays from the start.
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 6);
    Frames(30);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleTest, DisablingMidFlightEmptiesTheSystem) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.emission.bursts = {{0.0f, 6}}; });
    Frames(2);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, StopActionWaitsForChildSystems) {
    ParticleSystem* root = MakeSystem([](ParticleSystem& p) {
        p.duration = 0.1f;
        p.looping = false;
        p.startLifetime = 0.1f;
        p.emission.bursts = {{0.0f, 3}};
        p.stopAction = ParticleStopAction::Destroy;
    });
    GameObject* smoke = GameObject::Create("Smoke", root->transform());
    auto* child = smoke->AddComponent<ParticleSystem>();
    child->duration = 0.1f;
    child->looping = false;
    child->startLifetime = 1.0f;
    child->emission.rateOverTime = 0;
    child->emission.bursts = {{0.0f, 3}};
    child->Play();
    Ref<GameObject> effect = root->gameObject();
    Frames(30);
    ASSERT_TRUE(effect) << "the smoke is still in the air";
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_TRUE(root->isAlive(true));
    EXPECT_FALSE(root->isAlive(false));
    Frames(40);
    EXPECT_FALSE(effect);
}

// -- Control --------------------------------------------------------------------

TEST_F(ParticleTest, StopClearAndPause) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 60; });
    Frames(10);
    ASSERT_EQ(ps->particleCount(), 10);

    ps->Pause();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].age, 9 * FRAME, 1e-4f) << "paused particles do not age";
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 15) << "Play resumes a paused system rather than restarting it";

    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5) << "Clear keeps the system playing";

    ps->Stop();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5) << "StopEmitting lets particles in flight live on";
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, PlayDoesNotRestartAnEmittingSystemButRestartsAFinishedOne) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.looping = false;
        p.playOnAwake = false;
        p.emission.bursts = {{0.0f, 4}};
    });
    ps->Play();
    Frames(10);
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_NEAR(ps->time(), 11 * FRAME, 1e-4f);
    Frames(30);  // the cycle is over, the particles still fly
    ASSERT_FALSE(ps->isEmitting());
    ps->Play();  // a hit effect replayed on the same system
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleTest, EmitAddsParticlesWithoutPlaying) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.playOnAwake = false; });
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticleTest, PlayStopAndClearReachChildSystems) {
    ParticleSystem* root = MakeSystem([](ParticleSystem& p) { p.playOnAwake = false; });
    auto* child = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
    child->emission.rateOverTime = 0;
    child->emission.bursts = {{0.0f, 3}};
    child->startLifetime = 100.0f;
    child->Stop(false, ParticleStopBehavior::StopEmittingAndClear);  // it played on being added
    Frames(1);
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(1);
    EXPECT_EQ(child->particleCount(), 3);
    root->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    root->Play(false);
    EXPECT_FALSE(child->isPlaying()) << "withChildren = false leaves the children alone";
}

// -- The cap --------------------------------------------------------------------

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.maxParticles = 20;
        p.emission.bursts = {{0.0f, 50}};
        p.emission.rateOverTime = 120;
    });
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
    // Lowering the cap at run time keeps the oldest particles.
    float oldestAge = ps->particles()[0].age;
    ps->maxParticles = 5;
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_NEAR(ps->particles()[0].age, oldestAge + FRAME, 1e-5f);
}

TEST_F(ParticleTest, ImpossibleCapIsReportedAndTreatedAsNone) {
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Warning) warnings.push_back(m);
    });
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.maxParticles = -5;
        p.emission.bursts = {{0.0f, 10}};
    });
    Frames(3);
    ps->Emit(4);
    Log::SetSink(previous);
    EXPECT_EQ(ps->particleCount(), 0);
    ASSERT_EQ(warnings.size(), 1u) << "reported once, not every frame";
    EXPECT_NE(warnings[0].find("'Effect"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("maxParticles -5"), std::string::npos) << warnings[0];
}

// -- Space ----------------------------------------------------------------------

TEST_F(ParticleTest, LocalParticlesMoveWithTheEmitterWorldParticlesStayBehind) {
    // Motionless particles born one unit to the right of the emitter.
    auto still = [](ParticleSimulationSpace space) {
        return [space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.playOnAwake = false;
            p.shape.shapeType = ParticleShapeType::Edge;
            p.shape.radius = 0.0f;
            p.shape.position = {1, 0};
            p.startSpeed = 0.0f;
        };
    };
    ParticleSystem* local = MakeSystem(still(ParticleSimulationSpace::Local));
    ParticleSystem* world = MakeSystem(still(ParticleSimulationSpace::World));
    local->Emit(1);
    world->Emit(1);
    for (int i = 0; i < 10; ++i) {
        local->transform()->Translate({0.5f, 0, 0});
        world->transform()->Translate({0.5f, 0, 0});
        Frames(1);
    }
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 6.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 1.0f, 1e-4f);
    // Turning the emitter swings local particles around it, not world ones.
    local->transform()->SetLocalEulerAngles({0, 0, 90});
    world->transform()->SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    Vector2 l = local->WorldPosition(local->particles()[0]), w = world->WorldPosition(world->particles()[0]);
    EXPECT_NEAR(l.x, 5.0f, 1e-4f);
    EXPECT_NEAR(l.y, 1.0f, 1e-4f);
    EXPECT_NEAR(w.x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.y, 0.0f, 1e-4f);
}

TEST_F(ParticleTest, WorldParticlesTakeTheEmittersHeadingAtBirth) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.playOnAwake = false;
        p.shape.enabled = false;  // straight up the emitter's axis
        p.startSpeed = 3.0f;
    });
    ps->transform()->SetLocalEulerAngles({0, 0, 90});  // up now points left
    ps->Emit(1);
    ps->transform()->SetLocalEulerAngles({0, 0, 0});
    Frames(1);
    Vector2 v = ps->particles()[0].velocity;
    EXPECT_NEAR(v.x, -3.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(ParticleTest, GravityPullsDownTheScreenInEitherSpace) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = MakeSystem([space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.playOnAwake = false;
            p.shape.enabled = false;
            p.startSpeed = 0.0f;
            p.gravityModifier = 1.0f;
        });
        ps->transform()->SetLocalEulerAngles({0, 0, 180});  // upside down
        ps->Emit(1);
        Frames(30);
        Vector2 before = ps->WorldPosition(ps->particles()[0]);
        Frames(1);
        Vector2 after = ps->WorldPosition(ps->particles()[0]);
        EXPECT_LT(after.y, before.y) << static_cast<int>(space);
        EXPECT_NEAR(after.x, before.x, 1e-4f);
    }
}

TEST_F(ParticleTest, ShapesEmitWhereAndWhereToTheySay) {
    struct ShapeCase {
        ParticleShapeType type;
        std::function<bool(const Particle&)> holds;
        const char* what;
    };
    const ShapeCase cases[] = {
        {ParticleShapeType::Circle,
         [](const Particle& p) {
             float r = p.position.magnitude();
             // On the rim of a half ring (arc 180 from +x), flying outwards.
             return r > 0.49f && r < 0.51f && p.position.y >= -1e-4f &&
                    Vector2::Dot(p.velocity.normalized(), p.position.normalized()) > 0.999f;
         },
         "circle rim, upper half, outwards"},
        {ParticleShapeType::Cone,
         [](const Particle& p) {
             float tilt = std::atan2(p.velocity.x, p.velocity.y) * Mathf::Rad2Deg;
             // Tilted outwards in proportion to where on the base it started.
             return std::fabs(p.position.y) < 1e-5f && std::fabs(p.position.x) <= 0.5f + 1e-5f &&
                    std::fabs(tilt) <= 30.0f + 1e-3f && std::fabs(tilt - p.position.x / 0.5f * 30.0f) < 1e-2f;
         },
         "cone base, fanning to ±30°"},
        {ParticleShapeType::Box,
         [](const Particle& p) {
             return std::fabs(p.position.x) <= 1.0f && std::fabs(p.position.y) <= 0.25f && p.velocity.x == 0.0f &&
                    p.velocity.y > 0;
         },
         "inside the 2 × 0.5 box, flying up"},
        {ParticleShapeType::Edge,
         [](const Particle& p) {
             return std::fabs(p.position.y) < 1e-5f && std::fabs(p.position.x) <= 0.5f && p.velocity.x == 0.0f;
         },
         "on the edge, flying up"},
    };
    for (const ShapeCase& c : cases) {
        ParticleSystem* ps = MakeSystem([&c](ParticleSystem& p) {
            p.playOnAwake = false;
            p.shape.shapeType = c.type;
            p.shape.radius = 0.5f;
            p.shape.radiusThickness = 0.0f;
            p.shape.arc = 180.0f;
            p.shape.angle = 30.0f;
            p.shape.boxSize = {2.0f, 0.5f};
        });
        ps->Emit(100);
        for (const Particle& p : ps->particles()) {
            ASSERT_TRUE(c.holds(p)) << c.what << " at (" << p.position.x << ", " << p.position.y << ") v ("
                                    << p.velocity.x << ", " << p.velocity.y << ")";
        }
        ps->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleTest, DampingSlowsParticlesDown) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape.enabled = false;
        p.startSpeed = 4.0f;
        p.damping = 3.0f;
    });
    ps->Emit(1);
    Frames(60);
    EXPECT_NEAR(ps->particles()[0].velocity.magnitude(), 4.0f * std::exp(-3.0f), 1e-3f);
}

// -- Determinism and templates --------------------------------------------------

TEST_F(ParticleTest, EffectsNeverShiftTheGameplayRandomSequence) {
    // Two effects of very different sizes draw the same from the game's generator.
    auto next = [this](int particles) {
        Random::InitState(42);
        ParticleSystem* ps = MakeSystem([particles](ParticleSystem& p) {
            p.startSpeed = {1.0f, 3.0f};
            p.startSize = {0.1f, 0.3f};
            p.emission.bursts = {{0.0f, particles}};
        });
        Frames(3);
        ps->gameObject()->SetActive(false);
        return Random::NextUInt();
    };
    EXPECT_EQ(next(3), next(500));
}

TEST_F(ParticleTest, SameSeedSameEffect) {
    auto run = [this] {
        Random::InitState(7);
        ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
            p.startSpeed = {1.0f, 3.0f};
            p.startRotation = {0.0f, 360.0f};
            p.emission.rateOverTime = 100;
        });
        Frames(20);
        std::vector<Particle> out(ps->particles().begin(), ps->particles().end());
        ps->gameObject()->SetActive(false);
        return out;
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
    }
}

TEST_F(ParticleTest, InstantiatedCopiesCarryEveryAuthoredModule) {
    // What a template authors must survive Instantiate: a field left out of the
    // registration would silently fall back to its default here.
    GameObject* proto = World::CreateTemplateObject("Explosion");
    auto* t = proto->AddComponent<ParticleSystem>();
    t->duration = 0.3f;
    t->looping = false;
    t->startDelay = {0.1f, 0.2f};
    t->startLifetime = {0.4f, 0.8f};
    t->startSpeed = {2.0f, 6.0f};
    t->startSize = {0.3f, 0.5f};
    t->startRotation = {0.0f, 90.0f};
    t->startColor = {Color::yellow, Color::red};
    t->gravityModifier = 0.5f;
    t->simulationSpace = ParticleSimulationSpace::World;
    t->useUnscaledTime = true;
    t->maxParticles = 64;
    t->damping = 2.5f;
    t->emission.rateOverTime = 3.0f;
    t->emission.rateOverDistance = 4.0f;
    t->emission.bursts = {{0.0f, 30, 2, 0.05f}};
    t->shape.shapeType = ParticleShapeType::Cone;
    t->shape.radius = 0.7f;
    t->shape.angle = 40.0f;
    t->shape.radiusThickness = 0.5f;
    t->shape.arc = 90.0f;
    t->shape.boxSize = {3, 4};
    t->shape.position = {0.1f, 0.2f};
    t->shape.rotation = 15.0f;
    t->shape.randomizeDirection = 0.25f;
    t->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    t->colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    t->colorOverLifetime.colorKeys = {{0.5f, Color::cyan}};
    t->rotationOverLifetime = {-90.0f, 90.0f};
    t->material = SpriteMaterial::Default;
    t->renderMode = ParticleRenderMode::Stretch;
    t->lengthScale = 3.0f;
    t->velocityScale = 0.1f;
    t->stopAction = ParticleStopAction::Disable;
    t->sortingOrder = 12;

    auto* c = Instantiate(proto)->GetComponent<ParticleSystem>();
    World::DestroyTemplate(proto);
    EXPECT_EQ(c->duration, 0.3f);
    EXPECT_FALSE(c->looping);
    EXPECT_EQ(c->startDelay.max, 0.2f);
    EXPECT_EQ(c->startLifetime.min, 0.4f);
    EXPECT_EQ(c->startSpeed.max, 6.0f);
    EXPECT_EQ(c->startSize.min, 0.3f);
    EXPECT_EQ(c->startRotation.max, 90.0f);
    EXPECT_EQ(c->startColor.max, Color::red);
    EXPECT_EQ(c->gravityModifier, 0.5f);
    EXPECT_EQ(c->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_TRUE(c->useUnscaledTime);
    EXPECT_EQ(c->maxParticles, 64);
    EXPECT_EQ(c->damping, 2.5f);
    EXPECT_EQ(c->emission.rateOverTime, 3.0f);
    EXPECT_EQ(c->emission.rateOverDistance, 4.0f);
    ASSERT_EQ(c->emission.bursts.size(), 1u);
    EXPECT_EQ(c->emission.bursts[0].count, 30);
    EXPECT_EQ(c->emission.bursts[0].cycles, 2);
    EXPECT_EQ(c->emission.bursts[0].interval, 0.05f);
    EXPECT_EQ(c->shape.shapeType, ParticleShapeType::Cone);
    EXPECT_EQ(c->shape.radius, 0.7f);
    EXPECT_EQ(c->shape.angle, 40.0f);
    EXPECT_EQ(c->shape.radiusThickness, 0.5f);
    EXPECT_EQ(c->shape.arc, 90.0f);
    EXPECT_EQ(c->shape.boxSize, (Vector2{3, 4}));
    EXPECT_EQ(c->shape.position, (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(c->shape.rotation, 15.0f);
    EXPECT_EQ(c->shape.randomizeDirection, 0.25f);
    ASSERT_EQ(c->sizeOverLifetime.keys.size(), 2u);
    EXPECT_EQ(c->sizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(c->colorOverLifetime.Evaluate(1.0f), Color::cyan.WithAlpha(0.0f));
    EXPECT_EQ(c->rotationOverLifetime.min, -90.0f);
    EXPECT_EQ(c->material, SpriteMaterial::Default);
    EXPECT_EQ(c->renderMode, ParticleRenderMode::Stretch);
    EXPECT_EQ(c->lengthScale, 3.0f);
    EXPECT_EQ(c->velocityScale, 0.1f);
    EXPECT_EQ(c->stopAction, ParticleStopAction::Disable);
    EXPECT_EQ(c->sortingOrder, 12);
}

TEST(ParticleValues, CurvesAndGradientsInterpolateBetweenKeys) {
    ParticleCurve curve{{0.2f, 2.0f}, {0.6f, 0.0f}};
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f) << "held before the first key";
    EXPECT_NEAR(curve.Evaluate(0.4f), 1.0f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1.0f), 0.0f) << "held after the last key";
    EXPECT_EQ(ParticleCurve{}.Evaluate(0.3f), 1.0f);
    ParticleCurve unsorted{{1.0f, 0.0f}, {0.0f, 1.0f}};
    unsorted.Sort();
    EXPECT_NEAR(unsorted.Evaluate(0.25f), 0.75f, 1e-6f);

    ParticleGradient g;
    g.colorKeys = {{0.0f, Color::red}, {1.0f, Color::blue}};
    g.alphaKeys = {{0.5f, 1.0f}, {1.0f, 0.0f}};
    Color mid = g.Evaluate(0.75f);
    EXPECT_NEAR(mid.r, 0.25f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    EXPECT_EQ(ParticleGradient{}.Evaluate(0.5f), Color::white);
}

// -- Drawing --------------------------------------------------------------------

TEST_F(ParticleTest, DrawsOneSpritePerParticleUnrotatedUnlessTurned) {
    kit::EffectArt art;
    ParticleSystem* ps = MakeSystem([&art](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape.enabled = false;
        p.startSpeed = 0.0f;
        p.startSize = 0.5f;
        p.sprite = art.glow;
    });
    ps->transform()->SetPosition({1, 2, 0});
    ps->Emit(3);
    kit::RecordingBackend rec = kit::Record(*ps);
    ASSERT_EQ(rec.sprites.size(), 3u);
    const SpriteDraw& d = rec.sprites[0];
    EXPECT_EQ(d.angle, 0.0f) << "unrotated particles take the fast path";
    EXPECT_FLOAT_EQ(d.w, 50.0f);
    EXPECT_FLOAT_EQ(d.x + d.w / 2, 360 + 100);
    EXPECT_FLOAT_EQ(d.y + d.h / 2, 640 - 200);
    EXPECT_EQ(d.blend, BlendMode::Additive) << "additive by default";

    ps->Clear();
    ps->startRotation = 30.0f;
    ps->Emit(1);
    rec = kit::Record(*ps);
    ASSERT_EQ(rec.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(rec.sprites[0].angle, -30.0f) << "counter-clockwise in the world is clockwise on the output";

    // Far outside the camera: culled.
    ps->transform()->SetPosition({50, 0, 0});
    EXPECT_TRUE(kit::Record(*ps).sprites.empty());
}

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
    kit::EffectArt art;
    ParticleSystem* ps = MakeSystem([&art](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape.enabled = false;
        p.startSpeed = 0.0f;
        p.startLifetime = 1.0f;
        p.startSize = 1.0f;
        p.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        p.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        p.colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        p.sprite = art.glow;
    });
    ps->Emit(1);
    Frames(30);  // half its life
    kit::RecordingBackend rec = kit::Record(*ps);
    ASSERT_EQ(rec.sprites.size(), 1u);
    EXPECT_NEAR(rec.sprites[0].w, 50.0f, 0.5f);
    EXPECT_NEAR(rec.sprites[0].color.a, 0.5f, 0.01f);
    EXPECT_NEAR(rec.sprites[0].color.g, 0.5f, 1e-6f) << "the start colour is kept under the gradient";
}

TEST_F(ParticleTest, StretchedParticlesLieAlongTheirFlight) {
    kit::EffectArt art;
    ParticleSystem* ps = MakeSystem([&art](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape.enabled = false;
        p.startSpeed = 5.0f;
        p.startSize = 0.1f;
        p.renderMode = ParticleRenderMode::Stretch;
        p.lengthScale = 2.0f;
        p.velocityScale = 0.1f;
        p.sprite = art.spark;
    });
    ps->transform()->SetLocalEulerAngles({0, 0, -90});  // up turned to the right
    ps->Emit(1);
    kit::RecordingBackend rec = kit::Record(*ps);
    ASSERT_EQ(rec.sprites.size(), 1u);
    const SpriteDraw& d = rec.sprites[0];
    EXPECT_NEAR(d.w, (0.1f * 2.0f + 5.0f * 0.1f) * 100.0f, 1e-3f);
    EXPECT_NEAR(d.h, 10.0f, 1e-4f);
    EXPECT_NEAR(d.angle, 0.0f, 1e-3f) << "flying right along the streak's own axis";
    EXPECT_NEAR(d.x + d.w, 360.0f, 1e-3f) << "the head leads at the particle";
}

}  // namespace
