// Loading clips: WAV in its common layouts and Ogg Vorbis, both written by the test,
// decode to the right length and samples; long clips stream; bad files are refused
// with a message that names the file and the reason; a length-only load measures every
// file exactly as the decoder does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;
using audiotest::Put16;
using audiotest::Put32;

namespace {

// One row of the format table. Fill turns it into sample data, audiotest::Wav wraps that data in a
// file, and the test compares the loaded clip with the same row. All samples of a file hold one
// value, so a single expected number serves for both ends of the clip.
struct WavCase {
    const char* label;
    int frequency;
    int channels;
    int bits;
    // In a WAV header 1 means integer PCM and 3 means IEEE float. The bit depth alone can't tell
    // 32-bit integers from floats.
    uint16_t formatTag;
    // A frame holds one sample per channel, so the data has frames * channels values.
    int64_t frames;
    /// One sample as stored, and what it must decode to in 16 bits.
    uint32_t storedSample;
    int16_t decoded;
};

// Repeats the stored sample in the row's width: s16_stereo gives 11025 * 2 = 22050 values, or
// 44100 bytes. A bit depth other than 8, 16 or 32 yields empty data, so a new depth needs its own
// line here.
std::vector<uint8_t> Fill(const WavCase& c) {
    std::vector<uint8_t> data;
    for (int64_t i = 0; i < c.frames * c.channels; ++i) {
        if (c.bits == 8) data.push_back(static_cast<uint8_t>(c.storedSample));
        if (c.bits == 16) Put16(data, static_cast<uint16_t>(c.storedSample));
        if (c.bits == 32) Put32(data, c.storedSample);
    }
    return data;
}

// Copies the bits with memcpy because reading a float through an integer pointer is undefined
// behaviour. 0.5f becomes 0x3F000000.
uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class AudioClipLoadTest : public ::testing::TestWithParam<WavCase> {
protected:
    audiotest::ScratchDir dir;
};

}  // namespace

TEST_P(AudioClipLoadTest, GeneratedWavLoadsWithItsLengthAndSamples) {
    const WavCase& c = GetParam();
    std::string path =
        dir.Write(std::string(c.label) + ".wav", audiotest::Wav(c.frequency, c.channels, c.bits, Fill(c), c.formatTag));
    std::string error;
    auto clip = LoadAudioClip(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), path);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_NEAR(clip->length(), static_cast<double>(c.frames) / c.frequency, 1e-6);
    EXPECT_FALSE(clip->streamed());
    ASSERT_EQ(clip->samples().size(), static_cast<size_t>(c.frames * c.channels));
    EXPECT_NEAR(clip->samples().front(), c.decoded, 1);
    EXPECT_NEAR(clip->samples().back(), c.decoded, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AudioClipLoadTest,
                         ::testing::Values(
                             // 8-bit WAV is unsigned around 128.
                             WavCase{"u8_mono", 22050, 1, 8, 1, 11025, 0xC0, 0x4000},
                             WavCase{"s16_stereo", 44100, 2, 16, 1, 11025, 0xE000, -0x2000},
                             WavCase{"float_mono", 48000, 1, 32, 3, 48000, FloatBits(0.5f), 0x4000},
                             WavCase{"s16_odd_length", 11025, 1, 16, 1, 1237, 0x0123, 0x0123}),
                         [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.label); });

TEST(AudioClipOgg, GeneratedOggDecodesToItsExactLengthAndTone) {
    audiotest::ScratchDir dir;
    const int64_t frames = 16537;  // 0.75 s at 22050 Hz, not a multiple of any block size
    std::vector<uint8_t> ogg = audiotest::OggTone(22050, 2, frames);
    ASSERT_FALSE(ogg.empty());
    std::string error;
    auto clip = LoadAudioClip(dir.Write("tone.ogg", ogg), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FALSE(clip->streamed());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frames(), frames);
    // 16537 / 22050 is 0.749977, which is 0.000023 short of 0.75 and so inside the tolerance.
    EXPECT_NEAR(clip->length(), 0.75f, 1e-4);
    ASSERT_EQ(clip->samples().size(), static_cast<size_t>(frames * 2));
    // A sine of amplitude 0.5 has an RMS of 0.354 of full scale; the codec is lossy.
    double sum = 0;
    // Summed as double: a single square can reach 2^30, so an int total would overflow after a few
    // samples.
    for (int16_t s : clip->samples()) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(clip->samples().size())) / 32768.0;
    EXPECT_NEAR(rms, 0.354, 0.05);
}

TEST(AudioClipStreaming, LongClipsKeepTheirEncodedBytesAndLength) {
    audiotest::ScratchDir dir;
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        float length;
    };
    // A full second past the threshold, so the result doesn't depend on how a clip of exactly that
    // length is treated.
    const float longer = AudioClip::STREAM_THRESHOLD_SECONDS + 1.0f;
    std::vector<Case> cases;
    cases.push_back({"music.wav", audiotest::Wav16(8000, 1, static_cast<int64_t>(8000 * longer)), longer});
    cases.push_back({"music.ogg", audiotest::OggTone(22050, 1, static_cast<int64_t>(22050 * longer)), longer});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto clip = LoadAudioClip(dir.Write(c.file, c.bytes));
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->streamed());
        EXPECT_TRUE(clip->samples().empty()) << "a streamed clip holds no decoded samples";
        // The whole file is kept, headers included, not just the audio payload.
        EXPECT_EQ(clip->encoded(), c.bytes);
        EXPECT_NEAR(clip->length(), c.length, 1e-3);
    }
}

TEST(AudioClipErrors, BadFilesAreRefusedWithTheFileAndTheReason) {
    audiotest::ScratchDir dir;
    // A well-formed RIFF header whose size, 4, covers only the WAVE tag: no format or data chunk
    // follows.
    std::vector<uint8_t> riffOnly{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Starts with the Ogg page signature, so it is taken for Ogg and fails only when read as a
    // stream. The plain text below also gets an .ogg name but a different reason, so the content
    // decides, not the extension.
    std::vector<uint8_t> oggJunk{'O', 'g', 'g', 'S', 0, 2, 9, 9, 9, 9, 9, 9, 9, 9};
    std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    std::vector<uint8_t> wav = audiotest::Wav16(22050, 1, 4000);
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 30);  // cut inside the format chunk
    struct Case {
        const char* file;
        const std::vector<uint8_t>* bytes;  // null: the file does not exist
        const char* reason;
    };
    const std::vector<uint8_t> empty;
    // Valid headers around zero frames: this file parses, and is refused for being empty of sound.
    const std::vector<uint8_t> silentWav = audiotest::Wav(22050, 1, 16, {});
    const Case cases[] = {
        {"missing.wav", nullptr, "cannot open"},
        {"empty.wav", &empty, "the file is empty"},
        {"notes.ogg", &text, "neither a WAV nor an Ogg Vorbis file"},
        {"header.wav", &riffOnly, "not a readable WAV file"},
        {"cut.wav", &truncated, "not a readable WAV file"},
        {"junk.ogg", &oggJunk, "not a readable Ogg Vorbis stream"},
        {"silent.wav", &silentWav, "contains no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // PathOf only names a file without writing it, which gives the loader a path that can't be
        // opened.
        std::string path = c.bytes ? dir.Write(c.file, *c.bytes) : dir.PathOf(c.file);
        std::string error;
        EXPECT_EQ(LoadAudioClip(path, error), nullptr);
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipErrors, TheLoaderLogsTheReason) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&](LogLevel level, const std::string& m) {
        // Only errors are kept, so messages of other levels can't upset the count of one.
        if (level == LogLevel::Error) lines.push_back(m);
    });
    EXPECT_EQ(LoadAudioClip("/no/such/folder/boom.ogg"), nullptr);
    // The old sink goes back before the ASSERT, which returns from the test on failure. The lambda
    // refers to the local lines and must not outlive them.
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/no/such/folder/boom.ogg"), std::string::npos);
}

// -- Length-only clips (an engine that is never heard) -----------------------------------

namespace {

// The same file through both loaders: the length-only clip must agree on everything
// but the sound.
void ExpectSameMeasure(const std::string& path) {
    std::string error, lengthError;
    const auto full = LoadAudioClip(path, error);
    const auto measured = LoadAudioClipLength(path, lengthError);
    ASSERT_TRUE(full) << error;
    ASSERT_TRUE(measured) << lengthError;
    EXPECT_EQ(measured->name(), full->name());
    EXPECT_EQ(measured->frequency(), full->frequency());
    EXPECT_EQ(measured->channels(), full->channels());
    EXPECT_EQ(measured->frames(), full->frames());
    EXPECT_EQ(measured->length(), full->length());
    EXPECT_TRUE(measured->samples().empty());
    EXPECT_TRUE(measured->encoded().empty());
}

// A WAV whose data chunk comes after chunks the loader must step over, odd-sized ones
// padded to an even length included.
std::vector<uint8_t> WavWithExtraChunks(int frequency, int frames) {
    std::vector<uint8_t> plain = audiotest::Wav16(frequency, 2, frames);
    std::vector<uint8_t> out(plain.begin(), plain.begin() + 36);  // RIFF header and fmt chunk
    for (const char* extra : {"LIST", "junk"}) {
        out.insert(out.end(), extra, extra + 4);
        Put32(out, 5);
        out.insert(out.end(), {'a', 'b', 'c', 'd', 'e', 0});  // five bytes and the pad byte
    }
    out.insert(out.end(), plain.begin() + 36, plain.end());
    const auto riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riffSize >> (8 * i));
    return out;
}

}  // namespace

TEST_P(AudioClipLoadTest, ALengthOnlyLoadMeasuresTheClipTheDecoderMakes) {
    const WavCase& c = GetParam();
    ExpectSameMeasure(dir.Write(std::string(c.label) + ".wav",
                                audiotest::Wav(c.frequency, c.channels, c.bits, Fill(c), c.formatTag)));
}

TEST(AudioClipLength, EveryKindOfFileIsMeasuredAsTheDecoderMeasuresIt) {
    audiotest::ScratchDir dir;
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"chunks.wav", WavWithExtraChunks(22050, 999)},
        {"tone.ogg", audiotest::OggTone(22050, 1, 4410)},
        {"long.wav", audiotest::Wav16(8000, 1, 8000 * 12)},
        {"long.ogg", audiotest::OggTone(8000, 2, 8000 * 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectSameMeasure(dir.Write(c.file, c.bytes));
    }
}

TEST(AudioClipLength, TheGamesOwnClipsAreMeasuredAsTheDecoderMeasuresThem) {
    int measured = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUORVEX_GENERATED_ASSETS_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        ExpectSameMeasure(entry.path().string());
        ++measured;
    }
    EXPECT_GT(measured, 0) << "no clip under " << QUORVEX_GENERATED_ASSETS_DIR;
}

TEST(AudioClipLength, BadFilesAreRefusedWithTheDecodersReason) {
    audiotest::ScratchDir dir;
    std::vector<uint8_t> wav = audiotest::Wav16(22050, 1, 4000);
    std::vector<uint8_t> cut(wav.begin(), wav.end() - 100);  // the data chunk runs past the end
    std::vector<uint8_t> partFrame = audiotest::Wav(22050, 2, 16, std::vector<uint8_t>(4002, 1));
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty.wav", {}},
        {"header.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"format_only.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
        {"silent.wav", audiotest::Wav(22050, 1, 16, {})},
        {"notes.ogg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"cut.wav", cut},
        {"part_frame.wav", partFrame},
    };
    for (const auto& [file, bytes] : cases) {
        SCOPED_TRACE(file);
        const std::string path = dir.Write(file, bytes);
        std::string error, lengthError;
        const auto full = LoadAudioClip(path, error);
        const auto measured = LoadAudioClipLength(path, lengthError);
        ASSERT_EQ(measured != nullptr, full != nullptr) << error << " / " << lengthError;
        if (full) {
            EXPECT_EQ(measured->frames(), full->frames());
        } else {
            EXPECT_EQ(lengthError, error);
        }
    }
    std::string error;
    EXPECT_EQ(LoadAudioClipLength(dir.PathOf("missing.wav"), error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
