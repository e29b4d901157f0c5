#include "game/services/AnalyticsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/app/FormatUtil.h"
#include "game/services/AnalyticsLog.h"

namespace game {

// The first match wins if a name is repeated. A stored -1 looks the same as the default fallback;
// HasParam tells them apart.
float AnalyticsEvent::Param(std::string_view name, float fallback) const {
    for (const EventParam& p : Params)
        if (p.ParamName == name) return p.Value;
    return fallback;
}

bool AnalyticsEvent::HasParam(std::string_view name) const {
    for (const EventParam& p : Params)
        if (p.ParamName == name) return true;
    return false;
}

AnalyticsController& AnalyticsController::Instance() {
    static AnalyticsController instance;
    return instance;
}

void AnalyticsController::LogEvent(std::string_view eventName) { Instance().Record({std::string(eventName), {}, {}}); }

void AnalyticsController::LogEvent(std::string_view eventName, std::string_view paramName, float paramValue) {
    Instance().Record({std::string(eventName), {}, {EventParam{std::string(paramName), paramValue}}});
}

void AnalyticsController::LogEvent(std::string_view eventName, std::string_view paramName,
                                   std::string_view paramValue) {
    // The text goes into SubName and the parameter itself is kept with value 0: a reward request
    // is stored as watch_ads, reward, type=0, so Param("type") gives 0 and not the fallback.
    Instance().Record({std::string(eventName), std::string(paramValue), {EventParam{std::string(paramName), 0.0f}}});
}

void AnalyticsController::LogEvent(std::string_view eventName, std::string_view subName,
                                   const std::vector<EventParam>& params) {
    Instance().Record({std::string(eventName), std::string(subName), params});
}

const AnalyticsEvent* AnalyticsController::Last(std::string_view name) const {
    // Searches from the newest end. The pointer refers into the queue, so it dangles once Record
    // drops that event or Clear runs.
    for (auto it = _events.rbegin(); it != _events.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

int AnalyticsController::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : _events) n += e.Name == name ? 1 : 0;
    return n;
}

void AnalyticsController::Record(AnalyticsEvent event) {
    std::string line = "analytics: " + event.Name;
    if (!event.SubName.empty()) line += " [" + event.SubName + "]";
    for (const EventParam& p : event.Params) line += " " + p.ParamName + "=" + FormatUtil::FormatDecimal(p.Value);
    engine::Log::Debug(line);
    AnalyticsLog::Append(event);
    if (_events.size() >= RECORD_LIMIT) _events.pop_front();
    _events.push_back(std::move(event));
}

}  // namespace game
