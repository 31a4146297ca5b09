// The privacy settings screen as the window build shows it, driven headlessly through real taps.
#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "sdk_ui_fixture.h"

using namespace engine;

TEST_F(SdkUiTest, PrivacyScreenStoresTheSwitchesAndClosesOnce) {
    Preferences& prefs = engine.Get<Preferences>();
    prefs.SetInt(PrivacyConsent::ANALYTICS_KEY, 1);  // switched on in an earlier run
    int closed = 0;
    sdk->ShowPrivacySettings([&] { ++closed; });
    Frame();
    auto* screen = engine.FindComponent<PrivacyOverlay>();
    ASSERT_NE(screen, nullptr);
    Toggle* analytics = screen->analyticsToggle();
    Toggle* ads = screen->personalisedAdsToggle();
    EXPECT_TRUE(analytics->isOn);
    EXPECT_FALSE(ads->isOn);

    Tap(ads);
    EXPECT_TRUE(ads->isOn);
    EXPECT_EQ(prefs.GetInt(PrivacyConsent::PERSONALISED_ADS_KEY, -1), 1);
    Tap(analytics);
    EXPECT_EQ(prefs.GetInt(PrivacyConsent::ANALYTICS_KEY, -1), 0);
    EXPECT_FALSE(sdk->consent().analytics());
    EXPECT_TRUE(sdk->consent().personalisedAds());

    // Beside the panel the backdrop takes the tap and nothing closes.
    TapAt({20, 20});
    EXPECT_TRUE(UI::TapConsumedThisFrame());
    Frame();
    EXPECT_EQ(closed, 0);

    Tap(screen->closeButton(), 2);
    Frame();
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine.FindComponent<PrivacyOverlay>(), nullptr);

    // Opened again, it shows what was stored; removed by other means it still closes once.
    sdk->ShowPrivacySettings([&] { ++closed; });
    Frame();
    screen = engine.FindComponent<PrivacyOverlay>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->analyticsToggle()->isOn);
    EXPECT_TRUE(screen->personalisedAdsToggle()->isOn);
    engine.Destroy(&screen->object());
    Frame();
    Frame();
    EXPECT_EQ(closed, 2);
    sdk->ShowPrivacySettings([&] { ++closed; });  // the service knows the screen closed
    Frame();
    EXPECT_NE(engine.FindComponent<PrivacyOverlay>(), nullptr);
}
