/*
 * Synthesises the game's sound effects from oscillators, filtered noise and struck resonances.
 * Each Make function builds one clip in layers, usually with Render for the parts computed sample
 * by sample and MixInto for ready-made pieces placed at a time in seconds. SfxRecipes ties a name
 * to a loudness category, playback flags and one of these functions. RenderSfx seeds a generator
 * from the name, runs the function and then trims the clip and sets its level, so the gains inside
 * a Make function matter only relative to each other. The order of random draws is part of the
 * sound.
 */
#include "tools/sfxgen/sfx.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/voices.h"

namespace sfxgen {

namespace {

// Fills a buffer sample by sample from f(t); f usually captures oscillators and filters by reference.
template <class F>
Buffer Render(double seconds, F&& f) {
    // Calls f exactly once per sample in rising time order. The captured oscillators and filters
    // move on with each call, so an extra or skipped call would shift their pitch or state.
    Buffer b = MakeBuffer(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<float>(f(TimeOf(i)));
    }
    return b;
}

// Half a sine wave: zero at start, 1 in the middle, zero again at start + length and silent
// elsewhere. Hump(t, 0.04, 0.08) peaks at 0.08 s. The length must be above zero because it is a
// divisor.
double Hump(double t, double start, double length) {
    if (t < start || t > start + length) {
        return 0.0;
    }
    return std::sin(PI * (t - start) / length);
}

// ---- Weapons -------------------------------------------------------------------------------------------

// Pistol: a bright snap with a short body and a small room.
Buffer MakeGunShot(Rng& rng) {
    Noise n(rng);
    Svf bp, lp;
    lp.Set(1400.0, 0.7);
    Osc body;
    Buffer b = Render(0.45, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.004);
        // The filter is retuned for each sample before it is used, so the blast darkens as its
        // centre falls from 3800 to 900 Hz.
        bp.Set(ExpSweep(t, 0.08, 3800.0, 900.0), 0.9);
        double blast = bp.BandNorm(n.White()) * AttackDecay(t, 0.0005, 0.03);
        double thump = body.Next(ExpSweep(t, 0.05, 190.0, 70.0), Wave::Sine) * AttackDecay(t, 0.001, 0.035);
        double tail = lp.Low(n.White()) * ExpDecay(t, 0.07);
        return 0.7 * crack + 1.1 * blast + 0.9 * thump + 0.45 * tail;
    });
    // The layers can add up to well over 1, and the soft clip squeezes them together into one hit.
    // It comes before the reverb so that the room sound itself is not distorted.
    SoftClip(b, 2.0);
    return AddReverb(b, 0.3, 0.5, 0.1, 0.15);
}

// Rifle: heavier body, darker blast, a bolt clack, more drive.
Buffer MakeAkGunshot(Rng& rng) {
    Noise n(rng);
    Svf lp, tailLp;
    tailLp.Set(900.0, 0.7);
    Osc body, sub;
    Buffer b = Render(0.55, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.003);
        lp.Set(ExpSweep(t, 0.12, 3000.0, 500.0), 1.1);
        double blast = lp.Low(n.White()) * AttackDecay(t, 0.0005, 0.05);
        double thump = body.Next(ExpSweep(t, 0.07, 140.0, 52.0), Wave::Sine) * AttackDecay(t, 0.001, 0.06);
        // A steady 45 Hz tone under the falling thump. It swells a little later and lasts longer,
        // which adds weight once the crack is over.
        double low = sub.Next(45.0, Wave::Sine) * AttackDecay(t, 0.004, 0.09);
        double tail = tailLp.Low(n.White()) * ExpDecay(t, 0.18);
        return 0.6 * crack + 1.6 * blast + 1.3 * thump + 0.5 * low + 0.9 * tail;
    });
    // The bolt clack comes 28 ms after the shot. Mixing it in before the soft clip presses it into
    // the same body of sound.
    MixInto(b, MetalClick(rng, 2300.0, 0.004), 0.028, 0.25);
    SoftClip(b, 3.0);
    return AddReverb(b, 0.5, 0.5, 0.18, 0.25);
}

// Submachine gun: very short and tight so bursts stay clear.
Buffer MakeUziShot(Rng& rng) {
    Noise n(rng);
    Svf bp, lp;
    lp.Set(1800.0, 0.7);
    Osc body;
    Buffer b = Render(0.18, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.002);
        bp.Set(ExpSweep(t, 0.04, 4500.0, 1500.0), 1.0);
        double blast = bp.BandNorm(n.White()) * AttackDecay(t, 0.0004, 0.012);
        double thump = body.Next(ExpSweep(t, 0.03, 240.0, 120.0), Wave::Sine) * AttackDecay(t, 0.001, 0.016);
        double tail = lp.Low(n.White()) * ExpDecay(t, 0.04);
        return 0.7 * crack + 1.2 * blast + 0.8 * thump + 0.5 * tail;
    });
    // Returned without reverb, unlike the pistol and the rifle, so no tail spills over the next
    // shot of a burst.
    SoftClip(b, 2.0);
    return b;
}

// Shotgun: a wide boom with a deep body and a long dark tail.
Buffer MakeShotgunSound1(Rng& rng) {
    Noise n(rng);
    Svf lp, tailLp;
    tailLp.Set(500.0, 0.7);
    Osc body, sub;
    Buffer b = Render(0.9, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.006);
        lp.Set(ExpSweep(t, 0.25, 2600.0, 350.0), 0.9);
        double blast = lp.Low(n.White()) * AttackDecay(t, 0.001, 0.09);
        double thump = body.Next(ExpSweep(t, 0.12, 100.0, 38.0), Wave::Sine) * AttackDecay(t, 0.002, 0.13);
        double low = sub.Next(33.0, Wave::Sine) * AttackDecay(t, 0.01, 0.2);
        // Brown noise already leans towards the low end, and the 500 Hz low-pass darkens it
        // further, leaving a rumble for the tail.
        double tail = tailLp.Low(n.Brown()) * ExpDecay(t, 0.3);
        return 0.8 * crack + 1.8 * blast + 1.5 * thump + 0.6 * low + 1.2 * tail;
    });
    SoftClip(b, 3.0);
    return AddReverb(b, 0.6, 0.6, 0.2, 0.3);
}

// Pump or bolt action: a short slide, then "chk" back and "chak" forward.
Buffer MakeShotgunSound2(Rng& rng) {
    Noise n(rng);
    Svf bp;
    bp.Set(3200.0, 1.5);
    Buffer b = Render(0.55, [&](double t) {
        // Two slides, at 0.04 to 0.12 s and 0.24 to 0.33 s. Each is still sounding when its click
        // arrives at 0.10 or 0.32 s, so the movement seems to end in the click.
        double slide = Hump(t, 0.04, 0.08) * 0.25 + Hump(t, 0.24, 0.09) * 0.25;
        return bp.BandNorm(n.White()) * slide;
    });
    for (double at : {0.10, 0.32}) {
        // The first time is the backward stroke, with a lower click and knock (1700 and 240 Hz).
        // The forward stroke uses 2100 and 300 Hz.
        bool back = at < 0.2;
        MixInto(b, MetalClick(rng, back ? 1700.0 : 2100.0, 0.012), at, 1.0);
        MixInto(b, Modal({{back ? 240.0 : 300.0, 0.8, 0.025}}, 0.12), at, 0.7);
    }
    return b;
}

// Sniper: hard crack, deep body and a long echoing tail.
Buffer MakeSniperSound1(Rng& rng) {
    Noise n(rng);
    Svf bp, lp;
    lp.Set(800.0, 0.7);
    Osc body;
    Buffer b = Render(0.8, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.003);
        bp.Set(ExpSweep(t, 0.05, 5500.0, 1200.0), 0.8);
        double blast = bp.BandNorm(n.White()) * AttackDecay(t, 0.0004, 0.022);
        double thump = body.Next(ExpSweep(t, 0.09, 120.0, 45.0), Wave::Sine) * AttackDecay(t, 0.001, 0.09);
        double boom = lp.Low(n.White()) * ExpDecay(t, 0.25);
        return 1.0 * crack + 1.2 * blast + 1.2 * thump + 1.4 * boom;
    });
    SoftClip(b, 2.5);
    // Adds silence up to 1.9 s before the echo runs. The loop below covers only existing samples,
    // so without this the repeats would be cut off at 0.8 s.
    b.resize(Samples(1.9), 0.0f);
    Echo echo(0.23, 0.45, 1500.0);
    for (float& x : b) {
        // The echo receives the dry sample, and the sum is stored afterwards. Each sample must
        // pass through exactly once, in order, to keep the 0.23 s delay.
        x = static_cast<float>(x + 0.35 * echo.Process(x));
    }
    b = AddReverb(b, 0.9, 0.5, 0.45, 0.0);
    FadeOut(b, 0.4);
    return b;
}

// Laser: a falling square sweep with a buzz and a short slap echo.
Buffer MakeLaserShot(Rng& rng) {
    (void)rng;
    // Nothing here is random. The generator is still a parameter because the recipe table stores
    // every Make function with the same signature.
    Osc a, c;
    Svf lp;
    lp.Set(6000.0, 0.8);
    Buffer b = Render(0.32, [&](double t) {
        // A wobble of 3% at 60 Hz is too quick to be heard as vibrato and gives the falling tone
        // its buzz.
        double f = ExpSweep(t, 0.25, 2400.0, 180.0) * (1.0 + 0.03 * std::sin(TWO_PI * 60.0 * t));
        // The second oscillator runs at 1.5 times the first, a fifth above, and follows the same
        // sweep.
        double x = a.Next(f, Wave::Square) * 0.6 + c.Next(f * 1.5, Wave::Saw) * 0.4;
        return lp.Low(x) * AttackDecay(t, 0.002, 0.09);
    });
    Echo echo(0.06, 0.3, 4000.0);
    for (float& x : b) {
        x = static_cast<float>(x + 0.3 * echo.Process(x));
    }
    FadeOut(b, 0.03);
    return b;
}

// Rocket launch: a thump, then a whoosh that rises and recedes over engine hiss.
Buffer MakeRocketShot(Rng& rng) {
    Noise n(rng);
    Svf bp, hp, lp;
    hp.Set(3000.0, 0.7);
    lp.Set(600.0, 0.7);
    Osc body;
    OnePole flicker;
    // Noise slowed to about 40 Hz acts as a random level control for the hiss, which makes the
    // engine sputter instead of blowing evenly.
    flicker.SetLowpass(40.0);
    Buffer b = Render(1.2, [&](double t) {
        // Two sweeps that meet at 2800 Hz after 0.25 s, so the centre has no jump where the rise
        // turns into the fall.
        double centre = t < 0.25 ? ExpSweep(t, 0.25, 300.0, 2800.0) : ExpSweep(t - 0.25, 0.9, 2800.0, 700.0);
        bp.Set(centre, 1.5);
        // Rises in a straight line for 60 ms, then decays. The max holds the decay at its starting
        // value during the rise.
        double whooshEnv = Clamp01(t / 0.06) * ExpDecay(std::max(0.0, t - 0.06), 0.35);
        double whoosh = bp.BandNorm(n.Pink() * 3.0) * whooshEnv;
        double hiss = hp.High(n.White()) * (0.6 + 3.0 * std::fabs(flicker.Low(n.White()))) * whooshEnv * 0.3;
        double thump = body.Next(ExpSweep(t, 0.06, 130.0, 50.0), Wave::Sine) * AttackDecay(t, 0.001, 0.06);
        double rumble = lp.Low(n.Brown()) * whooshEnv;
        return 1.2 * whoosh + hiss + 1.0 * thump + 0.6 * rumble;
    });
    SoftClip(b, 1.5);
    FadeOut(b, 0.2);
    return b;
}

// Grenade launcher: a hollow tube "thoomp".
Buffer MakeGrenadeShot(Rng& rng) {
    Noise n(rng);
    Svf lp, tube;
    lp.Set(900.0, 0.7);
    // A narrow resonance at 450 Hz. Noise passed through it takes on a pitch, which is what makes
    // the tube sound hollow.
    tube.Set(450.0, 6.0);
    Osc body;
    Buffer b = Render(0.6, [&](double t) {
        double thump = body.Next(ExpSweep(t, 0.08, 170.0, 60.0), Wave::Sine) * AttackDecay(t, 0.002, 0.08);
        double puff = lp.Low(n.White()) * AttackDecay(t, 0.001, 0.04);
        double hollow = tube.BandNorm(n.White()) * AttackDecay(t, 0.002, 0.06);
        return 1.4 * thump + 0.8 * puff + 0.7 * hollow;
    });
    MixInto(b, MetalClick(rng, 3200.0, 0.008), 0.0, 0.2);
    SoftClip(b, 2.0);
    return AddReverb(b, 0.4, 0.5, 0.15, 0.15);
}

// Crossbow: a low string twang and the bolt's whoosh.
Buffer MakeArrowShot(Rng& rng) {
    Noise n(rng);
    Svf bp;
    Osc s1, s2, s3;
    Buffer b = Render(0.55, [&](double t) {
        // The string starts 12% sharp, at about 110 Hz, and settles to 98 Hz within a few
        // hundredths of a second, as a tight string does on release.
        double f = 98.0 * (1.0 + 0.12 * ExpDecay(t, 0.015));
        double env = AttackDecay(t, 0.001, 0.12);
        // The upper parts run at 2.01 and 3.02 times the base, slightly off whole multiples, so
        // they drift against each other and the tone stays alive.
        double twang = (s1.Next(f, Wave::Saw) * 0.6 + s2.Next(f * 2.01, Wave::Triangle) * 0.5 +
                        s3.Next(f * 3.02, Wave::Sine) * 0.3) *
                       env;
        bp.Set(ExpSweep(t, 0.15, 1500.0, 5000.0), 1.2);
        // The whoosh is centred at about 0.135 s, after the twang's attack, while its band is
        // still moving upwards.
        double whoosh = bp.BandNorm(n.White()) * Hump(t, 0.01, 0.25) * 0.8;
        return twang * 0.8 + whoosh;
    });
    MixInto(b, MetalClick(rng, 1800.0, 0.004), 0.0, 0.3);
    return b;
}

// Slow-motion layer under the pistol: a deep boom with a bright zing.
Buffer MakeGunShotEnhancer(Rng& rng) {
    Noise n(rng);
    Svf lp, zlp;
    lp.Set(300.0, 0.7);
    zlp.Set(4000.0, 0.8);
    Osc body, zing;
    Buffer b = Render(1.0, [&](double t) {
        // The sweep ends at 32 Hz and has the largest gain, so this layer carries the clip. The
        // zing is mixed at 0.35 and only marks the start.
        double boom = body.Next(ExpSweep(t, 0.3, 80.0, 32.0), Wave::Sine) * AttackDecay(t, 0.003, 0.2);
        double rumble = lp.Low(n.Brown()) * AttackDecay(t, 0.005, 0.25);
        double z =
            zlp.Low(zing.Next(ExpSweep(t, 0.2, 1400.0, 300.0), Wave::Saw)) * AttackDecay(t, 0.001, 0.08);
        return 1.4 * boom + 1.2 * rumble + 0.35 * z;
    });
    SoftClip(b, 2.5);
    b = AddReverb(b, 0.7, 0.6, 0.25, 0.0);
    FadeOut(b, 0.3);
    return b;
}

// ---- Explosions ----------------------------------------------------------------------------------------

Buffer Blast(Rng& rng, double seconds, double subFrom, double subTo, double rumbleTau, double crackleRate) {
    // Shared body of both explosions. subFrom and subTo are the ends of the low sweep in Hz,
    // rumbleTau sets how long the rumble lasts, and crackleRate is the number of debris cracks per
    // second at the start.
    Noise n(rng);
    Svf lp, crackleBp;
    crackleBp.Set(2200.0, 1.0);
    Osc sub;
    double crackle = 0.0;
    // Per-sample factor that gives each crack a decay time of 4 ms at any sample rate.
    double crackleDecay = std::exp(-1.0 / (0.004 * SAMPLE_RATE));
    Buffer b = Render(seconds, [&](double t) {
        double crack = n.White() * ExpDecay(t, 0.01);
        lp.Set(ExpSweep(t, 1.2, 4000.0, 150.0), 0.8);
        double rumble = lp.Low(n.Brown()) * AttackDecay(t, 0.005, rumbleTau);
        double boom = sub.Next(ExpSweep(t, 0.5, subFrom, subTo), Wave::Sine) * AttackDecay(t, 0.004, 0.3);
        // Dividing by the sample rate turns a rate per second into a chance per sample. A rate of
        // 180 fading over 0.35 s gives about 63 cracks in all. A new crack replaces the level of
        // the previous one instead of adding to it, so the level never passes 1.
        if (rng.Chance(crackleRate * ExpDecay(t, 0.35) / SAMPLE_RATE)) {
            crackle = rng.Range(0.3, 1.0);
        }
        crackle *= crackleDecay;
        double debris = crackleBp.BandNorm(n.White()) * crackle;
        return 0.6 * crack + 2.2 * rumble + 1.3 * boom + 0.6 * debris;
    });
    SoftClip(b, 3.0);
    return b;
}

// A single blast. The long fade covers the last half second, so the rumble dies away instead of
// stopping at the end of the buffer.
Buffer MakeExplosion(Rng& rng) {
    Buffer b = Blast(rng, 2.0, 62.0, 28.0, 0.45, 180.0);
    b = AddReverb(b, 0.6, 0.6, 0.2, 0.0);
    FadeOut(b, 0.5);
    return b;
}

// Bigger: a second boom right after the first, a lower sub, more debris.
Buffer MakeRocketExplosion(Rng& rng) {
    Buffer b = Blast(rng, 2.05, 52.0, 24.0, 0.6, 300.0);
    // Uses the same generator further along, so its noise and debris differ from the first blast.
    // Starting at 0.085 s and lasting 1.6 s, it ends inside the 2.05 s of the first.
    Buffer second = Blast(rng, 1.6, 70.0, 30.0, 0.4, 120.0);
    MixInto(b, second, 0.085, 0.6);
    // Both blasts are already clipped, but their sum can exceed the range again, so the total gets
    // a gentler second pass.
    SoftClip(b, 1.5);
    b = AddReverb(b, 0.7, 0.6, 0.25, 0.0);
    FadeOut(b, 0.6);
    return b;
}

// ---- Hits ----------------------------------------------------------------------------------------------

Buffer MakeGunHit(Rng& rng) {
    // Band-limited noise for the smack and a falling sine for the thud. MakeHS starts from this
    // same sound, so a change here is heard in the head shot too.
    Noise n(rng);
    Svf bp;
    bp.Set(1800.0, 1.0);
    Osc thud;
    Buffer b = Render(0.25, [&](double t) {
        double smack = bp.BandNorm(n.White()) * AttackDecay(t, 0.0005, 0.015);
        double body = thud.Next(ExpSweep(t, 0.04, 260.0, 120.0), Wave::Sine) * AttackDecay(t, 0.001, 0.03);
        return 1.2 * smack + 1.0 * body;
    });
    MixInto(b, MetalClick(rng, 3000.0, 0.003), 0.0, 0.25);
    SoftClip(b, 2.0);
    return b;
}

// Ricochet: an impact tick and a falling whine.
Buffer MakeGunMiss(Rng& rng) {
    Noise n(rng);
    Svf whistle, hp;
    hp.Set(3000.0, 0.7);
    Osc o;
    Buffer b = Render(0.6, [&](double t) {
        double f = ExpSweep(t, 0.5, 3200.0, 1700.0) * (1.0 + 0.01 * std::sin(TWO_PI * 30.0 * t));
        // The whine's envelope starts 10 ms late, which leaves the impact tick to be heard first.
        double env = AttackDecay(t - 0.01, 0.004, 0.16);
        double whine = o.Next(f, Wave::Sine) * env;
        // The noise filter follows the whine's own frequency, so the breathy part and the tone
        // glide down as one.
        whistle.Set(f, 8.0);
        double air = whistle.BandNorm(n.White()) * env;
        double tick = hp.High(n.White()) * ExpDecay(t, 0.005);
        return 0.6 * whine + 0.5 * air + 0.9 * tick;
    });
    return b;
}

// Flesh hit: a dull thud with a wet squelch.
Buffer MakeHitFlesh(Rng& rng) {
    Noise n(rng);
    Svf lp, squelch;
    lp.Set(700.0, 0.7);
    Osc thud;
    Buffer b = Render(0.35, [&](double t) {
        double dull = lp.Low(n.White()) * AttackDecay(t, 0.001, 0.05);
        double body = thud.Next(ExpSweep(t, 0.06, 140.0, 55.0), Wave::Sine) * AttackDecay(t, 0.001, 0.045);
        squelch.Set(ExpSweep(t, 0.12, 1200.0, 300.0), 3.0);
        // Swings the level between 0.2 and 1.0 at 35 Hz, which breaks the noise into the bubbling
        // of something wet.
        double wobble = 0.6 + 0.4 * std::sin(TWO_PI * 35.0 * t);
        double wet = squelch.BandNorm(n.White()) * AttackDecay(t - 0.01, 0.005, 0.06) * wobble;
        return 1.6 * dull + 1.0 * body + 0.8 * wet;
    });
    SoftClip(b, 2.0);
    return b;
}

// Armour: a struck metal plate.
Buffer MakeArmorHit(Rng& rng) {
    // The ratios are not whole multiples, which gives metal its clang. TAUS is read with the same
    // index and must have as many entries; the higher the partial, the sooner it dies.
    static constexpr double RATIOS[] = {1.0, 2.32, 3.17, 4.63, 5.97, 7.41, 9.1};
    static constexpr double TAUS[] = {0.5, 0.35, 0.3, 0.2, 0.15, 0.1, 0.08};
    std::vector<Mode> modes;
    for (size_t i = 0; i < std::size(RATIOS); ++i) {
        // Each partial is moved by up to about 1% at random, away from the exact ratios. Its
        // strength falls with its position: 1, 0.67, 0.5 and so on.
        double f = 420.0 * RATIOS[i] * (1.0 + 0.01 * rng.Bipolar());
        modes.push_back({f, 1.0 / (1.0 + 0.5 * static_cast<double>(i)), TAUS[i]});
    }
    Buffer b = Modal(modes, 1.0);
    Noise n(rng);
    Svf hp;
    hp.Set(3000.0, 0.7);
    Osc thunk;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double strike = hp.High(n.White()) * ExpDecay(t, 0.004) * 1.5;
        double low = thunk.Next(180.0, Wave::Sine) * AttackDecay(t, 0.001, 0.03);
        // Works in place: the ringing plate is halved and the strike and the low thunk are added
        // on top.
        b[i] = static_cast<float>(0.5 * b[i] + strike + 0.8 * low);
    }
    FadeOut(b, 0.1);
    return b;
}

// Head shot: a short impact and a bright two-step "ti-ding".
Buffer MakeHS(Rng& rng) {
    Buffer b = MakeGunHit(rng);
    // The hit is only 0.25 s long, so it is extended for the bells. The second starts at 0.07 s
    // and lasts 0.8 s, which fits into 0.9 s.
    b.resize(Samples(0.9), 0.0f);
    MixInto(b, Bell(MidiToHz(88), 0.8, 0.25), 0.0, 0.45);
    MixInto(b, Bell(MidiToHz(95), 0.8, 0.35), 0.07, 0.6);
    FadeOut(b, 0.1);
    return b;
}

// The player is hurt: a thud and a short falling buzz.
Buffer MakeOnGetHit(Rng& rng) {
    Noise n(rng);
    Svf lp, buzzLp;
    lp.Set(900.0, 0.7);
    buzzLp.Set(1200.0, 1.2);
    Osc thud, buzz;
    Buffer b = Render(0.45, [&](double t) {
        double body = thud.Next(ExpSweep(t, 0.08, 110.0, 50.0), Wave::Sine) * AttackDecay(t, 0.001, 0.06);
        double dull = lp.Low(n.White()) * AttackDecay(t, 0.001, 0.04);
        // The buzz drops an octave, from 180 to 90 Hz, and its low-pass at 1200 Hz keeps it dull
        // enough to blend with the thud.
        double b2 =
            buzzLp.Low(buzz.Next(ExpSweep(t, 0.3, 180.0, 90.0), Wave::Saw)) * AttackDecay(t, 0.005, 0.12);
        return 1.2 * body + 1.2 * dull + 0.8 * b2;
    });
    SoftClip(b, 2.5);
    return b;
}

// Death: a body-fall thump and a falling groan.
Buffer MakeDeath(Rng& rng) {
    Noise n(rng);
    Svf f1, f2, lp;
    lp.Set(600.0, 0.7);
    // Two resonances at the first two formants of an "oh" turn the plain sawtooth below into
    // something like a voice.
    f1.Set(VOWEL_OH.f1, 4.0);
    f2.Set(VOWEL_OH.f2, 6.0);
    Osc groan, thud;
    Buffer b = Render(1.1, [&](double t) {
        // The vibrato grows from nothing to 4% over the first 0.6 s, so the groan begins steady
        // and then starts to shake.
        double vib = 1.0 + 0.04 * Clamp01(t / 0.6) * std::sin(TWO_PI * 6.0 * t);
        double g = groan.Next(ExpSweep(t, 0.8, 320.0, 70.0) * vib, Wave::Saw);
        // The note is held for 0.75 s and released over 0.25 s, so the voice has ended by 1.0 s,
        // inside the 1.1 s clip.
        double voice = (f1.BandNorm(g) + 0.6 * f2.BandNorm(g)) * Adsr(t, 0.03, 0.2, 0.7, 0.25, 0.75);
        double fall = thud.Next(ExpSweep(t, 0.1, 90.0, 40.0), Wave::Sine) * AttackDecay(t, 0.001, 0.1);
        double dust = lp.Low(n.White()) * AttackDecay(t, 0.001, 0.06);
        return 0.9 * voice + 1.0 * fall + 0.8 * dust;
    });
    SoftClip(b, 1.5);
    FadeOut(b, 0.1);
    return b;
}

// ---- Gun mechanics -------------------------------------------------------------------------------------

Buffer MakeEmptyGun(Rng& rng) {
    // Two clicks 35 ms apart, the second lower and quieter, like a trigger and a hammer with
    // nothing to fire.
    Buffer b = MakeBuffer(0.18);
    MixInto(b, MetalClick(rng, 2800.0, 0.005), 0.0, 1.0);
    MixInto(b, MetalClick(rng, 2400.0, 0.004), 0.035, 0.6);
    // Sets the length to 0.18 s whatever the clicks ran to, so the fade that follows ends at the
    // real end of the clip.
    b.resize(Samples(0.18));
    FadeOut(b, 0.02);
    return b;
}

// Band-passed noise for sliding parts. seconds is the length of the whole buffer, while start and
// length place the slide inside it. The rest stays silent, which leaves room for the clicks that
// callers mix in.
Buffer Scrape(Rng& rng, double seconds, double centre, double start, double length) {
    Noise n(rng);
    Svf bp;
    bp.Set(centre, 2.0);
    return Render(seconds, [&](double t) {
        // A 90 Hz ripple between 0.4 and 1.0 that roughens the slide, like ridges passing over
        // each other.
        double grit = 0.7 + 0.3 * std::sin(TWO_PI * 90.0 * t);
        return bp.BandNorm(n.White()) * Hump(t, start, length) * grit * 0.35;
    });
}

// A release click, a slide from 0.03 to 0.23 s and a low knock at 0.24 s, just after the slide has
// stopped.
Buffer MakeGunReloadBegin(Rng& rng) {
    Buffer b = Scrape(rng, 0.4, 3000.0, 0.03, 0.2);
    MixInto(b, MetalClick(rng, 2000.0, 0.01), 0.0, 1.0);
    MixInto(b, Modal({{260.0, 0.6, 0.03}}, 0.15), 0.24, 0.6);
    return b;
}

// The reverse gesture: knock and click come together at the start, then a short slide from 0.1 to
// 0.2 s leads to the brighter closing click at 0.22 s.
Buffer MakeGunReloadEnd(Rng& rng) {
    Buffer b = Scrape(rng, 0.45, 2600.0, 0.1, 0.1);
    MixInto(b, Modal({{300.0, 0.8, 0.03}}, 0.15), 0.0, 0.8);
    MixInto(b, MetalClick(rng, 1900.0, 0.008), 0.0, 0.8);
    MixInto(b, MetalClick(rng, 2300.0, 0.012), 0.22, 1.0);
    return b;
}

// Equip: a metallic "shing".
Buffer MakeEquip(Rng& rng) {
    Noise n(rng);
    Svf hp;
    hp.Set(5000.0, 0.7);
    // The hiss swells and fades within the first 0.25 s. The ringing partials mixed in below
    // outlast it and form the end of the "shing".
    Buffer b = Render(0.45, [&](double t) { return hp.High(n.White()) * Hump(t, 0.0, 0.25) * 0.4; });
    MixInto(b, MetalClick(rng, 1500.0, 0.01), 0.0, 0.9);
    MixInto(b, Modal({{2600.0, 0.4, 0.15}, {3900.0, 0.3, 0.12}, {5200.0, 0.2, 0.1}}, 0.45), 0.01, 0.6);
    FadeOut(b, 0.05);
    return b;
}

Buffer MakeSwing(Rng& rng) {
    Noise n(rng);
    Svf bp;
    Buffer b = Render(0.4, [&](double t) {
        // Progress through the swing, complete at 0.32 s. Holding it at 1 keeps the sine below
        // from going negative, which the fractional power would turn into NaN.
        double p = Clamp01(t / 0.32);
        bp.Set(400.0 + 1600.0 * std::sin(PI * p), 1.2);
        // Follows the same curve as the filter centre, so the swing is loudest where it is
        // brightest, at 0.16 s.
        double env = std::pow(std::sin(PI * p), 1.5);
        return bp.BandNorm(n.Pink() * 3.0) * env;
    });
    return b;
}

// Rope: a snap, a falling twang and fibres tearing.
Buffer MakeCutRope(Rng& rng) {
    Noise n(rng);
    Svf fibre;
    fibre.Set(2500.0, 1.5);
    Osc twang;
    Buffer b = Render(0.35, [&](double t) {
        double snap = n.White() * ExpDecay(t, 0.0015);
        double tone =
            twang.Next(ExpSweep(t, 0.1, 900.0, 300.0), Wave::Triangle) * AttackDecay(t, 0.001, 0.06);
        // On each sample the noise passes in full with a chance of 0.3 and at a fifth of its level
        // otherwise. That irregular gating gives the sound of fibres giving way.
        double tear = fibre.BandNorm(n.White()) * (rng.Chance(0.3) ? 1.0 : 0.2) * AttackDecay(t, 0.001, 0.03);
        return 1.0 * snap + 0.7 * tone + 0.8 * tear;
    });
    return b;
}

// Something falls apart: a cluster of cracks and a few loose metal bits.
Buffer MakeBroken(Rng& rng) {
    Buffer b = Modal({{150.0, 0.8, 0.04}}, 0.6);
    Noise n(rng);
    for (int i = 0; i < 12; ++i) {
        // The power pushes the cracks towards the start: a draw of 0.5 lands at about 0.09 s of
        // the possible 0.25 s.
        double at = 0.25 * std::pow(rng.Uniform(), 1.5);
        double tau = rng.Range(0.003, 0.008);
        Svf res;
        res.Set(rng.Range(600.0, 3500.0), 4.0);
        // Later cracks are quieter, down to half strength at 0.25 s.
        double gain = rng.Range(0.4, 1.0) * (1.0 - at * 2.0);
        Buffer crack =
            Render(0.05, [&](double t) { return res.BandNorm(n.White()) * AttackDecay(t, 0.0005, tau); });
        MixInto(b, crack, at, gain);
    }
    // Loose bits follow the main cluster about 0.1 s apart, each with up to 30 ms of random delay
    // so that the spacing does not sound mechanical.
    for (int i = 0; i < 4; ++i) {
        MixInto(b, MetalClick(rng, rng.Range(1500.0, 3000.0), 0.01), 0.08 + 0.1 * i + 0.03 * rng.Uniform(),
                0.4);
    }
    b.resize(Samples(0.6));
    SoftClip(b, 1.5);
    FadeOut(b, 0.05);
    return b;
}

// Glass: an impact, then shards with high inharmonic partials over a bright shimmer.
Buffer MakeGlassBreak(Rng& rng) {
    Noise n(rng);
    Svf hp, bp;
    hp.Set(4000.0, 0.7);
    bp.Set(3000.0, 1.0);
    Buffer b = Render(1.4, [&](double t) {
        double impact = bp.BandNorm(n.White()) * ExpDecay(t, 0.004) + n.White() * ExpDecay(t, 0.002);
        double shimmer = hp.High(n.White()) * AttackDecay(t, 0.002, 0.12);
        return 1.0 * impact + 0.5 * shimmer;
    });
    for (int i = 0; i < 40; ++i) {
        // Squaring crowds the shards towards the impact: a draw of 0.5 gives 0.15 s, and only a
        // draw near 1 reaches 0.6 s.
        double at = 0.6 * std::pow(rng.Uniform(), 2.0);
        double f = rng.Range(2500.0, 8000.0);
        double tau = rng.Range(0.03, 0.15);
        // Partials at 1.47 and 2.13 times the base are out of tune with it, as in glass, and the
        // higher ones fade sooner.
        Buffer shard = Modal({{f, 1.0, tau}, {f * 1.47, 0.5, tau * 0.7}, {f * 2.13, 0.3, tau * 0.5}}, 0.6);
        MixInto(b, shard, at, rng.Range(0.08, 0.25));
    }
    b.resize(Samples(1.4));
    FadeOut(b, 0.2);
    return b;
}

// Gold: a metal crunch with coin-like glitter.
Buffer MakeGoldBreak(Rng& rng) {
    Buffer b = Modal({{900.0, 0.5, 0.2}, {1910.0, 0.4, 0.15}, {2870.0, 0.3, 0.1}}, 1.2);
    Noise n(rng);
    Svf bp;
    bp.Set(1500.0, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        // Adds the crunch directly to the ringing metal already in the buffer, so the two share
        // one start.
        b[i] = static_cast<float>(b[i] + bp.BandNorm(n.White()) * AttackDecay(t, 0.0005, 0.02) * 1.2);
    }
    for (int i = 0; i < 16; ++i) {
        // Coins begin 20 ms after the crunch and thin out with time. The last can start at 0.62 s
        // and lasts 0.5 s, which stays inside 1.2 s.
        double at = 0.02 + 0.6 * std::pow(rng.Uniform(), 1.5);
        double f = rng.Range(3000.0, 6000.0);
        MixInto(b, Modal({{f, 1.0, 0.12}, {f * 2.76, 0.3, 0.05}}, 0.5), at, rng.Range(0.1, 0.25));
    }
    b.resize(Samples(1.2));
    FadeOut(b, 0.2);
    return b;
}

// Goo: a wobbling, wet "blorp".
Buffer MakeGoo(Rng& rng) {
    Noise n(rng);
    Svf res, lp;
    lp.Set(600.0, 0.7);
    Osc s, saw;
    Buffer b = Render(0.6, [&](double t) {
        // The pitch falls while swaying by 25% at 14 Hz. This wide, quick sway is the wobble of
        // the blob.
        double f = ExpSweep(t, 0.4, 260.0, 90.0) * (1.0 + 0.25 * std::sin(TWO_PI * 14.0 * t));
        double env = AttackDecay(t, 0.01, 0.15);
        // A sharp resonance sweeping down over the sawtooth acts like a closing mouth and supplies
        // the wet vowel of the sound.
        res.Set(ExpSweep(t, 0.4, 1800.0, 300.0), 5.0);
        double blob = s.Next(f, Wave::Sine) * 0.8 + res.Low(saw.Next(f, Wave::Saw)) * 0.4;
        double squish = lp.Low(n.White()) * AttackDecay(t, 0.002, 0.05);
        return blob * env + squish;
    });
    FadeOut(b, 0.05);
    return b;
}

// ---- Interface -----------------------------------------------------------------------------------------

Buffer MakePop(Rng& rng) {
    Noise n(rng);
    Osc o;
    Buffer b = Render(0.15, [&](double t) {
        // The pitch rises from 500 to 1400 Hz in 30 ms, about as long as the tone can be heard,
        // which reads as a bubble bursting.
        double f = ExpSweep(t, 0.03, 500.0, 1400.0);
        return o.Next(f, Wave::Sine) * AttackDecay(t, 0.001, 0.025) + 0.3 * n.White() * ExpDecay(t, 0.001);
    });
    return b;
}

// A steady tone on MIDI note 84. Hold and release end at 0.09 s, so the 0.12 s clip finishes in
// silence and needs no fade.
Buffer MakeBip(Rng& rng) {
    (void)rng;
    Osc a, c;
    return Render(0.12, [&](double t) {
        double f = MidiToHz(84);
        double env = Adsr(t, 0.002, 0.03, 0.5, 0.04, 0.05);
        return (a.Next(f, Wave::Sine) * 0.8 + c.Next(f, Wave::Triangle) * 0.3) * env;
    });
}

Buffer MakeButton(Rng& rng) {
    Noise n(rng);
    Osc o;
    Svf hp;
    hp.Set(3000.0, 0.7);
    return Render(0.09, [&](double t) {
        // Starts at 1400 Hz and drops to 1000 Hz within a few milliseconds. The fall is heard as a
        // tap, not as a change of pitch.
        double f = 1000.0 + 400.0 * ExpDecay(t, 0.005);
        double tock = o.Next(f, Wave::Triangle) * AttackDecay(t, 0.001, 0.018);
        return tock + 0.25 * hp.High(n.White()) * ExpDecay(t, 0.001);
    });
}

// Two notes seven semitones apart, each with a quiet partial an octave higher. The second starts
// at 0.07 s and lasts 0.28 s, which exactly fills the 0.35 s.
Buffer MakePopUpPositive(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(0.35);
    MixInto(b, Modal({{MidiToHz(84), 1.0, 0.1}, {MidiToHz(96), 0.25, 0.05}}, 0.3, 0.002), 0.0, 0.8);
    MixInto(b, Modal({{MidiToHz(91), 1.0, 0.12}, {MidiToHz(103), 0.25, 0.06}}, 0.28, 0.002), 0.07, 1.0);
    b.resize(Samples(0.35));
    FadeOut(b, 0.03);
    return b;
}

// One filtered tone. The extra 0.03 s equals the release time of the envelope, so the buffer ends
// just as the tone reaches silence and callers can butt beeps together without clicks.
Buffer Beep(double freq, double gate, Wave wave, double cutoff) {
    Osc o;
    Svf lp;
    lp.Set(cutoff, 0.7);
    return Render(gate + 0.03, [&](double t) {
        return lp.Low(o.Next(freq, wave)) * Adsr(t, 0.004, 0.05, 0.8, 0.03, gate);
    });
}

// Two square beeps falling by four semitones, the second longer. It starts at 0.17 s and takes
// 0.25 + 0.03 s, which ends exactly at 0.45 s.
Buffer MakeError(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(0.45);
    MixInto(b, Beep(MidiToHz(67), 0.14, Wave::Square, 2500.0), 0.0, 0.8);
    MixInto(b, Beep(MidiToHz(63), 0.25, Wave::Square, 2500.0), 0.17, 0.8);
    return b;
}

// Alternates between notes 83 and 78. Each beep takes 0.20 s of its 0.22 s slot, leaving a gap of
// 20 ms, and the fourth ends at 0.86 s.
Buffer MakeWarning(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(0.9);
    double at = 0.0;
    for (int i = 0; i < 4; ++i) {
        double f = i % 2 == 0 ? MidiToHz(83) : MidiToHz(78);
        MixInto(b, Beep(f, 0.17, Wave::Square, 3000.0), at, 0.8);
        at += 0.22;
    }
    return b;
}

// ---- Coins and rewards ---------------------------------------------------------------------------------

Buffer MakeCoinCollect(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(0.4);
    Osc o;
    Svf lp;
    lp.Set(6000.0, 0.7);
    Buffer tones = Render(0.4, [&](double t) {
        // One oscillator plays both notes, so its phase runs on through the change at 0.07 s and
        // the step upwards makes no click. The decay starts only with the second note.
        double f = t < 0.07 ? MidiToHz(83) : MidiToHz(88);
        double env = t < 0.07 ? 1.0 : ExpDecay(t - 0.07, 0.1);
        return lp.Low(o.Next(f, Wave::Pulse25)) * env * Clamp01(t / 0.002);
    });
    MixInto(b, tones, 0.0, 0.7);
    return b;
}

// Three notes of a major triad, 50 ms apart. Their main partials ring for 0.15, 0.20 and 0.25 s,
// so the top note is left sounding last, under a faint layer of high noise.
Buffer MakeGetCoin(Rng& rng) {
    Buffer b = MakeBuffer(0.55);
    int notes[] = {88, 92, 95};
    for (int i = 0; i < 3; ++i) {
        double f = MidiToHz(notes[i]);
        MixInto(b, Modal({{f, 1.0, 0.15 + 0.05 * i}, {f * 2.76, 0.2, 0.05}}, 0.45, 0.001), 0.05 * i, 0.6);
    }
    Noise n(rng);
    Svf hp;
    hp.Set(8000.0, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<float>(b[i] + hp.High(n.White()) * AttackDecay(TimeOf(i), 0.002, 0.1) * 0.1);
    }
    b.resize(Samples(0.55));
    FadeOut(b, 0.05);
    return b;
}

// A single very short high note with its octave. It is kept this small because coins may sound in
// quick succession.
Buffer MakeSmallCoin(Rng& rng) {
    (void)rng;
    double f = MidiToHz(100);
    return Modal({{f, 1.0, 0.05}, {f * 2.0, 0.3, 0.03}}, 0.2, 0.001);
}

// Scatters count tiny bells with random pitches between lo and hi over the first spread seconds.
// Each lasts 0.4 s, and whatever passes seconds is cut without a fade: with 0.9 and 0.6, as in
// MakeUpgraded, a late one loses its last 0.1 s. Callers finish with their own fade.
Buffer Sparkles(Rng& rng, double seconds, int count, double spread, double lo, double hi, double gain) {
    Buffer b = MakeBuffer(seconds);
    for (int i = 0; i < count; ++i) {
        double at = spread * rng.Uniform();
        double f = rng.Range(lo, hi);
        MixInto(b, Modal({{f, 1.0, 0.08}, {f * 2.0, 0.2, 0.04}}, 0.4, 0.001), at, gain * rng.Range(0.5, 1.0));
    }
    b.resize(Samples(seconds));
    return b;
}

// Chest: a quick harp glissando up a pentatonic scale, a bell and glitter.
Buffer MakeTreasure(Rng& rng) {
    Buffer b = MakeBuffer(1.6);
    static constexpr int PENTA[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 12; ++i) {
        // Each five notes move up an octave: i = 7 gives 72 + 12 + 4 = 88. Twelve notes run from
        // 72 to 98.
        int midi = 72 + 12 * (i / 5) + PENTA[i % 5];
        MixInto(b, Pluck(MidiToHz(midi), 1.0, 0.7, 0.5), 0.05 * i, 0.5);
    }
    // The bell arrives at 0.6 s, where a thirteenth note of the run would have been, and so closes
    // the glissando.
    MixInto(b, Bell(MidiToHz(96), 1.0, 0.4), 0.6, 0.5);
    MixInto(b, Sparkles(rng, 1.6, 14, 1.0, 4000.0, 8000.0, 0.12), 0.0, 1.0);
    b.resize(Samples(1.6));
    FadeOut(b, 0.3);
    return b;
}

// Till: a drawer clunk, then "ka-ching" and a rattle of coins.
Buffer MakeShopBought(Rng& rng) {
    Buffer b = Modal({{120.0, 0.8, 0.04}, {240.0, 0.4, 0.03}}, 0.9);
    MixInto(b, MetalClick(rng, 1600.0, 0.01), 0.0, 0.8);
    // The "ka" is a short bell on note 93, and the "ching" follows 70 ms later, seven semitones
    // higher, louder and with a longer ring.
    MixInto(b, Bell(MidiToHz(93), 0.8, 0.12), 0.06, 0.5);
    MixInto(b, Bell(MidiToHz(100), 0.8, 0.3), 0.13, 0.7);
    for (int i = 0; i < 8; ++i) {
        MixInto(b, MetalClick(rng, rng.Range(3500.0, 6000.0), 0.006), 0.12 + 0.3 * rng.Uniform(), 0.15);
    }
    b.resize(Samples(0.9));
    FadeOut(b, 0.15);
    return b;
}

// Strikes all the notes at once. Dividing by their number keeps the level similar for four notes
// or five, and callers make up for it with a gain above 1. An empty list gives silence, since the
// loop never runs.
Buffer Chord(const std::vector<int>& midi, double seconds, double tau) {
    Buffer b = MakeBuffer(seconds);
    for (int m : midi) {
        MixInto(b, Bell(MidiToHz(m), seconds, tau), 0.0, 1.0 / static_cast<double>(midi.size()));
    }
    return b;
}

// Fill bar full: a fast rising sweep that lands on a bright chord.
Buffer MakeFillComplete(Rng& rng) {
    (void)rng;
    Osc o;
    Buffer b = Render(0.9, [&](double t) {
        return o.Next(ExpSweep(t, 0.25, 400.0, 1600.0), Wave::Triangle) * Clamp01(t / 0.25) *
               (t < 0.26 ? 0.5 : 0.0);
    });
    FadeOut(b, 0.64);
    // The chord enters at 0.25 s, when the sweep reaches its top, and its 0.65 s fill the rest of
    // the 0.9 s clip.
    MixInto(b, Chord({84, 88, 91, 96}, 0.65, 0.3), 0.25, 1.2);
    b.resize(Samples(0.9));
    FadeOut(b, 0.1);
    return b;
}

// One long glide from 220 to 1320 Hz with both vibrato (2% at 7 Hz) and tremolo (0.6 to 1.0 at 12
// Hz). The envelope holds for 0.85 s and releases over 0.1 s, which matches the length of the
// clip.
Buffer MakeGoingUp(Rng& rng) {
    (void)rng;
    Osc a, c;
    Svf lp;
    lp.Set(5000.0, 0.7);
    return Render(0.95, [&](double t) {
        double f = ExpSweep(t, 0.85, 220.0, 1320.0) * (1.0 + 0.02 * std::sin(TWO_PI * 7.0 * t));
        double x = a.Next(f, Wave::Triangle) * 0.7 + c.Next(f, Wave::Saw) * 0.25;
        double trem = 0.8 + 0.2 * std::sin(TWO_PI * 12.0 * t);
        return lp.Low(x) * Adsr(t, 0.02, 0.1, 0.9, 0.1, 0.85) * trem;
    });
}

// Power-up: a rapid rising arpeggio with a touch of echo.
Buffer MakeUpgrade(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(0.9);
    int notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) {
        // Each beep lasts 0.08 s and the next starts after 0.06 s, so neighbours overlap slightly.
        // The last ends at 0.44 s, which leaves the rest of the 0.9 s buffer for the echo.
        MixInto(b, Beep(MidiToHz(notes[i]), 0.05, Wave::Pulse25, 5000.0), 0.06 * i, 0.5);
    }
    Echo echo(0.09, 0.35, 3000.0);
    for (float& x : b) {
        x = static_cast<float>(x + 0.35 * echo.Process(x));
    }
    FadeOut(b, 0.1);
    return b;
}

// Upgrade done: a rising whoosh into a shimmering chord.
Buffer MakeUpgraded(Rng& rng) {
    Noise n(rng);
    Svf bp;
    Buffer b = Render(1.3, [&](double t) {
        bp.Set(ExpSweep(t, 0.22, 800.0, 6000.0), 1.5);
        double rise = 0.3 + 0.7 * Clamp01(t / 0.18);
        // The whoosh grows until 0.22 s and then dies quickly. The chord comes in at 0.2 s, so it
        // takes over without a gap.
        return bp.BandNorm(n.White()) * rise * (t < 0.22 ? 1.0 : ExpDecay(t - 0.22, 0.05)) * 0.4;
    });
    Buffer chord = Chord({72, 79, 84, 88, 91}, 0.95, 0.5);
    for (size_t i = 0; i < chord.size(); ++i) {
        // A tremolo between 0.6 and 1.0 at 8 Hz, applied to the chord before mixing so that the
        // whoosh stays steady.
        chord[i] = static_cast<float>(chord[i] * (0.8 + 0.2 * std::sin(TWO_PI * 8.0 * TimeOf(i))));
    }
    MixInto(b, chord, 0.2, 1.3);
    MixInto(b, Sparkles(rng, 0.9, 10, 0.6, 4000.0, 8000.0, 0.1), 0.25, 1.0);
    b.resize(Samples(1.3));
    FadeOut(b, 0.2);
    return b;
}

// Heal: a soft, rising, shimmering chord.
Buffer MakeOnHeal(Rng& rng) {
    Buffer b = MakeBuffer(1.0);
    int notes[] = {72, 76, 79, 83};
    for (int i = 0; i < 4; ++i) {
        Osc o;
        double f0 = MidiToHz(notes[i]);
        double start = 0.08 * i;
        // Each voice enters 80 ms after the one before and is rendered only for the time that
        // remains, so all four end together at 1.0 s.
        Buffer v = Render(1.0 - start, [&](double t) {
            double f = f0 * (1.0 + 0.03 * Clamp01(t / 0.5));
            // Later voices are held for less time: the first for 0.55 s, the fourth, which starts
            // at 0.24 s, for 0.43 s. The closing fade covers what is left of their releases.
            double env = Adsr(t, 0.1, 0.2, 0.7, 0.35, 0.55 - start * 0.5);
            return o.Next(f, Wave::Sine) * env * (0.75 + 0.25 * std::sin(TWO_PI * 9.0 * t));
        });
        MixInto(b, v, start, 0.35);
    }
    MixInto(b, Sparkles(rng, 1.0, 8, 0.6, 3000.0, 6000.0, 0.08), 0.1, 1.0);
    b.resize(Samples(1.0));
    FadeOut(b, 0.1);
    return b;
}

// Prize wheel: ratchet clicks slowing down over a fading whirr.
Buffer MakeSpin(Rng& rng) {
    Noise n(rng);
    Svf bp;
    bp.Set(600.0, 1.0);
    Buffer b = Render(
        2.0, [&](double t) { return bp.BandNorm(n.White()) * 0.08 * ExpDecay(t, 0.8) * Clamp01(t / 0.05); });
    double t = 0.0;
    while (t < 1.9) {
        MixInto(b, MetalClick(rng, 2200.0, 0.006), t, 0.6);
        // The gap between clicks grows from 0.045 s at the start to nearly 0.16 s by 1.9 s, so the
        // wheel goes from about 22 clicks per second to about 6.
        t += 0.045 + 0.115 * std::pow(t / 1.9, 1.6);
    }
    b.resize(Samples(2.0));
    FadeOut(b, 0.1);
    return b;
}

// Paid spin: a coin drop and a whoosh as the wheel takes off.
Buffer MakePaidWheel(Rng& rng) {
    Noise n(rng);
    Svf bp;
    Buffer b = Render(1.0, [&](double t) {
        // The sweep is timed from 0.15 s, the moment the whoosh becomes audible, so the coin is
        // heard alone first.
        bp.Set(ExpSweep(t - 0.15, 0.5, 400.0, 2500.0), 1.3);
        return bp.BandNorm(n.White()) * Hump(t, 0.15, 0.7) * 0.5;
    });
    // Reuses the whole coin sound, so changes to MakeCoinCollect are heard here as well.
    MixInto(b, MakeCoinCollect(rng), 0.0, 1.0);
    b.resize(Samples(1.0));
    return b;
}

// Short celebratory run on bells and squares.
Buffer MakeWonReward(Rng& rng) {
    Buffer b = MakeBuffer(1.8);
    int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        MixInto(b, Beep(MidiToHz(run[i]), 0.08, Wave::Pulse25, 5000.0), 0.09 * i, 0.35);
        // A bell doubles each beep an octave higher. The run uses steps of 0.09 s, and the chord
        // at 0.36 s falls on what would be its fifth step.
        MixInto(b, Bell(MidiToHz(run[i] + 12), 0.4, 0.12), 0.09 * i, 0.3);
    }
    Buffer chord = Chord({72, 76, 79, 84, 88}, 1.4, 0.6);
    MixInto(b, chord, 0.36, 1.2);
    MixInto(b, Brass(MidiToHz(84), 0.7, 0.6, 0.01), 0.36, 0.4);
    MixInto(b, Sparkles(rng, 1.4, 12, 1.0, 4000.0, 8000.0, 0.1), 0.36, 1.0);
    b.resize(Samples(1.8));
    FadeOut(b, 0.3);
    return b;
}

// Green zone: marimba "ding-ding-ding" up a major triad, then the octave.
Buffer MakeGreenWin(Rng& rng) {
    Buffer b = MakeBuffer(1.5);
    int notes[] = {79, 83, 86, 91};
    // Each marimba note is doubled by a quieter bell an octave above. The sparkles below start at
    // 0.3 s, together with the fourth note.
    for (int i = 0; i < 4; ++i) {
        MixInto(b, Marimba(MidiToHz(notes[i]), 1.0), 0.1 * i, 0.6);
        MixInto(b, Bell(MidiToHz(notes[i] + 12), 0.8, 0.2), 0.1 * i, 0.25);
    }
    MixInto(b, Sparkles(rng, 1.0, 8, 0.6, 5000.0, 9000.0, 0.08), 0.3, 1.0);
    b.resize(Samples(1.5));
    FadeOut(b, 0.2);
    return b;
}

// Level won: "ta-ta-ta-taaa, ta-taaaa" on brass with a chord and drums under the end.
Buffer MakeLevelSuccess(Rng& rng) {
    Buffer b = MakeBuffer(2.7);
    struct N {
        int midi;
        double at, len;
    };
    // Pitch, start and length in seconds. The three pick-up notes leave gaps of 20 ms, and the
    // final one starts at 1.08 s, the time shared by the chord, kick and crash below.
    static constexpr N TUNE[] = {{67, 0.0, 0.11},  {72, 0.13, 0.11}, {76, 0.26, 0.11},
                                 {79, 0.39, 0.45}, {76, 0.92, 0.13}, {79, 1.08, 1.2}};
    for (const N& n : TUNE) {
        MixInto(b, Brass(MidiToHz(n.midi), n.len, 0.7, 0.012), n.at, 0.5);
    }
    // Four supporting voices under the final note, each at less than half the melody's gain so
    // that together they do not cover it.
    for (int m : {60, 64, 67, 72}) {
        MixInto(b, Brass(MidiToHz(m), 1.2, 0.4, 0.0), 1.08, 0.22);
    }
    MixInto(b, Snare(rng, 0.3, 0.08, 190.0, 0.6), 0.0, 0.4);
    MixInto(b, Kick(0.5, 150.0, 50.0, 0.15), 1.08, 0.5);
    MixInto(b, Crash(rng, 1.5), 1.08, 0.4);
    b = AddReverb(b, 0.6, 0.5, 0.25, 0.0);
    // Sets the final length after the reverb, so the fade is measured from the end that will be
    // heard.
    b.resize(Samples(2.7));
    FadeOut(b, 0.3);
    return b;
}

// Level lost: a sad trombone "wah wah wah waaah".
Buffer MakeLevelFail(Rng& rng) {
    (void)rng;
    Buffer b = MakeBuffer(2.6);
    struct N {
        int midi;
        double at, len;
    };
    // Four notes falling by a semitone each. The last is held longest, and its length is what
    // marks it as last in the loop.
    static constexpr N TUNE[] = {{55, 0.0, 0.38}, {54, 0.45, 0.38}, {53, 0.9, 0.38}, {52, 1.35, 1.0}};
    for (const N& n : TUNE) {
        bool last = n.len > 0.5;
        Osc a, c;
        Svf lp;
        double f0 = MidiToHz(n.midi);
        Buffer note = Render(n.len + 0.2, [&](double t) {
            // Only the last note gets vibrato, and only after 0.25 s. The clamp keeps the depth at
            // zero until then and at 2.5% from 0.45 s on.
            double vib = 1.0 + (last ? 0.025 * Clamp01((t - 0.25) / 0.2) * std::sin(TWO_PI * 5.5 * t) : 0.0);
            // Each note also sags by 1.5% over its length, which adds to the weary sound.
            double f = f0 * vib * (1.0 - 0.015 * Clamp01(t / n.len));
            // "Wah": the mute opens after the attack and closes towards the end of each note.
            double open = std::sin(PI * Clamp01(t / (n.len + 0.1)));
            // The cutoff follows the note's own frequency, from 1.5 times when closed to 6.5 times
            // when open, so each pitch gets the same "wah".
            lp.Set(f * (1.5 + 5.0 * open), 1.5);
            double x = a.Next(f, Wave::Saw) + 0.4 * c.Next(f * 2.0, Wave::Saw);
            return lp.Low(x) * Adsr(t, 0.03, 0.1, 0.85, 0.15, n.len);
        });
        MixInto(b, note, n.at, 0.5);
    }
    b = AddReverb(b, 0.5, 0.5, 0.2, 0.0);
    b.resize(Samples(2.6));
    FadeOut(b, 0.2);
    return b;
}

// Snare roll building up, ending on a kick and a crash.
Buffer MakeDrumRoll(Rng& rng) {
    Buffer b = MakeBuffer(2.9);
    double t = 0.0;
    int stroke = 0;
    while (t < 2.2) {
        // The roll swells from a quarter of full level to almost full. Every other stroke is
        // slightly weaker, like a second hand.
        double level = 0.25 + 0.75 * std::pow(t / 2.2, 1.5);
        double hand = stroke % 2 == 0 ? 1.0 : 0.85;
        MixInto(b, Snare(rng, 0.12, 0.05, 200.0, 0.5), t, level * hand * rng.Range(0.9, 1.0));
        // About 26 strokes per second, with up to 2 ms of random drift. Every stroke is a freshly
        // rendered snare, so no two are quite alike and the roll does not buzz.
        t += 1.0 / 26.0 + 0.002 * rng.Bipolar();
        ++stroke;
    }
    // The roll stops before 2.2 s, leaving a short breath before the final hit. The 0.65 s crash
    // then runs to exactly 2.9 s.
    MixInto(b, Kick(0.5, 140.0, 45.0, 0.18), 2.25, 1.0);
    MixInto(b, Snare(rng, 0.3, 0.12, 190.0, 0.6), 2.25, 1.0);
    MixInto(b, Crash(rng, 0.65), 2.25, 0.8);
    b.resize(Samples(2.9));
    FadeOut(b, 0.25);
    return b;
}

// ---- Crowd ---------------------------------------------------------------------------------------------

Vowel MixVowel(Vowel a, Vowel b, double x) {
    // Blends the three formants separately: x = 0 gives a and x = 1 gives b. Values outside that
    // range would overshoot, so the caller clamps x.
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Boo: many low voices on a falling "oo" over a murmur.
Buffer MakeBoo(Rng& rng) {
    Buffer b = MakeBuffer(1.8);
    // Each voice has its own pitch, start and length, so fourteen of them sound like a crowd and
    // not like one loud singer. The latest possible end is 0.25 + 1.4 = 1.65 s, inside the clip.
    for (int i = 0; i < 14; ++i) {
        double f0 = rng.Range(95.0, 170.0);
        double start = rng.Range(0.0, 0.25);
        double len = rng.Range(0.9, 1.4);
        Buffer v = FormantVoice(
            rng, len, [=](double t) { return f0 * (1.0 - 0.15 * Clamp01(t / len)); },
            [](double) { return VOWEL_OO; },
            [=](double t) { return Adsr(t, 0.08, 0.2, 0.8, 0.3, len - 0.3); }, 0.15);
        MixInto(b, v, start, 0.25);
    }
    Noise n(rng);
    Svf lp;
    lp.Set(500.0, 0.7);
    // Adds a low murmur under the voices that goes on after most of them and holds the crowd
    // together.
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        b[i] = static_cast<float>(b[i] + lp.Low(n.Brown()) * Adsr(t, 0.2, 0.3, 0.8, 0.4, 1.2) * 0.4);
    }
    b.resize(Samples(1.8));
    FadeOut(b, 0.2);
    return b;
}

// Woo: a cheer of mixed voices gliding up on "w-oo" with some clapping.
Buffer MakeWoo(Rng& rng) {
    Buffer b = MakeBuffer(1.8);
    for (int i = 0; i < 14; ++i) {
        double f0 = rng.Range(200.0, 380.0);
        double start = rng.Range(0.0, 0.2);
        double len = rng.Range(1.0, 1.5);
        Buffer v = FormantVoice(
            rng, len,
            [=](double t) {
                // Glides up over 0.5 s, then sinks a little between 0.6 and 1.2 s. A base of 300
                // Hz goes from 240 to 405 and settles at 381.
                double up = 0.8 + 0.55 * Clamp01(t / 0.5);
                return f0 * (up - 0.08 * Clamp01((t - 0.6) / 0.6));
            },
            [](double t) {
                // The mouth shape moves from the "w" to the "oo" during the first 0.15 s and then
                // stays there.
                return MixVowel({280.0, 600.0, 2200.0}, VOWEL_OO, Clamp01(t / 0.15));
            },
            [=](double t) { return Adsr(t, 0.06, 0.2, 0.85, 0.3, len - 0.3); }, 0.2);
        MixInto(b, v, start, 0.22);
    }
    for (int i = 0; i < 30; ++i) {
        MixInto(b, Clap(rng), rng.Range(0.1, 1.4), 0.12 * rng.Range(0.5, 1.0));
    }
    b.resize(Samples(1.8));
    FadeOut(b, 0.3);
    return b;
}

// Flags: shots and hits vary their pitch; UI blips don't; "Button" follows the caller's pitch; coin sounds
// are throttled because many arrive in the same frame; long jingles restart rather than pile up.
constexpr SfxFlags SHOT{0.8, true, false, 0.1, false, false, 0.0};
// Values are matched to the fields of SfxFlags by position, so the two orders must agree. HIT
// differs from SHOT only in its fourth value, 0.15 instead of 0.1.
constexpr SfxFlags HIT{0.8, true, false, 0.15, false, false, 0.0};
constexpr SfxFlags UI{0.7, false, false, 0.15, false, false, 0.0};
constexpr SfxFlags JINGLE{0.8, false, false, 0.15, true, false, 0.0};

// This helper and the three below change a copy and return it, so the presets stay as they are and
// calls can be nested. Delayed(With(HIT, 0.9), 0.08) is HIT with volume 0.9 and a delay of 0.08 s.
constexpr SfxFlags With(SfxFlags f, double volume) {
    f.clipVolume = volume;
    return f;
}
// Sets the switch and the time together, so one is not given without the other.
constexpr SfxFlags Delayed(SfxFlags f, double seconds) {
    f.usingDelay = true;
    f.delayTimer = seconds;
    return f;
}
constexpr SfxFlags NoSpam(SfxFlags f) {
    f.shouldNotSpam = true;
    return f;
}
constexpr SfxFlags CallerPitch(SfxFlags f) {
    f.usingPitch = true;
    return f;
}

}  // namespace

// The list of effects, built on first use. The name does more than label an entry: RenderSfx seeds
// the generator with it, so renaming an effect also changes its random details. The category
// selects the loudness target.
const std::vector<SfxRecipe>& SfxRecipes() {
    static const std::vector<SfxRecipe> RECIPES = {
        {"AkGunshot", Category::Weapon, With(SHOT, 0.7), MakeAkGunshot},
        {"ArmorHit", Category::Impact, Delayed(HIT, 0.05), MakeArmorHit},
        {"ArrowShot", Category::Weapon, SHOT, MakeArrowShot},
        {"Bip", Category::Ui, NoSpam(UI), MakeBip},
        {"Boo", Category::Crowd, JINGLE, MakeBoo},
        {"Broken", Category::Impact, HIT, MakeBroken},
        {"Button", Category::Ui, NoSpam(CallerPitch(UI)), MakeButton},
        {"CoinCollect", Category::Coin, Delayed(UI, 0.06), MakeCoinCollect},
        {"CutRope", Category::Impact, HIT, MakeCutRope},
        {"Death", Category::Impact, With(HIT, 0.9), MakeDeath},
        {"DrumRoll", Category::Jingle, JINGLE, MakeDrumRoll},
        {"EmptyGun", Category::Mechanical, NoSpam(UI), MakeEmptyGun},
        {"Equip", Category::Mechanical, UI, MakeEquip},
        {"Error", Category::Ui, NoSpam(UI), MakeError},
        {"Explosion", Category::Heavy, Delayed(With(HIT, 0.9), 0.08), MakeExplosion},
        {"FillComplete", Category::Jingle, JINGLE, MakeFillComplete},
        {"GetCoin", Category::Coin, Delayed(UI, 0.05), MakeGetCoin},
        {"GlassBreak", Category::Impact, Delayed(HIT, 0.08), MakeGlassBreak},
        {"GoingUp", Category::Jingle, JINGLE, MakeGoingUp},
        {"GoldBreak", Category::Impact, Delayed(HIT, 0.05), MakeGoldBreak},
        {"Goo", Category::Impact, With(HIT, 0.7), MakeGoo},
        {"GreenWin", Category::Jingle, JINGLE, MakeGreenWin},
        {"GrenadeShot", Category::Weapon, SHOT, MakeGrenadeShot},
        {"GunHit", Category::Impact, With(HIT, 0.7), MakeGunHit},
        {"GunMiss", Category::Impact, With(HIT, 0.6), MakeGunMiss},
        {"GunReloadBegin", Category::Mechanical, NoSpam(UI), MakeGunReloadBegin},
        {"GunReloadEnd", Category::Mechanical, NoSpam(UI), MakeGunReloadEnd},
        {"GunShot", Category::Weapon, SHOT, MakeGunShot},
        {"GunShotEnhancer", Category::Heavy, With(SHOT, 0.6), MakeGunShotEnhancer},
        {"HS", Category::Impact, With(UI, 0.8), MakeHS},
        {"HitFlesh", Category::Impact, With(HIT, 0.8), MakeHitFlesh},
        {"LaserShot", Category::Weapon, With(SHOT, 0.7), MakeLaserShot},
        {"LevelFail", Category::Jingle, JINGLE, MakeLevelFail},
        {"LevelSuccess", Category::Jingle, JINGLE, MakeLevelSuccess},
        {"OnGetHit", Category::Impact, HIT, MakeOnGetHit},
        {"OnHeal", Category::Jingle, With(JINGLE, 0.7), MakeOnHeal},
        {"PaidWheel", Category::Jingle, JINGLE, MakePaidWheel},
        {"Pop", Category::Impact, With(HIT, 0.7), MakePop},
        {"PopUpPositive", Category::Ui, UI, MakePopUpPositive},
        {"RocketExplosion", Category::Heavy, Delayed(With(HIT, 0.9), 0.08), MakeRocketExplosion},
        {"RocketShot", Category::Weapon, SHOT, MakeRocketShot},
        {"ShopBought", Category::Jingle, JINGLE, MakeShopBought},
        {"ShotgunSound1", Category::Weapon, SHOT, MakeShotgunSound1},
        {"ShotgunSound2", Category::Mechanical, With(SHOT, 0.7), MakeShotgunSound2},
        {"SmallCoin", Category::Coin, Delayed(With(UI, 0.5), 0.05), MakeSmallCoin},
        {"SniperSound1", Category::Weapon, SHOT, MakeSniperSound1},
        {"Spin", Category::Jingle, With(JINGLE, 0.7), MakeSpin},
        {"Swing", Category::Impact, With(HIT, 0.7), MakeSwing},
        {"Treasure", Category::Jingle, JINGLE, MakeTreasure},
        {"Upgrade", Category::Jingle, JINGLE, MakeUpgrade},
        {"Upgraded", Category::Jingle, JINGLE, MakeUpgraded},
        {"UziShot", Category::Weapon, With(SHOT, 0.6), MakeUziShot},
        {"Warning", Category::Ui, NoSpam(With(UI, 0.8)), MakeWarning},
        {"WonReward", Category::Jingle, JINGLE, MakeWonReward},
        {"Woo", Category::Crowd, JINGLE, MakeWoo},
    };
    return RECIPES;
}

namespace {

// Loudest 50 ms window each category is brought to (dBFS RMS); peaks never go above PEAK_CEILING_DB.
double LoudnessTargetDb(Category c) {
    // Lists each category without a default; the return after the switch serves a value outside
    // the enum.
    switch (c) {
        case Category::Weapon:
            return -10.0;
        case Category::Heavy:
            return -10.0;
        case Category::Impact:
            return -13.0;
        case Category::Mechanical:
            return -16.0;
        case Category::Ui:
            return -17.0;
        case Category::Coin:
            return -17.0;
        case Category::Jingle:
            return -15.0;
        case Category::Crowd:
            return -15.0;
    }
    return -15.0;
}

constexpr double PEAK_CEILING_DB = -3.0;

}  // namespace

// Turns a recipe into a finished clip. The steps depend on their order: offset first, then
// trimming, then the fade, and only then the measurements.
Buffer RenderSfx(const SfxRecipe& recipe) {
    // A new generator for each effect, so the result does not depend on which effects were
    // rendered before.
    Rng rng(SeedFor(recipe.name));
    Buffer b = recipe.make(rng);
    // An offset would count towards the peak and the loudness and could keep a silent tail above
    // the trimming threshold.
    RemoveDc(b);
    TrimTail(b, -60.0);
    // Half a millisecond is enough to avoid a click at the first sample without softening the
    // attack.
    FadeIn(b, 0.0005);
    double peak = Peak(b);
    double loud = MaxWindowRms(b, 0.05);
    // A silent clip is returned as it is, since both values are used as divisors below.
    if (peak <= 0.0 || loud <= 0.0) {
        return b;
    }
    // The smaller gain wins, so the peak limit comes before the loudness target. A weapon with a
    // peak of 0.9 and a loudest window of 0.25 could rise by 1.26 for loudness but is held to
    // about 0.79 by the peak.
    double gain =
        std::min(DbToGain(PEAK_CEILING_DB) / peak, DbToGain(LoudnessTargetDb(recipe.category)) / loud);
    Scale(b, gain);
    return b;
}

}  // namespace sfxgen
