// Stage files the match would overflow: counts and times that the mode adjustment, the
// pool plan and the meteor rows add to, multiply or convert are refused when the stage
// loads, with a problem naming the file, the field and the range; the bounds themselves load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/match/waves/LevelController.h"
#include "support/ResourceRootFixture.h"

namespace {

class StageFiles : public test_support::ResourceRootTest {
protected:
    /// The problems of a stage whose controller has `fields` and one wave with `wave`.
    std::vector<std::string> Problems(const std::string& fields, const std::string& wave) {
        Write("stages/probe.json",
              R"({"components": [{"type": "LevelController", )" + fields + R"("enemyWaves": [{)" + wave + "}]}]}");
        std::vector<std::string> messages;
        for (const auto& p : resources().CheckTemplate("stages/probe")) messages.push_back(p.Message());
        resources().Unload("stages/probe");
        return messages;
    }
};

TEST_F(StageFiles, CountsAndTimesTheMatchWouldOverflowAreRefusedByName) {
    const std::string F = "assets/stages/probe.json: LevelController.";
    struct Case {
        const char* fields;
        const char* wave;
        std::string message;
    };
    const Case cases[] = {
        {"", R"("NumberOfEnemy": 2147483647)", F + "enemyWaves[0].NumberOfEnemy: expected a number from 0 to 100"},
        {"", R"("NumberOfEnemy": -3)", F + "enemyWaves[0].NumberOfEnemy: expected a number from 0 to 100"},
        {"", R"("TimeBettween2Enemy": 1e30)", F + "enemyWaves[0].TimeBettween2Enemy: expected a number from 0 to 600"},
        {"", R"("TimeWait": -0.5)", F + "enemyWaves[0].TimeWait: expected a number from 0 to 600"},
        {R"("Level": 2147483647, )", R"("NumberOfEnemy": 3)", F + "Level: expected a number from 0 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Problems(c.fields, c.wave), std::vector<std::string>{c.message});
    }
}

TEST_F(StageFiles, TheBoundsThemselvesLoad) {
    EXPECT_EQ(Problems(R"("Level": 1000, )", R"("NumberOfEnemy": 100, "TimeWait": 600, "TimeBettween2Enemy": 0)"),
              std::vector<std::string>{});
}

}  // namespace
