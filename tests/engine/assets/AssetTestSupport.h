// Shared by the assets tests: an Engine per test whose only resource root is a
// fresh temporary folder named "assets" (so messages read "assets/templates/..."),
// files written into it, and the errors the log received.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace assets_test {

inline std::filesystem::path MakeTempRoot() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("qv_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
    return dir;
}

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : _dir(MakeTempRoot()), root(_dir / "assets"), engine(Config(root)) {}
    ~AssetsTest() override {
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
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

    static engine::EngineConfig Config(const std::filesystem::path& root) {
        engine::EngineConfig c;
        c.resourceRoots = {root.string()};
        return c;
    }

private:
    std::filesystem::path _dir;
    engine::Log::Sink _previousSink;

protected:
    std::filesystem::path root;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::Engine engine;
};

}  // namespace assets_test
