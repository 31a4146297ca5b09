/*
 * Finds font files in two independent ways: by building a resource name and asking the current
 * engine's Assets for it, or by querying fontconfig. The fontconfig lookups build a pattern, hold
 * gFontMutex and share Match, which loads the configuration on first use through Config. The
 * bundled lookup touches no fontconfig state and takes no lock. A lookup that finds nothing
 * returns an empty string.
 */
#include "engine/assets/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <mutex>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

// Held by both fontconfig lookups for their whole run. Match and Config rely on the caller's lock
// and must not take it themselves, since the mutex is not recursive.
std::mutex gFontMutex;

// The process's font configuration, released at exit (leak checkers see nothing left behind).
FcConfig* Config() {
    static FcConfig* config = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        std::atexit([] {
            FcConfigDestroy(Config());
            FcFini();
        });
        return c;
    }();
    return config;
}

// Best match for a pattern; `mustCover` (a code point, 0 for none) must be in the font's character set.
std::string Match(FcPattern* pattern, FcChar32 mustCover) {
    std::string out;
    FcConfig* config = Config();
    if (!config || !pattern) return out;
    // Both substitutions must run before FcFontMatch, which expects a pattern already completed by
    // the configuration's rules and the defaults. They modify the caller's pattern, which the
    // caller still destroys.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (!match) return out;
    FcChar8* file = nullptr;
    bool covers = true;
    // FcFontMatch returns the nearest font even if it lacks the character, so coverage is tested
    // separately.
    if (mustCover) {
        FcCharSet* charset = nullptr;
        covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
                 FcCharSetHasChar(charset, mustCover);
    }
    if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        out = reinterpret_cast<const char*>(file);
    // `file` points into `match`, so the path had to be copied to `out` before this.
    FcPatternDestroy(match);
    return out;
}

}  // namespace

std::string BundledFontFile(std::string_view family) {
    if (!Engine::HasCurrent()) return {};
    const Assets* assets = Engine::Current().FindService<Assets>();
    if (!assets) return {};
    // fontconfig's properties may follow the family after a colon; of those, only a bold weight has a
    // file of its own here (Fonts/<family>-Bold).
    std::string_view properties;
    if (auto colon = family.find(':'); colon != std::string_view::npos) {
        properties = family.substr(colon + 1);
        family = family.substr(0, colon);
    }
    std::string name = "Fonts/";
    for (char c : family) {
        if (c != ' ') name += c;
    }
    // The whole remainder must equal the weight: "X:bold:italic" leaves "bold:italic" and finds
    // nothing, while "X:" counts as having no properties.
    if (properties == "bold" || properties == "Bold") {
        name += "-Bold";
    } else if (!properties.empty()) {
        return {};
    }
    if (name == "Fonts/" || !Assets::IsValidName(name)) return {};
    for (const char* ext : {"ttf", "otf"}) {
        if (assets->Exists(name, ext)) {
            try {
                return assets->Resolve(name, ext).string();
            } catch (const AssetNotFound&) {
                return {};
            }
        }
    }
    return {};
}

std::string FindFontFile(std::string_view family, std::string_view language) {
    std::lock_guard<std::mutex> lock(gFontMutex);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    std::string familyText(family);
    if (!familyText.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    std::string languageText(language);
    if (!languageText.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(languageText.c_str()));
    std::string out = Match(pattern, 0);
    FcPatternDestroy(pattern);
    return out;
}

std::string FindCjkFallbackFont() {
    std::lock_guard<std::mutex> lock(gFontMutex);
    // The order is the preference: the first language whose best match really contains the
    // ideograph wins.
    for (const char* lang : {"zh-cn", "ja", "ko", "zh-tw"}) {
        FcPattern* pattern = FcPatternCreate();
        if (!pattern) return {};
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        std::string out = Match(pattern, 0x4E00);  // the ideograph "one"
        FcPatternDestroy(pattern);
        if (!out.empty()) return out;
    }
    return {};
}

}  // namespace engine
