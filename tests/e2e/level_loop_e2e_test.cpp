// The level loop end to end, headless, through the real scenes and screens, with the levels played by
// their recorded winning taps: the main menu (the first level's tutorial over it), the tap that starts
// the level, the play to the finish line, the success screen and its choice, the interstitial by its
// gates, the bookkeeping and the next level built and saved; and a loss with its revive video, the
// revive, a second loss and the retry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_movement.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/bonus_popup_controller.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"
#include "tests/levels/recorded_play.h"

namespace {

using game::GameState;
using game::UIState;

class PlayedLoop : public ::testing::Test {
protected:
    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }
    game::LevelManager* lm() { return game::RootManager::levelManager.get(); }
    game::BestAdManager* ads() { return game::RootManager::adManager.get(); }
    engine::HeadlessAdPresenter& adPresenter() { return *game::TamrelKit::Service().headlessAds(); }
    test::GameHarness& game() { return run->harness(); }
    int Events(const std::string& name) { return game().CountEvents(name); }
    int Coins() { return game::PlayerPreferences::Instance().GetCoins(); }
    int SavedLevel() { return game().saves().GetInt(game::PlayerPreferences::LEVEL); }
    int Tutorials() {
        return static_cast<int>(game().engine().FindComponents<game::AnimatedTutorialController>().size());
    }
    // The SDK's level events: "started 1", "finished 1 won", "finished 2 lost".
    std::vector<std::string> LevelEvents() {
        std::vector<std::string> out;
        for (const auto& e : game().sdk().analytics().recorded()) {
            if (e.kind == engine::AnalyticsKind::LevelStarted) out.push_back("started " + e.level);
            if (e.kind == engine::AnalyticsKind::LevelFinished)
                out.push_back("finished " + e.level + (e.complete ? " won" : " lost"));
        }
        return out;
    }
    int InterstitialsShown() {
        int n = 0;
        for (const auto& r : adPresenter().requests()) n += r.kind == engine::AdKind::Interstitial;
        return n;
    }

    // A fresh game standing in the main menu of `level`, with the level's recorded play at hand.
    void Boot(int level) {
        ASSERT_NO_FATAL_FAILURE(LoadPlay(level));
        run.reset();  // one game at a time: the last one's statics go with it
        run = std::make_unique<test::LevelRun>(level);
        ASSERT_TRUE(run->ready());
        ASSERT_EQ(gm()->gameState, GameState::MainMenu);
        ASSERT_EQ(lm()->currentLevel(), level);
    }
    // Each level's play is read (and its taps checked in a game of their own) once for all tests.
    static void LoadPlay(int level) {
        if (plays.count(level)) return;
        test::RecordedPlay play;
        std::string error;
        ASSERT_TRUE(play.Load(level, error)) << error;
        plays.emplace(level, std::move(play));
    }
    // The recorded play of the current level, from the start tap to the finish line.
    void PlayToTheFinish() {
        const int level = lm()->currentLevel();
        ASSERT_TRUE(plays.count(level)) << "level " << level << " was not booted with its play";
        slowMotionSeen = false;
        const test::LevelRun::Result result =
            plays[level].Play(*run, [&](test::LevelRun& r) { slowMotionSeen |= r.inSlowMotion(); });
        ASSERT_TRUE(result.won) << "level " << level << " lost after " << result.frames
                                << " frames of play: " << result.death;
    }
    // No taps at all: the fighter drops from its platform into the fail zone below.
    void FallToDeath() {
        for (int frame = 0; frame < 600 && !run->lost(); ++frame) run->Step(false);
        ASSERT_TRUE(run->lost());
    }
    game::EndLevelUIController* WaitForEndScreen() {
        game::EndLevelUIController* screen = nullptr;
        EXPECT_TRUE(game().RunUntil([&] {
            screen = gui()->endLevelUi.get();
            // The buttons arrive once the dimming has faded in.
            return screen && screen->UIContainer && screen->UIContainer->activeSelf();
        }));
        game().Step(40);  // the buttons grow in
        return screen;
    }
    void WaitForMenu() {
        ASSERT_TRUE(game().RunUntil([&] {
            return gui()->guiActiveState == UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement && gm()->gameState == GameState::MainMenu;
        }));
    }
    void TapButton(engine::Button* button) { ASSERT_TRUE(game().TapButton(button)); }

    static inline std::map<int, test::RecordedPlay> plays;
    std::unique_ptr<test::LevelRun> run;
    bool slowMotionSeen = false;
};

TEST_F(PlayedLoop, TheFirstLevelIsPlayedFromItsTutorialToTheSavedSecondLevel) {
    Boot(1);
    const int coinsAtStart = Coins();
    EXPECT_TRUE(gui()->_levelsSectionUi->activeSelf());
    EXPECT_EQ(Tutorials(), 1) << "the first level's menu explains the controls";

    // The tutorial takes the first taps; once it lets itself be closed, the closing tap starts the level.
    ASSERT_TRUE(run->Start());
    EXPECT_EQ(Tutorials(), 0);
    EXPECT_EQ(gm()->gameState, GameState::InGame);

    PlayToTheFinish();
    EXPECT_FALSE(gui()->_levelsSectionUi->activeSelf()) << "the level strip went when play began";
    EXPECT_TRUE(slowMotionSeen) << "aiming at enemies slows the game down";
    EXPECT_EQ(gm()->gameState, GameState::WinStage);
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"started 1", "finished 1 won"}));
    const int collected = gm()->activeLevelCollectedCoins;
    EXPECT_EQ(Coins(), coinsAtStart + collected) << "picked-up coins are saved as they are picked up";

    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(gui()->guiActiveState, UIState::SuccessLevel);
    EXPECT_EQ(screen->activeScreen, game::EndScreen::Success);
    EXPECT_TRUE(screen->multiplierSliderParent->activeSelf());
    EXPECT_TRUE(screen->fillingRewardParent->activeSelf()) << "the progress bar toward the next weapon";

    // No thanks: the first level is inside the interstitial's safe count, so none shows and the level
    // ends at once.
    TapButton(screen->interstitialButton.get());
    ASSERT_TRUE(game().RunUntil([&] { return SavedLevel() == 2; }, 120));
    EXPECT_EQ(InterstitialsShown(), 0);
    EXPECT_EQ(Events("Interstitial_Watched_Level_Win"), 0);
    WaitForMenu();
    EXPECT_EQ(lm()->currentLevel(), 2);
    EXPECT_FALSE(gui()->endLevelUi);
    EXPECT_EQ(ads()->currentUnlockProgress, 20);
    EXPECT_EQ(game().saves().GetInt(game::PlayerPreferences::UNLOCK_ITEM_PROGRESS), 20);
    EXPECT_GE(Coins(), coinsAtStart + collected);
    // The second level stands built in its menu, with no tutorial over it.
    ASSERT_TRUE(gm()->activeLevelWorld);
    EXPECT_EQ(gm()->activeLevelWorld->name(), "Level2");
    EXPECT_EQ(Tutorials(), 0);
    EXPECT_TRUE(gui()->_levelsSectionUi->activeSelf());
}

}  // namespace

namespace {

TEST_F(PlayedLoop, AWinPastTheSafeLevelsShowsTheInterstitialBeforeTheNextLevel) {
    Boot(2);
    ASSERT_TRUE(run->Start());
    PlayToTheFinish();
    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);

    TapButton(screen->interstitialButton.get());
    EXPECT_EQ(InterstitialsShown(), 1) << "one game finished in this run: the pacing allows it";
    EXPECT_EQ(Events("Interstitial_Watched_Level_Win"), 1);
    ASSERT_TRUE(game().RunUntil([&] { return SavedLevel() == 3; }, 120));
    WaitForMenu();
    EXPECT_TRUE(ads()->isFirstFSAfterLevelShown);
    EXPECT_EQ(lm()->currentLevel(), 3);
}

TEST_F(PlayedLoop, ALostLevelIsRevivedByAVideoThenRetriedAfterTheSecondLoss) {
    Boot(2);
    ASSERT_TRUE(run->Start());
    FallToDeath();
    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(gui()->guiActiveState, UIState::FailLevel);
    EXPECT_TRUE(screen->reviveIcon->activeSelf());

    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapButton(screen->rewardedButton.get());
    ASSERT_TRUE(game().RunUntil([&] { return gm()->gameState == GameState::InGame; }, 120));
    EXPECT_EQ(ads()->usedReviveCount, 1);
    EXPECT_EQ(Events("Rewarded_Watched_Revive"), 1);
    game().Step(2);
    EXPECT_FALSE(gui()->endLevelUi);
    ASSERT_TRUE(gm()->player.movement);
    run->Step(true);
    FallToDeath();
    screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->reviveIcon->activeSelf());
    TapButton(screen->rewardedButton.get());
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_EQ(Events("Interstitial_Watched_Level_Lose"), 1);
    ASSERT_TRUE(game().RunUntil([&] { return gui()->endLevelUi.get() == nullptr; }));
    WaitForMenu();
    EXPECT_EQ(lm()->currentLevel(), 2);
    EXPECT_EQ(SavedLevel(), 2);
    EXPECT_EQ(ads()->usedReviveCount, 0) << "revives are counted per level";
    // Each death reports the game as lost; the revive goes on with the same game and starts none.
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"started 2", "finished 2 lost", "finished 2 lost"}));
    // The retried level starts like any other.
    ASSERT_TRUE(run->Start());
    EXPECT_EQ(gm()->gameState, GameState::InGame);
}

// A revive video that never starts (none loaded) or is closed before its end revives nobody: the level
// ends as lost, straight back to its menu, with no interstitial after the video's request.
TEST_F(PlayedLoop, ARevivalVideoThatDoesNotRunToItsEndEndsTheLevelAsLost) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "closed early" : "none loaded");
        Boot(2);
        if (loaded) {
            adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::ClosedEarly);
        } else {
            engine::AdSettings settings = game().sdk().adSettings();
            settings.rewardedAvailable = false;
            game().sdk().SetAdSettings(settings);
        }
        ASSERT_TRUE(run->Start());
        FallToDeath();
        game::EndLevelUIController* screen = WaitForEndScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->reviveIcon->activeSelf());
        TapButton(screen->rewardedButton.get());
        EXPECT_EQ(Events("Rewarded_Watched_Revive"), 1) << "the request is counted either way";
        if (!loaded) {
            EXPECT_EQ(gui()->popupText->text, "Try again in 10 seconds.");
        }
        ASSERT_TRUE(game().RunUntil([&] { return gui()->endLevelUi.get() == nullptr; }, 120));
        WaitForMenu();
        EXPECT_EQ(ads()->usedReviveCount, 0);
        EXPECT_EQ(SavedLevel(), 2);
        EXPECT_EQ(InterstitialsShown(), 0);
        EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"started 2", "finished 2 lost"}));
    }
}

// The second level's last enemy leaves a bonus portal. Flying into it offers the bonus room; the video
// takes the fighter there with twenty rounds and the room's coins around it, the piston drives it down
// onto the exit pad however it plays, and it is back where it left the level with its own ammunition,
// the room's coins counted and the room cleared for the next visit.
TEST_F(PlayedLoop, TheBonusPortalLeadsThroughTheBonusRoomAndBackIntoTheLevel) {
    Boot(2);
    test::TapSequence taps;
    std::string error;
    ASSERT_TRUE(test::ReadTapFile(test::TapFilePath(2), taps, error)) << error;
    ASSERT_TRUE(run->Start());
    engine::Engine& e = game().engine();
    engine::SceneObject* portal = nullptr;
    std::size_t next = 0;
    while (!portal && !run->over() && run->frame() < 3000) {
        const bool tap = next < taps.taps.size() && taps.taps[next] == run->frame();
        next += tap;
        run->Step(tap);
        portal = e.FindWithTag("BonusPortal");
    }
    ASSERT_NE(portal, nullptr) << "the last enemy left no portal";
    game().Step(30);  // the portal grows in
    game::CharMovement& fighter = *gm()->player.movement;
    fighter.currentAmmo = 3;
    fighter.currentMag = 1;
    const engine::Vec3 portalAt = e.FindWithTag("BonusPortal")->transform().position();
    gm()->player.gameObject->transform().SetPosition(portalAt);
    ASSERT_TRUE(game().RunUntil([&] { return gui()->isBonusPopupOpen(); }, 30));

    auto offers = e.FindComponents<game::BonusPopupController>();
    ASSERT_EQ(offers.size(), 1u);
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    game().Step(30);
    TapButton(offers.front()->buttonEnter.get());
    ASSERT_TRUE(game().RunUntil([&] { return gm()->isInBonusScene; }, 120));
    const engine::Vec3 leftAt = gm()->beforeBonusCachedPos;
    ASSERT_TRUE(gm()->bonusLoot);
    EXPECT_GT(gm()->player.transform()->position().y, 300) << "the room stands far above the levels";
    EXPECT_EQ(fighter.currentAmmo, 20);
    const int coinsBefore = gm()->activeLevelCollectedCoins;

    // Shoot now and then until the rounds are gone; the piston does the rest.
    int frames = 0;
    while (gm()->isInBonusScene && frames < 1500) run->Step(++frames % 9 == 0);
    ASSERT_FALSE(gm()->isInBonusScene)
        << "still in the room after " << frames << " frames, at y " << gm()->player.transform()->position().y;
    EXPECT_LT(frames, 25 / test::LevelRun::PLAY_DELTA) << "the piston comes down within 20 s";
    EXPECT_LT(glm::distance(gm()->player.transform()->position(), leftAt), 0.5f);
    EXPECT_EQ(fighter.currentAmmo, 3);
    EXPECT_EQ(fighter.currentMag, 1);
    EXPECT_GT(gm()->activeLevelCollectedCoins, coinsBefore) << "no coin of the room was collected";
    run->Step(false);
    EXPECT_FALSE(gm()->bonusLoot);
    EXPECT_EQ(gm()->gameState, GameState::InGame);
}

TEST_F(PlayedLoop, AVideoOnTheGreenZoneMultipliesTheLevelsCoinsByFive) {
    Boot(2);
    const int coinsAtStart = Coins();
    ASSERT_TRUE(run->Start());
    PlayToTheFinish();
    const int collected = gm()->activeLevelCollectedCoins;
    ASSERT_GT(collected, 0);
    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);

    // Wait for the arrow to sweep into the middle of the green zone, and tap there.
    ASSERT_TRUE(game().RunUntil(
        [&] {
            return screen->rewardSliderActiveArea.get() == screen->sliderGreen.get() &&
                   screen->sliderValue >= 0.46f && screen->sliderValue <= 0.5f;
        },
        120));
    EXPECT_EQ(screen->winRewardedButtonText->text, std::to_string(5 * collected));
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapButton(screen->rewardedButton.get());
    EXPECT_EQ(Events("Rewarded_Watched_MultiplyCoin"), 1);
    EXPECT_EQ(gui()->extraMultiplierAmount, 5);
    ASSERT_TRUE(game().RunUntil([&] { return SavedLevel() == 3; }, 240));
    WaitForMenu();
    EXPECT_EQ(Coins(), coinsAtStart + 5 * collected) << "picked up once, and four times more by the video";
    EXPECT_EQ(InterstitialsShown(), 0) << "no interstitial follows a video";
}

}  // namespace
