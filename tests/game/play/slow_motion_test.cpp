// Slow motion: the mild and the full stage over the remote switches, the real-time re-entry block, the
// kind rules, the bend-wall gate, the darkening and the gun body, and a hit's time-stop on top.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/preferences.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "play_fixture.h"

namespace {

using game::GameplayManager;
using game::SlowMoType;

// Drives GameplayManager's slow motion directly and reads the result from the engine's time scale,
// the gun body, the materials and the fighter's aim. A run starts with TryStartSlowMotionMode in
// the mild stage (0.25) or the full one (0.1), may be deepened by ActivateSlowMo, and ends with
// TryStopSlowMotionMode. The stop's arguments, a kind and whether the idle timer asked, decide
// whether the run ends, whether the aim is cleared and whether the camera shake is reset. A full
// stage blocks a new start for 0.5 s of real time, so tests that start again must wait or stay in
// the mild stage.
constexpr float FRAME = 1.0f / 60;

class SlowMotion : public test::PlayFixture {
protected:
    SlowMotion() { UseFixtureLevels(); }

    GameplayManager* Level(int level = 2) {
        // The level number is saved before the managers are made, and two frames pass before the
        // caller touches the fighter.
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, level);
        Make<game::AnimationManager>("AnimationManager");
        Make<game::LevelManager>("LevelManager");
        gm_ = Make<GameplayManager>("GameplayManager");
        engine().Run(2, FRAME);
        return gm_;
    }
    game::CharMovement& Fighter() { return *gm_->player.movement; }
    float Scale() { return engine().timeScale(); }
    // Adding one half rounds to the nearest frame before the cast cuts off the fraction: 0.4 s
    // gives 24 frames. The seconds are not slowed by the time scale, so at 0.1 the game advances
    // only a tenth of them.
    void RealSeconds(float s) { engine().Run(static_cast<int>(s / FRAME + 0.5f), FRAME); }

    GameplayManager* gm_ = nullptr;
};

TEST_F(SlowMotion, StagesFollowTheMildAndNoSlowMotionSwitches) {
    struct Row {
        bool mini, noSlowMo;
        bool starts;
        float aimScale;   // after the aim
        bool counts;      // isInSlowMo
        float shotScale;  // after a shot (what the fighter does: deepen only a counted mild stage)
        bool blocksReentry;
    };
    // The mild stage alone deepens on a shot; without it the full stage starts at once. With both
    // switches on time still slows to 0.25, but the run is not counted, a shot does not deepen it
    // and no block follows. With only the no slow motion switch on, the start is refused.
    const Row rows[] = {
        {true, false, true, 0.25f, true, 0.1f, true},
        {false, false, true, 0.1f, true, 0.1f, true},
        {true, true, true, 0.25f, false, 0.25f, false},
        {false, true, false, 1, false, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("mini ") + (row.mini ? "on" : "off") + ", no slow motion " +
                     (row.noSlowMo ? "on" : "off"));
        // The level is built once and shared by the rows, so each row has to leave slow motion
        // ended and its block run out.
        if (!gm_) Level();
        ASSERT_TRUE(gm_->player.movement);
        // The manager's copies of the two remote switches.
        gm_->isMiniSlowMoActive = row.mini;
        gm_->isNoSlowMoModeActive = row.noSlowMo;

        EXPECT_EQ(gm_->TryStartSlowMotionMode(SlowMoType::ToEnemy), row.starts);
        EXPECT_FLOAT_EQ(Scale(), row.aimScale);
        EXPECT_EQ(gm_->isInSlowMo(), row.counts);
        // No shot is fired here, so the test makes the fighter's decision itself.
        if (gm_->isInSlowMo() && gm_->isInMiniSlowMo && !gm_->isNoSlowMoModeActive) gm_->ActivateSlowMo();
        EXPECT_FLOAT_EQ(Scale(), row.shotScale);

        // Losing the aim ends it; after a full stage a new one waits 0.5 s of real time.
        gm_->TryStopSlowMotionMode(SlowMoType::ToEnemy, false);
        EXPECT_FLOAT_EQ(Scale(), 1);
        EXPECT_EQ(gm_->slowMoType, SlowMoType::None);
        // A refused row has no run to end, and trying again would only be refused again.
        if (!row.starts) continue;
        if (row.blocksReentry) {
            // 0.4 s is still inside the 0.5 s block; the further 0.15 s makes 0.55 s and lies past
            // it.
            RealSeconds(0.4f);
            EXPECT_FALSE(gm_->TryStartSlowMotionMode(SlowMoType::ToEnemy));
            RealSeconds(0.15f);
        }
        EXPECT_TRUE(gm_->TryStartSlowMotionMode(SlowMoType::ToEnemy));
        gm_->TryStopSlowMotionMode(std::nullopt, false);
        // Longer than the block, so the next row starts free of this one.
        RealSeconds(0.6f);
    }
}

TEST_F(SlowMotion, AKindRunsToItsEndAndObjectsWaitForTheBendWalls) {
    GameplayManager* gm = Level();
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    // A running slow motion refuses a start of the other kind and of its own kind alike.
    EXPECT_FALSE(gm->TryStartSlowMotionMode(SlowMoType::ToObject));
    EXPECT_FALSE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    // A stop that names the other kind is ignored: kind and time scale stay as they were.
    gm->TryStopSlowMotionMode(SlowMoType::ToObject, false);
    EXPECT_EQ(gm->slowMoType, SlowMoType::ToEnemy);
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    // None, like an empty optional, ends whichever kind is running. This run never went beyond the
    // mild stage, so the next start needs no wait.
    gm->TryStopSlowMotionMode(SlowMoType::None, true);
    EXPECT_EQ(gm->slowMoType, SlowMoType::None);

    // The first standing bend wall breaks at 3: up to 3 crushed blocks the aim may slow time.
    gm->blocksToBreakBeforeSlowMo = 3;
    gm->breakedBlockCount = 3;
    EXPECT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToObject));
    gm->TryStopSlowMotionMode(std::nullopt, false);
    gm->breakedBlockCount = 4;
    EXPECT_FALSE(gm->TryStartSlowMotionMode(SlowMoType::ToObject));
    EXPECT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));  // enemies are not gated
}

TEST_F(SlowMotion, StopsClearTheAimOfTheirOwnKindOnly) {
    GameplayManager* gm = Level();
    engine::SceneObject* enemy = engine().CreateObject("Target");
    enemy->SetTag("Enemy");
    engine::SceneObject* glass = engine().CreateObject("Pane");
    glass->SetTag("Glass");
    struct Row {
        engine::SceneObject* aim;
        std::optional<SlowMoType> stop;
        bool viaTimer;
        bool cleared;
    };
    // The aim is cleared only when the stop names the kind that fits the target's tag and does not
    // come from the timer. An empty optional and None match no target, so they leave the aim
    // alone. No slow motion is started here, so the clearing does not depend on one running.
    const Row rows[] = {
        {enemy, SlowMoType::ToEnemy, false, true},  {enemy, SlowMoType::ToObject, false, false},
        {glass, SlowMoType::ToObject, false, true}, {glass, SlowMoType::ToEnemy, false, false},
        {enemy, std::nullopt, false, false},        {glass, SlowMoType::None, false, false},
        {enemy, SlowMoType::ToEnemy, true, false},
    };
    for (const Row& row : rows) {
        Fighter().activeSlowMoObject = row.aim;
        gm->TryStopSlowMotionMode(row.stop, row.viaTimer);
        EXPECT_EQ(!Fighter().activeSlowMoObject, row.cleared) << row.aim->name();
    }
}

TEST_F(SlowMotion, FullStageDarkensTheLevelAndSlowsTheGunThenUndoesIt) {
    GameplayManager* gm = Level();
    std::vector<engine::MeshRenderer*> renderers = gm->BlackOutRenderers();
    ASSERT_FALSE(renderers.empty());
    engine::Body& body = *gm->player.rigidBody;
    body.SetConstraints(engine::Freeze::None);  // as after the first tap
    body.SetVelocity({1, 2, 0});
    body.SetAngularVelocity({0, 0, 10});
    // Skips the mild stage, so the darkening and the slowed body come with the start itself.
    gm->isMiniSlowMoActive = false;
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    // Velocity and spin are both multiplied by 0.12: 2 becomes 0.24 and 10 becomes 1.2.
    EXPECT_NEAR(body.velocity().y, 2 * 0.12f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().z, 10 * 0.12f, 1e-4f);
    EXPECT_FLOAT_EQ(gm->slowMoCamShakeAmplitude, 7);
    ASSERT_TRUE(Fighter().laserPointerEnd);
    EXPECT_TRUE(Fighter().laserPointerEnd->activeSelf());
    RealSeconds(1.4f);  // 0.125 s of game time at a tenth of the speed
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // The original colours are matched to the renderers by index, so both lists must keep the
        // same order.
        engine::Color c = gm->matsOriginalColor[i];
        engine::Color now = renderers[i]->material().color();
        EXPECT_NEAR(now.r, 0.3f * c.r, 1e-3f);
        EXPECT_NEAR(now.g, 0.3f * c.g, 1e-3f);
        // The colour moves 70% of the way to opaque black: red 1 becomes 0.3 and alpha 0.5 becomes
        // 0.85.
        EXPECT_NEAR(now.a, c.a + 0.7f * (1 - c.a), 1e-3f);
    }
    // An end by the idle timer keeps the enemy slow motion's shake; the colours come back.
    gm->TryStopSlowMotionMode(SlowMoType::None, true);
    EXPECT_FLOAT_EQ(gm->slowMoCamShakeAmplitude, 7);
    RealSeconds(0.3f);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        engine::Color now = renderers[i]->material().color();
        EXPECT_NEAR(now.r, gm->matsOriginalColor[i].r, 1e-3f);
    }
    EXPECT_FALSE(Fighter().laserPointerEnd->activeSelf());
    // Together with the 0.3 s above this makes 0.8 s since the full stage ended, which is past the
    // block.
    RealSeconds(0.5f);
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    gm->TryStopSlowMotionMode(SlowMoType::ToEnemy, false);
    // Unlike the end by the timer, losing the aim puts the shake back to 1.
    EXPECT_FLOAT_EQ(gm->slowMoCamShakeAmplitude, 1);
}

TEST_F(SlowMotion, WithoutRealisticPhysicsTheGunFreezesUntilTheEnd) {
    GameplayManager* gm = Level();
    gm->isSlowMoPhysicsRealistic = false;
    gm->isMiniSlowMoActive = false;
    engine::Body& body = *gm->player.rigidBody;
    // With realistic physics off the body is made kinematic instead of being slowed, and the stop
    // must hand it back to the physics.
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToObject));
    EXPECT_TRUE(body.isKinematic);
    gm->TryStopSlowMotionMode(std::nullopt, false);
    EXPECT_FALSE(body.isKinematic);
}

TEST_F(SlowMotion, AHitEndsSlowMotionAndStopsTimeBrieflyOnTop) {
    GameplayManager* gm = Level();
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    gm->ActivateSlowMo();
    ASSERT_FLOAT_EQ(Scale(), 0.1f);
    // What a survived hit asks for.
    gm->TryStopSlowMotionMode(std::nullopt, false);
    gm->TimeStopEffect(0.175f, 0.2f);
    EXPECT_FLOAT_EQ(Scale(), 0.175f);
    // The stop of 0.2 s runs in real time. In slowed time these 0.25 s would count as only about
    // 0.04 s, and the scale would still be 0.175.
    RealSeconds(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(SlowMotion, AStruckEnemyFliesSmoothlyBetweenTheSlowPhysicsSteps) {
    GameplayManager* gm = Level(1);
    game::Enemy& enemy = *gm->activeEnemies.front();
    std::vector<engine::Body*> bones = enemy.object().GetComponentsInChildren<engine::Body>();
    ASSERT_FALSE(bones.empty());
    enemy.Die();
    for (engine::Body* bone : bones) bone->AddVelocityChange({3, 4, 0});
    gm->isMiniSlowMoActive = false;
    ASSERT_TRUE(gm->TryStartSlowMotionMode(SlowMoType::ToEnemy));
    ASSERT_FLOAT_EQ(Scale(), 0.1f);
    // A physics step every 12 frames here; every frame in between still shows the body moving.
    engine::Transform& hip = bones.front()->transform();
    int movingFrames = 0;
    engine::Vec3 last = hip.position();
    for (int frame = 0; frame < 60; ++frame) {
        // At a tenth of the speed a frame advances the game by 1/600 s, so 12 frames make up one
        // step of 0.02 s.
        engine().Run(1, FRAME);
        movingFrames += glm::distance(hip.position(), last) > 1e-5f ? 1 : 0;
        last = hip.position();
    }
    // Without smoothing only about 5 of the 60 frames would move, one for each physics step. The
    // limit allows up to 5 still frames.
    EXPECT_GE(movingFrames, 55);
}

}  // namespace
