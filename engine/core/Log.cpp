#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Matching is exact and case-sensitive: an unset variable, "info" and "Debug" all give Info.
LogLevel InitialLevel() {
    const char* env = std::getenv("QUORVEX_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (env && std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (env && std::strcmp(env, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

LogLevel g_minimum = InitialLevel();

Log::Sink& CurrentSink() {
    static Log::Sink sink = [](LogLevel level, const std::string& m) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), m.c_str());
    };
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    // Levels compare in declaration order: with the minimum at Warning, Info is dropped and Error
    // passes.
    if (level < g_minimum) return;
    // An empty std::function would throw when called, so a null sink silences the log instead.
    if (auto& sink = CurrentSink()) sink(level, message);
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
