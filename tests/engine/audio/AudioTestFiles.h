// Sound files written by the tests themselves: WAV in any PCM or float layout, and
// Ogg Vorbis through the reference encoder, plus a scratch folder to put them in.
#pragma once

#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// Builds small audio files in memory, byte by byte for WAV and through the Vorbis encoder for Ogg,
// and stores them in a temporary folder. Put16 and Put32 write integers low byte first whatever
// the host's byte order, and the WAV builders rest on them. The byte vectors returned by the
// builders can be handed straight to ScratchDir::Write, whose files last only as long as the
// ScratchDir object.
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Shifts out the lowest byte first: 0x01020304 becomes 04 03 02 01.
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

/// A RIFF/WAVE file; `formatTag` 1 is integer PCM, 3 is IEEE float. `data` is the
/// raw little-endian sample bytes (frames × channels × bits / 8).
inline std::vector<uint8_t> Wav(int frequency, int channels, int bits, const std::vector<uint8_t>& data,
                                uint16_t formatTag = 1) {
    std::vector<uint8_t> out;
    // Bytes per frame over all channels: 2 channels of 16 bits give 4. Multiplying before dividing
    // keeps the whole-number result exact.
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    Put32(out, static_cast<uint32_t>(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, formatTag);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
    Put32(out, static_cast<uint32_t>(frequency) * blockAlign);
    Put16(out, static_cast<uint16_t>(blockAlign));
    Put16(out, static_cast<uint16_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

/// `frames` frames of 16-bit PCM, every sample `value`.
inline std::vector<uint8_t> Wav16(int frequency, int channels, int64_t frames, int16_t value = 1000) {
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(frames * channels * 2));
    // The cast keeps the bit pattern of negative values, so -2 is stored as FE FF.
    for (int64_t i = 0; i < frames * channels; ++i) Put16(data, static_cast<uint16_t>(value));
    return Wav(frequency, channels, 16, data);
}

/// Ogg Vorbis of a sine tone (amplitude 0.5), `frames` frames per channel.
inline std::vector<uint8_t> OggTone(int frequency, int channels, int64_t frames, float hz = 440.0f) {
    std::vector<uint8_t> out;
    // The page points into memory owned by the Ogg stream that later calls may reuse, so its bytes
    // are copied at once.
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // The encoder refuses channel and rate combinations it has no mode for; the caller then gets
    // an empty vector.
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.4f) != 0) return {};
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    // A decoder needs these three header packets first and in this order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing closes the header pages even if they are not full, so the audio packets begin on a
    // new page as Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    const int64_t chunk = 1024;
    bool ended = false;
    for (int64_t done = 0; !ended;) {
        // For 2500 frames the passes take 1024, 1024 and 452 frames, and the next gets 0, which
        // signals the end. With no frames at all, the end is signalled at once.
        const int64_t n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (int64_t i = 0; i < n; ++i) {
                // The phase counts from the start of the file, not of the chunk, so the sine has
                // no jump at chunk borders.
                float v = 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(done + i) / frequency);
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        // The encoder holds back input until it has enough for a block, so a chunk may yield no
        // block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(page);
                    // Only the page marked as last ends the outer loop, so packets still held by
                    // the encoder are written out first.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // The block and the encoder state refer to the info structure, so that one is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

/// A folder of its own under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        // The process id separates test programs running at the same time, and the counter
        // separates several folders within one program.
        _path = std::filesystem::temp_directory_path() /
                ("quorvex_audio_" + std::to_string(::getpid()) + "_" + std::to_string(s_counter++));
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        // Passing an error code makes a failed removal go unreported instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    /// Writes `bytes` to `name` in the folder and returns the file's path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::filesystem::path p = _path / name;
        // Binary mode keeps the bytes unchanged, and an existing file of that name is replaced.
        // The stream closes on return, so the caller can open the path right away.
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // Only joins the path and creates nothing, so it can also name a file that does not exist.
    std::string PathOf(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
    static inline int s_counter = 0;
};

}  // namespace audiotest
