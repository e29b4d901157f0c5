// FrameTimes: what each frame of a windowed run cost — the whole frame (start to
// start), the simulation (the engine's step without its drawing), the drawing, the
// present and the pacing wait — kept for the timing overlay (a running mean over
// MEAN_FRAMES) and written, one CSV row a frame, to the report of --frame-report.
//
// What must stay true: the report's first line names the columns; a report that
// cannot be opened or written is an error of the run, never a silent gap; rows are in
// frame order and times are milliseconds.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace engine {

/// The cost of one frame, in seconds.
struct FrameCost {
    int index = 0;
    double frame = 0;
    double simulation = 0;
    double render = 0;
    double present = 0;
    double wait = 0;
};

class FrameTimes {
public:
    /// Frames the overlay's means run over.
    static constexpr int MEAN_FRAMES = 30;
    /// The report's first line.
    static constexpr const char* CSV_HEADER = "frame,frame_ms,simulation_ms,render_ms,present_ms,wait_ms";

    FrameTimes() = default;
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    /// Starts writing the report to `path`; false and `error` when it cannot be opened.
    bool OpenReport(const std::string& path, std::string& error);
    /// Records one frame (and writes its row when a report is open).
    void Add(const FrameCost& cost);
    /// Closes the report; false when any row could not be written.
    bool CloseReport();
    /// The mean of the last MEAN_FRAMES frames (fewer at the start).
    FrameCost Mean() const;
    /// Frames recorded.
    int count() const { return _count; }

private:
    std::array<FrameCost, MEAN_FRAMES> _recent{};
    int _count = 0;
    std::FILE* _report = nullptr;
    std::string _reportPath;
    bool _writeFailed = false;
};

}  // namespace engine
