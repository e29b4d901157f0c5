// Shared by the rules tests: an engine whose resource root is a fresh temporary folder
// named "assets" (so messages read "assets/Data/..."), files written into it, the errors
// the log received; and a DataManager over a test-owned record with a pinned clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/device/Clock.h"
#include "game/record/DataGame.h"
#include "game/record/RecordTime.h"
#include "game/rules/DataManager.h"
#include "game/rules/DataTables.h"
#include "support/ResourceRootFixture.h"

namespace rules_test {

/// An engine over a temporary resource root, with the log's errors captured.
using test_support::ResourceRootTest;

/// A fresh DataManager with the shipped tables (built in), working on a fresh record
/// owned by the test, over a temporary resource root; the clock and the random generator
/// are pinned.
class RulesTest : public ResourceRootTest {
protected:
    void SetUp() override {
        ResourceRootTest::SetUp();
        game::DataManager::ResetInstance();
        dm().UseRecord(&record);
        dm().PriceUpgradeShipData = game::DataTables::BuiltInPriceTable(0);
        dm().PriceUpgradeTinyShipData = game::DataTables::BuiltInPriceTable(1);
        dm().PriceUpgradePowerCoreData = game::DataTables::BuiltInPriceTable(2);
        dm().CardsData = game::DataTables::BuiltInCardTable();
        engine::Random::InitState(12345);
        engine::Clock::PinUtcOffset(std::chrono::hours(0));
        PinLocal(2024, 3, 5, 10, 0, 0);
    }
    void TearDown() override {
        engine::Clock::Unpin();
        game::DataManager::ResetInstance();
        ResourceRootTest::TearDown();
    }

    static game::DataManager& dm() { return game::DataManager::Instance(); }
    game::Profile& profile() { return record.PlayerProfile; }

    /// Pins "now" at a local date and time (the zone is pinned in SetUp or by the test).
    static void PinLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        using namespace std::chrono;
        const local_days day = local_days(year{y} / mo / d);
        const auto local = day + hours(h) + minutes(mi) + seconds(s);
        const auto offset = engine::Clock::UtcOffsetAt(engine::Clock::UniversalNow());
        engine::Clock::PinNow(sys_time<engine::Clock::Duration>((local - offset).time_since_epoch()));
    }
    /// Local ticks of a local date and time, as the record stores them.
    static int64_t LocalTicks(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        using namespace std::chrono;
        const auto local = local_days(year{y} / mo / d) + hours(h) + minutes(mi) + seconds(s);
        return game::RecordTime::LocalTicks(engine::Clock::LocalTime(local));
    }
    /// Opens stages 0 to `last`.
    void OpenStages(int last) {
        for (int i = 0; i <= last; ++i) record.ListStages[static_cast<size_t>(i)].IsOpen = true;
    }

    game::DataGame record;
};

}  // namespace rules_test
