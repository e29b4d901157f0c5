// Whether a match's level can be played: the shipped stages can, a stage without a file
// or with a broken one cannot, and the reason names the level and the file at fault.
// The level a match started now would play: the tutorial on the first launch, else the
// current campaign stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The game's resources behind a folder named "assets" of the test's own, for broken levels.
class LevelProblemTest : public test_support::GameEngineFixture {
protected:
    LevelProblemTest() : GameEngineFixture({Root().string()}) {}
    ~LevelProblemTest() override { fs::remove_all(Root().parent_path()); }

    static const fs::path& Root() {
        static const fs::path root = test_support::MakeTempDir("levels") / "assets";
        return root;
    }
    static void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((Root() / relative).parent_path());
        std::ofstream(Root() / relative) << text;
    }
};

}  // namespace

TEST_F(LevelProblemTest, NamesTheLevelAndTheFileOfAStageThatCannotBePlayed) {
    Write("stages/stage8.json", "{\"name\": ");
    Write("stages/stage7.json", R"({"name": "Stage7", "components": [{"type": "LevelController",
        "enemyWaves": [{"EnemyTemplate": {"template": "templates/enemies/none"}}]}]})");
    struct Case {
        const char* path;
        std::string problem;  // "" when it plays; else how the reason starts
    };
    const Case cases[] = {
        {"stages/stage1", ""},
        {"stages/tutorial", ""},
        {"stages/stage51", "there is no level stages/stage51 (no stages/stage51.json)"},
        {"stages/stage8", "the level stages/stage8 does not load: assets/stages/stage8.json: invalid JSON"},
        {"stages/stage7",
         "the level stages/stage7 does not load: assets/stages/stage7.json: "
         "LevelController.enemyWaves[0].EnemyTemplate: "
         "no template 'templates/enemies/none'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string why = game::PlayController::LevelProblem(c.path);
        if (c.problem.empty()) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_EQ(why.substr(0, c.problem.size()), c.problem) << why;
        }
    }
}

TEST_F(LevelProblemTest, TheLevelOfAMatchStartedNowIsTheTutorialFirstThenTheCurrentStage) {
    game::DataGame& record = game::DataManager::Instance().Record();
    record.IsFirstTimeOpen = true;
    record.CurrentStage = 2;
    EXPECT_EQ(game::PlayController::LevelPath(), "stages/tutorial");
    record.IsFirstTimeOpen = false;
    EXPECT_EQ(game::PlayController::LevelPath(), "stages/stage3");
}

TEST_F(LevelProblemTest, AStageFileIsFoundAsThatStagesOwnFileInAnyRoot) {
    Write("stages/stage8.json", "{}");
    const std::vector<std::string> own = {Root().string()};
    const std::vector<std::string> both = {(Root().parent_path() / "empty").string(), Root().string()};
    struct Case {
        int stage;  // 0-based
        std::vector<std::string> roots;
        bool found;
    };
    const Case cases[] = {
        {7, own, true},                    // stages/stage8.json
        {7, both, true},                   // behind a root without it
        {6, own, false},                   // stage 7 is a file of no root here
        {8, own, false},                   // nor is stage 9
        {7, {}, false},                    // no roots, no files
        {49, {QUORVEX_ASSETS_DIR}, true},  // the campaign's last stage ships
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(game::PlayController::StageFileExists(c.stage, c.roots), c.found);
    }
}
