#pragma once
// How an ad reaches the screen. The SDK stand-in decides whether an ad may show and delivers its
// completion to the game; a presenter only shows it and reports how it ended. The window build plugs
// in a presenter that draws the full-screen overlay (countdown, close button) and the banner strip;
// headless runs use HeadlessAdPresenter, whose outcomes tests script.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdKind { Interstitial, Rewarded };

enum class AdOutcome {
    Completed,    // watched to the end of its countdown (a rewarded video earns its reward)
    ClosedEarly,  // the player closed it before the countdown ended
    Failed,       // it started but broke off
    Unavailable,  // there was nothing to show after all
};

const char* AdKindName(AdKind kind);
const char* AdOutcomeName(AdOutcome outcome);

struct AdRequest {
    AdKind kind = AdKind::Interstitial;
    float countdownSeconds = 0;
    std::string placement;  // what the game passed as the ad's type; may be empty
};

class AdPresenter {
public:
    using Finish = std::function<void(AdOutcome)>;
    using BannerShown = std::function<void(float height)>;

    virtual ~AdPresenter() = default;
    // Shows a full-screen ad above the game and calls `finish` once it is over, on the main thread
    // (during this call or on a later frame). The SDK ignores any call after the first.
    virtual void ShowAd(const AdRequest& request, Finish finish) = 0;
    // Shows the banner strip at the bottom of the screen (from now on) and calls `shown` with its
    // height each time it is displayed.
    virtual void ShowBanner(float height, BannerShown shown) = 0;
};

// Finishes every ad at once with a scripted outcome (Completed unless told otherwise) and shows the
// banner at once.
class HeadlessAdPresenter : public AdPresenter {
public:
    // The next ad of `kind` ends with `outcome`; several calls queue up in order.
    void Script(AdKind kind, AdOutcome outcome);
    // The outcome once the script of `kind` is used up.
    void SetDefaultOutcome(AdKind kind, AdOutcome outcome);

    const std::vector<AdRequest>& requests() const { return requests_; }
    bool bannerShown() const { return bannerShown_; }

    void ShowAd(const AdRequest& request, Finish finish) override;
    void ShowBanner(float height, BannerShown shown) override;

private:
    std::array<std::deque<AdOutcome>, 2> script_;
    std::array<AdOutcome, 2> defaultOutcome_{AdOutcome::Completed, AdOutcome::Completed};
    std::vector<AdRequest> requests_;
    bool bannerShown_ = false;
};

}  // namespace engine
