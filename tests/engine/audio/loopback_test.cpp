// Real OpenAL output rendered into memory: what the device would have played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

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

namespace {

// What `clip` sounds like through a loopback device: played from `startAt` seconds for `frames` frames
// of `frameSeconds` each, with `act` run before frame `actAt` (a seek, a long stall...).
std::vector<float> Heard(const std::shared_ptr<const AudioClip>& clip, bool loop, int frames,
                         float frameSeconds, int actAt = -1,
                         const std::function<void(Engine&, AudioSource&)>& act = {}) {
    Engine engine;
    Audio& audio = engine.AddService<Audio>(AudioBackendKind::Loopback);
    if (audio.backendKind() != AudioBackendKind::Loopback) return {};
    auto* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    for (int i = 0; i < frames; ++i) {
        if (i == actAt && act) act(engine, *source);
        engine.Step(frameSeconds);
    }
    return audio.backend().TakeRecording();
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float d = a.size() == b.size() ? 0.0f : 1.0f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

std::shared_ptr<const std::vector<std::uint8_t>> Encoded(const std::vector<std::byte>& bytes) {
    auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return std::make_shared<const std::vector<std::uint8_t>>(p, p + bytes.size());
}

}  // namespace

// A streamed clip is decoded a little at a time as it plays: what is heard must be what the same clip
// decoded in full plays, through the ends of its buffers, a stall longer than a buffer, looping back to
// the start, and seeking.
TEST(LoopbackTest, StreamedClipsSoundLikeDecodedOnes) {
    Log::SetQuiet(true);
    if (Heard(ToneClip(0.1, 44100), false, 1, 0.05f).empty()) GTEST_SKIP() << "OpenAL loopback unavailable";
    // Rising in pitch, so that a part played from the wrong place would not match.
    const int rate = 44100;
    std::vector<std::int16_t> sweep(static_cast<std::size_t>(rate * 2.5));
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        sweep[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * (200 + 150 * t) * t)));
    }
    auto bytes = Encoded(WavBytes(sweep, rate, 1));
    auto decoded = std::make_shared<const AudioClip>("sweep", rate, 1, sweep);
    auto streamed = std::make_shared<const AudioClip>("sweep", bytes, ClipLoading::Streamed);
    ASSERT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_EQ(streamed->frames(), decoded->frames());

    struct Case {
        const char* name;
        bool loop;
        int frames;
        float frameSeconds;
        int actAt;
        std::function<void(Engine&, AudioSource&)> act;
    };
    const Case cases[] = {
        {"to the end and past it", false, 60, 0.05f, -1, {}},
        {"a stall of 0.7 s", false, 40, 0.05f, 10, [](Engine& e, AudioSource&) { e.Step(0.7f); }},
        {"looping three times", true, 150, 0.05f, -1, {}},
        {"seeking back", false, 40, 0.05f, 20, [](Engine&, AudioSource& s) { s.SetTime(0.3f); }},
        {"seeking ahead", false, 30, 0.05f, 5, [](Engine&, AudioSource& s) { s.SetTime(2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> want = Heard(decoded, c.loop, c.frames, c.frameSeconds, c.actAt, c.act);
        std::vector<float> got = Heard(streamed, c.loop, c.frames, c.frameSeconds, c.actAt, c.act);
        ASSERT_FALSE(want.empty());
        EXPECT_GT(Rms(got), 0.1);
        EXPECT_LT(MaxDifference(got, want), 1e-3f);
    }
}
