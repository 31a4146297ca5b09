// The ads rules: the interstitial's gates and its shared delay, rewarded videos with and without a video
// to show, what a level-end video leads to and when, the coin multiplication, the unlock bar and the
// weapon lent at a level's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/sdk.h"
#include "game/combat/char_movement.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "screens_fixture.h"
#include "tests/e2e/game_harness.h"

using namespace game;

namespace {

// Counts the recorded events whose name matches exactly, over all that the current service has
// recorded.
int CountEvents(const std::string& name) {
    const auto& recorded = TamrelKit::Service().analytics().recorded();
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
}

// Counts the requests that reached the ad layer, not the events, so the tests can tell a shown
// interstitial from one that was only announced.
int InterstitialsShown() {
    const auto& requests = TamrelKit::Service().headlessAds()->requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const engine::AdRequest& r) {
        return r.kind == engine::AdKind::Interstitial;
    }));
}

// Sets just the fields that the unlock order and the lending rule are tested on; the rest keep
// their defaults.
AvailableWeapon Weapon(int uid, int order, WeaponType type) {
    AvailableWeapon w;
    w.uid = uid;
    w.orderNo = order;
    w.weaponType = type;
    return w;
}

TEST(Interstitials, PassTheirGatesInOrderAndOnlyThenCount) {
    struct Case {
        const char* name;
        bool interaction, onInteractions;
        int level;
        bool available;
        int gamesBeforeFirst;
        bool shown;
    };
    // The first case passes and the refused ones each fail a single gate. The third shows that the
    // interactions switch binds only requests made by an interaction: with the same switch off, a
    // request in play goes through.
    for (const Case& c : {
             Case{"after a shop action", true, true, 3, true, 0, true},
             Case{"interactions switched off", true, false, 3, true, 0, false},
             Case{"in play, interactions switched off", false, false, 3, true, 0, true},
             Case{"inside the safe levels", false, true, 1, true, 0, false},
             Case{"none loaded", false, true, 3, false, 0, false},
             Case{"paced out", false, true, 3, true, 5, false},
         }) {
        SCOPED_TRACE(c.name);
        test::ScreensStage s;
        s.Open(c.level);
        s.Frames(2);
        engine::AdSettings settings;
        settings.interstitialAvailable = c.available;
        settings.interstitialGamesBeforeFirst = c.gamesBeforeFirst;
        // Availability and pacing come from the ad service, while the interactions switch below
        // belongs to the manager. Both must be set before the request, which runs without a delay
        // here.
        TamrelKit::Service().SetAdSettings(settings);
        s.ads->shouldShowInterstitialOnInteractions = c.onInteractions;
        s.ads->TryShowInterstitial(false, "Weapon_Bought", c.interaction);
        s.Frames(2);
        EXPECT_EQ(InterstitialsShown(), c.shown ? 1 : 0);
        // A refused request must not be counted as watched either, so the event follows the show.
        EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Bought"), c.shown ? 1 : 0);
    }
}

TEST(Interstitials, TwoDelayedRequestsCloseTogetherShareOneShowAndSendTwoEvents) {
    test::ScreensStage s;
    s.Open(3);
    s.Frames(2);
    engine::AdSettings settings;
    // No games are needed before the first interstitial, so pacing cannot be the reason for a
    // missing show.
    settings.interstitialGamesBeforeFirst = 0;
    TamrelKit::Service().SetAdSettings(settings);
    s.engine().SetTimeScale(0.1f);  // the delay runs on real time
    s.ads->TryShowInterstitial(true, "Weapon_Bought", true);
    s.RunSeconds(0.2f);
    // Made 0.2 s into the first request's delay. It must neither start a second show nor restart
    // the wait.
    s.ads->TryShowInterstitial(true, "Weapon_Bought", true);
    s.RunSeconds(0.25f);
    // 0.45 s after the first request nothing has been shown; 0.1 s later the show is there. Had
    // the second request restarted the delay of about half a second, it would come only near 0.7
    // s.
    EXPECT_EQ(InterstitialsShown(), 0);
    s.RunSeconds(0.1f);
    EXPECT_EQ(InterstitialsShown(), 1);
    s.RunSeconds(1);
    EXPECT_EQ(InterstitialsShown(), 1);
    // The show is shared, but each request still sends its own event.
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Bought"), 2);
}

TEST(RewardedVideos, WithoutAVideoTheRequestFailsAtOnceWithTheNoticeAndStillCounts) {
    test::ScreensStage s;
    s.Open(3);
    s.Frames(2);
    engine::AdSettings settings;
    settings.rewardedAvailable = false;
    TamrelKit::Service().SetAdSettings(settings);
    // Set to something other than Damage, the value it falls back to, so that the reset checked
    // below can be seen.
    s.ads->currentRewardedUpgrade = UpgradeType::Reload;
    // No frame is stepped after this call: the notice, the event and the clearing of the context
    // must all be done by the time it returns.
    s.ads->ShowRewardedWith(RewardedContext::Upgrade, false);
    EXPECT_EQ(s.gui->popupText->text, "Try again in 10 seconds.");
    EXPECT_EQ(CountEvents("Rewarded_Watched_Upgrade"), 1);
    EXPECT_EQ(s.ads->currentRewardedContext(), RewardedContext::None);
    EXPECT_EQ(s.ads->currentRewardedUpgrade, UpgradeType::Damage);
}

TEST(RewardedVideos, TheCoinMultiplierPaysTheLevelsCoinsTimesTheZonesFactorLessOne) {
    // The result is coins times the second argument times the third less one: 40 * 1 * (3 - 1) =
    // 80.
    EXPECT_EQ(BestAdManager::MultipliedCoins(40, 1, 3), 80);
    EXPECT_EQ(BestAdManager::MultipliedCoins(40, 1, 2), 40);
    EXPECT_EQ(BestAdManager::MultipliedCoins(40, 1, 5), 160);
    // 0.5 is raised to 1, and 1.5 - 1 = 0.5 is raised to 1 as well, so 40 * 1 * 1 = 40 instead of
    // 10.
    EXPECT_EQ(BestAdManager::MultipliedCoins(40, 0.5f, 1.5f), 40) << "each factor counts at least once";
    // 15 * 1.5 * (3 - 1) = 45: the one is taken from the last factor alone, not from the product
    // of both.
    EXPECT_EQ(BestAdManager::MultipliedCoins(15, 1.5f, 3), 45);
    EXPECT_EQ(BestAdManager::MultipliedCoins(0, 2, 5), 0);
}

// The level-end hand-off after a video, on the real game: how long it waits and what it books.
TEST(LevelEndVideos, WaitAndBookByTheirContextBenefitAndCoins) {
    struct Case {
        const char* name;
        RewardedContext context;
        bool win, benefit;
        int coins;
        float delay;  // < 0: play goes on
        bool levelUp, barStep;
    };
    // The long wait of 1.8 s belongs to the multiplier with coins to multiply, even when its video
    // broke off; with no coins it drops to 0.2 s. A win raises the level in every case, but
    // claiming a weapon does not move the unlock bar.
    for (const Case& c : {
             Case{"multiplied coins", RewardedContext::MultiplyCoin, true, true, 30, 1.8f, true, true},
             Case{"multiplying nothing", RewardedContext::MultiplyCoin, true, true, 0, 0.2f, true, true},
             Case{"multiplier video broke off", RewardedContext::MultiplyCoin, true, false, 30, 1.8f, true,
                  true},
             Case{"claimed weapon", RewardedContext::ClaimItem, true, true, 30, 0.2f, true, false},
             Case{"revive not granted", RewardedContext::Revive, false, false, 30, 0.2f, false, false},
             Case{"revive granted", RewardedContext::Revive, false, true, 30, -1, false, false},
         }) {
        SCOPED_TRACE(c.name);
        test::GameHarness game;
        ASSERT_TRUE(game.RunToGameScene());
        GUIManager* gui = RootManager::uiManager.get();
        GameplayManager* gm = RootManager::gameplayManager.get();
        BestAdManager* ads = RootManager::adManager.get();
        // The level is started only once the menu is up and its transition has finished.
        ASSERT_TRUE(
            game.RunUntil([&] { return gui->guiActiveState == UIState::MainMenu && !gui->_isTransition; }));
        gm->StartGame();
        game.Step(2);
        ASSERT_EQ(gm->gameState, GameState::InGame);
        // Set before the level ends, because the coins decide how long the hand-off waits.
        gm->activeLevelCollectedCoins = c.coins;
        if (c.win)
            gm->PlayerWin();
        else
            gm->player.movement->Die(DeathType::FailZone);
        ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(gui->endLevelUi); }));
        // Read after the level has ended and before the hand-off, so that only the step made by
        // the hand-off is measured.
        int progress = ads->currentUnlockProgress;
        // Reports the end of a video directly, without playing one, so the delay is counted from
        // this call.
        gui->RewardedAdCompleted(c.context, c.win, c.benefit);
        if (c.delay < 0) {
            // The fighter was respawned by the video's benefit; the screens only return to play.
            game.Step(1);
            EXPECT_FALSE(gui->endLevelUi);
            // 120 frames are 2 s, longer than the longest delay in the table, so a level end
            // wrongly scheduled would have happened by now.
            game.Step(120);
            EXPECT_EQ(gui->guiActiveState, UIState::FailLevel) << "no level end follows";
            EXPECT_FALSE(gui->_levelsSectionUi->activeSelf());
            continue;
        }
        // Stops 0.05 s short of the delay at 60 frames a second: 105 frames for 1.8 s, 9 for 0.2
        // s. The 6 frames after the check carry it 0.05 s past, so the close must fall within that
        // tenth of a second.
        game.Step(static_cast<int>((c.delay - 0.05f) * 60));
        EXPECT_TRUE(gui->endLevelUi) << "still waiting";
        game.Step(6);
        EXPECT_FALSE(gui->endLevelUi) << "the level was closed";
        // Nothing saved counts as level 1, so a lost level passes whether or not the key was
        // written.
        EXPECT_EQ(game.saves().GetInt(PlayerPreferences::LEVEL, 1), c.levelUp ? 2 : 1);
        EXPECT_EQ(ads->currentUnlockProgress, c.barStep ? progress + ads->unlockItemProgress : progress);
    }
}

class UnlockBar : public test::ScreensFixture {
protected:
    // The list is deliberately out of order: uid 3 with order 2 stands before uids 1 and 2, which
    // share order 1. Code that walks it unsorted would pick the revolver first.
    void Catalogue() {
        gui->shopWeapons = {Weapon(0, 0, WeaponType::Pistol), Weapon(3, 2, WeaponType::Revolver),
                            Weapon(1, 1, WeaponType::Uzi), Weapon(2, 1, WeaponType::Mp5),
                            Weapon(7, 7, WeaponType::Sniper)};
    }
};

TEST_F(UnlockBar, StepsByTwentyAndWrapsAfterAFullBar) {
    Open(3);
    ads->currentUnlockProgress = 0;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        ads->IncreaseUnlockProgress();
        seen.push_back(ads->currentUnlockProgress);
    }
    // The fifth step reaches 100 and is stored as 0 at once, so a full bar is never seen in the
    // field after the call.
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 0, 20}));
    EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItemProgress(), 20);
}

TEST_F(UnlockBar, MovesToTheNextLockedWeaponByOrderAndEndsWhenAllAreOwned) {
    Open(3);
    Catalogue();
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // -1 stands for no weapon being worked towards, both here and at the end when all are owned.
    ads->currentUnlockItemUid = -1;
    ads->currentUnlockProgress = 60;
    ads->IterateCurrentUnlockItem(false);
    // Equal orders keep their catalogue order; the pistol is owned.
    EXPECT_EQ(ads->currentUnlockItemUid, 1);
    EXPECT_EQ(ads->currentUnlockProgress, 60) << "declining a full bar keeps the progress";
    // Losing the current weapon moves on to the next locked one, from uid 1 to uid 2.
    ads->LoseCurrentUnlockItem();
    EXPECT_EQ(ads->currentUnlockItemUid, 2);
    // The search starts again from the lowest order and skips just the current uid 2, so it
    // returns to uid 1, which is still locked. Passing true also empties the bar, and both values
    // are saved.
    ads->IterateCurrentUnlockItem(true);
    EXPECT_EQ(ads->currentUnlockItemUid, 1) << "the first locked one that is not the current";
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    EXPECT_EQ(prefs.GetUnlockItemUid(), 1);
    EXPECT_EQ(prefs.GetUnlockItemProgress(), 0);
    prefs.SaveUnlockedWeapons({0, 1, 2, 3, 7});
    ads->IterateCurrentUnlockItem(true);
    EXPECT_EQ(ads->currentUnlockItemUid, -1);
}

TEST_F(UnlockBar, TheLentWeaponIsNeverOneThatIsOwnedOrTooStrong) {
    Open(5);
    Catalogue();
    // The catalogue lives in the screen manager and the switch in the gameplay manager, so both
    // are set up before the lending is asked for.
    RootManager::uiManager = gui;
    auto* gm = Make<GameplayManager>("GameplayManager");
    gm->isRvWeaponActive = true;
    PlayerPreferences::Instance().SaveUnlockedWeapons({0, 1, 2});
    // With 0, 1 and 2 owned, the revolver and the sniper are the locked ones left. The pick is
    // repeated so that a sniper chosen only now and then would still show up.
    for (int i = 0; i < 20; ++i) {
        ads->HandleRvWeaponDisplay();
        // Must be fatal: the next line dereferences the value, which is empty when there is
        // nothing to lend.
        ASSERT_TRUE(ads->currentRewardedWeapon);
        EXPECT_EQ(*ads->currentRewardedWeapon, WeaponType::Revolver) << "the sniper is never lent";
    }
    // Now just the sniper is locked. The weapon lent before must be cleared and not kept from the
    // last call.
    PlayerPreferences::Instance().SaveUnlockedWeapons({0, 1, 2, 3});
    ads->HandleRvWeaponDisplay();
    EXPECT_FALSE(ads->currentRewardedWeapon) << "nothing left to lend";
}

}  // namespace
