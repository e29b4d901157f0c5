// The audio controller on the null audio and haptics backends, with the clips the
// build generates: the saved record's switches that gate sound, music and haptics; the coin-sound
// routine; the music fade and what cancels it; clips that appear late.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/NullHaptics.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/record/Preference.h"

namespace fs = std::filesystem;
using game::AUDIO;
using game::AudioController;

namespace {

// A resource root of its own (one per process: CTest runs cases side by side),
// searched first, where a test can make a clip appear.
fs::path LateRoot() {
    return fs::path(::testing::TempDir()) / ("qv_audio_controller_late_" + std::to_string(getpid()));
}

// Runs while the fixture's members are being initialised, before the engine exists, because the
// engine takes its resource roots from the returned config. Whatever an earlier test left under
// this process's root is wiped first, so a clip that one test made appear can't be found by the
// next. The Effect folder is created here because the late-clip test copies straight into it, and
// a file copy doesn't create missing folders.
engine::EngineConfig Config() {
    fs::remove_all(LateRoot());
    fs::create_directories(LateRoot() / "Audios" / "Effect");
    engine::EngineConfig config;
    config.resourceRoots = {LateRoot().string(), QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

class AudioControllerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine is built first and the
    // two null backends are installed after it. The references audio and haptics then let the
    // tests read what the controller asked for. Keep engine declared above them.
    AudioControllerTest()
        : engine(Config()), audio(engine::NullAudioBackend::Install()), haptics(engine::NullHaptics::Install()) {}
    void SetUp() override {
        // The switches are the saved record's; a fresh record on a store of our own.
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        // The instance is dropped after the store is replaced, so the next call of Instance()
        // builds a record over the new store. A record kept from an earlier test would bring its
        // switches along, for example IsMusic still false.
        game::Preference::DestroyInstance();
        controller = engine::GameObject::Create("Audio")->AddComponent<AudioController>();
        source = controller->Source();
    }
    // The preference instance, the store and the time scale outlive the fixture, so they are put
    // back here. Without the last of these, the test that freezes the game at scale 0 would leave
    // later tests in the same process frozen.
    void TearDown() override {
        game::Preference::DestroyInstance();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Time::timeScale = 1.0f;
        fs::remove_all(LateRoot());
    }
    // Adding 0.5 rounds to the nearest frame before the cast cuts off the fraction: 0.25 s gives
    // 15.5 and so 15 frames, 0.2 s gives 12.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool MusicPlays() const { return source->isPlaying(); }
    static game::DataGame& Record() { return game::Preference::Instance().DataGame; }

    engine::Engine engine;
    engine::NullAudioBackend& audio;
    engine::NullHaptics& haptics;
    AudioController* controller = nullptr;
    engine::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioControllerTest, EveryNameOfTheVocabularyHasItsClip) {
    for (AUDIO::Path path : AUDIO::ALL) {
        EXPECT_TRUE(controller->CheckClipExist(path)) << path;
        const bool music = path == AUDIO::BACKGROUND_PLAY || path == AUDIO::BACKGROUND_MENU;
        EXPECT_TRUE(music || path.starts_with(AUDIO::BASE)) << path << ": an effect lives under BASE";
    }
    EXPECT_EQ(controller->AudioClips.size(), AUDIO::ALL.size()) << "each clip cached once";
    EXPECT_FALSE(source->playOnAwake) << "the source the controller added waits to be told";
}

TEST_F(AudioControllerTest, WithSoundOffNothingPlaysNotEvenTheCoin) {
    Record().IsSound = false;
    // The count is taken before the calls and compared as a difference, so routines that are
    // already running don't matter.
    const size_t routines = engine.routines().liveCount();
    controller->PlayOneShot(AUDIO::EFFECT_EXPLO);
    controller->PlayOneShot(AUDIO::EFFECT_COIN);
    Seconds(0.2f);
    EXPECT_EQ(audio.playCount(), 0u);
    EXPECT_EQ(engine.routines().liveCount(), routines) << "no coin routine either";

    Record().IsSound = true;
    controller->PlayOneShot(AUDIO::EFFECT_EXPLO);
    // Exactly one play also shows that the two sounds refused earlier were dropped, not held back
    // until the switch came on.
    ASSERT_EQ(audio.playCount(), 1u);
    EXPECT_EQ(audio.lastPlay()->clip, AUDIO::EFFECT_EXPLO);
    EXPECT_FALSE(audio.lastPlay()->loop);
}

TEST_F(AudioControllerTest, EachCoinRestartsTheCoinRoutineWhichEndsShortlyAfter) {
    const size_t routines = engine.routines().liveCount();
    controller->PlayOneShot(AUDIO::EFFECT_COIN);
    EXPECT_EQ(audio.CountPlays(AUDIO::EFFECT_COIN), 1);
    EXPECT_EQ(engine.routines().liveCount(), routines + 1);

    // Two frames are about 0.033 s, less than the routine's 0.07 s, so the first routine is still
    // alive when the second coin arrives. With a longer wait it would have ended by itself, and
    // the unchanged count would prove nothing about stopping it.
    engine.StepFrames(2);
    controller->PlayOneShot(AUDIO::EFFECT_COIN);
    EXPECT_EQ(audio.CountPlays(AUDIO::EFFECT_COIN), 2) << "every coin is heard";
    EXPECT_EQ(engine.routines().liveCount(), routines + 1) << "the earlier routine was stopped";

    engine.StepFrames(6);  // 0.1 s > 0.07 s
    EXPECT_EQ(engine.routines().liveCount(), routines);
}

TEST_F(AudioControllerTest, SwitchingMusicOffFadesItOutAndOnStartsItAgainFromTheBeginning) {
    controller->PlayLoop(AUDIO::BACKGROUND_MENU);
    ASSERT_TRUE(MusicPlays());
    EXPECT_TRUE(audio.lastPlay()->loop);
    Seconds(1.0f);

    engine::Time::timeScale = 0.0f;  // the fade runs on real time: it ends in a frozen game too
    controller->StopBackgroundMusic(AUDIO::BACKGROUND_MENU);
    // Fifteen frames are 0.25 s, and a volume near 0.5 there means a fade of about half a second.
    // One frame then moves the volume by about 0.033, so the tolerance of 0.04 allows for being a
    // single frame off.
    Seconds(0.25f);
    EXPECT_NEAR(source->volume, 0.5f, 0.04f);
    EXPECT_TRUE(MusicPlays());
    controller->PlayOneShot(AUDIO::EFFECT_CLICK);
    EXPECT_NEAR(audio.lastPlay()->volume, 0.5f, 0.04f) << "effects share the fading source";
    // Together with the first wait this makes 0.55 s, just past the end of the fade. By then the
    // source must have stopped and its volume must be back at 1, or later effects would be silent.
    Seconds(0.3f);
    EXPECT_FALSE(MusicPlays());
    EXPECT_FLOAT_EQ(source->volume, 1.0f);

    // Read after the click effect, so the increase of one checked below belongs to the loop alone.
    const uint64_t before = audio.playCount();
    controller->PlayLoop(AUDIO::BACKGROUND_MENU);
    EXPECT_TRUE(MusicPlays());
    EXPECT_EQ(audio.playCount(), before + 1) << "a new play, from the start";
    EXPECT_EQ(audio.lastPlay()->clip, AUDIO::BACKGROUND_MENU);
    EXPECT_FLOAT_EQ(audio.lastPlay()->volume, 1.0f);
}

TEST_F(AudioControllerTest, WithMusicOffPlayLoopStillCancelsTheFadeAndRestoresFullVolume) {
    controller->PlayLoop(AUDIO::BACKGROUND_PLAY);
    controller->StopBackgroundMusic(AUDIO::BACKGROUND_PLAY);
    Seconds(0.25f);
    // Makes sure the fade is really under way. If the volume were still 1 here, the check for
    // restored volume would pass without anything being restored.
    ASSERT_LT(source->volume, 0.9f);

    Record().IsMusic = false;
    const uint64_t before = audio.playCount();
    controller->PlayLoop(AUDIO::BACKGROUND_MENU);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_EQ(audio.playCount(), before) << "no clip started";
    EXPECT_FALSE(MusicPlays()) << "and the cut-short loop does not sound on at full volume";
    // Longer than the 0.25 s or so that the fade had left, so a fade still running would have
    // changed the volume by now.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(source->volume, 1.0f) << "the fade is gone";

    controller->PlayOneShot(AUDIO::EFFECT_CLICK);
    EXPECT_FLOAT_EQ(audio.lastPlay()->volume, 1.0f) << "effects play at full volume again";
}

TEST_F(AudioControllerTest, AMissingClipPlaysNothingAndIsLookedUpAgainNextTime) {
    const std::string late = std::string(AUDIO::BASE) + "late_arrival";
    // A loop is started first so that the missing clip has something it could disturb: the later
    // PlayLoop must neither stop this music nor add a play.
    controller->PlayLoop(AUDIO::BACKGROUND_MENU);
    const uint64_t before = audio.playCount();

    EXPECT_FALSE(controller->CheckClipExist(late));
    controller->PlayOneShot(late);
    controller->PlayLoop(late);
    EXPECT_EQ(audio.playCount(), before);
    EXPECT_TRUE(MusicPlays()) << "a loop with no clip changes nothing";
    // A failed lookup must leave no entry behind. A remembered miss would keep the clip silent
    // after its file appears, which is what the second half of the test checks.
    EXPECT_EQ(controller->AudioClips.count(late), 0u);

    fs::copy_file(fs::path(QUORVEX_GENERATED_ASSETS_DIR) / "Audios" / "Effect" / "click_button.wav",
                  LateRoot() / "Audios" / "Effect" / "late_arrival.wav");
    controller->PlayOneShot(late);
    EXPECT_EQ(audio.playCount(), before + 1);
    EXPECT_EQ(audio.lastPlay()->clip, late);
    EXPECT_EQ(controller->AudioClips.count(late), 1u);
}

TEST_F(AudioControllerTest, HapticsFollowTheirSwitch) {
    controller->PlayVibrate();
    controller->PlayDeadVibrate();
    ASSERT_EQ(haptics.calls().size(), 2u);
    EXPECT_EQ(haptics.calls()[0], engine::HapticKind::Vibrate);
    EXPECT_EQ(haptics.calls()[1], engine::HapticKind::HeavyImpact);

    Record().IsVibrate = false;
    controller->PlayVibrate();
    controller->PlayDeadVibrate();
    EXPECT_EQ(haptics.calls().size(), 2u);
}
