// The remembered window: what is written reads back the same, and a missing, broken
// or nonsensical file gives the defaults with a reason instead of a window nobody can
// use; sizes on the command line are WIDTHxHEIGHT within the limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/device/Application.h"
#include "engine/device/WindowState.h"

using namespace engine;

namespace {

struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qv_window_" + std::to_string(::getpid()));
    Folder() { std::filesystem::remove_all(dir); }
    ~Folder() { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST(WindowState, WhatIsSavedLoadsBackAndItsFolderIsMade) {
    Folder f;
    const std::string file = (f.dir / "deep" / "window.json").string();
    WindowState s;
    s.width = 540;
    s.height = 960;
    s.x = -1200;  // a monitor to the left of the main one
    s.y = 40;
    s.fullscreen = true;
    std::string error;
    ASSERT_TRUE(s.Save(file, &error)) << error;
    EXPECT_EQ(WindowState::Load(file, &error), s);
    WindowState centred;
    centred.width = 300;
    centred.height = 500;
    ASSERT_TRUE(centred.Save(file));
    const WindowState back = WindowState::Load(file);
    EXPECT_FALSE(back.x.has_value()) << "no place remembered: the system centres it";
    EXPECT_EQ(back, centred);
}

TEST(WindowState, AFileThatCannotBeUsedGivesTheDefaultsAndSaysWhy) {
    Folder f;
    std::filesystem::create_directories(f.dir);
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"not json", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"width": 540})", "width and height must be whole numbers from 90 to 16384"},
        {R"({"width": 20, "height": 960})", "width and height must be whole numbers from 90 to 16384"},
        {R"({"width": 540.5, "height": 960})", "width and height must be whole numbers from 90 to 16384"},
        {R"({"width": 540, "height": 99999999})", "width and height must be whole numbers from 90 to 16384"},
    };
    const std::string file = (f.dir / "window.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_EQ(WindowState::Load(file, &error), WindowState{});
        EXPECT_EQ(error, file + ": " + c.why);
    }
    std::string error;
    EXPECT_EQ(WindowState::Load((f.dir / "none.json").string(), &error), WindowState{});
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    // A place far off any screen is dropped (centred instead), the size kept.
    std::ofstream(file) << R"({"width": 540, "height": 960, "x": 500000, "y": 0, "fullscreen": "yes"})";
    const WindowState odd = WindowState::Load(file, &error);
    EXPECT_EQ(odd.width, 540);
    EXPECT_FALSE(odd.x.has_value());
    EXPECT_FALSE(odd.fullscreen) << "only a true boolean turns fullscreen on";
}

TEST(WindowState, SizesFromTheCommandLine) {
    struct Case {
        const char* text;
        int width, height;  // 0: refused
    };
    for (const Case& c : {Case{"540x960", 540, 960}, Case{"720X1280", 720, 1280}, Case{"90x90", 90, 90},
                          Case{"89x160", 0, 0}, Case{"540", 0, 0}, Case{"x960", 0, 0}, Case{"540x", 0, 0},
                          Case{"5.4x9", 0, 0}, Case{"540x960x2", 0, 0}, Case{"16385x100", 0, 0}}) {
        SCOPED_TRACE(c.text);
        const auto s = WindowState::ParseSize(c.text);
        ASSERT_EQ(s.has_value(), c.width > 0);
        if (!s) continue;
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
    }
}

TEST(UserFolders, FollowTheBaseDirectoryVariablesElseTheHomeFolder) {
    struct Case {
        const char* variable;
        std::string (*folder)();
        const char* underHome;
    };
    const Case cases[] = {{"XDG_DATA_HOME", &Application::DefaultDataPath, "/home/p/.local/share/quorvex"},
                          {"XDG_CONFIG_HOME", &Application::DefaultConfigPath, "/home/p/.config/quorvex"},
                          {"XDG_CACHE_HOME", &Application::DefaultCachePath, "/home/p/.cache/quorvex"}};
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/p", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const char* was = std::getenv(c.variable);
        const std::string saved = was ? was : "";
        setenv(c.variable, "/xdg/here", 1);
        EXPECT_EQ(c.folder(), "/xdg/here/quorvex");
        // A relative path is not a base directory: it is ignored, as the XDG base-directory rules require.
        setenv(c.variable, "relative/dir", 1);
        EXPECT_EQ(c.folder(), c.underHome);
        unsetenv(c.variable);
        EXPECT_EQ(c.folder(), c.underHome);
        if (was) setenv(c.variable, saved.c_str(), 1);
    }
    if (home) setenv("HOME", savedHome.c_str(), 1);
}
