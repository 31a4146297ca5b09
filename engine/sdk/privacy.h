#pragma once
// The privacy settings screen: the player's consent switches, kept in the preferences store under
// keys of the SDK's own (never touched by the game), and the screen that edits them. The window build
// plugs in a presenter that draws the switches and a close button; headless runs close at once.
#include <functional>

#include "engine/store/preferences.h"

namespace engine {

// The switches. Off until the player switches them on; stored at once as 0 or 1.
class PrivacyConsent {
public:
    static constexpr const char* ANALYTICS_KEY = "sdk_consent_analytics";
    static constexpr const char* PERSONALISED_ADS_KEY = "sdk_consent_personalised_ads";

    explicit PrivacyConsent(Preferences& preferences) : preferences_(&preferences) {}

    bool analytics() const { return preferences_->GetInt(ANALYTICS_KEY, 0) == 1; }
    void SetAnalytics(bool on) { preferences_->SetInt(ANALYTICS_KEY, on ? 1 : 0); }
    bool personalisedAds() const { return preferences_->GetInt(PERSONALISED_ADS_KEY, 0) == 1; }
    void SetPersonalisedAds(bool on) { preferences_->SetInt(PERSONALISED_ADS_KEY, on ? 1 : 0); }

private:
    Preferences* preferences_;
};

class PrivacyPresenter {
public:
    using Closed = std::function<void()>;
    virtual ~PrivacyPresenter() = default;
    // Shows the screen over the game; the switches write through `consent` as they change. Calls
    // `closed` once the player closes it (during this call or on a later frame, on the main thread).
    virtual void ShowPrivacy(PrivacyConsent consent, Closed closed) = 0;
};

// Closes the screen at once, after applying the changes a test asked for.
class HeadlessPrivacyPresenter : public PrivacyPresenter {
public:
    // What the "player" does on the next screens: a function of the consent, run before closing.
    void SetPlayer(std::function<void(PrivacyConsent&)> player) { player_ = std::move(player); }
    int shownCount() const { return shown_; }

    void ShowPrivacy(PrivacyConsent consent, Closed closed) override;

private:
    std::function<void(PrivacyConsent&)> player_;
    int shown_ = 0;
};

}  // namespace engine
