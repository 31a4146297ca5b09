/*
 * Boots a two-scene engine with an SDK whose start-up delay can be set, and checks how loading
 * time, the remote record file and the persistent loader work together. A test may first write the
 * JSON file, then builds the engine, loads scene 0 directly and steps frames until scene 1 is
 * active. The fetched records are static members of the loader, so they outlive a single engine
 * and are reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "game/core/loading_controller.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/sdk/tamrel_kit.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// SetUp leaves the engine unbuilt because the SDK delay differs between tests. Each test must call
// MakeEngine before it uses the engine; those with a remote file write it first, so it is in place
// whenever the SDK reads it.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        RemoteConfigsLoader::ResetForNewRun();
        TamrelKit::ResetForNewRun();
        // The test name keeps the directories of different tests apart, so one test's remote file
        // cannot configure another. The removal below clears what an aborted run of the same test
        // left behind, and the directory must exist because an ofstream does not create it.
        dir = std::filesystem::temp_directory_path() /
              ("recoil-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        RemoteConfigsLoader::ResetForNewRun();
        TamrelKit::ResetForNewRun();
        std::filesystem::remove_all(dir);
    }

    // A delay of 0 lets the SDK report during the first step, while 3 holds the report back for
    // three seconds. The scenes are only registered here, so nothing loads until a test asks for
    // scene 0.
    void MakeEngine(float initDelay) {
        engine = std::make_unique<engine::Engine>();
        engine->AddService<engine::Preferences>();
        engine::SdkOptions options;
        options.dataDir = dir;
        options.initDelaySeconds = initDelay;
        engine->AddService<engine::Sdk>(*engine, options);
        engine->RegisterScene(0, "Loading", [](engine::Engine& e) {
            e.CreateObject("RemoteConfigsLoader")->AddComponent<RemoteConfigsLoader>();
            e.CreateObject("LoadingController")->AddComponent<LoadingController>();
        });
        engine->RegisterScene(1, "Game", [](engine::Engine& e) { e.CreateObject("GameRoot"); });
    }
    void WriteRemote(const std::string& text) { std::ofstream(dir / "remote-config.json") << text; }

    // Runs until the game scene is active; returns the real time at which it loaded.
    double RunToGameScene(int maxFrames = 60 * 10) {
        // The cap of 600 frames, ten simulated seconds, stops a stuck load from hanging the test.
        // Reaching the cap is not reported, so a caller that depends on the game scene has to
        // check activeScene() itself.
        for (int i = 0; i < maxFrames && engine->activeScene() != 1; ++i) engine->Step(kFrame);
        return engine->time().unscaledTime;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(StartupTest, SdkAlreadyInitialisedEndsAfterTheMinimumSecond) {
    MakeEngine(0.0f);
    engine->Step(kFrame);  // the SDK reports before the controller subscribes
    ASSERT_TRUE(engine->FindService<engine::Sdk>()->initialized());
    engine->LoadSceneNow(0);
    auto* controller = engine->FindComponent<LoadingController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->sdkReported());  // called at once on subscription
    double start = engine->time().unscaledTime;
    double loadedAt = RunToGameScene();
    EXPECT_EQ(engine->activeScene(), 1);
    EXPECT_GE(loadedAt - start, 1.0);
    // The slack is one 0.1 s loading step plus two frames, which puts the limit at about 1.133 s.
    EXPECT_LT(loadedAt - start, 1.0 + 0.1 + 2 * kFrame);
    EXPECT_TRUE(engine::Log::Contains("LOADING STARTED..."));
    // The loader survives the scene change and the controller does not.
    EXPECT_NE(engine->FindComponent<RemoteConfigsLoader>(), nullptr);
    EXPECT_EQ(engine->FindComponent<LoadingController>(), nullptr);
}

TEST_F(StartupTest, LateSdkKeepsTheBarFullAndLoadsAtTheNextStep) {
    MakeEngine(3.0f);
    engine->LoadSceneNow(0);
    engine::Ref<LoadingController> controller(engine->FindComponent<LoadingController>());
    engine->RunUntil([&] { return engine->time().unscaledTime >= 1.0; }, 600, kFrame);
    // Half a bar after one second, in steps of 0.05, means one step about every 0.1 s. The
    // tolerance allows one step either way plus rounding.
    EXPECT_NEAR(controller->LoadingProgress(), 0.5f, 0.051f);
    engine->RunUntil([&] { return engine->time().unscaledTime >= 2.5; }, 600, kFrame);
    float atTwoAndAHalf = controller->LoadingProgress();
    EXPECT_GT(atTwoAndAHalf, 1.0f);  // 20 single-precision steps of 0.05 pass 1 by a rounding step
    EXPECT_LT(atTwoAndAHalf, 1.0001f);
    double loadedAt = RunToGameScene();
    EXPECT_EQ(engine->activeScene(), 1);
    // The bar has been full since about two seconds, so only the SDK's report at three seconds can
    // release the scene.
    EXPECT_GE(loadedAt, 3.0);
    EXPECT_LT(loadedAt, 3.0 + 0.1 + 2 * kFrame);
}

TEST_F(StartupTest, RecordsReadDefaultsUntilFetchedAndPartialValuesOverrideOnlyTheirFields) {
    // Only three fields are given. slowMoAmount goes from 0.1 to 0.2, while miniSlowMoAmount in
    // the same record keeps 0.25 and the absent Balancing6 record keeps its defaults.
    WriteRemote(R"({"Balancing2": {"slowMoAmount": 0.2, "maxReviveCount": -1},
                    "Balancing5": {"arenaEnterUnlockLevel": 7}})");
    MakeEngine(0.0f);
    engine->LoadSceneNow(0);
    // Before the fetch every reader sees the defaults.
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.slowMoAmount, 0.1f);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance5Config.arenaDmgMultiplier, 0.03f);
    RunToGameScene();
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.slowMoAmount, 0.2f);
    EXPECT_EQ(RemoteConfigsLoader::balance2Config.maxReviveCount, -1);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.miniSlowMoAmount, 0.25f);
    EXPECT_EQ(RemoteConfigsLoader::balance5Config.arenaEnterUnlockLevel, 7);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance5Config.arenaDmgMultiplier, 0.03f);
    EXPECT_TRUE(RemoteConfigsLoader::balance6Config.isThereBoss);
}

TEST_F(StartupTest, MalformedRemoteFileMeansDefaults) {
    WriteRemote("{ this is not json");
    MakeEngine(0.0f);
    engine->LoadSceneNow(0);
    RunToGameScene();
    // A parse failure must not block start-up: the game scene is still reached.
    EXPECT_EQ(engine->activeScene(), 1);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.slowMoAmount, 0.1f);
    EXPECT_EQ(RemoteConfigsLoader::balance5Config.arenaEnterUnlockLevel, 11);
}

TEST_F(StartupTest, WrongTypedRemoteValueKeepsItsDefault) {
    // A wrong type costs only its own field: the string falls back to 1, while the valid 4 beside
    // it is taken.
    WriteRemote(R"({"Balancing3": {"numDailyFreePrize": "lots", "bonusPortalLevel": 4}})");
    MakeEngine(0.0f);
    engine->LoadSceneNow(0);
    RunToGameScene();
    EXPECT_EQ(RemoteConfigsLoader::balance3Config.numDailyFreePrize, 1);
    EXPECT_EQ(RemoteConfigsLoader::balance3Config.bonusPortalLevel, 4);
}

// Misspelt names are ignored but said once each; counts, levels and factors cannot go below zero,
// while the fields that give negative values a meaning keep them.
TEST_F(StartupTest, UnknownNamesAreWarnedOnceAndNegativeCountsRefused) {
    // Refused negatives fall back to their defaults: enemyHPMultiplier, gravityMultiplier and
    // numDailyFreePrize to 1, shopUnlockLevel to 3. The -1 of maxReviveCount and the -5 of
    // bonusPortalLevel are kept as they are.
    WriteRemote(R"({"Balancng2": {"slowMoAmount": 0.5},
                    "Balancing": {"economyMultplier": 2, "enemyHPMultiplier": -1, "bossHPMultiplier": 2},
                    "Balancing2": {"maxReviveCount": -1, "gravityMultiplier": -3},
                    "Balancing3": {"bonusPortalLevel": -5, "numDailyFreePrize": -2},
                    "Balancing4": {"shopUnlockLevel": -1}})");
    MakeEngine(0.0f);
    engine->LoadSceneNow(0);
    RunToGameScene();
    // Counts log entries that contain the text, not occurrences within an entry. Expecting exactly
    // 1 catches both a missing and a repeated warning, and SetUp has cleared the log of earlier
    // tests.
    auto count = [](const std::string& needle) {
        int n = 0;
        for (const auto& e : engine::Log::Recent()) n += e.text.find(needle) != std::string::npos ? 1 : 0;
        return n;
    };
    // Checked before the extra fetch below, because only the warnings about names are expected to
    // stay single after it.
    EXPECT_EQ(count("Balancing.enemyHPMultiplier is -1, expected at least 0"), 1);
    // Records may be fetched again by anyone who asks; the warnings about names stay single.
    (void)TamrelKit::GetItemOrDefault<Balancing>();
    EXPECT_EQ(count("no record \"Balancng2\""), 1);
    EXPECT_EQ(count("Balancing has no field \"economyMultplier\""), 1);
    const auto& b = RemoteConfigsLoader::balanceConfig;
    EXPECT_FLOAT_EQ(b.economyMultiplier, 1);
    EXPECT_FLOAT_EQ(b.enemyHPMultiplier, 1);
    EXPECT_FLOAT_EQ(b.bossHPMultiplier, 2);
    EXPECT_EQ(RemoteConfigsLoader::balance2Config.maxReviveCount, -1);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.gravityMultiplier, 1);
    EXPECT_FLOAT_EQ(RemoteConfigsLoader::balance2Config.slowMoAmount, 0.1f);
    EXPECT_EQ(RemoteConfigsLoader::balance3Config.bonusPortalLevel, -5);
    EXPECT_EQ(RemoteConfigsLoader::balance3Config.numDailyFreePrize, 1);
    EXPECT_EQ(RemoteConfigsLoader::balance4Config.shopUnlockLevel, 3);
}

TEST_F(StartupTest, ASecondLoaderDestroysItselfAndInitializeRunsOnce) {
    MakeEngine(0.0f);
    engine->LoadSceneNow(0);
    RemoteConfigsLoader* first = RemoteConfigsLoader::Instance();
    ASSERT_NE(first, nullptr);
    RunToGameScene();
    engine->LoadSceneNow(0);  // the start-up scene again: its loader goes, the held one stays
    // This step lets the second loader's removal take effect before the count; the pointer check
    // alone would not reveal a leftover duplicate.
    engine->Step(kFrame);
    EXPECT_EQ(RemoteConfigsLoader::Instance(), first);
    EXPECT_EQ(engine->FindComponents<RemoteConfigsLoader>().size(), 1u);
}

}  // namespace
