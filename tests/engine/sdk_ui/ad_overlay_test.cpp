// The ad overlay and the banner as the window build shows them, driven headlessly through real taps.
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "sdk_ui_fixture.h"

using namespace engine;

namespace {

struct Rewarded {
    int calls = 0;
    std::optional<bool> rewarded;
    Sdk::RewardedDone Handler() {
        return [this](bool r) {
            ++calls;
            rewarded = r;
        };
    }
};

// Counts the frames in which gameplay would act on a tap.
class GameplayTaps : public Component {
public:
    int seen = 0;
    void Update() override {
        if (Input::Get().tapped() && !UI::TapConsumedThisFrame()) ++seen;
    }
};

}  // namespace

TEST_F(SdkUiTest, RewardedVideoClosedBeforeTheCountdownEndsReportsNoRewardOnce) {
    Rewarded done;
    sdk->ShowRewardedVideo(done.Handler(), "revive");
    Frame();
    AdOverlay* overlay = ads().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->titleLabel()->text, "Rewarded video");
    EXPECT_EQ(overlay->placementLabel()->text, "revive");
    EXPECT_EQ(overlay->closeCaption()->text, "Close");
    EXPECT_EQ(overlay->countdownLabel()->text, "Reward in 3");

    RunFor(1.2f);
    EXPECT_EQ(overlay->countdownLabel()->text, "Reward in 2");
    EXPECT_EQ(done.calls, 0);
    Vec2 close = Centre(overlay->closeButton());
    TapAt(close, 2);  // two taps in one frame
    Frame();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewarded, std::optional<bool>(false));
    EXPECT_EQ(ads().overlay(), nullptr);
    EXPECT_EQ(engine.FindByName("SdkAdOverlay"), nullptr) << "the overlay is gone";
    EXPECT_FALSE(sdk->adShowing());

    // Waiting out the countdown and tapping where the button was changes nothing.
    RunFor(3);
    TapAt(close);
    Frame();
    EXPECT_EQ(done.calls, 1);
}

// The countdown runs on real time: slow motion and a paused game do not stretch it.
TEST_F(SdkUiTest, RewardedVideoCompletesOnRealTimeAtAnyTimeScale) {
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        engine.SetTimeScale(scale);
        Rewarded done;
        sdk->ShowRewardedVideo(done.Handler());
        Frame();
        AdOverlay* overlay = ads().overlay();
        ASSERT_NE(overlay, nullptr);

        RunFor(2.5f);
        EXPECT_FALSE(overlay->countdownFinished());
        EXPECT_EQ(overlay->closeCaption()->text, "Close");
        RunFor(0.6f);
        EXPECT_TRUE(overlay->countdownFinished());
        EXPECT_EQ(overlay->closeCaption()->text, "Claim reward");
        EXPECT_EQ(overlay->countdownLabel()->text, "Reward earned");
        EXPECT_EQ(done.calls, 0) << "the player claims it";

        Tap(overlay->closeButton(), 2);
        Frame();
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.rewarded, std::optional<bool>(true));
        Frame();
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(ads().overlay(), nullptr);
    }
}

TEST_F(SdkUiTest, InterstitialClosesOnlyAfterItsCountdownAndCompletesOnce) {
    int calls = 0;
    sdk->ShowInterstitial([&] { ++calls; }, false, "level_end");
    Frame();
    AdOverlay* overlay = ads().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->titleLabel()->text, "Interstitial ad");
    EXPECT_EQ(overlay->placementLabel()->text, "level_end");
    EXPECT_EQ(overlay->closeCaption()->text, "Close in 2");
    EXPECT_FALSE(overlay->closeButton()->IsInteractable());

    // A tap on the greyed-out button is taken and does nothing.
    Tap(overlay->closeButton());
    RunFor(0.5f);
    EXPECT_EQ(ads().overlay(), overlay);
    EXPECT_EQ(calls, 0);

    RunFor(1.6f);
    EXPECT_EQ(overlay->closeCaption()->text, "Close");
    EXPECT_TRUE(overlay->closeButton()->IsInteractable());
    Tap(overlay->closeButton(), 2);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ads().overlay(), nullptr);
    RunFor(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SdkUiTest, AnAdOnScreenTakesEveryTap) {
    auto* gameplay = engine.CreateObject("Player")->AddComponent<GameplayTaps>();
    // The game's own screen below, with a button over the whole screen.
    SceneObject* gameCanvas = engine.CreateObject("GameScreen");
    gameCanvas->AddComponent<Canvas>()->sortingOrder = 9000;
    SceneObject* cover = engine.CreateObject("Cover", gameCanvas);
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<UIImage>();
    int gameClicks = 0;
    cover->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });
    gameCanvas->SetActive(false);

    Rewarded done;
    sdk->ShowRewardedVideo(done.Handler());
    Frame();
    for (Vec2 p : {Vec2{20, 20}, Vec2{360, 720}, Vec2{700, 1420}}) {
        TapAt(p);
        EXPECT_TRUE(UI::TapConsumedThisFrame()) << p.x << "," << p.y;
    }
    gameCanvas->SetActive(true);
    TapAt({360, 1200});
    EXPECT_TRUE(UI::TapConsumedThisFrame());
    EXPECT_EQ(gameplay->seen, 0);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_NE(ads().overlay(), nullptr) << "taps beside the button do not close it";
    EXPECT_EQ(done.calls, 0);

    // Once it is gone, taps reach the game again.
    Tap(ads().overlay()->closeButton());
    Frame();
    gameCanvas->SetActive(false);
    TapAt({360, 1200});
    EXPECT_FALSE(UI::TapConsumedThisFrame());
    EXPECT_EQ(gameplay->seen, 1);
}

// The overlay outlives a scene load; removed any other way (or by a new presenter) the ad still ends
// once, as failed.
TEST_F(SdkUiTest, OverlayKeptAcrossSceneLoadsAndEndsOnceWhenRemoved) {
    engine.RegisterScene(0, "Empty", [](Engine&) {});
    Rewarded done;
    sdk->ShowRewardedVideo(done.Handler());
    Frame();
    engine.LoadSceneNow(0);
    Frame();
    ASSERT_NE(ads().overlay(), nullptr);
    engine.Destroy(&ads().overlay()->object());
    Frame();
    Frame();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewarded, std::optional<bool>(false));
    EXPECT_FALSE(sdk->adShowing());

    Rewarded second;
    sdk->ShowRewardedVideo(second.Handler());
    Frame();
    ASSERT_NE(engine.FindByName("SdkAdOverlay"), nullptr);
    Log::Clear();
    InstallWindowPresenters(engine, *sdk);
    Frame();
    Frame();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.rewarded, std::optional<bool>(false));
    EXPECT_EQ(engine.FindByName("SdkAdOverlay"), nullptr);
    EXPECT_FALSE(Log::Contains("twice"));
    EXPECT_FALSE(Log::Contains("removed before the ad ended"));
}

// The strip's height is window pixels of the ad settings, whatever the window's size.
TEST_F(SdkUiTest, BannerOccupiesTheBottomStripWithTheConfiguredHeight) {
    std::optional<float> reported;
    sdk->ShowBanner([&](float h) { reported = h; });
    Frame();
    Frame();
    EXPECT_EQ(reported, std::optional<float>(50));
    BannerStrip* banner = ads().banner();
    ASSERT_NE(banner, nullptr);
    auto* gameplay = engine.CreateObject("Player")->AddComponent<GameplayTaps>();

    struct Case {
        int windowWidth, windowHeight;
        float canvasHeight;  // canvas pixels (the canvas is 720 wide over the picture in the window)
    };
    // 450 x 900: the picture fills the window; 360 x 720: fewer window pixels per canvas pixel;
    // 900 x 900: letterboxed, the picture is 450 window pixels wide.
    for (Case c : {Case{450, 900, 80}, Case{360, 720, 100}, Case{900, 900, 80}}) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        engine.Get<Renderer>().SetScreenSize(c.windowWidth, c.windowHeight);
        Frame();
        UIRect r = banner->strip()->screenRect();  // render pixels: 1 per canvas pixel at 720 wide
        EXPECT_NEAR(r.x, 0, 0.01f);
        EXPECT_NEAR(r.y, 0, 0.01f);
        EXPECT_NEAR(r.width, 720, 0.01f);
        EXPECT_NEAR(r.height, c.canvasHeight, 0.01f);
        EXPECT_EQ(engine.Get<UI>().Raycast({360, c.canvasHeight - 2})->object().parent(), &banner->object());
        TapAt({360, c.canvasHeight + 2});
        EXPECT_FALSE(UI::TapConsumedThisFrame()) << "above the strip is the game";
    }
    EXPECT_EQ(gameplay->seen, 3);
    TapAt({360, 10});
    EXPECT_TRUE(UI::TapConsumedThisFrame()) << "the banner takes taps on it";
    EXPECT_EQ(gameplay->seen, 3);

    // Asked again, the same strip reports once more.
    reported.reset();
    sdk->ShowBanner([&](float h) { reported = h; });
    Frame();
    Frame();
    EXPECT_EQ(reported, std::optional<float>(50));
    EXPECT_EQ(engine.FindComponents<BannerStrip>().size(), 1u);
}
