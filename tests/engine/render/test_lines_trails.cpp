// Line renderers and trails: the ribbon geometry (corners, widths, colours), the
// texture running along it (stretched, tiled, scrolled — always within the range
// the platform's geometry call accepts), and a trail's points over time and across
// reuse from a pool.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

Vector2 Pixel(Vector2 world) { return {360 + world.x * 100, 640 - world.y * 100}; }

// Local u and v of a vertex within the sprite's rectangle of its atlas page.
Vector2 LocalUv(const Vertex& v, const Sprite& s) {
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {(v.u * tw - s.rect.x) / s.rect.width, (v.v * th - s.rect.y) / s.rect.height};
}

class LineTest : public ::testing::Test {
protected:
    LineRenderer* MakeLine(std::initializer_list<Vector3> points) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(points);
        return line;
    }
    Engine engine;
    kit::EffectArt art;
};

// -- Geometry -------------------------------------------------------------------

struct JoinCase {
    LineJoin join;
    std::vector<Vector2> corners;  // world positions of the vertices, in order
};

TEST_F(LineTest, ThreePointLineWithWidthsHasTheExpectedCorners) {
    // An L: right one unit, then up one unit; 0.2 wide at the start, 0.4 at the end.
    const JoinCase cases[] = {
        {LineJoin::Mitre, {{0, 0.1f}, {0, -0.1f}, {0.85f, 0.15f}, {1.15f, -0.15f}, {0.8f, 1}, {1.2f, 1}}},
        // Simple joins: each segment its own quad, so the corner has two cross-sections.
        {LineJoin::Simple,
         {{0, 0.1f}, {0, -0.1f}, {1, 0.15f}, {1, -0.15f}, {0.85f, 0}, {1.15f, 0}, {0.8f, 1}, {1.2f, 1}}},
    };
    for (const JoinCase& c : cases) {
        LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        line->startWidth = 0.2f;
        line->endWidth = 0.4f;
        line->joinType = c.join;
        line->startColor = Color::red;
        line->endColor = Color::blue;
        kit::RecordingBackend rec = kit::Record(*line);
        ASSERT_EQ(rec.geometry.size(), 1u);
        const auto& g = rec.geometry[0];
        ASSERT_EQ(g.vertices.size(), c.corners.size()) << static_cast<int>(c.join);
        EXPECT_EQ(g.indices.size(), 12u) << "two quads";
        for (size_t i = 0; i < c.corners.size(); ++i) {
            Vector2 want = Pixel(c.corners[i]);
            EXPECT_NEAR(g.vertices[i].x, want.x, 1e-3f) << "join " << static_cast<int>(c.join) << " vertex " << i;
            EXPECT_NEAR(g.vertices[i].y, want.y, 1e-3f) << "join " << static_cast<int>(c.join) << " vertex " << i;
        }
        EXPECT_EQ(g.vertices.front().color, Color::red);
        EXPECT_EQ(g.vertices.back().color, Color::blue);
        EXPECT_NEAR(g.vertices[2].color.r, 0.5f, 1e-6f) << "the corner is half way along";
        for (int idx : g.indices) EXPECT_LT(idx, static_cast<int>(g.vertices.size()));
        EXPECT_EQ(g.texture, nullptr);
        EXPECT_EQ(g.blend, BlendMode::Alpha);
        line->gameObject()->SetActive(false);
    }
}

TEST_F(LineTest, SharpTurnsKeepTheirMitreShort) {
    // Nearly doubling back: an unclamped mitre would reach far beyond the line.
    LineRenderer* line = MakeLine({{-1, 0, 0}, {1, 0, 0}, {-1, 0.05f, 0}});
    line->startWidth = line->endWidth = 0.2f;
    kit::RecordingBackend rec = kit::Record(*line);
    ASSERT_EQ(rec.geometry.size(), 1u);
    for (const Vertex& v : rec.geometry[0].vertices) {
        EXPECT_LT(v.x, Pixel({1 + 0.1f * 4 + 1e-3f, 0}).x) << "at most four half widths past the corner";
    }
}

TEST_F(LineTest, LongSlantedSegmentsAreCutIntoShortQuads) {
    // The software renderer pays for a triangle's bounding box, so a long diagonal
    // beam is drawn as several short quads along the same line.
    LineRenderer* line = MakeLine({{-3, -3, 0}, {3, 3, 0}});
    line->startWidth = line->endWidth = 0.2f;
    kit::RecordingBackend rec = kit::Record(*line);
    ASSERT_EQ(rec.geometry.size(), 1u);
    const auto& v = rec.geometry[0].vertices;
    ASSERT_GT(v.size(), 8u);
    ASSERT_EQ(v.size() % 2, 0u);
    EXPECT_EQ(rec.geometry[0].indices.size(), (v.size() / 2 - 1) * 6) << "pieces share their seams";
    for (size_t i = 2; i < v.size(); i += 2) {
        float step = std::hypot(v[i].x - v[i - 2].x, v[i].y - v[i - 2].y);
        EXPECT_LE(step, 64.0f) << "piece " << i / 2;
    }
    EXPECT_NEAR((v[0].x + v[1].x) / 2, Pixel({-3, -3}).x, 1e-3f);
    EXPECT_NEAR((v[v.size() - 2].y + v.back().y) / 2, Pixel({3, 3}).y, 1e-3f);
    // Upright and level lines stay one quad.
    line->SetPositions({{0, -3, 0}, {0, 3, 0}});
    EXPECT_EQ(kit::Record(*line).geometry[0].vertices.size(), 4u);
}

TEST_F(LineTest, UprightTexturedBeamsDrawFromATransposedPicture) {
    LineRenderer* line = MakeLine({{0, -2, 0}, {0, 2, 0}});
    line->sprite = art.beam;
    line->startWidth = line->endWidth = 0.3f;
    line->textureScale = {1.5f, 1};
    kit::RecordingBackend rec = kit::Record(*line);
    ASSERT_EQ(rec.geometry.size(), 1u);
    const Texture* copy = rec.geometry[0].texture;
    EXPECT_NE(copy, art.beam->texture);
    EXPECT_EQ(copy, &art.beam->texture->Transposed(art.beam->rect));
    EXPECT_EQ(copy->width(), art.beam->rect.height);
    // The copy's x is the picture's y: across the beam; its y runs along it.
    const auto& v = rec.geometry[0].vertices;
    EXPECT_NEAR(v[0].u, 0.0f, 1e-6f);
    EXPECT_NEAR(v[1].u, 1.0f, 1e-6f);
    EXPECT_NEAR(v[0].v, 0.0f, 1e-6f);
    EXPECT_NEAR(v[2].v, 1.0f, 1e-6f) << "the first repeat ends two thirds of the way up";
    EXPECT_NEAR(v[2].y, Pixel({0, 2.0f / 3.0f}).y, 0.5f) << "snapped to a whole pixel, so quads meet";
    EXPECT_EQ(v[2].y, std::round(v[2].y));
    // A tapering beam is no rectangle: it keeps the atlas page.
    line->endWidth = 0.1f;
    EXPECT_EQ(kit::Record(*line).geometry[0].texture, art.beam->texture);
}

TEST_F(LineTest, LocalSpaceLinesFollowTheirObject) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->useWorldSpace = false;
    line->transform()->SetPosition({2, 1, 0});
    line->transform()->SetLocalEulerAngles({0, 0, 90});
    kit::RecordingBackend rec = kit::Record(*line);
    ASSERT_EQ(rec.geometry.size(), 1u);
    const auto& v = rec.geometry[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The line now runs up from (2, 1) to (2, 2); its left edge is towards −x.
    EXPECT_NEAR(v[0].x, Pixel({1.95f, 1}).x, 1e-3f);
    EXPECT_NEAR(v[0].y, Pixel({1.95f, 1}).y, 1e-3f);
    EXPECT_NEAR(v[3].x, Pixel({2.05f, 2}).x, 1e-3f);
    EXPECT_NEAR(v[3].y, Pixel({2.05f, 2}).y, 1e-3f);
}

TEST_F(LineTest, NothingToDrawIsNotAnError) {
    LineRenderer* line = MakeLine({{1, 1, 0}});
    EXPECT_TRUE(kit::Record(*line).geometry.empty());
    line->SetPositions({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(kit::Record(*line).geometry.empty()) << "all points in one place";
    line->SetPositions({{50, 0, 0}, {60, 0, 0}});
    EXPECT_TRUE(kit::Record(*line).geometry.empty()) << "outside the camera";
    line->SetPositionCount(0);
    EXPECT_TRUE(kit::Record(*line).geometry.empty());
}

TEST_F(LineTest, PointsOutOfRangeAreReportedAndIgnored) {
    std::vector<std::string> errors;
    Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->SetPosition(2, {5, 5, 0});
    line->SetPosition(-1, {5, 5, 0});
    EXPECT_EQ(line->GetPosition(7), Vector3{});
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Line"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("SetPosition(2)"), std::string::npos) << errors[0];
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 0, 0}));
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 1, 0});
    EXPECT_EQ(line->GetPosition(2), (Vector3{1, 1, 0}));
}

// -- Texture --------------------------------------------------------------------

struct ScrollCase {
    float offset;               // textureOffset.x
    std::vector<float> splits;  // world x where the texture wraps
    float firstU;               // local u at the start of the line
};

TEST_F(LineTest, ScrolledTextureWrapsWithinRangeAndSplitsWhereItRepeats) {
    // A beam the way the game draws one: 6 units long, texture scaled to length ÷ 3
    // (two repeats), Stretch mode, offset scrolled by −Δt × 6 per frame.
    const ScrollCase cases[] = {
        {0.0f, {0.0f}, 0.0f},
        {-0.5f, {-1.5f, 1.5f}, 0.5f},
        {-0.25f, {-2.25f, 0.75f}, 0.75f},
        {0.25f, {-0.75f, 2.25f}, 0.25f},
        {-1000.5f, {-1.5f, 1.5f}, 0.5f},  // a long-running scroll wraps the same way
    };
    for (const ScrollCase& c : cases) {
        LineRenderer* line = MakeLine({{-3, 0, 0}, {3, 0, 0}});
        line->sprite = art.beam;
        line->startWidth = line->endWidth = 0.3f;
        line->textureScale = {line->length() / 3.0f, 1.0f};
        line->textureOffset = {c.offset, 0};
        kit::RecordingBackend rec = kit::Record(*line);
        ASSERT_EQ(rec.geometry.size(), 1u);
        const auto& g = rec.geometry[0];
        EXPECT_EQ(g.texture, art.beam->texture);
        const size_t quads = c.splits.size() + 1;
        ASSERT_EQ(g.vertices.size(), quads * 4) << "offset " << c.offset;
        ASSERT_EQ(g.indices.size(), quads * 6);
        for (const Vertex& v : g.vertices) {
            ASSERT_GE(v.u, 0.0f);
            ASSERT_LE(v.u, 1.0f);
            ASSERT_GE(v.v, 0.0f);
            ASSERT_LE(v.v, 1.0f);
            Vector2 l = LocalUv(v, *art.beam);
            EXPECT_GE(l.x, -1e-4f);
            EXPECT_LE(l.x, 1.0f + 1e-4f) << "within the beam's rectangle of the atlas";
        }
        EXPECT_NEAR(LocalUv(g.vertices[0], *art.beam).x, c.firstU, 1e-3f) << "offset " << c.offset;
        EXPECT_NEAR(LocalUv(g.vertices[0], *art.beam).y, 0.0f, 1e-4f) << "the left edge is the top of the picture";
        EXPECT_NEAR(LocalUv(g.vertices[1], *art.beam).y, 1.0f, 1e-4f);
        // Each quad after the first starts where the previous one wrapped.
        for (size_t q = 1; q < quads; ++q) {
            const Vertex& start = g.vertices[q * 4];
            EXPECT_NEAR(start.x, Pixel({c.splits[q - 1], 0}).x, 0.01f) << "offset " << c.offset << " quad " << q;
            EXPECT_NEAR(LocalUv(start, *art.beam).x, 0.0f, 1e-4f);
            EXPECT_NEAR(LocalUv(g.vertices[q * 4 - 2], *art.beam).x, 1.0f, 1e-4f);
        }
        line->gameObject()->SetActive(false);
    }
}

TEST_F(LineTest, ScrollingTheOffsetMovesTheTextureAlongTheLine) {
    LineRenderer* line = MakeLine({{-3, 0, 0}, {3, 0, 0}});
    line->sprite = art.beam;
    line->textureScale = {2, 1};
    auto firstU = [&] { return LocalUv(kit::Record(*line).geometry[0].vertices[0], *art.beam).x; };
    EXPECT_NEAR(firstU(), 0.0f, 1e-4f);
    for (int frame = 0; frame < 5; ++frame) line->textureOffset.x -= FRAME * 6.0f;
    EXPECT_NEAR(firstU(), 0.5f, 1e-3f) << "half a repeat after 5 frames at 6 repeats per second";
    for (int frame = 0; frame < 5; ++frame) line->textureOffset.x -= FRAME * 6.0f;
    EXPECT_NEAR(firstU(), 0.0f, 1e-3f);
}

TEST_F(LineTest, TileModeRepeatsOncePerUnitOfLength) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}});
    line->sprite = art.beam;
    line->textureMode = LineTextureMode::Tile;
    kit::RecordingBackend rec = kit::Record(*line);
    ASSERT_EQ(rec.geometry.size(), 1u);
    const auto& v = rec.geometry[0].vertices;
    // Wraps at 1 and 2 (two cross-sections each); the joint at 1.5, inside a
    // repeat, shares one.
    ASSERT_EQ(v.size(), 14u);
    EXPECT_NEAR(v[2].x, Pixel({1, 0}).x, 1e-3f);
    EXPECT_NEAR(v[4].x, Pixel({1, 0}).x, 1e-3f);
    EXPECT_NEAR(v[6].x, Pixel({1.5f, 0}).x, 1e-3f);
    EXPECT_NEAR(LocalUv(v[6], *art.beam).x, 0.5f, 1e-4f);
    EXPECT_NEAR(v[8].x, Pixel({2, 0}).x, 1e-3f);
    EXPECT_NEAR(LocalUv(v.back(), *art.beam).x, 0.5f, 1e-4f);
}

TEST_F(LineTest, TextureRepeatedAcrossTheWidthSplitsIntoBands) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->sprite = art.beam;
    line->startWidth = line->endWidth = 0.4f;
    line->textureScale = {1, 2};
    kit::RecordingBackend rec = kit::Record(*line);
    const auto& v = rec.geometry[0].vertices;
    ASSERT_EQ(v.size(), 8u) << "two bands, four vertices per cross-section";
    EXPECT_NEAR(v[1].y, Pixel({0, 0}).y, 1e-3f) << "the first band ends on the centre line";
    EXPECT_NEAR(LocalUv(v[1], *art.beam).y, 1.0f, 1e-4f);
    EXPECT_NEAR(LocalUv(v[2], *art.beam).y, 0.0f, 1e-4f);
}

TEST_F(LineTest, TexturedBeamReachesThePixels) {
    // The geometry call refuses coordinates outside [0, 1] and draws nothing at all:
    // check on real pixels that a scrolled, tiled, additive beam is drawn end to end.
    auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
    SdlRenderBackend* sdl = backend.get();
    engine.render().SetBackend(std::move(backend));
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x080810);
    LineRenderer* line = MakeLine({{-3, 0, 0}, {3, 0, 0}});
    line->sprite = art.solid;
    line->material = SpriteMaterial::Additive;
    line->startColor = line->endColor = Color::FromHex(0x40C0FF);
    line->startWidth = line->endWidth = 0.5f;
    line->textureMode = LineTextureMode::Tile;
    line->textureScale = {0.7f, 1};
    line->textureOffset = {-123.4f, 0};
    engine.Step(FRAME);
    EXPECT_EQ(sdl->stats().geometryBatches, 1);
    for (float x : {-2.9f, -1.0f, 0.0f, 1.3f, 2.9f}) {
        Vector2 p = Pixel({x, 0});
        uint32_t rgb = sdl->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GT(rgb & 0xFF, 0xF0u) << "beam at x = " << x;
    }
    Vector2 off = Pixel({0, 0.5f});
    EXPECT_EQ(sdl->ReadPixel(static_cast<int>(off.x), static_cast<int>(off.y)), 0x080810u) << "nothing beside it";
}

TEST_F(LineTest, TextureRunsAlongTheLineInEveryDirection) {
    // The picture's x runs along the line and its y across it, whichever way the
    // line points: checked on real pixels, where a renderer shortcut once drew
    // vertical quads with their texture transposed.
    auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
    SdlRenderBackend* sdl = backend.get();
    engine.render().SetBackend(std::move(backend));
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::black;
    const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (Vector2 d : directions) {
        LineRenderer* line = MakeLine({d * -1.0f, d * 1.0f});
        line->sprite = art.ramp;
        line->startWidth = line->endWidth = 0.6f;
        engine.Step(FRAME);
        auto luma = [&](Vector2 w) {
            Vector2 p = Pixel(w);
            return static_cast<int>(sdl->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFF);
        };
        Vector2 side{-d.y, d.x};
        int start = luma(d * -0.6f), middle = luma({0, 0}), end = luma(d * 0.6f);
        EXPECT_LT(start + 40, middle) << "direction (" << d.x << ", " << d.y << ")";
        EXPECT_LT(middle + 40, end) << "direction (" << d.x << ", " << d.y << ")";
        EXPECT_NEAR(luma(side * 0.2f), luma(side * -0.2f), 8)
            << "even across, direction (" << d.x << ", " << d.y << ")";
        line->gameObject()->SetActive(false);
    }
}

// -- Trails ---------------------------------------------------------------------

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        trail = GameObject::Create("Missile")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    void MoveFrames(int n, Vector3 step) {
        for (int i = 0; i < n; ++i) {
            trail->transform()->Translate(step);
            engine.Step(FRAME);
        }
    }
    Engine engine;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, DropsAPointEachMinVertexDistance) {
    MoveFrames(20, {0.05f, 0, 0});  // 1 unit in all
    EXPECT_GE(trail->positionCount(), 10);
    EXPECT_LE(trail->positionCount(), 11);
    for (int i = 1; i < trail->positionCount(); ++i) {
        EXPECT_GE(Vector3::Distance(trail->GetPosition(i), trail->GetPosition(i - 1)), 0.1f - 1e-4f);
    }
    EXPECT_NEAR(trail->GetPosition(0).x, 0.0f, 1e-4f) << "the trail starts where the object was enabled";
}

TEST_F(TrailTest, OldPointsFallOffTheTail) {
    MoveFrames(30, {0.12f, 0, 0});  // 0.5 s at 7.2 units per second
    ASSERT_GT(trail->positionCount(), 20);
    EXPECT_GT(trail->GetPosition(0).x, 0.0f) << "the first points have already expired";
    MoveFrames(31, {0, 0, 0});  // stands still for more than `time`
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, 3.6f, 1e-3f) << "only the object's own place is left";
    EXPECT_TRUE(kit::Record(*trail).geometry.empty()) << "and nothing to draw";
}

TEST_F(TrailTest, WidthAndColourFadeFromHeadToTail) {
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    MoveFrames(29, {0.1f, 0, 0});
    kit::RecordingBackend rec = kit::Record(*trail);
    ASSERT_EQ(rec.geometry.size(), 1u);
    const auto& v = rec.geometry[0].vertices;
    EXPECT_EQ(rec.geometry[0].blend, BlendMode::Additive) << "additive by default";
    // Head first: full width at the object, nearly transparent and thin at the tail.
    EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 40.0f, 0.5f);
    EXPECT_NEAR(v[0].x, Pixel({2.9f, 0}).x, 0.01f);
    EXPECT_EQ(v[0].color.a, 1.0f);
    EXPECT_LT(v.back().color.a, 0.1f);
    EXPECT_LT(std::fabs(v[v.size() - 1].y - v[v.size() - 2].y), 2.0f);
}

TEST_F(TrailTest, ReuseFromAPoolStartsAFreshTrail) {
    MoveFrames(20, {0.15f, 0, 0});  // flies to x = 3
    ASSERT_GT(trail->positionCount(), 10);
    // Back to the pool, then handed out again somewhere else.
    trail->gameObject()->SetActive(false);
    engine.Step(FRAME);
    trail->transform()->SetPosition({-2, 0, 0});
    trail->gameObject()->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 1);
    MoveFrames(3, {0, 0.15f, 0});
    for (int i = 0; i < trail->positionCount(); ++i) EXPECT_NEAR(trail->GetPosition(i).x, -2.0f, 1e-4f);
    kit::RecordingBackend rec = kit::Record(*trail);
    ASSERT_EQ(rec.geometry.size(), 1u);
    for (const Vertex& v : rec.geometry[0].vertices) {
        EXPECT_NEAR(v.x, Pixel({-2, 0}).x, 0.2f * 100) << "no streak back to where it was";
    }
}

TEST_F(TrailTest, NotEmittingAddsNoPointsAndTheTrailRunsOut) {
    MoveFrames(10, {0.1f, 0, 0});
    trail->emitting = false;
    int before = trail->positionCount();
    MoveFrames(5, {0.1f, 0, 0});
    EXPECT_LE(trail->positionCount(), before);
    MoveFrames(30, {0.1f, 0, 0});
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(kit::Record(*trail).geometry.empty());
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
