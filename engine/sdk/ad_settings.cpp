/*
 * Turns the ad settings JSON into an AdSettings, starting from the defaults and overwriting only
 * entries that pass their checks. Load reads the file and passes its root to FromJson, which uses
 * one SectionReader per section: Read for each known key, then WarnAboutUnknown for the rest.
 * Problems are logged with the source name and do not stop the remaining entries from being read.
 */
#include "engine/sdk/ad_settings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/json_file.h"

namespace engine {
namespace {

// Reads one optional entry of a section, logging and skipping values of the wrong kind or range.
class SectionReader {
public:
    SectionReader(const nlohmann::json& root, const char* section, std::string_view source)
        : section_(section), source_(source) {
        auto it = root.find(section);
        // An absent section is no error: values_ stays null, every Read finds nothing and the
        // defaults stand.
        if (it == root.end()) return;
        if (it->is_object()) {
            // Points into root rather than copying, so root must outlive the reader.
            values_ = &*it;
        } else {
            Log::Error("sdk: ad settings " + source_ + ": \"" + section + "\" is " + JsonKindName(*it) +
                       ", expected an object; keeping its defaults");
        }
    }

    void Read(const char* key, bool& out) const {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Reject(key, *v, "true or false");
        }
    }
    void Read(const char* key, float& out) const {
        if (const nlohmann::json* v = Find(key)) {
            // The -1 only fills d for a value that is not a number; is_number is tested again
            // below, so such a value is rejected.
            double d = v->is_number() ? v->get<double>() : -1;
            // The upper bound is checked before the cast, because converting a double beyond the
            // float range is undefined.
            if (v->is_number() && d >= 0 && d <= std::numeric_limits<float>::max())
                out = static_cast<float>(d);
            else
                Reject(key, *v, "a number of at least 0 within the float range");
        }
    }
    void Read(const char* key, int& out) const {
        if (const nlohmann::json* v = Find(key)) {
            double d = v->is_number() ? v->get<double>() : -1;
            // Whole numbers written as decimals pass: 3.0 is read as 3, while 2.5 is rejected
            // because floor gives 2. The bound keeps the cast to int in range.
            if (v->is_number() && d >= 0 && std::floor(d) == d && d <= std::numeric_limits<int>::max())
                out = static_cast<int>(d);
            else
                Reject(key, *v, "a whole number of at least 0");
        }
    }

private:
    // Returns null both for a missing section and for a missing key, so callers treat the two
    // alike and log neither.
    const nlohmann::json* Find(const char* key) const {
        if (!values_) return nullptr;
        auto it = values_->find(key);
        return it == values_->end() ? nullptr : &*it;
    }
    void Reject(const char* key, const nlohmann::json& v, const char* expected) const {
        Log::Error("sdk: ad settings " + source_ + ": " + section_ + "." + key + " is " + JsonExcerpt(v) +
                   ", expected " + expected + "; keeping the default");
    }

public:
    // Warns about every entry of the section that is not in `keys` (a misspelt name).
    void WarnAboutUnknown(std::initializer_list<const char*> keys) const {
        if (!values_) return;
        for (auto it = values_->begin(); it != values_->end(); ++it) {
            const std::string& name = it.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; }))
                Log::Warning("sdk: ad settings " + source_ + ": there is no setting \"" + section_ + "." +
                             name + "\"; it is ignored");
        }
    }

private:
    // Null when the section is absent or not an object.
    const nlohmann::json* values_ = nullptr;
    std::string section_;
    std::string source_;
};

}  // namespace

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    auto root = ReadJsonFile(file, "ad settings");
    // Without a parsed root the result is a default AdSettings.
    if (!root) return {};
    return FromJson(*root, file.string());
}

AdSettings AdSettings::FromJson(const nlohmann::json& root, std::string_view source) {
    AdSettings s;
    if (!root.is_object()) {
        Log::Error("sdk: ad settings " + std::string(source) + " is " + JsonKindName(root) +
                   ", expected an object; using defaults");
        return s;
    }
    // Only names are checked here; a known section holding the wrong kind of value is reported by
    // its SectionReader.
    for (auto& [name, value] : root.items()) {
        if (name != "interstitial" && name != "rewarded" && name != "banner")
            Log::Warning("sdk: ad settings " + std::string(source) + ": there is no section \"" + name +
                         "\"; it is ignored");
    }
    SectionReader interstitial(root, "interstitial", source);
    // out already holds the default, and Read leaves it untouched when the entry is missing or
    // rejected.
    interstitial.Read("available", s.interstitialAvailable);
    interstitial.Read("minSecondsBetween", s.interstitialMinSecondsBetween);
    interstitial.Read("gamesBeforeFirst", s.interstitialGamesBeforeFirst);
    interstitial.Read("countdownSeconds", s.interstitialCountdownSeconds);
    // This list must name every key read above; one left out would be applied and yet logged as
    // ignored.
    interstitial.WarnAboutUnknown({"available", "minSecondsBetween", "gamesBeforeFirst", "countdownSeconds"});
    SectionReader rewarded(root, "rewarded", source);
    rewarded.Read("available", s.rewardedAvailable);
    rewarded.Read("countdownSeconds", s.rewardedCountdownSeconds);
    rewarded.WarnAboutUnknown({"available", "countdownSeconds"});
    SectionReader banner(root, "banner", source);
    banner.Read("available", s.bannerAvailable);
    banner.Read("height", s.bannerHeight);
    banner.WarnAboutUnknown({"available", "height"});
    return s;
}

}  // namespace engine
