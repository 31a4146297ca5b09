/*
 * Drives the privacy screen through the SDK with presenters that need no window. The presenter
 * gets a consent object and a closing callback; it sets switches on the one and calls the other,
 * after which the handlers passed to ShowPrivacySettings run.
 */
#include <vector>

#include "engine/store/preferences.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

// Stays open until the test closes it.
class HoldingPrivacy : public PrivacyPresenter {
public:
    // Consent arrives by value, yet the switch set on it must show up in sdk.consent(), so copies
    // have to share one store.
    void ShowPrivacy(PrivacyConsent consent, Closed closed) override {
        ++shown;
        consent.SetPersonalisedAds(true);
        close = std::move(closed);
    }
    int shown = 0;
    Closed close;
};

}  // namespace

TEST_F(SdkTest, PrivacyScreenStoresConsentAndClosesOnce) {
    Preferences& prefs = engine.AddService<Preferences>(dir / Preferences::FILE_NAME);
    prefs.SetInt("coin", 5);
    Sdk& sdk = MakeSdk(SdkOptions{});
    EXPECT_FALSE(sdk.consent().analytics());
    EXPECT_FALSE(sdk.consent().personalisedAds());

    sdk.headlessPrivacy()->SetPlayer([](PrivacyConsent& c) { c.SetAnalytics(true); });
    int closed = 0;
    sdk.ShowPrivacySettings([&] { ++closed; });
    // The handler may not run inside ShowPrivacySettings; it comes with the next frame.
    EXPECT_EQ(closed, 0);
    Frames(1);
    EXPECT_EQ(closed, 1);
    Frames(10);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(sdk.consent().analytics());
    EXPECT_EQ(prefs.GetInt(PrivacyConsent::ANALYTICS_KEY, 0), 1);
    EXPECT_EQ(prefs.GetInt("coin", 0), 5) << "the game's keys are untouched";

    sdk.ShowPrivacySettings(nullptr);  // the game passes no handler
    Frames(2);
    EXPECT_EQ(sdk.headlessPrivacy()->shownCount(), 2);

    // The switches are in the durable store.
    Preferences reopened(dir / Preferences::FILE_NAME);
    EXPECT_EQ(reopened.GetInt(PrivacyConsent::ANALYTICS_KEY, 0), 1);
}

TEST_F(SdkTest, SecondPrivacyRequestJoinsTheOpenScreen) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    // Ownership passes to the SDK below, so this raw pointer is good only while the SDK keeps the
    // presenter.
    auto* holder = new HoldingPrivacy();
    sdk.SetPrivacyPresenter(std::unique_ptr<PrivacyPresenter>(holder));
    std::vector<int> closed;
    sdk.ShowPrivacySettings([&] { closed.push_back(1); });
    sdk.ShowPrivacySettings([&] { closed.push_back(2); });
    Frames(3);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(holder->shown, 1);
    EXPECT_TRUE(sdk.consent().personalisedAds());
    holder->close();
    holder->close();  // closed twice by a faulty overlay
    Frames(3);
    // Both handlers run once, in request order, although one screen served them and close was
    // called twice.
    EXPECT_EQ(closed, (std::vector<int>{1, 2}));
}
