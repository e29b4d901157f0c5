// The game program's replay flags, run as a player runs them: a match recorded in a
// window (SDL's dummy video driver, a letterboxed window) verifies headless; a
// headless recording plays in the window loop of a window of another shape to the same
// final state; and --verify-replay answers 0, 1 or 2 with what it found.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the game with `args` (and `env` before it); its status and everything it printed.
Outcome Game(const std::string& args, const std::string& env = "") {
    Outcome r;
    const std::string command = env + " '" + std::string(QUORVEX_BINARY) + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// "final state XXXXXXXXXXXXXXXX" in a line of the output.
std::string FinalState(const std::string& output) {
    const size_t at = output.find("final state ");
    return at == std::string::npos ? "" : output.substr(at + 12, 16);
}

// SDL's dummy video driver: a real window loop without a display. (The offscreen driver
// loads Mesa's EGL, whose leaks LeakSanitizer cannot name once Mesa is unloaded.)
const char* const WINDOWED = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

class ReplayProgram : public ::testing::Test {
protected:
    void SetUp() override { dir = test_support::MakeTempDir("replay_cli"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return "'" + (dir / name).string() + "'"; }
    fs::path dir;
};

TEST_F(ReplayProgram, AMatchRecordedInAWindowVerifiesHeadless) {
    const Outcome played = Game("--autoplay --endless --seed 2 --frames 420 --window 500x700 --data-dir " +
                                    Path("data") + " --record-replay " + Path("w.replay"),
                                WINDOWED);
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_EQ(played.output.find("running headless"), std::string::npos) << "no window opened:\n" << played.output;
    const Outcome verified = Game("--verify-replay " + Path("w.replay"));
    EXPECT_EQ(verified.status, 0) << verified.output;
    EXPECT_NE(verified.output.find("replay matches"), std::string::npos) << verified.output;
    // The data folder keeps it too.
    EXPECT_TRUE(fs::exists(dir / "data" / "replays" / "recent-000001.replay"));
    EXPECT_TRUE(fs::exists(dir / "data" / "replays" / "best-endless.replay"));
}

TEST_F(ReplayProgram, AHeadlessRecordingPlaysInTheWindowLoopToTheSameState) {
    const Outcome played = Game("--headless --autoplay --stage 2 --mode 0 --seed 5 --frames 480 --data-dir " +
                                Path("data") + " --record-replay " + Path("h.replay"));
    ASSERT_EQ(played.status, 0) << played.output;
    const Outcome verified = Game("--verify-replay " + Path("h.replay"));
    ASSERT_EQ(verified.status, 0) << verified.output;
    const Outcome viewed =
        Game("--replay " + Path("h.replay") + " --window 300x700 --frames 900 --data-dir " + Path("view"), WINDOWED);
    EXPECT_EQ(viewed.status, 0) << viewed.output;
    ASSERT_EQ(viewed.output.find("running headless"), std::string::npos) << "no window opened:\n" << viewed.output;
    EXPECT_NE(viewed.output.find("replay played to its end"), std::string::npos) << viewed.output;
    EXPECT_NE(viewed.output.find("(as recorded)"), std::string::npos) << viewed.output;
    EXPECT_EQ(FinalState(viewed.output), FinalState(verified.output)) << viewed.output;
    // The viewer never touched a saved game.
    EXPECT_FALSE(fs::exists(dir / "view" / "replays"));
}

TEST_F(ReplayProgram, VerificationAnswersWhatItFound) {
    const Outcome played = Game("--headless --autoplay --stage 1 --mode 0 --seed 1 --frames 600 --data-dir " +
                                Path("data") + " --record-replay " + Path("r.replay"));
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string text = Read(dir / "r.replay");
    // The first pointer move after two seconds, sent elsewhere.
    const size_t at = text.find(" move 0 ", text.find("\n12"));
    ASSERT_NE(at, std::string::npos);
    const size_t x = at + 8, xEnd = text.find(' ', x);
    std::string edited = text;
    edited.replace(x, xEnd - x, std::stoi(text.substr(x, xEnd - x)) > 8192 ? "1000" : "15000");
    std::string otherContent = text;
    otherContent.replace(otherContent.find("\"Content\":\"") + 11, 16, "0123456789abcdef");
    struct Case {
        const char* name;
        std::string text;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"as recorded", text, 0, "replay matches"},
        {"an edited input event", edited, 1, "first differs at step"},
        {"cut in two", text.substr(0, text.size() / 2), 2, "cannot be read"},
        {"made with other content", otherContent, 2, "other content"},
    };
    for (const Case& c : cases) {
        Write(dir / "case.replay", c.text);
        const Outcome verified = Game("--verify-replay " + Path("case.replay"));
        EXPECT_EQ(verified.status, c.status) << c.name << ":\n" << verified.output;
        EXPECT_NE(verified.output.find(c.says), std::string::npos) << c.name << ":\n" << verified.output;
    }
    // A file that is not there is unreadable too, and said plainly.
    const Outcome missing = Game("--verify-replay " + Path("none.replay"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("cannot open the replay"), std::string::npos) << missing.output;
}

}  // namespace
