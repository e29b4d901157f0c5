// AnalyticsController: the game's analytics events. Every event the game reports goes
// through one of the LogEvent overloads with its fixed name and parameters. Each call
// is written to the debug log, kept in a bounded in-memory record (the most recent
// RECORD_LIMIT calls, which the tests read) and appended to the bounded file in the
// data folder that AnalyticsUploader sends to the game's server (AnalyticsLog.h).
//
// What must stay true:
// - Logging an event never fails and never reaches play; the record never grows past
//   RECORD_LIMIT calls (the oldest go first), so a long session holds a fixed amount.
// - The call is recorded as made: a text parameter keeps its text (SubName), a numeric
//   one its value, and the summary overload keeps every parameter in order.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One numeric parameter of an event.
struct EventParam {
    std::string ParamName;
    float Value = 0;
};

/// One LogEvent call as the recorder kept it.
struct AnalyticsEvent {
    std::string Name;
    /// The text parameter's value, or the summary overload's sub-name; empty otherwise.
    std::string SubName;
    std::vector<EventParam> Params;

    /// The value of parameter `name`, or `fallback` when the event has none of that name.
    float Param(std::string_view name, float fallback = -1.0f) const;
    bool HasParam(std::string_view name) const;
};

class AnalyticsController {
public:
    static constexpr const char* WATCH_ADS = "watch_ads";
    static constexpr const char* WATCH_ADS_TYPE = "type";
    static constexpr const char* WIN_GAME = "win_game";
    static constexpr const char* LOSE_GAME = "lose_game";
    static constexpr const char* STAR_GAME_NORMAL = "start_game";
    static constexpr const char* STAR_GAME_ENDLESS = "start_game_endless";
    static constexpr const char* USE_SECOND_CHANGE = "use_second_change";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* MODE = "mode";
    /// Calls kept in memory.
    static constexpr size_t RECORD_LIMIT = 256;

    /// The process-wide recorder.
    static AnalyticsController& Instance();

    /// An event without parameters.
    static void LogEvent(std::string_view eventName);
    /// An event with a value to sum and one numeric parameter.
    static void LogEvent(std::string_view eventName, std::string_view paramName, float paramValue);
    /// An event with a text parameter (the service files it as eventName_paramValue and eventName).
    static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    /// A summary event: a name, a sub-name and numeric parameters.
    static void LogEvent(std::string_view eventName, std::string_view subName, const std::vector<EventParam>& params);

    /// The calls kept, oldest first.
    const std::deque<AnalyticsEvent>& Events() const { return _events; }
    /// The most recent call named `name`, or null.
    const AnalyticsEvent* Last(std::string_view name) const;
    /// How many kept calls are named `name`.
    int Count(std::string_view name) const;
    /// Forgets every call kept.
    void Clear() { _events.clear(); }

private:
    void Record(AnalyticsEvent event);

    std::deque<AnalyticsEvent> _events;
};

}  // namespace game
