// The level loop end to end, headless, through the real scenes and screens: the main menu, the tap that
// starts the level, the win, the success screen and its choice, the interstitial by its gates, the
// bookkeeping and the next level; and a loss with its revive video, the revive, a second loss and the
// retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/combat/char_movement.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"

namespace {

using game::GameState;
using game::UIState;

class LevelLoop : public ::testing::Test {
protected:
    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }
    game::LevelManager* lm() { return game::RootManager::levelManager.get(); }
    game::BestAdManager* ads() { return game::RootManager::adManager.get(); }
    engine::HeadlessAdPresenter& adPresenter() { return *game::TamrelKit::Service().headlessAds(); }

    int CountEvents(const std::string& name) { return game.CountEvents(name); }
    // Boots at a saved level and waits until its main menu has come in.
    void BootAt(int level) {
        ASSERT_TRUE(game.booted());
        game.saves().SetInt(game::PlayerPreferences::LEVEL, level);
        game::PlayerPreferences::ResetInstance();
        ASSERT_TRUE(game.RunToGameScene());
        WaitForMenu();
    }
    void WaitForMenu() {
        ASSERT_TRUE(game.RunUntil([&] {
            return gui() && gui()->guiActiveState == UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement;
        }));
    }
    // A tap in the middle of the screen, where no menu control sits. On the first level the tutorial lies
    // over the menu: it takes the tap (and starts the level) once its first second has passed.
    void TapToStart() {
        ASSERT_TRUE(game.RunUntil([&] {
            auto tutorials = game.engine().FindComponents<game::AnimatedTutorialController>();
            return tutorials.empty() || !tutorials.front()->cantSkip;
        }));
        engine::Size2 res = game.engine().Get<engine::Renderer>().resolution();
        game.Tap({res.width * 0.5f, res.height * 0.45f});
        game.Step(2);
    }
    // Taps the middle of a button the way a finger would.
    void TapButton(engine::Button* button) { ASSERT_TRUE(game.TapButton(button)); }
    game::EndLevelUIController* WaitForEndScreen() {
        game::EndLevelUIController* screen = nullptr;
        EXPECT_TRUE(game.RunUntil([&] {
            screen = gui()->endLevelUi.get();
            // The buttons arrive once the dimming has faded in.
            return screen && screen->UIContainer && screen->UIContainer->activeSelf();
        }));
        game.Step(40);  // the buttons grow in
        return screen;
    }

    test::GameHarness game;
};

TEST_F(LevelLoop, AWonLevelGoesThroughItsScreenAndItsInterstitialToTheNextLevel) {
    BootAt(1);
    EXPECT_EQ(gm()->gameState, GameState::MainMenu);
    EXPECT_TRUE(gui()->_levelsSectionUi->activeSelf());
    // Level 1 is inside the interstitial's safe count; let this run show one to see the whole road.
    ads()->interstitialSafeLevelCount = 0;

    TapToStart();
    ASSERT_EQ(gm()->gameState, GameState::InGame);
    game.Step(30);
    EXPECT_FALSE(gui()->_levelsSectionUi->activeSelf());

    gm()->activeLevelCollectedCoins = 30;
    gm()->PlayerWin();
    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(gui()->guiActiveState, UIState::SuccessLevel);
    EXPECT_EQ(screen->activeScreen, game::EndScreen::Success);
    EXPECT_TRUE(screen->multiplierSliderParent->activeSelf());

    // One game finished in this run: the stand-in's pacing allows the interstitial.
    TapButton(screen->interstitialButton.get());
    EXPECT_EQ(CountEvents("Interstitial_Watched_Level_Win"), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.saves().GetInt(game::PlayerPreferences::LEVEL) == 2; }));
    game.Step(2);
    EXPECT_EQ(lm()->currentLevel(), 2);
    EXPECT_EQ(gm()->gameState, GameState::MainMenu);
    EXPECT_FALSE(gui()->endLevelUi);
    EXPECT_TRUE(ads()->isFirstFSAfterLevelShown);
    // The unlock bar moved one step for the win.
    EXPECT_EQ(ads()->currentUnlockProgress, 20);
}

TEST_F(LevelLoop, ALostLevelIsRevivedByAVideoThenRetriedAfterTheSecondLoss) {
    BootAt(1);
    TapToStart();
    ASSERT_EQ(gm()->gameState, GameState::InGame);

    gm()->player.movement->Die(game::DeathType::FailZone);
    game::EndLevelUIController* screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(gui()->guiActiveState, UIState::FailLevel);
    EXPECT_TRUE(screen->reviveIcon->activeSelf());

    // The revive video runs to its end: the fighter is back and play goes on.
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapButton(screen->rewardedButton.get());
    ASSERT_TRUE(game.RunUntil([&] { return gm()->gameState == GameState::InGame; }, 120));
    EXPECT_EQ(ads()->usedReviveCount, 1);
    EXPECT_EQ(CountEvents("Rewarded_Watched_Revive"), 1);
    game.Step(2);
    EXPECT_FALSE(gui()->endLevelUi);
    ASSERT_TRUE(gm()->player.movement);

    // With one revive allowed the second loss offers only the retry.
    gm()->player.movement->Die(game::DeathType::FailZone);
    screen = WaitForEndScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->reviveIcon->activeSelf());
    EXPECT_FALSE(screen->interstitialButton->object().activeSelf());
    TapButton(screen->rewardedButton.get());
    ASSERT_TRUE(game.RunUntil([&] { return gui()->endLevelUi.get() == nullptr; }));
    WaitForMenu();
    EXPECT_EQ(lm()->currentLevel(), 1) << "a lost level is played again";
    EXPECT_EQ(ads()->usedReviveCount, 0) << "revives are counted per level";
}

}  // namespace
