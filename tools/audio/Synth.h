// The effect synthesiser: voices of oscillators (sine, pulse, saw, triangle, noise)
// shaped by an envelope, pitch and filter sweeps, vibrato, tremolo, phase modulation,
// unison and drive, layered at offsets and passed through a short echo.
// What must stay true: rendering is a pure function of the definition, so the same
// recipe and seed give the same samples on every run; nothing here reads files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

/// A value that moves from `from` to `to` over `time` seconds (the whole voice when
/// negative), exponentially (for frequencies) or linearly, then stays at `to`.
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double time = -1.0;
    bool exponential = true;

    /// A constant.
    static Sweep Constant(double v) { return Sweep{v, v, -1.0, true}; }
    /// The value `t` seconds into a voice lasting `voiceLength` seconds.
    double At(double t, double voiceLength) const;
};

/// Attack (linear rise), decay to the sustain level, hold, release; decay and release
/// follow a curve of steepness `curve` (0 is a straight line, larger falls faster).
struct Envelope {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0.0;
    double hold = 0.0;
    double release = 0.05;
    double curve = 4.0;

    /// Seconds from the start to the end of the release.
    double Length() const { return attack + decay + hold + release; }
    /// The level at `t` seconds, in [0, 1]; 0 before the start and after the end.
    double At(double t) const;
};

/// Oscillator shapes.
enum class Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };
/// Filter responses (12 dB per octave, or 24 with `poles = 4`).
enum class FilterKind { NONE, LOWPASS, HIGHPASS, BANDPASS };

/// One layer of a clip. With `keys` set, the voice plays once per key, `step` seconds apart.
struct Voice {
    std::string name;
    Wave wave = Wave::SINE;
    Sweep pitch = Sweep::Constant(440.0);  ///< Hz; for noise, the sample-and-hold rate (0 = white)
    Sweep duty = Sweep::Constant(0.5);     ///< pulse width of the square wave
    double start = 0.0;                    ///< seconds after the clip starts
    Envelope envelope;
    double gainDb = 0.0;
    double vibratoRate = 0.0;   ///< Hz
    double vibratoCents = 0.0;  ///< depth, up and down
    double vibratoDelay = 0.0;  ///< seconds before the vibrato fades in
    double tremoloRate = 0.0;   ///< Hz
    double tremoloDepth = 0.0;  ///< 0..1 of the level
    FilterKind filter = FilterKind::NONE;
    Sweep cutoff = Sweep::Constant(1000.0);
    double resonance = 0.707;  ///< filter Q
    int poles = 2;
    double drive = 0.0;  ///< 0..1 soft saturation
    int unison = 1;
    double unisonCents = 0.0;  ///< total spread of the unison copies
    double fmRatio = 0.0;      ///< modulator frequency / carrier frequency (0 = off)
    Sweep fmIndex = Sweep::Constant(0.0);
    std::vector<double> keys;  ///< MIDI keys for a sequence; negative = rest
    double step = 0.1;         ///< seconds between sequence keys
};

/// A whole effect before mastering.
struct ClipDef {
    std::string category;
    int categoryLine = 0;  ///< where the recipe names it, for messages
    uint64_t seed = 1;
    std::vector<Voice> voices;
    double echoDelay = 0.0;  ///< seconds (0 = no echo)
    double echoFeedback = 0.3;
    double echoMix = 0.3;
    double echoDamp = 5000.0;  ///< Hz, low-pass inside the echo loop
    double highpass = 25.0;    ///< Hz, removes rumble and DC from the mix
    double lowpass = 0.0;      ///< Hz, 0 = off
    double fadeIn = 0.002;
    double fadeOut = 0.01;
    double maxLength = 8.0;  ///< seconds; longer renders are cut (with the fade)
};

/// A small deterministic generator (xorshift64*), the only source of randomness.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        if (_state == 0) _state = 1;
        Next();
    }
    /// The next 64 random bits.
    uint64_t Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }
    /// Uniform in [-1, 1).
    double Bipolar() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t _state;
};

/// The length in seconds of one voice as played (all of its sequence keys included).
double VoiceLength(const Voice& voice);
/// Renders one voice alone, `rate` samples per second, starting at its own time zero.
std::vector<float> RenderVoice(const Voice& voice, uint64_t seed, int rate);
/// Renders and mixes every voice at its offset, adds the echo, filters and fades the ends.
std::vector<float> RenderClip(const ClipDef& clip, int rate);

}  // namespace audio
