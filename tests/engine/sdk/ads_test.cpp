/*
 * Drives the Sdk's ad and banner calls against a presenter, steps the engine frame by frame, and
 * checks how often, when and with what value the handlers run. Two presenters stand in for the
 * screen: the headless one ends ads with a scripted outcome, while HoldingPresenter stores the
 * callbacks so a test decides when an ad ends. Settings are applied before an ad is requested, and
 * frames must run before a handler's effects can be checked. The remaining tests cover
 * interstitial pacing, reading settings from the data folder, and banner height reports.
 */
#include <optional>
#include <string>
#include <vector>

#include "sdk_fixture.h"

using namespace engine;

namespace {

// Keeps every ad open until the test ends it, and may end it more than once like a faulty overlay.
class HoldingPresenter : public AdPresenter {
public:
    void ShowAd(const AdRequest& request, Finish finish) override {
        requests.push_back(request);
        // Grows in step with requests, so open[i] ends the ad described by requests[i]. Nothing is
        // called here, which leaves the ad showing.
        open.push_back(std::move(finish));
    }
    // Keeps just the latest callback; a second request for a banner replaces the first.
    void ShowBanner(float, BannerShown shown) override { banner = std::move(shown); }
    std::vector<AdRequest> requests;
    std::vector<Finish> open;
    BannerShown banner;
};

// Counts the calls of one completion handler and what it was given.
struct Completion {
    int calls = 0;
    // Stays empty until a rewarded handler runs, so a handler that was never called does not
    // compare equal to false.
    std::optional<bool> rewarded;
    std::int64_t frame = -1;
};

// With both limits at zero, pacing cannot hold an interstitial back, so tests using this see only
// the effects of availability and outcome.
AdSettings Unpaced() {
    AdSettings s;
    s.interstitialGamesBeforeFirst = 0;
    s.interstitialMinSecondsBetween = 0;
    return s;
}

}  // namespace

// Every way an ad can end, for both kinds: the handler runs once, on a later frame, with the reward
// only for a rewarded video that ran to the end.
TEST_F(SdkTest, EveryAdCompletionIsCalledExactlyOnceOnALaterFrame) {
    enum class Setup { Scripted, NotAvailable, AnotherAdShowing };
    struct Case {
        const char* name;
        AdKind kind;
        Setup setup;
        // Given to the headless presenter in every row. Rows whose ad must not start use
        // Completed, so a reward of false there shows that the scripted ending was never reached.
        AdOutcome outcome;
        bool rewarded;
        // Whether the headless presenter received the request. It is true even for Unavailable,
        // because that outcome is reported by the presenter after being asked.
        bool shown;
    };
    const Case cases[] = {
        {"interstitial completed", AdKind::Interstitial, Setup::Scripted, AdOutcome::Completed, false, true},
        {"interstitial closed early", AdKind::Interstitial, Setup::Scripted, AdOutcome::ClosedEarly, false,
         true},
        {"interstitial failed", AdKind::Interstitial, Setup::Scripted, AdOutcome::Failed, false, true},
        {"interstitial unavailable at show", AdKind::Interstitial, Setup::Scripted, AdOutcome::Unavailable,
         false, true},
        {"interstitial not available", AdKind::Interstitial, Setup::NotAvailable, AdOutcome::Completed, false,
         false},
        {"interstitial while another shows", AdKind::Interstitial, Setup::AnotherAdShowing,
         AdOutcome::Completed, false, false},
        {"rewarded completed", AdKind::Rewarded, Setup::Scripted, AdOutcome::Completed, true, true},
        {"rewarded closed early", AdKind::Rewarded, Setup::Scripted, AdOutcome::ClosedEarly, false, true},
        {"rewarded failed", AdKind::Rewarded, Setup::Scripted, AdOutcome::Failed, false, true},
        {"rewarded unavailable at show", AdKind::Rewarded, Setup::Scripted, AdOutcome::Unavailable, false,
         true},
        {"rewarded not available", AdKind::Rewarded, Setup::NotAvailable, AdOutcome::Completed, false, false},
        {"rewarded while another shows", AdKind::Rewarded, Setup::AnotherAdShowing, AdOutcome::Completed,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps frame counts, scripts and open ads from carrying over.
        Engine eng;
        Sdk& sdk = eng.AddService<Sdk>(eng, SdkOptions{});
        AdSettings settings = Unpaced();
        if (c.setup == Setup::NotAvailable) {
            settings.interstitialAvailable = false;
            settings.rewardedAvailable = false;
        }
        sdk.SetAdSettings(settings);
        // Belongs to the presenter installed at this point. Once another is set below, the checks
        // go through holder and no longer touch this pointer.
        HeadlessAdPresenter* ads = sdk.headlessAds();
        ASSERT_NE(ads, nullptr);
        ads->Script(c.kind, c.outcome);
        eng.Run(2, FRAME);

        // The raw pointer stays usable after ownership passes to the Sdk, as long as this
        // presenter remains installed. In the other setups it is deleted and nulled, and the null
        // later selects the headless checks.
        auto* holder = new HoldingPresenter();
        if (c.setup == Setup::AnotherAdShowing) {
            sdk.SetAdPresenter(std::unique_ptr<AdPresenter>(holder));
            // This first ad is never ended, so it is still showing when the ad under test is
            // requested. It is a rewarded one even in the interstitial row, since one open ad
            // blocks both kinds.
            sdk.ShowRewardedVideo(nullptr);
            ASSERT_TRUE(sdk.adShowing());
            EXPECT_FALSE(sdk.IsInterstitialAvailable());
            EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
        } else {
            delete holder;
            holder = nullptr;
        }

        Completion done;
        // Read before the request, so the handler must see exactly one more: asked on frame 2, it
        // runs on frame 3.
        std::int64_t askedOn = eng.time().frameCount;
        if (c.kind == AdKind::Interstitial) {
            sdk.ShowInterstitial([&] {
                ++done.calls;
                done.frame = eng.time().frameCount;
            });
        } else {
            sdk.ShowRewardedVideo([&](bool r) {
                ++done.calls;
                done.rewarded = r;
                done.frame = eng.time().frameCount;
            });
        }
        EXPECT_EQ(done.calls, 0) << "never inside the call that asked";
        eng.Run(1, FRAME);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.frame, askedOn + 1);
        // Extra frames give a second, late call the chance to show up in the count.
        eng.Run(20, FRAME);
        EXPECT_EQ(done.calls, 1);
        if (c.kind == AdKind::Rewarded) {
            EXPECT_EQ(done.rewarded, c.rewarded);
        }
        if (holder) {
            EXPECT_EQ(holder->requests.size(), 1u) << "only the first ad reached the screen";
        } else {
            EXPECT_EQ(ads->requests().size(), c.shown ? 1u : 0u);
            // Checked only without a holder, because the holder's ad is still open here.
            EXPECT_FALSE(sdk.adShowing());
        }
    }
}

TEST_F(SdkTest, AdEndingLaterOrTwiceStillCompletesOnce) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    sdk.SetAdSettings(Unpaced());
    auto* holder = new HoldingPresenter();
    sdk.SetAdPresenter(std::unique_ptr<AdPresenter>(holder));
    Completion done;
    sdk.ShowRewardedVideo([&](bool r) {
        ++done.calls;
        done.rewarded = r;
    });
    // No frame has run yet: the request reaches the presenter inside the show call, and only the
    // completion is deferred.
    ASSERT_EQ(holder->requests.size(), 1u);
    EXPECT_EQ(holder->requests[0].kind, AdKind::Rewarded);
    EXPECT_FLOAT_EQ(holder->requests[0].countdownSeconds, sdk.adSettings().rewardedCountdownSeconds);
    Frames(30);  // the overlay's countdown runs
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(sdk.adShowing());
    holder->open[0](AdOutcome::Completed);
    // Both reports arrive before the next frame, yet the first one decides: the reward stays true
    // although the second says ClosedEarly.
    holder->open[0](AdOutcome::ClosedEarly);  // a faulty overlay reports again
    Frames(5);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewarded, true);
    EXPECT_TRUE(Log::Contains("twice; ignored"));

    // Swapping the presenter while an ad runs ends that ad, once, without a reward.
    Completion swapped;
    sdk.ShowRewardedVideo([&](bool r) {
        ++swapped.calls;
        swapped.rewarded = r;
    });
    // The second ad's callback is still held and was never called, so the completion below can
    // come only from the swap.
    sdk.SetAdPresenter(std::make_unique<HeadlessAdPresenter>());
    holder = nullptr;  // gone with the swap
    Frames(3);
    EXPECT_EQ(swapped.calls, 1);
    EXPECT_EQ(swapped.rewarded, false);
}

TEST_F(SdkTest, InterstitialPacingCountsGamesAndRealSecondsBetween) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    AdSettings settings;
    settings.interstitialGamesBeforeFirst = 2;
    settings.interstitialMinSecondsBetween = 10;
    sdk.SetAdSettings(settings);
    HeadlessAdPresenter& ads = *sdk.headlessAds();
    int completions = 0;
    // Each call through this adds one completion whether or not an ad appears. The five calls in
    // this test give the final count of 5; the overriding request has no handler and adds none.
    auto show = [&] { sdk.ShowInterstitial([&] { ++completions; }); };

    // Availability and pacing are separate questions: an ad can be available while the conditions
    // still hold it back.
    EXPECT_TRUE(sdk.IsInterstitialAvailable());
    EXPECT_FALSE(sdk.AreInterstitialDisplayConditionsMet());
    // One finished game of the two required. The next call brings the count to two, and both count
    // although their first arguments differ.
    sdk.OnGameFinished(false, 0, "1");
    EXPECT_FALSE(sdk.AreInterstitialDisplayConditionsMet());
    show();  // held back: the handler still runs
    Frames(1);
    EXPECT_EQ(ads.requests().size(), 0u);
    EXPECT_EQ(completions, 1);

    sdk.OnGameFinished(true, 1, "1");
    EXPECT_TRUE(sdk.AreInterstitialDisplayConditionsMet());
    show();
    Frames(1);
    EXPECT_EQ(ads.requests().size(), 1u);
    EXPECT_FALSE(sdk.AreInterstitialDisplayConditionsMet()) << "10 s must pass after one was seen";

    // Game time does not count: pacing runs on real time.
    engine.SetTimeScale(0.1f);
    // At 60 frames to the second this is 9 real seconds, short of the 10 required.
    Frames(9 * 60);
    EXPECT_FALSE(sdk.AreInterstitialDisplayConditionsMet());
    show();
    Frames(1);
    EXPECT_EQ(ads.requests().size(), 1u);
    sdk.ShowInterstitial(nullptr, /*ignoreConditions=*/true);  // the caller may override pacing
    Frames(1);
    EXPECT_EQ(ads.requests().size(), 2u);

    // An ad that broke off does not restart the wait; one closed early does.
    Frames(11 * 60);
    EXPECT_TRUE(sdk.AreInterstitialDisplayConditionsMet());
    ads.Script(AdKind::Interstitial, AdOutcome::Failed);
    show();
    Frames(1);
    EXPECT_TRUE(sdk.AreInterstitialDisplayConditionsMet());
    ads.Script(AdKind::Interstitial, AdOutcome::ClosedEarly);
    show();
    Frames(1);
    EXPECT_FALSE(sdk.AreInterstitialDisplayConditionsMet());
    EXPECT_EQ(completions, 5);
}

TEST_F(SdkTest, AdSettingsComeFromTheDataFolder) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool interstitial, rewarded, banner;
        float minSeconds;
        int gamesBefore;
        const char* logged;
    };
    // Default settings supply the expected values, so the rows stay right when a default changes.
    const AdSettings d;
    // A bad value falls back to its default on its own, while the rest of the file still counts:
    // beside the misspelt "availble", gamesBeforeFirst is still read as 2. A file that does not
    // parse is dropped whole, so the malformed row keeps interstitials available despite its
    // false. The value 1e39 is valid JSON but exceeds the largest float, about 3.4e38, and so
    // gives the default.
    const Case cases[] = {
        {"no file", nullptr, true, true, true, d.interstitialMinSecondsBetween,
         d.interstitialGamesBeforeFirst, "no ad settings file"},
        {"all off",
         R"({"interstitial":{"available":false,"minSecondsBetween":5,"gamesBeforeFirst":3},
             "rewarded":{"available":false},"banner":{"available":false}})",
         false, false, false, 5, 3, nullptr},
        {"partial", R"({"rewarded":{"available":false}})", true, false, true, d.interstitialMinSecondsBetween,
         d.interstitialGamesBeforeFirst, nullptr},
        {"bad values", R"({"interstitial":{"available":"no","minSecondsBetween":-4,"gamesBeforeFirst":1.5},
                           "banner":[]})",
         true, true, true, d.interstitialMinSecondsBetween, d.interstitialGamesBeforeFirst,
         "interstitial.minSecondsBetween is -4"},
        {"malformed", R"({"interstitial":{"available":false})", true, true, true,
         d.interstitialMinSecondsBetween, d.interstitialGamesBeforeFirst, "malformed ad settings file"},
        {"misspelt setting", R"({"interstitial":{"availble":false,"gamesBeforeFirst":2}})", true, true, true,
         d.interstitialMinSecondsBetween, 2, "no setting \"interstitial.availble\""},
        {"misspelt section", R"({"banners":{"available":false}})", true, true, true,
         d.interstitialMinSecondsBetween, d.interstitialGamesBeforeFirst, "no section \"banners\""},
        {"too large for a float", R"({"interstitial":{"minSecondsBetween":1e39}})", true, true, true,
         d.interstitialMinSecondsBetween, d.interstitialGamesBeforeFirst, "within the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a message logged by an earlier row could satisfy this one.
        Log::Clear();
        // Clears the previous row's file, and does nothing if there is none. The file must be in
        // place before the Sdk is added, because the settings are checked with no frame run in
        // between.
        std::filesystem::remove(dir / Sdk::ADS_FILE);
        if (c.text) WriteFile(Sdk::ADS_FILE, c.text);
        Engine eng;
        Sdk& sdk = eng.AddService<Sdk>(eng, SdkOptions{dir, {}, 0});
        EXPECT_EQ(sdk.IsInterstitialAvailable(), c.interstitial);
        EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.rewarded);
        EXPECT_EQ(sdk.IsBannerAvailable(), c.banner);
        EXPECT_FLOAT_EQ(sdk.adSettings().interstitialMinSecondsBetween, c.minSeconds);
        EXPECT_EQ(sdk.adSettings().interstitialGamesBeforeFirst, c.gamesBefore);
        if (c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(SdkTest, BannerReportsItsHeightWhenDisplayed) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    AdSettings settings;
    settings.bannerHeight = 90;
    sdk.SetAdSettings(settings);
    std::vector<float> heights;
    sdk.ShowBanner([&](float h) { heights.push_back(h); });
    EXPECT_TRUE(heights.empty());
    Frames(1);
    EXPECT_EQ(heights, std::vector<float>{90});
    EXPECT_TRUE(sdk.headlessAds()->bannerShown());

    // A handler added while the banner is up hears of it on the next frame; nobody hears twice.
    std::vector<float> later;
    sdk.ShowBanner([&](float h) { later.push_back(h); });
    // More frames than needed, so that a repeated report would appear as a second entry in either
    // list.
    Frames(5);
    EXPECT_EQ(later, std::vector<float>{90});
    EXPECT_EQ(heights.size(), 1u);

    // A presenter that displays the banner again (after an ad, say) tells every handler again.
    auto* holder = new HoldingPresenter();
    sdk.SetAdPresenter(std::unique_ptr<AdPresenter>(holder));
    ASSERT_TRUE(holder->banner) << "the new presenter is asked for the banner";
    // A height other than 90 tells this report apart from the earlier ones. Handlers stay
    // registered across the swap and get it on the next frame.
    holder->banner(60);
    Frames(1);
    EXPECT_EQ(heights, (std::vector<float>{90, 60}));
    EXPECT_EQ(later, (std::vector<float>{90, 60}));
}

TEST_F(SdkTest, NoBannerAvailableMeansNoHandlerCall) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    AdSettings settings;
    settings.bannerAvailable = false;
    sdk.SetAdSettings(settings);
    int calls = 0;
    sdk.ShowBanner([&](float) { ++calls; });
    // Unlike an ad's completion handler, which runs even when no ad can be shown, a banner handler
    // stays silent.
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sdk.headlessAds()->bannerShown());
}
