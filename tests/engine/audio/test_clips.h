/*
 * Makes sine clips and WAV files in memory and measures how loud a recording is. ToneClip wraps
 * the samples from Sine in a mono clip, WavBytes puts a header before samples, and Rms turns
 * floats into one level.
 */
#pragma once
// Clips made in memory for the audio tests.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audiotest {

// A sine tone of `seconds` at `rate` (mono).
inline std::vector<std::int16_t> Sine(double seconds, int rate, double hz = 440, double amplitude = 0.5) {
    auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<std::int16_t> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The default amplitude peaks at 0.5 * 32767, about 16384; anything up to 1 fits in 16
        // bits.
        s[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / rate)));
    }
    return s;
}

inline std::shared_ptr<const engine::AudioClip> ToneClip(double seconds, int rate = 8000,
                                                         std::string name = "tone") {
    return std::make_shared<const engine::AudioClip>(std::move(name), rate, 1, Sine(seconds, rate));
}

// A canonical 16-bit PCM WAV file.
inline std::vector<std::byte> WavBytes(const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::vector<std::byte> out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::byte*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    put("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header gives 36, plus the samples.
    u32(36 + dataBytes);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz mono gives 88200.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    put("data", 4);
    u32(dataBytes);
    put(samples.data(), dataBytes);
    return out;
}

inline double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    // An empty range reads as silence, which also avoids dividing by zero. The bounds are sample
    // indices, not frames, so stereo counts twice.
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

}  // namespace audiotest
