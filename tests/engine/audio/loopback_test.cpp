// Real OpenAL output rendered into memory: what the device would have played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "test_clips.h"

using namespace engine;
using namespace audiotest;

TEST(LoopbackTest, RecordsWhatSourcesPlay) {
    Log::SetQuiet(true);
    Engine engine;
    Audio& audio = engine.AddService<Audio>(AudioBackendKind::Loopback);
    if (audio.backendKind() != AudioBackendKind::Loopback) GTEST_SKIP() << "OpenAL loopback unavailable";
    const int rate = audio.backend().recordingRate();
    ASSERT_GT(rate, 0);
    auto* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(ToneClip(0.2, 22050));

    engine.Run(4, 0.05f);
    std::vector<float> before = audio.backend().TakeRecording();
    EXPECT_NEAR(before.size() / 2.0, 0.2 * rate, 2);
    EXPECT_EQ(Rms(before), 0.0);

    source->Play();
    engine.Run(8, 0.05f);  // the 0.2 s tone, then 0.2 s of silence
    std::vector<float> heard = audio.backend().TakeRecording();
    ASSERT_NEAR(heard.size() / 2.0, 0.4 * rate, 2);
    std::size_t mid = heard.size() / 2;
    EXPECT_GT(Rms(heard, 0, mid - 2000), 0.1);  // a 0.5 amplitude sine reads about 0.35
    EXPECT_LT(Rms(heard, mid + 2000), 1e-3);
    EXPECT_FALSE(source->isPlaying());

    // Listener volume 0 silences everything; the recording can be kept as a wave file.
    audio.SetListenerVolume(0);
    source->Play();
    engine.Run(2, 0.05f);
    EXPECT_LT(Rms(audio.backend().TakeRecording()), 1e-3);

    audio.SetListenerVolume(1);
    source->Stop();
    source->SetVolume(0.5f);
    source->PlayOneShot();
    engine.Run(3, 0.05f);
    std::vector<float> half = audio.backend().TakeRecording();
    EXPECT_NEAR(Rms(half, 0, half.size() / 2), Rms(heard, 0, mid - 2000) / 2, 0.05);
    auto path =
        std::filesystem::temp_directory_path() / ("recoil_loopback_" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(WriteWaveFile(path, half, 2, rate));
    auto back = LoadAudioClipFile(path);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_NEAR(back->length(), 0.15, 0.001);
    std::filesystem::remove(path);
}
