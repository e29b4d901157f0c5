// The debug log. Failures of outside services and bad content are written here and
// otherwise ignored; tests capture the log to check that a failure was reported.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, const std::string& message);
    static void Debug(const std::string& m) { Write(LogLevel::Debug, m); }
    static void Info(const std::string& m) { Write(LogLevel::Info, m); }
    static void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
    static void Error(const std::string& m) { Write(LogLevel::Error, m); }

    /// Messages below this level are dropped (default Info; QUORVEX_LOG=debug lowers it).
    static void SetMinimumLevel(LogLevel level);
    using Sink = std::function<void(LogLevel, const std::string&)>;
    /// Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
