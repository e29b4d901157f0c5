#include "game/match/autopilot/SoakVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, v == std::floor(v) ? "%.0f" : "%.1f", v);
    return buffer;
}

const char* KindName(SoakKind kind) {
    switch (kind) {
        case SoakKind::HIGH_WATER:
            return "high-water";
        case SoakKind::MEMORY:
            return "memory";
        case SoakKind::COUNT:
            break;
    }
    return "count";
}

}  // namespace

double SoakTolerance::Slack::Of(double warm) const { return std::max(Absolute, Relative * warm); }

double SoakTolerance::AtRest(SoakKind kind, double warm) const {
    switch (kind) {
        case SoakKind::MEMORY:
            return MemoryRest.Of(warm);
        case SoakKind::HIGH_WATER:
            return CountPeak.Of(warm);  // it holds what the busiest moment needed
        case SoakKind::COUNT:
            break;
    }
    return CountRest.Of(warm);
}

double SoakTolerance::AtPeak(SoakKind kind, double warm) const {
    return kind == SoakKind::MEMORY ? MemoryPeak.Of(warm) : CountPeak.Of(warm);
}

void SoakJudge::Highest::Add(double v, bool atRest) {
    peak = std::max(peak.value_or(v), v);
    if (atRest) rest = std::max(rest.value_or(v), v);
}

void SoakJudge::Add(const std::string& name, SoakKind kind, double ceiling, int cycle, double value, bool atRest) {
    auto [it, inserted] = _series.try_emplace(name);
    Series& s = it->second;
    if (inserted) {
        s.kind = kind;
        s.ceiling = ceiling;
        s.order = _series.size();
    }
    if (cycle <= _warmUp) {
        s.warm.Add(value, atRest);
        return;
    }
    s.recent[cycle].Add(value, atRest);
    // Only the cycle under way and the one before it can be the last complete one.
    while (s.recent.size() > 2) s.recent.erase(s.recent.begin());
}

void SoakJudge::Add(const SoakSample& sample) {
    if (sample.Cycle < 1) return;
    for (const SoakValue& v : sample.Values) Add(v.Name, v.Kind, v.Ceiling, sample.Cycle, v.Value, sample.AtRest);
    for (const SoakPoolCount& p : sample.Pools)
        Add("pool " + p.Name, SoakKind::COUNT, 0, sample.Cycle, p.Live + p.Parked, sample.AtRest);
}

SoakVerdict SoakJudge::Verdict(int completedCycles) const {
    SoakVerdict verdict;
    verdict.WarmUpCycles = _warmUp;
    verdict.LastCycle = std::max(completedCycles, 0);
    verdict.Enough = completedCycles > _warmUp;
    if (!verdict.Enough) return verdict;

    std::vector<std::pair<size_t, SoakSeriesVerdict>> ordered;
    for (const auto& [name, s] : _series) {
        SoakSeriesVerdict v;
        v.Name = name;
        v.Kind = s.kind;
        v.Ceiling = s.ceiling;
        const auto last = s.recent.find(verdict.LastCycle);
        const bool seenLast = last != s.recent.end() && last->second.peak.has_value();
        v.WarmPeak = s.warm.peak.value_or(0);
        v.WarmRest = s.warm.rest.value_or(0);
        v.LastPeak = seenLast ? *last->second.peak : 0;
        v.LastRest = seenLast ? last->second.rest.value_or(0) : 0;
        v.PeakSlack = _tolerance.AtPeak(s.kind, v.WarmPeak);
        v.RestSlack = _tolerance.AtRest(s.kind, v.WarmRest);
        const bool withinCeiling = s.ceiling > 0 && v.LastPeak <= s.ceiling;
        v.Flat = (seenLast || !s.warm.peak.has_value()) &&
                 (withinCeiling || (v.LastPeak <= v.WarmPeak + v.PeakSlack && v.LastRest <= v.WarmRest + v.RestSlack));
        ordered.emplace_back(s.order, std::move(v));
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : ordered) verdict.Series.push_back(std::move(entry.second));
    return verdict;
}

bool SoakVerdict::Flat() const {
    return Enough && std::all_of(Series.begin(), Series.end(), [](const SoakSeriesVerdict& s) { return s.Flat; });
}

std::vector<const SoakSeriesVerdict*> SoakVerdict::Growing() const {
    std::vector<const SoakSeriesVerdict*> growing;
    for (const SoakSeriesVerdict& s : Series)
        if (!s.Flat) growing.push_back(&s);
    return growing;
}

const SoakSeriesVerdict* SoakVerdict::Find(const std::string& name) const {
    for (const SoakSeriesVerdict& s : Series)
        if (s.Name == name) return &s;
    return nullptr;
}

std::string SoakVerdict::Table() const {
    if (!Enough) return "no verdict: no complete cycle after the warm-up\n";
    const std::string w = WarmUpCycles == 1 ? "1" : "1-" + std::to_string(WarmUpCycles);
    const std::string l = std::to_string(LastCycle);
    char line[256];
    std::snprintf(line, sizeof line, "%-28s %-10s %10s %10s %8s  %10s %10s %8s\n", "series", "kind",
                  ("rest c" + w).c_str(), ("rest c" + l).c_str(), "slack", ("peak c" + w).c_str(),
                  ("peak c" + l).c_str(), "slack");
    std::string table = line;
    for (const SoakSeriesVerdict& s : Series) {
        std::snprintf(
            line, sizeof line, "%-28s %-10s %10s %10s %8s  %10s %10s %8s  %s\n", s.Name.c_str(), KindName(s.Kind),
            Number(s.WarmRest).c_str(), Number(s.LastRest).c_str(), Number(std::round(s.RestSlack)).c_str(),
            Number(s.WarmPeak).c_str(), Number(s.LastPeak).c_str(), Number(std::round(s.PeakSlack)).c_str(),
            s.Flat ? (s.Ceiling > 0 && s.LastPeak > s.WarmPeak + s.PeakSlack ? "flat (under its ceiling)" : "flat")
                   : "GROWS");
        table += line;
    }
    return table;
}

std::string SoakVerdict::ToJsonLine() const {
    std::string line = "{\"kind\":\"summary\",\"verdict\":\"";
    line += !Enough ? "too short" : Flat() ? "flat" : "grows";
    line += "\",\"warmup_cycles\":" + std::to_string(WarmUpCycles) + ",\"last_cycle\":" + std::to_string(LastCycle) +
            ",\"growing\":[";
    bool first = true;
    for (const SoakSeriesVerdict* s : Growing()) {
        if (!first) line += ',';
        first = false;
        line += SoakJsonText(s->Name);
    }
    line += "],\"series\":{";
    first = true;
    for (const SoakSeriesVerdict& s : Series) {
        if (!first) line += ',';
        first = false;
        line += SoakJsonText(s.Name) + ":{\"kind\":\"" + KindName(s.Kind) + "\",\"warmup_rest\":" + Number(s.WarmRest) +
                ",\"last_rest\":" + Number(s.LastRest) + ",\"rest_slack\":" + Number(std::round(s.RestSlack)) +
                ",\"warmup_peak\":" + Number(s.WarmPeak) + ",\"last_peak\":" + Number(s.LastPeak) +
                ",\"peak_slack\":" + Number(std::round(s.PeakSlack)) + ",\"flat\":" + (s.Flat ? "true" : "false") + "}";
    }
    line += "}}";
    return line;
}

}  // namespace game
