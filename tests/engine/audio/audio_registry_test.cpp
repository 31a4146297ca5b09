// Clips by resource path and AudioSource fields from templates.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/assets/registry.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "test_clips.h"

using namespace engine;
using namespace audiotest;

namespace {

// Gives each test a fresh resource folder with a short WAV, a damaged Ogg and a WAV long enough to
// stream, plus an engine whose Assets service is rooted there. Tests name clips by path below the
// root without the extension.
class AudioRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The process id separates parallel test processes; tests within one process reuse the
        // path, which TearDown empties between them.
        root = std::filesystem::temp_directory_path() / ("recoil_audio_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Audio");
        auto wav = WavBytes(Sine(0.25, 8000), 8000, 1);
        std::ofstream(root / "Audio/Bip.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        std::ofstream(root / "Audio/Bad.ogg", std::ios::binary) << "OggS but nothing else";
        // One second past the threshold puts this clip on the streaming side, whatever value the
        // constant has.
        auto longWav = WavBytes(Sine(AudioClip::STREAM_LONGER_THAN_SECONDS + 1, 8000), 8000, 1);
        std::ofstream(root / "Audio/Music.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(longWav.data()), std::streamsize(longWav.size()));
        engine.AddService<Assets>(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    Engine engine;
};

}  // namespace

TEST_F(AudioRegistryTest, ClipsLoadOnceByResourcePath) {
    Assets& assets = Assets::Get();
    auto clip = assets.Load<const AudioClip>("Audio/Bip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Audio/Bip");
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_EQ(assets.Load<const AudioClip>("Audio/Bip"), clip);

    // A damaged file plays as silence, with one error naming it, however often it is asked for.
    Log::Clear();
    // A damaged file still gives a usable clip, one frame long, so callers need no null check. A
    // missing file is treated differently and throws AssetNotFound, as the last line of the test
    // checks.
    auto bad = assets.Load<const AudioClip>("Audio/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->frames(), 1);
    EXPECT_EQ(assets.Load<const AudioClip>("Audio/Bad"), bad);
    int errors = 0;
    for (const LogEntry& e : Log::Recent()) errors += e.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Log::Contains("Audio/Bad.ogg"));
    EXPECT_TRUE(Log::Contains("plays as silence"));
    EXPECT_THROW(assets.Load<const AudioClip>("Audio/Missing"), AssetNotFound);
}

// Loading a scene reads the files and their headers only: music streams, effects decode when a sound
// device needs them (at once in the background), and a headless run never decodes them at all.
TEST_F(AudioRegistryTest, ClipsLoadWithoutDecoding) {
    Assets& assets = Assets::Get();
    auto music = assets.Load<const AudioClip>("Audio/Music");
    EXPECT_TRUE(music->streamed());
    EXPECT_NEAR(music->length(), AudioClip::STREAM_LONGER_THAN_SECONDS + 1, 1e-3);
    auto bip = assets.Load<const AudioClip>("Audio/Bip");
    auto* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(bip);
    source->Play();
    // Three steps of 0.05 s make 0.15 s, so the 0.25 s clip is still in the middle of playing when
    // decoded() is checked.
    engine.Run(3, 0.05f);
    EXPECT_FALSE(bip->decoded()) << "the null backend plays by the clip's length alone";

    Engine withSound;
    // Audio is added before the clip is loaded, because the load is what queues the background
    // decoding when a sound backend is present.
    Audio& audio = withSound.AddService<Audio>(AudioBackendKind::Loopback);
    // The service may end up with another backend than the one requested, so the kind it really
    // has decides whether the test can go on.
    if (audio.backendKind() != AudioBackendKind::Loopback) GTEST_SKIP() << "OpenAL loopback unavailable";
    withSound.AddService<Assets>(root);
    auto heard = Assets::Get().Load<const AudioClip>("Audio/Bip");
    // Decoding runs in the background, so the check below is reliable only after this wait.
    WaitForBackgroundDecoding();
    EXPECT_TRUE(heard->decoded());
}

TEST_F(AudioRegistryTest, SourceFieldsReadFromJson) {
    const ComponentType* type = Registry::FindComponent("AudioSource");
    ASSERT_NE(type, nullptr);
    // The component is created without a scene object and stays owned by this variable; `source`
    // just borrows it.
    auto component = type->create();
    auto* source = dynamic_cast<AudioSource*>(component.get());
    ASSERT_NE(source, nullptr);
    FieldReader reader;
    reader.file = "test";
    // The clip field holds a path in the JSON, and the reader needs the Assets service to turn it
    // into a clip.
    reader.assets = &Assets::Get();
    Json fields = {{"clip", "Audio/Bip"}, {"volume", 0.4}, {"pitch", 1.25}, {"loop", true}};
    for (auto& [name, value] : fields.items()) {
        // Follows the route of template data: look the field up by its registered name, then let
        // its reader convert the JSON value into the component.
        auto field = type->FindField(name);
        ASSERT_TRUE(field.has_value()) << name;
        field->field->read(type->self(component.get()), value, reader);
    }
    // Comparing pointers works because loading the same resource path again returns the same clip
    // object.
    EXPECT_EQ(source->clip(), Assets::Get().Load<const AudioClip>("Audio/Bip"));
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
    EXPECT_TRUE(source->loop());
}
