// The command line and the run loop shared by every program built on the engine.
// The engine knows its own flags; a game adds its flags with AddFlag and reads them
// back from RunOptions::values. Every flag is a long option, with its value as the
// next argument or after '=' (--frames=600, --window=540x960).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct ScreenshotRequest {
    int frame = 0;
    std::string file;
};

/// `--ui-dump FRAME:FILE.json`: the interface snapshot of that frame (engine/ui/UiSnapshot.h).
struct UiDumpRequest {
    int frame = 0;
    std::string file;
};

struct RunOptions {
    bool headless = false;
    int frames = -1;  // -1: until the game quits
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string scriptPath;
    std::vector<ScreenshotRequest> screenshots;
    std::vector<UiDumpRequest> uiDumps;
    /// The timing overlay from the start (F3 toggles it in a window).
    bool showFps = false;
    /// Where to write the per-frame timings (CSV); "" for none.
    std::string frameReport;
    /// The window's size asked for on the command line (0: the remembered one).
    int windowWidth = 0, windowHeight = 0;
    /// Fullscreen asked for on the command line.
    bool fullscreen = false;
    /// The folder of the game's assets asked for on the command line ("" to look for them).
    std::string assetsDir;
    /// Flags added by the program: name → value ("" for switches that are set).
    std::map<std::string, std::string> values;
    bool Has(const std::string& flag) const { return values.count(flag) > 0; }
    std::string Get(const std::string& flag, const std::string& fallback = "") const {
        auto it = values.find(flag);
        return it == values.end() ? fallback : it->second;
    }
};

class CommandLine {
public:
    explicit CommandLine(std::string program) : _program(std::move(program)) {}
    /// Declares a program flag; `valueName` empty for a switch without a value.
    /// `check` validates the value and returns an error text, or "" when it is fine.
    void AddFlag(std::string name, std::string valueName, std::string help,
                 std::function<std::string(const std::string&)> check = {});
    /// Parses argv; on a bad flag returns nothing and sets `error`. Also refused: a
    /// folder as --script, a --screenshot or --ui-dump frame outside 1 to 100000000 or
    /// after --frames,
    /// a --window that is not WIDTHxHEIGHT, --assets that is not a folder, a value given
    /// with '=' to a switch.
    std::optional<RunOptions> Parse(int argc, const char* const* argv, std::string& error) const;
    std::string Usage() const;

private:
    struct Flag {
        std::string name, valueName, help;
        std::function<std::string(const std::string&)> check;
    };
    std::string _program;
    std::vector<Flag> _flags;
};

/// Runs frames until the game quits or options.frames have run, feeding the input
/// script; the end of the run is an application quit (the quit hooks run).
/// `beforeFrame`, if given, runs before each frame (autopilots, capture).
/// Returns the process exit status: 2 for a bad input script, 1 when the run failed
/// (Application::Fail, or a scripted click that found no element) or a requested
/// screenshot or interface dump was not written, 0 otherwise.
int RunHeadless(Engine& engine, const RunOptions& options, const std::function<void(int frame)>& beforeFrame = {});

/// How a windowed run advances its simulation: real time at `speed`, or, while
/// `paused`, only the single steps asked for (the replay viewer sets it between frames).
struct Playback {
    double speed = 1.0;
    bool paused = false;
    int singleSteps = 0;
};
/// The playback of the run in progress (reset to the defaults when a run starts).
Playback& CurrentPlayback();

class Window;
/// The same loop in a window: the simulation advances in fixed steps of
/// Time::fixedDeltaTime whatever the display does (StepClock: a slow frame runs two
/// steps, a fast display waits for the next one, and the frame is drawn once, after its
/// last step); input is read at every step. Frames are paced to the target frame rate
/// (FramePacer) unless the display's vsync already paces them; window events are input
/// and app events; the timing overlay (F3, --show-fps) and the frame report
/// (--frame-report; one that cannot be written ends the run with status 1). A failed
/// run shows its reason in an error box over the window before it ends.
int RunWindowed(Engine& engine, Window& window, const RunOptions& options,
                const std::function<void(int frame)>& beforeFrame = {});

/// Whole-number parsing used by the flag checks.
bool ParseInt(const std::string& text, long long& out);

}  // namespace engine
