/*
 * Renders single notes and drum hits, each into its own mono buffer, one sample at a time. The
 * struck and plucked voices add decaying sines through AddMode, the held ones run oscillators and
 * a filter under an envelope for the gate plus a release, and the drums shape noise or sines with
 * short decays. Oscillator and filter objects are local to a call, so no sound carries over
 * between notes, but within a note their state runs from sample to sample, so each is stepped once
 * per sample in order. Voices that need chance take the caller's Rng; the others depend on their
 * arguments alone.
 */
#include "tools/sfxgen/voices.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {

// Adds one decaying sine, started at phase 0, to `out` using a recursive oscillator (no sin() per sample).
void AddMode(Buffer& out, double freq, double amp, double tau, double attackSeconds) {
    // Modes close to or above half the sample rate would alias, so they are dropped here. Callers
    // can therefore pass high partials of a high note without checking them.
    if (freq <= 0.0 || freq >= 0.48 * SAMPLE_RATE || amp == 0.0) {
        return;
    }
    double w = TWO_PI * freq / SAMPLE_RATE;
    double c2 = 2.0 * std::cos(w);
    double y1 = 0.0;
    // The recursion sin((i+1)w) = 2cos(w)sin(iw) - sin((i-1)w) is seeded with sin(0) and sin(-w).
    // The first pass computes sin(w) but writes y2, which by then holds sin(0), so the output
    // starts at zero without a click.
    double y2 = -std::sin(w);
    // Per-sample factor that brings the envelope to 1/e after tau seconds; tau must be above zero.
    double decay = std::exp(-1.0 / (tau * SAMPLE_RATE));
    double env = amp;
    size_t attack = std::max<size_t>(1, Samples(attackSeconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double y = c2 * y1 - y2;
        y2 = y1;
        y1 = y;
        double a = i < attack ? static_cast<double>(i) / static_cast<double>(attack) : 1.0;
        out[i] += static_cast<float>(y2 * env * a);
        env *= decay;
        // A positive mode stops once it is 100 dB below its start, about 11.5 tau in, which saves
        // most of the work for short modes in long buffers. Waiting for the attack to pass keeps a
        // very short tau from ending the mode during its ramp.
        if (env < 1e-5 * amp && i > attack) {
            break;
        }
    }
}

}  // namespace

Buffer Modal(const std::vector<Mode>& modes, double seconds, double attackSeconds) {
    Buffer out = MakeBuffer(seconds);
    for (const Mode& m : modes) {
        AddMode(out, m.freq, m.amp, m.tau, attackSeconds);
    }
    return out;
}

Buffer Pluck(double freq, double seconds, double brightness, double tau) {
    Buffer out = MakeBuffer(seconds);
    double limit = std::min(12000.0, 0.45 * SAMPLE_RATE);
    for (int h = 1; h <= 24 && h * freq < limit; ++h) {
        double hd = static_cast<double>(h);
        // Plucking a fifth of the way along the string shapes the harmonics.
        double shape = std::fabs(std::sin(PI * hd * 0.2)) + 0.05;
        // Brightness sets how steeply the harmonics fall: 0 gives 1/h^2, 1 gives 1/h^0.8. The
        // fifth harmonic has its node at the plucking point, so only the 0.05 floor in `shape`
        // keeps it audible.
        double amp = shape * std::pow(hd, -(2.0 - 1.2 * brightness));
        double inharmonic = std::sqrt(1.0 + 0.00008 * hd * hd);
        AddMode(out, freq * hd * inharmonic, amp, tau / std::pow(hd, 0.8), 0.002);
    }
    return out;
}

Buffer FmNote(double freq, double seconds, double ratio, double index, double indexTau, double ampTau) {
    Buffer out = MakeBuffer(seconds);
    double mod = freq * ratio;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The modulation depth decays apart from the loudness, so a note starts rich in sidebands
        // and moves toward a plain sine at `freq`.
        double idx = index * ExpDecay(t, indexTau);
        double m = std::sin(TWO_PI * mod * t);
        double env = AttackDecay(t, 0.003, ampTau);
        out[i] = static_cast<float>(std::sin(TWO_PI * freq * t + idx * m) * env);
    }
    // The envelope may still be above zero when the buffer ends; the fade avoids a click there.
    FadeOut(out, 0.02);
    return out;
}

Buffer Marimba(double freq, double seconds) {
    // At 440 Hz the upper partials lie at about 1729 and 4312 Hz. Their short decays leave only
    // the fundamental after the first moments.
    return Modal({{freq, 1.0, 0.35}, {freq * 3.93, 0.35, 0.08}, {freq * 9.8, 0.12, 0.025}}, seconds, 0.001);
}

Buffer Bell(double freq, double seconds, double tau) {
    return Modal({{freq, 1.0, tau},
                  {freq * 2.0, 0.45, tau * 0.7},
                  {freq * 2.76, 0.35, tau * 0.5},
                  {freq * 5.40, 0.18, tau * 0.3},
                  {freq * 8.93, 0.08, tau * 0.2}},
                 seconds, 0.001);
}

Buffer Brass(double freq, double gate, double brightness, double vibratoDepth) {
    double release = 0.18;
    Buffer out = MakeBuffer(gate + release);
    // Different start phases keep the three saws from jumping on the same sample at the onset.
    Osc a(0.0), b(0.31), c(0.67);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Vibrato is absent for the first 0.2 s and reaches full depth at 0.5 s, so short notes
        // stay steady.
        double vib = 1.0 + vibratoDepth * Clamp01((t - 0.2) / 0.3) * std::sin(TWO_PI * 5.5 * t);
        double f = freq * vib;
        double x =
            a.Next(f * 0.997, Wave::Saw) + b.Next(f * 1.003, Wave::Saw) + 0.5 * c.Next(f * 0.5, Wave::Saw);
        // The filter opens fast on the attack and settles a little lower: the brassy "bwah".
        double open = 1.0 + brightness * (3.0 + 3.0 * ExpDecay(t, 0.08)) * Clamp01(t / 0.03);
        // With brightness 1 the cutoff starts at freq + 200 Hz, rises to about six times freq
        // within 30 ms and settles near four times freq. It moves all the time, so the filter is
        // set again for each sample.
        lp.Set(freq * open + 200.0, 0.9);
        double env = Adsr(t, 0.025, 0.12, 0.8, release, gate);
        out[i] = static_cast<float>(lp.Low(x) * env * 0.4);
    }
    return out;
}

Buffer Pad(double freq, double gate, double attack, double release, double cutoff, bool soft) {
    Buffer out = MakeBuffer(gate + release);
    Osc o1(0.0), o2(0.37), o3(0.71);
    Svf lp;
    // The cutoff is constant over the note, so one call before the loop is enough, unlike in Brass
    // and Bass.
    lp.Set(cutoff, 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double env = Adsr(t, attack, 0.3, 0.85, release, gate);
        double x;
        if (soft) {
            x = o1.Next(freq, Wave::Sine) + 0.3 * o2.Next(freq * 2.0, Wave::Sine) +
                0.5 * o3.Next(freq * 1.004, Wave::Triangle);
        } else {
            // The outer saws differ by 1.2% of freq and beat slowly against each other: about 2.6
            // times a second at 220 Hz.
            x = o1.Next(freq * 0.994, Wave::Saw) + o2.Next(freq * 1.006, Wave::Saw) +
                o3.Next(freq, Wave::Saw);
        }
        out[i] = static_cast<float>(lp.Low(x) * env * 0.3);
    }
    return out;
}

Buffer Lead(double freq, double gate, Wave wave, double cutoff, double vibratoDepth) {
    double release = 0.12;
    Buffer out = MakeBuffer(gate + release);
    Osc o(0.0);
    Svf lp;
    lp.Set(cutoff, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double vib = 1.0 + vibratoDepth * Clamp01((t - 0.12) / 0.2) * std::sin(TWO_PI * 5.2 * t);
        double env = Adsr(t, 0.008, 0.15, 0.7, release, gate);
        out[i] = static_cast<float>(lp.Low(o.Next(freq * vib, wave)) * env * 0.5);
    }
    return out;
}

Buffer Bass(double freq, double gate, Wave edgeWave, double edge, double cutoff) {
    double release = 0.06;
    Buffer out = MakeBuffer(gate + release);
    Osc body(0.0), e(0.0);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        lp.Set(cutoff * (1.0 + 2.0 * ExpDecay(t, 0.06)), 0.8);
        double env = Adsr(t, 0.004, 0.2, 0.75, release, gate);
        // Only the edge goes through the filter, so closing the cutoff never thins the sine body.
        // The cutoff starts at three times its value and falls back quickly, giving the note a
        // defined start.
        double x = body.Next(freq, Wave::Sine) + edge * lp.Low(e.Next(freq, edgeWave));
        out[i] = static_cast<float>(x * env * 0.6);
    }
    return out;
}

Buffer Kick(double seconds, double fromHz, double toHz, double tau) {
    Buffer out = MakeBuffer(seconds);
    Osc o(0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double f = toHz + (fromHz - toHz) * ExpDecay(t, 0.03);
        double x = o.Next(f, Wave::Sine) * AttackDecay(t, 0.001, tau);
        // tanh rounds the peaks for punch and bounds the output: a full-scale input of 1 comes out
        // at about 0.92.
        out[i] = static_cast<float>(std::tanh(1.6 * x));
    }
    FadeOut(out, 0.01);
    return out;
}

Buffer Snare(Rng& rng, double seconds, double tau, double toneHz, double brightness) {
    Buffer out = MakeBuffer(seconds);
    Noise n(rng);
    Osc tone(0.0), tone2(0.0);
    Svf hp, lp;
    hp.Set(900.0, 0.7);
    lp.Set(3000.0 + 6000.0 * brightness, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The two filters leave a noise band from 900 Hz up to between 3000 and 9000 Hz, depending
        // on brightness. The noise rings for tau, while the drum tone below fades in 30 ms
        // whatever tau is.
        double noise = lp.Low(hp.High(n.White())) * AttackDecay(t, 0.0008, tau);
        double body = (tone.Next(toneHz, Wave::Sine) + 0.5 * tone2.Next(toneHz * 1.6, Wave::Sine)) *
                      AttackDecay(t, 0.001, 0.03);
        out[i] = static_cast<float>(noise * 0.9 + body * 0.5);
    }
    FadeOut(out, 0.01);
    return out;
}

Buffer HiHat(Rng& rng, double seconds, double tau) {
    Buffer out = MakeBuffer(seconds);
    Noise n(rng);
    Svf hp, bp;
    hp.Set(7000.0, 0.7);
    bp.Set(10000.0, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double x = hp.High(n.White());
        x = 0.6 * x + 0.4 * bp.BandNorm(x);
        out[i] = static_cast<float>(x * AttackDecay(t, 0.0005, tau) * 0.5);
    }
    FadeOut(out, 0.005);
    return out;
}

Buffer Crash(Rng& rng, double seconds) {
    Buffer out = MakeBuffer(seconds);
    Noise n(rng);
    Svf hp;
    hp.Set(4500.0, 0.6);
    Buffer ring =
        Modal({{3150.0, 0.3, 0.5}, {4320.0, 0.25, 0.4}, {5710.0, 0.2, 0.35}, {6930.0, 0.15, 0.3}}, seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double env = AttackDecay(t, 0.002, 0.45) * 0.8 + 0.2 * ExpDecay(t, 0.05);
        // The ring buffer has the same length as `out`, so both share the index. Its modes are
        // damped again by this envelope: a 0.5 s mode under the 0.45 s decay falls with about 0.24
        // s.
        out[i] = static_cast<float>((hp.High(n.White()) + 0.3 * ring[i]) * env * 0.5);
    }
    FadeOut(out, 0.2);
    return out;
}

Buffer Clap(Rng& rng) {
    Buffer out = MakeBuffer(0.25);
    Noise n(rng);
    Svf bp;
    bp.Set(1400.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Three quick slaps and a short tail.
        double env = 0.0;
        for (double at : {0.0, 0.011, 0.022}) {
            // Taking the maximum instead of the sum keeps overlapping slaps from adding up in
            // level. Before a slap's onset its time is negative, and the starting 0.0 keeps the
            // envelope from going below zero.
            env = std::max(env, AttackDecay(t - at, 0.0005, 0.006));
        }
        env = std::max(env, 0.6 * AttackDecay(t - 0.03, 0.001, 0.06));
        out[i] = static_cast<float>(bp.BandNorm(n.White()) * env);
    }
    FadeOut(out, 0.01);
    return out;
}

Buffer Shaker(Rng& rng) {
    Buffer out = MakeBuffer(0.09);
    Noise n(rng);
    Svf hp;
    hp.Set(6000.0, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The level rises in a straight line for 15 ms, then decays. The max holds the decay at
        // its start during the rise; a negative time would otherwise lift it above 1.
        double env = Clamp01(t / 0.015) * ExpDecay(std::max(0.0, t - 0.015), 0.02);
        out[i] = static_cast<float>(hp.High(n.White()) * env * 0.4);
    }
    FadeOut(out, 0.005);
    return out;
}

Buffer MetalClick(Rng& rng, double baseHz, double tau) {
    // Eight tau lets the slowest mode fall to about 0.0003 of its start before the buffer ends.
    Buffer out = Modal({{baseHz, 0.5, tau},
                        {baseHz * 1.71, 0.4, tau * 0.8},
                        {baseHz * 2.63, 0.3, tau * 0.6},
                        {baseHz * 3.89, 0.2, tau * 0.4}},
                       tau * 8.0 + 0.01);
    Noise n(rng);
    Svf hp;
    hp.Set(2500.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        out[i] = static_cast<float>(out[i] + hp.High(n.White()) * ExpDecay(t, 0.0015) * 0.9);
    }
    FadeOut(out, 0.003);
    return out;
}

Buffer FormantVoice(Rng& rng, double seconds, const std::function<double(double)>& pitchAt,
                    const std::function<Vowel(double)>& vowelAt, const std::function<double(double)>& ampAt,
                    double breath) {
    Buffer out = MakeBuffer(seconds);
    // The random draws feed the start phase, the vibrato rate and the vibrato phase in this order,
    // so reordering them changes the voice a given seed produces.
    Osc source(rng.Uniform());
    Noise n(rng);
    Svf f1, f2, f3;
    double vibRate = rng.Range(4.5, 6.5);
    double vibPhase = rng.Uniform();
    OnePole jitter;
    jitter.SetLowpass(8.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double wobble =
            1.0 + 0.015 * std::sin(TWO_PI * (vibRate * t + vibPhase)) + 0.3 * jitter.Low(n.White());
        // The three callbacks run for every sample with the time from the voice's start, so they
        // should be cheap, and none may be empty, since calling an empty std::function throws.
        double x = source.Next(pitchAt(t) * wobble, Wave::Saw) + breath * n.White();
        Vowel v = vowelAt(t);
        // Dividing the centre frequency by a fixed width gives bands about 90, 120 and 200 Hz wide
        // whatever the vowel. For VOWEL_AH the first filter gets 730 / 90, a Q of about 8.1.
        f1.Set(v.f1, v.f1 / 90.0);
        f2.Set(v.f2, v.f2 / 120.0);
        f3.Set(v.f3, v.f3 / 200.0);
        double y = f1.BandNorm(x) + 0.5 * f2.BandNorm(x) + 0.25 * f3.BandNorm(x);
        out[i] = static_cast<float>(y * ampAt(t));
    }
    return out;
}

}  // namespace sfxgen
