// Replays of real matches: autopilot runs of a campaign stage, an endless match and a
// boss practice are recorded as any match is and verified by re-simulating them; an
// edited input event or result line, a replay of other content and a cut-off file are
// told apart, each naming what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/app/GameTypes.h"
#include "game/match/autopilot/BalanceRun.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayVerifier.h"
#include "game/replay/ReplayViewer.h"
#include "support/TempFolder.h"

namespace {

using game::Replay;
using game::VerifyStatus;

// Plays `run` with the autopilot and returns the replay its match recorded.
Replay Record(const game::BalanceCase& run) {
    std::optional<Replay> got;
    game::ReplayRecorder::Instance().SetOnFinished([&got](const Replay& r) {
        if (!got) got = r;
    });
    game::PlayBalanceCase(run);
    game::ReplayRecorder::Instance().SetOnFinished({});
    EXPECT_TRUE(got.has_value());
    return got.value_or(Replay{});
}

game::BalanceCase Stage(int stage, int mode, uint64_t seed, float seconds) {
    game::BalanceCase run;
    run.Stage = stage;
    run.Mode = mode;
    run.Seed = seed;
    run.Level = 5;
    run.MaxTime = seconds;
    return run;
}

// The three kinds of match, each cut short by a time limit (the replay ends where the run did).
class RecordedMatches : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_stage = new Replay(Record(Stage(2, 1, 7, 25.0f)));
        game::BalanceCase endless = Stage(0, 0, 3, 20.0f);
        endless.Endless = true;
        s_endless = new Replay(Record(endless));
        game::BalanceCase boss = Stage(0, 0, 5, 20.0f);
        boss.Boss = "boss2";
        s_boss = new Replay(Record(boss));
    }
    static void TearDownTestSuite() {
        delete s_stage;
        delete s_endless;
        delete s_boss;
    }
    static inline Replay* s_stage = nullptr;
    static inline Replay* s_endless = nullptr;
    static inline Replay* s_boss = nullptr;
};

TEST_F(RecordedMatches, EachKindOfMatchVerifies) {
    for (const Replay* r : {s_stage, s_endless, s_boss}) {
        ASSERT_GT(r->Result.Steps, 600);
        EXPECT_FALSE(r->Events.empty());
        game::VerifyOptions o;
        o.Verbose = getenv("QV_VERBOSE") != nullptr;
        const game::VerifyOutcome outcome = game::VerifyReplay(*r, o);
        EXPECT_EQ(outcome.Status, VerifyStatus::MATCH)
            << game::ReplayMatchName(r->Header.Match) << ": " << game::DescribeOutcome(outcome);
        EXPECT_EQ(outcome.Result, r->Result);
    }
    EXPECT_EQ(s_stage->Header.Match, game::ReplayMatch::STAGE);
    EXPECT_EQ(s_endless->Header.Match, game::ReplayMatch::ENDLESS);
    EXPECT_EQ(s_boss->Header.Match, game::ReplayMatch::BOSS);
    EXPECT_EQ(s_boss->Header.Boss, "boss2");
}

}  // namespace

namespace {

TEST_F(RecordedMatches, AnEditedInputEventIsFoundAtTheFirstStepItChanges) {
    // A finger moved elsewhere: the state differs from the first kept hash after it.
    Replay edited = *s_stage;
    auto move = std::find_if(edited.Events.begin(), edited.Events.end(), [](const game::ReplayEvent& e) {
        return e.What == game::ReplayEvent::Kind::MOVE && e.Step > 300;
    });
    ASSERT_NE(move, edited.Events.end());
    move->X = move->X > game::ReplayEvent::VIEW_GRID / 2 ? 1000 : game::ReplayEvent::VIEW_GRID - 1000;
    const game::VerifyOutcome outcome = game::VerifyReplay(edited, {});
    EXPECT_EQ(outcome.Status, VerifyStatus::MISMATCH);
    const int interval = game::ReplayRecorder::CHECKPOINT_STEPS;
    EXPECT_GE(outcome.DivergedStep, move->Step);
    EXPECT_LT(outcome.DivergedStep, move->Step + interval) << game::DescribeOutcome(outcome);
    EXPECT_NE(outcome.Message.find("step " + std::to_string(outcome.DivergedStep)), std::string::npos)
        << outcome.Message;
    EXPECT_EQ(game::VerifyExitStatus(outcome.Status), 1);
}

TEST_F(RecordedMatches, AnEditedResultIsNamedByItsField) {
    struct Edit {
        const char* field;
        std::function<void(game::ReplayResult&)> apply;
    };
    const Edit edits[] = {
        {"kills", [](game::ReplayResult& r) { r.Kills += 1; }},
        {"time", [](game::ReplayResult& r) { r.Time = std::nextafter(r.Time, 1e9f); }},
        {"damage", [](game::ReplayResult& r) { r.Damage += 0.5f; }},
        {"coins", [](game::ReplayResult& r) { r.Coins += 1.0f; }},
        {"the outcome", [](game::ReplayResult& r) { r.Outcome = r.Outcome == "victory" ? "defeat" : "victory"; }},
        {"the final state hash", [](game::ReplayResult& r) { r.FinalHash ^= 1; }},
    };
    for (const Edit& e : edits) {
        Replay edited = *s_endless;
        e.apply(edited.Result);
        const game::VerifyOutcome outcome = game::VerifyReplay(edited, {});
        EXPECT_EQ(outcome.Status, VerifyStatus::MISMATCH) << e.field;
        EXPECT_EQ(outcome.DivergedStep, -1) << e.field;
        EXPECT_EQ(outcome.Message.rfind(e.field, 0), 0u) << e.field << ": " << outcome.Message;
    }
    // A kept hash edited is a divergence at its step.
    Replay edited = *s_endless;
    ASSERT_GT(edited.Result.Checkpoints.size(), 3u);
    edited.Result.Checkpoints[3].Hash ^= 1;
    const game::VerifyOutcome outcome = game::VerifyReplay(edited, {});
    EXPECT_EQ(outcome.Status, VerifyStatus::MISMATCH);
    EXPECT_EQ(outcome.DivergedStep, edited.Result.Checkpoints[3].Step);
}

TEST_F(RecordedMatches, OtherContentAndUnreadableFilesExitWithTwo) {
    Replay other = *s_boss;
    other.Header.Content = "0000000000000000";
    game::VerifyOutcome outcome = game::VerifyReplay(other, {});
    EXPECT_EQ(outcome.Status, VerifyStatus::OTHER_CONTENT);
    EXPECT_NE(outcome.Message.find("0000000000000000"), std::string::npos) << outcome.Message;
    EXPECT_EQ(game::VerifyExitStatus(outcome.Status), 2);
    // Content that lacks the boss is other content too, not a mismatch.
    Replay missing = *s_boss;
    missing.Header.Boss = "boss_that_is_not_here";
    EXPECT_EQ(game::VerifyReplay(missing, {}).Status, VerifyStatus::OTHER_CONTENT);

    const std::filesystem::path dir = test_support::MakeTempDir("replay_verify");
    const std::string path = (dir / "cut.replay").string();
    const std::string text = game::WriteReplay(*s_stage);
    std::ofstream(path, std::ios::binary) << text.substr(0, text.size() / 2);
    outcome = game::VerifyReplayFile(path, {});
    EXPECT_EQ(outcome.Status, VerifyStatus::UNREADABLE);
    EXPECT_NE(outcome.Message.find("without its result line"), std::string::npos) << outcome.Message;
    EXPECT_EQ(game::VerifyExitStatus(outcome.Status), 2);
    std::filesystem::remove_all(dir);
}

TEST_F(RecordedMatches, AReplayStoppedPartWayGoesOnLive) {
    // The trainer's rewind: the first steps re-simulated, then the launch is the caller's.
    const int half = s_stage->Result.Steps / 2;
    std::string error;
    std::unique_ptr<game::HeadlessLaunch> launch = game::SimulateReplay(*s_stage, half, {}, error);
    ASSERT_TRUE(launch) << error;
    game::ReplayRecorder& recorder = game::ReplayRecorder::Instance();
    ASSERT_TRUE(recorder.Recording());
    EXPECT_EQ(recorder.Step() + 1, half);
    // The state there is the recorded one (the kept hash at that step).
    const int kept = (half / game::ReplayRecorder::CHECKPOINT_STEPS) * game::ReplayRecorder::CHECKPOINT_STEPS - 1;
    const auto recorded = std::find_if(s_stage->Result.Checkpoints.begin(), s_stage->Result.Checkpoints.end(),
                                       [kept](const game::ReplayCheckpoint& c) { return c.Step == kept; });
    ASSERT_NE(recorded, s_stage->Result.Checkpoints.end());
    EXPECT_EQ(recorder.HashAt(kept), recorded->Hash);
    // Play goes on with input of the caller's own.
    launch->Engine().StepFrames(30);
    EXPECT_EQ(recorder.Step() + 1, half + 30);
}

}  // namespace

namespace {

// The viewer in a launch of its own: its controls act between frames as in a window.
class Viewing : public RecordedMatches {
protected:
    void Open(const Replay& replay) {
        launch = std::make_unique<game::HeadlessLaunch>(replay.Header.Seed, false);
        launch->Engine().SetRenderingEnabled(false);
        viewer = std::make_unique<game::ReplayViewer>(launch->Engine(), replay, false);
        std::string error;
        ASSERT_TRUE(viewer->Start(error)) << error;
        launch->Engine().screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
    }
    // Frames as the window loop runs them: the viewer first, then the steps the playback allows.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            viewer->BeforeFrame();
            engine::Playback& playback = engine::CurrentPlayback();
            int steps = playback.paused ? playback.singleSteps : static_cast<int>(playback.speed);
            playback.singleSteps = 0;
            while (steps-- > 0) launch->Engine().Step(engine::Time::fixedDeltaTime);
        }
    }
    void Key(engine::Key key) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::KEY_DOWN;
        e.key = key;
        viewer->OnInput(e);
    }
    int Step() const { return game::ReplayRecorder::Instance().Step(); }
    void TearDown() override {
        viewer.reset();
        launch.reset();
        engine::CurrentPlayback() = engine::Playback{};
    }
    std::unique_ptr<game::HeadlessLaunch> launch;
    std::unique_ptr<game::ReplayViewer> viewer;
};

TEST_F(Viewing, PauseStepSpeedAndSeekKeepTheRecordedMatch) {
    const Replay& replay = *s_endless;
    Open(replay);
    Frames(60 * 8);  // start-up, then a few seconds of the match
    ASSERT_GT(Step(), 300);
    Key(engine::Key::Space);
    const int paused = Step();
    Frames(30);
    EXPECT_EQ(Step(), paused);
    Key(engine::Key::Period);
    Frames(1);
    EXPECT_EQ(Step(), paused + 1);
    Key(engine::Key::Space);
    Key(engine::Key::Digit4);
    Frames(10);
    EXPECT_EQ(Step(), paused + 1 + 40);
    Key(engine::Key::Digit1);
    // Back five seconds: the match is played again from its start to there, and its state
    // at a kept step after that is the recorded one.
    const int before = Step();
    Key(engine::Key::Left);
    Frames(1);
    // (the frame after the seek plays its step)
    EXPECT_EQ(Step() + 1, before + 1 - 300 + 1);
    const int next =
        ((Step() + 1) / game::ReplayRecorder::CHECKPOINT_STEPS + 1) * game::ReplayRecorder::CHECKPOINT_STEPS - 1;
    Frames(next - Step());
    const auto recorded = std::find_if(replay.Result.Checkpoints.begin(), replay.Result.Checkpoints.end(),
                                       [next](const game::ReplayCheckpoint& c) { return c.Step == next; });
    ASSERT_NE(recorded, replay.Result.Checkpoints.end());
    EXPECT_EQ(game::ReplayRecorder::Instance().HashAt(next), recorded->Hash);
    // Played on to its end, the viewer stops there, and the match ended as recorded.
    Key(engine::Key::Right);
    Frames(replay.Result.Steps);
    EXPECT_TRUE(engine::CurrentPlayback().paused);
    EXPECT_EQ(viewer->Status(), 0);
    EXPECT_EQ(Step(), -1);  // its recording ended, at the recorded end
}

}  // namespace
