// Process-wide game state is forgotten between runs: the hooks between managers, the manager slots,
// the save singleton and whatever a later subsystem registers.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/store/preferences.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/game_statics.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"

namespace {

// A static of the kind a subsystem adds later, with its reset registered beside it.
int leftoverFromARun = 0;
RECOIL_GAME_STATIC_RESET {
    leftoverFromARun = 0;
}

TEST(GameStaticsTest, ResetForgetsHooksSlotsTheSaveSingletonAndRegisteredStatics) {
    engine::Log::SetQuiet(true);
    {
        engine::Engine first;
        first.AddService<engine::Preferences>();
        game::PlayerPreferences::Instance().AddCoin(250);
        game::AudioManager::playState.isSlowMotion = [] { return true; };
        game::AudioManager::playState.currentLevel = [] { return 7; };
        game::HapticManager::cameraShake = [](float, float, float) {};
        auto* anim = first.CreateObject("AnimationManager")->AddComponent<game::AnimationManager>();
        game::RootManager::animManager = anim;
        leftoverFromARun = 3;

        game::ResetGameStatics();
        EXPECT_FALSE(game::AudioManager::playState.isSlowMotion);
        EXPECT_FALSE(game::AudioManager::playState.currentLevel);
        EXPECT_FALSE(game::HapticManager::cameraShake);
        EXPECT_EQ(game::RootManager::animManager.get(), nullptr) << "even while the manager still lives";
        EXPECT_EQ(leftoverFromARun, 0);
    }
    // The next run's save singleton reads its own store, not the coins cached by the last one.
    engine::Engine second;
    second.AddService<engine::Preferences>();
    EXPECT_EQ(game::PlayerPreferences::Instance().GetCoins(), 0);
    game::ResetGameStatics();
}

}  // namespace
