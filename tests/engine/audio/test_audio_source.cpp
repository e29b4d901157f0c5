// AudioSource on the null backend: the music slot and one-shots on top of it, the
// volume that scales both (already sounding ones included), mute, stop, missing
// clips, liveness, voice stealing, and clips or backends that go away mid-play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

using namespace engine;

namespace {

// Makes a mono clip at 22050 Hz with a constant sample value. The tests depend on its name and
// length, not on how it sounds: 0.1 s is 2205 samples, 2 s is 44100.
std::unique_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    return AudioClip::FromSamples(name, 22050, 1, std::vector<int16_t>(static_cast<size_t>(22050 * seconds), 100));
}

// Gives each test a fresh null backend, one live source and three clips of different lengths. The
// null backend logs each play and lets its voices run out as the engine is stepped, so tests check
// times without waiting for them.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before any source exists, so that plays started by the tests land in this
        // backend's log.
        audio = &NullAudioBackend::Install();
        object = GameObject::Create("AudioController");
        source = object->AddComponent<AudioSource>();
    }
    // Runs before the fixture's members are destroyed, so the backend is swapped out while the
    // engine and the clips still exist.
    void TearDown() override { Audio::SetBackend(nullptr); }
    // Advances simulated time by n steps of 1/60 s: 60 frames are one second, 6 frames the length
    // of the coin.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    // Play takes no arguments and uses the source's fields, so clip and loop are set first.
    void PlayMusic() {
        source->clip = music.get();
        source->loop = true;
        source->Play();
    }
    // Looks a voice up by its place in the play log, counted from 0. When PlayMusic comes first,
    // the music is 0 and the first one-shot is 1. at() throws for a play that was never logged.
    AudioVoice VoiceOfPlay(size_t index) const { return audio->plays().at(index).voice; }

    // Declared first and therefore destroyed last, after the clips.
    Engine engine;
    NullAudioBackend* audio = nullptr;
    std::unique_ptr<AudioClip> music = Tone("Audios/ss_menu", 2.0f);
    std::unique_ptr<AudioClip> coin = Tone("Audios/Effect/coin01", 0.1f);
    std::unique_ptr<AudioClip> boom = Tone("Audios/Effect/explosion2", 0.5f);
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, MusicLoopsAndOneShotsPlayOnTopOfIt) {
    PlayMusic();
    source->PlayOneShot(coin.get(), 0.5f);
    ASSERT_EQ(audio->playCount(), 2u);
    auto plays = audio->plays();
    EXPECT_EQ(plays[0].clip, "Audios/ss_menu");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(plays[1].clip, "Audios/Effect/coin01");
    EXPECT_FALSE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot does not take the music slot";
    EXPECT_EQ(source->oneShotsPlaying(), 1);

    Frames(12);  // 0.2 s: the coin is over
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_TRUE(source->isPlaying());
    // 12 + 180 frames make 3.2 s, so the 2 s clip has wrapped around once.
    Frames(180);  // past the end of the 2 s music
    EXPECT_TRUE(source->isPlaying()) << "looping music outlasts its clip";
}

TEST_F(AudioSourceTest, TheMusicSlotWithoutLoopEndsWithItsClipAndPlayRestarts) {
    source->clip = music.get();
    source->Play();
    source->Play();
    EXPECT_EQ(audio->playCount(), 2u);
    EXPECT_EQ(audio->playingCount(), 1) << "Play restarts the slot instead of stacking";
    // One second in, halfway through the clip. The next 66 frames bring the total to 126, or 2.1
    // s: six frames past the end, so rounding in the summed steps can't decide the result.
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    Frames(66);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesTheMusicAndEveryOneShotAlreadySounding) {
    PlayMusic();
    source->PlayOneShot(boom.get(), 0.5f);
    const AudioVoice musicVoice = VoiceOfPlay(0);
    const AudioVoice boomVoice = VoiceOfPlay(1);

    // A fade step assigns the field; the new volume holds within the same frame.
    source->volume = 0.4f;
    // Assigning the field calls nothing, so voices already sounding take the new volume during the
    // step. The one-shot gets 0.4 * 0.5 = 0.2.
    Frames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(musicVoice), 0.4f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(boomVoice), 0.2f);
    source->PlayOneShot(coin.get());
    EXPECT_FLOAT_EQ(audio->lastPlay()->volume, 0.4f) << "new one-shots start at the source's volume";

    // Unlike the bare field, SetVolume reaches the sounding voices at once; no frame is stepped
    // before the checks.
    source->SetVolume(0.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(musicVoice), 0.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(boomVoice), 0.0f);
    EXPECT_TRUE(audio->IsPlaying(boomVoice)) << "silence is not a stop";
    // Coming back from zero shows that a one-shot's scale is stored apart from the resulting
    // volume. Rescaling the last product would leave it stuck at 0.
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(musicVoice), 1.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(boomVoice), 0.5f) << "each one-shot keeps its own scale";
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndRestoresEveryScale) {
    PlayMusic();
    source->mute = true;
    // A new one-shot reads mute as it starts and is silent at once, while the music, already
    // sounding, follows at the next step.
    source->PlayOneShot(boom.get(), 0.5f);
    EXPECT_FLOAT_EQ(audio->lastPlay()->volume, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(VoiceOfPlay(0)), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    source->mute = false;
    Frames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(VoiceOfPlay(0)), 1.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(VoiceOfPlay(1)), 0.5f) << "a one-shot started muted keeps its scale";
}

TEST_F(AudioSourceTest, StopEndsTheMusicAndItsOneShots) {
    PlayMusic();
    for (int i = 0; i < 3; ++i) source->PlayOneShot(boom.get());
    ASSERT_EQ(audio->playingCount(), 4);
    source->Stop();
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    source->Stop();  // stopping what is stopped is harmless
}

// Each row makes its own object and tries one way of playing that must have no effect. A missing
// clip is passed over in silence; a source that isn't live costs one warning.
TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrALiveSource) {
    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Warning) warnings.push_back(m);
    });
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table can't capture; the source and clip
        // are passed in instead.
        void (*act)(AudioSource*, const AudioClip*);
        bool warns;
    };
    const Case cases[] = {
        {"Play without a clip", [](AudioSource* s, const AudioClip*) { s->Play(); }, false},
        {"PlayOneShot of a missing clip", [](AudioSource* s, const AudioClip*) { s->PlayOneShot(nullptr); }, false},
        {"Play on a disabled source",
         [](AudioSource* s, const AudioClip* c) {
             // The clip is set first, so that being disabled is the only thing that keeps this
             // source from playing.
             s->clip = c;
             s->SetEnabled(false);
             s->Play();
         },
         true},
        {"PlayOneShot on an inactive object",
         [](AudioSource* s, const AudioClip* c) {
             s->gameObject()->SetActive(false);
             s->PlayOneShot(c);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        warnings.clear();
        // The object is named after the row, which lets the check below find that name in the
        // warning.
        auto* go = GameObject::Create(c.label);
        auto* s = go->AddComponent<AudioSource>();
        c.act(s, boom.get());
        // The backend is shared by all rows, so the count stays at zero only if no earlier row
        // played either.
        EXPECT_EQ(audio->playCount(), 0u);
        EXPECT_FALSE(s->isPlaying());
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_NE(warnings[0].find(c.label), std::string::npos) << "names the object";
        }
    }
    Log::SetSink(old);
}

TEST_F(AudioSourceTest, SetClipStopsTheMusicOnlyWhenTheClipChanges) {
    PlayMusic();
    source->SetClip(music.get());
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(boom.get());
    // The slot is stopped and holds the coin afterwards, but the coin isn't started: that takes a
    // call to Play.
    source->SetClip(coin.get());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 1) << "effects are not the music slot";
    EXPECT_EQ(source->clip, coin.get());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenLiveAndDeactivationStopsEverything) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        // Both passes use the same backend, so the log is emptied to let each count its plays from
        // zero.
        audio->ClearLog();
        auto* go = GameObject::Create("Ambience");
        // Deactivated before the component is added, so the fields can be set before the source
        // first becomes live. On an active object playOnAwake would be set too late.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = music.get();
        s->loop = true;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        EXPECT_EQ(s->isPlaying(), playOnAwake);
        s->PlayOneShot(boom.get());
        go->SetActive(false);
        EXPECT_EQ(audio->playingCount(), 0);
        go->SetActive(true);
        // With playOnAwake the three plays are the music, the one-shot and the music again on
        // reactivation. Without it only the one-shot was played.
        EXPECT_EQ(audio->playCount(), playOnAwake ? 3u : 1u) << "plays again each time it becomes live";
        // Destroy takes effect at the end of the frame, so a step is needed to clear the object
        // before the next pass.
        Destroy(go);
        Frames(1);
    }
}

TEST_F(AudioSourceTest, InstantiatedSourcesCarryTheirFieldsAndPlayOnAwake) {
    source->clip = boom.get();
    source->volume = 0.3f;
    // The original is live already, so setting this now starts nothing on it. The single play
    // counted below belongs to the copy.
    source->playOnAwake = true;
    GameObject* copy = Instantiate(object);
    auto* s = copy->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip, boom.get());
    ASSERT_EQ(audio->playCount(), 1u);
    EXPECT_FLOAT_EQ(audio->lastPlay()->volume, 0.3f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSoundsAtTheEndOfTheFrame) {
    PlayMusic();
    source->PlayOneShot(boom.get());
    Destroy(object);
    // Destruction is deferred, so both sounds are still on until the frame ends.
    EXPECT_EQ(audio->playingCount(), 2);
    Frames(1);
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, ABurstOfOneShotsStealsTheOldestButNeverTheMusic) {
    PlayMusic();
    const int extra = 8;
    const int burst = AudioBackend::VOICE_COUNT + extra;
    for (int i = 0; i < burst; ++i) source->PlayOneShot(boom.get());
    EXPECT_EQ(audio->playCount(), static_cast<uint64_t>(burst + 1)) << "every request is a play";
    EXPECT_EQ(audio->playingCount(), AudioBackend::VOICE_COUNT);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), AudioBackend::VOICE_COUNT - 1);
    for (int i = 1; i <= burst; ++i) EXPECT_EQ(audio->IsPlaying(VoiceOfPlay(i)), i > extra + 1) << "one-shot " << i;
}

TEST_F(AudioSourceTest, ACoinRetriggeredFasterThanItsLengthOverlapsItself) {
    // The coin lasts 0.1 s and is asked for every 0.07 s: two may sound at once.
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Frames 0, 4, ... 56 make 15 plays. A coin lasts 6 frames, so it overlaps the next one
        // for two and is over before the third starts at frame 8.
        if (frame % 4 == 0) source->PlayOneShot(coin.get());
        // Sampled right after a possible play and before the step, when the overlap is at its
        // largest.
        most = std::max(most, source->oneShotsPlaying());
        Frames(1);
    }
    EXPECT_EQ(audio->CountPlays("Audios/Effect/coin01"), 15);
    EXPECT_EQ(most, 2);
}

TEST_F(AudioSourceTest, AClipDestroyedWhilePlayingFallsSilent) {
    source->PlayOneShot(boom.get());
    PlayMusic();
    // Destroying the clip ends its voice at once; no frame is stepped before the check.
    music.reset();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    source->SetVolume(0.5f);  // touches only voices that still exist
    Frames(1);
}

TEST_F(AudioSourceTest, ReplacingTheBackendSilencesTheOldVoices) {
    PlayMusic();
    // The source still holds a voice of the backend just replaced and must see it as ended. From
    // here the test uses next, not the fixture's audio pointer.
    NullAudioBackend& next = NullAudioBackend::Install();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(next.playCount(), 0u);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(next.playCount(), 1u);
}

TEST(AudioSourceRegistration, AuthoredFieldsAreDeclared) {
    const ComponentType* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    const FieldDesc* clip = type->FindField("clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->type->kind, ValueKind::Resource);
    EXPECT_EQ(clip->type->name, "AudioClip");
    for (const char* name : {"loop", "volume", "mute", "playOnAwake"})
        EXPECT_NE(type->FindField(name), nullptr) << name;
}
