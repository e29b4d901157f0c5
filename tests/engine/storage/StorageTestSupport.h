// Shared by the storage tests: a fresh temporary folder per test, removed afterwards,
// and the errors the log received meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace storage_test {

using test_support::MakeTempDir;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A temporary folder and the log's errors.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("storage");
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool ErrorMentions(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::vector<std::string> errors;

private:
    engine::Log::Sink _previousSink;
};

}  // namespace storage_test
