// Touch steering of the ship with scripted input: relative drag keeps the finger's
// offset, the other mode puts the ship one unit above the finger; the ship stays in its
// borders, banks while it moves sideways, ignores a second finger, and the match state
// forces the time scale.
#include "ShipTestSupport.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/ComfortSettings.h"
#include "game/combat/player/HitAreaDot.h"
#include "game/match/MyShaker.h"

namespace {

using ship_test::ShipFixture;
using Status = game::PlayController::Game_Status;

class Steering : public ShipFixture {
protected:
    game::PlayerMoving* moving() { return ship()->PlayerMoving.get(); }
    engine::Vector3 pos() { return ship()->transform()->position(); }

    /// A finger goes down at world point `at` (as the touch area reports it) and stays.
    void Down(engine::Vector3 at, int finger = 0) {
        const engine::Vector2 p = Screen(at);
        Input([p, finger] { engine::Input::PointerDown(finger, p); });
        // The touch area turns the steering on and records the offset as the finger lands.
        if (finger == 0) moving()->IsMove = false;
        Frame();
        if (finger == 0) {
            moving()->IsMove = true;
            moving()->CaculOffset();
        }
    }
    void Move(engine::Vector3 to, int finger = 0) {
        const engine::Vector2 p = Screen(to);
        Input([p, finger] { engine::Input::PointerMove(finger, p); });
    }
};

struct ModeCase {
    int modeControl;
    engine::Vector3 finger;  // where the finger goes down (the ship sits at (0, −4))
    engine::Vector3 movedTo;
    engine::Vector3 expected;
};

class SteeringModes : public Steering, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SteeringModes, TheShipSettlesWhereTheModeSays) {
    const ModeCase& c = GetParam();
    record().ModeControl = c.modeControl;
    Down(c.finger);
    Move(c.movedTo);
    Frames(30);  // half the remaining way each frame: settled
    EXPECT_NEAR(pos().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(pos().y, c.expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(pos().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, SteeringModes,
                         ::testing::Values(
                             // Relative drag: the ship keeps its offset from the finger (here 2 to the right, 1 up).
                             ModeCase{1, {-2.0f, -5.0f, 0.0f}, {-1.0f, -3.0f, 0.0f}, {1.0f, -2.0f, 0.0f}},
                             ModeCase{1, {0.0f, -4.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}},
                             // The other mode: one unit above the finger, wherever the finger started.
                             ModeCase{0, {-2.0f, -5.0f, 0.0f}, {-1.0f, -3.0f, 0.0f}, {-1.0f, -2.0f, 0.0f}},
                             ModeCase{0, {2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {2.0f, 3.0f, 0.0f}},
                             // Clamped into the borders: 0.5 inside the 7.2 × 12.8 view.
                             ModeCase{0, {0.0f, -4.0f, 0.0f}, {3.5f, 6.2f, 0.0f}, {3.1f, 5.9f, 0.0f}},
                             ModeCase{1, {0.0f, -4.0f, 0.0f}, {-5.0f, -9.0f, 0.0f}, {-3.1f, -5.9f, 0.0f}}));

TEST_F(Steering, EachFrameCoversHalfTheRemainingWay) {
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});  // the destination is the ship's own point
    Move({2.0f, -5.0f, 0.0f});
    Frame();
    EXPECT_NEAR(pos().x, 1.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(pos().x, 1.5f, 1e-3f);
}

TEST_F(Steering, ASecondFingerStopsTheSteering) {
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});
    Down({1.0f, 1.0f, 0.0f}, 1);
    const engine::Vector3 before = pos();
    Move({2.0f, 0.0f, 0.0f});
    Frames(10);
    EXPECT_NEAR(pos().x, before.x, 1e-4f);
    EXPECT_NEAR(pos().y, before.y, 1e-4f);
    EXPECT_TRUE(moving()->IsPointerOverInterface());
}

TEST_F(Steering, NoSteeringWhenTheTouchAreaTurnedItOff) {
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});
    moving()->IsMove = false;
    Move({2.0f, 0.0f, 0.0f});
    Frames(10);
    EXPECT_NEAR(pos().x, 0.0f, 1e-4f);
}

TEST_F(Steering, TheMatchStateForcesTheTimeScaleAndFreezesTheShip) {
    struct Row {
        Status status;
        float scale;
    };
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});
    for (Row row : {Row{Status::PAUSE, 0.0f}, Row{Status::GAMEOVER, 1.0f}}) {
        play->GameStatus = row.status;
        engine::Time::timeScale = 0.5f;
        const engine::Vector3 before = pos();
        Move({2.0f, 0.0f, 0.0f});
        Frames(3);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, row.scale);
        EXPECT_NEAR(pos().x, before.x, 1e-4f);
    }
}

TEST_F(Steering, BordersAreThePlayFieldInsetByTheMarginsOnAnyScreen) {
    struct Row {
        int width, height;
    };
    for (Row row : {Row{720, 1280}, Row{1536, 2048}, Row{1080, 2340}}) {
        engine::Screen::width = row.width;
        engine::Screen::height = row.height;
        moving()->FitBorders();
        for (const game::Borders* b : {&moving()->Borders, &moving()->RealBorders}) {
            EXPECT_NEAR(b->MinX, -3.1f, 1e-4f) << row.width << "x" << row.height;
            EXPECT_NEAR(b->MaxX, 3.1f, 1e-4f);
            EXPECT_NEAR(b->MinY, -5.9f, 1e-4f);
            EXPECT_NEAR(b->MaxY, 5.9f, 1e-4f);
        }
    }
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
}

// -- The player's touch settings --------------------------------------------------------------

struct ComfortCase {
    int modeControl;
    float moveRatio, fingerOffset;
    engine::Vector3 finger;  // where the finger goes down (the ship sits at (0, −4))
    engine::Vector3 movedTo;
    engine::Vector3 expected;
};

class SteeringComfort : public Steering, public ::testing::WithParamInterface<ComfortCase> {
protected:
    void TearDown() override {
        game::ComfortSettings::Current() = {};
        Steering::TearDown();
    }
};

TEST_P(SteeringComfort, TheRatioScalesTheDragAndTheOffsetLiftsTheShip) {
    const ComfortCase& c = GetParam();
    record().ModeControl = c.modeControl;
    game::ComfortSettings::Current().MoveRatio = c.moveRatio;
    game::ComfortSettings::Current().FingerOffset = c.fingerOffset;
    Down(c.finger);
    Move(c.movedTo);
    Frames(30);
    EXPECT_NEAR(pos().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(pos().y, c.expected.y, 1e-3f);
    // The autopilot's inverse: the finger it would use for where the ship now heads.
    const engine::Vector3 finger = moving()->FingerFor(pos());
    const engine::Vector3 back = moving()->FingerDestination(finger);
    EXPECT_NEAR(back.x, pos().x, 1e-4f);
    EXPECT_NEAR(back.y, pos().y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SteeringComfort,
    ::testing::Values(
        // Relative drag: the ship travels the finger's travel times the ratio, from where it was.
        ComfortCase{1, 2.0f, 1.0f, {0.0f, -5.0f, 0.0f}, {1.0f, -4.0f, 0.0f}, {2.0f, -2.0f, 0.0f}},
        ComfortCase{1, 1.5f, 1.0f, {-2.0f, -5.0f, 0.0f}, {-1.0f, -5.0f, 0.0f}, {1.5f, -4.0f, 0.0f}},
        ComfortCase{1, 1.25f, 1.0f, {0.0f, -6.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        // ... and is still kept in the borders (0.5 inside the 7.2 × 12.8 view).
        ComfortCase{1, 2.0f, 1.0f, {0.0f, -5.0f, 0.0f}, {3.0f, -5.0f, 0.0f}, {3.1f, -4.0f, 0.0f}},
        // The other mode: the chosen height above the finger; the ratio plays no part.
        ComfortCase{0, 2.0f, 2.0f, {0.0f, -5.0f, 0.0f}, {1.0f, -3.0f, 0.0f}, {1.0f, -1.0f, 0.0f}},
        ComfortCase{0, 1.0f, 0.0f, {0.0f, -5.0f, 0.0f}, {1.0f, -3.0f, 0.0f}, {1.0f, -3.0f, 0.0f}},
        ComfortCase{0, 1.0f, 1.5f, {0.0f, -5.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {-2.0f, 1.5f, 0.0f}}));

TEST_F(Steering, AShakingViewDoesNotMoveWhereTheFingerSteers) {
    engine::Camera* camera = engine::Camera::main();
    auto* shaker = camera->gameObject()->AddComponent<game::MyShaker>();
    Frame();
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});
    Move({1.0f, -3.0f, 0.0f});
    Frames(30);
    const engine::Vector3 still = pos();
    shaker->Shake(0.5f, 0.5f, 1.0f);
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_NEAR(pos().x, still.x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(pos().y, still.y, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(shaker->Offset().x * shaker->Offset().x + shaker->Offset().y * shaker->Offset().y, 0.0f)
        << "the view did shake";
}

TEST_F(Steering, TheHitAreaDotCoversTheHullsColliderOnlyWhenAskedFor) {
    const auto* dot = ship()->GetComponent<game::HitAreaDot>();
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(dot->Dot(), nullptr);
    EXPECT_FALSE(dot->Dot()->gameObject()->activeInHierarchy()) << "off by default";
    game::ComfortSettings::Current().ShowHitArea = true;
    Frame();
    ASSERT_TRUE(dot->Dot()->gameObject()->activeInHierarchy());
    const engine::Rect hull = ship()->GetComponent<engine::Collider2D>()->bounds();
    const engine::Vector3 at = dot->Dot()->transform()->position();
    EXPECT_NEAR(at.x, hull.x + hull.width * 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, hull.y + hull.height * 0.5f, 1e-4f);
    const engine::Vector3 scale = dot->Dot()->transform()->lossyScale();
    const engine::Vector2 native = dot->Dot()->sprite->nativeSize();
    EXPECT_NEAR(scale.x * native.x / engine::Sprite::PIXELS_PER_UNIT, hull.width, 1e-3f) << "the collider's size";
    EXPECT_NEAR(scale.y * native.y / engine::Sprite::PIXELS_PER_UNIT, hull.height, 1e-3f);
    // It moves with the ship and is only drawn.
    record().ModeControl = 0;
    Down({0.0f, -5.0f, 0.0f});
    Move({1.0f, -3.0f, 0.0f});
    Frames(30);
    EXPECT_NEAR(dot->Dot()->transform()->position().x, ship()->GetComponent<engine::Collider2D>()->bounds().center().x,
                1e-3f);
    EXPECT_EQ(dot->Dot()->GetComponent<engine::Collider2D>(), nullptr);
    game::ComfortSettings::Current().ShowHitArea = false;
    Frame();
    EXPECT_FALSE(dot->Dot()->gameObject()->activeInHierarchy());
}

}  // namespace
