// The game in a real X window (Xvfb), driven by real input (xdotool: a drag, Escape,
// a click) and looked at through real screenshots of the window (xwd): a drag moves
// the ship, Escape brings up the pause dialog exactly as a headless run draws it, and
// a click on its Resume button — found by name in a headless run's interface dump,
// never guessed — takes it away again. Every wait is for a condition with a generous
// limit, never a fixed sleep that a slow machine could outrun.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The window's size: half the reference canvas, so canvas pixels map by a factor of 2.
constexpr int WINDOW_W = 360, WINDOW_H = 640;
constexpr float SCALE = 0.5f;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A picture as 0xRRGGBB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// An X window dump (xwd's format: a big-endian header, a colour map, then rows of
// pixels in the image's byte order); 24- and 32-bit true-colour images only.
bool ReadXwd(const std::string& data, Picture& out) {
    auto card = [&](size_t i) {
        const auto* b = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
        return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    };
    if (data.size() < 100) return false;
    const uint32_t headerSize = card(0), width = card(4), height = card(5), byteOrder = card(7);
    const uint32_t bitsPerPixel = card(11), bytesPerLine = card(12), redMask = card(14), greenMask = card(15),
                   blueMask = card(16), colours = card(19);
    if (bitsPerPixel != 32 || width == 0 || height == 0) return false;
    const size_t start = headerSize + 12u * colours;
    if (data.size() < start + static_cast<size_t>(bytesPerLine) * height) return false;
    const auto shift = [](uint32_t mask) {
        int s = 0;
        while (mask && !(mask & 1u)) mask >>= 1, ++s;
        return s;
    };
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + start + y * bytesPerLine + 4 * x;
            const uint32_t v = byteOrder == 0
                                   ? (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]
                                   : (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
            const uint32_t r = (v & redMask) >> shift(redMask), g = (v & greenMask) >> shift(greenMask),
                           b = (v & blueMask) >> shift(blueMask);
            out.pixels[y * width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

bool ReadPng(const fs::path& file, Picture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.pixels[static_cast<size_t>(y) * s->w + x] =
                static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x] & 0xFFFFFFu;
    SDL_FreeSurface(s);
    return true;
}

float Brightness(uint32_t c) { return static_cast<float>(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3.0f; }

// The mean difference, 0 to 255 per channel, between the window's picture and the
// reference canvas (twice its size, each 2 × 2 block averaged down to the window's
// pixel) over a rectangle of canvas pixels.
float RegionDifference(const Picture& window, const Picture& canvas, float cx, float cy, float cw, float ch) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(cy * SCALE); y < static_cast<int>((cy + ch) * SCALE); ++y) {
        for (int x = static_cast<int>(cx * SCALE); x < static_cast<int>((cx + cw) * SCALE); ++x) {
            const uint32_t a = window.At(x, y);
            for (int shift : {16, 8, 0}) {
                int b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        b += static_cast<int>((canvas.At(2 * x + dx, 2 * y + dy) >> shift) & 255);
                sum += std::abs(static_cast<int>((a >> shift) & 255) - b / 4);
            }
            n += 3;
        }
    }
    return n ? static_cast<float>(sum / n) : 255.0f;
}

// Where the ship is: the column of the lower third of the window with the most bright
// pixels (the hull and the shots it fires straight up from it).
int ShipColumn(const Picture& p) {
    int best = -1, bestCount = -1;
    for (int x = 0; x < p.width; ++x) {
        int count = 0;
        for (int y = p.height * 2 / 3; y < p.height - 10; ++y) count += Brightness(p.At(x, y)) > 170.0f;
        if (count > bestCount) best = x, bestCount = count;
    }
    return best;
}

// A child process, ended (SIGTERM, then waited for) when it goes out of scope.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log,
            int* readFd = nullptr) {
        int fds[2] = {-1, -1};
        if (readFd && pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 2);
            dup2(readFd ? fds[1] : out, 1);
            if (readFd) close(fds[0]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        if (readFd) {
            close(fds[1]);
            *readFd = fds[0];
        }
    }
    ~Process() { Stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool started() const { return _pid > 0; }
    /// Ends the process as closing the window would; its exit status (-1 if killed).
    int Stop() {
        if (_pid <= 0) return _status;
        kill(_pid, SIGTERM);
        int raw = 0;
        for (int i = 0; i < 200 && waitpid(_pid, &raw, WNOHANG) == 0; ++i) std::this_thread::sleep_for(50ms);
        if (waitpid(_pid, &raw, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &raw, 0);
        }
        _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        _pid = -1;
        return _status;
    }

private:
    pid_t _pid = -1;
    int _status = -1;
};

class Windowed : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qv_windowed_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            ASSERT_EQ(Shell(std::string("command -v ") + tool).status, 0)
                << tool << " is not installed (tools/setup/packages.txt lists it)";
    }
    void TearDown() override {
        game.reset();
        xserver.reset();
        fs::remove_all(root);
    }
    std::vector<std::string> UserEnv() const {
        const fs::path home = root / "home";
        return {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
                "SDL_AUDIODRIVER=dummy"};
    }
    /// Starts an X server on a display number it picks itself.
    void StartX() {
        int fd = -1;
        xserver = std::make_unique<Process>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "480x800x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, root / "xvfb.log", &fd);
        ASSERT_TRUE(xserver->started());
        std::string number;
        char c = 0;
        while (read(fd, &c, 1) == 1 && c != '\n') number += c;
        close(fd);
        ASSERT_FALSE(number.empty()) << ReadFile(root / "xvfb.log");
        display = ":" + number;
    }
    Outcome X(const std::string& command) const { return Shell("DISPLAY=" + display + " " + command); }
    Picture Shot() const {
        Picture p;
        const fs::path file = root / "window.xwd";
        const Outcome r = X("xwd -silent -id " + window + " -out " + Quote(file));
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(ReadXwd(ReadFile(file), p)) << "an unreadable window dump";
        return p;
    }

    fs::path root;
    std::string display, window;
    std::unique_ptr<Process> xserver, game;
};

}  // namespace

TEST_F(Windowed, ADragSteersEscapePausesAndAClickOnResumeResumes) {
    // 1. Headless, the same match paused: where its Resume button is, and how it looks.
    const fs::path script = root / "pause.txt";
    std::ofstream(script) << "300 key escape\n";
    const fs::path dump = root / "ui.json", reference = root / "paused.png";
    const std::string env = [&] {
        std::string e;
        for (const std::string& v : UserEnv()) e += v + " ";
        return e;
    }();
    const Outcome headless = Shell(env + Quote(QUORVEX_BINARY) + " --headless --stage 1 --mode 0 --frames 360" +
                                   " --data-dir " + Quote(root / "headless") + " --script " + Quote(script) +
                                   " --ui-dump 360:" + Quote(dump) + " --screenshot 360:" + Quote(reference));
    ASSERT_EQ(headless.status, 0) << headless.output;
    const nlohmann::json ui = nlohmann::json::parse(ReadFile(dump));
    nlohmann::json resume;
    for (const auto& e : ui["elements"])
        if (e["path"].get<std::string>().find("DialogPause") != std::string::npos &&
            e["path"].get<std::string>().ends_with("/Resume") && e["interactable"].get<bool>())
            resume = e;
    ASSERT_FALSE(resume.is_null()) << "the pause dialog's Resume button is on screen: " << ui.dump(1);
    const float rx = resume["rect"][0], ry = resume["rect"][1], rw = resume["rect"][2], rh = resume["rect"][3];
    Picture paused;
    ASSERT_TRUE(ReadPng(reference, paused));

    // 2. The game in a real window.
    StartX();
    std::vector<std::string> gameEnv = UserEnv();
    gameEnv.push_back("DISPLAY=" + display);
    const fs::path log = root / "game.log";
    game = std::make_unique<Process>(
        std::vector<std::string>{QUORVEX_BINARY, "--window", std::to_string(WINDOW_W) + "x" + std::to_string(WINDOW_H),
                                 "--stage", "1", "--mode", "0", "--data-dir", (root / "windowed").string()},
        gameEnv, log);
    ASSERT_TRUE(game->started());
    const Outcome found = X("timeout 30 xdotool search --sync --onlyvisible --name '^Quorvex$'");
    ASSERT_EQ(found.status, 0) << found.output << ReadFile(log);
    window = found.output.substr(0, found.output.find('\n'));
    ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find("screen Play open") != std::string::npos; }, 60s))
        << ReadFile(log);
    X("xdotool windowfocus --sync " + window + " mousemove --window " + window + " 180 400");

    // 3. A drag to the left: the ship follows (relative drag, the game's default). The
    //    ship glides in first and steering starts once the match plays, so the drag is
    //    repeated until the ship has gone, within a limit.
    //    On a loaded machine the first shots can come before the ship has glided in (the
    //    brightest thing low on screen is then the HUD's skill button), so wait for it.
    int startColumn = -1;
    const bool arrived = WaitFor(
        [&] {
            startColumn = ShipColumn(Shot());
            return std::abs(startColumn - WINDOW_W / 2) <= WINDOW_W / 6;
        },
        30s);
    EXPECT_TRUE(arrived) << "the ship starts near the middle (last seen at column " << startColumn << ")";
    const bool steered = WaitFor(
        [&] {
            X("xdotool mousemove --window " + window + " 200 420 mousedown 1 mousemove --window " + window +
              " 160 420 sleep 0.05 mousemove --window " + window + " 120 420 sleep 0.05 mousemove --window " + window +
              " 80 420 sleep 0.3");
            const int column = ShipColumn(Shot());
            X("xdotool mouseup 1");
            return column < startColumn - 60;
        },
        30s);
    EXPECT_TRUE(steered) << "the ship never moved left with the drag";

    // 4. Escape: the pause dialog, drawn as the headless run drew it.
    const float before = RegionDifference(Shot(), paused, rx, ry, rw, rh);
    EXPECT_GT(before, 50.0f) << "no Resume button before the pause";
    X("xdotool key Escape");
    float during = 255;
    EXPECT_TRUE(WaitFor([&] { return (during = RegionDifference(Shot(), paused, rx, ry, rw, rh)) < 25.0f; }, 10s))
        << "the Resume button did not appear where the interface dump puts it (difference " << during
        << ", before the pause " << before << ")";

    // 5. A click at the centre of Resume: the dialog goes away.
    const int cx = static_cast<int>((rx + rw / 2) * SCALE), cy = static_cast<int>((ry + rh / 2) * SCALE);
    X("xdotool mousemove --window " + window + " " + std::to_string(cx) + " " + std::to_string(cy) + " click 1");
    float after = 0;
    EXPECT_TRUE(WaitFor([&] { return (after = RegionDifference(Shot(), paused, rx, ry, rw, rh)) > 50.0f; }, 10s))
        << "the pause dialog stayed after the click (difference " << after << ", paused " << during << ")";

    // 6. Closed as a window manager would close it: the quit hooks run and the game ends well.
    EXPECT_EQ(game->Stop(), 0) << ReadFile(log);
    const std::string said = ReadFile(log);
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
}
