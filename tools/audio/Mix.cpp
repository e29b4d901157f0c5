#include "Mix.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "Ini.h"

namespace audio {

namespace {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of K-weighting: a +4 dB shelf above ~1.5 kHz and a high-pass at 38 Hz.
std::pair<Biquad, Biquad> KWeighting(int rate) {
    Biquad shelf;
    {
        const double a = std::pow(10.0, 4.0 / 40.0);
        const double w0 = 2.0 * std::numbers::pi * 1500.0 / rate;
        const double alpha = std::sin(w0) / (2.0 * std::sqrt(0.5));
        const double c = std::cos(w0);
        const double sa = 2.0 * std::sqrt(a) * alpha;
        const double a0 = (a + 1) - (a - 1) * c + sa;
        shelf.b0 = a * ((a + 1) + (a - 1) * c + sa) / a0;
        shelf.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
        shelf.b2 = a * ((a + 1) + (a - 1) * c - sa) / a0;
        shelf.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
        shelf.a2 = ((a + 1) - (a - 1) * c - sa) / a0;
    }
    Biquad high;
    {
        const double w0 = 2.0 * std::numbers::pi * 38.0 / rate;
        const double alpha = std::sin(w0) / (2.0 * 0.5);
        const double c = std::cos(w0);
        const double a0 = 1 + alpha;
        high.b0 = (1 + c) / 2 / a0;
        high.b1 = -(1 + c) / a0;
        high.b2 = (1 + c) / 2 / a0;
        high.a1 = -2 * c / a0;
        high.a2 = (1 - alpha) / a0;
    }
    return {shelf, high};
}

// Per-frame K-weighted power summed over channels. A loop is run twice so that the
// filters are in their steady state when the measured pass starts.
std::vector<double> WeightedPower(const Buffer& b, bool loop) {
    const size_t frames = b.frames();
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < b.channels; ++ch) {
        auto [shelf, high] = KWeighting(b.sampleRate);
        for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                const double y = high.Process(shelf.Process(b.samples[i * b.channels + ch]));
                if (pass == 1) power[i] += y * y;
            }
        }
    }
    return power;
}

double PowerDb(double meanSquare) { return meanSquare > 1e-20 ? 10.0 * std::log10(meanSquare) : -200.0; }

double Peak(const Buffer& b) {
    double peak = 0.0;
    for (float s : b.samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

// Gain per frame that keeps |x| * gain under `ceiling`: the needed reduction is spread
// over a 1.5 ms look-ahead before each peak and released over 60 ms after it.
std::vector<double> LimiterGain(const Buffer& b, double ceiling) {
    const size_t frames = b.frames();
    std::vector<double> need(frames, 1.0);
    for (size_t i = 0; i < frames; ++i) {
        double m = 0.0;
        for (int ch = 0; ch < b.channels; ++ch)
            m = std::max(m, static_cast<double>(std::abs(b.samples[i * b.channels + ch])));
        if (m > ceiling) need[i] = ceiling / m;
    }
    const size_t ahead = static_cast<size_t>(0.0015 * b.sampleRate);
    std::vector<double> gain(frames, 1.0);
    // Running minimum over the look-ahead window (monotonic queue), then a smooth release.
    std::deque<size_t> window;
    size_t next = 0;
    for (size_t i = 0; i < frames; ++i) {
        while (next < frames && next <= i + ahead) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next++);
        }
        while (window.front() < i) window.pop_front();
        gain[i] = need[window.front()];
    }
    const double release = std::exp(-1.0 / (0.060 * b.sampleRate));
    double g = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        g = gain[i] < g ? gain[i] : gain[i] + (g - gain[i]) * release;
        gain[i] = g;
    }
    // A moving average over the look-ahead turns the steps into ramps; every frame of
    // the window before a peak is already at or under that peak's need, so the average
    // at the peak is too.
    std::vector<double> smooth(frames, 1.0);
    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        sum += gain[i];
        if (i > ahead) sum -= gain[i - ahead - 1];
        const size_t span = std::min(i + 1, ahead + 1);
        // Before the first full window, the missing frames count as the first frame's
        // gain, which already covers every peak in the opening look-ahead.
        smooth[i] = (sum + gain[0] * static_cast<double>(ahead + 1 - span)) / static_cast<double>(ahead + 1);
    }
    return smooth;
}

void Scale(Buffer& b, double gain) {
    for (float& s : b.samples) s = static_cast<float>(s * gain);
}

}  // namespace

double ToDb(double amplitude) { return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0; }

MixTable MixTable::Load(const std::string& path) {
    const IniDocument doc = IniDocument::Load(path);
    MixTable table;
    if (const IniSection* mix = doc.One("mix")) {
        table.ceilingDb = FieldReader(doc, *mix).Number("ceiling", -1.5, -12.0, -0.1);
    }
    for (const IniSection* s : doc.All("category")) {
        FieldReader r(doc, *s);
        if (s->name.empty()) r.FailSection("a category needs a name: [category NAME]");
        MixTarget t;
        t.loudness = r.Number("loudness", -16.0, -60.0, 0.0);
        t.limitDb = r.Number("limit", 3.0, 0.0, 12.0);
        const std::string measure = r.Text("measure").value_or("short-term");
        if (measure != "short-term" && measure != "integrated") {
            r.Fail("measure", "expected short-term or integrated, got '" + measure + "'");
        }
        t.integrated = measure == "integrated";
        table.categories[s->name] = t;
    }
    doc.CheckAllUsed({"mix", "category"});
    return table;
}

const MixTarget& MixTable::Get(const std::string& category, const std::string& user, int line) const {
    auto it = categories.find(category);
    if (it == categories.end()) {
        std::string known;
        for (const auto& [name, t] : categories) known += (known.empty() ? "" : ", ") + name;
        Fail(user, line, "category", "'" + category + "' is not in the mix table (known: " + known + ")");
    }
    return it->second;
}

double ShortTermLoudness(const Buffer& b) {
    const std::vector<double> power = WeightedPower(b, false);
    const size_t window = static_cast<size_t>(LOUDNESS_WINDOW * b.sampleRate);
    const size_t hop = static_cast<size_t>(0.005 * b.sampleRate);
    double best = 0.0;
    // The window slides past both ends, so a clip shorter than the window is measured
    // as its energy spread over the window: very short sounds are heard as quieter.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    const size_t n = power.size();
    for (size_t end = 0; end < n + window; end += hop) {
        const size_t hi = std::min(n, end);
        const size_t lo = end > window ? std::min(n, end - window) : 0;
        best = std::max(best, (prefix[hi] - prefix[lo]) / static_cast<double>(window));
    }
    return PowerDb(best);
}

double IntegratedLoudness(const Buffer& b) {
    const std::vector<double> power = WeightedPower(b, true);
    double sum = 0.0;
    for (double p : power) sum += p;
    return PowerDb(power.empty() ? 0.0 : sum / static_cast<double>(power.size()));
}

void MasterEffect(Buffer& b, const MixTarget& target, double ceilingDb) {
    const double measured = target.integrated ? IntegratedLoudness(b) : ShortTermLoudness(b);
    if (measured <= -150.0) return;  // silence stays silence
    Scale(b, std::pow(10.0, (target.loudness - measured) / 20.0));
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    // Peaks above the ceiling are limited, but never by more than the category allows:
    // the rest is taken off the whole clip, so transients keep their snap.
    const double allowed = ceiling * std::pow(10.0, target.limitDb / 20.0);
    const double peak = Peak(b);
    if (peak > allowed) Scale(b, allowed / peak);
    if (Peak(b) > ceiling) {
        const std::vector<double> gain = LimiterGain(b, ceiling);
        for (size_t i = 0; i < b.frames(); ++i) {
            for (int ch = 0; ch < b.channels; ++ch) b.samples[i * b.channels + ch] *= static_cast<float>(gain[i]);
        }
    }
    // Rounding to 16 bits must not cross the ceiling either.
    const double finalPeak = Peak(b);
    if (finalPeak > ceiling * 0.999) Scale(b, ceiling * 0.999 / finalPeak);
}

void MasterLoop(Buffer& b, const MixTarget& target, double ceilingDb) {
    // The renderer leaves a small constant offset; taking the same value off every frame
    // keeps the loop seamless.
    const size_t frames = b.frames();
    for (int ch = 0; ch < b.channels && frames > 0; ++ch) {
        double mean = 0.0;
        for (size_t i = 0; i < frames; ++i) mean += b.samples[i * b.channels + ch];
        mean /= static_cast<double>(frames);
        for (size_t i = 0; i < frames; ++i) b.samples[i * b.channels + ch] -= static_cast<float>(mean);
    }
    const double measured = target.integrated ? IntegratedLoudness(b) : ShortTermLoudness(b);
    if (measured <= -150.0) return;
    double gain = std::pow(10.0, (target.loudness - measured) / 20.0);
    const double ceiling = std::pow(10.0, ceilingDb / 20.0) * 0.999;
    const double peak = Peak(b);
    if (peak * gain > ceiling) gain = ceiling / peak;
    Scale(b, gain);
}

Buffer FoldLoop(const Buffer& rendered, size_t loopFrames) {
    Buffer loop;
    loop.sampleRate = rendered.sampleRate;
    loop.channels = rendered.channels;
    const size_t ch = static_cast<size_t>(rendered.channels);
    loop.samples.assign(loopFrames * ch, 0.0f);
    for (size_t i = 0; i < rendered.samples.size(); ++i) loop.samples[i % (loopFrames * ch)] += rendered.samples[i];
    return loop;
}

Stats Analyse(const Buffer& b) {
    Stats s;
    s.seconds = b.seconds();
    s.channels = b.channels;
    if (b.samples.empty()) return s;
    double sum = 0.0;
    double sumSq = 0.0;
    for (float v : b.samples) {
        sum += v;
        sumSq += static_cast<double>(v) * v;
    }
    const double n = static_cast<double>(b.samples.size());
    s.peakDb = ToDb(Peak(b));
    s.rmsDb = ToDb(std::sqrt(sumSq / n));
    s.dcOffset = sum / n;
    s.loudness = ShortTermLoudness(b);
    s.integrated = IntegratedLoudness(b);
    // Energy above 8 kHz and below 150 Hz (which a phone speaker barely plays): 4-pole
    // Butterworth filters (two biquads each) per channel.
    double high = 0.0;
    double low = 0.0;
    for (int ch = 0; ch < b.channels; ++ch) {
        Biquad stages[2];
        for (Biquad& q : stages) {
            const double w0 = 2.0 * std::numbers::pi * 8000.0 / b.sampleRate;
            const double alpha = std::sin(w0) / (2.0 * 0.7071);
            const double c = std::cos(w0);
            const double a0 = 1 + alpha;
            q.b0 = (1 + c) / 2 / a0;
            q.b1 = -(1 + c) / a0;
            q.b2 = (1 + c) / 2 / a0;
            q.a1 = -2 * c / a0;
            q.a2 = (1 - alpha) / a0;
        }
        Biquad lows[2];
        for (Biquad& q : lows) {
            const double w0 = 2.0 * std::numbers::pi * 150.0 / b.sampleRate;
            const double alpha = std::sin(w0) / (2.0 * 0.7071);
            const double c = std::cos(w0);
            const double a0 = 1 + alpha;
            q.b0 = (1 - c) / 2 / a0;
            q.b1 = (1 - c) / a0;
            q.b2 = (1 - c) / 2 / a0;
            q.a1 = -2 * c / a0;
            q.a2 = (1 - alpha) / a0;
        }
        for (size_t i = 0; i < b.frames(); ++i) {
            const double x = b.samples[i * b.channels + ch];
            const double y = stages[1].Process(stages[0].Process(x));
            const double z = lows[1].Process(lows[0].Process(x));
            high += y * y;
            low += z * z;
        }
    }
    s.highShare = sumSq > 0.0 ? high / sumSq : 0.0;
    s.lowShare = sumSq > 0.0 ? low / sumSq : 0.0;
    const size_t frames = b.frames();
    const size_t c = static_cast<size_t>(b.channels);
    double edge = 0.0;
    std::vector<double> steps;
    steps.reserve(b.samples.size());
    for (size_t ch = 0; ch < c; ++ch) {
        edge = std::max({edge, static_cast<double>(std::abs(b.samples[ch])),
                         static_cast<double>(std::abs(b.samples[(frames - 1) * c + ch]))});
        s.seamJump =
            std::max(s.seamJump, static_cast<double>(std::abs(b.samples[ch] - b.samples[(frames - 1) * c + ch])));
        for (size_t i = 1; i < frames; ++i) {
            steps.push_back(std::abs(b.samples[i * c + ch] - b.samples[(i - 1) * c + ch]));
        }
    }
    s.edgeDb = ToDb(edge);
    if (!steps.empty()) {
        const size_t k = std::min(steps.size() - 1, static_cast<size_t>(0.999 * static_cast<double>(steps.size())));
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
        s.stepP999 = steps[k];
        s.stepMax = *std::max_element(steps.begin(), steps.end());
    }
    return s;
}

}  // namespace audio
