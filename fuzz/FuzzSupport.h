// What every fuzz harness shares: a scratch resource root that each input is written
// into (so that it is read by the same loader, through the same resource path, as the
// game's own files), an engine over that root and the game's real assets, a silenced
// log, and a check that aborts — so that libFuzzer reports a broken property as a crash.
//
// What must stay true: a harness reads outside data only through the code the game
// uses; the scratch root is searched first, so an input shadows nothing but its own
// path, and the real assets stay reachable for everything the input names.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"

namespace fuzz {

/// Aborts with `what` when `ok` is false: a property the harness asserts was broken.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

/// The input as bytes.
inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// Drops every log line: a harness checks results, and printing costs most of an execution.
inline void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

/// A temporary folder named "assets" (so messages read "assets/templates/..."), removed
/// when the process exits normally. It lives under $TMPDIR, which the smoke run points
/// into the build folder.
class ScratchRoot {
public:
    ScratchRoot() {
        _dir = std::filesystem::temp_directory_path() / ("qv_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "assets");
    }
    ~ScratchRoot() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    /// The root folder to hand to the engine.
    std::filesystem::path path() const { return _dir / "assets"; }
    /// Writes `bytes` to `relative` (with its extension) under the root; the full path.
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path _dir;
};

/// An engine as the game boots it — the scratch root first, then the generated and the
/// authored assets, the game's layers and settings, a memory preference store and the
/// null audio backend — with the log silenced.
inline std::unique_ptr<engine::Engine> GameEngine(const ScratchRoot& scratch) {
    SilenceLog();
    engine::NullAudioBackend::Install();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::EngineConfig config;
    config.resourceRoots = {scratch.path().string(), QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    auto engine = std::make_unique<engine::Engine>(config);
    game::PrepareBoot();
    return engine;
}

/// Seeds for formats that have no files under assets/: when QUORVEX_FUZZ_WRITE_SEEDS names
/// a folder, writes each seed there (seed_0, seed_1, ...) and ends the process.
inline void WriteSeedsIfAsked(const std::vector<std::string>& seeds) {
    const char* dir = std::getenv("QUORVEX_FUZZ_WRITE_SEEDS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(std::filesystem::path(dir) / ("seed_" + std::to_string(i)), std::ios::binary) << seeds[i];
    std::exit(0);
}

}  // namespace fuzz
