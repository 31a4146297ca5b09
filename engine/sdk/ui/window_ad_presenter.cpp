/*
 * Runs an ad as an overlay object that owns its request and its finish handler. ShowAd builds the
 * tree and fills the overlay's fields, Update then refreshes the bar and texts from real time, and
 * the button leads through Close to End, which reports the outcome. The finished flag is what ties
 * the ways out together: End, Dismiss and OnDestroy all set or test it, so whichever comes first
 * decides. The banner is a separate object that stays up and recomputes its height as the window
 * changes.
 */
#include "engine/sdk/ui/window_ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/sdk/ui/overlay_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

constexpr Color PROGRESS_BACK_COLOR{0.25f, 0.27f, 0.33f, 1};
constexpr Color PROGRESS_COLOR{0.98f, 0.78f, 0.2f, 1};
constexpr Color BANNER_COLOR{0.86f, 0.87f, 0.9f, 1};
constexpr Color BANNER_TEXT_COLOR{0.2f, 0.22f, 0.28f, 1};

const char* AdTitle(AdKind kind) {
    return kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial ad";
}

}  // namespace

// ---------------------------------------------------------------- AdOverlay

float AdOverlay::remainingSeconds() const {
    // The subtraction is done in double and only the short difference becomes a float, so the
    // countdown stays exact however long the program has run.
    double elapsed = engine().time().unscaledTime - shownAt_;
    // Clamped at zero: 7 seconds into a 5 second ad this gives 0, not -2.
    return std::max(0.0f, request_.countdownSeconds - static_cast<float>(elapsed));
}

void AdOverlay::Update() {
    Refresh();
}

void AdOverlay::Refresh() {
    float remaining = remainingSeconds();
    if (progress_) {
        float total = request_.countdownSeconds;
        // The bar shows the part already played: with 2 of 5 seconds left it is 0.6 full. A total
        // of zero would divide by zero, so it counts as a full bar.
        progress_->fillAmount = total > 0 ? 1.0f - remaining / total : 1.0f;
    }
    // Rounding up keeps the label in step with countdownFinished: 0.2 seconds left still reads 1,
    // and 0 appears only once nothing remains.
    int seconds = static_cast<int>(std::ceil(remaining));
    // The texts and the button change only when the whole second does; the bar above moves on each
    // call. shownSeconds_ starts at -1, which no countdown gives, so the first call always gets
    // past this.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    bool rewarded = request_.kind == AdKind::Rewarded;
    if (countdown_) {
        if (seconds > 0)
            countdown_->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds);
        else
            countdown_->text = rewarded ? "Reward earned" : "Ad finished";
    }
    if (closeCaption_) {
        if (seconds > 0)
            closeCaption_->text = rewarded ? "Close" : "Close in " + std::to_string(seconds);
        else
            closeCaption_->text = rewarded ? "Claim reward" : "Close";
    }
    // An interstitial runs to its end before it can be closed.
    if (close_) close_->SetInteractable(rewarded || seconds == 0);
}

// The outcome depends on the time left at the moment of the call, not on the caption last drawn.
// An unfinished interstitial matches neither branch, so the call leaves it running even if it did
// not come from the button.
void AdOverlay::Close() {
    if (finished_) return;
    if (countdownFinished()) {
        End(AdOutcome::Completed);
    } else if (request_.kind == AdKind::Rewarded) {
        End(AdOutcome::ClosedEarly);
    }
}

void AdOverlay::End(AdOutcome outcome) {
    if (finished_) return;
    // Set before the handler runs, for two reasons: overlay() stops returning this ad, so the
    // handler may ask for the next one, and the later OnDestroy finds the ad ended and reports
    // nothing.
    finished_ = true;
    engine().Destroy(&object());
    // The handler is moved to a local so that it is released when this call ends. A moved-from
    // std::function has no specified content, hence the explicit null.
    AdPresenter::Finish finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) Engine::Guard("ad overlay finish", this, [&] { finish(outcome); });
}

void AdOverlay::Dismiss() {
    // Marking the ad finished keeps OnDestroy from reporting Failed when the object goes.
    finished_ = true;
    finish_ = nullptr;
    engine().Destroy(&object());
}

void AdOverlay::OnDestroy() {
    // Still unfinished here means that neither End nor Dismiss removed the object, for example
    // when other code destroyed the root.
    if (!finished_) {
        Log::Warning("sdk: the ad overlay was removed before the ad ended");
        End(AdOutcome::Failed);
    }
}

// ---------------------------------------------------------------- BannerStrip

float BannerStrip::canvasHeight() const {
    // Window pixels to canvas pixels: the canvas is UI_REFERENCE_WIDTH wide over the picture's width
    // in the window.
    PixelRect shown = engine().Get<Renderer>().displayRect();
    // A picture half as wide as the reference width doubles the number, so the strip keeps its
    // size in window pixels. The lower bound of 1 avoids dividing by zero when the picture has no
    // width.
    return windowHeight * UI_REFERENCE_WIDTH / static_cast<float>(std::max(1, shown.width));
}

void BannerStrip::Refresh() {
    RectTransform* rt = strip_.get();
    if (!rt) return;
    float h = canvasHeight();
    if (rt->sizeDelta.y != h) rt->sizeDelta.y = h;
}

// ---------------------------------------------------------------- WindowAdPresenter

WindowAdPresenter::WindowAdPresenter(Engine& engine) : engine_(engine) {}

WindowAdPresenter::~WindowAdPresenter() {
    // Dismiss rather than End, because the finish handler must not be called from a presenter that
    // is being destroyed.
    if (AdOverlay* o = overlay_.get()) o->Dismiss();
    if (BannerStrip* b = banner_.get()) engine_.Destroy(&b->object());
}

AdOverlay* WindowAdPresenter::overlay() const {
    AdOverlay* o = overlay_.get();
    // An ended overlay can still be reachable until its object is gone, so it is filtered out here
    // and does not block the next ad.
    return o && !o->finished() ? o : nullptr;
}

void WindowAdPresenter::ShowAd(const AdRequest& request, Finish finish) {
    if (overlay()) {
        Log::Warning("sdk: an ad was asked for while another is on screen; none shown");
        // This handler runs inside the call, before ShowAd returns, whereas an ad that opens
        // reports later.
        finish(AdOutcome::Unavailable);
        return;
    }
    using namespace sdkui;
    SceneObject* root = MakeOverlayCanvas(engine_, "SdkAdOverlay", AD_SORTING_ORDER);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->request_ = request;
    // A negative countdown becomes zero, which makes the ad closable as Completed from the start.
    overlay->request_.countdownSeconds = std::max(0.0f, request.countdownSeconds);
    overlay->finish_ = std::move(finish);
    overlay->shownAt_ = engine_.time().unscaledTime;

    // The backdrop darkens the game and takes every tap that misses the button.
    AddImage(AddFill(root, "Backdrop"), BACKDROP_COLOR);

    overlay->title_ = AddLabel(AddRect(root, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {-80, 80}),
                               AdTitle(request.kind), 52, TextAnchor::Center);
    overlay->placement_ =
        AddLabel(AddRect(root, "Placement", {0, 1}, {1, 1}, {0.5f, 1}, {0, -250}, {-80, 50}),
                 request.placement, 30, TextAnchor::Center);

    // Where the video would play, with its progress underneath.
    RectTransform* video =
        AddRect(root, "Video", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {600, 340});
    // The panel, bar and fill take no taps themselves; the backdrop behind them does.
    AddImage(video, PANEL_COLOR, false);
    AddLabel(AddFill(&video->object(), "Caption"), "Ad", 72, TextAnchor::Center);
    RectTransform* bar =
        AddRect(root, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {600, 16});
    AddImage(bar, PROGRESS_BACK_COLOR, false);
    UIImage* fill = AddImage(AddFill(&bar->object(), "Fill"), PROGRESS_COLOR, false);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    overlay->progress_ = fill;
    overlay->countdown_ =
        AddLabel(AddRect(root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {600, 60}),
                 "", 40, TextAnchor::Center);

    Label* caption = nullptr;
    Button* close =
        AddButton(AddRect(root, "CloseButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {420, 110}), "", 40,
                  &caption);
    overlay->close_ = close;
    overlay->closeCaption_ = caption;
    close->onClick.AddListener(overlay, [overlay] { overlay->Close(); });

    // The countdown and close captions were created empty, so they are filled here instead of
    // waiting for the first Update. It has to come after the fields above are set, since Refresh
    // skips those that are null.
    overlay->Refresh();
    overlay_ = overlay;
    // A zero countdown is over already; everything else ends by the button.
}

void WindowAdPresenter::ShowBanner(float height, BannerShown shown) {
    if (!banner_) {
        using namespace sdkui;
        SceneObject* root = MakeOverlayCanvas(engine_, "SdkBanner", BANNER_SORTING_ORDER);
        auto* banner = root->AddComponent<BannerStrip>();
        banner->windowHeight = std::max(0.0f, height);
        // The strip takes the taps that land on it, as a real banner would.
        RectTransform* strip = AddRect(root, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
        AddImage(strip, BANNER_COLOR);
        Label* label = AddLabel(AddFill(&strip->object(), "Caption"), "Banner", 24, TextAnchor::Center);
        label->color = BANNER_TEXT_COLOR;
        banner->strip_ = strip;
        // Needs windowHeight and strip_ to be set already, as it returns early without a strip.
        banner->Refresh();
        banner_ = banner;
    }
    // Outside the block above, so a call that finds the banner already up reports too, with the
    // height stored when the strip was made.
    if (shown) shown(banner_->windowHeight);
}

}  // namespace engine
