#pragma once
// The window build's privacy settings screen: an overlay above the game with one switch per consent
// (written to the preferences store through PrivacyConsent as soon as it flips) and a close button.
// The backdrop takes every tap while the screen is open. The close handler runs exactly once: when
// the button is tapped, or when the screen is removed some other way.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/sdk/privacy.h"

namespace engine {

class Button;
class Engine;
class Toggle;

// The component on the root of the privacy screen.
class PrivacyOverlay : public Component {
public:
    Toggle* analyticsToggle() const { return analytics_.get(); }
    Toggle* personalisedAdsToggle() const { return personalisedAds_.get(); }
    Button* closeButton() const { return close_.get(); }
    bool closed() const { return closed_; }

    // What the close button does: closes the screen once.
    void Close();
    void OnDestroy() override;

private:
    friend class WindowPrivacyPresenter;
    void Dismiss();

    PrivacyPresenter::Closed onClosed_;
    bool closed_ = false;
    Ref<Toggle> analytics_;
    Ref<Toggle> personalisedAds_;
    Ref<Button> close_;
};

class WindowPrivacyPresenter : public PrivacyPresenter {
public:
    explicit WindowPrivacyPresenter(Engine& engine);
    // Takes its screen off without calling the close handler (whoever replaces the presenter has
    // closed it already).
    ~WindowPrivacyPresenter() override;
    WindowPrivacyPresenter(const WindowPrivacyPresenter&) = delete;
    WindowPrivacyPresenter& operator=(const WindowPrivacyPresenter&) = delete;

    // Opens the screen with the switches as `consent` has them. A screen still open is closed first.
    void ShowPrivacy(PrivacyConsent consent, Closed closed) override;

    // The open screen, or null.
    PrivacyOverlay* overlay() const;

private:
    Engine& engine_;
    Ref<PrivacyOverlay> overlay_;
};

}  // namespace engine
