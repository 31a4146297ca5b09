// The end-level screen: the reward slider's zones and captions, the layouts it picks, the coin
// animations, the revive countdown and the claim of a full unlock bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/sdk/sdk.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/ui/end_level_ui_controller.h"
#include "screens_fixture.h"

using namespace game;
using Zone = EndLevelUIController::Zone;

namespace {

// Counts recorded analytics events with exactly this name. The list belongs to the shared service
// and is not cleared here, so the counts rest on a stage starting with an empty record: the revive
// test logs one event in its first round and expects 0 in its second.
int CountEvents(const std::string& name) {
    const auto& recorded = TamrelKit::Service().analytics().recorded();
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
}

int FlyingIcons(GUIManager* gui) {
    int n = 0;
    for (engine::Transform* child : gui->object().transform().children())
        n += child->object().name() == "CollectibleIcon";
    return n;
}

AvailableWeapon Weapon(int uid) {
    AvailableWeapon w;
    w.uid = uid;
    w.weaponType = WeaponType::Shotgun;
    w.weaponName = "Shotgun";
    return w;
}

// What a level end hands the screen.
struct Ending {
    EndScreen screen = EndScreen::Success;
    int coins = 30;
    float multiplier = 1;
    bool slider = true;
    bool fill = false;
    float fillStart = 0, fillEnd = 0.2f;
    bool overrideRetry = false;
    std::optional<int> rating;
};

// Turns an Ending into the screen manager's argument list and returns the built screen, or null if
// there is none, hence the assert in the callers. They write ::Open because the stage's own Open,
// which takes a level number, would hide this name inside a fixture.
EndLevelUIController* Open(test::ScreensStage& s, const Ending& e) {
    AvailableWeapon item = Weapon(6);
    UIState state = e.screen == EndScreen::Success ? UIState::SuccessLevel : UIState::FailLevel;
    // The item is a local passed by address. The run below still happens inside this function, so
    // the item is alive while the layout is built.
    s.gui->SetUIState(state, e.coins, e.multiplier, "REVIVE?", "RETRY", e.slider, e.fill, e.fillStart,
                      e.fillEnd, e.fill ? &item : nullptr, 50, e.overrideRetry, e.rating);
    s.RunSeconds(0.6f);  // the dimming fades in, then the layout is built
    return s.gui->endLevelUi.get();
}

TEST(RewardSlider, ZonesByTheSweepFractionWithTheirSharedBoundsGoingToTheLaterZone) {
    struct Case {
        float v;
        Zone zone;
    };
    // The colours mirror around 0.5: red, yellow, green, yellow, red. 0.25 is already yellow and
    // 0.45 already green, while 0.55 is still green and 0.75 still yellow, so moving a bound
    // across one of these values fails here.
    for (const Case& c :
         {Case{0, Zone::Red}, Case{0.1f, Zone::Red}, Case{0.25f, Zone::Yellow}, Case{0.3f, Zone::Yellow},
          Case{0.45f, Zone::Green}, Case{0.5f, Zone::Green}, Case{0.55f, Zone::Green},
          Case{0.6f, Zone::Yellow}, Case{0.75f, Zone::Yellow}, Case{0.9f, Zone::Red}, Case{1, Zone::Red}}) {
        EXPECT_EQ(EndLevelUIController::ZoneFor(c.v), c.zone) << c.v;
    }
}

// Both helpers return what comes on top of the base coins, not the total. Without the video 30
// coins at x1.5 make 45, so 15 extra. With it the slider factor multiplies in as well: 30 x 2 x
// 1.5 is 90, and less the base 30 that leaves 60.
TEST(RewardSlider, CoinsOfTheTwoButtons) {
    EXPECT_EQ(EndLevelUIController::NoThanksCoins(30, 1), 0);
    EXPECT_EQ(EndLevelUIController::NoThanksCoins(30, 1.5f), 15);
    EXPECT_EQ(EndLevelUIController::MultipliedCoins(30, 5, 1), 120);
    EXPECT_EQ(EndLevelUIController::MultipliedCoins(30, 2, 1.5f), 60);
    EXPECT_EQ(EndLevelUIController::MultipliedCoins(7, 3, 1), 14);
}

class EndLevelScreen : public test::ScreensFixture {};

TEST_F(EndLevelScreen, TheRewardedCaptionFollowsTheArrowAcrossTheZones) {
    Open(3);
    EnterMenu();
    EndLevelUIController* screen = ::Open(*this, Ending{});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->multiplierSliderParent->activeSelf());
    EXPECT_EQ(screen->greenMultiplierText->text, "x5");
    EXPECT_EQ(screen->yellowMultiplierText2->text, "x3");
    EXPECT_EQ(screen->redMultiplierText1->text, "x2");
    std::set<std::string> captions;
    // Ninety frames must be enough for the arrow to cross the three colours. The set drops repeats
    // and the comparison below is exact, so a stray caption would fail too. The captions are
    // totals: 30 coins times 2, 3 and 5.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        captions.insert(screen->winRewardedButtonText->text);
    }
    EXPECT_EQ(captions, (std::set<std::string>{"60", "90", "150"}));
    EXPECT_EQ(screen->winInterstitialButtonText->text, "30");
    EXPECT_EQ(screen->winInterstitialMultipText->text, "x1");
}

TEST(EndLevelCoins, FlyAtMostTheirIconsForTheCoinsTheyShow) {
    struct Case {
        float multiplier;
        int icons;
    };
    // The icons stand for the extra coins. At x1 there are none to fly; at x1.5 the 15 extra coins
    // get one icon each; at x3 there are 60 extra, yet the icons stay at 15.
    for (const Case& c : {Case{1, 0}, Case{1.5f, 15}, Case{3, 15}}) {
        test::ScreensStage s;
        s.Open(3, 100);
        s.EnterMenu();
        Ending e;
        e.multiplier = c.multiplier;
        EndLevelUIController* screen = ::Open(s, e);
        ASSERT_NE(screen, nullptr);
        screen->InterstitialButtonOnClick();
        s.Frames(1);
        EXPECT_EQ(FlyingIcons(s.gui), c.icons) << "no thanks at x" << c.multiplier;
        EXPECT_FALSE(screen->multiplierSliderParent->activeSelf());
    }
    // A green video on 30 coins counts 120 more with 40 icons.
    test::ScreensStage s;
    s.Open(3, 100);
    s.EnterMenu();
    EndLevelUIController* screen = ::Open(s, Ending{});
    ASSERT_NE(screen, nullptr);
    screen->extraMultiplierAmount = screen->greenMultiplier;
    screen->RunMultiplyCoinAnimation();
    s.Frames(1);
    EXPECT_EQ(FlyingIcons(s.gui), 40);
    // Long enough for the last icon to land. The counter starts at the 100 saved coins and gains
    // 30 x 5 - 30 = 120, which makes 220.
    s.RunSeconds(2.5f);
    EXPECT_EQ(s.gui->shownCoinCount(), 220);
    EXPECT_EQ(FlyingIcons(s.gui), 0);
}

TEST(EndLevelLayouts, PickedFromTheLevelEnd) {
    struct Case {
        const char* name;
        Ending ending;
        bool slider, fill, claim, rating, revive, noThanks;
    };
    Ending fill40;
    fill40.fill = true, fill40.fillStart = 0.4f, fill40.fillEnd = 0.6f;
    Ending claim = fill40;
    claim.fillStart = 0.8f, claim.fillEnd = 1;
    Ending almost = fill40;
    // Just short of full must not count as a claim: 0.999 keeps the slider, while exactly 1 swaps
    // it for the claim.
    almost.fillEnd = 0.999f;
    Ending arenaWin = fill40;
    // The fill is still switched on here, but the expected row has it hidden: a rating takes the
    // place of the bar.
    arenaWin.rating = 25;
    Ending fail;
    fail.screen = EndScreen::Fail;
    Ending retry = fail;
    retry.overrideRetry = true;
    Ending arenaFail = retry;
    arenaFail.rating = -15;
    const Case cases[] = {
        {"win", Ending{}, true, false, false, false, false, true},
        {"win with the unlock fill", fill40, true, true, false, false, false, true},
        {"win with a full bar", claim, false, true, true, false, false, false},
        {"win at 99.9 %", almost, true, true, false, false, false, true},
        {"arena win", arenaWin, true, false, false, true, false, true},
        {"fail with the revive", fail, false, false, false, false, true, true},
        {"fail with the retry only", retry, false, false, false, false, false, false},
        {"arena fail", arenaFail, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScreensStage s;
        s.Open(3);
        s.EnterMenu();
        EndLevelUIController* screen = ::Open(s, c.ending);
        ASSERT_NE(screen, nullptr);
        s.RunSeconds(3);  // the fill runs to its end
        EXPECT_EQ(screen->multiplierSliderParent->activeSelf(), c.slider);
        EXPECT_EQ(screen->fillingRewardParent->activeSelf(), c.fill);
        EXPECT_EQ(screen->fillItemUnlocked, c.claim);
        EXPECT_EQ(screen->ratingParent->activeSelf(), c.rating);
        EXPECT_EQ(screen->reviveIcon->activeInHierarchy(), c.revive);
        bool noThanksShown = screen->interstitialButton->object().activeInHierarchy();
        // For the claim the check is turned round: the row's false is met when the claim's own
        // no-thanks group is active, so this case proves that group is there.
        if (c.claim) noThanksShown = !screen->fillInterstitialButtonParent->activeSelf();  // the claim's own
        EXPECT_EQ(noThanksShown, c.noThanks);
        if (c.ending.overrideRetry) {
            EXPECT_EQ(screen->loseRewardedButtonText->text, "RETRY");
            for (const auto& icon : screen->rewardedVideoIcon) {
                EXPECT_FALSE(icon->activeSelf());
            }
        }
        if (c.ending.screen == EndScreen::Success) {
            EXPECT_TRUE(screen->happy->activeSelf());
        }
    }
}

TEST(ReviveOffer, AsksForItsVideoAfterTenSecondsUnlessTappedFirst) {
    for (bool tapFirst : {false, true}) {
        SCOPED_TRACE(tapFirst ? "tapped" : "left alone");
        test::ScreensStage s;
        s.Open(3);
        s.EnterMenu();
        Ending fail;
        fail.screen = EndScreen::Fail;
        EndLevelUIController* screen = ::Open(s, fail);
        ASSERT_NE(screen, nullptr);
        // Open has already spent 0.6 s on the dimming. Counted from its return, the checks come at
        // 9.8 s and 10.2 s, on either side of the ten seconds. A tap at 5 s must keep the count at
        // 0 through both.
        s.RunSeconds(5);
        if (tapFirst) screen->InterstitialButtonOnClick();
        s.RunSeconds(4.8f);
        EXPECT_EQ(CountEvents("Rewarded_Watched_Revive"), 0);
        s.RunSeconds(0.4f);
        EXPECT_EQ(CountEvents("Rewarded_Watched_Revive"), tapFirst ? 0 : 1);
    }
}

TEST_F(EndLevelScreen, AClaimWithoutAVideoEndsTheLevelWithoutTheWeapon) {
    Open(3);
    EnterMenu();
    // Progress is kept in percent while the screen takes fractions, so 80 here matches the 0.8 the
    // bar starts from.
    ads->currentUnlockItemUid = 6;
    ads->currentUnlockProgress = 80;
    engine::AdSettings none;
    none.rewardedAvailable = false;
    TamrelKit::Service().SetAdSettings(none);
    Ending claim;
    claim.fill = true, claim.fillStart = 0.8f, claim.fillEnd = 1;
    EndLevelUIController* screen = ::Open(*this, claim);
    ASSERT_NE(screen, nullptr);
    RunSeconds(3.2f);
    ASSERT_TRUE(screen->fillItemUnlocked);
    screen->RewardedButtonOnClick();
    EXPECT_EQ(ads->currentUnlockProgress, 0) << "the claim resets the bar before the video";
    EXPECT_EQ(ads->currentUnlockItemUid, 6);
    EXPECT_EQ(gui->popupText->text, "Try again in 10 seconds.");
    // The event is counted at the click even though no video is available, so its name alone does
    // not prove one was watched.
    EXPECT_EQ(CountEvents("Rewarded_Watched_ClaimItem"), 1);
    RunSeconds(0.3f);
    EXPECT_FALSE(gui->endLevelUi) << "the level ended";
    // Weapon 0 is the whole list: uid 6 was not granted, although its progress is already spent.
    EXPECT_EQ(PlayerPreferences::Instance().GetUnlockedWeapons(), std::vector<int>{0});
    EXPECT_EQ(ads->currentUnlockProgress, 0);
}

}  // namespace
