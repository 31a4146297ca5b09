#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/loading_controller.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "tests/e2e/game_harness.h"

namespace {

TEST(StartupE2E, TheRealStartupSceneReachesTheGameScene) {
    engine::Log::Clear();
    test::GameHarness game;
    ASSERT_TRUE(game.booted());
    EXPECT_EQ(game.engine().activeScene(), 0);
    ASSERT_NE(game.engine().FindComponent<game::LoadingController>(), nullptr);
    ASSERT_TRUE(game.RunToGameScene());
    EXPECT_TRUE(engine::Log::Contains("LOADING STARTED..."));
    EXPECT_NE(game::RemoteConfigsLoader::Instance(), nullptr);
    game.Step();
    EXPECT_NE(game::RootManager::animManager.get(), nullptr);
    // The first block's music plays once the game scene has started.
    game::AudioManager* audio = game::RootManager::audioManager.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->mainMusicSource, nullptr);
    EXPECT_TRUE(audio->mainMusicSource->isPlaying());
    EXPECT_TRUE(audio->mainMusicSource->loop());
}

}  // namespace
