#pragma once
// AudioClip: a sound decoded once into 16-bit interleaved PCM (mono or stereo), shared by every source
// that plays it. Clips come from WAV or OGG bytes; a damaged or unsupported file is an AudioClipError
// naming the clip, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AudioClipError : public std::runtime_error {
public:
    AudioClipError(const std::string& clipName, const std::string& reason);
    const std::string& clipName() const { return clipName_; }

private:
    std::string clipName_;
};

class AudioClip {
public:
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;
    // Longer clips are refused: nothing in the game comes close, and a damaged header must not make
    // us allocate gigabytes.
    static constexpr double MAX_SECONDS = 20 * 60;

    // Throws AudioClipError when the format is out of range (channels 1 or 2, a sample rate within
    // the limits, at least one frame, a whole number of frames).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    // Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

// Decodes WAV or OGG (Vorbis) bytes. `name` is used in errors and kept on the clip.
std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const std::byte> bytes, std::string name);
// A clip of one silent frame, standing in for a file that could not be decoded.
std::shared_ptr<const AudioClip> SilentClip(std::string name);
// Reads and decodes a file; the clip's name is the path as given.
std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::filesystem::path& path);

// Writes interleaved float samples in [-1, 1] as a 16-bit WAV file. False (and a logged error) on failure.
bool WriteWaveFile(const std::filesystem::path& path, std::span<const float> samples, int channels,
                   int sampleRate);

}  // namespace engine
