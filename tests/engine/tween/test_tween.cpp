// Tweens of single values: end values, eases, delays, loops, time scale, rotation
// modes, targets, kills and the handle contract.
#include <cmath>
#include <limits>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::Events;

namespace {

// Steps a simulated engine frame by frame and compares tweened values, handle states and callback
// records between the steps. Tests create tweens with the DO functions, Tweens::To or TweenValue,
// then advance time with Frames, in steps of 1/60 s, or with Frame and a given length. Callbacks
// made by Mark record a name, and Take returns the record and empties it, so a later Take shows
// just what happened since. Expected numbers are worked out in frames, with 30 frames for half a
// second. End values are mostly compared exactly, points on the way with a tolerance.
class TweenTest : public tweentest::TweenFixture {};

}  // namespace

// ---------------------------------------------------------------------------
// Eases.

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // The loop runs over the numeric values from 0 to InOutBounce, so a curve placed after
    // InOutBounce in the enum would not be covered here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // Equality is exact on purpose. A plain formula can miss the ends: 1 - 2^(-10t) gives
        // about 0.999 at t = 1, which would leave a tween short of its end value.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e);
    }
}

TEST(EaseTest, KnownPointsOfThePennerCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi / 4)) / 2
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},  // overshoot 1.70158 * 1.525
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first touch of the ground
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << "(" << c.t << ")";
    }
}

TEST(EaseTest, BackOvershootsAndDipsOnTheWay) {
    // Both extremes start at 0, so a curve that stayed within [0, 1] would leave minIn at 0 and
    // maxOut at 1 and fail below.
    float maxOut = 0.0f, minIn = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxOut = std::max(maxOut, Evaluate(Ease::OutBack, t));
        minIn = std::min(minIn, Evaluate(Ease::InBack, t));
    }
    // The classic 1.70158 gives a 10% overshoot.
    EXPECT_NEAR(maxOut, 1.1f, 2e-3f);
    // InBack is lowest near t = 0.42, where 0.42^2 * (2.70158 * 0.42 - 1.70158) is about -0.1. The
    // samples are 0.01 apart and can miss the true extreme slightly, hence the wide tolerance.
    EXPECT_NEAR(minIn, -0.1f, 2e-3f);
}

// ---------------------------------------------------------------------------
// Values.

TEST_F(TweenTest, EveryFactoryEndsExactlyOnItsEndValueBeforeOnComplete) {
    auto* parent = NewTransform("Parent");
    parent->SetPosition({100, 200, 0});
    parent->SetLocalScale({2, 2, 1});
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> make;
        std::function<void(Transform*)> check;
        bool underParent = true;  // world moves on a root, where setting a position is exact
    };
    // Odd durations and eases, so that frame steps never land on the end by chance.
    const Case cases[] = {
        {"DOMove",
         [](Transform* t) {
             return DOMove(t, {1.1f, -2.3f, 0.7f}, 0.37f);
         },
         [](Transform* t) {
             EXPECT_EQ(t->position(), (Vector3{1.1f, -2.3f, 0.7f}));
         },
         false},
        {"DOMoveX", [](Transform* t) { return DOMoveX(t, 3.3f, 0.41f); },
         [](Transform* t) {
             EXPECT_EQ(t->position().x, 3.3f);
             EXPECT_EQ(t->position().y, 0.5f) << "only x moves";
         },
         false},
        {"DOMoveY", [](Transform* t) { return DOMoveY(t, -7.9f, 0.29f); },
         [](Transform* t) { EXPECT_EQ(t->position().y, -7.9f); }, false},
        {"DOLocalMove",
         [](Transform* t) {
             return DOLocalMove(t, {0.3f, 0.6f, 0}, 0.5f);
         },
         [](Transform* t) {
             EXPECT_EQ(t->localPosition(), (Vector3{0.3f, 0.6f, 0}));
         }},
        {"DOLocalMoveX", [](Transform* t) { return DOLocalMoveX(t, -1.7f, 0.33f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition().x, -1.7f); }},
        {"DOLocalMoveY", [](Transform* t) { return DOLocalMoveY(t, 2.9f, 0.33f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition().y, 2.9f); }},
        {"DOScale(Vector3)",
         [](Transform* t) {
             return DOScale(t, {1.5f, 0.5f, 1}, 0.3f).SetEase(Ease::OutBack);
         },
         [](Transform* t) {
             EXPECT_EQ(t->localScale(), (Vector3{1.5f, 0.5f, 1}));
         }},
        {"DOScale(float)", [](Transform* t) { return DOScale(t, 0.25f, 0.3f).SetEase(Ease::OutElastic); },
         [](Transform* t) {
             EXPECT_EQ(t->localScale(), (Vector3{0.25f, 0.25f, 0.25f}));
         }},
        {"DOScaleX", [](Transform* t) { return DOScaleX(t, 3.0f, 0.3f).SetEase(Ease::InBack); },
         [](Transform* t) {
             EXPECT_EQ(t->localScale(), (Vector3{3.0f, 1, 1}));
         }},
        {"DOScaleY", [](Transform* t) { return DOScaleY(t, 0.1f, 0.3f).SetEase(Ease::OutBounce); },
         [](Transform* t) {
             EXPECT_EQ(t->localScale(), (Vector3{1, 0.1f, 1}));
         }},
        {"DOLocalRotate",
         [](Transform* t) {
             return DOLocalRotate(t, {0, 0, 123}, 0.3f);
         },
         [](Transform* t) { EXPECT_NEAR(t->localEulerAngles().z, 123.0f, 1e-3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = c.underParent ? GameObject::Create(c.name, parent)->transform() : NewTransform(c.name);
        if (!c.underParent) t->SetPosition({0, 0.5f, 0});
        bool completed = false;
        Tween tween = c.make(t);
        tween.OnComplete([&] {
            completed = true;
            c.check(t);  // the end value is set before OnComplete runs
        });
        Frames(40);
        EXPECT_TRUE(completed);
        c.check(t);
        EXPECT_FALSE(tween.IsActive()) << "auto-killed on completion";
    }
}

TEST_F(TweenTest, GenericToCoversEveryValueType) {
    float f = 0.0f;
    int i = 0;
    Vector2 v2{};
    Vector3 v3{};
    Color c = Color::white;
    // The setters write to locals by reference, so these tweens have to finish before the test
    // returns; the 77 frames below outlast the longest one, which takes 60.
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 2.5f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{4, -4}, 0.5f);
    Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{1, 2, 3}, 0.5f);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::clear, 0.5f).SetEase(Ease::Linear);

    Frames(14);  // 14 / 60 of a second
    EXPECT_EQ(i, 2) << "2.33 rounds down";
    // The color tween lasts 30 frames and fades alpha from 1 to 0, so after 14 frames alpha is 1 -
    // 14/30.
    EXPECT_NEAR(c.a, 1.0f - 14.0f / 30.0f, 1e-5f);
    // At frame 17 the integer tween is at 10 * 17/60 = 2.83. Cutting off the fraction would still
    // give 2, so this step tells rounding from truncation.
    Frames(3);
    EXPECT_EQ(i, 3) << "2.83 rounds up";
    Frames(60);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, (Vector2{4, -4}));
    EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    EXPECT_EQ(c, Color::clear);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, OneSecondAtSixtyFramesEndsOnFrameSixty) {
    float v = 0.0f;
    Tween t = TweenValue(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("done"));
    // 1/60 has no exact float form, and sixty additions of it need not give exactly 1. Checking
    // frames 59 and 60 separately pins the completion to frame 60, neither early nor one frame
    // late.
    Frames(59);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(v, 59.0f / 60.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(Take(), Events{"done"});
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, RelativeAndFromResolveAgainstTheCurrentValue) {
    auto* t = NewTransform();
    t->SetPosition({2, 1, 0});
    // The given 3 is an offset here: the start x is 2, so the tween ends at 2 + 3 = 5.
    DOMoveX(t, 3.0f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(t->position().x, 5.0f);

    // From jumps to the given value at once and plays back to where the object was.
    DOMoveY(t, -4.0f, 0.5f).From().SetEase(Ease::Linear);
    // No frame has run since From, so the jump must happen inside the call itself.
    EXPECT_EQ(t->position().y, -4.0f);
    Frames(15);
    // Halfway from -4 back to the old y of 1 is -1.5.
    EXPECT_NEAR(t->position().y, -1.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(t->position().y, 1.0f);

    // From + relative: starts at current + given.
    DOMoveX(t, 10.0f, 0.5f).From().SetRelative();
    // SetRelative comes after From has already moved the object, so it has to correct that jump:
    // the start becomes 5 + 10 = 15, and the end stays at 5.
    EXPECT_EQ(t->position().x, 15.0f);
    Frames(30);
    EXPECT_EQ(t->position().x, 5.0f);
}

// ---------------------------------------------------------------------------
// Delay and start values.

TEST_F(TweenTest, StartValueIsReadWhenTheDelayHasElapsedAndTheRestOfTheFrameCarries) {
    auto* t = NewTransform();
    // The delay ends between two frames on purpose: after 0.4 s the tween is still waiting, and
    // the third step brings the clock to 0.6 s, which leaves 0.1 s for the tween itself.
    Tween tween = DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Mark("start"));
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_EQ(t->position().x, 0.0f) << "nothing is written during the delay";
    EXPECT_TRUE(tween.IsPlaying()) << "a tween in its delay is playing";
    // Elapsed does not count the delay, so it stays 0 while the tween waits.
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    t->SetPosition({4, 0, 0});  // something else moves it meanwhile
    Frame(0.2f);                // the delay ends 0.1 s into this frame
    EXPECT_EQ(Take(), Events{"start"});
    EXPECT_NEAR(tween.Elapsed(), 0.1f, 1e-5f);
    // With the start read at 4 the value is 4 + 6 * 0.1 = 4.6. A start remembered from creation
    // would give 1.0.
    EXPECT_NEAR(t->position().x, 4.0f + 6.0f * 0.1f, 1e-4f) << "starts from where the object is then";
    Frame(0.3f);
    Frame(0.3f);
    // The three steps add 0.9 s to the carried 0.1 s, so the tween reaches its full second in this
    // frame.
    Frame(0.3f);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, AMoveCreatedDuringAnotherStartsFromWhereTheObjectIsThen) {
    auto* t = NewTransform();
    DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    // Created later, so updated later: it wins while both run, and it starts from
    // where the first one has put the object in its own first frame.
    Tween second = DOMoveX(t, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // In the second tween's first frame the first one has just written 10 * 31/60, about 5.17. The
    // second tween starts from there and is halfway to 0 after its 30 frames, at about 2.58.
    EXPECT_NEAR(t->position().x, 10.0f * 31.0f / 60.0f * 0.5f, 1e-4f);
    Frames(30);
    // The first tween ended 30 frames ago, so the second one alone decides the value here.
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

// ---------------------------------------------------------------------------
// Loops.

TEST_F(TweenTest, LoopsTurnAtEachEndAndCompleteOnce) {
    struct Case {
        LoopType type;
        float atTurns[4];  // value after each 0.5 s loop, checked a frame early and at the turn
    };
    // At a turn, Restart already shows the start of the next loop, which is 0, but after the last
    // loop no further one follows and the value stays at 1. Yoyo has no such jump: the value at a
    // turn is the end it has just reached.
    for (const Case c : {Case{LoopType::Yoyo, {1, 0, 1, 0}}, Case{LoopType::Restart, {0, 0, 0, 1}}}) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "Yoyo" : "Restart");
        float v = 0.0f;
        int steps = 0, completes = 0;
        Tween t = TweenValue(v, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(4, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (int loop = 0; loop < 4; ++loop) {
            // A loop lasts 30 frames, so 29 stop one frame before the turn, where the step count
            // must not have risen yet.
            Frames(29);
            const float progress = 29.0f / 30.0f;
            // Loops are counted from 0, so the odd ones of a Yoyo run backwards: a frame before
            // the end of loop 1 the value is 1 - 29/30, about 0.033.
            const bool back = c.type == LoopType::Yoyo && loop % 2 == 1;
            EXPECT_NEAR(v, back ? 1.0f - progress : progress, 1e-4f) << "loop " << loop;
            EXPECT_EQ(steps, loop);
            Frames(1);
            EXPECT_NEAR(v, c.atTurns[loop], 1e-4f) << "turn " << loop;
            EXPECT_EQ(steps, loop + 1);
            // After the fourth loop the tween has been killed, and a dead handle reports 0
            // completed loops, so the count is read at the first three turns.
            if (loop < 3) {
                EXPECT_EQ(t.CompletedLoops(), loop + 1);
            }
        }
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        // A further second must leave both counters as they are, which shows that the finished
        // tween no longer fires.
        Frames(60);
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoTwoLoopsGoesThereAndBackExactly) {
    auto* t = NewTransform();
    DOMoveY(t, 3.0f, 0.25f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    // The turn falls on a frame boundary and must give exactly 3, although OutBack overshoots on
    // the way there.
    EXPECT_EQ(t->position().y, 3.0f);
    Frames(15);
    EXPECT_EQ(t->position().y, 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    float v = 0.0f;
    int steps = 0;
    bool completed = false;
    Tween t = TweenValue(v, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_NEAR(t.Duration(false), 0.1f, 1e-6f);
    Frames(600);
    EXPECT_EQ(steps, 100);
    t.Complete();  // no effect on infinite loops
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);
    EXPECT_FALSE(completed) << "OnComplete never runs for infinite loops";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ABigFrameCrossesEveryLoopItSpans) {
    float v = 0.0f;
    int steps = 0;
    TweenValue(v, 1.0f, 0.05f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Frame(0.3f);  // six loops in one frame
    // 0.3 s holds six loops of 0.05 s. The callback must run once for each loop crossed, not once
    // per frame.
    EXPECT_EQ(steps, 6);
}

// ---------------------------------------------------------------------------
// Time.

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0.0f, unscaled = 0.0f;
    TweenValue(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on the unscaled clock, while the one above stays on the
    // scaled clock.
    TweenValue(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::timeScale = 0.5f;
    Frames(30);
    // At half speed 30 frames advance the scaled clock by 0.25 s, half of the 0.5 s duration.
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, DelaysFollowTheTweensClockToo) {
    float v = 0.0f;
    Tween t = TweenValue(v, 1.0f, 0.1f).SetDelay(0.5f);
    Time::timeScale = 0.0f;
    // Two seconds of real time are four times the delay, yet the scaled clock has not moved and
    // the tween is still waiting.
    Frames(120);
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(t.IsActive());
    t.SetUpdate(true);
    // After the switch to unscaled time, 36 frames are 0.6 s: 0.5 s of delay and 0.1 s of tween.
    Frames(36);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 1.0f);
}

// ---------------------------------------------------------------------------
// Rotation.

TEST_F(TweenTest, FastTurnsTheShortWayFastBeyond360ByTheLiteralDifference) {
    struct Case {
        const char* name;
        float from;
        float to;
        RotateMode mode;
        float atHalf;  // z at half time, in [0, 360)
        float atEnd;
    };
    const Case cases[] = {
        {"Fast 0 to 270 goes back 90", 0, 270, RotateMode::Fast, 315, 270},
        {"Fast 350 to 10 passes 0", 350, 10, RotateMode::Fast, 0, 10},
        {"Fast 0 to 360 does not turn", 0, 360, RotateMode::Fast, 0, 0},
        {"Beyond 0 to 270 goes forward", 0, 270, RotateMode::FastBeyond360, 135, 270},
        {"Beyond 0 to 360 is a full turn", 0, 360, RotateMode::FastBeyond360, 180, 0},
        {"Beyond 0 to 720 is two turns", 0, 720, RotateMode::FastBeyond360, 0, 0},
        {"Beyond 90 to -90 goes back", 90, -90, RotateMode::FastBeyond360, 0, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool local : {false, true}) {
            auto* t = NewTransform();
            t->SetEulerAngles({0, 0, c.from});
            Tween tween =
                local ? DOLocalRotate(t, {0, 0, c.to}, 1.0f, c.mode) : DORotate(t, {0, 0, c.to}, 1.0f, c.mode);
            tween.SetEase(Ease::Linear);
            Frames(30);
            EXPECT_NEAR(std::fmod(t->eulerAngles().z + 360.0f + 1e-3f, 360.0f), c.atHalf + 1e-3f, 2e-2f);
            Frames(30);
            EXPECT_NEAR(std::fmod(t->eulerAngles().z + 360.0f + 1e-3f, 360.0f), c.atEnd + 1e-3f, 2e-2f);
        }
    }
}

TEST_F(TweenTest, FullTurnPassesThroughEveryQuarter) {
    auto* t = NewTransform();
    DOLocalRotate(t, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // The start and end of a full turn are the same orientation, and 180 looks alike in both
    // directions. The quarters at 90 and 270 show that it turns at all, and forwards.
    for (float expected : {90.0f, 180.0f, 270.0f}) {
        Frames(15);
        EXPECT_NEAR(t->localEulerAngles().z, expected, 2e-2f);
    }
}

// ---------------------------------------------------------------------------
// Targets.

class Health : public Behaviour {
public:
    // Tweened through a getter and a setter, so that a tween can have a component as its target
    // instead of a transform.
    float value = 1.0f;
};

TEST_F(TweenTest, ATweenDiesWithItsDestroyedTargetAtTheEndOfTheFrame) {
    auto* go = GameObject::Create("Ship");
    Transform* t = go->transform();
    auto* hp = go->AddComponent<Health>();
    int moves = 0;
    Tween move = DOMoveX(t, 10.0f, 1.0f)
                     .OnUpdate([&] { ++moves; })
                     .OnComplete(Mark("move complete"))
                     .OnKill(Mark("move killed"));
    Tween bar = Tweens::To(
                    hp, [hp] { return hp->value; }, [hp](float v) { hp->value = v; }, 0.0f, 1.0f)
                    .OnKill(Mark("bar killed"));
    Frames(5);
    Destroy(go);
    Frames(1);  // the frame of the destruction: the object still exists during the tween phase
    EXPECT_EQ(moves, 6);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Take(), Events{});
    Frames(1);  // deleted at the end of the previous frame: killed now, without OnComplete
    EXPECT_EQ(moves, 6);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bar.IsActive());
    EXPECT_EQ(Take(), (Events{"move killed", "bar killed"}));
}

TEST_F(TweenTest, ATweenOnAnInactiveObjectKeepsRunning) {
    auto* go = GameObject::Create("Pooled");
    DOMoveY(go->transform(), 2.0f, 0.5f);
    // The object is switched off before the first update, so the tween also reads its start value
    // and begins while the object is inactive.
    go->SetActive(false);
    Frames(30);
    EXPECT_EQ(go->transform()->position().y, 2.0f);
}

TEST_F(TweenTest, KillByTargetFindsTheObjectAndItsComponentsOnly) {
    auto* go = GameObject::Create("Enemy");
    auto* other = GameObject::Create("Other");
    auto* hp = go->AddComponent<Health>();
    auto make = [&] {
        DOMove(go->transform(), {1, 1, 0}, 1.0f);
        DOScale(go->transform(), 2.0f, 1.0f);
        Tweens::To(
            hp, [hp] { return hp->value; }, [hp](float v) { hp->value = v; }, 0.0f, 1.0f);
        Tweens::To(
            go, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        DOMove(other->transform(), {5, 5, 0}, 1.0f);
    };
    make();
    EXPECT_TRUE(Tweens::IsTweening(go));
    EXPECT_TRUE(Tweens::IsTweening(hp));
    EXPECT_EQ(DOKill(go->transform()), 2) << "the transform's own tweens";
    EXPECT_TRUE(Tweens::IsTweening(go)) << "the component's tween is left";
    EXPECT_EQ(Tweens::Kill(go), 2) << "the object's own tween and its component's";
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    EXPECT_EQ(Tweens::Kill(hp), 0);
    EXPECT_EQ(engine.tweens().activeCount(), 1u);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillCompleteJumpsToTheEndAndFiresOnCompleteFirst) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
        auto* t = NewTransform();
        // Ten frames are less than the 0.5 s delay, so the tween has not started when it is
        // killed. Kill(true) must still reach 8, and Kill(false) leaves the untouched 0.
        DOMoveX(t, 8.0f, 1.0f).SetDelay(0.5f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
        Frames(10);
        Tweens::Kill(t, complete);
        EXPECT_EQ(t->position().x, complete ? 8.0f : 0.0f);
        EXPECT_EQ(Take(), complete ? (Events{"complete", "kill"}) : Events{"kill"});
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

// ---------------------------------------------------------------------------
// Order and callbacks.

TEST_F(TweenTest, CallbacksRunInOrderAroundEachUpdate) {
    float v = 0.0f;
    // A loop lasts exactly two frames, which puts each loop end on a frame boundary.
    TweenValue(v, 1.0f, 1.0f / 30.0f)
        .SetLoops(2)
        .OnStart(Mark("start"))
        .OnUpdate(Mark("update"))
        .OnStepComplete(Mark("step"))
        .OnComplete(Mark("complete"))
        .OnKill(Mark("kill"));
    Frames(2);
    // The first loop ends at frame 2: its end fires OnStepComplete, then the frame's
    // OnUpdate reports the value at the start of the next loop.
    EXPECT_EQ(Take(), (Events{"start", "update", "step", "update"}));
    Frames(2);
    // At the last end the order differs from the turn above: OnUpdate comes before the step,
    // because no next loop follows, and then OnComplete and OnKill close the sequence.
    EXPECT_EQ(Take(), (Events{"update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, TweensUpdateInCreationOrderAndNewOnesWaitForTheNextFrame) {
    float v = 0.0f;
    Tween late;
    // This tween lasts a single frame, so its callback creates the second one in the middle of the
    // update of the first frame.
    TweenValue(v, 10.0f, 1.0f / 60.0f).OnComplete([&] {
        // Created in the tween phase: it must not run before the next frame.
        late = TweenValue(v, -10.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(late.Elapsed(), 0.0f);
    Frames(1);
    // The new tween starts from 10 and covers 20 units in 30 frames, so one frame takes it to 10 -
    // 20/30, about 9.33.
    EXPECT_NEAR(v, 10.0f - 20.0f / 30.0f, 1e-4f);
}

TEST_F(TweenTest, KillingFromACallbackIsSafe) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween tb, tc;
    Tween ta = TweenValue(a, 1.0f, 1.0f).OnUpdate([&] {
        // Kills itself and a later tween while being updated; the later one must not run.
        tb.Kill();
        Tweens::KillAll();
        ta.Kill();
    });
    tb = TweenValue(b, 1.0f, 1.0f).OnKill(Mark("b killed"));
    tc = TweenValue(c, 1.0f, 1.0f).OnKill([&] {
        tc.Kill();
        events.push_back("c killed");
    });
    Frames(1);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(Take(), (Events{"b killed", "c killed"}));
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    Frames(1);
    EXPECT_EQ(b, 0.0f);

    // A callback may also replace itself and create tweens in the slot it freed.
    float d = 0.0f;
    Tween td = TweenValue(d, 1.0f, 0.1f);
    td.OnComplete([&] {
        td.OnComplete(Mark("replaced"));
        events.push_back("first");
    });
    Frames(10);
    EXPECT_EQ(Take(), Events{"first"});
}

TEST_F(TweenTest, RestartFromOnCompleteReplaysInsteadOfDying) {
    float v = 0.0f;
    int rounds = 0;
    Tween t = TweenValue(v, 1.0f, 0.1f);
    t.OnComplete([&] {
        // The first two completions restart the tween and the third lets it die. The completion
        // therefore has to check for a restart after the callback before it kills the tween.
        if (++rounds < 3) t.Restart();
    });
    Frames(6);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(t.IsActive());
    // A round takes 6 frames, so these 12 hold rounds two and three.
    Frames(12);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------------------
// Control and the handle contract.

TEST_F(TweenTest, PausePlayRestartAndCompleteControlATween) {
    auto* t = NewTransform();
    // Without auto-kill the handle stays active after completion, which the later Restart depends
    // on.
    Tween tween = DOMoveX(t, 6.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Mark("complete"));
    Frames(15);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(30);
    // Thirty frames would have been enough to finish, so the unchanged value shows that the pause
    // holds.
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    tween.Play();
    Frames(15);
    EXPECT_EQ(t->position().x, 6.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "no auto-kill";
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Take(), Events{"complete"});

    tween.Restart();
    EXPECT_EQ(t->position().x, 0.0f) << "back to the start value at once";
    EXPECT_TRUE(tween.IsPlaying());
    Frames(6);
    // Six frames are 0.1 s of 0.5 s, a fifth of the way to 6.
    EXPECT_NEAR(t->position().x, 1.2f, 1e-4f);
    tween.Complete();
    EXPECT_EQ(t->position().x, 6.0f);
    EXPECT_EQ(Take(), Events{"complete"});
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteBeforeTheStartStartsThenEnds) {
    auto* t = NewTransform();
    t->SetPosition({1, 0, 0});
    // Complete runs in the same statement as the creation, without a frame in between. It skips
    // the delay, fires OnStart and reads the start value of 1, so the relative end is 1 + 2 = 3.
    DOMoveX(t, 2.0f, 1.0f).SetRelative().SetDelay(3.0f).OnStart(Mark("start")).OnComplete(Mark("complete")).Complete();
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(Take(), (Events{"start", "complete"}));
}

TEST_F(TweenTest, DeadAndEmptyHandlesAreHarmless) {
    float v = 0.0f, w = 0.0f;
    Tween dead = TweenValue(v, 1.0f, 1.0f);
    dead.Kill();
    Frames(1);  // its slot is recycled after the update...
    Tween fresh = TweenValue(w, 1.0f, 1.0f).SetEase(Ease::Linear);
    for (Tween h : {dead, Tween{}}) {
        // ...and the stale handle must not reach the tween now living there.
        h.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetUpdate(true).SetRelative().From().SetAutoKill(false);
        h.OnComplete(Mark("x")).OnKill(Mark("x")).Pause().Play();
        h.Restart();
        h.Complete();
        h.Kill(true);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        EXPECT_FALSE(h.IsComplete());
        EXPECT_EQ(h.Duration(), 0.0f);
        EXPECT_EQ(h.CompletedLoops(), 0);
    }
    EXPECT_TRUE(fresh.IsActive());
    Frames(30);
    // The linear half-way value shows that none of the calls above got through: InBack, the delay
    // or the loops would each have changed it.
    EXPECT_NEAR(w, 0.5f, 1e-4f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(TweenTest, BadInputIsReportedAndCreatesNothing) {
    EXPECT_FALSE(DOMove(nullptr, {1, 1, 0}, 1.0f).IsActive());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("DOMove"), std::string::npos);
    std::function<float()> noGetter;
    EXPECT_FALSE(engine.tweens()
                     .Create(
                         nullptr, noGetter, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, FreedSlotsAreReused) {
    float v = 0.0f;
    // A duration of 0.01 s is shorter than one frame, so the whole batch finishes in the next
    // frame and gives its slots back.
    for (int i = 0; i < 300; ++i) TweenValue(v, 1.0f, 0.01f);
    Frames(1);
    const size_t capacity = engine.tweens().capacity();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; ++i) TweenValue(v, 1.0f, 0.01f);
        Frames(1);
    }
    // Five more rounds create 1500 tweens. The capacity stays the same just when each round uses
    // the slots freed by the one before.
    EXPECT_EQ(engine.tweens().capacity(), capacity);
}
