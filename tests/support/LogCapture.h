// Collects the messages written to the log at or above a minimum level (warnings and
// errors unless told otherwise) while it lives, and puts the
// previous sink back when it goes. Captures nest: the newest one receives the messages.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
public:
    /// Captures what is logged at `minimum` or above.
    explicit LogCapture(engine::LogLevel minimum = engine::LogLevel::Warning) {
        _previous = engine::Log::SetSink([this, minimum](engine::LogLevel level, const std::string& m) {
            if (level >= minimum) lines.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether some captured line contains `part`.
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::Log::Sink _previous;
};

}  // namespace test_support
