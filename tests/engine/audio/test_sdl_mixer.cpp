// The device backend on SDL's dummy output (it mixes in real time into nothing):
// voices land on mixer channels at the right volume, clips are converted to the
// device's format, long clips stream, the oldest one-shot is stolen, and a machine
// without an output falls back to the null backend, saying so once.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;

namespace {

// Makes a clip of constant samples. The cast comes before the multiplication by channels, so the
// data always ends on a whole frame: 11025 Hz stereo for 1 s gives 11025 * 2 = 22050 samples.
std::unique_ptr<AudioClip> Tone(const std::string& name, int frequency, int channels, float seconds) {
    return AudioClip::FromSamples(name, frequency, channels,
                                  std::vector<int16_t>(static_cast<size_t>(frequency * seconds) * channels, 3000));
}

// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; a
    // string literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::string _old;
    // Tells a variable that was unset from one set to an empty string. The first has to be removed
    // again, the second restored.
    bool _had = false;
};

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        auto backend = SdlMixerBackend::Open(&why);
        // Skipping in SetUp keeps the test body from running, so a machine where even the dummy
        // output fails reports a skip, not a failure. TearDown still runs.
        if (!backend) GTEST_SKIP() << "the dummy audio output did not open: " << why;
        mixer = backend.get();
        Audio::SetBackend(std::move(backend));
    }
    void TearDown() override { Audio::SetBackend(nullptr); }
    static int ChannelVolume(AudioVoice v) { return Mix_Volume(static_cast<int>(v.slot), -1); }

    // Must be in place before SetUp opens the device, because SDL picks its driver from the
    // environment at that moment. As the first member it is also restored last.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    Engine engine;
    SdlMixerBackend* mixer = nullptr;
};

}  // namespace

TEST_F(SdlMixerTest, SourceVoicesPlayOnMixerChannelsAtTheSourceVolume) {
    auto music = Tone("music", 22050, 1, 3.0f);
    auto boom = Tone("boom", 22050, 1, 3.0f);
    auto* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    source->clip = music.get();
    source->loop = true;
    source->Play();
    source->PlayOneShot(boom.get(), 0.5f);
    ASSERT_TRUE(source->isPlaying());
    ASSERT_EQ(source->oneShotsPlaying(), 1);
    // Channel -1 asks about all channels and returns how many are playing.
    ASSERT_EQ(Mix_Playing(-1), 2);

    source->SetVolume(0.5f);
    int loudest = 0, quietest = MIX_MAX_VOLUME;
    for (int ch = 0; ch < AudioBackend::VOICE_COUNT; ++ch) {
        // Idle channels have a volume too and would distort the minimum and maximum.
        if (!Mix_Playing(ch)) continue;
        loudest = std::max(loudest, Mix_Volume(ch, -1));
        quietest = std::min(quietest, Mix_Volume(ch, -1));
    }
    // MIX_MAX_VOLUME is 128, so the music should be at 64 and the one-shot at 128 * 0.5 * 0.5 =
    // 32.
    EXPECT_EQ(loudest, MIX_MAX_VOLUME / 2) << "the music at the source's volume";
    EXPECT_EQ(quietest, MIX_MAX_VOLUME / 4) << "the one-shot at volume × its scale";

    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerTest, ClipsAreConvertedToTheDeviceFormat) {
    struct Case {
        int frequency;
        int channels;
    };
    for (Case c : {Case{22050, 1}, Case{44100, 2}, Case{11025, 2}}) {
        SCOPED_TRACE(std::to_string(c.frequency) + " Hz × " + std::to_string(c.channels));
        auto clip = Tone("tone", c.frequency, c.channels, 1.0f);
        AudioVoice v = Audio::backend().Play(*clip, false, 1.0f);
        ASSERT_TRUE(Audio::backend().IsPlaying(v));
        // For a decoded clip the voice's slot is the mixer channel number, so the chunk on that
        // channel is the converted audio.
        Mix_Chunk* chunk = Mix_GetChunk(static_cast<int>(v.slot));
        ASSERT_NE(chunk, nullptr);
        // One second of the device's own format, whatever the clip's was.
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Bytes for one second: rate * channels * bytes per sample. A device at 44100 Hz, stereo,
        // 16 bits would need 176400. The one percent of slack below allows for resampling, which
        // may not hit the exact length.
        const double expected = static_cast<double>(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
        EXPECT_NEAR(chunk->alen, expected, expected * 0.01);
    }
}

TEST_F(SdlMixerTest, LongClipsStreamAndASecondStreamEndsTheFirst) {
    audiotest::ScratchDir dir;
    const float seconds = AudioClip::STREAM_THRESHOLD_SECONDS + 2.0f;
    auto first = LoadAudioClip(dir.Write("a.wav", audiotest::Wav16(8000, 1, static_cast<int64_t>(8000 * seconds))));
    auto second =
        LoadAudioClip(dir.Write("b.ogg", audiotest::OggTone(22050, 1, static_cast<int64_t>(22050 * seconds))));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->streamed() && second->streamed());
    AudioBackend& backend = Audio::backend();
    AudioVoice a = backend.Play(*first, true, 0.25f);
    ASSERT_TRUE(backend.IsPlaying(a));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a stream is not a channel";
    AudioVoice b = backend.Play(*second, true, 1.0f);
    EXPECT_TRUE(backend.IsPlaying(b));
    EXPECT_FALSE(backend.IsPlaying(a));
    backend.Stop(b);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerTest, ABurstStealsTheOldestOneShotAndKeepsTheLoop) {
    auto music = Tone("music", 22050, 1, 1.0f);
    // The dummy output runs in real time, so the shots are made long enough not to end by
    // themselves while the test is looking.
    auto boom = Tone("boom", 22050, 1, 5.0f);
    AudioBackend& backend = Audio::backend();
    AudioVoice loop = backend.Play(*music, true, 1.0f);
    std::vector<AudioVoice> shots;
    const int stolen = 3;
    // The loop takes one voice and VOICE_COUNT - 1 shots fill the rest, so the last three each
    // steal one. Shots 0 to 2 must be gone and all later ones still playing.
    for (int i = 0; i < AudioBackend::VOICE_COUNT - 1 + stolen; ++i) shots.push_back(backend.Play(*boom, false, 1.0f));
    EXPECT_EQ(Mix_Playing(-1), AudioBackend::VOICE_COUNT);
    EXPECT_TRUE(backend.IsPlaying(loop));
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(backend.IsPlaying(shots[i]), i >= static_cast<size_t>(stolen)) << "one-shot " << i;
}

TEST_F(SdlMixerTest, ADestroyedClipStopsItsChannels) {
    auto boom = Tone("boom", 22050, 1, 5.0f);
    AudioVoice v = Audio::backend().Play(*boom, false, 1.0f);
    ASSERT_EQ(Mix_Playing(static_cast<int>(v.slot)), 1);
    // Nothing calls Stop here; destroying the clip alone has to silence the channel and end the
    // voice.
    boom.reset();
    EXPECT_EQ(Mix_Playing(static_cast<int>(v.slot)), 0);
    EXPECT_FALSE(Audio::backend().IsPlaying(v));
}

TEST_F(SdlMixerTest, PausingSuspendsVoicesWithoutEndingThem) {
    auto boom = Tone("boom", 22050, 1, 5.0f);
    AudioVoice before = Audio::backend().Play(*boom, false, 1.0f);
    // Pausing applies to the whole audio system, so it must hold both the voice already sounding
    // and one started later. A paused voice still counts as playing, so its owner doesn't take it
    // for finished.
    Audio::SetPaused(true);
    AudioVoice during = Audio::backend().Play(*boom, false, 1.0f);
    EXPECT_EQ(Mix_Paused(static_cast<int>(before.slot)), 1);
    EXPECT_EQ(Mix_Paused(static_cast<int>(during.slot)), 1) << "a play while paused waits too";
    EXPECT_TRUE(Audio::backend().IsPlaying(before));
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST(SdlMixerFallback, WithoutAnOutputTheNullBackendIsUsedAndTheLogSaysSoOnce) {
    // SDL knows no driver by this name, so opening the device fails on any machine, with or
    // without sound hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-output");
    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Warning) warnings.push_back(m);
    });
    auto first = SdlMixerBackend::OpenOrNull();
    // A second attempt fails in the same way and still returns a usable null backend, but must not
    // add a second warning.
    auto second = SdlMixerBackend::OpenOrNull();
    // Restored before the assertions, since a failing ASSERT would leave the test with the sink
    // still pointing at the local warnings.
    Log::SetSink(old);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isNull());
    EXPECT_TRUE(second->isNull());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];
}
