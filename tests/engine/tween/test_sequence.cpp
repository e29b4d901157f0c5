// Sequences: timeline building (append, join, insert, prepend, intervals,
// callbacks), time order within one frame however big, start values of nested
// tweens, loops, controls, and life and death with targets.
#include "TweenTestSupport.h"

using namespace engine;
using tweentest::Events;

namespace {

// Adds tweens that report to the event log, so tests can compare the order of starts and
// completions with that of callbacks.
class SequenceTest : public tweentest::TweenFixture {
protected:
    /// A 0 to 1 linear tween of a scratch value that logs its start and completion.
    Tween Logged(const std::string& name, float duration) {
        // Each float has its own allocation because the tween keeps a raw pointer to it; floats
        // stored directly in the vector would move when it grows.
        values.push_back(std::make_unique<float>(0.0f));
        float* v = values.back().get();
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart(Mark(name + ".start"))
            .OnComplete(Mark(name + ".complete"));
    }
    std::vector<std::unique_ptr<float>> values;
};

}  // namespace

TEST_F(SequenceTest, EventsHappenInTimeOrderWhateverTheFrameLength) {
    // 0      .05     .10     .15     .20
    // A==============|
    // B======|
    // "start" "c0"    "c1"    C======| "end"
    struct Case {
        const char* name;
        float frame;
    };
    // The same timeline of 0.2 s is played in about twelve small steps and then in a single one
    // that overshoots its end; both must give the same log.
    for (const Case c : {Case{"small frames", 1.0f / 60.0f}, Case{"one big frame", 0.3f}}) {
        SCOPED_TRACE(c.name);
        Sequence::Create()
            .Append(Logged("A", 0.1f))
            .Join(Logged("B", 0.05f))
            .AppendCallback(Mark("c1"))
            .AppendInterval(0.05f)
            .Append(Logged("C", 0.05f))
            .InsertCallback(0.05f, Mark("c0"))
            .InsertCallback(0.0f, Mark("start"))
            .AppendCallback(Mark("end"))
            .OnComplete(Mark("sequence.complete"));
        // The cap of 20 frames, a third of a second at the small step, ends the loop even if the
        // sequence fails to finish.
        for (int i = 0; i < 20 && engine.tweens().activeCount() > 0; ++i) Frame(c.frame);
        // At one position, items run in the order they were added.
        EXPECT_EQ(Take(), (Events{"A.start", "B.start", "start", "B.complete", "c0", "A.complete", "c1", "C.start",
                                  "C.complete", "end", "sequence.complete"}));
    }
}

TEST_F(SequenceTest, ACallbackAtTimeZeroFiresOnTheFirstUpdateAfterTheDelay) {
    // The delay lasts 6 frames: after 5 nothing has fired, after 7 the playhead has passed zero.
    // The interval keeps the sequence running, so a repeated callback would be noticed.
    Sequence s = Sequence::Create().AppendCallback(Mark("zero")).AppendInterval(1.0f).SetDelay(0.1f);
    Frames(5);
    EXPECT_EQ(Take(), Events{});
    Frames(2);
    EXPECT_EQ(Take(), Events{"zero"});
    Frames(10);
    EXPECT_EQ(Take(), Events{}) << "exactly once";
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartValuesWhenTheSequenceReachesThem) {
    auto* t = NewTransform();
    Sequence::Create()
        .Append(DOMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([t] {
            t->SetPosition({100, 0, 0});
        })
        .Append(DOMoveX(t, 110.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveX(t, 0.0f, 0.04f).SetEase(Ease::Linear));
    t->SetPosition({-5, 0, 0});  // before the first update: the first move starts here
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(t->position().x, 105.0f, 1e-4f) << "the second move starts where the callback put the object";
    // One big frame across the end of the second and the whole third.
    Frame(0.3f);
    EXPECT_EQ(t->position().x, 0.0f);
}

TEST_F(SequenceTest, ATweenInsertedMidwayReadsTheValueAtItsOwnStartTime) {
    // A moves x 0 to 10 over [0, 0.2]; B, added later so it has the last word, moves
    // x to 0 over [0.1, 0.3] from wherever A has put it at 0.1: 5.
    for (float frame : {1.0f / 60.0f, 0.2f}) {
        SCOPED_TRACE(frame);
        auto* t = NewTransform();
        Sequence::Create()
            .Append(DOMoveX(t, 10.0f, 0.2f).SetEase(Ease::Linear))
            .Insert(0.1f, DOMoveX(t, 0.0f, 0.2f).SetEase(Ease::Linear));
        // The small margin stops rounding in the summed time from adding one frame too many.
        for (float time = 0.0f; time < 0.2f - 1e-4f; time += frame) Frame(frame);
        EXPECT_NEAR(t->position().x, 2.5f, 1e-3f);
    }
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequenceAndDieWithIt) {
    float v = 0.0f;
    Tween nested = TweenValue(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = Sequence::Create().AppendInterval(0.5f).Append(nested);
    // 29 frames are 0.483 s, just short of the 0.5 s interval, so the nested tween has not been
    // reached.
    Frames(29);
    EXPECT_EQ(v, 0.0f) << "not updated on its own";
    EXPECT_EQ(engine.tweens().activeCount(), 1u) << "only the sequence counts";
    nested.Kill();
    nested.Pause();
    // That makes 60 frames, or 1.0 s: the nested tween has run for half of its second despite the
    // Kill and Pause on its own handle.
    Frames(31);
    EXPECT_NEAR(v, 0.5f, 1e-4f) << "its own controls do nothing";
    s.Pause();
    Frames(30);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    s.Kill();
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindNestedTweensAndRefireEveryCallback) {
    auto* t = NewTransform();
    int steps = 0;
    Sequence::Create()
        .AppendCallback(Mark("begin"))
        .Append(DOMoveY(t, 4.0f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback(Mark("end"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Mark("complete"));
    // 15 frames are exactly one loop. The update that ends it also begins the next, so "end" and
    // the second "begin" arrive together and y is already back at 0.
    Frames(15);
    EXPECT_EQ(Take(), (Events{"begin", "end", "begin"}));
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f) << "rewound to the start value";
    Frames(7);
    EXPECT_NEAR(t->position().y, 4.0f * 7.0f / 15.0f, 1e-4f);
    // The last loop ends on frame 30 with no third "begin". OnStepComplete has run for both loops,
    // OnComplete once.
    Frames(8);
    EXPECT_EQ(Take(), (Events{"end", "complete"}));
    EXPECT_EQ(t->position().y, 4.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsCrossingCallbacksInReverse) {
    auto* t = NewTransform();
    Sequence s = Sequence::Create()
                     .Append(DOMoveX(t, 2.0f, 0.2f).SetEase(Ease::Linear))
                     .Append(DOMoveY(t, 2.0f, 0.2f).SetEase(Ease::Linear))
                     .InsertCallback(0.1f, Mark("a"))
                     .InsertCallback(0.3f, Mark("b"))
                     .SetLoops(2, LoopType::Yoyo)
                     .OnComplete(Mark("complete"));
    Frames(24);  // 0.4 s: the turn
    EXPECT_EQ(Take(), (Events{"a", "b"}));
    EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
    // The playhead is back at 0.3, where "b" sits and the y move is halfway. The x move covers 0
    // to 0.2 and has not been re-entered, so x stays at exactly 2.
    Frames(6);  // 0.1 s back
    EXPECT_NEAR(t->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_EQ(Take(), (Events{"b"}));
    // Frame 48 is 0.8 s, the end of the backward pass. "a" at 0.1 is crossed on the way, and
    // OnComplete waits for the whole yoyo, not the turn.
    Frames(18);
    EXPECT_EQ(Take(), (Events{"a", "complete"}));
    EXPECT_EQ(t->position(), (Vector3{0, 0, 0})) << "there and back";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensKeepTheirOwnDelayLoopsAndEase) {
    auto* t = NewTransform();
    int steps = 0;
    Sequence s = Sequence::Create()
                     .Append(DOMoveX(t, 2.0f, 0.1f)
                                 .SetEase(Ease::Linear)
                                 .SetDelay(0.1f)
                                 .SetLoops(2, LoopType::Yoyo)
                                 .OnStepComplete([&] { ++steps; }))
                     .AppendCallback(Mark("after"));
    // 0.1 of delay plus two loops of 0.1. The delay is counted once, and the callback appended
    // afterwards lands at 0.3.
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f) << "delay + two loops";
    Frames(5);
    EXPECT_EQ(t->position().x, 0.0f) << "still in the nested delay";
    // Frame 9 is 0.15 s, halfway through the first loop. Frame 12 is the nested turn at x = 2, and
    // frame 18 ends the second loop back at 0.
    Frames(4);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    Frames(3);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    EXPECT_EQ(steps, 1);
    Frames(6);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Take(), Events{"after"});
}

TEST_F(SequenceTest, AnEasedSequenceMovesItsPlayheadAlongTheCurve) {
    float v = 0.0f;
    // The two eases apply one after the other: at half time InQuad puts the playhead at 0.5 * 0.5
    // = 0.25 s, and the linear nested tween turns that into 0.25.
    Sequence::Create().Append(TweenValue(v, 1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    Frames(30);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(SequenceTest, AYoyoAroundARestartingSequenceComesBackToTheStart) {
    auto* t = NewTransform();
    // The inner sequence takes 0.2 s, going from 0 to 1 twice, so the outer one needs 0.2 s
    // forward and 0.2 s back.
    Sequence inner = Sequence::Create().Append(DOMoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear)).SetLoops(2);
    Sequence outer = Sequence::Create().Append(inner).AppendCallback(Mark("turn")).SetLoops(2, LoopType::Yoyo);
    Frames(9);  // 0.15 s: inner's second loop, halfway
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    Frames(3);  // the turn
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    Frames(3);  // going back through inner's second loop
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    // Frame 19 is 0.3167 s, which puts the playhead at 0.0833 on the way back. That lies in the
    // inner's first loop, so x is 0.833 and not a value from the second loop.
    Frames(4);  // back across inner's restart: into its first loop, near its end
    EXPECT_NEAR(t->position().x, 5.0f / 6.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_FALSE(outer.IsActive());
    // The callback sits exactly on the turning point and fires once, not once for each direction.
    EXPECT_EQ(Take(), Events{"turn"});
}

TEST_F(SequenceTest, PrependAndIntervalsShiftTheTimeline) {
    float v = 0.0f;
    // Each prepend moves what is already there: B ends up at 0.1 to 0.2 and A at 0.2 to 0.4. Join
    // uses the start of the last appended item, here the interval, so the joined tween runs from
    // 0.4 to 0.45.
    Sequence s = Sequence::Create()
                     .Append(Logged("A", 0.2f))
                     .Prepend(Logged("B", 0.1f))
                     .PrependInterval(0.1f)
                     .AppendInterval(0.05f)
                     .Join(TweenValue(v, 1.0f, 0.05f).SetEase(Ease::Linear).OnStart(Mark("joined")));
    EXPECT_FLOAT_EQ(s.Duration(), 0.45f);
    Frames(5);
    EXPECT_EQ(Take(), Events{});
    Frames(2);  // 0.1 s: B
    EXPECT_EQ(Take(), Events{"B.start"});
    Frames(6);  // 0.2 s: B ends, A starts
    EXPECT_EQ(Take(), (Events{"B.complete", "A.start"}));
    Frames(12);  // 0.4 s: A ends and the joined tween starts with the appended interval
    EXPECT_EQ(Take(), (Events{"A.complete", "joined"}));
    Frames(3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesKeepTimeOrder) {
    Sequence inner = Sequence::Create()
                         .AppendCallback(Mark("inner.0"))
                         .AppendInterval(0.1f)
                         .AppendCallback(Mark("inner.1"))
                         .SetLoops(2);
    Sequence::Create().InsertCallback(0.15f, Mark("outer.15")).Insert(0.05f, inner).AppendCallback(Mark("outer.end"));
    Frame(0.3f);
    // At 0.15 the outer callback was added before the inner sequence, so it goes first.
    EXPECT_EQ(Take(), (Events{"inner.0", "outer.15", "inner.1", "inner.0", "inner.1", "outer.end"}));
}

TEST_F(SequenceTest, CompleteJumpsToTheEndWithoutTheSequencesOwnCallbacks) {
    auto* t = NewTransform();
    Sequence s = Sequence::Create()
                     .Append(DOMoveX(t, 3.0f, 0.5f).OnComplete(Mark("move.complete")))
                     .AppendCallback(Mark("callback"))
                     .Append(DOScale(t, 2.0f, 0.5f))
                     .OnComplete(Mark("complete"));
    // 0.05 s in, only the first move has started, so Complete also has to carry the scale tween
    // from unstarted to its end.
    Frames(3);
    s.Complete();
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    // The appended "callback" is skipped, while the OnComplete handlers of the nested move and of
    // the sequence both run, the nested one first.
    EXPECT_EQ(Take(), (Events{"move.complete", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsTheFrameThere) {
    // Declared before the chain is built because the callback captures the handle by reference and
    // needs it to be assigned by the time it runs.
    Sequence s;
    s = Sequence::Create()
            .AppendCallback(Mark("first"))
            .AppendInterval(0.05f)
            .AppendCallback([&] {
                events.push_back("killer");
                s.Kill();
            })
            .AppendInterval(0.05f)
            .AppendCallback(Mark("never"))
            .OnKill(Mark("killed"));
    // The frame is long enough to reach "never" at 0.1, so its absence shows that the Kill at 0.05
    // stopped the rest of the timeline within the same update.
    Frame(0.3f);
    EXPECT_EQ(Take(), (Events{"first", "killer", "killed"}));
    Frame(0.3f);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(SequenceTest, ASequenceDiesWithTheTargetOfANestedTween) {
    auto* go = GameObject::Create("Enemy");
    Sequence s = Sequence::Create()
                     .Append(DOMoveX(go->transform(), 3.0f, 1.0f))
                     .AppendCallback(Mark("would touch the enemy"))
                     .OnKill(Mark("killed"));
    Frames(2);
    // Destroy does not delete at once, so the sequence survives one more frame. It dies on the
    // next, well before its 1 s is over, and its callback does not run.
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(s.IsActive()) << "alive until the object is deleted at the end of the frame";
    Frames(1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Take(), Events{"killed"});
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
    auto* go = GameObject::Create("Pooled");
    auto* other = NewTransform("Other");
    Sequence s = Sequence::Create().Append(DOMoveX(other, 1.0f, 1.0f)).Append(DOScale(go->transform(), 2.0f, 1.0f));
    EXPECT_TRUE(Tweens::IsTweening(go));
    // The result is 1 because the whole sequence goes as one, even though just its second tween
    // targets `go`. With `true` everything in it is completed first, including the move of the
    // unrelated object.
    EXPECT_EQ(Tweens::Kill(go, true), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(other->position().x, 1.0f) << "completed first, as asked";
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(SequenceTest, UnscaledSequencesRunAtTimeScaleZero) {
    float a = 0.0f, b = 0.0f;
    // SetUpdate(true) makes the sequence follow unscaled time. 15 frames are its full 0.25 s, so
    // the end value is reached whatever the ease.
    Sequence::Create().Append(TweenValue(a, 1.0f, 0.25f)).SetUpdate(true);
    Sequence::Create().Append(TweenValue(b, 1.0f, 0.25f));
    Time::timeScale = 0.0f;
    Frames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, RestartReplaysFromTheStartValues) {
    auto* t = NewTransform();
    Sequence s = Sequence::Create()
                     .AppendCallback(Mark("begin"))
                     .Append(DOMoveX(t, 1.0f, 0.1f))
                     .Append(DOMoveX(t, 2.0f, 0.1f))
                     .SetAutoKill(false);
    Frames(12);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(t->position().x, 2.0f);
    s.Restart();
    // The first move started at 0 and the second at 1. Undoing them in reverse order leaves x at
    // 0; forward order would leave it at 1.
    EXPECT_EQ(t->position().x, 0.0f) << "the first tween's start value has the last word";
    Frames(12);
    EXPECT_EQ(Take(), (Events{"begin", "begin"}));
    EXPECT_EQ(t->position().x, 2.0f);
}

TEST_F(SequenceTest, MisuseIsReportedAndChangesNothing) {
    float v = 0.0f;
    Tween running = TweenValue(v, 1.0f, 1.0f);
    Frames(1);
    // The refused tween leaves `s` empty, and `running` goes on by itself.
    Sequence s = Sequence::Create().Append(running);
    EXPECT_EQ(warnings.size(), 1u) << "a started tween cannot be nested";
    Tween shared = TweenValue(v, 1.0f, 1.0f);
    s.Append(shared);
    Sequence::Create().Append(shared);
    EXPECT_EQ(warnings.size(), 2u) << "a tween sits in one sequence only";
    s.Append(s);
    EXPECT_EQ(warnings.size(), 3u) << "nor inside itself";
    // One frame starts the sequence, which fixes its timeline from here on.
    Frames(1);
    s.AppendInterval(5.0f);
    EXPECT_EQ(warnings.size(), 4u) << "a started sequence is fixed";
    // Only `shared` was accepted: one second, without the running tween, the sequence itself or
    // the 5 s interval.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    shared.SetLoops(3);
    EXPECT_EQ(warnings.size(), 5u) << "a nested tween's span is fixed";
    Sequence().Append(TweenValue(v, 1.0f, 1.0f)).AppendCallback([] {});  // an empty handle: silent no-op
    EXPECT_EQ(warnings.size(), 5u);
}
