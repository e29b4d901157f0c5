// The record state of a replay's header: put into a fresh record, it reads back whole —
// every part, drone, card, booster, the VIP tier, the stages completed, the steering
// setting and the one-time hints — so a replay's match is shaped by its header alone.
#include <gtest/gtest.h>

#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/replay/RecordState.h"
#include "game/rules/DataManager.h"

namespace {

TEST(RecordState, WhatIsAppliedIsCapturedBack) {
    game::HeadlessLaunch launch(1, false);
    const game::ReplayRecordState fresh = game::CaptureRecordState();
    game::ReplayRecordState s = fresh;
    s.Ship = 1;
    s.Core = 1;
    s.Ships[1] = {1, 33, 1, true};
    s.Ships[4] = {4, 2, 0, true};
    s.Subs[0].Level = 17;
    s.Cores[1].Rank = 2;
    s.Drones[2] = {2, 5, true};
    s.Cards[3] = {true, true, false};
    s.Boosters = {false, true, false, true, false, false};
    s.VipRank = 4;
    s.LastCompleteStage = 26;
    s.ModeControl = 0;
    s.Hints = {false, true, false, false};
    ASSERT_NE(s, fresh);
    game::ApplyRecordState(s);
    EXPECT_EQ(game::CaptureRecordState(), s);
    // The drones open past stage 25, as the match asks it.
    EXPECT_TRUE(game::DataManager::Instance().IsDroneSystemOpen());
}

}  // namespace
