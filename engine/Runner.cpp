#include "engine/Runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/FramePacer.h"
#include "engine/device/FrameTimes.h"
#include "engine/device/StepClock.h"
#include "engine/device/Window.h"
#include "engine/device/WindowState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/FrameTimesOverlay.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/UiSnapshot.h"

namespace engine {
namespace {

// SIGTERM / SIGINT end the run like closing the window: the quit hooks still run.
volatile std::sig_atomic_t g_terminate = 0;
// Only sets a flag, since very little may be done inside a signal handler. The run loops read it
// before each frame, so a frame in progress is finished first.
void OnTerminate(int) { g_terminate = 1; }
void InstallTerminationHandlers() {
    // Cleared so that a signal caught during an earlier run does not end this one at its first
    // frame.
    g_terminate = 0;
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
}

// The largest frame number a flag may name (about 19 days at 60 fps).
constexpr long long MAX_FRAME = 100000000;

bool TakeScreenshots(Engine& engine, const RunOptions& options, int frame) {
    bool ok = true;
    for (const ScreenshotRequest& shot : options.screenshots) {
        if (shot.frame != frame) continue;
        if (engine.render().SaveScreenshot(shot.file)) {
            Log::Info("screenshot of frame " + std::to_string(frame) + " written to " + shot.file);
        } else {
            Log::Error("the screenshot of frame " + std::to_string(frame) + " could not be written to " + shot.file);
            ok = false;
        }
    }
    return ok;
}

bool WriteUiDumps(Engine& engine, const RunOptions& options, int frame) {
    bool ok = true;
    for (const UiDumpRequest& dump : options.uiDumps) {
        if (dump.frame != frame) continue;
        const std::string json = TakeUiSnapshot(engine.screens().activeName()).ToJson();
        std::FILE* f = std::fopen(dump.file.c_str(), "wb");
        const bool written = f && std::fwrite(json.data(), 1, json.size(), f) == json.size();
        const bool closed = f && std::fclose(f) == 0;
        if (written && closed) {
            Log::Info("interface of frame " + std::to_string(frame) + " written to " + dump.file);
        } else {
            Log::Error("the interface of frame " + std::to_string(frame) + " could not be written to " + dump.file);
            ok = false;
        }
    }
    return ok;
}

// After the frame has run: its screenshots and interface dumps.
bool Capture(Engine& engine, const RunOptions& options, int frame) {
    const bool shots = TakeScreenshots(engine, options, frame);
    return WriteUiDumps(engine, options, frame) && shots;
}

// A requested screenshot or dump whose frame the run never reached (the game quit or
// failed first) is as much an error as one that could not be written.
bool ScreenshotsReached(const RunOptions& options, int lastFrame) {
    bool ok = true;
    for (const ScreenshotRequest& shot : options.screenshots) {
        if (shot.frame <= lastFrame) continue;
        Log::Error("the screenshot of frame " + std::to_string(shot.frame) + " (" + shot.file +
                   ") was not taken: the run ended after frame " + std::to_string(lastFrame));
        ok = false;
    }
    for (const UiDumpRequest& dump : options.uiDumps) {
        if (dump.frame <= lastFrame) continue;
        Log::Error("the interface dump of frame " + std::to_string(dump.frame) + " (" + dump.file +
                   ") was not written: the run ended after frame " + std::to_string(lastFrame));
        ok = false;
    }
    return ok;
}

// Where a scripted click lands: the centre of the element the line names, found in
// the interface as it stands when the frame's input is read.
void AttachClickResolver(Engine& engine, ScriptedInput& script) {
    script.SetTargetResolver([&engine](const ScriptedEvent& e, std::string& error) -> std::optional<Vector2> {
        const UiSnapshot ui = TakeUiSnapshot(engine.screens().activeName());
        const bool byPath = e.action == ScriptedEvent::Action::Click;
        const UiElement* found = byPath ? ui.FindPath(e.target) : ui.FindText(e.target);
        if (!found) {
            error = byPath ? "no visible element has this path on screen '" + ui.screen + "'"
                           : "no interactable element has this label on screen '" + ui.screen + "'";
            return std::nullopt;
        }
        if (!found->interactable) {
            error = found->clickable ? "the element cannot be pressed now (disabled or covered)"
                                     : "the element takes no presses";
            return std::nullopt;
        }
        return found->screenCentre;
    });
}

// Feeds the script's events of this frame; a click that finds nothing ends the run.
void FeedScript(ScriptedInput& script) {
    std::string error;
    if (!script.Feed(Time::frameCount, &error)) {
        Log::Error("input script: " + error);
        Application::Fail("input script: " + error);
    }
}

// The status a run ends with: a failed run (Application::Fail) is never a success.
int EndStatus(int status, const RunOptions& options, int lastFrame) {
    if (!ScreenshotsReached(options, lastFrame) && status == 0) status = 1;
    if (Application::failed() && status == 0) status = 1;
    return status;
}

}  // namespace

Playback& CurrentPlayback() {
    static Playback playback;
    return playback;
}

// Accepts a decimal number only if it fills the text to its end: "12" gives 12, while "12x", "abc"
// and the empty string fail. On failure out keeps its old value.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but never clears it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

void CommandLine::AddFlag(std::string name, std::string valueName, std::string help,
                          std::function<std::string(const std::string&)> check) {
    // An empty valueName makes a switch that takes no value. The check, if given, returns an empty
    // string to accept and the reason to refuse.
    _flags.push_back(Flag{std::move(name), std::move(valueName), std::move(help), std::move(check)});
}

namespace {

// The engine's own flags, as the usage lists them.
struct EngineFlag {
    const char* name;
    const char* valueName;
    const char* help;
};
constexpr EngineFlag ENGINE_FLAGS[] = {
    {"--headless", "", "no window and no sound; fixed 1/60 s steps"},
    {"--frames", "N", "stop after N frames (an application quit)"},
    {"--seed", "S", "seed of the random generator"},
    {"--data-dir", "DIR", "folder of the saved record (default $XDG_DATA_HOME/quorvex)"},
    {"--assets", "DIR", "folder of the game's assets (default: beside the program, then its install prefix)"},
    {"--script", "FILE", "timed pointer and key events (see engine/input/ScriptedInput.h)"},
    {"--screenshot", "FRAME:FILE", "write the rendered frame FRAME to FILE (repeatable)"},
    {"--ui-dump", "FRAME:FILE", "write the visible interface elements of frame FRAME as JSON (repeatable)"},
    {"--window", "WxH", "open the window at this size (remembered with its place)"},
    {"--fullscreen", "", "start fullscreen (F11 or Alt+Enter switches; remembered)"},
    {"--show-fps", "", "show the frame timing overlay from the start (F3 toggles it)"},
    {"--frame-report", "FILE", "write each frame's timings to FILE as CSV"},
};

std::string UsageLine(const std::string& name, const std::string& valueName, const std::string& help) {
    std::string left = name + (valueName.empty() ? "" : " " + valueName);
    if (left.size() < 24) left.resize(24, ' ');
    return "  " + left + " " + help + "\n";
}

}  // namespace

std::string CommandLine::Usage() const {
    std::ostringstream o;
    o << "usage: " << _program << " [FLAG]...   (a flag's value follows it, or comes after '=')\n";
    for (const EngineFlag& f : ENGINE_FLAGS) o << UsageLine(f.name, f.valueName, f.help);
    for (const Flag& f : _flags) o << UsageLine(f.name, f.valueName, f.help);
    return o.str();
}

std::optional<RunOptions> CommandLine::Parse(int argc, const char* const* argv, std::string& error) const {
    RunOptions r;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // --name=value: the value rides with the flag.
        std::optional<std::string> inlineValue;
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                inlineValue.reset();
                return true;
            }
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A switch takes no value; "--headless=1" is a mistake, not a switch.
        auto noValue = [&] {
            if (!inlineValue) return true;
            error = arg + " takes no value (got '" + *inlineValue + "')";
            return false;
        };
        std::string v;
        long long n = 0;
        if (arg == "--headless") {
            if (!noValue()) return std::nullopt;
            r.headless = true;
        } else if (arg == "--fullscreen") {
            if (!noValue()) return std::nullopt;
            r.fullscreen = true;
        } else if (arg == "--show-fps") {
            if (!noValue()) return std::nullopt;
            r.showFps = true;
        } else if (arg == "--frame-report") {
            if (!value(v)) return std::nullopt;
            std::error_code ec;
            if (v.empty() || std::filesystem::is_directory(v, ec)) {
                error = "--frame-report: '" + v + "' is not a file name";
                return std::nullopt;
            }
            r.frameReport = v;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            const std::optional<WindowState> size = WindowState::ParseSize(v);
            if (!size) {
                error = "--window: expected WIDTHxHEIGHT, each from " + std::to_string(WindowState::MIN_SIZE) + " to " +
                        std::to_string(WindowState::MAX_SIZE) + ", got '" + v + "'";
                return std::nullopt;
            }
            r.windowWidth = size->width;
            r.windowHeight = size->height;
        } else if (arg == "--assets") {
            if (!value(v)) return std::nullopt;
            std::error_code ec;
            if (v.empty() || !std::filesystem::is_directory(v, ec)) {
                error = "--assets: '" + v + "' is not a folder";
                return std::nullopt;
            }
            r.assetsDir = v;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || n > MAX_FRAME) {
                error = "--frames: '" + v + "' is not a frame count";
                return std::nullopt;
            }
            r.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed: '" + v + "' is not a non-negative whole number";
                return std::nullopt;
            }
            r.seed = static_cast<uint64_t>(n);
            r.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir: the folder name is empty";
                return std::nullopt;
            }
            r.dataDir = v;
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            std::error_code ec;
            if (std::filesystem::is_directory(v, ec)) {
                error = "--script: '" + v + "' is a folder, not an input script";
                return std::nullopt;
            }
            r.scriptPath = v;
        } else if (arg == "--screenshot" || arg == "--ui-dump") {
            if (!value(v)) return std::nullopt;
            // FRAME:FILE, the frame within the range any frame flag takes.
            const char* example = arg == "--screenshot" ? "FRAME:FILE.png" : "FRAME:FILE.json";
            auto colon = v.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) {
                error = arg + ": expected " + example + ", got '" + v + "'";
                return std::nullopt;
            }
            if (!ParseInt(v.substr(0, colon), n) || n < 1 || n > MAX_FRAME) {
                error = arg + ": the frame of '" + v + "' is not a whole number from 1 to " + std::to_string(MAX_FRAME);
                return std::nullopt;
            }
            if (arg == "--screenshot") {
                r.screenshots.push_back(ScreenshotRequest{static_cast<int>(n), v.substr(colon + 1)});
            } else {
                r.uiDumps.push_back(UiDumpRequest{static_cast<int>(n), v.substr(colon + 1)});
            }
        } else {
            const Flag* flag = nullptr;
            for (const Flag& f : _flags)
                if (f.name == arg) flag = &f;
            if (!flag) {
                error = "unknown flag '" + arg + "'";
                return std::nullopt;
            }
            std::string fv;
            if (flag->valueName.empty() && !noValue()) return std::nullopt;
            if (!flag->valueName.empty() && !value(fv)) return std::nullopt;
            if (flag->check) {
                if (std::string why = flag->check(fv); !why.empty()) {
                    error = arg + ": " + why;
                    return std::nullopt;
                }
            }
            r.values[arg] = fv;
        }
    }
    // Flags may come in any order, so the frames are compared once all are read.
    for (const ScreenshotRequest& shot : r.screenshots) {
        if (r.frames >= 0 && shot.frame > r.frames) {
            error = "--screenshot: frame " + std::to_string(shot.frame) +
                    " comes after the last frame of the run (--frames " + std::to_string(r.frames) + ")";
            return std::nullopt;
        }
    }
    for (const UiDumpRequest& dump : r.uiDumps) {
        if (r.frames >= 0 && dump.frame > r.frames) {
            error = "--ui-dump: frame " + std::to_string(dump.frame) +
                    " comes after the last frame of the run (--frames " + std::to_string(r.frames) + ")";
            return std::nullopt;
        }
    }
    return r;
}

int RunHeadless(Engine& engine, const RunOptions& options, const std::function<void(int)>& beforeFrame) {
    ScriptedInput script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!script.LoadFile(options.scriptPath, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // Headless frames are not paced: a frame's row is what its step cost, without a wait.
    FrameTimes times;
    if (!options.frameReport.empty()) {
        std::string error;
        if (!times.OpenReport(options.frameReport, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    AttachClickResolver(engine, script);
    engine.SetInputSource([&script] { FeedScript(script); });
    InstallTerminationHandlers();
    int status = 0;
    int lastFrame = 0;
    for (int frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        if (g_terminate) Application::Quit();
        if (Application::quitRequested()) break;
        if (beforeFrame) beforeFrame(frame);
        const double start = Seconds();
        engine.Step(Time::fixedDeltaTime);
        if (!options.frameReport.empty()) {
            FrameCost cost;
            cost.index = frame;
            cost.frame = Seconds() - start;
            cost.render = engine.render().lastDrawSeconds();
            cost.present = engine.render().lastPresentSeconds();
            cost.simulation = std::max(0.0, cost.frame - cost.render - cost.present);
            times.Add(cost);
        }
        lastFrame = frame;
        if (!Capture(engine, options, frame)) status = 1;
    }
    engine.Quit();
    engine.SetInputSource({});
    if (!times.CloseReport() && status == 0) status = 1;
    return EndStatus(status, options, lastFrame);
}

}  // namespace engine

namespace engine {

int RunWindowed(Engine& engine, Window& window, const RunOptions& options,
                const std::function<void(int)>& beforeFrame) {
    ScriptedInput script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!script.LoadFile(options.scriptPath, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    FrameTimes times;
    if (!options.frameReport.empty()) {
        std::string error;
        if (!times.OpenReport(options.frameReport, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    window.AttachTo(engine);
    AttachClickResolver(engine, script);
    FrameTimesOverlay overlay(engine.render(), times);
    overlay.SetVisible(options.showFps);
    engine.SetInputSource([&] {
        window.PollEvents(engine);
        FeedScript(script);
    });
    InstallTerminationHandlers();
    const auto* backend = dynamic_cast<const SdlRenderBackend*>(&engine.render().backend());
    const bool vsync = backend && backend->hasVsync();
    const int rate = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
    FramePacer pacer(1.0 / rate);
    Playback& playback = CurrentPlayback();
    playback = Playback{};
    StepClock clock(Time::fixedDeltaTime, Seconds());
    const bool drawing = engine.renderingEnabled();
    // A frame's row is written once the next frame starts: only then is its whole
    // interval, the pacing wait included, known.
    FrameCost pending;
    double frameStart = Seconds();
    int status = 0;
    int lastFrame = 0;
    for (int frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        if (g_terminate) Application::Quit();
        if (Application::quitRequested()) break;
        if (beforeFrame) beforeFrame(frame);
        // A display faster than the steps waits for the next one rather than drawing
        // the same step again.
        if (!playback.paused) {
            const double due = clock.Due(Seconds(), playback.speed);
            if (due > 0) SleepUntil(Seconds() + due);
        }
        const double start = Seconds();
        const double interval = frame == 1 ? Time::fixedDeltaTime : start - frameStart;
        frameStart = start;
        if (frame > 1) {
            pending.frame = interval;
            times.Add(pending);
        }
        int steps = 0;
        if (playback.paused) {
            clock.Skip(start);
            steps = std::clamp(playback.singleSteps, 0, StepClock::MaxSteps(1.0));
            playback.singleSteps = 0;
        } else {
            steps = clock.Advance(start, playback.speed);
        }
        for (int i = 0; i < steps && !Application::quitRequested(); ++i) {
            // Drawn once a frame, after its last step.
            engine.SetRenderingEnabled(drawing && i + 1 == steps);
            engine.Step(Time::fixedDeltaTime);
            if (Input::GetKeyDown(Key::F3)) overlay.SetVisible(!overlay.visible());
        }
        engine.SetRenderingEnabled(drawing);
        // A frame without a step (paused) still shows what is on screen, overlays and all.
        // Its window events are still read (the replay viewer's keys come this way).
        if (steps == 0) {
            Input::BeginFrame();
            window.PollEvents(engine);
            engine.Redraw();
        }
        const double stepped = Seconds();
        pending = FrameCost{};
        pending.index = frame;
        pending.render = engine.render().lastDrawSeconds();
        pending.present = engine.render().lastPresentSeconds();
        pending.simulation = std::max(0.0, (stepped - start) - pending.render - pending.present);
        lastFrame = frame;
        if (!Capture(engine, options, frame)) status = 1;
        // With a working vsync the present already took the frame's time and the pacer
        // adds nothing; without one (a software or dummy driver, or one that ignores the
        // request) it keeps the game at the target rate.
        if (Time::targetFrameRate > 0) {
            const double now = Seconds();
            const double wait = pacer.Wait(now, vsync ? pending.present : 0.0);
            if (wait > 0) SleepUntil(now + wait);
            pending.wait = wait;
        }
    }
    if (lastFrame > 0) {
        pending.frame = Seconds() - frameStart;
        times.Add(pending);
    }
    // The reason is shown over the last frame, before the quit hooks tear the game down.
    if (Application::failed()) window.ShowError(Application::failure());
    engine.Quit();
    engine.SetInputSource({});
    if (!times.CloseReport() && status == 0) status = 1;
    return EndStatus(status, options, lastFrame);
}

}  // namespace engine
