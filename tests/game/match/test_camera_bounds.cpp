// Camera, bounds and background: the 9:16 fit on several screens, the visible size,
// the shake, the touch area and its slow-motion rule, the play rectangle record, the
// parallax layers and the endless scroll of background tiles.
#include "MatchTestSupport.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/ComfortSettings.h"
#include "game/match/Borders.h"
#include "game/match/Boundary.h"
#include "game/match/CameraController.h"
#include "game/match/DirectMoving.h"
#include "game/match/MyShaker.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/RepeatingBackground.h"

namespace match_test {
namespace {

using Status = game::PlayController::Game_Status;

// -- Fitting -------------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    int width, height;
    engine::Rect view;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, KeepsNineBySixteenWithBars) {
    const FitCase& c = GetParam();
    const engine::Rect r = game::CameraController::ViewRect(c.width, c.height);
    EXPECT_NEAR(r.x, c.view.x, 1e-4f);
    EXPECT_NEAR(r.y, c.view.y, 1e-4f);
    EXPECT_NEAR(r.width, c.view.width, 1e-4f);
    EXPECT_NEAR(r.height, c.view.height, 1e-4f);
    // Whatever the screen, the view keeps the play field's shape, centred.
    const float shape = (r.width * static_cast<float>(c.width)) / (r.height * static_cast<float>(c.height));
    EXPECT_NEAR(shape, 9.0f / 16.0f, 1e-4f);
    EXPECT_NEAR(r.x + r.width / 2, 0.5f, 1e-5f);
    EXPECT_NEAR(r.y + r.height / 2, 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFit,
                         ::testing::Values(FitCase{"exact1080x1920", 1080, 1920, {0, 0, 1, 1}},
                                           FitCase{"reference720x1280", 720, 1280, {0, 0, 1, 1}},
                                           FitCase{"tall1080x2340", 1080, 2340, {0, 0.0897436f, 1, 0.8205128f}},
                                           FitCase{"tablet1536x2048", 1536, 2048, {0.125f, 0, 0.75f, 1}},
                                           FitCase{"landscape1920x1080", 1920, 1080, {0.341797f, 0, 0.316406f, 1}},
                                           FitCase{"square1000x1000", 1000, 1000, {0.21875f, 0, 0.5625f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraTest : public MatchFixture {
protected:
    game::CameraController* MakeController() {
        engine::Camera* cam = engine::Camera::main();
        auto* shaker = cam->gameObject()->AddComponent<game::MyShaker>();
        auto* controller = cam->gameObject()->AddComponent<game::CameraController>();
        controller->MyShaker = shaker;
        return controller;
    }
};

TEST_F(CameraTest, MeasuresTheVisibleFieldAndFitsAgainOnlyWhenTheScreenChanges) {
    engine::Screen::width = 1080;
    engine::Screen::height = 2340;
    game::CameraController* controller = MakeController();
    Frame();
    EXPECT_NEAR(controller->Height, 12.8f, 1e-4f);
    EXPECT_NEAR(controller->Width, 7.2f, 1e-3f) << "the bars keep the field 7.2 wide";
    EXPECT_EQ(controller->ScreenSizeX, 1080);
    EXPECT_NEAR(engine::Camera::main()->rect.height, 0.8205f, 1e-4f);

    engine::Camera::main()->rect = {0, 0, 1, 1};
    Frame();
    EXPECT_EQ(engine::Camera::main()->rect, (engine::Rect{0, 0, 1, 1})) << "same screen size: nothing to do";

    engine::Screen::width = 1536;
    engine::Screen::height = 2048;
    Frame();
    EXPECT_NEAR(engine::Camera::main()->rect.width, 0.75f, 1e-5f);
    EXPECT_EQ(controller->ScreenSizeY, 2048);
}

TEST_F(CameraTest, ShakeOffsetsShrinkWithTheDamperAndLastItsDuration) {
    game::CameraController* controller = MakeController();
    Frame();
    engine::Transform* cam = engine::Camera::main()->transform();
    const engine::Vector3 rest = cam->localPosition();
    // Follow the shake's own offsets: the pull back to rest is undone frame by frame.
    game::MyShaker* shaker = controller->MyShaker.get();
    shaker->ReturnToNormalSpeed = 0;
    controller->Shake(0.1f);
    EXPECT_FLOAT_EQ(controller->ShakerParameters.Force, 0.1f);
    engine::Vector3 last = cam->localPosition();
    float largest = std::max(std::fabs(last.x - rest.x), std::fabs(last.y - rest.y));
    EXPECT_LE(largest, 0.1f);
    int moving = 1;
    for (int frame = 2; frame <= 40; ++frame) {
        Frame();
        const engine::Vector3 now = cam->localPosition();
        const float step = std::max(std::fabs(now.x - last.x), std::fabs(now.y - last.y));
        if (frame == 21) {
            EXPECT_LE(step, 0.1f * std::pow(0.98f, 20.0f) + 1e-6f);
        }
        if (step > 0) moving = frame;
        last = now;
    }
    EXPECT_GE(moving, 29);
    EXPECT_LE(moving, 32) << "about 0.5 s at 60 frames per second";
    EXPECT_FLOAT_EQ(cam->localPosition().z, rest.z);
}

TEST_F(CameraTest, ShakenCameraReturnsToRest) {
    game::CameraController* controller = MakeController();
    Frame();
    engine::Transform* cam = engine::Camera::main()->transform();
    const engine::Vector3 rest = cam->localPosition();
    controller->Shake(0.3f);
    controller->Shake(0.3f);  // two shakes add up
    Frames(120);
    EXPECT_NEAR(cam->localPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(cam->localPosition().y, rest.y, 1e-3f);
}

TEST_F(CameraTest, TheShakeSettingScalesTheJoltsAndLeavesTheGeneratorAsItFindsIt) {
    struct Row {
        game::EffectLevel level;
        float lowest, highest;  // the largest offset over the shake, as a share of the full one
    };
    game::CameraController* controller = MakeController();
    Frame();
    engine::Transform* cam = engine::Camera::main()->transform();
    const engine::Vector3 rest = cam->localPosition();
    float full = 0.0f;
    uint32_t nextDraw = 0;
    for (const Row& row : {Row{game::EffectLevel::ON, 1.0f, 1.0f}, Row{game::EffectLevel::REDUCED, 0.2f, 0.5f},
                           Row{game::EffectLevel::OFF, 0.0f, 0.0f}}) {
        SCOPED_TRACE(game::EffectLevelName(row.level));
        game::ComfortSettings::Current().Shake = row.level;
        engine::Random::InitState(11);
        controller->Shake(0.3f);  // as a destroyed enemy or the ship's death asks
        float largest = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            const engine::Vector3 p = cam->localPosition();
            largest = std::max({largest, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
            Frame();
        }
        if (row.level == game::EffectLevel::ON) {
            full = largest;
            nextDraw = engine::Random::NextUInt();
            ASSERT_GT(full, 0.05f);
        } else {
            EXPECT_GE(largest, row.lowest * full - 1e-6f);
            EXPECT_LE(largest, row.highest * full + 1e-6f);
            EXPECT_EQ(engine::Random::NextUInt(), nextDraw) << "the match's draws do not depend on the setting";
        }
        Frames(120);  // back at rest
    }
    game::ComfortSettings::Current() = {};
}

// -- The play rectangle record ----------------------------------------------------------------

TEST(BordersRecord, FitsInsideTheViewAndIncludesOnlyTheMinimumEdges) {
    game::Borders b;
    b.MinYOffset = 1.0f;
    b.Fit({-3.6f, -6.4f, 7.2f, 12.8f});
    EXPECT_FLOAT_EQ(b.MinX, -3.1f);
    EXPECT_FLOAT_EQ(b.MaxX, 3.1f);
    EXPECT_FLOAT_EQ(b.MinY, -5.4f);
    EXPECT_FLOAT_EQ(b.MaxY, 5.9f);
    const engine::Rect r = b.Rect();
    EXPECT_FLOAT_EQ(r.width, 6.2f);
    EXPECT_FLOAT_EQ(r.height, 11.3f);
    EXPECT_TRUE(b.Contains({-3.1f, -5.4f}));
    EXPECT_FALSE(b.Contains({3.1f, 0}));
    EXPECT_FALSE(b.Contains({0, 5.9f}));
    const engine::Vector3 clamped = b.Clamp({9, -9, 4});
    EXPECT_FLOAT_EQ(clamped.x, 3.1f);
    EXPECT_FLOAT_EQ(clamped.y, -5.4f);
    EXPECT_FLOAT_EQ(clamped.z, 0);
}

// -- The touch area and slow motion --------------------------------------------------------------

class TouchArea : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Boundary");
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetEnabled(false);
        boundary = go->AddComponent<game::Boundary>();
        boundary->boundareCollider = box;
        Frame();
    }
    game::Boundary* boundary = nullptr;
};

TEST_F(TouchArea, IsOneAndAHalfTimesTheVisibleArea) {
    const engine::BoxCollider2D* box = boundary->boundareCollider.get();
    EXPECT_NEAR(box->size.x, 10.8f, 1e-3f);
    EXPECT_NEAR(box->size.y, 19.2f, 1e-3f);
}

struct TouchCase {
    const char* name;
    Status status;
    bool overUI;
    bool shipHidden;
    float scaleWhileDown;
    float scaleAfterUp;
};

class SlowMotion : public TouchArea, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SlowMotion, FollowsTheFingerOnThePlayArea) {
    const TouchCase& c = GetParam();
    play->GameStatus = c.status;
    if (c.shipHidden) player->gameObject()->SetActive(false);
    engine::Time::timeScale = 0.5f;  // a value neither rule sets
    boundary->OnTouchBegan({0, 0}, c.overUI);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, c.scaleWhileDown);
    boundary->OnTouchEnded(c.overUI);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, c.scaleAfterUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowMotion,
                         ::testing::Values(TouchCase{"playing", Status::PLAYING, false, false, 1.0f, 0.1f},
                                           TouchCase{"overTheHud", Status::PLAYING, true, false, 0.5f, 0.5f},
                                           TouchCase{"shipGone", Status::PLAYING, false, true, 0.5f, 0.1f},
                                           TouchCase{"paused", Status::PAUSE, false, false, 0.5f, 0.5f},
                                           TouchCase{"reviveOffer", Status::WAIT, false, false, 0.5f, 0.5f},
                                           TouchCase{"over", Status::GAMEOVER, false, false, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchArea, ThePointerDrivesSteeringAndTheTimeScale) {
    game::PlayerMoving* moving = ship->PlayerMoving.get();
    ASSERT_NE(moving, nullptr);
    moving->IsMove = false;
    engine::Time::timeScale = 0.1f;
    const engine::Vector2 centre{360, 640};
    Input([centre] { engine::Input::PointerDown(0, centre); });
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(moving->IsMove);
    EXPECT_TRUE(play->IsTouching);
    Frames(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "holding the finger keeps full speed";
    Input([centre] { engine::Input::PointerUp(0, centre); });
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    EXPECT_FALSE(moving->IsMove);
    EXPECT_FALSE(play->IsTouching);
}

// -- Background --------------------------------------------------------------------------------

TEST_F(MatchFixture, ParallaxLayersShiftAgainstTheShipTheNearerTheMore) {
    engine::GameObject* root = engine::GameObject::Create("Background");
    auto* parallax = root->AddComponent<game::ParallaxBackground>();
    engine::Transform* layers[3];
    for (int i = 0; i < 3; ++i) {
        layers[i] = engine::GameObject::Create("Layer", root->transform())->transform();
        layers[i]->SetLocalPosition({0, 1.0f + static_cast<float>(i), 2});
    }
    parallax->Land = layers[0];
    parallax->Cloud1 = layers[1];
    parallax->Cloud2 = layers[2];
    parallax->_smooth = 1.0f;  // straight to the target
    ship->transform()->SetPosition({3, -4, 0});
    ship->PlayerMoving->IsMove = false;
    Frames(2);
    EXPECT_NEAR(layers[0]->localPosition().x, -3.0f / 20, 1e-5f);
    EXPECT_NEAR(layers[1]->localPosition().x, -3.0f / 15, 1e-5f);
    EXPECT_NEAR(layers[2]->localPosition().x, -3.0f / 10, 1e-5f);
    EXPECT_FLOAT_EQ(layers[2]->localPosition().y, 3);
    EXPECT_FLOAT_EQ(layers[2]->localPosition().z, 2);

    parallax->_smooth = 0.3f;
    ship->transform()->SetPosition({0, -4, 0});
    Frame();
    EXPECT_NEAR(layers[2]->localPosition().x, -0.3f * 0.7f, 1e-5f) << "a third of the way each frame";
}

TEST_F(MatchFixture, TwoStackedTilesScrollForever) {
    engine::GameObject* root = engine::GameObject::Create("Scroll");
    engine::Transform* tiles[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* tile = engine::GameObject::Create("Tile", root->transform());
        tile->transform()->SetLocalPosition({0, 12.8f * static_cast<float>(i), 1});
        tile->AddComponent<game::DirectMoving>()->speed = -6.4f;
        tile->AddComponent<game::RepeatingBackground>()->verticalSize = 12.8f;
        tiles[i] = tile->transform();
    }
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        const float a = tiles[0]->localPosition().y, b = tiles[1]->localPosition().y;
        ASSERT_NEAR(std::fabs(a - b), 12.8f, 0.2f) << "frame " << frame;
        ASSERT_GE(std::min(a, b), -12.8f - 0.2f);
        ASSERT_LE(std::max(a, b), 12.8f + 0.2f);
    }
    EXPECT_FLOAT_EQ(tiles[0]->localPosition().z, 0) << "a jump puts the tile at z 0";
}

}  // namespace
}  // namespace match_test
