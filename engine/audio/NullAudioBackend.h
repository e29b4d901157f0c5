// The backend of headless runs and tests: plays nothing, but keeps the same voices
// as a device would and records every play, so a test can check that a sound was
// (or was not) played, looping or not, and at which volume.
//
// A one-shot "sounds" for its clip's length of unscaled time (Time::unscaledTime,
// which a headless run advances by the fixed step); a loop sounds until stopped.
// The log keeps the most recent LOG_CAPACITY plays in preallocated records, so a
// long balance run neither grows it nor allocates per play. Pausing is only
// remembered: the null clock is the frame clock, which a paused run does not advance.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// One play, as the null backend saw it.
struct AudioPlayRecord {
    /// The clip's name (its resource path).
    std::string clip;
    bool loop = false;
    /// Volume the voice started at (the source's volume times the one-shot's scale).
    float volume = 0.0f;
    AudioVoice voice;
};

class NullAudioBackend final : public AudioBackend {
public:
    /// Plays retained in the log.
    static constexpr size_t LOG_CAPACITY = 1024;

    NullAudioBackend();
    /// Makes a null backend the process-wide one and returns it (tests).
    static NullAudioBackend& Install();

    bool isNull() const override { return true; }

    /// Plays since construction or the last ClearLog, including those no longer retained.
    uint64_t playCount() const { return _total; }
    /// The retained plays, oldest first.
    std::vector<AudioPlayRecord> plays() const;
    /// The latest play, or null when there was none.
    const AudioPlayRecord* lastPlay() const;
    /// Retained plays of the clip named `clip`.
    int CountPlays(std::string_view clip) const;
    void ClearLog();

protected:
    bool StartSlot(AudioVoice voice, const AudioClip& clip, bool loop, float volume) override;
    void StopSlot(int slot) override;
    void SetSlotVolume(int, float) override {}
    bool SlotSounding(int slot) const override;

private:
    struct Sounding {
        bool active = false;
        bool loop = false;
        double endsAt = 0.0;  // unscaled seconds
    };
    std::array<Sounding, VOICE_COUNT> _slots{};
    std::vector<AudioPlayRecord> _log;  // ring of LOG_CAPACITY records
    size_t _next = 0;
    uint64_t _total = 0;
};

}  // namespace engine
