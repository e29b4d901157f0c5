// Mastering and measurement: loudness (K-weighted, as broadcast meters weight it),
// the mix table of per-category targets, normalisation with a gentle peak limiter,
// and the statistics the report prints and the tests check.
// What must stay true: a mastered clip's sample peak stays under the table's ceiling,
// and mastering a loop treats it as circular so that its seam stays seamless.
#pragma once

#include <map>
#include <string>

#include "Wav.h"

namespace audio {

/// The loudness a category is brought to and how much peak limiting it may take.
struct MixTarget {
    double loudness = -16.0;  ///< dB, of the measure the category uses
    double limitDb = 3.0;     ///< most gain reduction the limiter may apply
    bool integrated = false;  ///< whole-file loudness (music) instead of the loudest window
};

/// assets/audio/mix.ini: a peak ceiling and one target per category.
struct MixTable {
    double ceilingDb = -1.5;
    std::map<std::string, MixTarget> categories;

    /// Loads the table; throws Error naming the file, field and reason.
    static MixTable Load(const std::string& path);
    /// The target of a category; throws Error (naming `user` and `line`) when it is not in the table.
    const MixTarget& Get(const std::string& category, const std::string& user, int line) const;
};

/// Seconds of the window over which an effect's loudness is measured: about the time the
/// ear takes to integrate a short sound.
constexpr double LOUDNESS_WINDOW = 0.1;

/// Loudness of the loudest window (K-weighted mean square, in dB; channels summed).
double ShortTermLoudness(const Buffer& buffer);
/// Loudness of the whole buffer, read as a loop (K-weighted mean square, in dB).
double IntegratedLoudness(const Buffer& buffer);
/// Brings an effect to its target loudness, limits its peaks and keeps it under the ceiling.
void MasterEffect(Buffer& buffer, const MixTarget& target, double ceilingDb);
/// Removes the loop's DC offset and brings it to its target loudness with one gain, never above the ceiling.
void MasterLoop(Buffer& buffer, const MixTarget& target, double ceilingDb);
/// Adds the part of `rendered` past `loopFrames` back onto its start and cuts it there.
Buffer FoldLoop(const Buffer& rendered, size_t loopFrames);

/// What the report prints for one file.
struct Stats {
    double seconds = 0.0;
    int channels = 1;
    double peakDb = -200.0;      ///< sample peak, dBFS
    double rmsDb = -200.0;       ///< RMS of all samples, dBFS
    double loudness = -200.0;    ///< short-term loudness (loudest window)
    double integrated = -200.0;  ///< whole-file loudness
    double dcOffset = 0.0;       ///< mean sample value
    double highShare = 0.0;      ///< share of the energy above 8 kHz (0..1)
    double lowShare = 0.0;       ///< share of the energy below 150 Hz (0..1)
    double edgeDb = -200.0;      ///< largest of the first and last sample, dBFS
    double seamJump = 0.0;       ///< |first - last| sample step across the loop point
    double stepP999 = 0.0;       ///< 99.9th percentile of |x[i] - x[i-1]| inside the file
    double stepMax = 0.0;        ///< largest |x[i] - x[i-1]| inside the file
};

/// Measures a buffer.
Stats Analyse(const Buffer& buffer);
/// Converts an amplitude to dB (floored at -200).
double ToDb(double amplitude);

}  // namespace audio
