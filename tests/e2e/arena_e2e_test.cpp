// The arena end to end, headless, through the real scenes and screens: the menu's arena button, the
// lobby with its locks, boosts and world rank, the battle button, the matchmaking, the countdown, the
// duel and its looting to the win and the rating; and the lock alert below the arena's unlock level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/renderer.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "game/combat/arena.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy_ai.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/arena_button_controller.h"
#include "game/ui/arena_ui_controller.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/name_controller.h"
#include "tests/e2e/game_harness.h"

namespace {

using game::GameState;
using game::UIState;

// A remote-values file for one run (the arena opens from level `unlockLevel`).
std::filesystem::path RemoteValues(int unlockLevel) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("recoil-arena-remote-" + std::to_string(::getpid()) + "-" + std::to_string(unlockLevel) + ".json");
    std::ofstream(file) << R"({"Balancing5": {"arenaIconUnlockLevel": 1, "arenaEnterUnlockLevel": )"
                        << unlockLevel << R"(, "arenaSingleTargetUnlockReq": 0}})";
    return file;
}

class ArenaFromTheMenu : public ::testing::Test {
protected:
    explicit ArenaFromTheMenu(int unlockLevel = 1) : file(RemoteValues(unlockLevel)), game(5, 0.0f, file) {}
    ~ArenaFromTheMenu() override { std::filesystem::remove(file); }

    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }
    engine::HeadlessAdPresenter& ads() { return *game::TamrelKit::Service().headlessAds(); }

    void BootToMenu() {
        ASSERT_TRUE(game.booted());
        game::ArenaUiController::localHour = [] { return 12; };
        ASSERT_TRUE(game.RunToGameScene());
        ASSERT_TRUE(game.RunUntil([&] {
            return gui() && gui()->guiActiveState == UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement;
        }));
        // The first level's tutorial lies over the menu; it goes without starting the level.
        auto tutorials = game.engine().FindComponents<game::AnimatedTutorialController>();
        if (tutorials.empty()) return;
        game::AnimatedTutorialController* tutorial = tutorials.front();
        tutorial->startLevelOnClose = false;
        ASSERT_TRUE(game.RunUntil([&] { return !tutorial->cantSkip; }));
        tutorial->CloseTutorial();
        game.Step(1);
    }
    // Taps the middle of a control the way a finger would.
    void TapOn(engine::SceneObject& control) {
        ASSERT_TRUE(control.activeInHierarchy()) << control.name();
        game.engine().Get<engine::UI>().UpdateLayout();
        engine::UIRect r = control.GetComponent<engine::RectTransform>()->screenRect();
        game.Tap(r.center());
        game.Step(2);
    }
    static std::string TextOf(engine::Label* label) { return label ? label->text : "<none>"; }

    std::filesystem::path file;
    test::GameHarness game;
};

TEST_F(ArenaFromTheMenu, ADuelRunsFromTheBattleButtonThroughMatchmakingToTheWin) {
    BootToMenu();
    game::ArenaButtonController* button = gui()->arenaButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->object().activeSelf());
    EXPECT_FALSE(button->unlockTextAbove->object().activeSelf());  // open from this level on
    TapOn(button->object());

    // The lobby: the player's card, the locks, and nothing to battle with before a mode is chosen.
    game::ArenaUiController* lobby = gui()->activeArenaUi.get();
    ASSERT_NE(lobby, nullptr);
    game.Step(2);
    EXPECT_EQ(TextOf(lobby->worldRank.get()), "WORLD RANK: 195252");
    EXPECT_EQ(TextOf(lobby->playerMainScore.get()), "0");
    EXPECT_FALSE(lobby->findMatchButton->IsInteractable());
    EXPECT_TRUE(lobby->playerWeapon);
    engine::SceneObject* rushLock = lobby->modeTargetRush->object().Find("Locked");
    EXPECT_TRUE(rushLock->activeSelf());
    EXPECT_EQ(TextOf(rushLock->GetComponentInChildren<engine::Label>(true)), "UNLOCKS AT\n400 RATING");
    EXPECT_FALSE(lobby->modePvp->object().Find("Locked")->activeSelf());

    // The dunk tank has no health boost; the duel has both.
    TapOn(lobby->modeDunkTank->object());
    EXPECT_TRUE(lobby->findMatchButton->IsInteractable());
    EXPECT_FALSE(lobby->rvHealthButton->activeSelf());
    EXPECT_TRUE(lobby->rvAmmoButton->activeSelf());
    TapOn(lobby->modePvp->object());
    EXPECT_TRUE(lobby->modePvp->isOn);
    EXPECT_FALSE(lobby->modeDunkTank->isOn);
    ASSERT_TRUE(lobby->rvHealthButton->activeSelf());

    // Both boosts won by video; their buttons go.
    ads().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapOn(*lobby->rvHealthButton);
    ASSERT_TRUE(game.RunUntil([&] { return lobby->extraHpGained; }, 600));
    ads().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapOn(*lobby->rvAmmoButton);
    ASSERT_TRUE(game.RunUntil([&] { return lobby->extraAmmoGained; }, 600));
    EXPECT_FALSE(lobby->rvHealthButton->activeSelf());
    EXPECT_FALSE(lobby->rvAmmoButton->activeSelf());

    // Battle: the world becomes a duel, the matchmaking finds an opponent and hands over.
    TapOn(lobby->findMatchButton->object());
    ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(gm()->arena); }, 10));
    game::Arena* arena = gm()->arena.get();
    EXPECT_EQ(arena->mode, game::GameMode::PvP);
    EXPECT_EQ(game::RootManager::levelManager->gameMode, game::GameMode::PvP);
    ASSERT_TRUE(game.RunUntil([&] { return lobby->hideParent && lobby->hideParent->activeSelf(); }, 60 * 5));
    // The card names the opponent as the tag over its bar does.
    game::NameController* tag = arena->enemy->movement->playerHp->nameController.get();
    EXPECT_FALSE(tag->charName.empty());
    EXPECT_EQ(TextOf(lobby->enemyName.get()), tag->charName);
    const int enemyScore = std::stoi(TextOf(lobby->enemyScore.get()));
    EXPECT_GE(enemyScore, 0);
    EXPECT_LE(enemyScore, 29);
    EXPECT_TRUE(lobby->enemyWeapon);
    ASSERT_TRUE(game.RunUntil([&] { return !gui()->activeArenaUi; }, 60 * 6));
    EXPECT_FALSE(gui()->isArenaUiOpen());

    // The boosts are on the duel's player: 600 hit points and one more magazine.
    game::CharMovement* player = gm()->player.movement.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerHp->maxHp, game::Arena::HP + game::Arena::EXTRA_HP);
    EXPECT_EQ(player->currentMag, game::RemoteConfigsLoader::balance5Config.arenaMagazineCount + 1);

    // "3", "2", "1", "Start!", then both fighters are live; the player's tap starts the play state.
    EXPECT_FALSE(arena->isActive);
    ASSERT_TRUE(game.RunUntil([&] { return arena->isActive; }, 60 * 5));
    EXPECT_TRUE(player->isActive);
    EXPECT_TRUE(arena->enemy->isActive);
    engine::Size2 res = game.engine().Get<engine::Renderer>().resolution();
    game.Tap({res.width * 0.5f, res.height * 0.45f});
    game.Step(2);
    EXPECT_EQ(gm()->gameState, GameState::InGame);

    // The opponent falls: looting, then the win and the rating it earns.
    arena->enemy->movement->Die(game::DeathType::EnemyBullet);
    ASSERT_TRUE(game.RunUntil([&] { return gm()->gameState == GameState::WinStage; }, 60 * 8));
    const int rating = game::PlayerPreferences::Instance().GetRating();
    EXPECT_GE(rating, 50);
    EXPECT_LE(rating, 70);

    // Past the win screen the same level is built again, as a level, and the lobby opens once more.
    game::EndLevelUIController* screen = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        screen = gui()->endLevelUi.get();
        return screen && screen->UIContainer && screen->UIContainer->activeSelf();
    }));
    game.Step(40);
    TapOn(screen->interstitialButton->object());
    ASSERT_TRUE(game.RunUntil([&] { return gui()->isArenaUiOpen(); }, 60 * 5));
    EXPECT_EQ(game::RootManager::levelManager->gameMode, game::GameMode::Leveling);
    EXPECT_EQ(game::RootManager::levelManager->currentLevel(), 1);
    EXPECT_FALSE(gm()->arena);
}

class ArenaLocked : public ArenaFromTheMenu {
protected:
    ArenaLocked() : ArenaFromTheMenu(5) {}
};

TEST_F(ArenaLocked, BelowItsUnlockLevelTheArenaButtonOnlyFlashesItsAlert) {
    BootToMenu();
    game::ArenaButtonController* button = gui()->arenaButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->unlockTextAbove->object().activeSelf());
    EXPECT_EQ(button->unlockTextAbove->text, "LV. 5");
    EXPECT_EQ(button->alertText->text, "Unlocks at level 5");
    TapOn(button->object());
    EXPECT_FALSE(gui()->isArenaUiOpen());
    EXPECT_TRUE(button->alertBg->object().activeSelf());
    game.Step(100);
    EXPECT_FALSE(button->alertBg->object().activeSelf());
}

}  // namespace
