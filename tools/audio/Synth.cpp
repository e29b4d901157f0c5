#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Notes.h"

namespace audio {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Decay shape: 1 at x = 0, 0 at x = 1, exponential-looking for curve > 0.
double Fall(double x, double curve) {
    // With curve 4 and x = 0.5 this gives (0.1353 - 0.0183) / 0.9817, about 0.12. Subtracting the
    // floor makes the curve reach exactly 0 at x = 1, and the straight line below 1e-3 avoids
    // dividing by nearly zero.
    x = std::clamp(x, 0.0, 1.0);
    if (curve < 1e-3) return 1.0 - x;
    const double floor = std::exp(-curve);
    return (std::exp(-curve * x) - floor) / (1.0 - floor);
}

// Band-limited step correction for the saw and pulse edges (polynomial approximation).
double Blep(double t, double dt) {
    // Here t is the phase in cycles and dt the phase step per sample. The result is nonzero only
    // within one sample of the wrap: it climbs from 0 to 1 just before it and from -1 back to 0
    // just after. A step of zero has no edge to smooth and would divide by zero.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double p) { return p - std::floor(p); }

double Shape(Wave wave, double p, double dt, double duty) {
    switch (wave) {
        case Wave::SINE:
            return std::sin(TWO_PI * p);
        case Wave::SAW:
            // The raw saw drops from 1 to -1 at the wrap; the correction pulls both sides to 0
            // there.
            return 2.0 * p - 1.0 - Blep(p, dt);
        case Wave::SQUARE: {
            double v = p < duty ? 1.0 : -1.0;
            v += Blep(p, dt);
            // The falling edge sits at p = duty, so the phase is shifted to bring that edge to 0,
            // where Blep expects it. At duty 0.25 the mean is -0.5, and the centred levels become
            // 1.5 and -0.5.
            v -= Blep(Wrap(p + 1.0 - duty), dt);
            return v - (2.0 * duty - 1.0);  // a narrow pulse carries DC; keep it centred
        }
        case Wave::TRIANGLE:
            return 1.0 - 4.0 * std::abs(p - 0.5);
        case Wave::NOISE:
            // Noise has no phase shape; RenderNote draws it from the generator instead.
            return 0.0;
    }
    return 0.0;
}

// A state-variable filter in trapezoidal form: stays stable while its cutoff sweeps.
class Svf {
public:
    double Process(double x, FilterKind kind, double cutoff, double q, int rate) {
        const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        const double k = 1.0 / std::max(q, 0.05);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - _ic2;
        const double v1 = a1 * _ic1 + a2 * v3;
        const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        switch (kind) {
            case FilterKind::LOWPASS:
                return v2;
            case FilterKind::HIGHPASS:
                return x - k * v1 - v2;
            case FilterKind::BANDPASS:
                return k * v1;  // unity gain at the centre
            case FilterKind::NONE:
                return x;
        }
        return x;
    }

private:
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

// Derives a separate seed for each voice and each sequence key, so that layers don't share the
// same noise or unison phases. The arguments are not interchangeable.
uint64_t Mix64(uint64_t a, uint64_t b) {
    uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    return x;
}

// One note of a voice: the oscillators, drive, filter and amplitude at one pitch.
void RenderNote(const Voice& v, double baseHz, bool fixedPitch, uint64_t seed, int rate, float* out, size_t count) {
    Rng rng(seed);
    const int copies = v.wave == Wave::NOISE ? 1 : std::max(1, v.unison);
    std::vector<double> phase(static_cast<size_t>(copies));
    std::vector<double> modPhase(static_cast<size_t>(copies), 0.0);
    std::vector<double> detune(static_cast<size_t>(copies), 1.0);
    for (int u = 0; u < copies; ++u) {
        // Start in phase when alone (a clean onset); spread the copies of a unison.
        phase[static_cast<size_t>(u)] = copies > 1 ? rng.Unit() : 0.0;
        if (copies > 1) {
            // Spreads the copies evenly around the pitch: three copies with 20 cents get -10, 0
            // and +10.
            const double cents = v.unisonCents * (static_cast<double>(u) / (copies - 1) - 0.5);
            detune[static_cast<size_t>(u)] = std::pow(2.0, cents / 1200.0);
        }
    }
    // Copies with unrelated phases add in power, not amplitude, hence the square root: four copies
    // are each scaled by 0.5.
    const double copyGain = 1.0 / std::sqrt(static_cast<double>(copies));
    const double length = v.envelope.Length();
    const double gain = std::pow(10.0, v.gainDb / 20.0);
    const double drive = 1.0 + 15.0 * v.drive;
    // Scales the saturated signal so that an input of 1 still comes out as 1, whatever the drive.
    const double driveNorm = 1.0 / std::tanh(drive);
    double noiseHold = rng.Bipolar();
    double noisePhase = 0.0;
    Svf f1;
    Svf f2;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = v.envelope.At(t);
        if (t > length) break;
        // A sequence key replaces the pitch sweep, while vibrato still applies on top. For noise
        // the key's frequency becomes the hold rate.
        double hz = fixedPitch ? baseHz : v.pitch.At(t, length);
        if (v.vibratoCents > 0.0 && t > v.vibratoDelay) {
            const double fadeIn = std::min(1.0, (t - v.vibratoDelay) / 0.08);
            hz *= std::pow(2.0, fadeIn * v.vibratoCents * std::sin(TWO_PI * v.vibratoRate * t) / 1200.0);
        }
        double sample = 0.0;
        if (v.wave == Wave::NOISE) {
            if (hz <= 0.0) {
                sample = rng.Bipolar();
            } else {
                noisePhase += hz / rate;
                if (noisePhase >= 1.0) {
                    // Removes all whole cycles, since a rate above the sample rate can advance the
                    // phase by more than one. At 4410 Hz and 44100 samples per second, a new value
                    // is drawn about every 10 samples.
                    noisePhase -= std::floor(noisePhase);
                    noiseHold = rng.Bipolar();
                }
                sample = noiseHold;
            }
        } else {
            const double duty = std::clamp(v.duty.At(t, length), 0.02, 0.98);
            const double index = v.fmRatio > 0.0 ? v.fmIndex.At(t, length) : 0.0;
            for (size_t u = 0; u < phase.size(); ++u) {
                const double f = hz * detune[u];
                const double dt = f / rate;
                double p = phase[u];
                if (index != 0.0) {
                    // The index is in radians and the phase in cycles, hence the division. The
                    // offset goes only into the local p; the stored phase advances by the carrier
                    // step alone, so modulation doesn't pile up.
                    p = Wrap(p + index * std::sin(TWO_PI * modPhase[u]) / TWO_PI);
                    modPhase[u] = Wrap(modPhase[u] + dt * v.fmRatio);
                }
                sample += Shape(v.wave, p, dt, duty);
                phase[u] = Wrap(phase[u] + dt);
            }
            sample *= copyGain;
        }
        if (v.drive > 0.0) sample = std::tanh(drive * sample) * driveNorm;
        if (v.filter != FilterKind::NONE) {
            const double fc = v.cutoff.At(t, length);
            sample = f1.Process(sample, v.filter, fc, v.resonance, rate);
            // The second stage has a fixed, flat Q, so the resonance peak comes from the first
            // stage only.
            if (v.poles == 4) sample = f2.Process(sample, v.filter, fc, 0.707, rate);
        }
        double amp = env * gain;
        if (v.tremoloDepth > 0.0) amp *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(TWO_PI * v.tremoloRate * t));
        out[i] += static_cast<float>(sample * amp);
    }
}

}  // namespace

double Sweep::At(double t, double voiceLength) const {
    // A time of 0 is a jump: `from` at t = 0 and `to` right after.
    const double span = time < 0.0 ? voiceLength : time;
    if (span <= 0.0 || from == to) return t <= 0.0 ? from : to;
    const double x = std::clamp(t / span, 0.0, 1.0);
    // From 200 to 800, the halfway value is 400 here and 500 on the linear path. The ratio needs
    // both ends above zero, so other values fall through to the linear formula.
    if (exponential && from > 0.0 && to > 0.0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

double Envelope::At(double t) const {
    if (t < 0.0) return 0.0;
    // Each stage is entered only while t is below its duration, so a stage of length zero is
    // skipped before its division.
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return sustain + (1.0 - sustain) * Fall(t / decay, curve);
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * Fall(t / release, curve);
    return 0.0;
}

double VoiceLength(const Voice& voice) {
    // The last key adds its full envelope instead of a step: four keys 0.1 s apart with a 0.152 s
    // envelope last 0.452 s. Rests count as keys.
    const double notes = voice.keys.empty() ? 0.0 : static_cast<double>(voice.keys.size() - 1) * voice.step;
    return notes + voice.envelope.Length();
}

std::vector<float> RenderVoice(const Voice& voice, uint64_t seed, int rate) {
    const size_t count = static_cast<size_t>(std::ceil(VoiceLength(voice) * rate)) + 1;
    std::vector<float> out(count, 0.0f);
    if (voice.keys.empty()) {
        RenderNote(voice, 0.0, false, seed, rate, out.data(), count);
        return out;
    }
    for (size_t k = 0; k < voice.keys.size(); ++k) {
        // A rest is skipped but keeps its slot, because offsets come from the index k. Computing
        // them from k also keeps rounding errors from adding up.
        if (voice.keys[k] < 0.0) continue;
        const size_t offset = static_cast<size_t>(std::llround(static_cast<double>(k) * voice.step * rate));
        if (offset >= count) break;
        RenderNote(voice, KeyToHz(voice.keys[k]), true, Mix64(seed, k + 1), rate, out.data() + offset, count - offset);
    }
    return out;
}

std::vector<float> RenderClip(const ClipDef& clip, int rate) {
    double end = 0.0;
    for (const Voice& v : clip.voices) end = std::max(end, v.start + VoiceLength(v));
    double tail = 0.0;
    if (clip.echoDelay > 0.0 && clip.echoFeedback > 0.0) {
        // Counts the repeats until the echo has fallen to a thousandth: a feedback of 0.3 needs 6,
        // so a 0.1 s delay adds 0.6 s.
        const double repeats = std::ceil(std::log(0.001) / std::log(clip.echoFeedback));
        tail = std::min(3.0, repeats * clip.echoDelay);
    }
    const double seconds = std::min(clip.maxLength, end + tail);
    const size_t count = static_cast<size_t>(std::ceil(seconds * rate));
    std::vector<double> mix(count, 0.0);
    for (size_t index = 0; index < clip.voices.size(); ++index) {
        const Voice& v = clip.voices[index];
        const std::vector<float> layer = RenderVoice(v, Mix64(clip.seed, index), rate);
        const size_t offset = static_cast<size_t>(std::llround(v.start * rate));
        for (size_t i = 0; i < layer.size() && offset + i < count; ++i) mix[offset + i] += layer[i];
    }
    if (clip.echoDelay > 0.0) {
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(std::llround(clip.echoDelay * rate)));
        std::vector<double> line(count, 0.0);
        const double damp = 1.0 - std::exp(-TWO_PI * clip.echoDamp / rate);
        double lp = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double back = i >= delay ? line[i - delay] : 0.0;
            lp += damp * (back - lp);
            // The line must take the dry sample before the next statement adds the echo to it, or
            // the wet signal would feed back as well. The low-pass sits inside the loop, so each
            // repeat is duller than the one before.
            line[i] = mix[i] + clip.echoFeedback * lp;
            mix[i] += clip.echoMix * lp;
        }
    }
    Svf high;
    Svf low;
    for (double& s : mix) {
        if (clip.highpass > 0.0) s = high.Process(s, FilterKind::HIGHPASS, clip.highpass, 0.707, rate);
        if (clip.lowpass > 0.0) s = low.Process(s, FilterKind::LOWPASS, clip.lowpass, 0.707, rate);
    }
    // Cut the inaudible tail (70 dB under the peak), then fade both ends against clicks.
    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    size_t last = 0;
    for (size_t i = 0; i < count; ++i) {
        if (std::abs(mix[i]) > peak * 3.16e-4) last = i;
    }
    // Keeps 5 ms past the last audible sample. In a silent mix no sample passes the test and
    // `last` stays 0, so a short stretch of silence remains.
    const size_t keep = std::min(count, last + 1 + static_cast<size_t>(0.005 * rate));
    mix.resize(keep);
    const size_t fadeIn = std::min(keep, static_cast<size_t>(clip.fadeIn * rate));
    const size_t fadeOut = std::min(keep, static_cast<size_t>(clip.fadeOut * rate));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        // Counts back from the end, so the final sample is multiplied by exactly 0.
        mix[keep - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut);
    }
    return std::vector<float>(mix.begin(), mix.end());
}

}  // namespace audio
