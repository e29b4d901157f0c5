// A sound as the game names it: a resource loaded from a WAV or Ogg Vorbis file.
//
// Short clips (effects) are decoded once to 16-bit PCM at their own rate and channel
// count; the device backend converts that to its own format on first use. Long
// clips (music) keep their encoded bytes and are streamed while they play, so a
// music loop costs its file size rather than minutes of decoded samples.
//
// What must stay true: a clip never depends on an open audio device (headless runs
// load the same clips and know their lengths), and a clip that dies first tells the
// current backend, which stops its voices and frees its device copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class AudioClip {
public:
    /// Clips longer than this are streamed instead of decoded.
    static constexpr float STREAM_THRESHOLD_SECONDS = 10.0f;

    /// A decoded clip from interleaved 16-bit samples (frames × channels values).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);
    /// A streamed clip over the encoded bytes of a whole file.
    static std::unique_ptr<AudioClip> Streamed(std::string name, int frequency, int channels, int64_t frames,
                                               std::vector<uint8_t> encoded);
    /// A clip with a layout and a length but no sound (see LoadAudioClipLength).
    static std::unique_ptr<AudioClip> Silent(std::string name, int frequency, int channels, int64_t frames);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource path (or file name) it was loaded from.
    const std::string& name() const { return _name; }
    /// Renames the clip; the resource layer names clips by their resource path.
    void SetName(std::string name) { _name = std::move(name); }
    /// Duration in seconds.
    float length() const {
        return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
    }
    /// Sample frames (one value per channel each).
    int64_t frames() const { return _frames; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    /// True when the clip plays from its encoded bytes (see the header comment).
    bool streamed() const { return _streamed; }
    /// Interleaved decoded samples; empty for streamed clips.
    const std::vector<int16_t>& samples() const { return _samples; }
    /// The file's bytes; empty for decoded clips.
    const std::vector<uint8_t>& encoded() const { return _encoded; }

    /// Clips alive in the process.
    static size_t LiveCount() { return s_live; }

private:
    AudioClip() { ++s_live; }
    static inline size_t s_live = 0;
    std::string _name;
    int _frequency = 0;
    int _channels = 0;
    int64_t _frames = 0;
    bool _streamed = false;
    std::vector<int16_t> _samples;
    std::vector<uint8_t> _encoded;
};

/// File extensions the clip loader reads, in the order a resource lookup tries them.
const std::vector<std::string>& AudioClipExtensions();

/// The clip loader: reads a WAV or Ogg Vorbis file (recognised by its content, not
/// its name); on failure logs the reason, naming the file, and returns null.
std::unique_ptr<AudioClip> LoadAudioClip(const std::string& filePath);
/// The same, handing the reason back in `error` instead of logging it.
std::unique_ptr<AudioClip> LoadAudioClip(const std::string& filePath, std::string& error);
/// The clip of a file as an engine that is never heard needs it: its rate, channels and
/// length exactly as LoadAudioClip finds them, but no samples. A plain PCM WAV file is
/// measured from its chunk headers without reading its sound; anything else is decoded
/// and its samples dropped. Refuses what LoadAudioClip refuses, with the same reason.
std::unique_ptr<AudioClip> LoadAudioClipLength(const std::string& filePath, std::string& error);
/// Decodes a clip from a file's bytes already in memory; `name` is used in errors.
std::unique_ptr<AudioClip> DecodeAudioClip(const std::string& name, std::vector<uint8_t> bytes, std::string& error);

template <>
struct IsResource<AudioClip> : std::true_type {
    static constexpr const char* name = "AudioClip";
};

}  // namespace engine
