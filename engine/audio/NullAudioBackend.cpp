/*
 * Simulates voices by the clock and logs each started play in a fixed ring of records. StartSlot
 * fills both the slot's end time and the next log record, and the query methods read the ring
 * backwards from `_next` and `_total`. Volume changes after the start do not reach the log.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Room for a resource path in every record, so assigning a name does not allocate.
constexpr size_t NAME_RESERVE = 128;

}  // namespace

NullAudioBackend::NullAudioBackend() {
    _log.resize(LOG_CAPACITY);
    for (AudioPlayRecord& r : _log) r.clip.reserve(NAME_RESERVE);
}

NullAudioBackend& NullAudioBackend::Install() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move empties the pointer; the object itself stays where it is.
    NullAudioBackend& ref = *backend;
    Audio::SetBackend(std::move(backend));
    return ref;
}

bool NullAudioBackend::StartSlot(AudioVoice voice, const AudioClip& clip, bool loop, float volume) {
    _slots[voice.slot] = Sounding{true, loop, Time::unscaledTimeAsDouble + static_cast<double>(clip.length())};
    AudioPlayRecord& r = _log[_next];
    r.clip.assign(clip.name());
    r.loop = loop;
    r.volume = volume;
    r.voice = voice;
    _next = (_next + 1) % LOG_CAPACITY;
    ++_total;
    return true;
}

void NullAudioBackend::StopSlot(int slot) { _slots[slot] = Sounding{}; }

// Nothing clears a slot when its clip runs out; the end is worked out on each query. A 0.5 s clip
// started at 2.0 sounds at 2.4 and no longer at 2.5.
bool NullAudioBackend::SlotSounding(int slot) const {
    const Sounding& s = _slots[slot];
    return s.active && (s.loop || Time::unscaledTimeAsDouble < s.endsAt);
}

std::vector<AudioPlayRecord> NullAudioBackend::plays() const {
    // After 3 plays, `_next` is 3 and reading starts at index 0. After 1030, `_next` is 6 and all
    // 1024 records are kept, so the oldest is at index 6.
    const size_t kept = _total < LOG_CAPACITY ? static_cast<size_t>(_total) : LOG_CAPACITY;
    std::vector<AudioPlayRecord> out;
    out.reserve(kept);
    for (size_t i = 0; i < kept; ++i) out.push_back(_log[(_next + LOG_CAPACITY - kept + i) % LOG_CAPACITY]);
    return out;
}

// Points into the ring, so later plays eventually overwrite the record. Adding LOG_CAPACITY before
// subtracting 1 makes `_next` 0 wrap to index 1023.
const AudioPlayRecord* NullAudioBackend::lastPlay() const {
    return _total == 0 ? nullptr : &_log[(_next + LOG_CAPACITY - 1) % LOG_CAPACITY];
}

int NullAudioBackend::CountPlays(std::string_view clip) const {
    const size_t kept = _total < LOG_CAPACITY ? static_cast<size_t>(_total) : LOG_CAPACITY;
    int n = 0;
    for (size_t i = 0; i < kept; ++i)
        if (_log[(_next + LOG_CAPACITY - kept + i) % LOG_CAPACITY].clip == clip) ++n;
    return n;
}

// Only the counters are reset: the records keep their string buffers for reuse, and sounding slots
// carry on.
void NullAudioBackend::ClearLog() {
    _next = 0;
    _total = 0;
}

}  // namespace engine
