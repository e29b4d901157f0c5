/*
 * Turns a source's fields and play calls into voices on the current audio backend. Play and
 * PlayOneShot first check that the source is live, then bring sounding voices up to date with
 * `volume` and `mute`, then start a new voice and keep its handle. ApplyVolume pushes changed
 * levels to those handles, and LateUpdate calls it when a field differs from the last applied
 * value. Disabling goes through Stop, which clears the handles.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

QV_COMPONENT(AudioSource, Behaviour) {
    f.Add("clip", &AudioSource::clip)
        .Add("loop", &AudioSource::loop)
        .Add("volume", &AudioSource::volume)
        .Add("mute", &AudioSource::mute)
        .Add("playOnAwake", &AudioSource::playOnAwake);
}

// Only `volume` is capped at 1; the scale is merely kept from going negative, so volume 0.8 with
// scale 1.5 gives 1.2.
float AudioSource::Effective(float scale) const {
    if (mute) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::ApplyVolume() {
    // The raw field is remembered, not the clamped level: with `volume` at 1.5 a stored 1.0 would
    // differ every frame and reapply endlessly.
    _appliedVolume = volume;
    _appliedMute = mute;
    AudioBackend& backend = Audio::backend();
    backend.SetVolume(_music, Effective(1.0f));
    for (const OneShot& s : _oneShots) backend.SetVolume(s.voice, Effective(s.scale));
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + gameObject()->name + "': " + what +
                 " ignored, the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = Audio::backend();
    backend.Stop(_music);
    _music = {};
    if (!clip) return;  // nothing to play; a clip that failed to load was reported by its loader
    // The new voice gets its level from Play below; this is for one-shots already sounding, which
    // would otherwise lag until LateUpdate.
    if (volume != _appliedVolume || mute != _appliedMute) ApplyVolume();
    _music = backend.Play(*clip, loop, Effective(1.0f));
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::backend();
    backend.Stop(_music);
    _music = {};
    for (OneShot& s : _oneShots) {
        backend.Stop(s.voice);
        s = OneShot{};
    }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    if (volume != _appliedVolume || mute != _appliedMute) ApplyVolume();
    AudioBackend& backend = Audio::backend();
    const AudioVoice voice = backend.Play(*oneShot, false, Effective(volumeScale));
    if (voice.IsNone()) return;
    // Reuse a finished entry; with all still sounding (more than a backend has voices
    // cannot be), forget the oldest.
    OneShot* slot = &_oneShots[0];
    // The first entry that no longer sounds wins and ends the search. Otherwise the lowest order
    // is kept: orders 5, 3, 4 pick the second entry. The entry stores the scale, not the final
    // level, so a later volume change can be recomputed.
    for (OneShot& s : _oneShots) {
        if (!backend.IsPlaying(s.voice)) {
            slot = &s;
            break;
        }
        if (s.order < slot->order) slot = &s;
    }
    *slot = OneShot{voice, std::max(volumeScale, 0.0f), ++_oneShotOrder};
}

bool AudioSource::isPlaying() const { return Audio::backend().IsPlaying(_music); }

int AudioSource::oneShotsPlaying() const {
    const AudioBackend& backend = Audio::backend();
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [&](const OneShot& s) { return backend.IsPlaying(s.voice); }));
}

// Setting the same clip leaves the music running. A different one stops it but does not start the
// new clip; the caller must call Play.
void AudioSource::SetClip(const AudioClip* newClip) {
    if (newClip == clip) return;
    Audio::backend().Stop(_music);
    _music = {};
    clip = newClip;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioSource::OnEnable() {
    // Play refuses when the source is not live, so the live flag must already be set when this
    // hook runs.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (volume != _appliedVolume || mute != _appliedMute) ApplyVolume();
}

}  // namespace engine
