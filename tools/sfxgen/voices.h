// Instrument voices shared by the effects and the music: each renders one note or hit into a fresh buffer
// that starts at the note's onset and includes its natural tail.
#pragma once

#include <functional>
#include <vector>

#include "tools/sfxgen/dsp.h"

namespace sfxgen {

struct Mode {
    double freq;
    double amp;
    double tau;
};

// A sum of exponentially decaying sine modes (struck metal, glass, bells, wood).
Buffer Modal(const std::vector<Mode>& modes, double seconds, double attackSeconds = 0.0005);

// Plucked string: decaying harmonics, the higher ones dying faster.
Buffer Pluck(double freq, double seconds, double brightness, double tau);

// Two-operator FM note (electric piano at ratio 1, bells at inharmonic ratios).
Buffer FmNote(double freq, double seconds, double ratio, double index, double indexTau, double ampTau);

// Struck bar with the 1 : 4 : 10 partials of a marimba.
Buffer Marimba(double freq, double seconds);

// Bright bell: inharmonic partials of a small handbell.
Buffer Bell(double freq, double seconds, double tau);

// Brass-like note: detuned saws with a filter that opens on the attack; `gate` is the held length.
Buffer Brass(double freq, double gate, double brightness, double vibratoDepth);

// Sustained pad note: detuned saws (or sines when `soft`), slow attack, released after `gate`.
Buffer Pad(double freq, double gate, double attack, double release, double cutoff, bool soft);

// Lead note with a chosen waveform, envelope and light vibrato.
Buffer Lead(double freq, double gate, Wave wave, double cutoff, double vibratoDepth);

// Bass note: sine body with a filtered saw or square edge.
Buffer Bass(double freq, double gate, Wave edgeWave, double edge, double cutoff);

// Drums.
Buffer Kick(double seconds, double fromHz, double toHz, double tau);
Buffer Snare(Rng& rng, double seconds, double tau, double toneHz, double brightness);
Buffer HiHat(Rng& rng, double seconds, double tau);
Buffer Crash(Rng& rng, double seconds);
Buffer Clap(Rng& rng);
Buffer Shaker(Rng& rng);

// Short metallic click (gun mechanics, ratchets): a noise tick on a few bright modes.
Buffer MetalClick(Rng& rng, double baseHz, double tau);

struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel VOWEL_OO{320.0, 800.0, 2300.0};
constexpr Vowel VOWEL_OH{500.0, 880.0, 2400.0};
constexpr Vowel VOWEL_AH{730.0, 1090.0, 2440.0};
constexpr Vowel VOWEL_UH{600.0, 1170.0, 2390.0};

// One voice of a crowd: a buzzing source through three formant filters.
Buffer FormantVoice(Rng& rng, double seconds, const std::function<double(double)>& pitchAt,
                    const std::function<Vowel(double)>& vowelAt, const std::function<double(double)>& ampAt,
                    double breath);

}  // namespace sfxgen
