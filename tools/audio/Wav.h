// Sample buffers and 16-bit PCM WAV files, the only file format the tools write.
// What must stay true: a file is written completely or not at all (written beside the
// target and renamed), and reading checks every header field it relies on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

/// The rate every clip is made at.
constexpr int SAMPLE_RATE = 44100;

/// Interleaved floating-point samples in [-1, 1] (values beyond are clipped on writing).
struct Buffer {
    int sampleRate = SAMPLE_RATE;
    int channels = 1;
    std::vector<float> samples;

    /// Frames (samples per channel).
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    /// Length in seconds.
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

/// Rounds to 16-bit PCM, clipping at full scale.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
/// Encodes a buffer as the bytes of a 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav16(const Buffer& buffer);
/// Writes a 16-bit PCM WAV file atomically; throws Error on failure.
void WriteWav16(const std::string& path, const Buffer& buffer);
/// Reads a 16-bit PCM WAV file; throws Error naming the file and the problem.
Buffer ReadWav16(const std::string& path);
/// Reads raw interleaved 32-bit native floats; throws Error on failure.
Buffer ReadRawFloat(const std::string& path, int channels, int sampleRate);
/// Writes bytes atomically (temporary file, then rename); throws Error on failure.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace audio
