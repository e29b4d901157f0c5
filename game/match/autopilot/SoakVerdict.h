// SoakVerdict: whether the series of a long run stay flat once it has warmed up.
//
// The run plays a list of matches over and over; a cycle is one pass through the list.
// The first cycle (or the first few, when asked) is the warm-up: caches fill, pools reach
// the size the stages need, high-water marks are set, every way a match can end has been
// seen. After it nothing should climb any more. Each series is looked at two ways in the
// warm-up and in the last complete cycle:
//   - its rest: the highest of the samples taken home between matches, the same quiet
//     point after every match. Whatever a match leaves behind shows here, so the slack
//     is next to none.
//   - its peak: the highest of all its samples. How each fight goes moves this (more
//     enemies alive at once, a pool growing by a chunk), so the slack is wider; growth
//     that comes with every match played still shows, cycle after cycle.
// A series is flat when neither rises above the warm-up's by more than its slack: the
// larger of an absolute and a relative margin on the warm-up value, by kind (SoakKind):
// counts are held to the rest margin at rest and the peak margin at peak; high-water
// marks follow the peaks, so both use the peak margin; memory sizes use the memory
// margin. A series with a ceiling (a record of the latest N) is flat while it stays
// under it. Each pool is a series of its own ("pool <name>": live plus parked).
//
// SoakJudge reads the samples one by one and keeps only what the verdict needs (the
// warm-up and the latest two cycles), so a run of any length holds a fixed amount.
//
// What must stay true: a run without a complete cycle after the warm-up has no verdict,
// never a pass; a series seen in the warm-up but missing from the last cycle fails, and
// one that only appears after the warm-up is judged against zero.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/match/autopilot/SoakProbe.h"

namespace game {

/// The slack a series may rise by after the warm-up. The peak margins come from an
/// eight-hour run in which nothing grew: the counts' peaks moved by up to a fifth (how a
/// fight goes) and by up to a hundred at once (a dry pool's chunk of ready instances).
struct SoakTolerance {
    /// max(Absolute, Relative × the warm-up value).
    struct Slack {
        double Absolute = 0, Relative = 0;
        double Of(double warm) const;
    };
    Slack CountRest{2, 0.02};
    Slack CountPeak{128, 0.35};
    Slack MemoryRest{1024, 0.01};  // KiB
    Slack MemoryPeak{8192, 0.05};  // KiB

    /// The slack at rest and at peak for a series of `kind` whose warm-up value is `warm`.
    double AtRest(SoakKind kind, double warm) const;
    double AtPeak(SoakKind kind, double warm) const;
};

/// How one series went.
struct SoakSeriesVerdict {
    std::string Name;
    SoakKind Kind = SoakKind::COUNT;
    double Ceiling = 0;
    double WarmPeak = 0, LastPeak = 0;
    double WarmRest = 0, LastRest = 0;
    double PeakSlack = 0, RestSlack = 0;
    bool Flat = false;
};

/// How the whole run went.
struct SoakVerdict {
    /// Cycles 1 to WarmUpCycles are the warm-up.
    int WarmUpCycles = 1;
    /// The last complete cycle, compared with the warm-up (0 when there is none).
    int LastCycle = 0;
    /// A complete cycle after the warm-up: a verdict was reached.
    bool Enough = false;
    std::vector<SoakSeriesVerdict> Series;

    /// True when a verdict was reached and every series is flat.
    bool Flat() const;
    /// The series that are not flat.
    std::vector<const SoakSeriesVerdict*> Growing() const;
    /// The series named `name`, or null.
    const SoakSeriesVerdict* Find(const std::string& name) const;
    /// A table of every series, for people (one row each, the growing ones marked).
    std::string Table() const;
    /// One JSON object on one line (no newline): the verdict and every series.
    std::string ToJsonLine() const;
};

/// Reads a run's samples as they come and judges them.
class SoakJudge {
public:
    /// Cycles 1 to `warmUpCycles` (one at least) are the warm-up.
    explicit SoakJudge(SoakTolerance tolerance = {}, int warmUpCycles = 1)
        : _tolerance(tolerance), _warmUp(warmUpCycles < 1 ? 1 : warmUpCycles) {}

    /// Takes one sample (its cycle says where it belongs; cycle 0, before the first match, is ignored).
    void Add(const SoakSample& sample);
    /// The verdict once the first `completedCycles` cycles are complete.
    SoakVerdict Verdict(int completedCycles) const;

private:
    struct Highest {
        std::optional<double> peak, rest;
        void Add(double v, bool atRest);
    };
    struct Series {
        SoakKind kind = SoakKind::COUNT;
        double ceiling = 0;
        size_t order = 0;
        Highest warm;
        std::map<int, Highest> recent;  // the latest two cycles after the warm-up
    };
    void Add(const std::string& name, SoakKind kind, double ceiling, int cycle, double value, bool atRest);

    SoakTolerance _tolerance;
    int _warmUp;
    std::map<std::string, Series> _series;
};

}  // namespace game
