/*
 * Builds the privacy screen and routes its input: a flipped switch writes straight to the consent
 * object, while the close button calls Close, which removes the screen and then runs the close
 * handler. Nothing is saved on closing, because each change has been stored by then. The closed
 * flag is shared by Close, Dismiss and OnDestroy and decides whether the handler still has to run.
 */
#include "engine/sdk/ui/window_privacy_presenter.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/ui/overlay_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

constexpr Color SWITCH_OFF_COLOR{0.3f, 0.32f, 0.38f, 1};
constexpr Color SWITCH_ON_COLOR{0.3f, 0.8f, 0.45f, 1};
constexpr float ROW_HEIGHT = 110;

// One row of the panel: the switch's name on the left, the switch on the right.
Toggle* AddSwitchRow(SceneObject* panel, const std::string& name, const std::string& text, float y, bool on) {
    using namespace sdkui;
    // The row is as wide as the panel less 60, so 580 in a 640 panel with 30 free on each side.
    RectTransform* row = AddRect(panel, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-60, ROW_HEIGHT});
    // Held at the left edge and 160 narrower than the row: 420 for the text, a gap of 40, then the
    // 120 wide switch.
    AddLabel(AddRect(&row->object(), "Label", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-160, 0}), text, 36,
             TextAnchor::Left);
    RectTransform* box =
        AddRect(&row->object(), "Switch", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 70});
    AddImage(box, SWITCH_OFF_COLOR);
    // The check takes no taps, so a tap on it lands on the box, where the toggle sits.
    UIImage* check = AddImage(AddFill(&box->object(), "Check", 8), SWITCH_ON_COLOR, false);
    auto* toggle = box->object().AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->isOn = on;
    // The check image is matched to the starting state by hand.
    check->SetEnabled(on);
    return toggle;
}

}  // namespace

// ---------------------------------------------------------------- PrivacyOverlay

void PrivacyOverlay::Close() {
    if (closed_) return;
    // Set before anything else happens: the OnDestroy that follows calls Close again and must
    // return at once, and a handler that reopens the screen must find overlay() null.
    closed_ = true;
    engine().Destroy(&object());
    PrivacyPresenter::Closed closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) Engine::Guard("privacy screen close", this, [&] { closed(); });
}

void PrivacyOverlay::Dismiss() {
    // With the flag set, the Close made by OnDestroy does nothing, so the handler is dropped
    // without being called.
    closed_ = true;
    onClosed_ = nullptr;
    engine().Destroy(&object());
}

void PrivacyOverlay::OnDestroy() {
    // Does nothing after a normal close; if the object was removed some other way, this is where
    // the handler gets its call.
    Close();
}

// ---------------------------------------------------------------- WindowPrivacyPresenter

WindowPrivacyPresenter::WindowPrivacyPresenter(Engine& engine) : engine_(engine) {}

WindowPrivacyPresenter::~WindowPrivacyPresenter() {
    if (PrivacyOverlay* o = overlay_.get()) o->Dismiss();
}

PrivacyOverlay* WindowPrivacyPresenter::overlay() const {
    PrivacyOverlay* o = overlay_.get();
    return o && !o->closed() ? o : nullptr;
}

void WindowPrivacyPresenter::ShowPrivacy(PrivacyConsent consent, Closed closed) {
    if (PrivacyOverlay* open = overlay()) {
        Log::Warning("sdk: the privacy screen was asked for while open; the open one is closed first");
        // The earlier handler runs here, before the new screen is built.
        open->Close();
    }
    using namespace sdkui;
    SceneObject* root = MakeOverlayCanvas(engine_, "SdkPrivacyScreen", PRIVACY_SORTING_ORDER);
    auto* overlay = root->AddComponent<PrivacyOverlay>();
    overlay->onClosed_ = std::move(closed);

    AddImage(AddFill(root, "Backdrop"), BACKDROP_COLOR);
    RectTransform* panelRect =
        AddRect(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 560});
    AddImage(panelRect, PANEL_COLOR);
    SceneObject* panel = &panelRect->object();
    AddLabel(AddRect(panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 70}), "Privacy settings", 44,
             TextAnchor::Center);

    Toggle* analytics = AddSwitchRow(panel, "Analytics", "Analytics", -130, consent.analytics());
    // One row height lower. The rows cover 130 to 240 and 240 to 350 below the panel's top, and
    // the close button starts at 420.
    Toggle* ads = AddSwitchRow(panel, "PersonalisedAds", "Personalised ads", -130 - ROW_HEIGHT,
                               consent.personalisedAds());
    // Each switch is stored the moment it flips.
    analytics->onValueChanged.AddListener(overlay, [consent](bool on) mutable { consent.SetAnalytics(on); });
    ads->onValueChanged.AddListener(overlay, [consent](bool on) mutable { consent.SetPersonalisedAds(on); });
    overlay->analytics_ = analytics;
    overlay->personalisedAds_ = ads;

    Button* close = AddButton(
        AddRect(panel, "CloseButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {360, 100}), "Close", 40);
    close->onClick.AddListener(overlay, [overlay] { overlay->Close(); });
    overlay->close_ = close;
    overlay_ = overlay;
}

}  // namespace engine
