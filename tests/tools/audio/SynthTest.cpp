// The synthesiser, the recipe and score readers, and mastering: envelope shape, pitch,
// reproducibility, error messages that name the place, loop folding and the ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Ini.h"
#include "Mix.h"
#include "Notes.h"
#include "Recipe.h"
#include "Score.h"
#include "Synth.h"
#include "Wav.h"

namespace {

// --- envelope ----------------------------------------------------------------------------

struct EnvelopeCase {
    // Also the suffix of the generated test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    audio::Envelope env;
};
// gtest finds this by the type's namespace, so it has to stay beside the struct. Without it a
// failure would dump the record as raw bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeShape : public ::testing::TestWithParam<EnvelopeCase> {};

// Samples the curve at its corner points, then walks it from the peak to the end. The sample times
// are computed from the envelope's own fields, so a new shape in the list below needs no new
// numbers here.
TEST_P(EnvelopeShape, RisesHoldsAndFallsToSilence) {
    const audio::Envelope& e = GetParam().env;
    EXPECT_DOUBLE_EQ(e.At(-0.001), 0.0);
    EXPECT_NEAR(e.At(0.0), 0.0, 1e-9);
    EXPECT_NEAR(e.At(e.attack), 1.0, 1e-6);
    EXPECT_NEAR(e.At(e.attack * 0.5), 0.5, 1e-6) << "the attack rises linearly";
    // With no hold there is no plateau to sample: "Percussive" skips this check, the other two
    // shapes run it.
    if (e.hold > 0.0) {
        EXPECT_NEAR(e.At(e.attack + e.decay + e.hold * 0.5), e.sustain, 1e-9);
    }
    // Just inside the end, so this reads the last moment of the release and not the zero that
    // follows it, which the next line checks.
    EXPECT_NEAR(e.At(e.Length() - 1e-9), 0.0, 1e-6) << "the release ends at silence";
    EXPECT_DOUBLE_EQ(e.At(e.Length() + 0.01), 0.0);
    // Never rising after the attack, never above 1.
    double previous = 1.0;
    // Starts at the peak with `previous` at 1, so the first sample is held to 1 and each later one
    // to its predecessor. The 1e-9 allows for rounding on flat stretches.
    for (double t = e.attack; t <= e.Length(); t += 1e-4) {
        const double v = e.At(t);
        EXPECT_LE(v, previous + 1e-9) << "at t=" << t;
        EXPECT_GE(v, 0.0);
        previous = v;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EnvelopeShape,
                         ::testing::Values(EnvelopeCase{"Percussive", {0.002, 0.2, 0.0, 0.0, 0.05, 5.0}},
                                           EnvelopeCase{"Sustained", {0.05, 0.1, 0.6, 0.3, 0.4, 4.0}},
                                           EnvelopeCase{"Linear", {0.01, 0.1, 0.3, 0.1, 0.1, 0.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both envelopes are a one second decay to zero that differ only in `curve`. With 0 the level
// halfway is 0.5, a straight line; with 5 it must already be below 0.2.
TEST(Envelope, CurveMakesDecaysFallFasterEarly) {
    audio::Envelope straight{0.0, 1.0, 0.0, 0.0, 0.0, 0.0};
    audio::Envelope curved = straight;
    curved.curve = 5.0;
    EXPECT_NEAR(straight.At(0.5), 0.5, 1e-9);
    EXPECT_LT(curved.At(0.5), 0.2);
}

// --- oscillators and sweeps ----------------------------------------------------------------

int ZeroCrossingsUp(const std::vector<float>& s, size_t from, size_t to) {
    // Counts steps from below zero to zero or above, one per cycle of a sine. A cycle that begins
    // exactly at the window's first sample has no predecessor there and is not counted, so callers
    // allow a small error.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    }
    return n;
}

TEST(Oscillator, PlaysThePitchAndFollowsTheSweep) {
    audio::Voice v;
    v.wave = audio::Wave::SINE;
    // The voice has to stay at full level past sample 52920 (1.2 s), where the last window below
    // ends.
    v.envelope = {0.0, 0.0, 1.0, 2.0, 0.0, 0.0};
    v.envelope.sustain = 1.0;
    v.pitch = audio::Sweep::Constant(441.0);
    const std::vector<float> steady = audio::RenderVoice(v, 1, 44100);
    // At 441 Hz a cycle takes 100 samples, so one second holds 441 of them; the tolerance of 1
    // covers a crossing lost at the window's edge.
    EXPECT_NEAR(ZeroCrossingsUp(steady, 0, 44100), 441, 1);

    // 200 Hz to 800 Hz exponentially over 1 s: 400 Hz at the midpoint, 800 Hz after.
    v.pitch = audio::Sweep{200.0, 800.0, 1.0, true};
    const std::vector<float> swept = audio::RenderVoice(v, 1, 44100);
    const size_t tenth = 4410;  // count cycles over 0.1 s windows
    // The window runs from 0.45 s to 0.55 s, where the pitch is about 400 Hz: 40 cycles in 0.1 s.
    // A linear sweep would be at 500 Hz here and give about 50, well outside the tolerance.
    EXPECT_NEAR(ZeroCrossingsUp(swept, 22050 - tenth / 2, 22050 + tenth / 2), 40, 2);
    // From 1.1 s to 1.2 s, after the sweep's one second is over: the pitch must rest at 800 Hz,
    // which is 80 cycles.
    EXPECT_NEAR(ZeroCrossingsUp(swept, 44100 + tenth, 44100 + 2 * tenth), 80, 2);
}

TEST(Oscillator, SequenceKeysStartOneStepApart) {
    audio::Voice v;
    v.wave = audio::Wave::SQUARE;
    v.envelope = {0.001, 0.02, 0.0, 0.0, 0.0, 4.0};
    v.keys = {69.0, -1.0, 81.0};  // A4, a rest, A5
    v.step = 0.1;
    const std::vector<float> s = audio::RenderVoice(v, 1, 44100);
    // The voice ends 21 ms into its last key (0.221 s): every window lies inside it.
    EXPECT_NEAR(audio::VoiceLength(v), 0.221, 1e-9);
    ASSERT_GE(s.size(), static_cast<size_t>(0.221 * 44100));
    auto energy = [&](double from, double to) {
        double e = 0.0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            e += s.at(i) * s.at(i);
        return e;
    };
    EXPECT_GT(energy(0.0, 0.03), 1.0);
    EXPECT_EQ(energy(0.1, 0.2), 0.0) << "the rest is silent";
    EXPECT_GT(energy(0.2, 0.221), 1.0);
}

// --- recipes ------------------------------------------------------------------------------

const char* NOISY_RECIPE = R"(# test
[clip]
category = explosion_light
seed = 5
echo_delay = 0.05

[voice hiss]
wave = noise
pitch = 3000 -> 200
decay = 0.2
filter = lowpass
cutoff = 4000 -> 300
poles = 4

[voice thump]
wave = sine
pitch = C3 -> C2 in 0.1
decay = 0.15
drive = 0.4
)";

// Takes a recipe the whole way from text to WAV bytes, so that comparing two results covers the
// reader, the synthesiser and the encoder at once. The file name is only a label; nothing is read
// from disk.
std::vector<uint8_t> Render(const std::string& text) {
    const audio::ClipDef clip = audio::ReadRecipe(audio::IniDocument::Parse("test.sfx", text));
    audio::Buffer b;
    b.samples = audio::RenderClip(clip, 44100);
    return audio::EncodeWav16(b);
}

TEST(Recipe, TheSameSeedGivesTheSameBytesAndAnotherSeedDoesNot) {
    const std::vector<uint8_t> first = Render(NOISY_RECIPE);
    const std::vector<uint8_t> again = Render(NOISY_RECIPE);
    // 44 bytes of WAV header plus 4410 samples of 2 bytes, a tenth of a second. Without this, two
    // empty clips would compare equal and prove nothing.
    ASSERT_GT(first.size(), 44u + 2 * 4410);
    EXPECT_EQ(first, again);

    std::string reseeded = NOISY_RECIPE;
    // The 8 is the length of "seed = 5"; if the recipe's seed line changes, the search text and
    // this count must change with it.
    reseeded.replace(reseeded.find("seed = 5"), 8, "seed = 6");
    EXPECT_NE(first, Render(reseeded));
}

TEST(Recipe, ReadsSweepsNotesAndUnits) {
    const audio::ClipDef clip = audio::ReadRecipe(audio::IniDocument::Parse("test.sfx", NOISY_RECIPE));
    ASSERT_EQ(clip.voices.size(), 2u);
    const audio::Voice& thump = clip.voices[1];
    // C3 is MIDI key 48, so 440 * 2^((48 - 69) / 12) = 130.81 Hz; C2 is an octave lower, at half
    // of that.
    EXPECT_NEAR(thump.pitch.from, 130.81, 0.01);
    EXPECT_NEAR(thump.pitch.to, 65.41, 0.01);
    EXPECT_DOUBLE_EQ(thump.pitch.time, 0.1);
    EXPECT_TRUE(thump.pitch.exponential);
    EXPECT_EQ(clip.voices[0].poles, 4);
    EXPECT_DOUBLE_EQ(clip.voices[0].pitch.time, -1.0) << "without 'in', a sweep spans the voice";
}

struct BadRecipe {
    const char* name;
    const char* text;
    const char* expected;  // a part of the message: the place, the field and the reason
};
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

// Parsing and reading both stand inside the try, because a case may be refused by either. FAIL()
// returns from the test and throws nothing, so the handler below can't swallow it.
TEST_P(RecipeErrors, NameTheFileLineFieldAndReason) {
    try {
        audio::ReadRecipe(audio::IniDocument::Parse("bad.sfx", GetParam().text));
        FAIL() << "accepted a bad recipe";
    } catch (const audio::Error& e) {
        // Only a part of the message has to match, which lets a case leave out the wording it does
        // not care about.
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeErrors,
    ::testing::Values(
        BadRecipe{"Typo", "[clip]\ncategory = ui\n[voice a]\npich = 440\n", "bad.sfx:4: voice a.pich: unknown field"},
        BadRecipe{"Wave", "[clip]\ncategory = ui\n[voice a]\nwave = sawtooth\n",
                  "bad.sfx:4: voice a.wave: expected sine"},
        BadRecipe{"Sweep", "[clip]\ncategory = ui\n[voice a]\npitch = 440 => 220\n",
                  "bad.sfx:4: voice a.pitch: expected '->'"},
        BadRecipe{"Note", "[clip]\ncategory = ui\n[voice a]\nnotes = C5 H5\n", "voice a.notes: expected note names"},
        BadRecipe{"Range", "[clip]\ncategory = ui\n[voice a]\nsustain = 1.5\n",
                  "bad.sfx:4: voice a.sustain: must be between 0 and 1"},
        BadRecipe{"NoCategory", "[clip]\nseed = 1\n[voice a]\n", "bad.sfx:1: clip: needs a 'category'"},
        BadRecipe{"NoVoice", "[clip]\ncategory = ui\n", "needs at least one [voice NAME]"},
        BadRecipe{"Twice", "[clip]\ncategory = ui\ncategory = shot\n",
                  "bad.sfx:3: clip.category: given twice (first on line 2)"},
        BadRecipe{"CutoffAlone", "[clip]\ncategory = ui\n[voice a]\ncutoff = 300\n",
                  "voice a.cutoff: needs a 'filter'"},
        BadRecipe{"NotKeyValue", "[clip]\ncategory\n", "bad.sfx:2: expected 'key = value'"},
        BadRecipe{"Section", "[clip]\ncategory = ui\n[voice a]\n[sound b]\n",
                  "bad.sfx:4: unknown section kind 'sound'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key is 12 * (octave + 1) plus the semitones above C: C#5 is 72 + 1 = 73 and Bb3 is 48 + 10 =
// 58. C-1 is key 0, a valid note, so a refused name must give a result distinct from 0. Twelve
// keys up double the frequency, as 69 and 81 show.
TEST(Notes, NamesMapToMidiKeys) {
    EXPECT_EQ(audio::ParseNote("A4"), 69);
    EXPECT_EQ(audio::ParseNote("C4"), 60);
    EXPECT_EQ(audio::ParseNote("C#5"), 73);
    EXPECT_EQ(audio::ParseNote("Bb3"), 58);
    EXPECT_EQ(audio::ParseNote("C-1"), 0);
    EXPECT_FALSE(audio::ParseNote("H2"));
    EXPECT_FALSE(audio::ParseNote("C"));
    EXPECT_FALSE(audio::ParseNote("C#"));
    EXPECT_FALSE(audio::ParseNote("G9x"));
    EXPECT_NEAR(audio::KeyToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(audio::KeyToHz(81), 880.0, 1e-9);
}

// --- mastering -----------------------------------------------------------------------------

TEST(Master, KeepsEveryPeakUnderTheCeilingAndReachesTheTarget) {
    audio::Buffer loud;
    // One second of a square wave with 100 samples per cycle. Its 0.99 level, and the single
    // full-scale sample added below, both lie above the ceiling of -1.5 dB, which is about 0.84.
    for (int i = 0; i < 44100; ++i) loud.samples.push_back(i % 100 < 50 ? 0.99f : -0.99f);
    loud.samples[20000] = 1.0f;
    audio::MixTarget target{-6.0, 3.0, false};
    audio::MasterEffect(loud, target, -1.5);
    const audio::Stats s = audio::Analyse(loud);
    EXPECT_LT(s.peakDb, -1.5);

    audio::Buffer quiet;
    // A peak of 0.01 is -40 dB, so reaching -20 takes more than 20 dB of gain. Even then the peaks
    // stay far below the ceiling, so the limit can't keep the result from the target.
    for (int i = 0; i < 44100; ++i) quiet.samples.push_back(static_cast<float>(0.01 * std::sin(i * 0.05)));
    audio::MixTarget soft{-20.0, 3.0, false};
    audio::MasterEffect(quiet, soft, -1.5);
    EXPECT_NEAR(audio::ShortTermLoudness(quiet), -20.0, 0.05);
}

// Frames 4 to 6 are added to frames 0 to 2, while frame 3 has no tail above it and stays as it
// was. The channels carry opposite signs, so a fold that mixed up left and right, or counted
// samples instead of frames, would show. Small whole numbers are exact in float, which allows the
// plain comparison.
TEST(Master, FoldingPutsTheTailOntoTheHeadAndKeepsTheLength) {
    audio::Buffer rendered;
    rendered.channels = 2;
    // Loop of 4 frames, then a 3-frame tail: frame i holds (i, -i).
    for (int i = 0; i < 7; ++i) {
        rendered.samples.push_back(static_cast<float>(i));
        rendered.samples.push_back(static_cast<float>(-i));
    }
    const audio::Buffer loop = audio::FoldLoop(rendered, 4);
    ASSERT_EQ(loop.frames(), 4u);
    const std::vector<float> expected{0 + 4, -(0 + 4), 1 + 5, -(1 + 5), 2 + 6, -(2 + 6), 3, -3};
    EXPECT_EQ(loop.samples, expected);
}

TEST(Master, LoopStaysSeamlessWhenItsOffsetIsRemoved) {
    audio::Buffer loop;
    loop.channels = 1;
    // Exactly 441 periods, riding on an offset.
    for (int i = 0; i < 44100; ++i)
        loop.samples.push_back(static_cast<float>(0.1 + 0.3 * std::sin(2 * std::numbers::pi * 441 * i / 44100.0)));
    audio::MasterLoop(loop, audio::MixTarget{-20.0, 0.0, true}, -1.5);
    const audio::Stats s = audio::Analyse(loop);
    EXPECT_NEAR(s.dcOffset, 0.0, 1e-4);
    EXPECT_LE(s.seamJump, s.stepP999);
    EXPECT_NEAR(s.integrated, -20.0, 0.05);
}

// --- scores ---------------------------------------------------------------------------------

const char* SCORE = R"([song]
tempo = 150
bars = 2
tail = 1
[pattern beat]
kick = x...x...x...x...
[pattern tune]
bars = 2
notes = E4:1 G4 B4:2 | C5+E5:4
[track drums]
drums = yes
sequence = beat*2
[track lead]
program = 81
sequence = tune
)";

// Follows one small score from text to tracks to MIDI bytes. Tracks and notes are checked by
// index, so their order counts.
TEST(Score, ArrangesPatternsIntoTracksAndWritesMidi) {
    const audio::Score score = audio::ReadScore(audio::IniDocument::Parse("test.score", SCORE));
    ASSERT_EQ(score.tracks.size(), 2u);
    // Channels count from 0, so 9 is the tenth channel, which General MIDI keeps for percussion.
    EXPECT_EQ(score.tracks[0].channel, 9);
    // Each bar's grid has four hits in 16 steps, one per beat, and `beat*2` plays it twice.
    EXPECT_EQ(score.tracks[0].notes.size(), 8u);
    EXPECT_EQ(score.tracks[0].notes[4].beat, 4.0) << "the second bar starts on beat 4";
    // E4, G4 and B4 fill the first bar with 1 + 1 + 2 beats; the chord adds two notes that share
    // the second bar.
    ASSERT_EQ(score.tracks[1].notes.size(), 5u);
    EXPECT_EQ(score.tracks[1].notes[3].key, 72);
    EXPECT_EQ(score.tracks[1].notes[3].beat, 4.0) << "a chord's notes start together";
    EXPECT_EQ(score.tracks[1].notes[4].beat, 4.0);
    // The score's `tail = 1` is not part of this length: the 8 beats of 0.4 s alone make up the
    // 141120 frames.
    EXPECT_EQ(score.LoopFrames(44100), 141120u);  // 2 bars at 150 BPM: 3.2 s

    const std::vector<uint8_t> midi = audio::EncodeMidi(score);
    // A MIDI file's header chunk is 14 bytes long, so this guards the fixed positions read below.
    // Byte 11 is the low half of the track count.
    ASSERT_GT(midi.size(), 14u);
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(midi[11], 3) << "a conductor track and one per part";
    // The tempo meta event: 400000 microseconds per beat.
    const std::vector<uint8_t> tempo{0xFF, 0x51, 0x03, 0x06, 0x1A, 0x80};
    EXPECT_NE(std::search(midi.begin(), midi.end(), tempo.begin(), tempo.end()), midi.end());
}

struct BadScore {
    const char* name;
    // Must occur in SCORE; only its first occurrence is replaced, and the rest of the score stays
    // valid, so the edit alone causes the error.
    const char* from;  // replaced in SCORE
    const char* to;
    const char* expected;
};
void PrintTo(const BadScore& c, std::ostream* os) { *os << c.name; }

class ScoreErrors : public ::testing::TestWithParam<BadScore> {};

TEST_P(ScoreErrors, NameTheFieldAndReason) {
    std::string text = SCORE;
    const size_t at = text.find(GetParam().from);
    // Stops a case whose text no longer occurs after SCORE was edited; replacing at npos would
    // throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    try {
        audio::ReadScore(audio::IniDocument::Parse("bad.score", text));
        FAIL() << "accepted a bad score";
    } catch (const audio::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreErrors,
    ::testing::Values(BadScore{"ShortPattern", "B4:2 |", "B4:1 |", "bad.score:9: pattern tune.notes: the notes last 7"},
                      BadScore{"ShortSequence", "sequence = beat*2", "sequence = beat",
                               "track drums.sequence: fills 1 bars but the song loops after 2"},
                      BadScore{"MissingPattern", "sequence = tune", "sequence = tunes", "no [pattern tunes]"},
                      BadScore{"GridLength", "x...x...x...x...", "x...x...x...", "pattern beat.kick: has 12 steps"},
                      BadScore{"GridChar", "x...x...x...x...", "x...x...x...x..?", "unknown step '?'"},
                      BadScore{"UnknownDrum", "kick = ", "kik = ",
                               "bad.score:6: pattern beat.kik: unknown field; a drum row is one of kick"},
                      BadScore{"NoProgram", "program = 81\n", "", "track lead: needs a 'program'"},
                      BadScore{"DrumTranspose", "sequence = beat*2", "sequence = beat+2*2",
                               "drum patterns are not transposed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
