// Stage files the match would overflow: counts and times that the mode adjustment, the
// pool plan and the meteor rows add to, multiply or convert are refused when the stage
// loads, with a problem naming the file, the field and the range; the bounds themselves load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/app/GameLayers.h"
#include "game/match/waves/ContentCheckRun.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/StageCheck.h"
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

// A probe stage beside the game's own content, so its waves can point at real paths,
// enemies, showers, backgrounds and rockets, or at the wrong one of them.
class StageReferences : public test_support::ResourceRootTest {
protected:
    StageReferences() : ResourceRootTest({QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR}) {
        game::GameLayers::Name();  // the game's templates name its layers
    }

    static std::string Ref(const std::string& path) { return R"({"template": ")" + path + R"("})"; }

    /// The check's messages for a stage with `fields` on its driver and the waves `waves`.
    std::vector<std::string> Problems(const std::string& fields, const std::string& waves) {
        Write("stages/probe.json",
              R"({"components": [{"type": "LevelController", )" + fields + R"("enemyWaves": [)" + waves + "]}]}");
        std::vector<std::string> messages;
        for (const auto& p : game::CheckStage(resources(), "stages/probe")) messages.push_back(p.Message());
        resources().Unload("stages/probe");
        return messages;
    }
};

TEST_F(StageReferences, AWaveOrDriverPointingAtTheWrongKindIsNamedByFileAndField) {
    const std::string F = "assets/stages/probe.json: LevelController.";
    const std::string background = R"("BackgroundTemplate": )" + Ref("templates/backgrounds/nebula") + ", ";
    const std::string rocket = R"("BombRocketTemplate": )" + Ref("templates/projectiles/bomb_rocket") + ", ";
    const std::string path = R"("TempWave": )" + Ref("paths/s_curve");
    const std::string enemy = R"("EnemyTemplate": )" + Ref("templates/enemies/small4");
    const std::string shower = R"("EnemyTemplate": )" + Ref("templates/hazards/meteor_shower_slant");
    struct Case {
        const char* what;
        std::string fields, waves;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"an enemy on a path and a shower without one",
         background + rocket,
         "{" + path + ", " + enemy + "}, {" + shower + "}",
         {}},
        {"an enemy without a path",
         background,
         "{" + shower + "}, {" + enemy + "}",
         {F + "enemyWaves[1].TempWave: missing: an enemy wave needs a path"}},
        {"an enemy as the path",
         background,
         R"({"TempWave": )" + Ref("templates/enemies/small4") + ", " + enemy + "}",
         {F + "enemyWaves[0].TempWave: 'Small4' carries no WaveLine"}},
        {"a path as the enemy",
         background,
         "{" + path + R"(, "EnemyTemplate": )" + Ref("paths/s_curve") + "}",
         {F + "enemyWaves[0].EnemyTemplate: 's_curve' is neither an Enemy nor a meteor group"}},
        {"a wave sending nothing",
         background,
         "{" + path + "}",
         {F + "enemyWaves[0].EnemyTemplate: missing: a wave sends an enemy or a meteor group"}},
        {"no background and a path as the rocket",
         R"("BombRocketTemplate": )" + Ref("paths/s_curve") + ", ",
         "{" + path + ", " + enemy + "}",
         {F + "BackgroundTemplate: missing: a stage needs a background",
          F + "BombRocketTemplate: 's_curve' carries no RocketBullet"}},
        {"an enemy as the background",
         R"("BackgroundTemplate": )" + Ref("templates/enemies/small4") + ", ",
         "",
         {F + "BackgroundTemplate: 'Small4' carries no ParallaxBackground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Problems(c.fields, c.waves), c.messages);
    }
}

TEST_F(StageReferences, AnEndlessPoolThatIsShortOrOfTheWrongKindIsNamedByFileAndField) {
    const std::string F = "assets/stages/probe.json: EndlessController.";
    // The fields of a good endless driver; a case replaces one of them.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"Cloud", Ref("templates/backgrounds/cloud")},
        {"BackgroundTemplate",
         "[" + Ref("templates/backgrounds/nebula") + ", " + Ref("templates/backgrounds/deepfield") + "]"},
        {"BombRocketTemplate", Ref("templates/projectiles/bomb_rocket")},
        {"EnemySmall", "[" + Ref("templates/enemies/small1") + "]"},
        {"EnemyTower", "[" + Ref("templates/enemies/tower1") + "]"},
        {"EnemyFighterMedium", "[" + Ref("templates/enemies/medium1") + "]"},
        {"Enemy2Tower", "[" + Ref("templates/enemies/bastion1") + "]"},
        {"EnemyPlanMedium", "[" + Ref("templates/enemies/plane1") + "]"},
        {"EnemySmallLine", "[" + Ref("paths/s_curve") + "]"},
        {"EnemyTowerLine", "[" + Ref("paths/tower_drift") + "]"},
        {"EnemyFighterMediumLine", "[" + Ref("paths/hover_center") + "]"},
        {"Enemy2TowerLine", "[" + Ref("paths/tower_lane_left") + "]"},
        {"EnemyPlanMediumLine",
         "[" + Ref("paths/dive_left") + ", " + Ref("paths/dive_center") + ", " + Ref("paths/dive_diagonal") + "]"},
    };
    struct Case {
        const char* field;
        std::string value;  // "" leaves the field out
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"", "", {}},
        {"BackgroundTemplate",
         "[" + Ref("templates/backgrounds/nebula") + "]",
         {F + "BackgroundTemplate: needs at least 2 entries"}},
        {"EnemyPlanMediumLine",
         "[" + Ref("paths/dive_left") + ", " + Ref("paths/dive_center") + "]",
         {F + "EnemyPlanMediumLine: needs at least 3 entries"}},
        {"EnemyTower", "[]", {F + "EnemyTower: needs at least 1 entry"}},
        {"Enemy2Tower", "[" + Ref("paths/s_curve") + "]", {F + "Enemy2Tower[0]: 's_curve' carries no Enemy"}},
        {"EnemySmallLine",
         "[" + Ref("paths/s_curve") + ", " + Ref("templates/enemies/small1") + "]",
         {F + "EnemySmallLine[1]: 'Small1' carries no WaveLine"}},
        {"BackgroundTemplate",
         "[" + Ref("templates/backgrounds/nebula") + ", " + Ref("templates/enemies/small1") + "]",
         {F + "BackgroundTemplate[1]: 'Small1' carries no ParallaxBackground"}},
        {"Cloud", "", {F + "Cloud: missing: a background change needs its cloud"}},
        {"BombRocketTemplate", Ref("paths/s_curve"), {F + "BombRocketTemplate: 's_curve' carries no RocketBullet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        std::string fields;
        for (const auto& [name, value] : good) {
            const std::string& v = name == c.field ? c.value : value;
            if (v.empty()) continue;
            fields += (fields.empty() ? "" : ", ") + ("\"" + name + "\": " + v);
        }
        Write("stages/probe.json", R"({"components": [{"type": "EndlessController", )" + fields + "}]}");
        std::vector<std::string> messages;
        for (const auto& p : game::CheckStage(resources(), "stages/probe")) messages.push_back(p.Message());
        resources().Unload("stages/probe");
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(StageReferences, TheWholeContentCheckCarriesAStagesWrongReference) {
    Write("stages/probe.json", R"({"components": [{"type": "LevelController", "BackgroundTemplate": )" +
                                   Ref("templates/backgrounds/nebula") + R"(, "enemyWaves": [{"EnemyTemplate": )" +
                                   Ref("templates/enemies/small1") + "}]}]}");
    std::vector<std::string> messages;
    for (const auto& p : game::CheckContent(resources())) messages.push_back(p.Message());
    EXPECT_NE(
        std::find(
            messages.begin(), messages.end(),
            "assets/stages/probe.json: LevelController.enemyWaves[0].TempWave: missing: an enemy wave needs a path"),
        messages.end());
}

TEST_F(StageReferences, AStageThatDoesNotLoadReportsItsLoadProblemNotSuccess) {
    const std::vector<std::string> broken = Problems(
        "", R"({"TempWave": {"template": "paths/none"}, "EnemyTemplate": {"template": "templates/enemies/small4"}})");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(
        broken[0].find("assets/stages/probe.json: LevelController.enemyWaves[0].TempWave: no template 'paths/none'"),
        std::string::npos)
        << broken[0];

    Write("stages/driverless.json", R"({"components": []})");
    std::vector<std::string> messages;
    for (const auto& p : game::CheckStage(resources(), "stages/driverless")) messages.push_back(p.Message());
    EXPECT_EQ(messages, std::vector<std::string>{"assets/stages/driverless.json: carries no wave driver"});
}

}  // namespace
