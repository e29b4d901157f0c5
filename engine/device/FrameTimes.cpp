#include "engine/device/FrameTimes.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

FrameTimes::~FrameTimes() { CloseReport(); }

bool FrameTimes::OpenReport(const std::string& path, std::string& error) {
    CloseReport();
    _report = std::fopen(path.c_str(), "w");
    if (!_report) {
        error = path + ": the frame report cannot be written";
        return false;
    }
    _reportPath = path;
    _writeFailed = std::fprintf(_report, "%s\n", CSV_HEADER) < 0;
    return true;
}

void FrameTimes::Add(const FrameCost& cost) {
    _recent[static_cast<size_t>(_count % MEAN_FRAMES)] = cost;
    ++_count;
    if (!_report) return;
    const auto ms = [](double s) { return s * 1000.0; };
    if (std::fprintf(_report, "%d,%.3f,%.3f,%.3f,%.3f,%.3f\n", cost.index, ms(cost.frame), ms(cost.simulation),
                     ms(cost.render), ms(cost.present), ms(cost.wait)) < 0)
        _writeFailed = true;
    // Flushed now and then, so a run that is killed still leaves most of its report.
    if (_count % 60 == 0 && std::fflush(_report) != 0) _writeFailed = true;
}

bool FrameTimes::CloseReport() {
    if (!_report) return true;
    const bool closed = std::fclose(_report) == 0;
    _report = nullptr;
    const bool ok = closed && !_writeFailed;
    if (!ok) Log::Error(_reportPath + ": the frame report could not be written in full");
    _writeFailed = false;
    return ok;
}

FrameCost FrameTimes::Mean() const {
    FrameCost m;
    const int n = std::min(_count, MEAN_FRAMES);
    if (n == 0) return m;
    for (int i = 0; i < n; ++i) {
        const FrameCost& c = _recent[static_cast<size_t>(i)];
        m.frame += c.frame;
        m.simulation += c.simulation;
        m.render += c.render;
        m.present += c.present;
        m.wait += c.wait;
    }
    m.index = _count;
    m.frame /= n;
    m.simulation /= n;
    m.render /= n;
    m.present /= n;
    m.wait /= n;
    return m;
}

}  // namespace engine
