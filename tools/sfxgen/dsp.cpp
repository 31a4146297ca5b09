/*
 * Implements the synthesis kit as per-sample steps plus whole-buffer helpers. Oscillators,
 * filters, noise, echo and reverb carry state from one call to the next, so each voice needs its
 * own object, called once per sample and in order. Envelopes and sweeps are pure functions of
 * time, and Samples turns seconds into the counts that the buffer helpers work with. The maths
 * runs in double and is narrowed to float when stored.
 */
#include "tools/sfxgen/dsp.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

uint64_t Rng::Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

double Rng::Bipolar() {
    return Uniform() * 2.0 - 1.0;
}

int Rng::Int(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

uint64_t SeedFor(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}

double TimeOf(size_t index) {
    return static_cast<double>(index) / SAMPLE_RATE;
}

Buffer MakeBuffer(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

double Clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

double ExpDecay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// Release starts from the level the envelope had reached at gateLength, not from sustain, so a
// short gate causes no jump: with attack 0.1 and gate 0.05 it falls from 0.5. The fall is squared,
// so halfway through the release a quarter of that level is left.
double Adsr(double t, double attack, double decay, double sustain, double release, double gateLength) {
    auto held = [&](double u) {
        if (u < 0.0) {
            return 0.0;
        }
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < gateLength) {
        return held(t);
    }
    double level = held(gateLength);
    double r = (t - gateLength) / release;
    return r >= 1.0 ? 0.0 : level * (1.0 - r) * (1.0 - r);
}

double ExpSweep(double t, double duration, double from, double to) {
    return from * std::pow(to / from, Clamp01(t / duration));
}

double LinSweep(double t, double duration, double from, double to) {
    return from + (to - from) * Clamp01(t / duration);
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

namespace {

// Correction for a jump at phase 0, non-zero within one phase step dt on either side: it climbs
// from 0 to 1 before the jump and from -1 back to 0 after it. Subtracting it smooths a fall,
// adding it smooths a rise. With dt 0 neither branch is taken, so nothing divides by zero.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap01(double x) {
    return x - std::floor(x);
}

}  // namespace

double Osc::Next(double freq, Wave wave) {
    // Phase step per sample: 441 Hz gives 0.01, or 100 samples a cycle. The 0.49 limit keeps
    // PolyBlep's two zones from overlapping.
    double dt = std::clamp(freq / SAMPLE_RATE, 0.0, 0.49);
    double p = phase;
    double out = 0.0;
    switch (wave) {
        case Wave::Sine:
            out = std::sin(TWO_PI * p);
            break;
        case Wave::Triangle:
            out = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
            break;
        case Wave::Saw:
            out = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Square:
            out = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap01(p + 0.5), dt);
            break;
        case Wave::Pulse25:
            // The wave is high for a quarter of the cycle and so averages -0.5; the added 0.5
            // centres it, giving levels of 1.5 and -0.5. Adding 0.75 to the phase moves the
            // falling edge from 0.25 to 0, where PolyBlep expects it.
            out = (p < 0.25 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap01(p + 0.75), dt) + 0.5;
            break;
    }
    phase = Wrap01(p + dt);
    return out;
}

// Recomputes the coefficients and leaves ic1 and ic2 alone, so the cutoff can move in mid-sound
// without a reset. The 0.49 limit keeps tan below its pole at half the sample rate, and the floor
// on q caps k at 20.
void Svf::Set(double cutoff, double q) {
    double fc = std::clamp(cutoff, 10.0, 0.49 * SAMPLE_RATE);
    g = std::tan(PI * fc / SAMPLE_RATE);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::Process(double x) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
}

void OnePole::SetLowpass(double cutoff) {
    coef = std::exp(-TWO_PI * std::clamp(cutoff, 1.0, 0.49 * SAMPLE_RATE) / SAMPLE_RATE);
}

double OnePole::Low(double x) {
    z = x * (1.0 - coef) + z * coef;
    return z;
}

double Noise::Pink() {
    double w = rng.Bipolar();
    b0 = 0.99765 * b0 + w * 0.0990460;
    b1 = 0.96300 * b1 + w * 0.2965164;
    b2 = 0.57000 * b2 + w * 1.0526913;
    return (b0 + b1 + b2 + w * 0.1848) * 0.25;
}

double Noise::Brown() {
    brown = (brown + 0.02 * rng.Bipolar()) / 1.02;
    return brown * 3.5;
}

Echo::Echo(double delaySeconds, double feedback, double damping)
    : line(std::max<size_t>(1, Samples(delaySeconds)), 0.0f), feedback(feedback) {
    tone.SetLowpass(damping);
}

double Echo::Process(double x) {
    double out = line[pos];
    line[pos] = static_cast<float>(x + tone.Low(out) * feedback);
    pos = (pos + 1) % line.size();
    return out;
}

// The size argument sets only the comb feedback, from 0.70 to 0.98; staying below 1 is what makes
// the tail die away. The delay lengths are fixed sample counts, all different, so the echoes do
// not pile up on one beat.
Reverb::Reverb(double size, double damping)
    : feedback(0.70 + 0.28 * Clamp01(size)), damping(Clamp01(damping)) {
    static constexpr int COMB_DELAYS[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int ALLPASS_DELAYS[] = {556, 441, 341, 225};
    for (int d : COMB_DELAYS) {
        combs.push_back({std::vector<float>(static_cast<size_t>(d), 0.0f), 0, 0.0});
    }
    for (int d : ALLPASS_DELAYS) {
        allpasses.push_back({std::vector<float>(static_cast<size_t>(d), 0.0f), 0});
    }
}

double Reverb::Process(double x) {
    double in = x * 0.2;
    double sum = 0.0;
    for (Comb& c : combs) {
        double out = c.line[c.pos];
        c.store = out * (1.0 - damping) + c.store * damping;
        c.line[c.pos] = static_cast<float>(in + c.store * feedback);
        c.pos = (c.pos + 1) % c.line.size();
        sum += out;
    }
    for (Allpass& a : allpasses) {
        double buffered = a.line[a.pos];
        double out = buffered - sum;
        a.line[a.pos] = static_cast<float>(sum + buffered * 0.5);
        a.pos = (a.pos + 1) % a.line.size();
        sum = out;
    }
    return sum;
}

void MixIntoSample(Buffer& dst, const Buffer& src, size_t at, double gain) {
    if (dst.size() < at + src.size()) {
        dst.resize(at + src.size(), 0.0f);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += static_cast<float>(src[i] * gain);
    }
}

void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    MixIntoSample(dst, src, Samples(atSeconds), gain);
}

void MixWrapped(Buffer& dst, const Buffer& src, size_t at, double gain) {
    if (dst.empty()) {
        return;
    }
    size_t n = dst.size();
    // With a loop of 100 samples and at 90, a src of 30 fills 90 to 99 and then 0 to 19.
    for (size_t i = 0; i < src.size(); ++i) {
        dst[(at + i) % n] += static_cast<float>(src[i] * gain);
    }
}

void Scale(Buffer& b, double gain) {
    for (float& x : b) {
        x = static_cast<float>(x * gain);
    }
}

double Peak(const Buffer& b) {
    double p = 0.0;
    for (float x : b) {
        p = std::max(p, static_cast<double>(std::fabs(x)));
    }
    return p;
}

double Rms(const Buffer& b) {
    if (b.empty()) {
        return 0.0;
    }
    double s = 0.0;
    for (float x : b) {
        s += static_cast<double>(x) * x;
    }
    return std::sqrt(s / static_cast<double>(b.size()));
}

// Slides one window along by adding the square that enters and subtracting the one that leaves, so
// the cost does not grow with the window. A buffer no longer than the window is measured whole.
double MaxWindowRms(const Buffer& b, double windowSeconds) {
    size_t w = std::max<size_t>(1, Samples(windowSeconds));
    if (b.size() <= w) {
        return Rms(b);
    }
    double sum = 0.0;
    for (size_t i = 0; i < w; ++i) {
        sum += static_cast<double>(b[i]) * b[i];
    }
    double best = sum;
    for (size_t i = w; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i] - static_cast<double>(b[i - w]) * b[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(w));
}

void FadeIn(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        b[i] = static_cast<float>(b[i] * (static_cast<double>(i) / static_cast<double>(n)));
    }
}

void FadeOut(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(n);
        b[b.size() - 1 - i] = static_cast<float>(b[b.size() - 1 - i] * g);
    }
}

void SoftClip(Buffer& b, double drive) {
    // Dividing by tanh(drive) keeps 1 at 1 while quieter samples are lifted: with drive 2, 0.5
    // becomes about 0.79. The drive must not be 0.
    double norm = std::tanh(drive);
    for (float& x : b) {
        x = static_cast<float>(std::tanh(x * drive) / norm);
    }
}

void RemoveDc(Buffer& b) {
    // Gentle 20 Hz highpass.
    OnePole lp;
    lp.SetLowpass(20.0);
    for (float& x : b) {
        x = static_cast<float>(lp.High(x));
    }
}

// Keeps 10 ms, or 441 samples, from the last sample above the threshold. The fade covers the same
// 441, so that last loud sample keeps 440/441 of its level and the end reaches 0. In a silent
// buffer nothing exceeds the threshold, so at most 441 samples remain.
void TrimTail(Buffer& b, double relativeDb) {
    double threshold = Peak(b) * DbToGain(relativeDb);
    size_t last = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        if (std::fabs(b[i]) > threshold) {
            last = i;
        }
    }
    size_t keep = std::min(b.size(), last + Samples(0.01));
    b.resize(keep);
    FadeOut(b, 0.01);
}

// The reverb runs on past the dry signal with silence as input, so its tail fills the added
// samples; the dry part stays at full level.
Buffer AddReverb(const Buffer& dry, double size, double damping, double wet, double tailSeconds) {
    Buffer out = dry;
    out.resize(dry.size() + Samples(tailSeconds), 0.0f);
    Reverb r(size, damping);
    for (size_t i = 0; i < out.size(); ++i) {
        double in = i < dry.size() ? dry[i] : 0.0;
        out[i] = static_cast<float>(out[i] + wet * r.Process(in));
    }
    return out;
}

}  // namespace sfxgen
