// A sound emitter on a game object: one music slot (Play / Stop, usually looping)
// plus any number of one-shot effects on top of it (PlayOneShot).
//
// What must stay true:
// - `volume` scales everything the source plays, the music and every one-shot,
//   including those already sounding; so a fade-out of the music attenuates the
//   effects played through the same source too. A new value takes effect at once
//   through SetVolume or any play call, and at the latest in this frame's
//   LateUpdate when the field is assigned directly (a tween step runs before it).
// - `mute` silences without stopping; the voices keep their place in time.
// - A source that is not live (disabled, or its object inactive) plays nothing,
//   and disabling or destroying it stops everything it plays.
// Voices are held as backend handles, so a stolen or finished one-shot is simply
// forgotten; the source allocates nothing per play.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    /// The clip of the music slot.
    const AudioClip* clip = nullptr;
    /// Whether Play repeats the clip until stopped.
    bool loop = false;
    /// 0 to 1; scales the music and the one-shots alike.
    float volume = 1.0f;
    bool mute = false;
    /// Plays `clip` each time the source becomes live.
    bool playOnAwake = true;

    /// Starts `clip` in the music slot from its beginning (restarting it if it plays).
    void Play();
    /// Stops the music and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    /// True while the music slot sounds.
    bool isPlaying() const;
    /// One-shots of this source still sounding.
    int oneShotsPlaying() const;
    /// Changes the music slot's clip; a different clip stops the music that plays.
    void SetClip(const AudioClip* newClip);
    /// Sets `volume` and applies it to everything playing now.
    void SetVolume(float value);

    // Becoming live plays `clip` when playOnAwake is set; stopping being live stops
    // everything; LateUpdate applies a `volume` or `mute` assigned during the frame.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct OneShot {
        AudioVoice voice;
        float scale = 1.0f;
        uint64_t order = 0;
    };
    float Effective(float scale) const;
    void ApplyVolume();
    bool CanPlay(const char* what) const;

    AudioVoice _music;
    std::array<OneShot, AudioBackend::VOICE_COUNT> _oneShots{};
    uint64_t _oneShotOrder = 0;
    float _appliedVolume = 1.0f;
    bool _appliedMute = false;
};

}  // namespace engine
