// An engine whose first resource root is a fresh temporary folder named "assets" (so
// messages read "assets/templates/...", "assets/Data/..."), files written into it, and
// the errors and warnings the log received during the test. The folder goes with the
// fixture; the log's previous sink is back by TearDown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace test_support {

class ResourceRootTest : public ::testing::Test {
protected:
    /// The temporary root alone, or followed by `extraRoots` (searched after it).
    explicit ResourceRootTest(std::vector<std::string> extraRoots = {})
        : _dir(MakeTempDir("res")), root(MakeRoot(_dir)), engine(Config(root.string(), std::move(extraRoots))) {}
    ~ResourceRootTest() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    void SetUp() override {
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) errors.push_back(m);
            if (level == engine::LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override { engine::Log::SetSink(std::move(_previousSink)); }

    /// Writes `text` to `relative` (a path under the root, with its extension).
    void Write(const std::string& relative, const std::string& text) const {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    engine::Resources& resources() { return engine.resources(); }
    /// The errors so far, cleared.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

private:
    static std::filesystem::path MakeRoot(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "assets");
        return dir / "assets";
    }
    static engine::EngineConfig Config(std::string first, std::vector<std::string> rest) {
        engine::EngineConfig c;
        rest.insert(rest.begin(), std::move(first));
        c.resourceRoots = std::move(rest);
        return c;
    }

    std::filesystem::path _dir;
    engine::Log::Sink _previousSink;

protected:
    std::filesystem::path root;
    engine::Engine engine;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

}  // namespace test_support
