// The command line, scripted input and the headless run loop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/device/Window.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

// Checks the command line parser, the input script reader and the headless loop in process, then
// starts the built program to check its exit statuses and the files it leaves. Parse turns a list
// of words into the argc and argv that a real main would receive. The first script test makes
// ScriptedInput the engine's input source, so events travel from text through Feed into the static
// Input state as the engine steps. The RunHeadless tests prepare their objects or script
// beforehand, because the call returns only when the run is over.
std::optional<RunOptions> Parse(std::vector<std::string> args, std::string& error) {
    CommandLine cli("quorvex");
    cli.AddFlag("--autoplay", "", "let the pilot fly");
    // The check returns an empty string to accept a value, or a reason that the parser puts behind
    // the flag's name. n has no value until ParseInt succeeds, so the range test must stay behind
    // the &&.
    cli.AddFlag("--stage", "N", "stage", [](const std::string& v) {
        long long n;
        return ParseInt(v, n) && n >= 1 ? std::string() : "expected a stage number";
    });
    // The first entry stands for the program's name. The others borrow the strings in args, which
    // must stay unchanged until the parser returns.
    std::vector<const char*> argv{"quorvex"};
    for (auto& a : args) argv.push_back(a.c_str());
    return cli.Parse(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(CommandLine, AcceptsEngineAndProgramFlags) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/q", "--script", "s.txt",
                    "--screenshot", "60:a.png", "--screenshot", "90:b.png", "--autoplay", "--stage", "3"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/q");
    // A repeated --screenshot adds to the list in the order given. The size must hold before entry
    // 1 is read.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1].frame, 90);
    EXPECT_EQ(o->screenshots[1].file, "b.png");
    EXPECT_TRUE(o->Has("--autoplay"));
    EXPECT_EQ(o->Get("--stage"), "3");
}

TEST(CommandLine, ValuesMayFollowAnEqualsSign) {
    std::string error;
    const std::string folder = std::filesystem::path(::testing::TempDir()).string();
    auto o = Parse({"--frames=120", "--seed=7", "--screenshot=60:a=b.png", "--stage=3", "--window=540x960",
                    "--fullscreen", "--show-fps", "--frame-report=times.csv", "--assets=" + folder},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 7u);
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].file, "a=b.png") << "only the first '=' splits";
    EXPECT_EQ(o->Get("--stage"), "3");
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->showFps);
    EXPECT_EQ(o->frameReport, "times.csv");
    EXPECT_EQ(o->assetsDir, folder);
}

TEST(CommandLine, TheUsageListsEveryFlag) {
    CommandLine cli("quorvex");
    cli.AddFlag("--autoplay", "", "let the pilot fly");
    const std::string usage = cli.Usage();
    for (const char* flag :
         {"--headless", "--frames N", "--seed S", "--data-dir DIR", "--assets DIR", "--script FILE",
          "--screenshot FRAME:FILE", "--window WxH", "--fullscreen", "--show-fps", "--frame-report FILE", "--autoplay"})
        EXPECT_NE(usage.find(std::string("  ") + flag), std::string::npos) << flag;
}

TEST(CommandLine, RejectsBadFlagsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string folder = std::filesystem::path(::testing::TempDir()).string();
    const std::string frameRange = " is not a whole number from 1 to 100000000";
    const Case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a frame count"},
        {{"--frames", "-5"}, "--frames: '-5' is not a frame count"},
        {{"--seed", "1x"}, "--seed: '1x' is not a non-negative whole number"},
        {{"--screenshot", "shot.png"}, "--screenshot: expected FRAME:FILE.png, got 'shot.png'"},
        {{"--screenshot", ":shot.png"}, "--screenshot: expected FRAME:FILE.png, got ':shot.png'"},
        {{"--screenshot", "5:"}, "--screenshot: expected FRAME:FILE.png, got '5:'"},
        {{"--screenshot", "0:a.png"}, "--screenshot: the frame of '0:a.png'" + frameRange},
        {{"--screenshot", "-5:a.png"}, "--screenshot: the frame of '-5:a.png'" + frameRange},
        {{"--screenshot", "x:a.png"}, "--screenshot: the frame of 'x:a.png'" + frameRange},
        // Beyond an int (once read as frame 3) and beyond any whole number.
        {{"--screenshot", "4294967299:a.png"}, "--screenshot: the frame of '4294967299:a.png'" + frameRange},
        {{"--screenshot", "99999999999999999999:a.png"},
         "--screenshot: the frame of '99999999999999999999:a.png'" + frameRange},
        // A frame the run never reaches, whichever flag comes first.
        {{"--frames", "10", "--screenshot", "11:a.png"},
         "--screenshot: frame 11 comes after the last frame of the run (--frames 10)"},
        {{"--screenshot", "11:a.png", "--frames", "10"},
         "--screenshot: frame 11 comes after the last frame of the run (--frames 10)"},
        {{"--script", folder}, "--script: '" + folder + "' is a folder, not an input script"},
        {{"--stage", "0"}, "--stage: expected a stage number"},
        {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
        // Values after '=' are checked as the same values after a space.
        {{"--frames=ten"}, "--frames: 'ten' is not a frame count"},
        {{"--frames="}, "--frames: '' is not a frame count"},
        {{"--headless=1"}, "--headless takes no value (got '1')"},
        {{"--autoplay=yes"}, "--autoplay takes no value (got 'yes')"},
        {{"--stage=0"}, "--stage: expected a stage number"},
        {{"--window", "540"}, "--window: expected WIDTHxHEIGHT, each from 90 to 16384, got '540'"},
        {{"--window=10x10"}, "--window: expected WIDTHxHEIGHT, each from 90 to 16384, got '10x10'"},
        {{"--window", "540x-960"}, "--window: expected WIDTHxHEIGHT, each from 90 to 16384, got '540x-960'"},
        {{"--assets", "/nonexistent/assets"}, "--assets: '/nonexistent/assets' is not a folder"},
        {{"--frame-report", folder}, "--frame-report: '" + folder + "' is not a file name"},
        {{"--ui-dump", "ui.json"}, "--ui-dump: expected FRAME:FILE.json, got 'ui.json'"},
        {{"--ui-dump", "0:ui.json"}, "--ui-dump: the frame of '0:ui.json'" + frameRange},
        {{"--frames", "10", "--ui-dump", "11:ui.json"},
         "--ui-dump: frame 11 comes after the last frame of the run (--frames 10)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_TRUE(Parse({"--frames", "10", "--screenshot", "10:a.png"}, error)) << "the last frame itself: " << error;
}

TEST(ScriptedInput, ParsesAndFeedsEventsOnTheirFrames) {
    ScriptedInput script;
    std::string error;
    // A line reads frame, action, x, y and an optional finger, which is 0 when left out. The last
    // line goes back to frame 3 after frame 5, so lines need not be in frame order.
    ASSERT_TRUE(script.Parse("# a drag\n2 down 100 200\n3 move 110 220\n\n5 up 110 220 # release\n3 down 5 5 1\n",
                             "drag.txt", error))
        << error;
    Engine engine;
    // The lambda borrows script, which is declared before the engine and so outlives it. Frame 2's
    // event shows within the second Step, so the source has to run after the frame counter moves
    // on.
    engine.SetInputSource([&] { script.Feed(Time::frameCount); });
    engine.Step(1 / 60.f);  // frame 1
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step(1 / 60.f);  // frame 2
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    engine.Step(1 / 60.f);  // frame 3
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Finger 1 went down on this frame while finger 0 is still held from frame 2.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 20}));
    engine.Step(1 / 60.f);  // frame 4
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    engine.Step(1 / 60.f);  // frame 5
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(ScriptedInput, KeyEventsPressTheirKeyForTheirFrameOnly) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 key escape\n2 down 5 5\n4 key back # the phone's\n4 key f12\n", "keys.txt", error))
        << error;
    Engine engine;
    engine.SetInputSource([&] { script.Feed(Time::frameCount); });
    struct Frame {
        bool escape, back, f12;
    };
    for (const Frame& f : {Frame{false, false, false}, Frame{true, false, false}, Frame{false, false, false},
                           Frame{false, true, true}, Frame{false, false, false}}) {
        engine.Step(1 / 60.f);
        SCOPED_TRACE(Time::frameCount);
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), f.escape);
        EXPECT_EQ(Input::GetKeyDown(Key::Back), f.back);
        EXPECT_EQ(Input::GetKeyDown(Key::F12), f.f12);
        EXPECT_FALSE(Input::GetKeyDown(Key::Space));
        EXPECT_EQ(Input::GetMouseButtonDown(0), Time::frameCount == 2) << "a pointer event on a key's frame";
    }
}

TEST(ScriptedInput, KeyDownHoldsItsKeyUntilItsKeyUp) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 keydown left\n3 key right\n4 keyup left\n", "hold.txt", error)) << error;
    Engine engine;
    engine.SetInputSource([&] { script.Feed(Time::frameCount); });
    struct Frame {
        bool leftDown, leftHeld, rightHeld;
        float steerX;
    };
    // Frame 3: one press of right cancels the held left for that frame only.
    for (const Frame& f : {Frame{false, false, false, 0}, Frame{true, true, false, -1}, Frame{false, true, true, 0},
                           Frame{false, false, false, 0}, Frame{false, false, false, 0}}) {
        engine.Step(1 / 60.f);
        SCOPED_TRACE(Time::frameCount);
        EXPECT_EQ(Input::GetKeyDown(Key::Left), f.leftDown);
        EXPECT_EQ(Input::GetKey(Key::Left), f.leftHeld);
        EXPECT_EQ(Input::GetKey(Key::Right), f.rightHeld);
        EXPECT_FLOAT_EQ(Input::SteerAxis().x, f.steerX);
    }
}

TEST(ScriptedInput, ReportsTheLineOfAnError) {
    struct Case {
        const char* text;
        const char* error;
    };
    Case cases[] = {
        {"1 down 1 2\nx down 1 2\n", "t.txt:2: frame 'x' is not a whole number"},
        {"0 down 1 2\n", "t.txt:1: frames count from 1"},
        {"4 tap 1 2\n",
         "t.txt:1: unknown action 'tap' (expected down, move, up, key, keydown, keyup, click or click-text)"},
        {"4\n", "t.txt:1: expected an action (down, move, up, key, keydown, keyup, click or click-text)"},
        {"4 click\n", "t.txt:1: expected a path after 'click'"},
        {"4 click-text   \n", "t.txt:1: expected a label after 'click-text'"},
        {"4 key\n", "t.txt:1: expected the name of a key after 'key'"},
        {"4 key Escape\n",
         "t.txt:1: unknown key 'Escape' (expected one of escape, space, enter, back, p, m, f12, up, down, left, right, "
         "tab, backtab, f3, period, 1, 2, 4, r)"},
        {"4 keyup\n", "t.txt:1: expected the name of a key after 'keyup'"},
        {"4 key escape 1 2\n", "t.txt:1: unexpected '1' at the end of the line"},
        {"4 down 1\n", "t.txt:1: expected x and y after the action"},
        {"4 down 1 2 3 4\n", "t.txt:1: unexpected '4' at the end of the line"},
        {"4 down 1 2 -1\n", "t.txt:1: finger must be 0 or more"},
    };
    for (const Case& c : cases) {
        ScriptedInput s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, "t.txt", error));
        EXPECT_EQ(error, c.error);
    }
    ScriptedInput s;
    std::string error;
    EXPECT_FALSE(s.LoadFile("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot open the input script");
    // A folder opens like an empty file; it is not taken for a script without events.
    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(s.LoadFile(folder, error));
    EXPECT_EQ(error, folder + ": is a folder, not an input script");
}

namespace {
struct QuitProbe : Behaviour {
    // Static so that the test can read them without a pointer to the component. Nothing resets
    // them, so a second test using this probe would start from the first one's counts.
    static inline int quits = 0;
    static inline int lastFrame = 0;
    void Update() override { lastFrame = Time::frameCount; }
    void OnApplicationQuit() override { ++quits; }
};
}  // namespace

TEST(RunHeadless, RunsTheFramesThenQuitsThroughTheHooks) {
    Engine engine;
    GameObject::Create("Probe")->AddComponent<QuitProbe>();
    RunOptions options;
    options.frames = 30;
    EXPECT_EQ(RunHeadless(engine, options), 0);
    EXPECT_EQ(QuitProbe::lastFrame, 30);
    EXPECT_EQ(QuitProbe::quits, 1);
    EXPECT_TRUE(engine.hasQuit());
}

TEST(RunHeadless, AFrameReportHasARowForEveryFrameAndOneThatCannotBeWrittenFailsTheRun) {
    const std::string file = ::testing::TempDir() + "/qv_headless_frames_" + std::to_string(::getpid()) + ".csv";
    {
        Engine engine;
        RunOptions options;
        options.frames = 12;
        options.frameReport = file;
        ASSERT_EQ(RunHeadless(engine, options), 0);
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "frame,frame_ms,simulation_ms,render_ms,present_ms,wait_ms");
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        EXPECT_EQ(line.rfind(std::to_string(rows) + ",", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.rfind(',')), ",0.000") << "no pacing wait headless";
    }
    EXPECT_EQ(rows, 12);
    std::filesystem::remove(file);

    Engine engine;
    RunOptions options;
    options.frames = 3;
    options.frameReport = "/nonexistent/folder/frames.csv";
    EXPECT_EQ(RunHeadless(engine, options), 1);
    EXPECT_EQ(Time::frameCount, 0) << "refused before the first frame";
}

TEST(RunHeadless, GameQuitEndsTheRunEarly) {
    struct Quitter : Behaviour {
        void Update() override {
            if (Time::frameCount == 7) Application::Quit();
        }
    };
    Engine engine;
    GameObject::Create("Q")->AddComponent<Quitter>();
    // Only the quit can end this loop, so a quit that did not work would hang the test instead of
    // failing it.
    RunOptions options;  // no frame limit
    EXPECT_EQ(RunHeadless(engine, options), 0);
    EXPECT_EQ(Time::frameCount, 7);
}

TEST(RunHeadless, ABadScriptIsAUsageError) {
    Engine engine;
    std::string path = ::testing::TempDir() + "/bad_script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before RunHeadless opens it.
    std::ofstream(path) << "1 jump 0 0\n";
    RunOptions options;
    options.frames = 3;
    options.scriptPath = path;
    EXPECT_EQ(RunHeadless(engine, options), 2);
    EXPECT_EQ(Time::frameCount, 0) << "nothing runs on a bad script";
}

TEST(RunHeadless, AFailedRunEndsAfterItsFrameWithStatus1AndTheFirstReason) {
    struct Failer : Behaviour {
        void Update() override {
            if (Time::frameCount == 4) Application::Fail("the title screen did not load");
            if (Time::frameCount == 5) Application::Fail("and nothing after it");
        }
    };
    Engine engine;
    GameObject::Create("Probe")->AddComponent<QuitProbe>();
    GameObject::Create("F")->AddComponent<Failer>();
    QuitProbe::quits = 0;
    RunOptions options;
    options.frames = 30;
    EXPECT_EQ(RunHeadless(engine, options), 1);
    EXPECT_EQ(Time::frameCount, 4) << "the frame that failed is the last";
    EXPECT_EQ(QuitProbe::quits, 1) << "the quit hooks still run";
    EXPECT_EQ(Application::failure(), "the title screen did not load");
}

TEST(RunHeadless, AScreenshotNotWrittenOrNeverReachedIsAnError) {
    struct Case {
        const char* name;
        int quitAt;    // the game quits in this frame (0: never)
        bool canDraw;  // a backend that writes screenshots, or the null one
        int shotFrame;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"written", 0, true, 3, 0, "screenshot of frame 3 written to "},
        {"not written", 0, false, 3, 1, "the screenshot of frame 3 could not be written to "},
        {"never reached", 5, true, 8, 1, "the screenshot of frame 8 ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Quitter : Behaviour {
            int at = 0;
            void Update() override {
                if (at > 0 && Time::frameCount == at) Application::Quit();
            }
        };
        Engine engine;
        if (c.canDraw) engine.render().SetBackend(std::make_unique<SdlRenderBackend>(72, 128));
        GameObject::Create("Q")->AddComponent<Quitter>()->at = c.quitAt;
        RunOptions options;
        options.frames = 10;
        const std::string file = ::testing::TempDir() + "/quorvex_shot_" + std::to_string(::getpid()) + ".png";
        options.screenshots.push_back(ScreenshotRequest{c.shotFrame, file});
        std::vector<std::string> lines;
        auto previous = Log::SetSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
        const int status = RunHeadless(engine, options);
        Log::SetSink(std::move(previous));
        EXPECT_EQ(status, c.status);
        bool found = false;
        for (const std::string& l : lines) found = found || l.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(lines);
        std::filesystem::remove(file);
    }
}

TEST(RunWindowed, AFailedRunEndsWithStatus1WithoutBlockingOnAnInvisibleDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<Window> window = Window::Open("test", 90, 160);
    if (!window) GTEST_SKIP() << "the dummy video driver is not available";
    struct Failer : Behaviour {
        void Update() override {
            if (Time::frameCount == 3) Application::Fail("the art did not load");
        }
    };
    Engine engine;
    GameObject::Create("F")->AddComponent<Failer>();
    RunOptions options;
    options.frames = 600;
    EXPECT_EQ(RunWindowed(engine, *window, options), 1);
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_FALSE(window->ShowError("nobody would see this")) << "no box on a driver that shows nothing";
}

TEST(QuorvexProgram, BadFlagPrintsUsageAndExitsWithStatus2) {
    std::string cmd = std::string(QUORVEX_BINARY) + " --no-such-flag > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string data = ::testing::TempDir() + "/quorvex_run_data";
    std::string shot = ::testing::TempDir() + "/quorvex_run_shot.png";
    std::filesystem::remove(shot);
    cmd = std::string(QUORVEX_BINARY) + " --headless --frames 5 --seed 3 --data-dir " + data +
          " --screenshot 3:" + shot + " > /dev/null 2>&1";
    status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

ProgramRun RunQuorvex(const std::string& args) {
    ProgramRun r;
    FILE* pipe = popen((std::string("'") + QUORVEX_BINARY + "' " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

TEST(QuorvexProgram, BadScriptAndScreenshotRequestsAreErrorsNeverSilence) {
    const std::string data = ::testing::TempDir() + "/quorvex_flags_" + std::to_string(::getpid());
    const std::string folder = ::testing::TempDir() + "/quorvex_script_folder_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string clickScript = folder + "/click.txt";
    std::ofstream(clickScript) << "3 click Main/NoSuchButton\n";
    const std::string run = "--headless --data-dir '" + data + "' ";
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {run + "--frames 5 --script '" + folder + "'",
         2,
         {"quorvex: --script: '" + folder + "' is a folder, not an input script", "usage: quorvex"}},
        {run + "--frames 5 --screenshot 9:shot.png",
         2,
         {"quorvex: --screenshot: frame 9 comes after the last frame of the run (--frames 5)", "usage: quorvex"}},
        {run + "--frames 5 --screenshot 4294967299:shot.png", 2, {"is not a whole number from 1 to 100000000"}},
        {run + "--frames 5 --screenshot 3:/nonexistent/folder/shot.png",
         1,
         {"the screenshot of frame 3 could not be written to /nonexistent/folder/shot.png"}},
        {run + "--frames 5 --ui-dump 3:/nonexistent/folder/ui.json",
         1,
         {"the interface of frame 3 could not be written to /nonexistent/folder/ui.json"}},
        {run + "--frames 5 --script '" + clickScript + "'",
         1,
         {"quorvex: stopped: input script: frame 3: click Main/NoSuchButton: no visible element has this path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = RunQuorvex(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const std::string& part : c.said) EXPECT_NE(r.output.find(part), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(data);
}

TEST(QuorvexProgram, HelpListsEveryFlagOfTheGameAndItsRunnersAndVersionSaysWhichItIs) {
    const ProgramRun help = RunQuorvex("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    for (const char* flag :
         {"--headless",         "--frames N",          "--seed S",      "--data-dir DIR", "--assets DIR",
          "--script FILE",      "--screenshot",        "--ui-dump",     "--window WxH",   "--fullscreen",
          "--show-fps",         "--frame-report FILE", "--help",        "--version",      "--stage N",
          "--mode M",           "--autoplay",          "--export-save", "--import-save",  "--list-saves",
          "usage: quorvex sim", "usage: quorvex soak"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    const ProgramRun version = RunQuorvex("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("quorvex ", 0), 0u) << version.output;
    EXPECT_EQ(RunQuorvex("--version=2").status, 2) << "a switch takes no value";
}
