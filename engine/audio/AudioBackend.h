// The playing interface between audio sources and the machine: the SDL mixer on a
// real device, or the null backend that plays nothing and records what was asked.
//
// A backend has a fixed number of voices. Each play takes a free voice; when all
// are busy it steals the oldest voice that does not loop (music survives a burst of
// effects), or the oldest of all when every voice loops. A play is named by an
// AudioVoice handle (slot + generation) that reads as "not playing" once the sound
// ended, was stopped or was stolen, so holding a handle is always safe. Generations
// are unique in the process, so a handle never matches a voice of another backend.
//
// Nothing here allocates once a clip has been prepared: voices are a fixed array.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class AudioClip;

/// A play on a backend; generation 0 means "none".
struct AudioVoice {
    uint32_t slot = 0;
    uint32_t generation = 0;
    constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const AudioVoice&) const = default;
};

class AudioBackend {
public:
    /// Voices (mixer channels) of every backend.
    static constexpr int VOICE_COUNT = 32;

    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// True for the backend that plays nothing.
    virtual bool isNull() const { return false; }
    /// Readies a clip for playing (the device copy), so the first play does no work.
    virtual void Prepare(const AudioClip& /*clip*/) {}
    /// Forgets a clip that is being destroyed: stops its voices and frees its copy.
    virtual void Release(const AudioClip& clip);
    /// Suspends (true) or resumes every voice, for the application going to the background.
    virtual void SetPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }

    /// Starts `clip` at `volume` (0 to 1), repeating it until stopped when `loop` is set.
    /// Returns the voice, or none when the clip cannot play.
    AudioVoice Play(const AudioClip& clip, bool loop, float volume);
    /// Stops a voice; a voice that already ended is ignored.
    void Stop(AudioVoice voice);
    /// Changes the volume (0 to 1) of a playing voice.
    void SetVolume(AudioVoice voice, float volume);
    /// True while the voice sounds (or is suspended by SetPaused).
    bool IsPlaying(AudioVoice voice) const;
    /// Volume of a playing voice, 0 when it is not playing.
    float VolumeOf(AudioVoice voice) const;
    /// Clip of a playing voice, null when it is not playing.
    const AudioClip* ClipOf(AudioVoice voice) const;
    /// Stops every voice.
    void StopAll();
    /// Voices sounding now.
    int playingCount() const;

protected:
    // The device side of a voice; a slot is 0 to VOICE_COUNT - 1.
    /// Starts `clip` on `voice.slot`; false when the device cannot play it.
    virtual bool StartSlot(AudioVoice voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopSlot(int slot) = 0;
    virtual void SetSlotVolume(int slot, float volume) = 0;
    /// True while the device still plays what was started on `slot`.
    virtual bool SlotSounding(int slot) const = 0;

private:
    struct Voice {
        uint32_t generation = 0;  // 0: never used or stopped
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 0.0f;
        uint64_t order = 0;  // start order, for stealing
    };
    const Voice* Find(AudioVoice voice) const;
    int ChooseSlot() const;

    std::array<Voice, VOICE_COUNT> _voices{};
    uint64_t _plays = 0;
    bool _paused = false;
};

}  // namespace engine
