/*
 * Tests how audio clips come into being: decoded at once, decoded on first use or in the
 * background, streamed in chunks, or loaded from a file through the Audio service. Helpers build
 * WAV bytes in memory and Ogg files in a scratch folder, and the samples from an immediate decode
 * serve as the reference for the deferred ways. The later tests feed in cut, malformed and
 * randomly damaged bytes and expect an AudioClipError or a null clip with one log line. The clips
 * that decode later hold their encoded bytes through a shared pointer, while an immediate decode
 * gets a plain view.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_clips.h"

using namespace engine;
using namespace audiotest;

// libsndfile 1.2.0 leaks the Vorbis header state when it refuses a damaged Ogg stream (a few KB per
// bad file, outside our code); keep the leak checker of sanitizer builds quiet about that one only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

namespace {

// The view does not own the bytes, so the vector must outlive its use. Passing a temporary, as in
// Span(WavBytes(...)), works because the temporary lives until the end of the full expression that
// contains the decode call.
std::span<const std::byte> Span(const std::vector<std::byte>& v) {
    return {v.data(), v.size()};
}

// A scratch folder for one test, removed with it.
struct TempDir {
    // The process id keeps test processes that run at the same time apart. Two TempDir objects
    // alive in one process would share the folder, and the first one destroyed would delete the
    // files of the other.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recoil_audio_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path operator/(const char* name) const { return path / name; }
};

// A file that cannot be opened gives an empty vector rather than an error, so callers see the
// problem only when they use the bytes.
std::vector<std::byte> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto b = std::as_bytes(std::span<const char>(raw));
    return {b.begin(), b.end()};
}

// Encodes a stereo tone as Ogg Vorbis with libsndfile.
std::filesystem::path WriteOgg(const std::filesystem::path& path, double seconds, int rate) {
    // For writing, libsndfile takes the format from this struct, so channels, rate and format must
    // be set before sf_open.
    SF_INFO info{};
    info.channels = 2;
    info.samplerate = rate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!f) return path;
    auto mono = Sine(seconds, rate);
    std::vector<float> frames;
    // Interleaves left and right, with right as the negated left; DecodesOggVorbis relies on that
    // to check the channel order and content. Dividing by 32768 maps the 16-bit range into -1 to
    // 1, for example 16384 becomes 0.5 on the left and -0.5 on the right.
    for (auto s : mono) {
        frames.push_back(s / 32768.0f);
        frames.push_back(-s / 32768.0f);
    }
    // sf_writef_float counts frames, not single values, so the length is mono.size() although the
    // buffer holds twice as many floats.
    sf_writef_float(f, frames.data(), static_cast<sf_count_t>(mono.size()));
    // Closing finishes the Ogg stream on disk; callers read the file back right after this
    // function returns.
    sf_close(f);
    return path;
}

// Copies the bytes into a shared, immutable buffer, so a clip that decodes later does not depend
// on the caller's vector.
std::shared_ptr<const std::vector<std::uint8_t>> Encoded(const std::vector<std::byte>& bytes) {
    auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return std::make_shared<const std::vector<std::uint8_t>>(p, p + bytes.size());
}

// Every frame a clip's stream gives, read `chunk` frames at a time.
std::vector<std::int16_t> StreamAll(const AudioClip& clip, std::int64_t chunk, std::int64_t from = 0) {
    // Each call opens its own stream, so repeated reads of one clip start afresh from the frame
    // given in `from`.
    auto stream = clip.OpenStream();
    if (!stream) return {};
    stream->Seek(from);
    std::vector<std::int16_t> out;
    // Read counts in frames while the buffer holds single samples, hence the factor of channels().
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(chunk * clip.channels()));
    // Ends when Read returns 0. The last chunk may be short, so just n * channels() samples are
    // kept; the rest of the buffer is left over from the read before.
    while (std::int64_t n = stream->Read(buffer.data(), chunk))
        out.insert(out.end(), buffer.begin(), buffer.begin() + n * clip.channels());
    return out;
}

}  // namespace

TEST(AudioClipTest, DecodesWavSamplesExactly) {
    auto samples = Sine(0.1, 8000, 440, 1.0);
    samples[1] = -32768;  // the full 16-bit range survives
    auto clip = DecodeAudioClip(Span(WavBytes(samples, 8000, 1)), "Sfx/Bip");
    EXPECT_EQ(clip->name(), "Sfx/Bip");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    // 0.1 s at 8000 Hz is 800 frames, and with one channel also 800 samples.
    EXPECT_EQ(clip->frames(), 800);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_EQ(clip->samples(), samples);
}

TEST(AudioClipTest, DecodesOggVorbis) {
    TempDir dir;
    auto path = WriteOgg(dir / "tone.ogg", 0.5, 44100);
    auto clip = LoadAudioClipFile(path);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    // Lossy, but the tone is there: left and right are opposite.
    std::int64_t mid = clip->frames() / 2;
    // The peak guards the comparison below: two silent channels would also count as opposite, so
    // the tone must rise above 10000 somewhere in the window.
    int peak = 0;
    for (std::int64_t i = mid; i < mid + 200; ++i) {
        int l = clip->samples()[static_cast<std::size_t>(2 * i)];
        int r = clip->samples()[static_cast<std::size_t>(2 * i + 1)];
        peak = std::max(peak, std::abs(l));
        EXPECT_NEAR(l, -r, 1500);
    }
    EXPECT_GT(peak, 10000);
}

// Clips over encoded bytes give the same samples as decoding at once, whether they decode on first
// use, in the background or stream in chunks of any size, and pick their way by length.
TEST(AudioClipTest, EncodedClipsDecodeLaterOrStream) {
    TempDir dir;
    const std::vector<std::byte> files[] = {WavBytes(Sine(0.5, 8000), 8000, 1),
                                            ReadAll(WriteOgg(dir / "tone.ogg", 1.3, 22050))};
    for (const auto& file : files) {
        auto whole = DecodeAudioClip(Span(file), "whole");
        auto later = std::make_shared<const AudioClip>("later", Encoded(file), ClipLoading::OnFirstUse);
        // The order of these checks matters: samples() triggers the decode, so decoded() and the
        // frame count from the header have to be read before it.
        EXPECT_FALSE(later->decoded());
        EXPECT_EQ(later->frames(), whole->frames()) << "the header's length, before decoding";
        EXPECT_EQ(later->samples(), whole->samples());
        EXPECT_TRUE(later->decoded());

        auto streamed = std::make_shared<const AudioClip>("streamed", Encoded(file), ClipLoading::Streamed);
        // Asking a streamed clip for its samples gives an empty list and does not start a decode;
        // the audio is reached through OpenStream.
        EXPECT_TRUE(streamed->samples().empty());
        EXPECT_FALSE(streamed->decoded());
        // The WAV has 4000 frames, so 1000 divides it evenly, 4096 covers it in one short read,
        // and 100000 exceeds both files.
        for (std::int64_t chunk : {1000, 4096, 100000})
            EXPECT_EQ(StreamAll(*streamed, chunk), whole->samples());
        // Despite its name this is a third of the way in: frame 1333 of the 4000 in the WAV. The
        // sample offset is the frame times the channel count because samples are interleaved.
        std::int64_t mid = whole->frames() / 3;
        std::vector<std::int16_t> tail(whole->samples().begin() + mid * whole->channels(),
                                       whole->samples().end());
        EXPECT_EQ(StreamAll(*streamed, 4096, mid), tail) << "a seek lands on the frame asked for";

        std::vector<std::shared_ptr<const AudioClip>> batch;
        for (int i = 0; i < 4; ++i) {
            batch.push_back(std::make_shared<const AudioClip>("bg", Encoded(file), ClipLoading::OnFirstUse));
            DecodeInBackground(batch.back());
        }
        // The test keeps no reference to this clip, so the background queue has to cope with one
        // whose requester has already let go.
        DecodeInBackground(std::make_shared<const AudioClip>("gone before its turn", Encoded(file),
                                                             ClipLoading::OnFirstUse));
        // Without this wait the decoded() checks below would race with the background work.
        WaitForBackgroundDecoding();
        for (const auto& c : batch) {
            EXPECT_TRUE(c->decoded());
            EXPECT_EQ(c->samples(), whole->samples());
        }
    }
    EXPECT_EQ(AudioClip::LoadingFor(2), ClipLoading::OnFirstUse);
    EXPECT_EQ(AudioClip::LoadingFor(60), ClipLoading::Streamed);
    auto music = MakeAudioClip(Encoded(ReadAll(WriteOgg(dir / "long.ogg", 9, 8000))), "Music/Long");
    EXPECT_TRUE(music->streamed());
    auto effect = MakeAudioClip(Encoded(files[0]), "Sfx/Short");
    EXPECT_EQ(effect->loading(), ClipLoading::OnFirstUse);
    EXPECT_THROW(MakeAudioClip(Encoded(WavBytes(Sine(0.1, 8000), 8000, 3)), "bad"), AudioClipError);
}

// A stream cut short decodes without complaint up to the cut; it is reported, not passed off as whole.
TEST(AudioClipTest, TruncatedOggIsReported) {
    TempDir dir;
    auto path = WriteOgg(dir / "tone.ogg", 2.0, 44100);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4000u);
    // The uncut bytes must decode first; otherwise the error expected below could come from the
    // file itself and not from the cut.
    EXPECT_NO_THROW(DecodeAudioClip(std::as_bytes(std::span<const char>(bytes)), "whole"));
    bytes.resize(bytes.size() / 2);
    try {
        DecodeAudioClip(std::as_bytes(std::span<const char>(bytes)), "cut");
        ADD_FAILURE() << "a truncated stream decoded as whole";
    } catch (const AudioClipError& e) {
        EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
    }
}

TEST(AudioClipTest, MalformedBytesAreClearErrors) {
    auto good = WavBytes(Sine(0.1, 8000), 8000, 1);
    // In the canonical WAV layout 20 bytes end right after the header of the "fmt " chunk, before
    // any format values.
    auto truncatedHeader = std::vector<std::byte>(good.begin(), good.begin() + 20);
    auto noData = WavBytes({}, 8000, 1);
    auto threeChannels = WavBytes(Sine(0.03, 8000), 8000, 3);
    auto zeroRate = good;
    // Bytes 24 to 27 of a canonical WAV header hold the sample rate.
    std::memset(&zeroRate[24], 0, 4);
    std::vector<std::byte> garbage(512);
    // A fixed pattern keeps the failure repeatable. The cast keeps the low byte: i = 7 gives 270,
    // stored as 14.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::byte(i * 37 + 11);
    auto oggGarbage = garbage;
    // With the Ogg page signature in front, the bytes pass for Ogg at first glance and have to be
    // refused further in.
    std::memcpy(oggGarbage.data(), "OggS", 4);

    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "empty file"},     {"garbage", garbage, "not a readable"},
        {"ogg-garbage", oggGarbage, ""}, {"truncated-header", truncatedHeader, ""},
        {"no-data", noData, ""},         {"three-channels", threeChannels, "channel count 3"},
        {"zero-rate", zeroRate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeAudioClip(Span(c.bytes), c.name);
            ADD_FAILURE() << "decoded a malformed clip";
        } catch (const AudioClipError& e) {
            EXPECT_EQ(e.clipName(), c.name);
            EXPECT_NE(std::string(e.what()).find(std::string("audio clip '") + c.name + "'"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipTest, ServiceLoadsFilesOnceAndReportsBadOnesOnce) {
    // The log is shared by the whole process, so it is cleared before the error lines are counted.
    Log::SetQuiet(true);
    Log::Clear();
    TempDir dir;
    {
        auto wav = WavBytes(Sine(0.05, 8000), 8000, 1);
        std::ofstream(dir / "good.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        std::ofstream(dir / "bad.wav", std::ios::binary) << "RIFF nonsense";
    }
    Engine engine;
    Audio& audio = engine.Get<Audio>();
    auto a = audio.LoadClipFile(dir / "good.wav");
    ASSERT_NE(a, nullptr);
    // The "." makes the path text differ while naming the same file; the service must still return
    // the same clip object.
    EXPECT_EQ(audio.LoadClipFile(dir / "." / "good.wav"), a);

    EXPECT_EQ(audio.LoadClipFile(dir / "bad.wav"), nullptr);
    EXPECT_EQ(audio.LoadClipFile(dir / "missing.ogg"), nullptr);
    // Asks for the bad file again after another failure: the answer is null again, but the count
    // below must stay at one line.
    EXPECT_EQ(audio.LoadClipFile(dir / "bad.wav"), nullptr);
    int badLines = 0, missingLines = 0;
    for (const LogEntry& e : Log::Recent()) {
        if (e.level != LogLevel::Error) continue;
        badLines += e.text.find("bad.wav") != std::string::npos;
        missingLines += e.text.find("missing.ogg") != std::string::npos;
    }
    EXPECT_EQ(badLines, 1);
    EXPECT_EQ(missingLines, 1);
}

TEST(AudioClipTest, WaveFileRoundTrip) {
    std::vector<float> stereo;
    for (int i = 0; i < 1000; ++i) {
        stereo.push_back(0.5f);
        stereo.push_back(i % 2 ? 2.0f : -0.25f);  // out of range clips instead of wrapping
    }
    TempDir dir;
    auto path = dir / "out.wav";
    ASSERT_TRUE(WriteWaveFile(path, stereo, 2, 22050));
    auto clip = DecodeAudioClip(Span(ReadAll(path)), "out");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 1000);
    // 0.5 of full scale is about 16384 and -0.25 about -8192; the margin of 2 allows for scaling
    // by 32767 or 32768 and for rounding.
    EXPECT_NEAR(clip->samples()[0], 16384, 2);
    EXPECT_NEAR(clip->samples()[1], -8192, 2);
    // Index 3 is the right channel of frame 1, where i is odd and 2.0 was written.
    EXPECT_EQ(clip->samples()[3], 32767);
}

TEST(AudioClipTest, DamagedFilesNeverCrash) {
    TempDir dir;
    const std::vector<std::byte> originals[] = {WavBytes(Sine(0.05, 8000), 8000, 1),
                                                ReadAll(WriteOgg(dir / "t.ogg", 0.3, 22050))};
    // The fixed seed repeats the same damage from run to run, so a failing round can be
    // reproduced.
    std::mt19937 rng(1234);
    int decoded = 0, refused = 0;
    for (const auto& original : originals) {
        ASSERT_GT(original.size(), 100u);
        for (int round = 0; round < 150; ++round) {
            std::vector<std::byte> bytes = original;
            if (round % 3 == 0) {
                // The new length lies between 1 and size - 1, so the file is neither empty nor
                // whole.
                bytes.resize(std::uniform_int_distribution<std::size_t>(1, bytes.size() - 1)(rng));
            } else {
                // Of each three rounds one cuts the file, one overwrites a single byte and one
                // overwrites 16. A random byte may equal the old one, so some rounds change little
                // or nothing and may still decode.
                int flips = round % 3 == 1 ? 1 : 16;
                for (int i = 0; i < flips; ++i) {
                    bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng)] =
                        std::byte(std::uniform_int_distribution<int>(0, 255)(rng));
                }
            }
            try {
                auto clip = DecodeAudioClip(Span(bytes), "damaged");
                EXPECT_GT(clip->frames(), 0);
                ++decoded;
            } catch (const AudioClipError&) {
                // Another exception type is not caught here and fails the test, so AudioClipError
                // is the one way to refuse bytes.
                ++refused;
            }
            // The same bytes held for later: the header is checked now, the rest when it is used; the
            // damage may show then (logged), but nothing breaks.
            try {
                auto later = MakeAudioClip(Encoded(bytes), "damaged");
                (void)later->samples();
                (void)StreamAll(*later, 4096);
            } catch (const AudioClipError&) {
            }
        }
    }
    EXPECT_GT(refused, 0);
    // Two files with 150 rounds each make 300, and each round must end in exactly one of the two
    // counts.
    EXPECT_EQ(decoded + refused, 300);
}
