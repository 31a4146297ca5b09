/*
 * Boots whole games and follows them from scene 0 to the game scene, checking what start-up shows,
 * creates and leaves behind. Building a harness boots a game, RunToGameScene steps it on, and the
 * checks then read the static managers and the saves. Those statics belong to the process, not to
 * a harness, so one game must be destroyed before the next is built.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/loading_controller.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "tests/e2e/game_harness.h"

namespace {

TEST(StartupE2E, TheRealStartupSceneReachesTheGameScene) {
    // The log is shared by the process, so text left by an earlier test could satisfy the check
    // for the start-up line.
    engine::Log::Clear();
    test::GameHarness game;
    ASSERT_TRUE(game.booted());
    EXPECT_EQ(game.engine().activeScene(), 0);
    ASSERT_NE(game.engine().FindComponent<game::LoadingController>(), nullptr);
    engine::SceneObject* canvas = game.engine().FindByName("LoadingCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* fill = canvas->Find("Bar/Fill")->GetComponent<engine::UIImage>();
    auto* status = canvas->Find("Status")->GetComponent<engine::Label>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(status, nullptr);
    game.Step(40);
    // The bar follows the start-up progress and the status text comes from the string table.
    EXPECT_GT(fill->fillAmount, 0.1f);
    // The upper bound catches a bar that is already half full after 40 steps.
    EXPECT_LT(fill->fillAmount, 0.5f);
    EXPECT_EQ(status->text, "LOADING...");
    ASSERT_TRUE(game.RunToGameScene());
    EXPECT_TRUE(engine::Log::Contains("LOADING STARTED..."));
    EXPECT_NE(game::RemoteConfigsLoader::Instance(), nullptr);
    game.Step(3);
    EXPECT_NE(game::RootManager::animManager.get(), nullptr);
    // The first block's music plays once the first level waits in the main menu.
    game::AudioManager* audio = game::RootManager::audioManager.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->mainMusicSource, nullptr);
    EXPECT_TRUE(audio->mainMusicSource->isPlaying());
    EXPECT_TRUE(audio->mainMusicSource->loop());
}

// Two whole games in one process, one after the other: the second starts from nothing the first left.
TEST(StartupE2E, ASecondGameInTheSameProcessStartsClean) {
    {
        // The inner scope destroys this game before the checks below and before the second one is
        // built.
        test::GameHarness first;
        ASSERT_TRUE(first.booted());
        ASSERT_TRUE(first.RunToGameScene());
        first.Step();
        ASSERT_NE(game::RootManager::audioManager.get(), nullptr);
        game::PlayerPreferences::Instance().AddCoin(500);
        // Both hooks are filled here so that finding them empty after the scope proves a reset.
        game::HapticManager::cameraShake = [](float, float, float) {};
        game::AudioManager::playState.isSlowMotion = [] { return true; };
    }
    // These checks sit between the two games, because the second start-up fills the manager
    // pointers again.
    EXPECT_EQ(game::RootManager::audioManager.get(), nullptr);
    EXPECT_EQ(game::RootManager::animManager.get(), nullptr);
    EXPECT_FALSE(game::HapticManager::cameraShake);
    EXPECT_FALSE(game::AudioManager::playState.isSlowMotion);
    EXPECT_EQ(game::RemoteConfigsLoader::Instance(), nullptr);

    test::GameHarness second;
    ASSERT_TRUE(second.booted());
    ASSERT_TRUE(second.RunToGameScene());
    EXPECT_EQ(game::PlayerPreferences::Instance().GetCoins(), 0);
    // The 500 coins must be gone from the saves themselves, not just from what the preferences
    // report.
    EXPECT_EQ(second.saves().GetInt(game::PlayerPreferences::COIN, 0), 0);
}

}  // namespace
