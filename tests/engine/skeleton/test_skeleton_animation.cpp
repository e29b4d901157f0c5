// The world components in a running engine: SkeletonAnimation advancing with the
// game's time and its own time scale, surviving bad names, copying on
// Instantiate; BoneFollower riding a bone the same frame it moves; and the sample
// ship rendered mid-animation by the software renderer, written to a PNG.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "SkeletonTestUtil.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;
using skeleton_test::Parse;

namespace {

// Collects warnings and errors while alive.
class LogCapture {
public:
    LogCapture() {
        _old = Log::SetSink([this](LogLevel level, const std::string& m) {
            if (level >= LogLevel::Warning) lines.push_back(m);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_old)); }
    std::vector<std::string> lines;

private:
    Log::Sink _old;
};

// A gun bone that recoils from (1, 0) to (0, 0) over a second.
const char* GUN = R"({
  "bones": [ { "name": "root" }, { "name": "gun", "parent": "root", "position": [1, 0] } ],
  "slots": [ { "name": "muzzle", "bone": "gun" } ],
  "animations": {
    "recoil": { "duration": 1, "timelines": [
      { "bone": "gun", "property": "position", "keys": [ { "time": 0, "value": [1, 0] }, { "time": 1, "value": [0, 0] } ] } ] },
    "idle": { "duration": 1 }
  }
})";

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = Parse(GUN);
        ASSERT_TRUE(data);
    }
    SkeletonAnimation* MakeSkeleton(const std::string& animation, bool loop = false) {
        auto* go = GameObject::Create("Boss");
        auto* s = go->AddComponent<SkeletonAnimation>();
        EXPECT_FALSE(s->valid()) << "no data yet";
        s->skeletonData = data.get();
        s->animationName = animation;
        s->loop = loop;
        s->Initialize(true);
        return s;
    }
    Engine engine;
    std::unique_ptr<SkeletonData> data;
};

}  // namespace

TEST_F(ComponentTest, AdvancesWithGameTimeTimesItsOwnTimeScale) {
    SkeletonAnimation* s = MakeSkeleton("recoil", true);
    ASSERT_TRUE(s->valid());
    TrackEntry* e = s->state()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    engine.StepFrames(30);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4);
    EXPECT_NEAR(s->skeleton()->FindBone("gun")->x, 0.5f, 1e-3) << "posed in LateUpdate of the same frame";
    s->timeScale = 0.5f;
    Time::timeScale = 0.5f;  // slow motion stacks
    engine.StepFrames(24);
    EXPECT_NEAR(e->trackTime(), 0.6f, 1e-4);
    s->timeScale = 0.0f;  // a frozen boss body
    engine.StepFrames(10);
    EXPECT_NEAR(e->trackTime(), 0.6f, 1e-4);
}

TEST_F(ComponentTest, BadNamesWarnAndLeaveAPlainSkeleton) {
    LogCapture log;
    auto* go = GameObject::Create("Ship");
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->skeletonData = data.get();
    s->animationName = "flyy";
    s->initialSkinName = "lv9";
    s->Initialize(false);
    ASSERT_TRUE(s->valid());
    EXPECT_EQ(s->state()->GetCurrent(0), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("no skin \"lv9\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("no animation \"flyy\""), std::string::npos) << log.lines[1];
    // What game code does on a failed play: fall back to clearing the tracks.
    if (!s->state()->SetAnimation(0, "nope", false)) s->state()->ClearTracks();
    engine.StepFrames(2);
    EXPECT_NEAR(s->skeleton()->FindBone("gun")->x, 1.0f, 1e-6) << "setup pose";
}

TEST_F(ComponentTest, InitializeKeepsOrRebuildsAndInstantiateCopiesTheFields) {
    SkeletonAnimation* s = MakeSkeleton("recoil");
    Skeleton* built = s->skeleton();
    unsigned serial = s->serial();
    s->Initialize(false);
    EXPECT_EQ(s->skeleton(), built) << "same data without overwrite: kept";
    s->Initialize(true);
    EXPECT_NE(s->serial(), serial) << "overwrite rebuilds";
    s->skeletonData = nullptr;
    s->Initialize(false);
    EXPECT_FALSE(s->valid()) << "no data clears";

    s->skeletonData = data.get();
    s->timeScale = 0.25f;
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->valid()) << "the copy builds its skeleton in Awake";
    EXPECT_NE(c->skeleton(), s->skeleton());
    EXPECT_EQ(c->skeletonData, data.get());
    EXPECT_FLOAT_EQ(c->timeScale, 0.25f);
    ASSERT_NE(c->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(c->state()->GetCurrent(0)->animation().name(), "recoil");
}

TEST_F(ComponentTest, FollowerRidesTheBoneInTheFrameItMoves) {
    // Created first, so its LateUpdate may well run before the skeleton's.
    auto* part = GameObject::Create("Part");
    part->transform()->SetPosition({0, 0, -1});
    auto* follower = part->AddComponent<BoneFollower>();
    SkeletonAnimation* s = MakeSkeleton("recoil");
    Transform* t = s->transform();
    t->SetPosition({2, 1, 0});
    t->SetLocalEulerAngles({0, 0, 90});
    t->SetLocalScale({2, 2, 1});
    follower->skeletonAnimation = s;
    follower->SetSlot("muzzle");
    follower->followRotation = true;

    engine.StepFrames(30);  // the gun is halfway back: bone at (0.5, 0)
    Vector3 p = part->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_NEAR(p.y, 1 + 2 * 0.5f, 1e-3) << "bone (0.5, 0) through a 90° turn and scale 2";
    EXPECT_FLOAT_EQ(p.z, -1) << "the follower keeps its own depth";
    EXPECT_NEAR(part->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(s->SlotWorldPosition("muzzle").y, p.y, 1e-5);

    // A name that matches nothing leaves the part alone, with one warning.
    LogCapture log;
    follower->SetBone("no such bone");
    part->transform()->SetPosition({5, 5, 0});
    engine.StepFrames(3);
    EXPECT_EQ(part->transform()->position(), (Vector3{5, 5, 0}));
    EXPECT_EQ(log.lines.size(), 1u);

    // The skeleton destroyed: the follower has nothing to follow and stays.
    follower->SetBone("gun");
    Destroy(s->gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(part->transform()->position(), (Vector3{5, 5, 0}));
}

TEST_F(ComponentTest, FollowingTheSkeletonsOwnObjectIsRefused) {
    LogCapture log;
    SkeletonAnimation* s = MakeSkeleton("recoil");
    auto* f = s->gameObject()->AddComponent<BoneFollower>();
    f->skeletonAnimation = s;
    f->SetBone("gun");
    engine.StepFrames(3);
    EXPECT_EQ(s->transform()->position(), Vector3::zero);
    EXPECT_EQ(log.lines.size(), 1u);
}

// The sample ship in three variants, rendered by the software renderer.
class SampleRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
        sdl = backend.get();
        engine.render().SetBackend(std::move(backend));
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->backgroundColor = BACKGROUND;
        std::filesystem::path sprites = skeleton_test::FixtureDir() / "sprites";
        std::vector<std::string> asked;
        data = LoadSkeletonData(skeleton_test::SampleShipPath(), [&](const std::string& path) -> const Sprite* {
            asked.push_back(path);
            std::string name = path.substr(path.rfind('/') + 1);
            return atlas.LoadFile((sprites / (name + ".svg")).string(), name, 1.0f);
        });
        ASSERT_TRUE(data);
        EXPECT_EQ(asked.size(), 11u) << "every attachment's sprite is resolved through the callback";
    }
    SkeletonAnimation* Ship(Vector3 at, float scale, const char* skin, const char* animation) {
        auto* go = GameObject::Create(std::string("Ship ") + skin);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->skeletonData = data.get();
        s->initialSkinName = skin;
        s->animationName = animation;
        s->Initialize(true);
        return s;
    }
    // Output pixel of ship-local point `local` of a ship at `at` scaled by `scale`.
    static std::pair<int, int> PixelOf(Vector3 at, float scale, Vector2 local) {
        return {static_cast<int>(std::lround(360 + (at.x + local.x * scale) * 100)),
                static_cast<int>(std::lround(640 - (at.y + local.y * scale) * 100))};
    }
    uint32_t Read(std::pair<int, int> p) { return sdl->ReadPixel(p.first, p.second); }

    static constexpr Color BACKGROUND = Color::FromHex(0x0A0D1F);
    Engine engine;
    SdlRenderBackend* sdl = nullptr;
    SpriteAtlas atlas;
    std::unique_ptr<SkeletonData> data;
};

TEST_F(SampleRenderTest, ShipsMidAnimationRenderToPng) {
    const Vector3 a{-1.75f, 3.2f, 0}, b{1.75f, 3.2f, 0}, c{0, -2.6f, 0};
    Ship(a, 2.2f, "lv1", "fly");
    Ship(b, 2.2f, "lv2", "fire");
    SkeletonAnimation* tinted = Ship(c, 3.0f, "lv1", "left");
    tinted->state()->SetAnimation(1, "fire", true);
    tinted->skeleton()->color = Color(1, 0.5f, 0.5f, 1);
    engine.StepFrames(9);  // 0.15 s: mid-recoil, the core white-hot, the bank half done

    std::filesystem::path png = std::filesystem::temp_directory_path() / "quorvex_skeleton_sample.png";
    ASSERT_TRUE(engine.render().SaveScreenshot(png.string()));
    std::printf("sample skeleton rendered to %s\n", png.string().c_str());

    auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    EXPECT_EQ(sdl->ReadPixel(5, 5), 0x0A0D1Fu) << "background untouched";
    // The hull's white body beside the core: near-white on lv1, gold on lv2 (#ffd27a).
    uint32_t lv1 = Read(PixelOf(a, 2.2f, {-0.1f, -0.1f})), lv2 = Read(PixelOf(b, 2.2f, {-0.1f, -0.1f}));
    EXPECT_GT(channel(lv1, 0), 240) << std::hex << lv1;
    EXPECT_GT(channel(lv1, 16), 230) << std::hex << lv1;
    EXPECT_LT(channel(lv2, 0), 140) << "lv2 multiplies the hull by #ffd27a: " << std::hex << lv2;
    EXPECT_GT(channel(lv2, 16), 220) << std::hex << lv2;
    // The core, white-hot while firing.
    EXPECT_EQ(Read(PixelOf(b, 2.2f, {0, -0.25f})), 0xFFFFFFu);
    // The tinted ship: red kept, green and blue halved.
    uint32_t t = Read(PixelOf(c, 3.0f, {0, -0.25f}));
    EXPECT_GT(channel(t, 16), 240) << std::hex << t;
    EXPECT_NEAR(channel(t, 8), 128, 8) << std::hex << t;
    // The additive engine flame below the hull brightens the background.
    uint32_t flame = Read(PixelOf(a, 2.2f, {0, -0.65f}));
    EXPECT_GT(channel(flame, 0), 0x1F + 60) << std::hex << flame;
}
