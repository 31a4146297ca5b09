// The voice state machine on the null backend: what a player would hear, read back from the sources.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "test_clips.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr float FRAME = 0.05f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(halfSecond);
    }
    void Run(float seconds) { engine.Run(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }

    Engine engine;
    std::shared_ptr<const AudioClip> halfSecond = ToneClip(0.5);
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayAdvancesWithRealTimeAndEndsAtTheClipEnd) {
    engine.SetTimeScale(0);  // the clock of sound is real time, not game time
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    Run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    Run(0.25f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.05f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(engine.Get<Audio>().playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsOneCopyWhileOneShotsLayer) {
    source->Play();
    Run(0.3f);
    source->Play();  // restart: back to the start, still one copy
    EXPECT_NEAR(source->time(), 0, 1e-6);
    EXPECT_EQ(engine.Get<Audio>().playingVoiceCount(), 1);
    Run(0.3f);
    EXPECT_TRUE(source->isPlaying());  // would have ended at 0.5 s without the restart

    source->Stop();
    source->PlayOneShot();
    Run(0.2f);
    source->PlayOneShot();
    source->PlayOneShot();
    EXPECT_EQ(source->playingOneShots(), 3);
    EXPECT_EQ(engine.Get<Audio>().playingVoiceCount(), 3);
    // Play does not cut the one-shots, and they do not move Play's position.
    source->Play();
    EXPECT_EQ(source->playingOneShots(), 3);
    Run(0.3f);  // the first one-shot is 0.5 s old now
    EXPECT_EQ(source->playingOneShots(), 2);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
    Run(0.2f);
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPoolReplacesTheOldestCopy) {
    for (int i = 0; i < AudioSource::MAX_ONE_SHOTS; ++i) {
        source->PlayOneShot();
        Run(0.05f);
    }
    EXPECT_EQ(source->playingOneShots(), AudioSource::MAX_ONE_SHOTS);
    // The pool is full: the next copy replaces the oldest (0.4 s old); the oldest left is 0.35 s old.
    source->PlayOneShot(ToneClip(0.1, 8000, "short"));
    EXPECT_EQ(source->playingOneShots(), AudioSource::MAX_ONE_SHOTS);
    EXPECT_EQ(engine.Get<Audio>().voiceCount(), AudioSource::MAX_ONE_SHOTS);
    Run(0.15f);
    // The short copy ended, and so did the oldest one left (0.35 s + 0.15 s); nothing else.
    EXPECT_EQ(source->playingOneShots(), AudioSource::MAX_ONE_SHOTS - 2);
}

TEST_F(AudioSourceTest, LoopWrapsUntilStopped) {
    source->SetLoop(true);
    source->Play();
    Run(1.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
    // One-shots never loop, even on a looping source.
    source->PlayOneShot();
    Run(0.5f);
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_TRUE(source->isPlaying());
    // Turning loop off lets the current pass finish.
    source->SetLoop(false);
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(true);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Run(0.1f);
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PitchAndVolumeAreStoredAndPitchScalesTime) {
    struct Case {
        float set, volume;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{NAN, 0.0f}}) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.set;
    }
    source->SetPitch(0.3f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.3f);
    source->SetPitch(2);
    source->Play();
    source->PlayOneShot();
    Run(0.1f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    Run(0.15f);  // 0.25 s at pitch 2 is the whole clip, for both copies
    EXPECT_FALSE(source->isPlaying());

    // Pitch changes apply to copies already playing; pitch 0 holds them.
    source->SetPitch(1);
    source->Play();
    source->PlayOneShot();
    Run(0.1f);
    source->SetPitch(0);
    Run(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playingOneShots(), 1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
}

TEST_F(AudioSourceTest, SilentCasesAndLifetime) {
    Audio& audio = engine.Get<Audio>();
    auto* empty = engine.CreateObject("Empty")->AddComponent<AudioSource>();
    empty->Play();
    empty->PlayOneShot();
    EXPECT_FALSE(empty->isPlaying());

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);

    // Disabling stops everything; a new clip stops Play's copy only.
    source->Play();
    source->PlayOneShot();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot();
    source->SetClip(ToneClip(1.0));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playingOneShots(), 1);
    EXPECT_EQ(audio.playingVoiceCount(), 1);

    // Destroying the source gives its voices back.
    source->Play();
    EXPECT_EQ(audio.voiceCount(), 2);
    engine.Destroy(&source->object());
    engine.Step(FRAME);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(audio.playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, SeekAndListenerVolume) {
    source->Play();
    source->SetTime(0.4f);
    Run(0.05f);
    EXPECT_NEAR(source->time(), 0.45f, 1e-4);
    Run(0.05f);
    EXPECT_FALSE(source->isPlaying());
    source->SetTime(0.3f);  // a stopped source has nothing to seek; Play starts at 0
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);

    Audio& audio = engine.Get<Audio>();
    audio.SetListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.25f);
    audio.SetListenerVolume(3);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
}
