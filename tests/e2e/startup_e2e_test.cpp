#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/audio/audio_source.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/boot.h"
#include "game/core/loading_controller.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"

namespace {

TEST(StartupE2E, TheRealStartupSceneReachesTheGameScene) {
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
    engine::Engine engine;
    game::BootOptions options;
    options.assetsDir = RECOIL_ASSETS;
    options.inMemoryStore = true;
    ASSERT_TRUE(game::Boot(engine, options));
    EXPECT_EQ(engine.activeScene(), 0);
    ASSERT_NE(engine.FindComponent<game::LoadingController>(), nullptr);
    bool reached = engine.RunUntil([&] { return engine.activeScene() == 1; }, 200, 1.0f / 60);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(engine::Log::Contains("LOADING STARTED..."));
    EXPECT_NE(game::RemoteConfigsLoader::Instance(), nullptr);
    engine.Step(1.0f / 60);
    EXPECT_NE(game::RootManager::animManager.get(), nullptr);
    // The first block's music plays once the game scene has started.
    game::AudioManager* audio = game::RootManager::audioManager.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->mainMusicSource, nullptr);
    EXPECT_TRUE(audio->mainMusicSource->isPlaying());
    EXPECT_TRUE(audio->mainMusicSource->loop());
    game::ResetGameStatics();
}

}  // namespace
