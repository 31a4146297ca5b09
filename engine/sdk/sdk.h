#pragma once
// Sdk: the stand-in for the publisher's SDK, an engine service. It initialises, serves remote values,
// records analytics, runs interstitials, rewarded videos and the banner, and opens the privacy
// settings screen; nothing in it holds a key or touches the network.
//
// What callers can rely on:
//  - every call is made on the main thread and every handler runs on the main thread;
//  - initialisation finishes `initDelaySeconds` of real time after the service is made; each
//    subscriber is called once then, and a subscriber added later is called at once;
//  - every ad completion handler (and the privacy screen's close handler) is called exactly once, on
//    a later frame than the call that asked for it (at the start of that frame), also when nothing
//    was shown;
//  - remote records are never missing: a type without values gives an empty record (its defaults).
// Handlers still waiting when the service is destroyed (engine shutdown) are dropped.
//
// Files in the data folder (none are read or written when no data folder is given):
//   remote-config.json  remote values (see remote_config.h), or the file given in SdkOptions
//   ads.json            ad availability and pacing (see ad_settings.h)
//   analytics.jsonl     analytics events, appended one JSON object per line
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/service.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/privacy.h"
#include "engine/sdk/remote_config.h"

namespace engine {

class Engine;

struct SdkOptions {
    static constexpr float DEFAULT_INIT_DELAY = 0.3f;

    std::filesystem::path dataDir;                // empty: nothing is read or written (recording only)
    std::filesystem::path remoteConfigFile;       // empty: remote-config.json in dataDir
    float initDelaySeconds = DEFAULT_INIT_DELAY;  // real time
};

// What initialisation handlers receive.
struct SdkInitResult {
    bool success = true;
};

class Sdk : public Service {
public:
    static constexpr const char* REMOTE_CONFIG_FILE = "remote-config.json";
    static constexpr const char* ADS_FILE = "ads.json";
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

    using InitHandler = std::function<void(const SdkInitResult&)>;
    using InterstitialDone = std::function<void()>;
    using RewardedDone = std::function<void(bool rewarded)>;
    using BannerShown = std::function<void(float height)>;
    using PrivacyClosed = std::function<void()>;

    explicit Sdk(Engine& engine, SdkOptions options = {});
    ~Sdk() override;
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    // ---- Initialisation. The token removes the handler again; a handler called at once gets a
    // token too (removing it does nothing).
    int SubscribeOnInitFinished(InitHandler handler);
    void UnsubscribeOnInitFinished(int token);
    bool initialized() const { return initialized_; }

    // ---- Remote configuration, loaded when the service is made.
    RemoteRecord GetRemoteRecord(std::string_view type) const { return remoteConfig_.Get(type); }
    std::vector<std::string> RemoteRecordTypes() const { return remoteConfig_.Types(); }

    // ---- Analytics. Properties are JSON objects, or null for none.
    void OnGameStarted(std::string levelNumber, nlohmann::json properties = nullptr,
                       nlohmann::json contextProperties = nullptr);
    // Also counts one game for the interstitial pacing.
    void OnGameFinished(bool levelComplete, float score, std::string levelNumber,
                        nlohmann::json properties = nullptr, nlohmann::json contextProperties = nullptr);
    void TrackCustomEvent(std::string eventName, nlohmann::json properties = nullptr,
                          nlohmann::json contextProperties = nullptr);
    Analytics& analytics() { return *analytics_; }

    // ---- Interstitials.
    // Loaded and not already on screen.
    bool IsInterstitialAvailable() const;
    // Pacing allows one now: enough games finished in this run and enough real time since the last.
    bool AreInterstitialDisplayConditionsMet() const;
    // Shows one when it is available and (unless `ignoreConditions`) pacing allows; `done` (may be
    // empty) is called exactly once afterwards, also when none was shown.
    void ShowInterstitial(InterstitialDone done, bool ignoreConditions = false, std::string placement = {});

    // ---- Rewarded videos. `done` is called exactly once: true only when the video ran to the end.
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(RewardedDone done, std::string placement = {});

    // ---- Banner. `shown` is called with the banner's height whenever the banner is displayed (so at
    // once, on the next frame, when it already is); never when no banner is available.
    bool IsBannerAvailable() const { return adSettings_.bannerAvailable; }
    void ShowBanner(BannerShown shown);
    bool bannerShown() const { return bannerShown_; }

    // ---- Privacy settings screen. `closed` (may be empty) is called once when the screen closes; a
    // second request while it is open waits for the same screen.
    void ShowPrivacySettings(PrivacyClosed closed);
    // The switches, in the engine's preferences store.
    PrivacyConsent consent();

    // ---- State and set-up.
    bool adShowing() const { return adShowing_; }
    int gamesFinished() const { return gamesFinished_; }
    const AdSettings& adSettings() const { return adSettings_; }
    void SetAdSettings(const AdSettings& settings) { adSettings_ = settings; }
    // Replacing the presenter while an ad runs ends that ad as failed.
    void SetAdPresenter(std::unique_ptr<AdPresenter> presenter);
    // Replacing the presenter while the screen is open closes that screen.
    void SetPrivacyPresenter(std::unique_ptr<PrivacyPresenter> presenter);
    AdPresenter& adPresenter() { return *adPresenter_; }
    // The presenters when they are the headless ones (the default), else null.
    HeadlessAdPresenter* headlessAds();
    HeadlessPrivacyPresenter* headlessPrivacy();

    // Delivers the completions of earlier frames and finishes initialisation when it is due.
    int order() const override { return 100; }  // after input has been read
    void OnFrameStart(Engine& engine) override;

private:
    struct Pending {
        std::int64_t frame;  // asked for during this frame; runs on a later one
        const char* what;
        std::function<void()> fn;
    };

    void Defer(const char* what, std::function<void()> fn);
    void FinishInit();
    void RunAd(AdKind kind, std::string placement, std::function<void(AdOutcome)> onOutcome);
    void OnAdOutcome(AdKind kind, AdOutcome outcome);
    void RequestBanner();
    void OnBannerDisplayed(float height);
    double Now() const;

    Engine& engine_;
    SdkOptions options_;
    double createdAt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // presenters may call back late

    bool initialized_ = false;
    std::vector<std::pair<int, InitHandler>> initSubscribers_;
    int nextToken_ = 1;

    RemoteConfig remoteConfig_;
    std::unique_ptr<Analytics> analytics_;

    AdSettings adSettings_;
    std::unique_ptr<AdPresenter> adPresenter_;
    bool adShowing_ = false;
    std::function<void(AdOutcome)> currentAd_;  // ends the ad on screen, once
    int gamesFinished_ = 0;
    double lastInterstitialEnd_ = 0;
    bool interstitialShown_ = false;

    std::vector<BannerShown> bannerHandlers_;
    bool bannerRequested_ = false;
    bool bannerShown_ = false;
    float bannerHeight_ = 0;

    std::unique_ptr<PrivacyPresenter> privacyPresenter_;
    bool privacyOpen_ = false;
    std::function<void()> closePrivacy_;  // closes the open screen, once
    std::vector<PrivacyClosed> privacyWaiting_;

    std::vector<Pending> pending_;
    std::vector<Pending> running_;  // reused buffer of due completions
};

}  // namespace engine
