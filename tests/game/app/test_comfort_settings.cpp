// The comfort settings' own file: what is written reads back the same, a file with a
// wrong value is refused with a reason naming the value and gives the defaults, and the
// run's settings survive a restart while a broken file is kept aside rather than lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/Application.h"
#include "game/app/ComfortSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using game::ColourPalette;
using game::ComfortSettings;
using game::EffectLevel;

class ComfortFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test_support::MakeTempDir("comfort");
        previousConfig = engine::Application::configPath();
        engine::Application::SetConfigPath(dir.string());
        ComfortSettings::Current() = {};
    }
    void TearDown() override {
        ComfortSettings::Current() = {};
        engine::Application::SetConfigPath(previousConfig);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) { std::ofstream(dir / ComfortSettings::FILE_NAME) << text; }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// Every option away from its default.
    static ComfortSettings Changed() {
        ComfortSettings s;
        s.MoveRatio = 1.5f;
        s.FingerOffset = 0.0f;
        s.Shake = EffectLevel::OFF;
        s.Flash = EffectLevel::REDUCED;
        s.ReducedMotion = true;
        s.HudScale = 1.25f;
        s.StrongOutlines = true;
        s.ShowHitArea = true;
        s.Palette = ColourPalette::TRITAN;
        return s;
    }

    std::filesystem::path dir;
    std::string previousConfig;
};

TEST_F(ComfortFile, WhatIsSavedReadsBackAndAMissingFileGivesTheDefaults) {
    std::string error;
    EXPECT_EQ(ComfortSettings::Load((dir / "none.json").string(), &error), ComfortSettings{});
    EXPECT_EQ(error, "");

    const ComfortSettings changed = Changed();
    ASSERT_TRUE(changed.Save((dir / "a.json").string(), &error)) << error;
    EXPECT_EQ(ComfortSettings::Load((dir / "a.json").string(), &error), changed);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.json.tmp"));
}

TEST_F(ComfortFile, TheRunsSettingsSurviveARestart) {
    ComfortSettings::Current() = Changed();
    ASSERT_TRUE(ComfortSettings::SaveCurrent());
    ComfortSettings::Current() = {};  // a new run
    ComfortSettings::LoadCurrent();
    EXPECT_EQ(ComfortSettings::Current(), Changed());
}

struct BadFile {
    const char* text;
    const char* reason;  // part of the reason given
};

class ComfortBadFile : public ComfortFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ComfortBadFile, IsRefusedWithItsReasonAndKeptAside) {
    const BadFile& c = GetParam();
    Write(c.text);
    std::string error;
    const std::string path = (dir / ComfortSettings::FILE_NAME).string();
    EXPECT_EQ(ComfortSettings::Load(path, &error), ComfortSettings{});
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;

    // At start-up: the defaults, a warning, and the player's file kept, not saved over.
    ComfortSettings::Current() = Changed();
    test_support::LogCapture log;
    ComfortSettings::LoadCurrent();
    EXPECT_EQ(ComfortSettings::Current(), ComfortSettings{});
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_EQ(Read(path + ".broken"), c.text);
    ASSERT_TRUE(ComfortSettings::SaveCurrent());
    EXPECT_EQ(Read(path + ".broken"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComfortBadFile,
    ::testing::Values(BadFile{"{ not json", "is not a JSON object"}, BadFile{"[1, 2]", "is not a JSON object"},
                      BadFile{R"({"MoveRatio": 3})", "MoveRatio: expected 1, 1.25, 1.5 or 2"},
                      BadFile{R"({"MoveRatio": "2"})", "MoveRatio"}, BadFile{R"({"FingerOffset": -1})", "FingerOffset"},
                      BadFile{R"({"HudScale": 0.5})", "HudScale"},
                      BadFile{R"({"Shake": "LOUD"})", "Shake: expected one of \"ON\""},
                      BadFile{R"({"Palette": 2})", "Palette"},
                      BadFile{R"({"ShowHitArea": "yes"})", "ShowHitArea: expected true or false"}));

TEST_F(ComfortFile, OptionsCycleThroughTheirChoicesAndWrapRound) {
    ComfortSettings s;
    for (float want : {1.25f, 1.5f, 2.0f, 1.0f}) {
        s.CycleMoveRatio();
        EXPECT_FLOAT_EQ(s.MoveRatio, want);
    }
    for (EffectLevel want : {EffectLevel::REDUCED, EffectLevel::OFF, EffectLevel::ON}) {
        s.CycleShake();
        EXPECT_EQ(s.Shake, want);
    }
    s.Shake = EffectLevel::OFF;
    s.Flash = EffectLevel::REDUCED;
    EXPECT_EQ(s.ShakeFactor(), 0.0f);
    EXPECT_GT(s.FlashFactor(), 0.0f);
    EXPECT_LT(s.FlashFactor(), 1.0f);
}

}  // namespace
