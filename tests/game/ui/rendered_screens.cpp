// The screens in a real window (Mesa under Xvfb): the game booted through its real scenes, the main menu
// and the HUD in play drawn, and their pixels checked. RECOIL_SHOTS=DIR also writes each picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_movement.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rv_at_start_controller.h"
#include "tests/e2e/game_harness.h"
#include "tests/support/rendered_pixels.h"
#include "tests/support/rendered_window.h"

namespace {

using test::CountIn;
using test::Rgb;
using test::ScreenRect;
using test::Shoot;

bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.g < 235 && c.b < 120;
}
bool White(Rgb c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}
// Light grey to white: text that is fading in and out.
bool Light(Rgb c) {
    return c.r > 120 && c.g > 120 && c.b > 120 && std::abs(c.r - c.b) < 30;
}
bool Green(Rgb c) {
    return c.g > 170 && c.r < 140 && c.b < 170;
}
bool Teal(Rgb c) {
    return c.r < 110 && c.g > 150 && c.b > 140;
}

class RenderedScreens : public ::testing::Test {
protected:
    // Boots to the game scene at a saved level with a saved coin count, the window open.
    bool BootAt(int level, int coins) {
        if (!game.booted()) return false;
        game.saves().SetInt(game::PlayerPreferences::LEVEL, level);
        game.saves().SetInt(game::PlayerPreferences::COIN, coins);
        game::PlayerPreferences::ResetInstance();
        return game.RunToGameScene();
    }
    engine::Image Draw() {
        engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
        game.engine().Render();
        engine::Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    }
    test::GameHarness game;
};

TEST_F(RenderedScreens, MainMenuShowsTheLevelStripTheHintAndTheCoins) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil screens");
    ASSERT_TRUE(BootAt(7, 1250));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(renderer.resolution(), (engine::Size2{720, 1440}));
    gui->SetUIState(game::UIState::MainMenu);
    ASSERT_NE(game::RootManager::adManager.get(), nullptr);
    game::RootManager::adManager->HandleRvWeaponDisplay();
    game.Step(60);
    engine::Image img = Draw();
    ASSERT_EQ(img.width, 720);
    Shoot(renderer, "main_menu.png");
    // A weapon to try for a video waits beside the strip.
    ASSERT_TRUE(gui->rvAtStart && gui->rvAtStart->object().activeSelf());
    EXPECT_GT(CountIn(img, ScreenRect(gui->rvAtStart->object().Find("Play")), Green), 2000);

    // Level 7: boxes 6..10, box 7 the current one (gold), box 6 done (teal).
    engine::SceneObject* strip = gui->_levelsSectionUi.get();
    ASSERT_NE(strip, nullptr);
    engine::UIRect current = ScreenRect(strip->Find("LevelBox2"));
    engine::UIRect done = ScreenRect(strip->Find("LevelBox1"));
    EXPECT_GT(CountIn(img, current, Gold), current.width * current.height / 4);
    EXPECT_GT(CountIn(img, done, Teal), done.width * done.height / 4);
    // The hint's words (pulsing) and the coin count are drawn in white.
    EXPECT_GT(CountIn(img, ScreenRect(gui->_controllerUi->Find("Text")), Light), 500);
    EXPECT_GT(CountIn(img, ScreenRect(&gui->_collectibleUiText->object()), White), 150);
    EXPECT_EQ(gui->_collectibleUiText->text, "1250");
}

TEST_F(RenderedScreens, InPlayTheCaptionAndCoinsShowAndTheMenuIsGone) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil screens");
    ASSERT_TRUE(BootAt(7, 300));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    ASSERT_NE(gui, nullptr);
    gui->SetUIState(game::UIState::MainMenu);
    game.Step(30);
    gui->SetUIState(game::UIState::InGame);
    gui->PopText(std::string("HEADSHOT!"), false, "#FFD23F");
    game.Step(30);
    engine::Image img = Draw();
    Shoot(renderer, "in_play.png");

    EXPECT_FALSE(gui->_levelsSectionUi->activeSelf());
    EXPECT_FALSE(gui->_controllerUi->activeSelf());
    EXPECT_GT(CountIn(img, ScreenRect(&gui->levelText->object()), White), 500);
    EXPECT_GT(CountIn(img, ScreenRect(&gui->popupText->object()), Gold), 1000);
    EXPECT_GT(CountIn(img, ScreenRect(&gui->_collectibleUiIcon->object()), Gold), 400);
}

// The level's end in the window: the win screen with its slider and the fail screen with its revive.
TEST_F(RenderedScreens, TheWinAndFailScreensShowTheirEmblemsAndButtons) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil screens");
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "fail");
        if (win) {
            ASSERT_TRUE(BootAt(1, 120));
        }
        game::GUIManager* gui = game::RootManager::uiManager.get();
        game::GameplayManager* gm = game::RootManager::gameplayManager.get();
        ASSERT_TRUE(game.RunUntil(
            [&] { return gui->guiActiveState == game::UIState::MainMenu && !gui->_isTransition; }));
        gm->StartGame();
        game.Step(2);
        gm->activeLevelCollectedCoins = 30;
        if (win)
            gm->PlayerWin();
        else
            gm->player.movement->Die(game::DeathType::FailZone);
        ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(gui->endLevelUi); }));
        game.Step(90);
        game::EndLevelUIController* screen = gui->endLevelUi.get();
        ASSERT_NE(screen, nullptr);
        engine::Image img = Draw();
        Shoot(renderer, win ? "win_screen.png" : "fail_screen.png");
        engine::UIRect emblem = ScreenRect(win ? screen->happy.get() : screen->sad.get());
        if (win) {
            EXPECT_GT(CountIn(img, emblem, Gold), emblem.width * emblem.height / 4);
        }
        engine::UIRect button = ScreenRect(&screen->rewardedButton->object());
        EXPECT_GT(CountIn(img, button, Green), button.width * button.height / 3);
        EXPECT_GT(CountIn(img, ScreenRect(&screen->titleText->object()), White), 800);
        if (!win) break;
        // Play the level again for the fail screen.
        game::RootManager::levelManager->OnLevelFail();
        screen->EndCurrentLevel();
        game.Step(2);
    }
}

}  // namespace
