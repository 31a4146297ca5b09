// The camera rig: the manager's cameras, binding, zoom, shake and damping, and the corridor follower
// measuring a small level of outer walls with real rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/vcam/virtual_camera.h"
#include "fighter_fixture.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/camera_manager.h"
#include "game/core/haptic_manager.h"
#include "tests/e2e/game_harness.h"

namespace {

using engine::Vec3;
using engine::VirtualCamera;
using game::CameraAdjuster;
using game::CameraManager;
using game::CameraState;

class CameraRigTest : public test::FighterFixture {
protected:
    // A virtual camera named after a state, still shaking from the scene so set-up has to calm it.
    VirtualCamera* AddCamera(const char* name, int priority) {
        auto* camera = engine().CreateObject(name)->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->noise.amplitudeGain = 1;
        camera->noise.frequencyGain = 1;
        return camera;
    }
    CameraManager* MakeRig() { return Make<CameraManager>("CameraManager"); }

    // Real seconds until the condition holds, stepping `delta`; -1 when it never does within `limit`.
    float SecondsUntil(const std::function<bool()>& done, float delta, float limit = 10) {
        for (float t = 0; t < limit; t += delta) {
            if (done()) return t;
            Frames(1, delta);
        }
        return -1;
    }
};

TEST_F(CameraRigTest, SetUpMapsCamerasByNameAndCalmsTheirNoise) {
    std::vector<std::string> errors;
    int token = engine::Log::AddListener([&](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
    });
    VirtualCamera* def = AddCamera("Default", 10);
    VirtualCamera* win = AddCamera("Win", 5);
    VirtualCamera* stray = AddCamera("Closeup", 5);
    VirtualCamera* second = AddCamera("Default", 1);
    CameraManager* rig = MakeRig();
    engine::Log::RemoveListener(token);

    EXPECT_EQ(game::RootManager::cameraManager.get(), rig);
    ASSERT_EQ(rig->cameras.size(), 3u);
    EXPECT_EQ(rig->Camera(CameraState::Default), def);  // the first of two
    EXPECT_EQ(rig->Camera(CameraState::Win), win);
    EXPECT_EQ(rig->currentCameraState, CameraState::Default);
    for (VirtualCamera* camera : {def, win, stray, second}) {
        EXPECT_EQ(camera->noise.amplitudeGain, 0);
        EXPECT_EQ(camera->noise.frequencyGain, 0);
        EXPECT_TRUE(camera->noise.realTime);
    }
    // A name that is no state is a scene fault: named in the log and left out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Closeup"), std::string::npos);
    EXPECT_EQ(rig->Camera(CameraState::Fight), nullptr);

    // The haptic pulse's shake reaches the rig through core's hook while the rig lives.
    ASSERT_TRUE(game::HapticManager::cameraShake);
    game::HapticManager::cameraShake(3, 0.4f, 5.5f);
    EXPECT_TRUE(rig->camShaking);
    engine().DestroyImmediate(&rig->object());
    EXPECT_FALSE(game::HapticManager::cameraShake);
    EXPECT_EQ(game::RootManager::cameraManager.get(), nullptr);
}

TEST_F(CameraRigTest, BindingSetsTargetsPrioritiesAndTheModesLens) {
    struct Case {
        const char* what;
        game::GameMode mode;
        CameraState switchTo;
        int defaultPriority, winPriority;
        CameraState live;
        float defaultLens;
    };
    const Case cases[] = {
        {"the live state leaves the priorities", game::GameMode::Leveling, CameraState::Default, 10, 5,
         CameraState::Default, 6},
        {"an arena match widens the lens", game::GameMode::PvP, CameraState::Default, 10, 5,
         CameraState::Default, 7.5f},
        {"another state is switched to", game::GameMode::Leveling, CameraState::Win, 0, 1, CameraState::Win,
         6},
        {"a state without a camera lowers all, keeps the state", game::GameMode::DunkTank, CameraState::Lose,
         0, 0, CameraState::Default, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCamera* def = AddCamera("Default", 10);
        VirtualCamera* win = AddCamera("Win", 5);
        CameraManager* rig = MakeRig();
        game::RootManager::levelManager->gameMode = c.mode;
        engine::SceneObject* owner = engine().CreateObject("Owner");

        rig->BindAllCameras(&owner->transform(), c.switchTo);
        EXPECT_EQ(def->followTarget.get(), owner);
        EXPECT_EQ(win->followTarget.get(), owner);
        EXPECT_EQ(def->priority, c.defaultPriority);
        EXPECT_EQ(win->priority, c.winPriority);
        EXPECT_EQ(rig->currentCameraState, c.live);
        EXPECT_FLOAT_EQ(def->orthographicSize, c.defaultLens);

        for (auto* o : {&def->object(), &win->object(), &rig->object(), owner}) engine().DestroyImmediate(o);
    }
}

TEST_F(CameraRigTest, ANewLevelsTargetIsTakenAtOnceAChangeWithinALevelGlides) {
    VirtualCamera* def = AddCamera("Default", 10);
    def->follow.yDamping = 0.2f;
    CameraManager* rig = MakeRig();
    engine::SceneObject* fighter = engine().CreateObject("Fighter");
    engine::SceneObject* follower = engine().CreateObject("Follower");
    follower->transform().SetPosition({0, 2, 0});
    rig->BindAllCameras(&fighter->transform(), CameraState::Default);
    Frames(2);
    EXPECT_NEAR(def->transform().position().y, 0, 1e-4f);

    rig->BindAllCameras(&follower->transform(), CameraState::Default);
    Frames(1);
    const float y = def->transform().position().y;
    EXPECT_GT(y, 0.01f);
    EXPECT_LT(y, 1.0f);

    // The level (and what the cameras followed) goes; the next one starts far away.
    engine().DestroyImmediate(follower);
    engine::SceneObject* next = engine().CreateObject("NextFollower");
    next->transform().SetPosition({0, -40, 0});
    Frames(1);
    rig->BindAllCameras(&next->transform(), CameraState::Default);
    Frames(1);
    EXPECT_NEAR(def->transform().position().y, -40, 1e-4f);
}

TEST_F(CameraRigTest, ShakeEnvelopeRisesAndFallsOnRealTime) {
    struct Case {
        const char* what;
        float amplitudeFactor;
        float power, duration, speed;
        float frequencyGain, peak, lasts;
    };
    const Case cases[] = {
        {"a haptic pulse", 1, 3, 0.4f, 5.5f, 0.11f, 3, 0.4f},
        {"a hit in enemy slow motion", 7, 7, 0.75f, 5, 0.7f, 8.4f, 0.5625f},
    };
    constexpr float DT = 0.002f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCamera* def = AddCamera("Default", 10);
        CameraManager* rig = MakeRig();
        gm->slowMoCamShakeAmplitude = c.amplitudeFactor;
        engine().SetTimeScale(0.1f);  // the envelope must not slow down

        rig->CameraShake(c.power, c.duration, c.speed);
        EXPECT_TRUE(rig->camShaking);
        EXPECT_NEAR(def->noise.frequencyGain, c.frequencyGain, 1e-5f);

        // The gain, sampled every frame until the envelope ends.
        std::vector<float> gains;
        while (rig->camShaking && gains.size() < 2000) {
            Frames(1, DT);
            gains.push_back(def->noise.amplitudeGain);
        }
        const float lasted = static_cast<float>(gains.size()) * DT;
        EXPECT_NEAR(lasted, c.lasts, 2.5f * DT);
        EXPECT_EQ(def->noise.frequencyGain, 0);
        EXPECT_EQ(gains.back(), 0);

        const auto peakAt = std::max_element(gains.begin(), gains.end());
        EXPECT_NEAR(*peakAt, c.peak, 1e-4f);
        const float rise = 0.1f * c.lasts;
        EXPECT_NEAR(static_cast<float>(peakAt - gains.begin() + 1) * DT, rise, 1.5f * DT);
        // Straight lines up and down: half the peak half-way up and half-way down.
        const float step = c.peak * DT / rise;
        EXPECT_NEAR(gains[static_cast<std::size_t>(rise / 2 / DT) - 1], c.peak / 2, step);
        const float midFall = rise + (c.lasts - rise) / 2;
        EXPECT_NEAR(gains[static_cast<std::size_t>(midFall / DT) - 1], c.peak / 2, step);

        engine().SetTimeScale(1);
        engine().DestroyImmediate(&def->object());
        engine().DestroyImmediate(&rig->object());
    }
}

TEST_F(CameraRigTest, AShakeDuringAShakeIsDroppedAndCancellingOnlySilencesIt) {
    VirtualCamera* def = AddCamera("Default", 10);
    CameraManager* rig = MakeRig();
    rig->CameraShake(3, 0.4f, 5.5f);
    Frames(6);
    rig->CameraShake(9, 1.25f, 6);  // dropped: nothing of it shows
    EXPECT_NEAR(def->noise.frequencyGain, 0.11f, 1e-5f);
    EXPECT_LE(def->noise.amplitudeGain, 3);

    rig->CancelShake();
    EXPECT_EQ(def->noise.frequencyGain, 0);
    EXPECT_TRUE(rig->camShaking);  // the envelope still has to run out
    rig->CameraShake(9, 1.25f, 6);
    EXPECT_EQ(def->noise.frequencyGain, 0);

    const float left = SecondsUntil([&] { return !rig->camShaking; }, FRAME);
    EXPECT_GT(left, 0.2f);
    EXPECT_LT(left, 0.35f);
    // After the envelope the next shake plays in full.
    rig->CameraShake(9, 1.25f, 6);
    EXPECT_NEAR(def->noise.frequencyGain, 0.12f, 1e-5f);
    float peak = 0;
    SecondsUntil(
        [&] {
            peak = std::max(peak, def->noise.amplitudeGain);
            return !rig->camShaking;
        },
        FRAME);
    EXPECT_NEAR(peak, 9, 1e-4f);
}

TEST_F(CameraRigTest, SlowMotionZoomGoesInAndOutOnGameTimeAndCancelRestoresTheModesLens) {
    struct Case {
        const char* what;
        game::GameMode mode;
        bool cancelHalfway;
        float lensAfter;
    };
    const Case cases[] = {
        {"played out", game::GameMode::Leveling, false, 6},
        {"cancelled in a level", game::GameMode::Leveling, true, 6},
        {"cancelled in an arena mode", game::GameMode::HitMultipleTargets, true, 7.5f},
    };
    constexpr float DT = 0.01f;  // real; 0.001 s of game time at the slow-motion scale
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCamera* def = AddCamera("Default", 10);
        CameraManager* rig = MakeRig();
        def->orthographicSize = 6;
        gm->cameraBaseFov = 6;
        game::RootManager::levelManager->gameMode = c.mode;

        rig->CameraFov();
        engine().SetTimeScale(0.1f);
        float smallest = 6;
        float lensAtHalf = 0;
        for (int frame = 1; frame <= 400; ++frame) {  // 4 s real, 0.4 s game
            Frames(1, DT);
            smallest = std::min(smallest, def->orthographicSize);
            if (frame == 150) lensAtHalf = def->orthographicSize;  // 0.15 s of game time
            if (c.cancelHalfway && frame == 75) {
                EXPECT_NEAR(def->orthographicSize, 5.625f, 0.01f);
                rig->CancelCameraFov();
            }
        }
        if (!c.cancelHalfway) {
            EXPECT_NEAR(smallest, 5.25f, 1e-4f);
            EXPECT_NEAR(lensAtHalf, 5.25f, 0.01f);
        }
        EXPECT_FLOAT_EQ(def->orthographicSize, c.lensAfter);

        engine().SetTimeScale(1);
        engine().DestroyImmediate(&def->object());
        engine().DestroyImmediate(&rig->object());
    }
}

TEST_F(CameraRigTest, PlayDampingSettlesInItsTimesAndCancellingMakesTheFollowRigid) {
    VirtualCamera* def = AddCamera("Default", 10);
    CameraManager* rig = MakeRig();
    engine::SceneObject* target = engine().CreateObject("Target");
    rig->BindAllCameras(&target->transform(), CameraState::Default);
    rig->EnableDamping();
    Frames(2);
    // A jump of 10 on both axes: each settles to 1 % in its own time.
    target->transform().SetPosition({10, 10, 0});
    constexpr float DT = 0.005f;
    float xSettled = -1, ySettled = -1;
    for (float t = 0; t < 2 && ySettled < 0; t += DT) {
        const Vec3 p = def->transform().position();
        if (xSettled < 0 && 10 - p.x < 0.1f) xSettled = t;
        if (10 - p.y < 0.1f) ySettled = t;
        Frames(1, DT);
    }
    EXPECT_NEAR(xSettled, CameraManager::FOLLOW_X_SETTLE_TIME, 0.01f);
    EXPECT_NEAR(ySettled, CameraManager::FOLLOW_Y_SETTLE_TIME, 0.01f);

    rig->CancelDamping();
    target->transform().SetPosition({-5, -5, 0});
    Frames(1);
    EXPECT_NEAR(def->transform().position().x, -5, 1e-4f);
    EXPECT_NEAR(def->transform().position().y, -5, 1e-4f);
}

TEST_F(CameraRigTest, TheFightersAimWindowWidensWhileTheFollowerLeadsInAShaft) {
    struct Case {
        const char* what;
        bool follower, newStyle, horizontal;
        float window;
    };
    const Case cases[] = {
        {"following in a shaft", true, true, false, 3.7f},
        {"following in a horizontal corridor", true, true, true, 2.1f},
        {"the cameras on the player", true, false, false, 2.1f},
        {"no follower", false, true, false, 2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::CharMovement& fighter = SpawnPlayer();
        ASSERT_NE(fighter.cameraAdjuster.get(), nullptr);
        EXPECT_EQ(fighter.cameraAdjuster->object().name(), "CameraFollower");
        EXPECT_EQ(fighter.cameraAdjuster->object().parent(), gm->activeLevelWorld.get());
        fighter.cameraAdjuster->isNewStyleActive = c.newStyle;
        fighter.cameraAdjuster->isHorizontalArea = c.horizontal;
        if (!c.follower) engine().DestroyImmediate(&fighter.cameraAdjuster->object());
        fighter.UpdateSlowMoXDistance();
        EXPECT_FLOAT_EQ(fighter.slowMoXDistance, c.window);
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(CameraRigTest, TheStyleAndEnemySlowMotionRebindTheLiveCamera) {
    VirtualCamera* def = AddCamera("Default", 10);
    VirtualCamera* win = AddCamera("Win", 5);
    CameraManager* rig = MakeRig();
    game::CharMovement& fighter = SpawnPlayer();
    GiveGun(fighter);
    gm->player.movement = &fighter;
    gm->player.gameObject = &fighter.object();
    gm->player.rigidBody = fighter.rigidBody;
    gm->cameraBaseFov = rig->levelingCamSize;
    gm->isMiniSlowMoActive = false;
    fighter.isActive = false;  // its own aim tests would end the slow motion at once
    engine::SceneObject* follower = &fighter.cameraAdjuster->object();

    gm->HandleCamera();
    EXPECT_EQ(def->followTarget.get(), follower);
    EXPECT_EQ(win->followTarget.get(), follower);
    gm->HandleCamera(game::CameraStyle::OldStyle);
    EXPECT_EQ(def->followTarget.get(), &fighter.object());
    gm->HandleCamera(game::CameraStyle::NewStyle);

    // The full stage aimed at an enemy: the live camera alone takes the aim point, and zooms in.
    ASSERT_TRUE(gm->TryStartSlowMotionMode(game::SlowMoType::ToEnemy));
    EXPECT_EQ(def->followTarget.get(), fighter.slowMoCameraPos.get());
    EXPECT_EQ(win->followTarget.get(), follower);
    rig->CameraShake(3, 0.4f, 5.5f);
    Frames(30);
    EXPECT_LT(def->orthographicSize, rig->levelingCamSize);

    // Losing the enemy: back on what the style follows (the follower finds no walls here, so the
    // fighter), the lens gliding back to its size within a quarter of a second, the shake silenced.
    const float zoomed = def->orthographicSize;
    gm->TryStopSlowMotionMode(game::SlowMoType::ToEnemy, false);
    EXPECT_EQ(def->followTarget.get(), &gm->cameraTransform()->object());
    Frames(3);
    EXPECT_GT(def->orthographicSize, zoomed);
    EXPECT_LT(def->orthographicSize, rig->levelingCamSize) << "no jump back";
    Frames(15);
    EXPECT_FLOAT_EQ(def->orthographicSize, rig->levelingCamSize);
    EXPECT_EQ(def->noise.frequencyGain, 0);
    EXPECT_EQ(gm->slowMoCamShakeAmplitude, 1);

    // A zoom that starts while the lens glides back picks it up where it is, not from full size.
    rig->CameraFov();
    Frames(4);
    rig->CancelCameraFov();
    Frames(2);
    const float gliding = def->orthographicSize;
    ASSERT_LT(gliding, rig->levelingCamSize);
    rig->CameraFov();
    Frames(1);
    EXPECT_LT(def->orthographicSize, gliding);
}

// ---------------------------------------------------------------- the corridor follower

// A level of outer walls around a stand-in player (a tagged sphere the test moves by hand) and the
// follower as the fighter makes it.
class CorridorFollowerTest : public test::FighterFixture {
protected:
    CorridorFollowerTest() {
        player = engine().CreateObject("Player", gm->activeLevelWorld.get());
        player->SetTag("Player");
        player->SetLayer(engine::Layers::NameToLayer("Player"));
        player->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        gm->player.gameObject = player;
    }

    // An outer-wall box spanning [min, max] in x and y.
    engine::SceneObject* Wall(engine::Vec2 min, engine::Vec2 max, const char* tag = "Untagged") {
        engine::SceneObject* wall =
            Block(tag, {(min.x + max.x) / 2, (min.y + max.y) / 2, 0}, {max.x - min.x, max.y - min.y, 2});
        wall->SetLayer(engine::Layers::NameToLayer("OuterWall"));
        return wall;
    }
    // A closed room with inner edges at the given x and y.
    void Room(float left, float right, float bottom, float top) {
        Wall({left - 3, bottom - 3}, {left, top + 3});
        Wall({right, bottom - 3}, {right + 3, top + 3});
        Wall({left, bottom - 3}, {right, bottom});
        Wall({left, top}, {right, top + 3});
    }
    CameraAdjuster& Follower(Vec3 at) {
        player->transform().SetPosition(at);
        engine::SceneObject* o = engine().CreateObject("CameraFollower", gm->activeLevelWorld.get());
        adjuster = o->AddComponent<CameraAdjuster>();
        Frames(1);
        return *adjuster;
    }
    void MoveTo(Vec3 at, int frames = 1) {
        player->transform().SetPosition(at);
        Frames(frames);
    }

    engine::SceneObject* player = nullptr;
    CameraAdjuster* adjuster = nullptr;
};

TEST_F(CorridorFollowerTest, AShaftsCentreLineLocksOnceThePlayerComesWithinHalfAUnit) {
    Room(-2.5f, 2.5f, -50, 10);  // a 5-wide vertical shaft
    CameraAdjuster& f = Follower({1, 0, 0});
    EXPECT_FALSE(f.isHorizontalArea);
    EXPECT_NEAR(f.horizontalLength, 5, 1e-3f);
    EXPECT_NEAR(f.verticalLength, 60, 1e-3f);

    struct Step {
        float playerX, playerY;
        float viewX;
    };
    // The candidate is measured against the last snapped coordinate, which is the player's until the
    // lock: the lock comes on the frame after the player is within 0.5 of the line.
    const Step steps[] = {
        {1.0f, 0, 1.0f},    // 1 from the centre line: the view keeps the player's x
        {0.6f, -1, 0.6f},   // still too far
        {0.4f, -2, 0.4f},   // within 0.5 now, measured against 0.6
        {0.4f, -3, 0.0f},   // locked onto the centre
        {1.8f, -4, 0.0f},   // held while the player roams the shaft
        {-2.0f, -6, 0.0f},  // nearer the left wall: the same centre line
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.playerX);
        MoveTo({s.playerX, s.playerY, 0});
        EXPECT_NEAR(f.snappedPos.x, s.viewX, 1e-4f);
        EXPECT_NEAR(f.snappedPos.y, s.playerY, 1e-4f);  // along the shaft it follows the player
    }
    // The follower closes on the snapped point at a tenth of a second's pace.
    MoveTo({-2.0f, -6, 0}, 60);
    EXPECT_NEAR(f.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(f.transform().position().y, -6, 1e-3f);
    EXPECT_TRUE(f.isNewStyleActive);
}

TEST_F(CorridorFollowerTest, AHorizontalCorridorHoldsTheViewHalfACorridorOffTheNearerSide) {
    Room(-30, 30, -4, 4);  // 8 high, 60 long: the view sits 2.5 off the nearer floor or ceiling
    CameraAdjuster& f = Follower({0, 1.6f, 0});
    EXPECT_TRUE(f.isHorizontalArea);
    EXPECT_NEAR(f.snappedPos.y, 1.5f, 1e-4f);  // 0.1 off the ceiling's line: locked at once
    MoveTo({3, 1.8f, 0});
    EXPECT_NEAR(f.snappedPos.y, 1.5f, 1e-4f);
    EXPECT_NEAR(f.snappedPos.x, 3, 1e-4f);
    MoveTo({6, -0.5f, 0});  // nearer the floor now: its line lies 3 from the last one, so the player leads
    EXPECT_NEAR(f.snappedPos.y, -0.5f, 1e-4f);
}

TEST_F(CorridorFollowerTest, StyleFollowsThePlayerInOpenRoomsOnlyWhileTheyAreOpen) {
    // A nearly square room wider and taller than 6, opening into a 5-wide shaft below it.
    Wall({-9, 0}, {-5, 14});
    Wall({5, 0}, {9, 14});
    Wall({-5, 10}, {5, 14});
    Wall({-9, -40}, {-2.5f, 0});
    Wall({2.5f, -40}, {9, 0});
    Wall({-2.5f, -44}, {2.5f, -40});
    // From the room's middle: 10 across, up to the ceiling at 10 and down the shaft to -40 — not square.
    CameraAdjuster& f = Follower({0, 5, 0});
    EXPECT_TRUE(f.isNewStyleActive);

    // A floor ledge under the player's column closes the view down to 9.95: square within 0.15.
    engine::SceneObject* ledge = Wall({-0.5f, -0.2f}, {0.5f, 0.05f});
    MoveTo({0, 5, 0});
    EXPECT_NEAR(f.verticalLength, 9.95f, 1e-3f);
    EXPECT_FALSE(f.isNewStyleActive);
    EXPECT_EQ(gm->cameraStyle, game::CameraStyle::OldStyle);

    engine().DestroyImmediate(ledge);
    MoveTo({0, 5, 0});
    EXPECT_TRUE(f.isNewStyleActive);
    EXPECT_EQ(gm->cameraStyle, game::CameraStyle::NewStyle);
}

TEST_F(CorridorFollowerTest, StyleFollowsThePlayerWhenLeftBehindOutsideTheOutlineOrInTheBonusRoom) {
    Room(-2.5f, 2.5f, -50, 10);
    CameraAdjuster& f = Follower({0, 0, 0});
    ASSERT_TRUE(f.isNewStyleActive);

    // A jump of 4 along the shaft leaves the follower behind for a few frames.
    MoveTo({0, -4, 0});
    EXPECT_FALSE(f.isNewStyleActive);
    EXPECT_EQ(gm->cameraStyle, game::CameraStyle::OldStyle);
    MoveTo({0, -4, 0}, 10);
    EXPECT_TRUE(f.isNewStyleActive);

    gm->isInBonusScene = true;
    MoveTo({0, -4, 0});
    EXPECT_FALSE(f.isNewStyleActive);
    gm->isInBonusScene = false;
    MoveTo({0, -4, 0});
    EXPECT_TRUE(f.isNewStyleActive);

    // Far outside the outline no ray finds a wall: a follower that never saw one follows the player.
    CameraAdjuster& lost = Follower({40, 80, 0});
    EXPECT_FALSE(lost.isNewStyleActive);
}

TEST_F(CorridorFollowerTest, ABossInSightWithinReachMakesTheCamerasFollowThePlayer) {
    Room(-12, 12, -12, 12);
    Wall({-12, -12}, {12, -11.5f});  // a flat floor keeps the room from reading as square
    engine::SceneObject* bossObject = engine().CreateObject("Boss", gm->activeLevelWorld.get());
    auto* boss = bossObject->AddComponent<game::Enemy>();
    gm->activeBoss = boss;

    struct Case {
        const char* what;
        Vec3 boss;
        bool blockBetween;
        bool followsPlayer;
    };
    const Case cases[] = {
        {"in sight within 8", {6, 0, 0}, false, true},
        {"beyond 8", {8.5f, 0, 0}, false, false},
        {"an outline block between", {6, 0, 0}, true, false},
    };
    CameraAdjuster& f = Follower({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bossObject->transform().SetPosition(c.boss);
        engine::SceneObject* block = c.blockBetween ? Wall({2.8f, -1}, {3.2f, 1}, "GunBlock") : nullptr;
        MoveTo({0, 0, 0}, 2);
        EXPECT_EQ(f.IsInBossRoom(), c.followsPlayer);
        EXPECT_EQ(f.isNewStyleActive, !c.followsPlayer);
        if (block) engine().DestroyImmediate(block);
    }
}

}  // namespace

namespace {

// The game scene as shipped: its cameras, and the first level filmed through the corridor follower.
TEST(CameraRigInTheGameScene, TheFirstLevelIsFilmedThroughTheFollowerAtTheLevellingLens) {
    test::GameHarness game;
    ASSERT_TRUE(game.RunToGameScene());
    game.Step(3);
    CameraManager* rig = game::RootManager::cameraManager.get();
    game::GameplayManager* gm = game::RootManager::gameplayManager.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(rig->cameras.size(), 4u);
    for (CameraState state : {CameraState::Default, CameraState::Win, CameraState::Lose, CameraState::Fight})
        EXPECT_NE(rig->Camera(state), nullptr) << game::ToString(state);
    EXPECT_TRUE(game::HapticManager::cameraShake);

    VirtualCamera* live = rig->Camera(CameraState::Default);
    EXPECT_TRUE(live->IsLive());
    game::CharMovement* fighter = gm->player.movement.get();
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->cameraAdjuster.get(), nullptr);
    EXPECT_EQ(live->followTarget.get(), &fighter->cameraAdjuster->object());
    EXPECT_FLOAT_EQ(gm->cameraBaseFov, rig->levelingCamSize);

    // The real camera shows it from the +z side at the levelling lens.
    game.Step(30);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, rig->levelingCamSize);
    const Vec3 view = camera->transform().position();
    const Vec3 follower = fighter->cameraAdjuster->transform().position();
    // (Within the damping's lag: the fighter is still settling on its start platform.)
    EXPECT_NEAR(view.x, follower.x + live->followOffset.x, 0.2f);
    EXPECT_NEAR(view.y, follower.y + live->followOffset.y, 0.2f);
    EXPECT_GT(view.z, 0);
}

}  // namespace
