#pragma once
// The window build's ads: a full-screen overlay for interstitials and rewarded videos, and the banner
// strip at the bottom of the screen, drawn with the UI toolkit on canvases of their own above the game.
//
// The overlay shows a dark backdrop that takes every tap (gameplay sees none while an ad is up), the
// kind of ad and its placement, a countdown on real time (slow motion and a paused game do not slow
// it) and a close button:
//  - a rewarded video can be closed at once, which ends it ClosedEarly (no reward); when the
//    countdown reaches zero the button becomes "Claim reward" and ends it Completed;
//  - an interstitial's close button is greyed out until the countdown reaches zero, then "Close"
//    ends it Completed (so an interstitial is always seen to the end).
// Either way the ad ends exactly once; an overlay destroyed by anything else ends it Failed.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/sdk/ad_presenter.h"

namespace engine {

class Button;
class Engine;
class Label;
class RectTransform;
class UIImage;

// The component on the root of an ad overlay.
class AdOverlay : public Component {
public:
    // Real seconds left before the ad has run to its end (0 once it has).
    float remainingSeconds() const;
    bool countdownFinished() const { return remainingSeconds() <= 0; }
    // Whether the ad has been ended (the overlay goes at the end of that frame).
    bool finished() const { return finished_; }
    const AdRequest& request() const { return request_; }
    Button* closeButton() const { return close_.get(); }
    Label* closeCaption() const { return closeCaption_.get(); }
    Label* countdownLabel() const { return countdown_.get(); }
    Label* titleLabel() const { return title_.get(); }
    Label* placementLabel() const { return placement_.get(); }

    // What the close button does: ends the ad (see above); does nothing while it is greyed out.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    friend class WindowAdPresenter;
    void Refresh();
    void End(AdOutcome outcome);
    // Removes the overlay without reporting anything (its presenter is going away).
    void Dismiss();

    AdRequest request_;
    AdPresenter::Finish finish_;
    double shownAt_ = 0;  // real time
    bool finished_ = false;
    int shownSeconds_ = -1;  // the whole seconds the countdown label shows
    Ref<Label> title_;
    Ref<Label> placement_;
    Ref<Label> countdown_;
    Ref<UIImage> progress_;
    Ref<Button> close_;
    Ref<Label> closeCaption_;
};

// The component on the root of the banner: keeps the strip `windowHeight` window pixels tall as the
// window changes.
class BannerStrip : public Component {
public:
    float windowHeight = 0;

    // The strip's height in canvas pixels for the current window.
    float canvasHeight() const;
    RectTransform* strip() const { return strip_.get(); }
    // Sizes the strip now (done every frame).
    void Refresh();
    void Update() override { Refresh(); }

private:
    friend class WindowAdPresenter;
    Ref<RectTransform> strip_;
};

class WindowAdPresenter : public AdPresenter {
public:
    explicit WindowAdPresenter(Engine& engine);
    // Takes its overlay and banner off the screen.
    ~WindowAdPresenter() override;
    WindowAdPresenter(const WindowAdPresenter&) = delete;
    WindowAdPresenter& operator=(const WindowAdPresenter&) = delete;

    // Opens the overlay. A second ad while one is on screen ends Unavailable at once.
    void ShowAd(const AdRequest& request, Finish finish) override;
    // Shows the strip (once; later calls only report) and reports `height`, the window pixels asked for.
    void ShowBanner(float height, BannerShown shown) override;

    // The ad on screen, or null.
    AdOverlay* overlay() const;
    // The banner once shown, or null.
    BannerStrip* banner() const { return banner_.get(); }

private:
    Engine& engine_;
    Ref<AdOverlay> overlay_;
    Ref<BannerStrip> banner_;
};

}  // namespace engine
