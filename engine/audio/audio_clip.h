#pragma once
// AudioClip: a sound as 16-bit interleaved PCM (mono or stereo), shared by every source that plays it.
// A clip comes one of three ways:
//   decoded     samples in memory from the start (DecodeAudioClip, or made from samples)
//   on first use the file's encoded bytes are kept and decoded in full the first time the samples are
//               asked for, or earlier in the background (DecodeInBackground); short effects load so,
//               which keeps loading a scene quick
//   streamed    the encoded bytes are kept and decoded a little at a time as the clip plays (music:
//               minutes of PCM would take tens of megabytes and most of a scene's loading time)
// Clips come from WAV or OGG bytes; a damaged or unsupported file is an AudioClipError naming the
// clip, never a crash. Damage that only decoding finds (past a good header) is logged once, on the
// thread that first asks for the samples, and the clip keeps what decoded before it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine {

class AudioClipError : public std::runtime_error {
public:
    AudioClipError(const std::string& clipName, const std::string& reason);
    const std::string& clipName() const { return clipName_; }

private:
    std::string clipName_;
};

// ByLength is asked for only: Streamed for a file longer than AudioClip::STREAM_LONGER_THAN_SECONDS,
// else OnFirstUse.
enum class ClipLoading { Decoded, OnFirstUse, Streamed, ByLength };

class AudioClip {
public:
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;
    // Longer clips are refused: nothing in the game comes close, and a damaged header must not make
    // us allocate gigabytes.
    static constexpr double MAX_SECONDS = 20 * 60;
    // Files longer than this stream as they play (LoadingFor); shorter ones decode whole.
    static constexpr double STREAM_LONGER_THAN_SECONDS = 8;

    // A decoded clip. Throws AudioClipError when the format is out of range (channels 1 or 2, a sample
    // rate within the limits, at least one frame, a whole number of frames).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A clip over a file's encoded bytes, decoded on first use or streamed. The header is read now:
    // AudioClipError when it is bad.
    AudioClip(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
              ClipLoading loading);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // How a file of `seconds` is best held.
    static ClipLoading LoadingFor(double seconds);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    ClipLoading loading() const { return loading_; }
    bool streamed() const { return loading_ == ClipLoading::Streamed; }

    // Interleaved samples, channels() per frame, decoded now when they were not yet. Empty for a
    // streamed clip (play it through OpenStream).
    const std::vector<std::int16_t>& samples() const;
    // Whether samples() would return at once.
    bool decoded() const { return decoded_.load(std::memory_order_acquire); }
    // Decodes a clip loaded for first use now, on any thread (errors wait for samples() to be logged).
    void DecodeNow() const {
        if (loading_ == ClipLoading::OnFirstUse && !decoded()) Decode();
    }
    // Frees the decoded samples of a clip loaded for first use once they have been handed on (an output
    // that keeps its own copy); asking for them again decodes them again. Nothing for other clips.
    void ReleaseSamples() const;
    // A decoder of its own over the clip's encoded bytes, at the start; null for a clip made from
    // samples, or when the bytes no longer open (logged).
    std::unique_ptr<AudioDecoder> OpenStream() const;

    // Length in frames (for a clip over encoded bytes, as its header says).
    std::int64_t frames() const { return frames_; }
    // Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

private:
    void Decode() const;

    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    ClipLoading loading_ = ClipLoading::Decoded;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;

    mutable std::mutex decodeMutex_;
    mutable std::atomic<bool> decoded_{false};
    mutable std::vector<std::int16_t> samples_;
    mutable std::string decodeError_;  // found by a background decode, logged on first use
};

// Decodes WAV or OGG (Vorbis) bytes in full now. `name` is used in errors and kept on the clip.
std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const std::byte> bytes, std::string name);
// A clip of one silent frame, standing in for a file that could not be decoded.
std::shared_ptr<const AudioClip> SilentClip(std::string name);
// Reads and decodes a file; the clip's name is the path as given.
std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::filesystem::path& path);
// A clip over a file's bytes held the way its length suggests (AudioClip::LoadingFor).
std::shared_ptr<const AudioClip> MakeAudioClip(std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                                               std::string name);

// Decodes a clip loaded for first use on a background thread, so that its first play need not wait.
// Harmless for clips that are decoded or streamed; the clip may go away before its turn.
void DecodeInBackground(const std::shared_ptr<const AudioClip>& clip);
// Waits until every clip handed to DecodeInBackground so far is done (tests, benchmarks).
void WaitForBackgroundDecoding();

// Writes interleaved float samples in [-1, 1] as a 16-bit WAV file. False (and a logged error) on failure.
bool WriteWaveFile(const std::filesystem::path& path, std::span<const float> samples, int channels,
                   int sampleRate);

}  // namespace engine
