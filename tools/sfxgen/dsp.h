// Small signal-processing kit for the sound generator: a seeded random source, oscillators, filters,
// envelopes, effects and buffer helpers. Everything is mono float at one sample rate and fully deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sfxgen {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

using Buffer = std::vector<float>;

// splitmix64: fixed, portable sequence for a given seed (std distributions differ between libraries).
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    double Bipolar();                    // [-1, 1)
    int Int(int n);                      // [0, n)
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t state;
};

// FNV-1a of a name: each clip gets its own seed so editing one recipe never changes another clip.
uint64_t SeedFor(std::string_view name);

size_t Samples(double seconds);
double TimeOf(size_t index);
Buffer MakeBuffer(double seconds);

// Envelopes and curves (t in seconds).
double Clamp01(double x);
double ExpDecay(double t, double tau);
double AttackDecay(double t, double attack, double tau);
double Adsr(double t, double attack, double decay, double sustain, double release, double gateLength);
double ExpSweep(double t, double duration, double from, double to);
double LinSweep(double t, double duration, double from, double to);
double MidiToHz(double midi);
double DbToGain(double db);

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// Phase-accumulating oscillator; saw and pulse are band-limited with polyBLEP.
class Osc {
public:
    explicit Osc(double startPhase = 0.0) : phase(startPhase) {}
    double Next(double freq, Wave wave);

private:
    double phase;
};

// Topology-preserving state-variable filter: stable under per-sample cutoff changes.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void Set(double cutoff, double q);
    Out Process(double x);
    double Low(double x) { return Process(x).low; }
    double High(double x) { return Process(x).high; }
    double Band(double x) { return Process(x).band; }
    // Bandpass with 0 dB gain at the centre frequency.
    double BandNorm(double x) { return Process(x).band * k; }

private:
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

class OnePole {
public:
    void SetLowpass(double cutoff);
    double Low(double x);
    double High(double x) { return x - Low(x); }

private:
    double coef = 0.0, z = 0.0;
};

// White, pink (Kellet's economy filter) and brown noise from one random source.
class Noise {
public:
    explicit Noise(Rng& rng) : rng(rng) {}
    double White() { return rng.Bipolar(); }
    double Pink();
    double Brown();

private:
    Rng& rng;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, brown = 0.0;
};

// Feedback echo with a darkening lowpass in the loop.
class Echo {
public:
    Echo(double delaySeconds, double feedback, double damping);
    double Process(double x);  // returns the wet signal only

private:
    std::vector<float> line;
    size_t pos = 0;
    double feedback;
    OnePole tone;
};

// Small Schroeder-style room: parallel damped combs into series allpasses.
class Reverb {
public:
    Reverb(double size, double damping);
    double Process(double x);  // returns the wet signal only

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    double feedback, damping;
};

// Buffer helpers.
void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
void MixIntoSample(Buffer& dst, const Buffer& src, size_t at, double gain = 1.0);
// Adds src at sample `at` of a loop of dst.size() samples; whatever runs past the end wraps to the start.
void MixWrapped(Buffer& dst, const Buffer& src, size_t at, double gain = 1.0);
void Scale(Buffer& b, double gain);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
double MaxWindowRms(const Buffer& b, double windowSeconds);
void FadeIn(Buffer& b, double seconds);
void FadeOut(Buffer& b, double seconds);
void SoftClip(Buffer& b, double drive);
void RemoveDc(Buffer& b);
// Drops the tail once everything after it stays below `relativeDb` of the peak (keeps a short fade).
void TrimTail(Buffer& b, double relativeDb);
Buffer AddReverb(const Buffer& dry, double size, double damping, double wet, double tailSeconds);

// Runs a stateful per-sample process over a loop twice and keeps the second pass, so the state at the
// start of the loop is the state its end leaves behind: echoes and reverb tails wrap without a seam.
template <class F>
void ProcessLooped(Buffer& b, F&& process) {
    for (float x : b) {
        (void)process(static_cast<double>(x));
    }
    for (float& x : b) {
        x = static_cast<float>(process(static_cast<double>(x)));
    }
}

}  // namespace sfxgen
