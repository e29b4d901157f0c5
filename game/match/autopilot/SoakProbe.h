// SoakProbe: what a long run watches for growth, read in one sample — the process's
// resident memory and heap in use, and every count the engine and the game can report
// cheaply: objects and handles, routines, tweens, colliders and contacts, the object
// pools (instances live and parked, per pool and in all, and the room their stacks
// hold), textures, font faces and cached glyphs, audio clips and voices, cached
// resources, screen overlays, touches, dialogs and the analytics record.
//
// A sample is a list of named series in a fixed order, so one more count is one more
// line in SoakProbe.cpp and every reader (the JSON line, the flatness check) takes it.
// The counts that cost a load or two are also followed every frame (SoakPeaks): a sample
// at the interval carries the highest each reached since the sample before.
//
// What must stay true: taking a sample only reads; it changes nothing in the game.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

/// How a series behaves, which says how it is judged (SoakVerdict).
enum class SoakKind {
    /// Things that exist now: between matches they come back to where they were.
    COUNT,
    /// Room kept for the busiest moment so far (slots, capacities, entries the last
    /// match left): it follows the peaks, never the quiet points.
    HIGH_WATER,
    /// Bytes the process holds, in KiB: the allocator and the kernel keep pages as they see fit.
    MEMORY,
};

/// One named value of a sample.
struct SoakValue {
    const char* Name = "";
    double Value = 0;
    SoakKind Kind = SoakKind::COUNT;
    /// A size the series may grow to by design (a record of the latest N); 0 for none.
    double Ceiling = 0;
};

/// Instances of one pool (by its template's name; pools of same-named templates add up).
struct SoakPoolCount {
    std::string Name;
    int Live = 0;    // alive and handed out
    int Parked = 0;  // alive and waiting in the pool's stack
};

/// One look at the running game.
struct SoakSample {
    double Time = 0;  // game seconds since the launch (fixed step, unscaled)
    int Frame = 0;
    int Cycle = 0;        // cycle of the match started last; 0 before the first
    int Match = 0;        // matches started so far
    bool AtRest = false;  // taken home, between matches (else at the fixed interval)
    std::string Screen;   // the screen shown
    std::string Doing;    // what the loop was doing
    std::vector<SoakValue> Values;
    std::vector<SoakPoolCount> Pools;  // in the order of their names

    /// One JSON object on one line (no newline).
    std::string ToJsonLine() const;
};

/// Reads the process and `engine` now.
SoakSample TakeSoakSample(engine::Engine& engine);

/// The highest values that the counts cheap enough to read every frame (objects,
/// handles, roots, colliders, routines, ...) reach between two samples, so that a sample
/// at the interval shows how high they went, not where they happened to be.
class SoakPeaks {
public:
    /// Reads those counts (call once per frame).
    void Track(engine::Engine& engine);
    /// Raises `sample`'s values of those counts to the highest seen, then starts over.
    void Apply(SoakSample& sample);

private:
    std::vector<double> _highest;  // in the order of the series; empty after Apply
};

/// `text` as a JSON string, quotes included.
std::string SoakJsonText(const std::string& text);

}  // namespace game
