// Effect presets, as documentation of how the particle system, trails and lines are
// meant to be authored: an explosion, a hit spark, a sparkle loop, a missile trail
// and a beam. Each is built as a template (as effect content is), instantiated,
// rendered on the software renderer at a few frames and written out as a contact
// sheet (see kit::ShotDir) to look at. The checks are what makes each read as an
// effect: a bright additive core, edges that fade, an end.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr uint32_t SPACE = 0x060A18;  // the deep blue-black of the play field

// -- The presets ----------------------------------------------------------------

// Quiet, fading-out defaults shared by the one-shot parts of an effect.
ParticleSystem* OneShotPart(GameObject* go, const Sprite* sprite) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.1f;
    ps->emission.rateOverTime = 0.0f;
    ps->sprite = sprite;
    ps->colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {0.6f, 0.8f}, {1.0f, 0.0f}};
    return ps;
}

// An enemy blowing up: a white flash, orange fireballs that swell and cool to red,
// fast streaking sparks, a ring thrown outwards and a few slow embers. The root
// destroys the effect once every part is done.
GameObject* BuildExplosion(const kit::EffectArt& art) {
    GameObject* root = World::CreateTemplateObject("Explosion");
    ParticleSystem* flash = OneShotPart(root, art.glow);
    flash->emission.bursts = {{0.0f, 2}};
    flash->shape.enabled = false;
    flash->startSpeed = 0.0f;
    flash->startLifetime = 0.22f;
    flash->startSize = 2.2f;
    flash->startColor = Color(1.0f, 0.95f, 0.8f);
    flash->sizeOverLifetime = {{0.0f, 0.6f}, {0.25f, 1.0f}, {1.0f, 0.3f}};
    flash->stopAction = ParticleStopAction::Destroy;
    flash->sortingOrder = 3;

    ParticleSystem* fire = OneShotPart(World::CreateTemplateObject("Fireballs", root->transform()), art.glow);
    fire->emission.bursts = {{0.0f, 16}, {0.05f, 6}};
    fire->shape.radius = 0.2f;
    fire->startSpeed = {0.6f, 2.6f};
    fire->damping = 3.0f;
    fire->startLifetime = {0.45f, 0.8f};
    fire->startSize = {0.5f, 0.9f};
    fire->startColor = {Color(1.0f, 0.55f, 0.15f), Color(1.0f, 0.8f, 0.3f)};
    fire->sizeOverLifetime = {{0.0f, 0.5f}, {0.3f, 1.1f}, {1.0f, 1.4f}};
    fire->colorOverLifetime.colorKeys = {
        {0.0f, Color::white}, {0.35f, Color(1.0f, 0.6f, 0.3f)}, {1.0f, Color(0.6f, 0.15f, 0.2f)}};
    fire->colorOverLifetime.alphaKeys = {{0.0f, 0.9f}, {0.5f, 0.6f}, {1.0f, 0.0f}};
    fire->sortingOrder = 1;

    ParticleSystem* sparks = OneShotPart(World::CreateTemplateObject("Sparks", root->transform()), art.spark);
    sparks->emission.bursts = {{0.0f, 26}};
    sparks->shape.radius = 0.1f;
    sparks->startSpeed = {3.5f, 9.0f};
    sparks->damping = 2.5f;
    sparks->startLifetime = {0.3f, 0.65f};
    sparks->startSize = {0.07f, 0.12f};
    sparks->startColor = {Color(1.0f, 0.8f, 0.35f), Color(1.0f, 0.95f, 0.7f)};
    sparks->renderMode = ParticleRenderMode::Stretch;
    sparks->lengthScale = 2.0f;
    sparks->velocityScale = 0.05f;
    sparks->gravityModifier = 0.15f;
    sparks->sortingOrder = 4;

    ParticleSystem* ring = OneShotPart(World::CreateTemplateObject("Ring", root->transform()), art.glow);
    ring->emission.bursts = {{0.0f, 72}};
    ring->shape.radius = 0.25f;
    ring->shape.radiusThickness = 0.0f;
    ring->startSpeed = 5.0f;
    ring->damping = 4.0f;
    ring->startLifetime = 0.3f;
    ring->startSize = 0.26f;
    ring->startColor = Color(1.0f, 0.75f, 0.4f, 0.6f);
    ring->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.4f}};
    ring->sortingOrder = 2;

    ParticleSystem* embers = OneShotPart(World::CreateTemplateObject("Embers", root->transform()), art.glow);
    embers->emission.bursts = {{0.05f, 10}};
    embers->shape.radius = 0.4f;
    embers->startSpeed = {0.3f, 1.2f};
    embers->startLifetime = {0.8f, 1.2f};
    embers->startSize = {0.08f, 0.14f};
    embers->startColor = Color(1.0f, 0.5f, 0.2f);
    embers->gravityModifier = -0.05f;  // hot: they drift up a little
    embers->sortingOrder = 2;
    return root;
}

// A player shot striking an enemy: a small cyan-white pop and a few short streaks
// thrown back along a cone. Over in a quarter of a second.
GameObject* BuildHitSpark(const kit::EffectArt& art) {
    GameObject* root = World::CreateTemplateObject("HitSpark");
    ParticleSystem* pop = OneShotPart(root, art.glow);
    pop->emission.bursts = {{0.0f, 1}};
    pop->shape.enabled = false;
    pop->startSpeed = 0.0f;
    pop->startLifetime = 0.12f;
    pop->startSize = 0.7f;
    pop->startColor = Color(0.75f, 0.95f, 1.0f);
    pop->sizeOverLifetime = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.2f}};
    pop->stopAction = ParticleStopAction::Destroy;

    ParticleSystem* streaks = OneShotPart(World::CreateTemplateObject("Streaks", root->transform()), art.spark);
    streaks->emission.bursts = {{0.0f, 9}};
    streaks->shape.shapeType = ParticleShapeType::Cone;
    streaks->shape.radius = 0.02f;
    streaks->shape.angle = 55.0f;
    streaks->startSpeed = {2.5f, 5.5f};
    streaks->damping = 5.0f;
    streaks->startLifetime = {0.12f, 0.25f};
    streaks->startSize = {0.035f, 0.06f};
    streaks->startColor = {Color(0.5f, 0.9f, 1.0f), Color::white};
    streaks->renderMode = ParticleRenderMode::Stretch;
    streaks->lengthScale = 2.0f;
    streaks->velocityScale = 0.04f;
    return root;
}

// The shimmer of a pickup: gold twinkles that grow and shrink as they drift out
// from a soft glow, for as long as the pickup lives.
GameObject* BuildSparkleLoop(const kit::EffectArt& art) {
    GameObject* root = World::CreateTemplateObject("Sparkle");
    auto* halo = root->AddComponent<ParticleSystem>();
    halo->emission.rateOverTime = 6.0f;
    halo->shape.enabled = false;
    halo->startSpeed = 0.0f;
    halo->startLifetime = 0.9f;
    halo->startSize = 0.9f;
    halo->startColor = Color(1.0f, 0.8f, 0.3f, 0.35f);
    halo->sizeOverLifetime = {{0.0f, 0.8f}, {0.5f, 1.0f}, {1.0f, 0.8f}};
    halo->colorOverLifetime.alphaKeys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    halo->sprite = art.glow;

    auto* twinkle = World::CreateTemplateObject("Twinkles", root->transform())->AddComponent<ParticleSystem>();
    twinkle->emission.rateOverTime = 14.0f;
    twinkle->shape.radius = 0.4f;
    twinkle->startSpeed = {0.05f, 0.3f};
    twinkle->startLifetime = {0.5f, 0.9f};
    twinkle->startSize = {0.12f, 0.28f};
    twinkle->startRotation = {0.0f, 45.0f};
    twinkle->rotationOverLifetime = {-60.0f, 60.0f};
    twinkle->startColor = {Color(1.0f, 0.85f, 0.35f), Color(1.0f, 1.0f, 0.9f)};
    twinkle->sizeOverLifetime = {{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}};
    twinkle->sprite = art.star;
    twinkle->sortingOrder = 1;
    return root;
}

// A homing missile: a hot ribbon behind it, fading from white-orange to nothing,
// and exhaust sparks dropped in the world as it flies.
GameObject* BuildMissile(const kit::EffectArt& art) {
    GameObject* root = World::CreateTemplateObject("Missile");
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0.02f;
    trail->startColor = Color(1.0f, 0.9f, 0.7f);
    trail->endColor = Color(1.0f, 0.35f, 0.1f, 0.0f);
    trail->sprite = art.ribbon;

    auto* exhaust = root->AddComponent<ParticleSystem>();
    exhaust->simulationSpace = ParticleSimulationSpace::World;
    exhaust->emission.rateOverTime = 0.0f;
    exhaust->emission.rateOverDistance = 14.0f;
    exhaust->shape.shapeType = ParticleShapeType::Cone;
    exhaust->shape.radius = 0.03f;
    exhaust->shape.angle = 20.0f;
    exhaust->shape.rotation = 180.0f;  // backwards out of the nozzle
    exhaust->startSpeed = {0.5f, 1.5f};
    exhaust->damping = 2.0f;
    exhaust->startLifetime = {0.2f, 0.4f};
    exhaust->startSize = {0.08f, 0.16f};
    exhaust->startColor = {Color(1.0f, 0.6f, 0.2f), Color(1.0f, 0.85f, 0.5f)};
    exhaust->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    exhaust->colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    exhaust->sprite = art.glow;
    exhaust->sortingOrder = 1;
    return root;
}

// A beam the way the weapons draw one: the texture scaled to length ÷ 3 and
// scrolled by −Δt × 6 each frame, a hot core over a wider cool glow.
struct Beam {
    LineRenderer* glow;
    LineRenderer* core;
    void Aim(Vector3 from, Vector3 to) {
        for (LineRenderer* l : {glow, core}) {
            l->SetPositions({from, to});
            l->textureScale = {l->length() / 3.0f, 1.0f};
            l->textureOffset.x -= Time::deltaTime * 6.0f;
        }
    }
};

Beam BuildBeam(const kit::EffectArt& art) {
    Beam b;
    b.glow = GameObject::Create("BeamGlow")->AddComponent<LineRenderer>();
    b.glow->sprite = art.beam;
    b.glow->material = SpriteMaterial::Additive;
    b.glow->startWidth = b.glow->endWidth = 0.7f;
    b.glow->startColor = b.glow->endColor = Color(0.25f, 0.6f, 1.0f, 0.8f);
    b.core = GameObject::Create("BeamCore")->AddComponent<LineRenderer>();
    b.core->sprite = art.beam;
    b.core->material = SpriteMaterial::Additive;
    b.core->startWidth = b.core->endWidth = 0.22f;
    b.core->startColor = b.core->endColor = Color(0.85f, 0.97f, 1.0f);
    b.core->sortingOrder = 1;
    return b;
}

// -- Looking at them ------------------------------------------------------------

int Luma(uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF)) / 10;
}

class PresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
        sdl = backend.get();
        engine.render().SetBackend(std::move(backend));
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color::FromHex(SPACE);
    }
    void TearDown() override {
        if (sheet) {
            std::string path = kit::ShotDir() + "/" + sheetName + ".png";
            EXPECT_EQ(IMG_SavePNG(sheet, path.c_str()), 0) << path;
            std::printf("effect sheet: %s\n", path.c_str());
            SDL_FreeSurface(sheet);
        }
    }
    void Frames(int n) { engine.StepFrames(n); }
    uint32_t At(Vector2 world) {
        return sdl->ReadPixel(static_cast<int>(std::lround(360 + world.x * 100)),
                              static_cast<int>(std::lround(640 - world.y * 100)));
    }
    // Brightest luma within a ring of world radii [r0, r1) around `c`.
    int PeakIn(Vector2 c, float r0, float r1) {
        int best = 0;
        for (float y = -r1; y <= r1; y += 0.02f) {
            for (float x = -r1; x <= r1; x += 0.02f) {
                float r = std::sqrt(x * x + y * y);
                if (r >= r0 && r < r1) best = std::max(best, Luma(At({c.x + x, c.y + y})));
            }
        }
        return best;
    }
    // Adds the current frame, cropped to `size` world units around `c`, to a sheet
    // of `count` frames, three to a row.
    void Snap(const std::string& name, int count, Vector2 c, float size) {
        const int px = static_cast<int>(size * 100), columns = std::min(count, 3);
        if (!sheet) {
            sheetName = name;
            sheet =
                SDL_CreateRGBSurfaceWithFormat(0, px * columns, px * ((count + 2) / 3), 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(sheet, nullptr, 0xFF000000u | SPACE);
        }
        auto* dst = static_cast<uint32_t*>(sheet->pixels);
        const int left = (shot % 3) * px, top = (shot / 3) * px;
        int x0 = static_cast<int>(360 + c.x * 100) - px / 2, y0 = static_cast<int>(640 - c.y * 100) - px / 2;
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < px; ++x)
                dst[(top + y) * (sheet->pitch / 4) + left + x] = 0xFF000000u | sdl->ReadPixel(x0 + x, y0 + y);
        ++shot;
    }
    Engine engine;
    SdlRenderBackend* sdl = nullptr;
    kit::EffectArt art;
    SDL_Surface* sheet = nullptr;
    std::string sheetName;
    int shot = 0;
};

TEST_F(PresetTest, ExplosionFlashesHotFadesAtItsEdgesAndCleansUp) {
    GameObject* proto = BuildExplosion(art);
    Ref<GameObject> boom = Instantiate(proto, Vector3{0, 0, 0}, Quaternion::identity);
    World::DestroyTemplate(proto);
    const int shots[] = {2, 6, 12, 20, 32, 48};
    int frame = 0;
    for (int shot : shots) {
        Frames(shot - frame);
        frame = shot;
        Snap("explosion", 6, {0, 0}, 3.2f);
        if (shot == 2) {
            EXPECT_GT(Luma(At({0, 0})), 235) << "a white-hot core";
            EXPECT_GT(PeakIn({0, 0}, 0.0f, 0.3f), PeakIn({0, 0}, 0.9f, 1.2f)) << "brighter in the middle";
        }
        if (shot == 12) {
            EXPECT_GT(PeakIn({0, 0}, 0.5f, 1.3f), 120) << "fire and sparks have spread out";
            EXPECT_LT(PeakIn({0, 0}, 2.0f, 2.4f), 40) << "and nothing reaches far beyond";
        }
    }
    EXPECT_TRUE(boom) << "embers still drifting";
    Frames(60);
    EXPECT_FALSE(boom) << "the effect removes itself when every part is done";
    EXPECT_EQ(At({0, 0}), SPACE);
}

TEST_F(PresetTest, HitSparkIsBrightAndBrief) {
    GameObject* proto = BuildHitSpark(art);
    Ref<GameObject> hit = Instantiate(proto, Vector3{0, 0, 0}, Quaternion::AroundZ(180));  // thrown back downwards
    World::DestroyTemplate(proto);
    const int shots[] = {1, 3, 6, 10, 15};
    int frame = 0;
    for (int shot : shots) {
        Frames(shot - frame);
        frame = shot;
        Snap("hit_spark", 5, {0, -0.3f}, 1.6f);
        if (shot == 3) {
            EXPECT_GT(PeakIn({0, 0}, 0.0f, 0.1f), 220);
            EXPECT_GT(PeakIn({0, -0.15f}, 0.0f, 0.4f), 150) << "streaks fly down, against the shot";
            EXPECT_LT(PeakIn({0, 0.45f}, 0.0f, 0.1f), 60) << "and not up";
        }
    }
    Frames(15);
    EXPECT_FALSE(hit);
    EXPECT_LT(PeakIn({0, 0}, 0.0f, 0.5f), Luma(SPACE) + 2);
}

TEST_F(PresetTest, SparkleLoopKeepsTwinkling) {
    GameObject* proto = BuildSparkleLoop(art);
    Ref<GameObject> sparkle = Instantiate(proto, Vector3{0, 0, 0}, Quaternion::identity);
    World::DestroyTemplate(proto);
    Frames(30);
    for (int i = 0; i < 6; ++i) {
        Frames(20);
        Snap("sparkle_loop", 6, {0, 0}, 1.6f);
        EXPECT_GT(PeakIn({0, 0}, 0.0f, 0.7f), 140) << "twinkles at " << i;
        EXPECT_LT(PeakIn({0, 0}, 1.0f, 1.2f), 40) << "a pickup-sized shimmer";
    }
    ASSERT_TRUE(sparkle);
    auto* twinkles = sparkle->transform()->Find("Twinkles")->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_TRUE(twinkles->isPlaying());
    EXPECT_GT(twinkles->particleCount(), 4);
}

TEST_F(PresetTest, MissileTrailFadesBehindIt) {
    GameObject* proto = BuildMissile(art);
    GameObject* missile = Instantiate(proto, Vector3{-1.2f, -1.2f, 0}, Quaternion::identity);
    World::DestroyTemplate(proto);
    // A climbing curve to the right, nose along the flight.
    float t = 0;
    auto fly = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            t += 1.0f / 60.0f;
            Vector3 p{-1.2f + 2.4f * t, -1.2f + 2.2f * t * t, 0};
            Vector3 v{2.4f, 4.4f * t, 0};
            missile->transform()->SetPosition(p);
            missile->transform()->SetUp(v);
            engine.Step(1.0f / 60.0f);
        }
    };
    for (int i = 0; i < 3; ++i) {
        fly(20);
        Snap("missile_trail", 3, {0, 0}, 3.2f);
    }
    Vector3 head = missile->transform()->position();
    Vector3 behind = head - missile->transform()->up() * 0.25f;
    EXPECT_GT(Luma(At({behind.x, behind.y})), 150) << "hot just behind the missile";
    auto* trail = missile->GetComponent<TrailRenderer>();
    Vector3 tail = trail->GetPosition(0);
    EXPECT_LT(Luma(At({tail.x, tail.y})), Luma(At({behind.x, behind.y})) / 2) << "faded at the tail";
}

TEST_F(PresetTest, BeamScrollsAlongItsLength) {
    Beam beam = BuildBeam(art);
    for (int i = 0; i < 3; ++i) {
        beam.Aim({0, -1.4f, 0}, {0, 1.4f, 0});
        engine.Step(1.0f / 60.0f);
        Snap("beam", 3, {0, 0}, 3.2f);
    }
    EXPECT_GT(Luma(At({0, 0})), 200) << "a hot core";
    EXPECT_LT(Luma(At({0.3f, 0})), Luma(At({0, 0})) / 2) << "a softer glow at its sides";
    EXPECT_EQ(At({0.6f, 0}), SPACE);
    // The texture moves: the same spot changes brightness as the pulse scrolls past.
    std::vector<int> along;
    for (int i = 0; i < 6; ++i) {
        beam.Aim({0, -1.4f, 0}, {0, 1.4f, 0});
        engine.Step(1.0f / 60.0f);
        along.push_back(Luma(At({0.1f, 0.3f})));
    }
    EXPECT_GT(*std::max_element(along.begin(), along.end()) - *std::min_element(along.begin(), along.end()), 8);
}

}  // namespace
