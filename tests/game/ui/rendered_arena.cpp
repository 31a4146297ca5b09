// The arena lobby in a real window (Mesa under Xvfb): the game booted through its real scenes, the
// lobby drawn with a mode chosen, then its matchmaking. RECOIL_SHOTS=DIR also writes each picture.
#include <gtest/gtest.h>

#include "engine/assets/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/arena_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"
#include "tests/support/rendered_pixels.h"
#include "tests/support/rendered_window.h"

namespace {

using test::CountIn;
using test::Rgb;
using test::ScreenRect;
using test::Shoot;

bool Red(Rgb c) {
    return c.r > 170 && c.g < 90 && c.b < 110;
}
bool Blue(Rgb c) {
    return c.b > 160 && c.r < 110 && c.g > 70 && c.g < 170;
}
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.b < 120;
}

TEST(RenderedArena, TheLobbyShowsItsModesAndItsMatchmakingSplitsTheScreen) {
    test::GameHarness game;
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil arena lobby");
    ASSERT_TRUE(game.booted());
    ASSERT_TRUE(game.RunToGameScene());
    game::GUIManager* gui = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        gui = game::RootManager::uiManager.get();
        return gui && gui->guiActiveState == game::UIState::MainMenu && !gui->_isTransition;
    }));
    game::RootManager::gameplayManager->arenaUnlockLevel = 1;
    gui->OpenArenaUi();
    game::ArenaUiController* lobby = gui->activeArenaUi.get();
    ASSERT_NE(lobby, nullptr);
    game.Step(2);
    lobby->modePvp->SetIsOn(true);
    game.Step(30);
    auto draw = [&] {
        game.engine().Render();
        engine::Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    };
    engine::Image img = draw();
    Shoot(renderer, "arena_lobby.png");
    // The chosen card's frame turns red; a locked card shows its gold padlock; the battle button is live.
    engine::UIRect duel = ScreenRect(&lobby->modePvp->object());
    EXPECT_GT(CountIn(img, duel, Red), 2 * (duel.width + duel.height));
    engine::UIRect rush = ScreenRect(&lobby->modeTargetRush->object());
    EXPECT_GT(CountIn(img, rush, Gold), 800);
    EXPECT_TRUE(lobby->findMatchButton->IsInteractable());

    lobby->BattleButtonOnClick();
    ASSERT_TRUE(game.RunUntil([&] { return lobby->hideParent && lobby->hideParent->activeSelf(); }, 60 * 5));
    game.Step(40);
    img = draw();
    Shoot(renderer, "arena_matchmaking.png");
    // The player's side slides in blue over the top, the opponent's red over the bottom.
    engine::UIRect top = ScreenRect(&lobby->leftPanel->object());
    engine::UIRect bottom = ScreenRect(&lobby->rightPanel->object());
    EXPECT_GT(CountIn(img, top, Blue), top.width * top.height / 3);
    EXPECT_GT(CountIn(img, bottom, Red), bottom.width * bottom.height / 3);
}

}  // namespace
