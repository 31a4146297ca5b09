/*
 * Builds looped pieces of music from a table of styles. RenderMusic picks one style, seeds a
 * random generator from the track's name and hands both to a Track. Track writes notes into
 * separate lead, pad, bass and drum buffers that are all exactly one loop long, placing each note
 * by its position in eighths and wrapping whatever runs past the end. Mix then balances the four
 * buffers, adds echo and reverb and sets the final level. The melody and the drums draw from the
 * same generator one after the other, so a changed number of draws in the melody alters the drums
 * too.
 */
#include "tools/sfxgen/music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sfxgen/voices.h"

namespace sfxgen {

namespace {

using Intervals = std::vector<int>;
// Semitone offsets from the chord's own root. They stay within 0 .. 11 because InChord compares
// them with a note already reduced to one octave.
const Intervals MAJ{0, 4, 7};
const Intervals MIN{0, 3, 7};
const Intervals MIN7{0, 3, 7, 10};
const Intervals DOM7{0, 4, 7, 10};
const Intervals MAJ7{0, 4, 7, 11};

// Scales are semitones above the tonic within a single octave, rising and without the closing 12.
// ScaleMidi supplies the other octaves, and the number of entries sets how many scale steps make
// an octave.
const std::vector<int> MAJOR{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> HARMONIC_MINOR{0, 2, 3, 5, 7, 8, 11};
const std::vector<int> DORIAN{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> MIXOLYDIAN{0, 2, 4, 5, 7, 9, 10};
const std::vector<int> LYDIAN{0, 2, 4, 6, 7, 9, 11};
const std::vector<int> MAJOR_PENTA{0, 2, 4, 7, 9};
const std::vector<int> MINOR_PENTA{0, 3, 5, 7, 10};

// One bar of harmony. The root counts from the tonic, while the intervals count from that root.
struct Chord {
    int root;  // semitones above the tonic
    Intervals intervals;
};

enum class LeadKind { Pluck, DarkPluck, Square, Flute, EPiano, SawLead, Bell, Marimba, Brass };
enum class PadKind { None, Warm, Soft, Bright };
enum class BassKind { Sine, Saw, Square, Pluck };

// Each string holds sixteen characters, one per sixteenth of a bar, and x strikes. Drums() reads
// positions 0 to 15 without looking at the length, so a shorter string would be read past its end.
struct DrumPattern {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;   // open hat
    const char* extra;  // clap, rim or shaker (see extraKind)
};

enum class ExtraKind { None, Clap, Rim, Shaker };

// Everything that sets one track apart. The letters in sections times four must equal bars:
// "-ABAB" has five letters and goes with 20 bars. A longer string would wrap its last phrases onto
// the start of the loop.
struct Style {
    int tonic;  // MIDI note of the melody's tonic (pads sit an octave lower, bass two or three)
    std::vector<int> melodyScale;
    double bpm;
    int bars;
    std::vector<Chord> progression;  // one chord per bar, repeated
    const char* sections;            // one letter per four bars: a melody phrase, or '-' for none
    LeadKind lead;
    PadKind pad;
    BassKind bass;
    // Exactly eight characters are read. A hold lengthens the note struck before it, and a hold
    // that follows a rest stays silent.
    const char* bassPattern;  // eight steps per bar: R root, F fifth, O octave, '-' hold, '.' rest
    DrumPattern drums;
    ExtraKind extra;
    bool arp;
    // At 92 bpm an eighth lasts about 0.326 s, so a swing of 0.28 delays the off-beats by about
    // 0.091 s.
    double swing;      // delay of off-beat eighths, as a fraction of an eighth
    double echoBeats;  // lead echo time in beats (0: none)
    double kickTau;
    double drumLevel;  // relative level of the drums in the mix
};

// Built on the first call, when it copies the chord and scale vectors above, so those must already
// be constructed. It needs MUSIC_TRACKS entries because RenderMusic indexes it without a further
// check. The static storage also keeps each Style alive for the Track that refers to it.
const std::vector<Style>& Styles() {
    static const std::vector<Style> STYLES = {
        // 1: sunny C major pop with a plucked lead.
        {72,
         MAJOR,
         118.0,
         20,
         {{0, MAJ}, {7, MAJ}, {9, MIN}, {5, MAJ}},
         "-ABAB",
         LeadKind::Pluck,
         PadKind::Soft,
         BassKind::Pluck,
         "R-.RR-F-",
         {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................"},
         ExtraKind::None,
         false,
         0.0,
         0.75,
         0.16,
         1.0},
        // 2: A minor, relaxed half-time with a flute-like lead over a warm pad.
        {69,
         MINOR_PENTA,
         96.0,
         16,
         {{0, MIN}, {8, MAJ}, {3, MAJ}, {10, MAJ}},
         "ABAC",
         LeadKind::Flute,
         PadKind::Warm,
         BassKind::Sine,
         "R---R-F-",
         {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............x.", "................"},
         ExtraKind::None,
         false,
         0.0,
         1.5,
         0.22,
         0.8},
        // 3: G mixolydian chiptune-ish drive with an arpeggio.
        {67,
         MIXOLYDIAN,
         132.0,
         24,
         {{0, MAJ}, {10, MAJ}, {5, MAJ}, {0, MAJ}},
         "-AABAB",
         LeadKind::Square,
         PadKind::None,
         BassKind::Square,
         "RORORORO",
         {"x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", "................", "................"},
         ExtraKind::None,
         true,
         0.0,
         0.0,
         0.14,
         1.0},
        // 4: D dorian shuffle with an electric piano.
        {62,
         DORIAN,
         92.0,
         16,
         {{0, MIN7}, {5, DOM7}, {0, MIN7}, {5, DOM7}, {3, MAJ7}, {10, MAJ}, {7, MIN7}, {5, DOM7}},
         "ABAB",
         LeadKind::EPiano,
         PadKind::Soft,
         BassKind::Saw,
         "R--FR-O-",
         {"x......x..x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "...............x"},
         ExtraKind::Rim,
         false,
         0.28,
         0.0,
         0.2,
         0.85},
        // 5: E harmonic minor, fast four-on-the-floor with a saw lead and a sixteenth arpeggio.
        {64,
         HARMONIC_MINOR,
         140.0,
         24,
         {{0, MIN}, {8, MAJ}, {5, MIN}, {7, MAJ}},
         "-ABABA",
         LeadKind::SawLead,
         PadKind::Warm,
         BassKind::Saw,
         ".R.R.R.R",
         {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", "................"},
         ExtraKind::None,
         true,
         0.0,
         0.75,
         0.15,
         1.0},
        // 6: F lydian, dreamy bells over a slow pad, minimal percussion.
        {65,
         LYDIAN,
         104.0,
         20,
         {{0, MAJ7}, {2, MAJ}, {9, MIN7}, {2, MAJ}},
         "-ABAB",
         LeadKind::Bell,
         PadKind::Soft,
         BassKind::Sine,
         "R-----F-",
         {"x.......x.......", "................", "................", "................", "xxxxxxxxxxxxxxxx"},
         ExtraKind::Shaker,
         true,
         0.0,
         1.0,
         0.25,
         0.7},
        // 7: B-flat major, bouncy marimba with claps.
        {70,
         MAJOR_PENTA,
         124.0,
         20,
         {{0, MAJ}, {9, MIN}, {2, MIN7}, {7, DOM7}},
         "AB-AB",
         LeadKind::Marimba,
         PadKind::Soft,
         BassKind::Pluck,
         "R.RF.RO.",
         {"x..x..x...x.....", "................", "x.xxx.xxx.xxx.xx", "................", "....x.......x..."},
         ExtraKind::Clap,
         false,
         0.12,
         0.0,
         0.15,
         0.9},
        // 8: C-sharp minor, slow and moody: the descending four-chord line under a dark pluck.
        {61,
         HARMONIC_MINOR,
         84.0,
         16,
         {{0, MIN}, {10, MAJ}, {8, MAJ}, {7, MAJ}},
         "-ABA",
         LeadKind::DarkPluck,
         PadKind::Warm,
         BassKind::Sine,
         "R-----R-",
         {"x.........x.....", "........x.......", "x...x...x...x...", "................", "................"},
         ExtraKind::None,
         false,
         0.0,
         0.75,
         0.3,
         0.85},
        // 9: E-flat major, heroic brass over marching drums.
        {63,
         MAJOR,
         126.0,
         24,
         {{0, MAJ}, {7, MAJ}, {9, MIN}, {4, MIN}, {5, MAJ}, {0, MAJ}, {5, MAJ}, {7, MAJ}},
         "-ABABA",
         LeadKind::Brass,
         PadKind::Bright,
         BassKind::Saw,
         "R-ROR-RO",
         {"x.......x.......", "....x..x....x.xx", "x.x.x.x.x.x.x.x.", "................", "................"},
         ExtraKind::None,
         false,
         0.0,
         0.0,
         0.16,
         1.0},
    };
    return STYLES;
}

// A melody note placed in the loop and given its pitch. Times remain in eighths here, and only
// At() and the gate calculation turn them into samples and seconds.
struct NoteEvent {
    double step;   // in eighths from the start of the loop
    double steps;  // length in eighths
    int midi;
};

// Rhythms of one bar in eighths: x starts a note, - holds it, . rests.
constexpr const char* BAR_RHYTHMS[] = {"x-x-x-x-", "x-xxx-x-", "x--xx-x-", "xxx-x-x-",
                                       "x---x-xx", "x--x--x-", "x-x-.xx-", ".xx-x-x-"};
// Rhythms for the fourth bar of a phrase. Each one ends on a note held for at least four eighths,
// which gives the phrase a resting point.
constexpr const char* END_RHYTHMS[] = {"x-x-x---", "x-------", "x--x----", "xx-x----"};

// A note before it has a pitch. The two random numbers are stored with it, so that every repeat of
// the phrase makes the same melodic choices.
struct PhraseNote {
    int step;    // eighth inside the 4-bar phrase
    int length;  // eighths
    // Random draw that selects an entry of MOVES.
    double move;
    // Random draw that decides which side is searched first for a chord tone: below 0.5 it is the
    // lower side.
    double lean;
};

// Draws one four-bar phrase: a rhythm for each bar, then two numbers for each struck note. Pitches
// are left to RealisePhrase, since they depend on the chords under the phrase.
std::vector<PhraseNote> MakePhrase(Rng& rng) {
    std::vector<PhraseNote> notes;
    for (int bar = 0; bar < 4; ++bar) {
        const char* r = bar == 3 ? END_RHYTHMS[rng.Int(4)] : BAR_RHYTHMS[rng.Int(8)];
        for (int s = 0; s < 8; ++s) {
            if (r[s] != 'x') {
                continue;
            }
            // Counts the holds after the strike and stops at the bar line, so no note ties into
            // the next bar. "x--xx-x-" gives notes at 0, 3, 4 and 6 with lengths 3, 1, 2 and 2.
            int len = 1;
            while (s + len < 8 && r[s + len] == '-') {
                ++len;
            }
            // Braces evaluate their items from left to right, so move is always drawn before lean
            // and the result is repeatable.
            notes.push_back({bar * 8 + s, len, rng.Uniform(), rng.Uniform()});
        }
    }
    return notes;
}

// Converts a scale step, which may be negative, to a MIDI note. The division rounds down so that
// the degree stays within the scale. With a seven-note scale, index -3 gives octave -1 and degree
// 4; in major on tonic 72 that is 72 - 12 + 7 = 67.
int ScaleMidi(const std::vector<int>& scale, int tonic, int index) {
    int n = static_cast<int>(scale.size());
    int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    int degree = index - octave * n;
    return tonic + 12 * octave + scale[static_cast<size_t>(degree)];
}

// Reduces the note to its distance above the chord root, ignoring octaves. The second +12 and % 12
// are there because % keeps the sign in C++: with tonic 72, root 7 and note 71 the distance is -8,
// which becomes 4, the third of a major chord.
bool InChord(const Chord& c, int tonic, int midi) {
    int pc = ((midi - tonic - c.root) % 12 + 12) % 12;
    return std::find(c.intervals.begin(), c.intervals.end(), pc) != c.intervals.end();
}

// Turns a phrase into notes over the chords it lands on: strong beats take the nearest chord tone,
// the others move by small steps, all inside about an octave and a half around the tonic.
void RealisePhrase(const std::vector<PhraseNote>& phrase, const Style& s, int firstBar, int& index,
                   std::vector<NoteEvent>& out) {
    int n = static_cast<int>(s.melodyScale.size());
    // Range in scale steps around the tonic: -3 to 9 for a seven-note scale, -3 to 7 for a
    // five-note one.
    int lo = -3, hi = n + 2;
    // Single steps appear twice, so they are twice as likely as a repeated note or a given leap of
    // two.
    static constexpr int MOVES[] = {-2, -1, -1, 0, 1, 1, 2};
    for (const PhraseNote& p : phrase) {
        // The chord comes from the position in the loop, not in the phrase, so the same phrase
        // over other chords can settle on other notes.
        int bar = firstBar + p.step / 8;
        const Chord& chord = s.progression[static_cast<size_t>(bar) % s.progression.size()];
        int next = index + MOVES[static_cast<int>(p.move * 7.0) % 7];
        if (next < lo || next > hi) {
            // Turns a move that would leave the range around. From index 9 with an upper limit of
            // 9, a move of +2 lands on 7.
            next = index - (next - index);
        }
        // Still needed after the turn, because index may start one step outside the range. From 10
        // with a move of 0, turning changes nothing and the clamp brings it to 9.
        next = std::clamp(next, lo, hi);
        // Eighths 0 and 4 of each bar are the strong beats. The search widens by one scale step at
        // a time up to three, trying the preferred side first at each distance; if nothing fits,
        // the note stays where it was.
        if (p.step % 4 == 0) {
            int dir = p.lean < 0.5 ? -1 : 1;
            for (int d = 0; d <= 3; ++d) {
                if (InChord(chord, s.tonic, ScaleMidi(s.melodyScale, s.tonic, next + dir * d))) {
                    next += dir * d;
                    break;
                }
                if (InChord(chord, s.tonic, ScaleMidi(s.melodyScale, s.tonic, next - dir * d))) {
                    next -= dir * d;
                    break;
                }
            }
        }
        // The search can go beyond the range, so the result is held to one step outside it.
        // Storing it in index, which belongs to the caller, makes the next note move from the
        // pitch actually played.
        index = std::clamp(next, lo - 1, hi + 1);
        out.push_back({static_cast<double>(firstBar * 8 + p.step), static_cast<double>(p.length),
                       ScaleMidi(s.melodyScale, s.tonic, index)});
    }
}

// Brings a chord root into -4 .. 7 so that chords stay close to the tonic instead of climbing most
// of an octave. A root of 9 becomes -3, while 7 stays 7.
int FoldRoot(int root) {
    int r = ((root % 12) + 12) % 12;
    return r > 7 ? r - 12 : r;
}

// Drops three octaves, then climbs back until the note is at least 36. Tonic 72 gives 36 directly;
// tonic 69 gives 33, which is raised to 45.
int BassRoot(int tonic) {
    int b = tonic - 36;
    while (b < 36) {
        b += 12;
    }
    return b;
}

// Maps the lead kind to a voice. The plucked and electric piano sounds get extra time beyond the
// gate to ring, while the bell and the marimba ignore the gate. Notes can therefore overlap, and
// the caller has to mix them rather than overwrite.
Buffer LeadNote(LeadKind kind, double freq, double gate) {
    switch (kind) {
        case LeadKind::Pluck:
            return Pluck(freq, gate + 0.6, 0.65, 0.45);
        case LeadKind::DarkPluck:
            return Pluck(freq, gate + 0.8, 0.35, 0.6);
        case LeadKind::Square:
            return Lead(freq, gate, Wave::Pulse25, 3200.0, 0.008);
        case LeadKind::Flute:
            return Lead(freq, gate, Wave::Triangle, 3000.0, 0.015);
        case LeadKind::EPiano:
            return FmNote(freq, gate + 0.6, 1.0, 1.6, 0.25, 0.55);
        case LeadKind::SawLead:
            return Lead(freq, gate, Wave::Saw, 2400.0, 0.01);
        case LeadKind::Bell:
            return FmNote(freq, 1.4, 3.5, 2.2, 0.35, 0.5);
        case LeadKind::Marimba:
            return Marimba(freq, 0.9);
        case LeadKind::Brass:
            return Brass(freq, gate, 0.55, 0.012);
    }
    return {};
}

// Scales a buffer to a given RMS level: one measuring 0.3 with a target of 0.15 is halved. A
// silent buffer is left alone, which avoids dividing by zero.
void ScaleTo(Buffer& b, double rms) {
    double r = Rms(b);
    if (r > 0.0) {
        Scale(b, rms / r);
    }
}

// Holds the state of one rendering. The buffers accumulate notes and Mix changes them in place, so
// a Track is good for a single Render() call.
class Track {
public:
    // At 118 bpm an eighth lasts about 0.254 s, so 20 bars of eight eighths make a loop of about
    // 40.7 s. The length is settled before any note is written, as each stem is allocated to it
    // and every position wraps on it.
    Track(const Style& style, uint64_t seed)
        : s(style),
          rng(seed),
          eighth(60.0 / style.bpm / 2.0),
          length(Samples(style.bars * 8 * eighth)),
          lead(length, 0.0f),
          pad(length, 0.0f),
          bass(length, 0.0f),
          drums(length, 0.0f) {}

    // Melody and Drums take random numbers and the two parts between them take none. Swapping
    // Melody and Drums would change both. Mix must come last because it measures the finished
    // stems.
    Buffer Render() {
        Melody();
        Harmony();
        Bass();
        Drums();
        return Mix();
    }

private:
    // Turns a position in eighths into a sample index inside the loop. Swing delays only whole,
    // odd eighths: with a swing of 0.28, step 3 sounds at 3.28, while step 3.5 stays where it is.
    // The final modulo brings a delayed or late position back to the start.
    size_t At(double step) const {
        double swung = step;
        double whole = std::floor(step);
        if (static_cast<long>(whole) % 2 == 1 && step - whole < 1e-9) {
            swung += s.swing;
        }
        return Samples(swung * eighth) % length;
    }

    void Melody() {
        std::vector<std::vector<PhraseNote>> phrases(3);
        for (auto& p : phrases) {
            p = MakePhrase(rng);
        }
        // Each phrase starts from its own note, so a repeated phrase repeats its tune over the same chords.
        static constexpr int PHRASE_START[] = {2, 4, 0};
        // Notes are collected for the whole loop first and sounded afterwards, so choosing pitches
        // never mixes with the random draws for loudness.
        std::vector<NoteEvent> notes;
        std::string sections = s.sections;
        for (size_t sec = 0; sec < sections.size(); ++sec) {
            char c = sections[sec];
            // Any character outside A .. C leaves its four bars without a lead. The accepted
            // letters must match the sizes of phrases and PHRASE_START, which are both indexed by
            // them.
            if (c < 'A' || c > 'C') {
                continue;
            }
            int index = PHRASE_START[c - 'A'];
            RealisePhrase(phrases[static_cast<size_t>(c - 'A')], s, static_cast<int>(sec) * 4, index, notes);
        }
        for (const NoteEvent& n : notes) {
            // Only 90% of the written length is held, which separates repeated notes. The loudness
            // is drawn anew for each note, so a repeated phrase has the same tune with slightly
            // different accents.
            Buffer note = LeadNote(s.lead, MidiToHz(n.midi), n.steps * eighth * 0.9);
            MixWrapped(lead, note, At(n.step), rng.Range(0.85, 1.0));
        }
    }

    // Writes one chord per bar, plus an optional arpeggio, into the pad stem. Sharing the stem
    // means both are balanced as one part in Mix and receive the same reverb.
    void Harmony() {
        int bars = s.bars;
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& c = s.progression[static_cast<size_t>(bar) % s.progression.size()];
            // One octave below the melody's tonic. With tonic 72 and a minor chord on root 9, base
            // is 57 and the chord is 57, 60, 64.
            int base = s.tonic - 12 + FoldRoot(c.root);
            if (s.pad != PadKind::None) {
                double cutoff =
                    s.pad == PadKind::Warm ? 1100.0 : (s.pad == PadKind::Bright ? 2200.0 : 3000.0);
                bool soft = s.pad == PadKind::Soft;
                for (int iv : c.intervals) {
                    Buffer note = Pad(MidiToHz(base + iv), 8 * eighth, soft ? 0.25 : 0.12, 0.6, cutoff, soft);
                    MixWrapped(pad, note, At(bar * 8.0), 0.28);
                }
            }
            if (s.arp) {
                // Climbs through four positions and comes back down. For a triad, position 3 wraps
                // to the root and o / count adds an octave; for a four-note chord it is the
                // seventh.
                static constexpr int ORDER[] = {0, 1, 2, 3, 2, 1, 0, 1};
                int count = static_cast<int>(c.intervals.size());
                double stepLen = s.bpm > 120.0 ? 0.5 : 1.0;  // sixteenths when fast, eighths when slow
                int per = static_cast<int>(8.0 / stepLen);
                for (int k = 0; k < per; ++k) {
                    int o = ORDER[k % 8];
                    int octave = s.tonic < 66 ? 24 : 12;  // keep the arpeggio above a low lead
                    int midi = base + octave + c.intervals[static_cast<size_t>(o % count)] + 12 * (o / count);
                    Buffer note = s.lead == LeadKind::Bell ? Marimba(MidiToHz(midi), 0.5)
                                                           : Pluck(MidiToHz(midi), 0.35, 0.5, 0.15);
                    MixWrapped(pad, note, At(bar * 8.0 + k * stepLen), 0.16 * (k % 2 == 0 ? 1.0 : 0.75));
                }
            }
        }
    }

    void Bass() {
        // The bass plays the folded root, a fifth 7 semitones above it or its octave. The fifth is
        // the same for each kind of chord, since the chord's intervals are not consulted here.
        int root = BassRoot(s.tonic);
        for (int bar = 0; bar < s.bars; ++bar) {
            const Chord& c = s.progression[static_cast<size_t>(bar) % s.progression.size()];
            int r = root + FoldRoot(c.root);
            for (int st = 0; st < 8; ++st) {
                char p = s.bassPattern[st];
                if (p != 'R' && p != 'F' && p != 'O') {
                    continue;
                }
                // Holds extend the note up to the bar line. "R---R-F-" gives lengths 4, 2 and 2.
                int len = 1;
                while (st + len < 8 && s.bassPattern[st + len] == '-') {
                    ++len;
                }
                int midi = p == 'R' ? r : (p == 'F' ? r + 7 : r + 12);
                double gate = len * eighth * 0.92;
                Buffer note;
                switch (s.bass) {
                    case BassKind::Sine:
                        // The namespace is spelled out because this member function has the same
                        // name and would hide the voice.
                        note = sfxgen::Bass(MidiToHz(midi), gate, Wave::Triangle, 0.25, 400.0);
                        break;
                    case BassKind::Saw:
                        note = sfxgen::Bass(MidiToHz(midi), gate, Wave::Saw, 0.6, 700.0);
                        break;
                    case BassKind::Square:
                        note = sfxgen::Bass(MidiToHz(midi), gate, Wave::Square, 0.5, 900.0);
                        break;
                    case BassKind::Pluck:
                        note = Pluck(MidiToHz(midi), gate + 0.2, 0.45, 0.5);
                        break;
                }
                MixWrapped(bass, note, At(bar * 8.0 + st), 0.55);
            }
        }
    }

    // Renders each drum sound once and stamps copies of it along the loop, with loudness as the
    // only variation between hits. The sounds are made in a set order because several of them draw
    // from the generator.
    void Drums() {
        Buffer kick = Kick(0.5, 150.0, 48.0, s.kickTau);
        Buffer snare = Snare(rng, 0.3, 0.09, 190.0, 0.6);
        Buffer fillSnare = Snare(rng, 0.2, 0.06, 200.0, 0.5);
        Buffer hat = HiHat(rng, 0.08, 0.025);
        Buffer open = HiHat(rng, 0.35, 0.12);
        Buffer crash = Crash(rng, 1.6);
        Buffer extra;
        double extraGain = 0.0;
        switch (s.extra) {
            case ExtraKind::Clap:
                extra = Clap(rng);
                extraGain = 0.45;
                break;
            case ExtraKind::Rim:
                extra = Modal({{1700.0, 0.6, 0.012}, {820.0, 0.4, 0.02}}, 0.1);
                extraGain = 0.35;
                break;
            case ExtraKind::Shaker:
                extra = Shaker(rng);
                extraGain = 0.25;
                break;
            case ExtraKind::None:
                break;
        }
        // A common factor for each hit, so it does not alter the balance within the kit. The
        // stem's final level is set by ScaleTo in Mix.
        double g = s.drumLevel;
        for (int bar = 0; bar < s.bars; ++bar) {
            // Fills fall in every eighth bar and in the last: in bars 7, 15 and 19 of a 20-bar
            // loop, counting from 0.
            bool fillBar = bar % 8 == 7 || bar == s.bars - 1;
            bool hasSnare = std::string(s.drums.snare).find('x') != std::string::npos;
            for (int st = 0; st < 16; ++st) {
                double step = bar * 8.0 + st * 0.5;
                // Drawn for each sixteenth even when nothing sounds, so editing a pattern leaves
                // the loudness of the other hits alone. Hits on the same sixteenth share it.
                double v = rng.Range(0.85, 1.0);
                if (s.drums.kick[st] == 'x') {
                    MixWrapped(drums, kick, At(step), 0.9 * g * v);
                }
                // In a fill, the second half of the bar replaces the written snare pattern.
                // Strokes fall on sixteenths 8, 10, 12, 13, 14 and 15, and their factor grows from
                // 0.6 to 0.95.
                if (fillBar && hasSnare && st >= 8) {
                    if (st % 2 == 0 || st >= 12) {
                        MixWrapped(drums, fillSnare, At(step), 0.45 * g * v * (0.6 + 0.05 * (st - 8)));
                    }
                } else if (s.drums.snare[st] == 'x') {
                    MixWrapped(drums, snare, At(step), 0.55 * g * v);
                }
                if (s.drums.hat[st] == 'x') {
                    double accent = st % 4 == 0 ? 1.0 : 0.7;
                    MixWrapped(drums, hat, At(step), 0.3 * g * v * accent);
                }
                if (s.drums.open[st] == 'x') {
                    MixWrapped(drums, open, At(step), 0.22 * g * v);
                }
                if (s.drums.extra[st] == 'x' && !extra.empty()) {
                    MixWrapped(drums, extra, At(step), extraGain * g * v * (st % 4 == 0 ? 1.0 : 0.7));
                }
            }
            // Answers the fill before it: bar 8 follows the fill in bar 7, and bar 0 follows the
            // fill in the last bar once the loop repeats. Styles without a snare get neither fill
            // nor crash.
            if (bar % 8 == 0 && hasSnare) {
                MixWrapped(drums, crash, At(bar * 8.0), 0.25 * g);
            }
        }
    }

    // Combines the stems in a fixed order: echo, balance, sum, reverb, low cut, level. Each
    // measurement has to follow the steps that change what it measures.
    Buffer Mix() {
        if (s.echoBeats > 0.0) {
            // Beats become seconds through two eighths per beat: 0.75 beats at 118 bpm is about
            // 0.38 s.
            Echo echo(s.echoBeats * 2.0 * eighth, 0.35, 3000.0);
            ProcessLooped(lead, [&](double x) { return x + 0.3 * echo.Process(x); });
        }
        // Balance the parts by level rather than by each instrument's raw loudness.
        ScaleTo(lead, 0.15);
        ScaleTo(pad, 0.09);
        ScaleTo(bass, 0.14);
        ScaleTo(drums, 0.2 * s.drumLevel);
        Buffer out(length, 0.0f);
        Buffer send(length, 0.0f);
        for (size_t i = 0; i < length; ++i) {
            out[i] = lead[i] + pad[i] + bass[i] + drums[i];
            // The reverb is fed the lead and pad in full, the drums at 0.3 and no bass, which
            // keeps the low end dry.
            send[i] = lead[i] + pad[i] + 0.3f * drums[i];
        }
        Reverb room(0.75, 0.5);
        ProcessLooped(send, [&](double x) { return room.Process(x); });
        OnePole dc;
        dc.SetLowpass(20.0);
        for (size_t i = 0; i < length; ++i) {
            out[i] += 0.35f * send[i];
        }
        // Removes any offset and content below about 20 Hz. It runs before the gain is worked out
        // because it changes the peak and the RMS.
        ProcessLooped(out, [&](double x) { return dc.High(x); });
        // Normalise: loudness to about -16 dBFS RMS, peaks never above -1 dBFS.
        double gain = std::min(DbToGain(-1.0) / Peak(out), DbToGain(-16.0) / Rms(out));
        Scale(out, gain);
        return out;
    }

    // Members are initialised in this order, whatever the constructor's list says: eighth is
    // needed for length, and length for the four buffers. The Style is only referred to and must
    // outlive the Track.
    const Style& s;
    Rng rng;
    double eighth;
    size_t length;
    Buffer lead, pad, bass, drums;
};

}  // namespace

Buffer RenderMusic(int number) {
    // Any number outside 1 .. MUSIC_TRACKS selects the last track, so the index below is always in
    // range.
    int n = number <= 0 || number > MUSIC_TRACKS ? MUSIC_TRACKS : number;
    const Style& style = Styles()[static_cast<size_t>(n - 1)];
    // The seed depends only on the track's name, so a track comes out the same whichever others
    // were rendered before it.
    Track track(style, SeedFor("Music-" + std::to_string(n)));
    return track.Render();
}

}  // namespace sfxgen
