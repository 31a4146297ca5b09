#pragma once
// What the stand-in's ads can do, read from `ads.json` in the data folder, for example
//   {
//     "interstitial": { "available": true, "minSecondsBetween": 30, "gamesBeforeFirst": 1,
//     "countdownSeconds": 5 }, "rewarded":     { "available": true, "countdownSeconds": 15 }, "banner": {
//     "available": true, "height": 50 }
//   }
// Every entry is optional; a missing one keeps its default, a bad one is logged and keeps its default.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct AdSettings {
    bool interstitialAvailable = true;
    // Pacing: real seconds from the end of one interstitial before the next may show, and games
    // finished in this run before the first may show.
    float interstitialMinSecondsBetween = 30;
    int interstitialGamesBeforeFirst = 1;
    // How long a full-screen ad runs before it can be closed (interstitial) or pays out (rewarded).
    float interstitialCountdownSeconds = 5;

    bool rewardedAvailable = true;
    float rewardedCountdownSeconds = 15;

    bool bannerAvailable = true;
    float bannerHeight = 50;  // pixels of the strip at the bottom of the screen

    // Defaults when the file is missing or malformed.
    static AdSettings Load(const std::filesystem::path& file);
    // `source` names where the values came from in log lines.
    static AdSettings FromJson(const nlohmann::json& root, std::string_view source);
};

}  // namespace engine
