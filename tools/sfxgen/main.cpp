// sfxgen: renders the game's sound effects and music and writes them, with the sound table, under one folder.
//
//   sfxgen --out assets/Audio [--only NAME]...
//
// writes <out>/Sfx/<Name>.ogg, <out>/Music/Music-<N>.ogg and <out>/sounds.json. The output is deterministic.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfxgen/music.h"
#include "tools/sfxgen/ogg_writer.h"
#include "tools/sfxgen/sfx.h"

namespace {

using namespace sfxgen;

constexpr double SFX_QUALITY = 0.4;
constexpr double MUSIC_QUALITY = 0.1;
// Goes into sounds.json only; the rendered samples are not scaled by it.
constexpr double MUSIC_VOLUME = 0.5;
// Where the clips live in the resource tree when the output folder is assets/Audio.
constexpr const char* RESOURCE_PREFIX = "Audio";

void Usage() {
    std::fprintf(
        stderr,
        "usage: sfxgen --out DIR [--only NAME]...\n"
        "  writes DIR/Sfx/<Name>.ogg, DIR/Music/Music-<N>.ogg and DIR/sounds.json\n"
        "  --only NAME  render just this effect or track (repeatable); sounds.json is still written\n"
        "  --list       print the effect and track names\n");
}

// The %g format drops trailing zeros, so 0.50 is written as 0.5 and 1.0 as 1, both valid JSON
// numbers.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Writes the JSON by hand and in full whatever --only selects, so a partial run still leaves a
// table that lists every effect and track. Names go in unescaped, so a recipe name must not
// contain quotes or backslashes. The comma is left off each array's last entry, as JSON requires.
std::string SoundTable() {
    std::ostringstream o;
    o << "{\n  \"kind\": \"soundTable\",\n  \"sfxClips\": [\n";
    const auto& recipes = SfxRecipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const SfxRecipe& r = recipes[i];
        const SfxFlags& f = r.flags;
        o << "    {\"clipName\": \"" << r.name << "\", \"audioClip\": \"" << RESOURCE_PREFIX << "/Sfx/"
          << r.name << "\", \"clipVolume\": " << Number(f.clipVolume)
          << ", \"randomizePitch\": " << Bool(f.randomizePitch) << ", \"usingPitch\": " << Bool(f.usingPitch)
          << ", \"randomizeRange\": " << Number(f.randomizeRange)
          << ", \"shouldNotSpam\": " << Bool(f.shouldNotSpam) << ", \"usingDelay\": " << Bool(f.usingDelay)
          << ", \"delayTimer\": " << Number(f.delayTimer) << "}" << (i + 1 < recipes.size() ? "," : "")
          << "\n";
    }
    o << "  ],\n  \"mainSounds\": [\n";
    // Runs from 0 through MUSIC_TRACKS inclusive, one entry more than there are rendered tracks,
    // since Music-0 is a copy of the last.
    for (int n = 0; n <= MUSIC_TRACKS; ++n) {
        o << "    {\"clipName\": \"Music-" << n << "\", \"soundClip\": \"" << RESOURCE_PREFIX
          << "/Music/Music-" << n << "\", \"clipVolume\": " << Number(MUSIC_VOLUME)
          << ", \"pitchAffected\": true}" << (n < MUSIC_TRACKS ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    return o.str();
}

// Full scale is 0 dBFS, so a peak of 0.5 prints as -6.0. The floor of 1e-9 makes silence print as
// -180.0 instead of minus infinity.
void Report(const std::string& name, const Buffer& b) {
    double peak = Peak(b);
    double rms = Rms(b);
    std::printf("%-18s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", name.c_str(),
                static_cast<double>(b.size()) / SAMPLE_RATE, 20.0 * std::log10(std::max(peak, 1e-9)),
                20.0 * std::log10(std::max(rms, 1e-9)));
}

}  // namespace

// Exit codes are 2 for bad arguments, 1 for a reported output error and 0 otherwise.
int main(int argc, char** argv) {
    std::string out;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails this test, falls through to the final else
        // and ends in the usage text.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (a == "--list") {
            list = true;
        } else {
            Usage();
            return 2;
        }
    }
    // Handled before the --out check, so listing needs no folder and writes nothing.
    if (list) {
        for (const SfxRecipe& r : SfxRecipes()) {
            std::printf("%.*s\n", static_cast<int>(r.name.size()), r.name.data());
        }
        for (int n = 0; n <= MUSIC_TRACKS; ++n) {
            std::printf("Music-%d\n", n);
        }
        return 0;
    }
    if (out.empty()) {
        Usage();
        return 2;
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(out) / "Sfx", ec);
    fs::create_directories(fs::path(out) / "Music", ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create folders under %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // An empty set means that no --only was given, so everything is wanted.
    auto wanted = [&](const std::string& name) { return only.empty() || only.count(name) > 0; };
    int failures = 0;
    // A failed file is reported and counted but does not stop the run, so the others are still
    // rendered and the exit code tells of it at the end.
    auto write = [&](const fs::path& path, const std::string& name, const Buffer& b, double quality) {
        std::string error;
        if (!WriteOgg(path.string(), b, quality, error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            ++failures;
            return;
        }
        Report(name, b);
    };

    for (const SfxRecipe& r : SfxRecipes()) {
        std::string name(r.name);
        if (wanted(name)) {
            write(fs::path(out) / "Sfx" / (name + ".ogg"), name, RenderSfx(r), SFX_QUALITY);
        }
    }
    for (int n = 1; n <= MUSIC_TRACKS; ++n) {
        std::string name = "Music-" + std::to_string(n);
        // Music-0 shares the last track's buffer, so that track is rendered once even when both
        // files are wanted. With --only Music-0 the loop skips each earlier n, and at n equal to
        // MUSIC_TRACKS it writes just Music-0.ogg.
        bool alsoZero = n == MUSIC_TRACKS && wanted("Music-0");
        if (!wanted(name) && !alsoZero) {
            continue;
        }
        Buffer b = RenderMusic(n);
        if (wanted(name)) {
            write(fs::path(out) / "Music" / (name + ".ogg"), name, b, MUSIC_QUALITY);
        }
        if (alsoZero) {
            // The block after the last numbered one plays the last track again.
            write(fs::path(out) / "Music" / "Music-0.ogg", "Music-0", b, MUSIC_QUALITY);
        }
    }

    std::ofstream table(fs::path(out) / "sounds.json", std::ios::trunc);
    table << SoundTable();
    if (!table) {
        std::fprintf(stderr, "sfxgen: cannot write %s\n", (fs::path(out) / "sounds.json").string().c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
