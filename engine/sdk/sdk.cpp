/*
 * Runs the SDK service: delayed initialisation, analytics events, ads, the banner and the privacy
 * screen, with presenters doing the drawing. Ad, banner and privacy handlers are not called from
 * within the request: Defer stamps them with the current frame and OnFrameStart runs them on a
 * later one, so that method has to be called every frame. Presenters may answer during the call or
 * later; their callbacks hold a weak reference to alive_ and do nothing once the service is gone.
 * The flags adShowing_, privacyOpen_ and bannerRequested_ keep a second request from starting the
 * same thing again.
 */
#include "engine/sdk/sdk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Sdk::Sdk(Engine& engine, SdkOptions options) : engine_(engine), options_(std::move(options)) {
    createdAt_ = Now();
    options_.initDelaySeconds = std::max(0.0f, options_.initDelaySeconds);
    std::filesystem::path remoteFile = options_.remoteConfigFile;
    // An explicitly given remote file wins over the one in the data folder; with neither, the
    // remote config stays empty.
    if (remoteFile.empty() && !options_.dataDir.empty()) remoteFile = options_.dataDir / REMOTE_CONFIG_FILE;
    if (!remoteFile.empty()) remoteConfig_ = RemoteConfig::Load(remoteFile);
    if (!options_.dataDir.empty()) {
        adSettings_ = AdSettings::Load(options_.dataDir / ADS_FILE);
        analytics_ = std::make_unique<Analytics>(options_.dataDir / ANALYTICS_FILE);
    } else {
        analytics_ = std::make_unique<Analytics>();
    }
    adPresenter_ = std::make_unique<HeadlessAdPresenter>();
    privacyPresenter_ = std::make_unique<HeadlessPrivacyPresenter>();
}

Sdk::~Sdk() {
    alive_.reset();  // a presenter that calls back while it is torn down finds the service gone
    if (!pending_.empty())
        Log::Info("sdk: " + std::to_string(pending_.size()) + " completions dropped at shutdown");
}

double Sdk::Now() const {
    return engine_.time().unscaledTime;
}

void Sdk::Defer(const char* what, std::function<void()> fn) {
    pending_.push_back(Pending{engine_.time().frameCount, what, std::move(fn)});
}

void Sdk::OnFrameStart(Engine& engine) {
    // The ending callback does not clear currentAd_ itself; a finished ad's function stays until
    // here, where the handlers it captured are released.
    if (!adShowing_) currentAd_ = nullptr;
    if (!privacyOpen_) closePrivacy_ = nullptr;
    if (!initialized_ && Now() - createdAt_ >= options_.initDelaySeconds) FinishInit();

    std::int64_t frame = engine.time().frameCount;
    // Splits the list in one pass: entries from earlier frames move to running_, the rest slide
    // forward in order. At frame 7 an entry stamped 6 runs now and one stamped 7 waits, including
    // any that an init handler added just above.
    std::size_t keep = 0;
    for (Pending& p : pending_) {
        if (p.frame < frame)
            running_.push_back(std::move(p));
        else
            pending_[keep++] = std::move(p);
    }
    pending_.resize(keep);
    // Handlers asked for more completions go to pending_ and run on the next frame.
    for (Pending& p : running_) Engine::Guard(p.what, nullptr, p.fn);
    running_.clear();
}

// ---------------------------------------------------------------- initialisation

int Sdk::SubscribeOnInitFinished(InitHandler handler) {
    int token = nextToken_++;
    if (!handler) return token;
    if (initialized_) {
        // A late subscriber is called before this method returns, so its caller does not have the
        // token yet.
        Engine::Guard("SDK init handler", nullptr, [&] { handler(SdkInitResult{}); });
        return token;
    }
    initSubscribers_.emplace_back(token, std::move(handler));
    return token;
}

void Sdk::UnsubscribeOnInitFinished(int token) {
    std::erase_if(initSubscribers_, [token](const auto& s) { return s.first == token; });
}

void Sdk::FinishInit() {
    // Set before the handlers run, so one that subscribes during the loop takes the immediate path
    // and does not extend the list being drained.
    initialized_ = true;
    Log::Info("sdk: initialised");
    // One at a time: a handler may subscribe (called at once now) or unsubscribe others.
    while (!initSubscribers_.empty()) {
        // Moved out and erased before the call, because the handler may change the list and
        // invalidate a reference into it.
        InitHandler handler = std::move(initSubscribers_.front().second);
        initSubscribers_.erase(initSubscribers_.begin());
        Engine::Guard("SDK init handler", nullptr, [&] { handler(SdkInitResult{}); });
    }
}

// ---------------------------------------------------------------- analytics

namespace {
AnalyticsEvent MakeEvent(AnalyticsKind kind, nlohmann::json properties, nlohmann::json contextProperties,
                         double realTime) {
    AnalyticsEvent e;
    e.kind = kind;
    e.properties = std::move(properties);
    e.contextProperties = std::move(contextProperties);
    e.realTime = realTime;
    return e;
}
}  // namespace

void Sdk::OnGameStarted(std::string levelNumber, nlohmann::json properties,
                        nlohmann::json contextProperties) {
    AnalyticsEvent e =
        MakeEvent(AnalyticsKind::LevelStarted, std::move(properties), std::move(contextProperties), Now());
    e.level = std::move(levelNumber);
    analytics_->Record(std::move(e));
}

void Sdk::OnGameFinished(bool levelComplete, float score, std::string levelNumber, nlohmann::json properties,
                         nlohmann::json contextProperties) {
    ++gamesFinished_;
    AnalyticsEvent e =
        MakeEvent(AnalyticsKind::LevelFinished, std::move(properties), std::move(contextProperties), Now());
    e.level = std::move(levelNumber);
    e.complete = levelComplete;
    e.score = score;
    analytics_->Record(std::move(e));
}

void Sdk::TrackCustomEvent(std::string eventName, nlohmann::json properties,
                           nlohmann::json contextProperties) {
    AnalyticsEvent e =
        MakeEvent(AnalyticsKind::Custom, std::move(properties), std::move(contextProperties), Now());
    e.name = std::move(eventName);
    analytics_->Record(std::move(e));
}

// ---------------------------------------------------------------- ads

bool Sdk::IsInterstitialAvailable() const {
    return adSettings_.interstitialAvailable && !adShowing_;
}

// Pacing has two gates: enough finished games, won or lost, then enough time since the last
// interstitial that was seen. With a gap of 60 seconds and the last one ended at 100, the second
// gate opens at 160; before the first interstitial it does not apply.
bool Sdk::AreInterstitialDisplayConditionsMet() const {
    if (gamesFinished_ < adSettings_.interstitialGamesBeforeFirst) return false;
    return !interstitialShown_ || Now() - lastInterstitialEnd_ >= adSettings_.interstitialMinSecondsBetween;
}

bool Sdk::IsRewardedVideoAvailable() const {
    return adSettings_.rewardedAvailable && !adShowing_;
}

void Sdk::ShowInterstitial(InterstitialDone done, bool ignoreConditions, std::string placement) {
    auto deliver = [done = std::move(done)] {
        if (done) done();
    };
    // The first matching reason is the one logged. ignoreConditions lifts only the pacing test,
    // not the other two.
    const char* reason = nullptr;
    if (adShowing_)
        reason = "another ad is on screen";
    else if (!adSettings_.interstitialAvailable)
        reason = "none is available";
    else if (!ignoreConditions && !AreInterstitialDisplayConditionsMet())
        reason = "held back by pacing";
    if (reason) {
        Log::Info(std::string("sdk: interstitial not shown: ") + reason);
        // A refused request still completes on a later frame, so a caller waiting to continue is
        // not left hanging.
        Defer("interstitial completion", std::move(deliver));
        return;
    }
    RunAd(AdKind::Interstitial, std::move(placement),
          [this, deliver](AdOutcome) { Defer("interstitial completion", deliver); });
}

void Sdk::ShowRewardedVideo(RewardedDone done, std::string placement) {
    auto deliver = [done = std::move(done)](bool rewarded) {
        if (done) done(rewarded);
    };
    if (!IsRewardedVideoAvailable()) {
        Log::Info(std::string("sdk: rewarded video not shown: ") +
                  (adShowing_ ? "another ad is on screen" : "none is available"));
        Defer("rewarded completion", [deliver] { deliver(false); });
        return;
    }
    RunAd(AdKind::Rewarded, std::move(placement), [this, deliver](AdOutcome outcome) {
        bool rewarded = outcome == AdOutcome::Completed;
        Defer("rewarded completion", [deliver, rewarded] { deliver(rewarded); });
    });
}

void Sdk::RunAd(AdKind kind, std::string placement, std::function<void(AdOutcome)> onOutcome) {
    // Set before the presenter is called, so an ad requested from inside ShowAd is refused instead
    // of nesting.
    adShowing_ = true;
    // Held by shared pointer because currentAd_ and finish are copies of one function: whichever
    // runs first ends the ad for both.
    auto fired = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    currentAd_ = [this, alive, fired, kind, onOutcome = std::move(onOutcome)](AdOutcome outcome) {
        if (alive.expired()) return;
        if (*fired) {
            Log::Warning(std::string("sdk: the ad presenter ended a ") + AdKindName(kind) +
                         " twice; ignored");
            return;
        }
        *fired = true;
        adShowing_ = false;
        OnAdOutcome(kind, outcome);
        onOutcome(outcome);
    };
    AdRequest request;
    request.kind = kind;
    request.countdownSeconds = kind == AdKind::Rewarded ? adSettings_.rewardedCountdownSeconds
                                                        : adSettings_.interstitialCountdownSeconds;
    request.placement = std::move(placement);
    Log::Info(std::string("sdk: showing a ") + AdKindName(kind));
    auto finish = currentAd_;  // the presenter may end the ad during the call
    try {
        adPresenter_->ShowAd(request, finish);
    } catch (const std::exception& e) {
        Log::Error(std::string("sdk: the ad presenter failed: ") + e.what());
        // If the presenter had already ended the ad before throwing, the fired flag turns this
        // into a logged no-op.
        finish(AdOutcome::Failed);
    } catch (...) {
        Log::Error("sdk: the ad presenter failed");
        finish(AdOutcome::Failed);
    }
}

void Sdk::OnAdOutcome(AdKind kind, AdOutcome outcome) {
    Log::Info(std::string("sdk: ") + AdKindName(kind) + " " + AdOutcomeName(outcome));
    // Pacing runs from the moment the player is back in the game after one that was seen.
    if (kind == AdKind::Interstitial &&
        (outcome == AdOutcome::Completed || outcome == AdOutcome::ClosedEarly)) {
        // A failed ad does not get here, so it starts no new waiting period.
        interstitialShown_ = true;
        lastInterstitialEnd_ = Now();
    }
}

void Sdk::ShowBanner(BannerShown shown) {
    if (!adSettings_.bannerAvailable) {
        Log::Info("sdk: banner not shown: none is available");
        return;
    }
    if (shown) {
        // With the banner already up, the new handler is told the current height; it is also
        // stored, so it hears of later displays too.
        if (bannerShown_) Defer("banner handler", [shown, h = bannerHeight_] { shown(h); });
        bannerHandlers_.push_back(std::move(shown));
    }
    // Requested after the handler is stored, because the presenter may report the banner during
    // this call.
    if (!bannerRequested_) RequestBanner();
}

void Sdk::RequestBanner() {
    bannerRequested_ = true;
    std::weak_ptr<bool> alive = alive_;
    try {
        adPresenter_->ShowBanner(adSettings_.bannerHeight, [this, alive](float height) {
            if (!alive.expired()) OnBannerDisplayed(height);
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("sdk: the ad presenter failed to show the banner: ") + e.what());
    }
}

void Sdk::OnBannerDisplayed(float height) {
    bannerShown_ = true;
    bannerHeight_ = height;
    // Copies are deferred and the list is kept, so a banner displayed again calls every handler
    // again.
    for (const BannerShown& h : bannerHandlers_) Defer("banner handler", [h, height] { h(height); });
}

void Sdk::SetAdPresenter(std::unique_ptr<AdPresenter> presenter) {
    if (!presenter) return;
    // Ends the running ad before the old presenter is replaced, so its completion is still
    // delivered, with false for a rewarded video; a later answer from that presenter is ignored
    // through the fired flag.
    if (adShowing_ && currentAd_) {
        auto end = currentAd_;
        end(AdOutcome::Failed);
    }
    adPresenter_ = std::move(presenter);
    // The new presenter has to show the banner again; until it reports, bannerShown_ is false and
    // new handlers just wait.
    if (bannerRequested_) {
        bannerShown_ = false;
        RequestBanner();
    }
}

HeadlessAdPresenter* Sdk::headlessAds() {
    return dynamic_cast<HeadlessAdPresenter*>(adPresenter_.get());
}

// ---------------------------------------------------------------- privacy

PrivacyConsent Sdk::consent() {
    return PrivacyConsent(engine_.Get<Preferences>());
}

void Sdk::ShowPrivacySettings(PrivacyClosed closed) {
    // A request made while the screen is open only joins the waiting list; one close answers them
    // all.
    if (closed) privacyWaiting_.push_back(std::move(closed));
    if (privacyOpen_) return;
    privacyOpen_ = true;
    auto fired = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    auto onClosed = [this, alive, fired] {
        if (alive.expired() || *fired) return;
        *fired = true;
        privacyOpen_ = false;
        for (PrivacyClosed& h : privacyWaiting_) Defer("privacy close handler", std::move(h));
        privacyWaiting_.clear();
    };
    closePrivacy_ = onClosed;
    try {
        privacyPresenter_->ShowPrivacy(consent(), onClosed);
    } catch (const std::exception& e) {
        Log::Error(std::string("sdk: the privacy screen failed: ") + e.what());
        onClosed();
    }
}

void Sdk::SetPrivacyPresenter(std::unique_ptr<PrivacyPresenter> presenter) {
    if (!presenter) return;
    // Closing through the stored callback first lets the waiting handlers run, and a late close
    // from the old presenter then does nothing.
    if (privacyOpen_ && closePrivacy_) {
        auto close = closePrivacy_;
        close();
    }
    privacyPresenter_ = std::move(presenter);
}

HeadlessPrivacyPresenter* Sdk::headlessPrivacy() {
    return dynamic_cast<HeadlessPrivacyPresenter*>(privacyPresenter_.get());
}

}  // namespace engine
