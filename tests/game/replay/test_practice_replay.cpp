// A trainer practice's replay: that it is one (its rules: no revive offer, no first-time
// hints) and its keep-alive toggle are part of the header (written when set, read back,
// refused when not true or false), and a practice played with the ship kept alive
// re-simulates, outside the trainer, to the same match — while the same input without the
// toggle is another match (the ship is lost), so the toggle is what the replay holds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "game/app/GameTypes.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/BossPractice.h"
#include "game/match/DirectStart.h"
#include "game/match/MatchQueries.h"
#include "game/match/Practice.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayVerifier.h"

namespace {

TEST(PracticeReplay, TheTrainerAndItsKeepAliveToggleAreInTheHeader) {
    game::Replay replay;
    replay.Header.Match = game::ReplayMatch::BOSS;
    replay.Header.Boss = "boss2";
    replay.Header.Content = "0123456789abcdef";
    struct Case {
        bool trainer, keepAlive;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.trainer ? "trainer" : "--boss") + (c.keepAlive ? ", kept alive" : ""));
        replay.Header.Trainer = c.trainer;
        replay.Header.KeepAlive = c.keepAlive;
        const std::string text = game::WriteReplay(replay);
        EXPECT_EQ(text.find("Trainer") != std::string::npos, c.trainer) << "written only when set";
        EXPECT_EQ(text.find("KeepAlive") != std::string::npos, c.keepAlive);
        std::string error;
        const auto read = game::ParseReplay(text, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->Header, replay.Header);
    }
    std::string text = game::WriteReplay(replay);
    text.replace(text.find("\"KeepAlive\":true"), 16, "\"KeepAlive\":1");
    std::string error;
    EXPECT_FALSE(game::ParseReplay(text, error));
    EXPECT_NE(error.find("KeepAlive is not true or false"), std::string::npos) << error;
}

/// A practice of a boss the ship cannot beat, the pilot's finger held still: the ship is
/// hit until it would be lost. Recorded for `steps` steps.
game::Replay RecordHopelessPractice(bool keepAlive, int steps, bool& shipLost) {
    engine::NullAudioBackend::Install();
    auto launch = std::make_unique<game::HeadlessLaunch>(7, false);
    game::HeadlessLaunch::PrepareRecord(1);
    std::string why;
    const auto arena = game::BossPractice::Find("boss10", launch->Engine().resources().roots(), why);
    EXPECT_TRUE(arena) << why;
    game::Practice::Begin(*arena, 0, keepAlive, {});
    game::DirectStart::Request(arena->Stage, 0);
    game::Autopilot pilot;
    pilot.SetHoldStill(true);
    engine::Engine& engine = launch->Engine();
    engine.SetRenderingEnabled(false);
    engine.SetExtraInput([&pilot] { pilot.Feed(); });
    engine.screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
    game::ReplayRecorder& recorder = game::ReplayRecorder::Instance();
    shipLost = false;
    for (int frame = 0; frame < steps + 2000 && recorder.Step() < steps - 1; ++frame) {
        engine.Step(engine::Time::fixedDeltaTime);
        const game::Player* player = game::MatchQueries::Player();
        const game::MainFighter* ship = player ? player->MainFighter.get() : nullptr;
        if (ship && ship->IsDead) shipLost = true;
    }
    std::optional<game::Replay> replay = recorder.End();
    engine.SetExtraInput({});
    game::Practice::End();
    // A lost practice has already ended its recording (its match left for the list).
    EXPECT_TRUE(replay || shipLost);
    return replay.value_or(game::Replay{});
}

TEST(PracticeReplay, AKeptAlivePracticeVerifiesAndIsAnotherMatchWithoutTheToggle) {
    constexpr int STEPS = 40 * 60;
    bool lost = true;
    game::Replay kept = RecordHopelessPractice(true, STEPS, lost);
    ASSERT_EQ(kept.Result.Steps, STEPS);
    EXPECT_FALSE(lost) << "kept alive";
    ASSERT_TRUE(kept.Header.Trainer && kept.Header.KeepAlive);
    bool lostWithout = false;
    RecordHopelessPractice(false, STEPS, lostWithout);
    ASSERT_TRUE(lostWithout) << "the fixture's boss must be able to destroy the ship";

    const game::VerifyOutcome same = game::VerifyReplay(kept, {});
    EXPECT_EQ(same.Status, game::VerifyStatus::MATCH) << same.Message;
    game::Replay toggledOff = kept;
    toggledOff.Header.KeepAlive = false;
    const game::VerifyOutcome other = game::VerifyReplay(toggledOff, {});
    EXPECT_EQ(other.Status, game::VerifyStatus::MISMATCH) << other.Message;
}

}  // namespace
