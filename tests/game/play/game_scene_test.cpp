// The game scene as the player gets it: its play-state managers, their content and the camera set-up.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/vcam/camera_brain.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "tests/e2e/game_harness.h"

namespace {

TEST(GameScene, RegistersThePlayStateAndRecordsTheLevellingLens) {
    test::GameHarness game;
    ASSERT_TRUE(game.booted());
    ASSERT_TRUE(game.RunToGameScene());
    game::GameplayManager* gm = game::RootManager::gameplayManager.get();
    game::LevelManager* lm = game::RootManager::levelManager.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->currentLevel(), 1);
    EXPECT_EQ(lm->prefabLevel(), 1);
    ASSERT_NE(gm->GameSettings, nullptr);
    EXPECT_TRUE(gm->GameSettings->UsingEnemies);
    EXPECT_FLOAT_EQ(gm->GameSettings->winBonusCoinMultiplier, 1);
    ASSERT_NE(gm->winCameraConfettiVfx.get(), nullptr);
    EXPECT_FALSE(gm->winCameraConfettiVfx->isPlaying());
    ASSERT_NE(gm->headShotText, nullptr);
    EXPECT_GT(gm->dmgCritText.punchScale, gm->dmgText.punchScale);

    game.Step(2);
    EXPECT_FLOAT_EQ(gm->cameraBaseFov, 6);
    // The real camera sits on the +z side looking along -z, posed by its brain.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<engine::CameraBrain>(), nullptr);
    EXPECT_GT(camera->transform().position().z, 0);
    EXPECT_LT(camera->transform().forward().z, -0.99f);
}

}  // namespace
