/*
 * Does the bookkeeping of voices, while derived backends make the sound through the slot
 * functions. Play picks a slot, starts it and returns the slot with a fresh generation; calls that
 * take a handle pass it through Find, which rejects one whose generation differs or whose slot has
 * gone silent. A voice that ends by itself is not cleared: its record stays until the slot is
 * reused or cleared.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Shared by every backend, so that a handle from one never names a voice of another.
uint32_t g_lastGeneration = 0;

uint32_t NextGeneration() {
    // 0 means "none", so the counter skips it on wrap-around: after 4294967295 comes 1.
    if (++g_lastGeneration == 0) ++g_lastGeneration;
    return g_lastGeneration;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

const AudioBackend::Voice* AudioBackend::Find(AudioVoice voice) const {
    if (voice.IsNone() || voice.slot >= static_cast<uint32_t>(VOICE_COUNT)) return nullptr;
    const Voice& v = _voices[voice.slot];
    if (v.generation != voice.generation || !SlotSounding(static_cast<int>(voice.slot))) return nullptr;
    return &v;
}

int AudioBackend::ChooseSlot() const {
    for (int i = 0; i < VOICE_COUNT; ++i)
        if (_voices[i].generation == 0 || !SlotSounding(i)) return i;
    // All busy: steal the oldest one-shot, so a burst of effects never cuts the music.
    int oldest = -1;
    // If looping music has order 1 and effects hold orders 2 to 32, oldest ends at order 2 and
    // oldestAny at order 1, so the effect is stolen.
    int oldestAny = 0;
    for (int i = 0; i < VOICE_COUNT; ++i) {
        if (_voices[i].order < _voices[oldestAny].order) oldestAny = i;
        if (!_voices[i].loop && (oldest < 0 || _voices[i].order < _voices[oldest].order)) oldest = i;
    }
    return oldest >= 0 ? oldest : oldestAny;
}

AudioVoice AudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    if (clip.frames() <= 0) return {};
    const int slot = ChooseSlot();
    Voice& v = _voices[slot];
    if (v.generation != 0) StopSlot(slot);
    v = Voice{};
    volume = Clamp01(volume);
    const AudioVoice voice{static_cast<uint32_t>(slot), NextGeneration()};
    // The record is filled only once the device has accepted the clip. On failure the slot keeps
    // generation 0 and counts as free, though a stolen voice is already gone.
    if (!StartSlot(voice, clip, loop, volume)) return {};
    v.generation = voice.generation;
    v.clip = &clip;
    v.loop = loop;
    v.volume = volume;
    v.order = ++_plays;
    return voice;
}

void AudioBackend::Stop(AudioVoice voice) {
    if (!Find(voice)) return;
    StopSlot(static_cast<int>(voice.slot));
    _voices[voice.slot] = Voice{};
}

void AudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (!Find(voice)) return;
    Voice& v = _voices[voice.slot];
    volume = Clamp01(volume);
    if (v.volume == volume) return;
    v.volume = volume;
    SetSlotVolume(static_cast<int>(voice.slot), volume);
}

bool AudioBackend::IsPlaying(AudioVoice voice) const { return Find(voice) != nullptr; }

float AudioBackend::VolumeOf(AudioVoice voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

const AudioClip* AudioBackend::ClipOf(AudioVoice voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip : nullptr;
}

void AudioBackend::StopAll() {
    for (int i = 0; i < VOICE_COUNT; ++i) {
        if (_voices[i].generation != 0) StopSlot(i);
        _voices[i] = Voice{};
    }
}

int AudioBackend::playingCount() const {
    int n = 0;
    for (int i = 0; i < VOICE_COUNT; ++i)
        if (_voices[i].generation != 0 && SlotSounding(i)) ++n;
    return n;
}

void AudioBackend::Release(const AudioClip& clip) {
    for (int i = 0; i < VOICE_COUNT; ++i) {
        // Matches ended voices too, since their records still point at the clip that is about to
        // go away.
        if (_voices[i].clip != &clip) continue;
        if (_voices[i].generation != 0) StopSlot(i);
        _voices[i] = Voice{};
    }
}

}  // namespace engine
