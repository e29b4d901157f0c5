#include "Wav.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Ini.h"

namespace audio {

namespace {

// Emits the low byte first, as RIFF requires, independent of the host's byte order: 0x1234 is
// stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
uint32_t Get16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, 0, "", "cannot be read");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clipping has to come before the cast, because converting an out-of-range double to
        // int16_t is undefined. A sample of 1.0 becomes 32767 and -1.0 becomes -32767; only values
        // beyond -1.0 can reach -32768.
        double v = std::round(static_cast<double>(samples[i]) * 32767.0);
        if (v > 32767.0) v = 32767.0;
        if (v < -32768.0) v = -32768.0;
        pcm[i] = static_cast<int16_t>(v);
    }
    return pcm;
}

std::vector<uint8_t> EncodeWav16(const Buffer& buffer) {
    const std::vector<int16_t> pcm = ToPcm16(buffer.samples);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(buffer.channels);
    const uint32_t rate = static_cast<uint32_t>(buffer.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 44 header bytes less 8 is 36. The data holds
    // two bytes per sample, so its length is even and needs no pad byte.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    return out;
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // An error here is not checked, since a missing directory makes the open below fail and report
    // it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Staying in the target's directory keeps both names on one file system, which the rename
    // depends on.
    const std::string temp = path + ".partial";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) Fail(path, 0, "", "cannot be written");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) Fail(path, 0, "", "write failed");
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // This overwrites `ec`, so the rename's own error code is gone by the time Fail runs.
        fs::remove(temp, ec);
        Fail(path, 0, "", "cannot replace the file");
    }
}

void WriteWav16(const std::string& path, const Buffer& buffer) { WriteFileAtomically(path, EncodeWav16(buffer)); }

Buffer ReadWav16(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Fail(path, 0, "", "not a RIFF/WAVE file");
    }
    Buffer buffer;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = Get32(chunk + 4);
        if (pos + 8 + size > bytes.size()) Fail(path, 0, "", "a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) Fail(path, 0, "fmt", "chunk too short");
            if (Get16(chunk + 8) != 1) Fail(path, 0, "fmt", "not integer PCM");
            buffer.channels = static_cast<int>(Get16(chunk + 10));
            buffer.sampleRate = static_cast<int>(Get32(chunk + 12));
            if (Get16(chunk + 22) != 16) Fail(path, 0, "fmt", "not 16 bits per sample");
            if (buffer.channels < 1 || buffer.channels > 8) Fail(path, 0, "fmt", "bad channel count");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) Fail(path, 0, "data", "comes before the fmt chunk");
            const size_t count = size / 2;
            buffer.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                buffer.samples[i] = static_cast<float>(static_cast<int16_t>(Get16(chunk + 8 + 2 * i)) / 32768.0);
            }
            return buffer;
        }
        pos += 8 + size + (size & 1);
    }
    Fail(path, 0, "data", "no sample data");
}

Buffer ReadRawFloat(const std::string& path, int channels, int sampleRate) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    Buffer buffer;
    buffer.channels = channels;
    buffer.sampleRate = sampleRate;
    // Needs at least one channel. Whole frames only: 20 bytes of stereo give 2 frames, and the
    // last 4 bytes are dropped.
    const size_t frames = bytes.size() / (sizeof(float) * static_cast<size_t>(channels));
    buffer.samples.resize(frames * static_cast<size_t>(channels));
    std::memcpy(buffer.samples.data(), bytes.data(), buffer.samples.size() * sizeof(float));
    return buffer;
}

}  // namespace audio
