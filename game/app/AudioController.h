// AudioController: the one place that plays music, sound effects and haptics. It is
// a service of the application root, so it lives across screen switches, and it
// plays everything through the single AudioSource on its object: the music slot
// carries the looping music, one-shots play on top of it, and the source's volume
// scales both (so a music fade-out attenuates the effects played meanwhile too).
//
// The player's switches in the saved record (DataGame.IsMusic, IsSound, IsVibrate)
// gate music, effects and haptics; they are read at each call, so a change in the
// settings takes effect at once. Sounds are named by resource path (AUDIO); a clip
// is loaded on first use and cached. A path with no clip behind it plays nothing and is looked up again at the
// next request, so a clip that appears later is found.
//
// What must stay true:
// - With sound effects off nothing is played as a one-shot, the coin included; with
//   music off no music starts and none keeps sounding; with haptics off nothing
//   vibrates.
// - PlayLoop always cancels a running fade and restores full volume first.
// - Playing a cached clip allocates nothing (heterogeneous lookup by string_view).
// - PlaySound never fails: without the service (a test world, a screen without the
//   root) it plays nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct DataGame;

class AudioController : public BaseController {
public:
    /// Clips loaded so far, by resource path.
    std::map<std::string, const engine::AudioClip*, std::less<>> AudioClips;

    /// Plays the clip once on top of whatever plays, if sound effects are on and the clip exists.
    void PlayOneShot(std::string_view audioName);
    /// The one way game code plays a sound effect: PlayOneShot on the registered audio
    /// service (GameController::AudioController), or nothing when there is none.
    static void PlaySound(std::string_view audioName);
    /// Makes the clip the looping music, from its beginning (if music is on and the clip exists).
    void PlayLoop(std::string_view audioName);
    /// Fades whatever music plays out over FADE_SECONDS (AudioController.cpp), then stops the source;
    /// `audioName` is not consulted.
    void StopBackgroundMusic(std::string_view audioName);
    /// True when the clip is cached or can be loaded (it is then cached).
    bool CheckClipExist(std::string_view audioName);
    /// A short default vibration, if haptics are on (the player's ship is hit).
    void PlayVibrate();
    /// A heavy-impact pulse, if haptics are on (the player's ship is destroyed).
    void PlayDeadVibrate();

    /// The source everything plays on: the one on this object, added if there is none.
    engine::AudioSource* Source();

private:
    /// The saved record, whose IsMusic, IsSound and IsVibrate gate the controller.
    static const DataGame& Switches();
    const engine::AudioClip* Clip(std::string_view audioName);
    engine::Routine PlayCoin(const engine::AudioClip* clip);

    engine::Ref<engine::AudioSource> _source;
    engine::Tween _musicFade;
};

}  // namespace game
