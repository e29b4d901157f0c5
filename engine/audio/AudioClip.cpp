#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MAX_CHANNELS = 8;

void Fail(const std::string& name, const std::string& reason, std::string& error) {
    error = "audio clip '" + name + "': " + reason;
}

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    // The size test comes first, so memcmp never reads past the end of a file shorter than the
    // magic.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool TooLongToDecode(int64_t frames, int frequency) {
    // At 44100 Hz the limit is 441000 frames: a clip of exactly that length is still decoded, one
    // frame more is streamed.
    return static_cast<double>(frames) > static_cast<double>(AudioClip::STREAM_THRESHOLD_SECONDS) * frequency;
}

std::unique_ptr<AudioClip> DecodeWav(const std::string& name, std::vector<uint8_t> bytes, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Fail(name, std::string("not a readable WAV file (") + SDL_GetError() + ")", error);
        return nullptr;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > MAX_CHANNELS || spec.freq <= 0) {
        Fail(name,
             "unsupported layout (" + std::to_string(spec.channels) + " channels at " + std::to_string(spec.freq) +
                 " Hz)",
             error);
        return nullptr;
    }
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const int64_t frames = frameBytes > 0 ? length / frameBytes : 0;
    if (frames == 0) {
        Fail(name, "contains no samples", error);
        return nullptr;
    }
    if (TooLongToDecode(frames, spec.freq))
        return AudioClip::Streamed(name, spec.freq, spec.channels, frames, std::move(bytes));

    // Same rate and channels, only the sample format changes: 16-bit signed, native order.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        Fail(name, std::string("unsupported sample format (") + SDL_GetError() + ")", error);
        return nullptr;
    }
    std::vector<int16_t> samples(static_cast<size_t>(frames) * spec.channels);
    if (cvt.needed) {
        std::vector<Uint8> work(static_cast<size_t>(frames * frameBytes) * std::max(1, cvt.len_mult));
        std::memcpy(work.data(), buffer, static_cast<size_t>(frames * frameBytes));
        cvt.buf = work.data();
        cvt.len = static_cast<int>(frames * frameBytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Fail(name, std::string("cannot convert samples (") + SDL_GetError() + ")", error);
            return nullptr;
        }
        std::memcpy(samples.data(), work.data(), std::min<size_t>(cvt.len_cvt, samples.size() * sizeof(int16_t)));
    } else {
        std::memcpy(samples.data(), buffer, samples.size() * sizeof(int16_t));
    }
    return AudioClip::FromSamples(name, spec.freq, spec.channels, std::move(samples));
}

// Reads an Ogg stream out of memory for the Vorbis decoder.
struct MemoryReader {
    // Borrowed: the vector must neither move nor change while a decoder reads through it.
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto* r = static_cast<MemoryReader*>(self);
        if (size == 0) return 0;
        size_t available = (r->bytes->size() - r->position) / size;
        size_t n = std::min(count, available);
        std::memcpy(out, r->bytes->data() + r->position, n * size);
        r->position += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* r = static_cast<MemoryReader*>(self);
        int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<int64_t>(r->position)
                                            : static_cast<int64_t>(r->bytes->size());
        int64_t target = base + offset;
        if (target < 0 || target > static_cast<int64_t>(r->bytes->size())) return -1;
        r->position = static_cast<size_t>(target);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->position); }
};

std::unique_ptr<AudioClip> DecodeOgg(const std::string& name, std::vector<uint8_t> bytes, std::string& error) {
    MemoryReader reader{&bytes, 0};
    // There is no close callback because the vector owns the memory. Seek and tell make the stream
    // seekable, which ov_pcm_total needs to give a length.
    ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        Fail(name, "not a readable Ogg Vorbis stream", error);
        return nullptr;
    }
    // Set up only after a successful open, as vorbisfile cleans up after a failed one itself.
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&file, &ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    // Link -1 asks for the total over all chained links; an error comes back negative and is
    // caught by the check for no samples.
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (!info || info->channels < 1 || info->channels > MAX_CHANNELS || info->rate <= 0) {
        Fail(name, "unsupported channel layout or rate", error);
        return nullptr;
    }
    if (frames <= 0) {
        Fail(name, "contains no samples", error);
        return nullptr;
    }
    // Copied out because info points into decoder state that owned.reset() frees.
    const int channels = info->channels;
    const int frequency = static_cast<int>(info->rate);
    if (TooLongToDecode(frames, frequency)) {
        owned.reset();  // the decoder reads from `bytes`; release it before moving them
        return AudioClip::Streamed(name, frequency, channels, frames, std::move(bytes));
    }

    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    size_t filled = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    while (filled < samples.size()) {
        int link = 0;
        // Asks for signed 2-byte samples. A call usually delivers less than the space offered,
        // hence the loop.
        long got = ov_read(&file, reinterpret_cast<char*>(samples.data() + filled),
                           static_cast<int>((samples.size() - filled) * sizeof(int16_t)), bigEndian, 2, 1, &link);
        // 0 is the end of the stream; if it comes before the announced total, what was decoded so
        // far is kept.
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a recoverable gap in the data
        if (got < 0) {
            Fail(name, "corrupt audio data after " + std::to_string(filled / channels) + " frames", error);
            return nullptr;
        }
        // Each link of a chained stream may have its own layout, but a clip has a single rate and
        // channel count, so the link just read is compared with the first values.
        const vorbis_info* linkInfo = ov_info(&file, link);
        if (!linkInfo || linkInfo->channels != channels || linkInfo->rate != info->rate) {
            Fail(name, "chained streams with different layouts are not supported", error);
            return nullptr;
        }
        // got is in bytes and filled in single values: 4096 bytes add 2048 values, which is 1024
        // stereo frames.
        filled += static_cast<size_t>(got) / sizeof(int16_t);
    }
    // Trims the unfilled tail, so that the frame count covers only decoded sound.
    samples.resize(filled);
    if (filled == 0) {
        Fail(name, "contains no samples", error);
        return nullptr;
    }
    return AudioClip::FromSamples(name, frequency, channels, std::move(samples));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    // make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_channels = channels;
    // Counts whole frames only: 7 values in 2 channels make 3 frames. With no channels the count
    // is 0, and AudioBackend::Play refuses such a clip.
    clip->_frames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    clip->_samples = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Streamed(std::string name, int frequency, int channels, int64_t frames,
                                               std::vector<uint8_t> encoded) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_channels = channels;
    // Taken from the caller, since the encoded bytes are not examined here.
    clip->_frames = frames;
    clip->_streamed = true;
    clip->_encoded = std::move(encoded);
    return clip;
}

AudioClip::~AudioClip() {
    Audio::ReleaseClip(*this);
    --s_live;
}

const std::vector<std::string>& AudioClipExtensions() {
    static const std::vector<std::string> extensions{".ogg", ".wav"};
    return extensions;
}

std::unique_ptr<AudioClip> DecodeAudioClip(const std::string& name, std::vector<uint8_t> bytes, std::string& error) {
    if (StartsWith(bytes, "RIFF") || StartsWith(bytes, "RIFX")) return DecodeWav(name, std::move(bytes), error);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(name, std::move(bytes), error);
    // An empty file matches no magic and ends up here too; the test only selects the clearer
    // message.
    Fail(name, bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file", error);
    return nullptr;
}

std::unique_ptr<AudioClip> LoadAudioClip(const std::string& filePath, std::string& error) {
    std::FILE* f = std::fopen(filePath.c_str(), "rb");
    if (!f) {
        Fail(filePath, std::string("cannot open (") + std::strerror(errno) + ")", error);
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    // Sized once from the file (music is megabytes), then read on to the end in case it grew.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) bytes.reserve(static_cast<size_t>(size));
        std::fseek(f, 0, SEEK_SET);
    }
    uint8_t chunk[16384];
    size_t n = 0;
    for (;;) {
        const size_t at = bytes.size();
        if (bytes.capacity() > at) {
            bytes.resize(bytes.capacity());
            n = std::fread(bytes.data() + at, 1, bytes.size() - at, f);
            bytes.resize(at + n);
        } else {
            n = std::fread(chunk, 1, sizeof chunk, f);
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        if (n == 0) break;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Fail(filePath, "read error", error);
        return nullptr;
    }
    return DecodeAudioClip(filePath, std::move(bytes), error);
}

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The layout and length of a plain PCM WAV file read from its chunk headers alone, as
// the decoder would find them: false for anything else (another encoding, a chunk that
// runs past the end of the file, no samples), which is then decoded in full.
bool PlainWavLength(std::FILE* f, int& frequency, int& channels, int64_t& frames) {
    uint8_t head[12];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    long at = 12;
    bool haveFormat = false;
    int blockAlign = 0;
    while (at + 8 <= size) {
        uint8_t chunk[24];
        if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, f) != 8) return false;
        const uint32_t length = Le32(chunk + 4);
        const long body = at + 8;
        if (static_cast<int64_t>(body) + length > size) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || std::fread(chunk + 8, 1, 16, f) != 16) return false;
            const uint16_t format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            frequency = static_cast<int>(Le32(chunk + 12));
            blockAlign = Le16(chunk + 20);
            const int bits = Le16(chunk + 22);
            if (format != 1 || (bits != 8 && bits != 16 && bits != 32) || channels < 1 || channels > MAX_CHANNELS ||
                frequency <= 0 || blockAlign != bits / 8 * channels)
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // A part-frame at the end is the decoder's to judge.
            if (length % static_cast<uint32_t>(blockAlign) != 0) return false;
            frames = length / static_cast<uint32_t>(blockAlign);
            return frames > 0;
        }
        at = body + static_cast<long>(length) + (length & 1);  // chunks are padded to even sizes
    }
    return false;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name, int frequency, int channels, int64_t frames) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_channels = channels;
    clip->_frames = frames;
    return clip;
}

std::unique_ptr<AudioClip> LoadAudioClipLength(const std::string& filePath, std::string& error) {
    if (std::FILE* f = std::fopen(filePath.c_str(), "rb")) {
        int frequency = 0, channels = 0;
        int64_t frames = 0;
        const bool plain = PlainWavLength(f, frequency, channels, frames);
        std::fclose(f);
        if (plain) return AudioClip::Silent(filePath, frequency, channels, frames);
    }
    std::unique_ptr<AudioClip> clip = LoadAudioClip(filePath, error);
    if (!clip) return nullptr;
    return AudioClip::Silent(clip->name(), clip->frequency(), clip->channels(), clip->frames());
}

std::unique_ptr<AudioClip> LoadAudioClip(const std::string& filePath) {
    std::string error;
    auto clip = LoadAudioClip(filePath, error);
    if (!clip) Log::Error(error);
    return clip;
}

}  // namespace engine
