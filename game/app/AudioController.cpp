#include "game/app/AudioController.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(AudioController, BaseController) {}

namespace {
// The music fade of StopBackgroundMusic.
constexpr float FADE_SECONDS = 0.5f;
// How long the coin routine lives after playing its clip.
constexpr float COIN_SECONDS = 0.07f;
}  // namespace

const DataGame& AudioController::Switches() { return DataManager::Instance().Record(); }

void AudioController::PlaySound(std::string_view audioName) {
    if (AudioController* audio = GameController::AudioController.get()) audio->PlayOneShot(audioName);
}

engine::AudioSource* AudioController::Source() {
    if (engine::AudioSource* s = _source.get()) return s;
    engine::AudioSource* s = GetComponent<engine::AudioSource>();
    if (!s) {
        s = gameObject()->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
    }
    _source = s;
    return s;
}

const engine::AudioClip* AudioController::Clip(std::string_view audioName) {
    if (auto it = AudioClips.find(audioName); it != AudioClips.end()) return it->second;
    // A miss is looked up again next time (Resources logs a missing path once).
    const std::string path(audioName);
    const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
    if (clip) AudioClips.emplace(path, clip);
    return clip;
}

bool AudioController::CheckClipExist(std::string_view audioName) { return Clip(audioName) != nullptr; }

void AudioController::PlayOneShot(std::string_view audioName) {
    if (!Switches().IsSound || !CheckClipExist(audioName)) return;
    const engine::AudioClip* clip = Clip(audioName);
    if (audioName == AUDIO::EFFECT_COIN) {
        StopAllCoroutines();
        StartCoroutine(PlayCoin(clip));
        return;
    }
    Source()->PlayOneShot(clip);
}

engine::Routine AudioController::PlayCoin(const engine::AudioClip* clip) {
    Source()->PlayOneShot(clip);
    co_await engine::WaitForSeconds(COIN_SECONDS);
}

void AudioController::PlayLoop(std::string_view audioName) {
    engine::AudioSource* source = Source();
    _musicFade.Kill();
    source->SetVolume(1.0f);
    if (!Switches().IsMusic) {
        // Music is off: a loop cut short by the cancelled fade must not keep sounding
        // at full volume. Only the music slot stops; effects play on.
        source->SetClip(nullptr);
        return;
    }
    const engine::AudioClip* clip = Clip(audioName);
    if (!clip) return;
    source->SetClip(clip);
    source->loop = true;
    source->Play();
}

void AudioController::StopBackgroundMusic(std::string_view /*audioName*/) {
    engine::AudioSource* source = Source();
    _musicFade.Kill();
    // Unscaled, so a fade started while the game is frozen still ends (and stops the music).
    _musicFade =
        engine::Tweens::To(
            source, [] { return 100.0f; }, [source](float v) { source->SetVolume(v / 100.0f); }, 0.0f, FADE_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([source] {
                source->Stop();
                source->SetVolume(1.0f);
            });
}

void AudioController::PlayVibrate() {
    if (Switches().IsVibrate) engine::Haptics::Vibrate();
}

void AudioController::PlayDeadVibrate() {
    if (Switches().IsVibrate) engine::Haptics::HeavyImpact();
}

}  // namespace game
