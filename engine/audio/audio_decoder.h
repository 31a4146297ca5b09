#pragma once
// AudioDecoder: reads 16-bit interleaved PCM out of the encoded bytes of a WAV or OGG (Vorbis) file, a
// chunk at a time, with seeking. Clips decode through it in full or, for music, as they play. Vorbis
// goes through libvorbisfile, which hands out clipped 16-bit samples itself; everything else through
// libsndfile's 16-bit reads. Either way nothing is converted here sample by sample.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // The length the file's header gives, in frames (at least 1).
    std::int64_t frames() const { return frames_; }

    // Up to `frames` frames into `out` (channels() samples each); fewer at the end of the data, 0 after
    // it. Throws AudioClipError when the data is damaged.
    virtual std::int64_t Read(std::int16_t* out, std::int64_t frames) = 0;
    // Moves to frame `frame` (clamped to the data). False when the data cannot be positioned.
    virtual bool Seek(std::int64_t frame) = 0;

protected:
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
};

// What a file's header says.
struct AudioFormat {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// The header of `bytes`, checked as OpenAudioDecoder checks it, without setting up a decoder: for Ogg
// Vorbis it reads the first and the last page only (opening the codec takes a good part of a
// millisecond, and a scene loads dozens of clips). Damage past the header shows when decoding.
AudioFormat ReadAudioFormat(std::span<const std::byte> bytes, const std::string& name);

// Opens `bytes` and checks the header (mono or stereo, a sample rate in range, some audio, no longer
// than AudioClip::MAX_SECONDS). Throws AudioClipError naming `name` when any of that fails. The
// decoder reads `bytes` for as long as it lives; `keepAlive`, when given, is held until then.
std::unique_ptr<AudioDecoder> OpenAudioDecoder(std::span<const std::byte> bytes, const std::string& name,
                                               std::shared_ptr<const void> keepAlive = nullptr);

}  // namespace engine
