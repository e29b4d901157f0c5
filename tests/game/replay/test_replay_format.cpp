// The replay file: what is written reads back bit for bit, and every kind of damage —
// a cut-off file, a newer format, an event out of order or past the end, a bad field —
// is refused with the line and the reason, never read as a shorter replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "game/replay/Replay.h"
#include "support/TempFolder.h"

namespace {

using game::Replay;
using game::ReplayEvent;

// A boss practice with every kind of event and floats that only survive exact writing.
Replay Sample() {
    Replay r;
    r.Header.GameVersion = "0.1";
    r.Header.Content = "0123456789abcdef";
    r.Header.Seed = 18446744073709551557ull;
    r.Header.Match = game::ReplayMatch::BOSS;
    r.Header.Stage = 5;
    r.Header.Mode = 2;
    r.Header.Boss = "boss2";
    game::ReplayRecordState& s = r.Header.Record;
    s.Ship = 1;
    s.Sub = 0;
    s.Core = 1;
    s.Ships = {{0, 12, 1, true}, {1, 40, 0, true}, {2, 0, 0, false}};
    s.Subs = {{0, 3, 0, true}};
    s.Cores = {{0, 0, 0, true}, {1, 7, 2, true}};
    s.Drones = {{0, 4, true}, {1, 0, false}};
    s.Cards = {{true, false, false}, {false, false, true}};
    s.Boosters = {true, false, true, false, false, true};
    s.VipRank = 3;
    s.LastCompleteStage = 26;
    s.ModeControl = 0;
    s.Hints = {false, true, false, true};
    using K = ReplayEvent::Kind;
    r.Events = {{0, K::DOWN, 0, 8192, 4096, 0},
                {0, K::MOVE, 0, 8200, 4100, 0},
                {3, K::KEY_DOWN, 0, 0, 0, static_cast<int>(engine::Key::Left)},
                {5, K::KEY_UP, 0, 0, 0, static_cast<int>(engine::Key::Left)},
                {7, K::STICK, 0, -16384, 120, 0},
                {9, K::PAD_LOST, 0, 0, 0, 0},
                {11, K::FOCUS_LOST, 0, 0, 0, 0},
                {12, K::FOCUS_BACK, 0, 0, 0, 0},
                {20, K::UP, 1, -3, 16390, 0}};
    r.Result.Outcome = "victory";
    r.Result.Kills = 42;
    r.Result.Time = 0.1f;
    r.Result.Damage = 1.0e-7f;
    r.Result.Coins = 123456.789f;
    r.Result.Steps = 61;
    r.Result.FinalHash = 0xfedcba9876543210ull;
    r.Result.Checkpoints = {{29, 1}, {59, 0xffffffffffffffffull}};
    return r;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackExactly) {
    for (game::ReplayMatch match : {game::ReplayMatch::BOSS, game::ReplayMatch::STAGE, game::ReplayMatch::ENDLESS}) {
        Replay r = Sample();
        r.Header.Match = match;
        if (match != game::ReplayMatch::BOSS) r.Header.Boss.clear();
        if (match == game::ReplayMatch::ENDLESS) r.Header.Stage = r.Header.Mode = 0;
        const std::string text = game::WriteReplay(r);
        std::string error;
        const std::optional<Replay> back = game::ParseReplay(text, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, r) << text;
        EXPECT_EQ(game::WriteReplay(*back), text);
    }
}

TEST(ReplayFormat, TheLayoutIsOneHeaderLineEventLinesAndOneResultLine) {
    const std::string text = game::WriteReplay(Sample());
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), Sample().Events.size() + 2);
    EXPECT_EQ(lines.front().rfind("{\"Boss\":\"boss2\"", 0), 0u) << lines.front();
    EXPECT_EQ(lines[1], "0 down 0 8192 4096");
    EXPECT_EQ(lines[3], "3 keydown left");
    EXPECT_EQ(lines[5], "7 stick -16384 120");
    EXPECT_EQ(lines[7], "11 focus-lost");
    EXPECT_NE(lines.back().find("\"Hash\":\"fedcba9876543210\""), std::string::npos) << lines.back();
}

// One line of the sample replaced (or the text cut), and what the error must say.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> edit;
    const char* says;
};

std::string ReplaceLine(const std::string& text, size_t index, const std::string& line) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    const size_t end = text.find('\n', start);
    return text.substr(0, start) + line + text.substr(end);
}

std::string LastLine(const std::string& text) {
    const size_t end = text.size() - 1;
    return text.substr(text.rfind('\n', end - 1) + 1, end - text.rfind('\n', end - 1) - 1);
}

TEST(ReplayFormat, DamagedFilesAreRefusedNamingTheLineAndTheReason) {
    const Damage cases[] = {
        {"empty", [](std::string) { return std::string(); }, "empty"},
        {"cut after the events", [](std::string t) { return t.substr(0, t.rfind('{')); }, "without its result line"},
        {"cut inside the result", [](std::string t) { return t.substr(0, t.size() - 20); }, "line 11: not valid JSON"},
        {"cut inside the header", [](std::string t) { return t.substr(0, 30); }, "without its result line"},
        {"a number too large to hold",
         [](std::string t) {
             const size_t at = t.find("\"Seed\":");
             return t.insert(at, "\"Huge\":1e99999,");
         },
         "line 1: not valid JSON"},
        {"a newer format",
         [](std::string t) {
             const size_t at = t.find("\"Format\":1");
             return t.replace(at, 10, "\"Format\":2");
         },
         "newer game"},
        {"no seed",
         [](std::string t) {
             const size_t at = t.find("\"Seed\":");
             return t.replace(at, 7, "\"Sead\":");
         },
         "line 1 (header): Seed is missing"},
        {"an unknown event", [](std::string t) { return ReplaceLine(t, 2, "0 jump 1 2"); },
         "line 3: unknown event 'jump'"},
        {"an event out of order", [](std::string t) { return ReplaceLine(t, 4, "1 keyup left"); },
         "line 5: step 1 comes before"},
        {"an event past the end", [](std::string t) { return ReplaceLine(t, 9, "61 up 1 0 0"); },
         "line 10: step 61 is past"},
        {"a key no game has", [](std::string t) { return ReplaceLine(t, 3, "3 keydown f13"); },
         "line 4: keydown expects a key name"},
        {"a pointer without a y", [](std::string t) { return ReplaceLine(t, 1, "0 down 0 8192"); },
         "line 2: down expects FINGER X Y"},
        {"something after an event", [](std::string t) { return ReplaceLine(t, 6, "9 pad-lost now"); },
         "line 7: unexpected 'now'"},
        {"a stick beyond its range", [](std::string t) { return ReplaceLine(t, 5, "7 stick 16385 0"); },
         "line 6: stick expects"},
        {"checkpoints out of order",
         [](std::string t) {
             std::string last = LastLine(t);
             const size_t at = last.find("[29,");
             last.replace(at, 4, "[60,");
             return ReplaceLine(t, 10, last);
         },
         "Checkpoints are not in step order"},
        {"a short hash",
         [](std::string t) {
             std::string last = LastLine(t);
             const size_t at = last.find("fedcba9876543210");
             last.replace(at, 16, "fedcba");
             return ReplaceLine(t, 10, last);
         },
         "Hash is not 16 hex digits"},
        {"an outcome no match has",
         [](std::string t) {
             std::string last = LastLine(t);
             const size_t at = last.find("victory");
             last.replace(at, 7, "triumph");
             return ReplaceLine(t, 10, last);
         },
         "Outcome is not victory"},
    };
    const std::string text = game::WriteReplay(Sample());
    for (const Damage& d : cases) {
        std::string error;
        EXPECT_FALSE(game::ParseReplay(d.edit(text), error)) << d.name;
        EXPECT_NE(error.find(d.says), std::string::npos) << d.name << ": " << error;
    }
}

TEST(ReplayFormat, FilesAreWrittenWholeAndReadBack) {
    const std::filesystem::path dir = test_support::MakeTempDir("replay_file");
    const std::string path = (dir / "match.replay").string();
    std::string error;
    ASSERT_TRUE(game::SaveReplayFile(path, Sample(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const std::optional<Replay> back = game::LoadReplayFile(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, Sample());
    // A folder, a missing file and a folder that cannot be written are errors that say so.
    EXPECT_FALSE(game::LoadReplayFile(dir.string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(game::LoadReplayFile((dir / "none").string(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(game::SaveReplayFile((dir / "no" / "such" / "x.replay").string(), Sample(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ReplayContentHash, FollowsWhatShapesPlayAndNothingElse) {
    const std::filesystem::path dir = test_support::MakeTempDir("replay_content");
    const std::filesystem::path a = dir / "a", b = dir / "b";
    Write(a / "stages/stage1.json", "{\"Level\": 1}");
    Write(a / "templates/enemies/small1.json", "{\"Hp\": 10}");
    Write(a / "templates/screens/main.json", "{}");
    Write(a / "art/ship.svg", "<svg/>");
    const std::vector<std::string> roots{a.string()};
    const uint64_t base = game::ContentHash(roots);
    // Art and screens do not shape play.
    Write(a / "art/ship.svg", "<svg width='2'/>");
    Write(a / "templates/screens/main.json", "{\"x\": 1}");
    EXPECT_EQ(game::ContentHash(roots), base);
    // A stage or an enemy does; so does a file moved to another name.
    Write(a / "templates/enemies/small1.json", "{\"Hp\": 11}");
    const uint64_t tougher = game::ContentHash(roots);
    EXPECT_NE(tougher, base);
    std::filesystem::rename(a / "stages/stage1.json", a / "stages/stage2.json");
    EXPECT_NE(game::ContentHash(roots), tougher);
    std::filesystem::rename(a / "stages/stage2.json", a / "stages/stage1.json");
    // The first root that holds a file wins, as for resources.
    Write(b / "templates/enemies/small1.json", "{\"Hp\": 10}");
    EXPECT_EQ(game::ContentHash({b.string(), a.string()}), base);
    EXPECT_EQ(game::ContentHash({a.string(), b.string()}), tougher);
    std::filesystem::remove_all(dir);
}

}  // namespace
