// The device backend: SDL2_mixer on the default audio output. Each voice is a mixer
// channel; decoded clips become mixer chunks in the device's format on first use
// (or when prepared), and streamed clips play through the mixer's single music
// stream, so starting a second streamed clip ends the first.
//
// Machines without a sound card (CI, servers) cannot open a device: OpenOrNull()
// then hands back a null backend and says so once in the log.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    /// Opens the default output device; the null backend (logged once per process) when none opens.
    static std::unique_ptr<AudioBackend> OpenOrNull();
    /// Opens the default output device; null, with the reason in `error`, when none opens
    /// (or when another device backend is still open: the mixer is one per process).
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    void Prepare(const AudioClip& clip) override;
    void Release(const AudioClip& clip) override;
    void SetPaused(bool paused) override;

    /// Output rate and channel count of the open device.
    int deviceFrequency() const { return _frequency; }
    int deviceChannels() const { return _channels; }

protected:
    bool StartSlot(AudioVoice voice, const AudioClip& clip, bool loop, float volume) override;
    void StopSlot(int slot) override;
    void SetSlotVolume(int slot, float volume) override;
    bool SlotSounding(int slot) const override;

private:
    SdlMixerBackend() = default;
    struct Copy {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };
    const Copy* CopyOf(const AudioClip& clip);
    Mix_Chunk* MakeChunk(const AudioClip& clip) const;

    std::unordered_map<const AudioClip*, Copy> _copies;
    int _frequency = 0;
    int _channels = 0;
    unsigned short _format = 0;
    int _streamSlot = -1;  // the slot that owns the music stream
};

}  // namespace engine
