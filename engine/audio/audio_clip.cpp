#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

AudioClipError::AudioClipError(const std::string& clipName, const std::string& reason)
    : std::runtime_error("audio clip '" + clipName + "': " + reason), clipName_(clipName) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        throw AudioClipError(
            name_, "unsupported channel count " + std::to_string(channels_) + " (mono or stereo only)");
    }
    if (sampleRate_ < MIN_SAMPLE_RATE || sampleRate_ > MAX_SAMPLE_RATE) {
        throw AudioClipError(name_, "unsupported sample rate " + std::to_string(sampleRate_));
    }
    if (samples_.empty()) throw AudioClipError(name_, "no audio data");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw AudioClipError(name_, "sample count is not a whole number of frames");
    }
    if (length() > MAX_SECONDS)
        throw AudioClipError(name_, "longer than the limit of " + std::to_string(int(MAX_SECONDS)) + " s");
}

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryReader {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) {
    return static_cast<MemoryReader*>(user)->size;
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    sf_count_t base = whence == SEEK_CUR ? r->pos : whence == SEEK_END ? r->size : 0;
    sf_count_t next = base + offset;
    if (next < 0 || next > r->size) return -1;
    r->pos = next;
    return r->pos;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    sf_count_t n = std::clamp<sf_count_t>(r->size - r->pos, 0, std::max<sf_count_t>(count, 0));
    if (n > 0) std::memcpy(out, r->data + r->pos, static_cast<std::size_t>(n));
    r->pos += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryReader*>(user)->pos;
}

std::int16_t ToPcm16(float v) {
    if (!std::isfinite(v)) return 0;
    // libsndfile scales 16-bit data by 1/32768 when reading floats; the inverse keeps it exact.
    return static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

}  // namespace

std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const std::byte> bytes, std::string name) {
    if (bytes.empty()) throw AudioClipError(name, "empty file");
    MemoryReader reader{reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<sf_count_t>(bytes.size()), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file)
        throw AudioClipError(name,
                             std::string("not a readable WAV or OGG file (") + sf_strerror(nullptr) + ")");
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    if (info.channels != 1 && info.channels != 2) {
        throw AudioClipError(
            name, "unsupported channel count " + std::to_string(info.channels) + " (mono or stereo only)");
    }
    if (info.samplerate < AudioClip::MIN_SAMPLE_RATE || info.samplerate > AudioClip::MAX_SAMPLE_RATE) {
        throw AudioClipError(name, "unsupported sample rate " + std::to_string(info.samplerate));
    }
    // Read in chunks rather than trusting the frame count in the header.
    const auto maxFrames = static_cast<sf_count_t>(AudioClip::MAX_SECONDS * info.samplerate);
    constexpr sf_count_t CHUNK_FRAMES = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(CHUNK_FRAMES * info.channels));
    std::vector<std::int16_t> samples;
    if (info.frames > 0 && info.frames <= maxFrames)
        samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t total = 0;
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), CHUNK_FRAMES);
        if (got <= 0) break;
        total += got;
        if (total > maxFrames)
            throw AudioClipError(
                name, "longer than the limit of " + std::to_string(int(AudioClip::MAX_SECONDS)) + " s");
        for (sf_count_t i = 0; i < got * info.channels; ++i)
            samples.push_back(ToPcm16(chunk[static_cast<std::size_t>(i)]));
    }
    if (int err = sf_error(file); err != SF_ERR_NO_ERROR) {
        throw AudioClipError(name, std::string("damaged audio data (") + sf_error_number(err) + ")");
    }
    // A stream cut short decodes without an error up to the cut; its length (from the last page of a
    // complete Ogg stream, the data size of a WAV) then is unknown or larger than what was read.
    if (info.frames == SF_COUNT_MAX || total < info.frames) {
        throw AudioClipError(
            name, "truncated: the audio data ends after " + std::to_string(total) + " frames" +
                      (info.frames == SF_COUNT_MAX ? std::string() : " of " + std::to_string(info.frames)));
    }
    if (samples.empty()) throw AudioClipError(name, "no audio data");
    return std::make_shared<const AudioClip>(std::move(name), info.samplerate, info.channels,
                                             std::move(samples));
}

std::shared_ptr<const AudioClip> SilentClip(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name), 44100, 1, std::vector<std::int16_t>(1, 0));
}

std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioClipError(path.string(), "cannot open the file");
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AudioClipError(path.string(), "cannot read the file");
    return DecodeAudioClip(std::as_bytes(std::span<const char>(raw)), path.string());
}

bool WriteWaveFile(const std::filesystem::path& path, std::span<const float> samples, int channels,
                   int sampleRate) {
    if (channels < 1 || sampleRate <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("audio: cannot write " + path.string() + ": bad sample layout");
        return false;
    }
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        Log::Error("audio: cannot write " + path.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    // Clip rather than wrap when a float is out of range.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    if (!ok) Log::Error("audio: cannot write " + path.string() + ": " + sf_strerror(file));
    sf_close(file);
    return ok;
}

}  // namespace engine
