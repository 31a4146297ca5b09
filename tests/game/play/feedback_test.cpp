// In-world feedback: effects, pop-up and floating texts, coins and their bursts, upgrade pickups and the
// debris of demolitions, on the real templates and headless physics. Time is driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "e2e/game_harness.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"
#include "game/combat/char_movement.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/fighter_fixture.h"
#include "game/combat/weight_controller.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::GameplayManager;

class FeedbackTest : public test::FighterFixture {
protected:
    // The scene sets the pop-up text's template; the bare manager here has none of its own.
    FeedbackTest() {
        gm->headShotText = engine().Get<engine::Assets>().LoadTemplate("Prefabs/UtilPrefabs/PopUpText");
    }

    // The player of the level: the fighter, recorded as the level build records it.
    game::CharMovement& Player(Vec3 at = {0, 0, 0}) {
        game::CharMovement& fighter = SpawnPlayer(at);
        fighter.rigidBody->useGravity = false;
        gm->player.movement = &fighter;
        gm->player.gameObject = &fighter.object();
        gm->player.rigidBody = fighter.rigidBody;
        return fighter;
    }
    std::vector<SceneObject*> Named(const std::string& name, SceneObject* under = nullptr) {
        std::vector<SceneObject*> found;
        for (engine::Transform* t : (under ? under : gm->activeLevelWorld.get())->transform().children())
            if (t->object().name() == name) found.push_back(&t->object());
        return found;
    }
    // Demolitions reach the manager the way the game connects them.
    void ListenToDemolitions() {
        engine::FractureEvents::Of(engine()).demolished.Connect(
            gm, [this](const engine::DemolitionEvent& e) { gm->DemolishPerformed(e); });
    }
    int Saved() { return game::PlayerPreferences::Instance().GetCoins(); }
};

TEST_F(FeedbackTest, CoinsCountExactlyInTheLevelAndTheSave) {
    Player();
    // A large coin is worth 100; small ones 4 to 9, both ends reached over enough draws.
    gm->GainCoin({1, 1, 0}, false);
    EXPECT_EQ(gm->activeLevelCollectedCoins, 100);
    EXPECT_EQ(Saved(), 100);

    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int before = gm->activeLevelCollectedCoins;
        const int savedBefore = Saved();
        gm->GainCoin({1, 1, 0}, true);
        const int value = gm->activeLevelCollectedCoins - before;
        EXPECT_EQ(Saved() - savedBefore, value);
        seen.insert(value);
    }
    EXPECT_EQ(*seen.begin(), GameplayManager::SMALL_COIN_MIN);
    EXPECT_EQ(*seen.rbegin(), GameplayManager::SMALL_COIN_MAX_EXCLUSIVE - 1);
    // The balance is in the store at once, not only in the cache.
    EXPECT_EQ(engine().Get<engine::Preferences>().GetInt("coin"), Saved());
}

TEST_F(FeedbackTest, ASmallCoinBurstKicksEachCoinUpAndAsideThenFliesToTheMagnet) {
    game::CharMovement& fighter = Player({0, 0, 0});
    gm->SpawnSmallCoins({3, 2, 0}, 0, 1);
    EXPECT_TRUE(Named("CoinSmall").empty());

    for (const float force : {1.0f, 3.0f}) {
        SCOPED_TRACE(force);
        gm->SpawnSmallCoins({3, 2, 0}, 6, force);
        const auto coins = Named("CoinSmall");
        ASSERT_EQ(coins.size(), 6u);
        for (SceneObject* coin : coins) {
            // In front of the level, clear of the magnet; 1.25 x force up plus 0.5 x force aside.
            EXPECT_FLOAT_EQ(coin->transform().position().z, 2);
            const Vec3 v = coin->GetComponent<engine::Body>()->velocity();
            EXPECT_NEAR(v.z, 0, 1e-5f);
            EXPECT_NEAR(glm::length(engine::Vec2(v.x, v.y - 1.25f * force)), 0.5f * force, 1e-4f);
            engine().DestroyImmediate(coin);
        }
    }

    // Within a second they stop, leave gravity and fly to the player, who gains 4..9 for each.
    gm->SpawnSmallCoins({3, 2, 0}, 5, 1);
    fighter.transform().SetPosition({-1, 1, 0});
    RealSeconds(1.05f);
    for (SceneObject* coin : Named("CoinSmall")) {
        EXPECT_FALSE(coin->GetComponent<engine::Body>()->useGravity);
        EXPECT_TRUE(coin->CompareTag("Untagged"));
    }
    RealSeconds(0.8f);
    EXPECT_TRUE(Named("CoinSmall").empty());
    EXPECT_GE(gm->activeLevelCollectedCoins, 5 * 4);
    EXPECT_LE(gm->activeLevelCollectedCoins, 5 * 9);
}

TEST_F(FeedbackTest, LifetimesFollowTheirClocksInSlowMotion) {
    Player();
    engine().SetTimeScale(0.1f);
    engine::Ref<SceneObject> vfx(gm->SpawnVfx("HitVfx", {1, 0, 0}, 1));
    engine::Ref<SceneObject> pop(gm->SpawnText("HEADSHOT!", {1, 1, 0}));
    engine::Ref<SceneObject> floating(gm->FloatingText("LEVEL CLEARED!", std::nullopt, 3, 1, 0, 0));
    ASSERT_TRUE(vfx && pop && floating);
    // Without a parent the effect stands at the scene's root; the texts live in the level world.
    EXPECT_EQ(vfx->parent(), nullptr);
    EXPECT_EQ(floating->parent(), gm->activeLevelWorld.get());

    // The pop-up text runs on real time: 1.25 s whatever the time scale.
    RealSeconds(1.15f);
    EXPECT_TRUE(pop);
    RealSeconds(0.2f);
    EXPECT_FALSE(pop);
    // The effect lasts 1 s of game time, the floating text 2 s (hold, rise, fade): 10 and 20 real seconds.
    RealSeconds(8.3f);
    EXPECT_TRUE(vfx);
    RealSeconds(1);
    EXPECT_FALSE(vfx);
    RealSeconds(9);
    EXPECT_TRUE(floating);
    RealSeconds(1.2f);
    EXPECT_FALSE(floating);
}

TEST_F(FeedbackTest, ANewPopTakesThePlaceOfTheOneStillShowing) {
    Player();
    engine::Ref<SceneObject> first(gm->SpawnText("HEADSHOT!", {1, 1, 0}));
    RealSeconds(0.3f);
    engine::Ref<SceneObject> second(gm->SpawnText("ARMOR!", {1.1f, 1, 0}));
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponentInChildren<engine::WorldText>()->text, "ARMOR!");
    RealSeconds(1.3f);
    EXPECT_FALSE(second);
}

TEST_F(FeedbackTest, APopByTheSideOfTheViewIsInsideItFromItsFirstFrame) {
    Player();
    SceneObject* camObj = engine().CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    camObj->transform().SetPosition({0, 0, 10});
    camObj->transform().SetEulerAngles({0, 180, 0});
    const float halfView = cam->orthographicSize * cam->aspect();

    // A hit is handled in an update, so the pop is made before it has started: it is placed at once.
    SceneObject* pop = gm->SpawnText("HEADSHOT!", {-halfView, 1, 0});
    auto* label = pop->GetComponentInChildren<engine::WorldText>();
    const float left = label->transform().position().x -
                       label->bounds().extents.x * std::fabs(label->transform().lossyScale().x);
    EXPECT_GE(left, -halfView);
    EXPECT_GT(label->transform().position().z, 3) << "in front of the level";

    // A floating text over a player by the side of the view keeps inside it as it rises.
    game::CharMovement& fighter = Player({halfView, 0, 0});
    SceneObject* floating =
        gm->FloatingText("LEVEL CLEARED!", std::nullopt, 4, 1, 0, 0, &fighter.transform());
    auto* words = floating->GetComponentInChildren<engine::WorldText>();
    for (int frame = 0; frame < 30; ++frame) {
        const float right = words->transform().position().x +
                            words->bounds().extents.x * std::fabs(words->transform().lossyScale().x);
        EXPECT_LE(right, halfView) << "frame " << frame;
        EXPECT_GT(words->transform().position().z, 3) << "frame " << frame;
        Frames(1);
    }
}

TEST_F(FeedbackTest, AFloatingTextAppearsOverItsTargetAndRisesBySixthsOfItsOffset) {
    game::CharMovement& fighter = Player({1, 2, 0});
    SceneObject* text = gm->FloatingText("3 Left!", engine::Color(0, 1, 0, 1), 4, 1, 0.5f, 2.4f);
    ASSERT_NE(text, nullptr);
    auto* label = text->GetComponentInChildren<engine::WorldText>();
    EXPECT_FLOAT_EQ(label->fontSize, 4);
    EXPECT_EQ(label->text, "3 Left!");
    EXPECT_FLOAT_EQ(label->color.a, 0);  // hidden until its delay is over
    // It does not follow the fighter.
    fighter.transform().SetPosition({-2, 0, 0});
    RealSeconds(0.5f + 0.5f + 1);  // delay, hold, rise
    EXPECT_NEAR(text->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(text->transform().position().y, 2 + 2.4f + 2.4f / 6, 0.02f);
    EXPECT_FLOAT_EQ(label->color.g, 1);
    EXPECT_NEAR(label->color.a, 1, 1e-4f);
    RealSeconds(0.45f);
    EXPECT_GT(text->transform().position().y, 2 + 2.4f + 2.4f / 6 + 0.2f);
    EXPECT_LT(label->color.a, 0.3f);
}

TEST_F(FeedbackTest, UpgradePickupsFollowTheRemoteHitPointSwitch) {
    for (const bool hp : {true, false}) {
        gm->isHpUpgradeActive = hp;
        std::set<game::UpgradeType> drawn;
        for (int i = 0; i < 60; ++i) {
            SceneObject* pickup = gm->SpawnCollectibleUpgrade({0, 2, 0});
            ASSERT_NE(pickup, nullptr);
            drawn.insert(pickup->GetComponent<game::CollectibleUpgrade>()->upgradeType);
            engine().DestroyImmediate(pickup);
        }
        const std::set<game::UpgradeType> expected{game::UpgradeType::Damage, game::UpgradeType::MaxAmmo,
                                                   hp ? game::UpgradeType::HP : game::UpgradeType::Reload};
        EXPECT_EQ(drawn, expected) << "hit-point upgrades " << hp;
    }
    // It hops once and comes down where it appeared.
    SceneObject* pickup = gm->SpawnCollectibleUpgrade({0, 2, 0});
    RealSeconds(0.5f);
    EXPECT_GT(pickup->transform().position().y, 2.5f);
    RealSeconds(0.6f);
    EXPECT_NEAR(pickup->transform().position().y, 2, 1e-4f);
}

TEST_F(FeedbackTest, TheDebrisOfADemolitionByTag) {
    ListenToDemolitions();
    struct Case {
        const char* tag;
        float z;
        float enemyHitRatio;
        bool gravity;
    };
    // The source has no gravity of its own: only a rope's pieces are given it back.
    const Case cases[] = {
        {"Glass", 0.1f, 0.2f, false},
        {"Rope", 0.1f, 0, true},
        {"BendWall", 2, 0, false},
        {"Untagged", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SceneObject* source = Block(c.tag, {1, 3, 0}, {1, 2, 0.2f});
        source->AddComponent<engine::Body>()->useGravity = false;
        auto* fracture = source->AddComponent<engine::Fracturable>();
        fracture->useGravity = false;
        fracture->cellsX = 2;
        fracture->cellsY = 2;
        Frames(1);
        ASSERT_TRUE(fracture->Demolish());
        ASSERT_EQ(fracture->fragments().size(), 4u);
        std::vector<engine::Ref<SceneObject>> pieces;
        for (const auto& fragment : fracture->fragments()) {
            SceneObject& piece = fragment->object();
            pieces.emplace_back(&piece);
            EXPECT_EQ(piece.tag(), "Debris");
            EXPECT_FLOAT_EQ(piece.transform().position().z, c.z);
            auto* weight = piece.GetComponent<game::WeightController>();
            ASSERT_NE(weight, nullptr);
            EXPECT_EQ(weight->spawnPos, Vec3(1, 3, 0));
            EXPECT_FLOAT_EQ(weight->enemyHitRatio, c.enemyHitRatio);
            auto* body = piece.GetComponent<engine::Body>();
            EXPECT_EQ(body->constraints, engine::Freeze::PositionZ);
            EXPECT_TRUE(body->interpolate);
            EXPECT_EQ(body->useGravity, c.gravity);
        }
        // They linger 1.4 to 2 s, shrink and go.
        RealSeconds(1.35f);
        for (const auto& piece : pieces) EXPECT_TRUE(piece);
        RealSeconds(1);
        for (const auto& piece : pieces) EXPECT_FALSE(piece);
    }

    // A demolition that leaves no pieces takes its object away.
    SceneObject* bare = Block("Glass", {0, 0, 0});
    engine::Ref<SceneObject> bareRef(bare);
    engine::DemolitionEvent empty;
    empty.body = bare->AddComponent<engine::Fracturable>();
    empty.tag = "Glass";
    gm->DemolishPerformed(empty);
    Frames(1);
    EXPECT_FALSE(bareRef);
}

TEST_F(FeedbackTest, TearingTheLevelDownBeforeTimersFireNeitherCrashesNorActs) {
    ListenToDemolitions();
    Player();
    gm->SpawnSmallCoins({2, 2, 0}, 8, 1);
    gm->SpawnText("ARMOR!", {1, 1, 0});
    gm->FloatingText("UPGRADED!", std::nullopt, 3, 1, 0.3f, 0);
    gm->SpawnCollectibleUpgrade({1, 1, 0});
    SceneObject* pane = Block("Glass", {1, 3, 0}, {1, 2, 0.2f});
    pane->AddComponent<engine::Body>();
    pane->AddComponent<engine::Fracturable>()->Demolish();
    Frames(2);

    const int saved = Saved();
    engine().Destroy(gm->activeLevelWorld.get());
    Frames(1);
    gm->activeLevelWorld = engine().CreateObject("NextLevelWorld");
    RealSeconds(4);
    EXPECT_EQ(gm->activeLevelCollectedCoins, 0);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(gm->activeLevelWorld->childCount(), 0);
}

TEST(FeedbackInTheGame, TheGameSceneTurnsEveryDemolitionIntoDebris) {
    test::GameHarness game;
    ASSERT_TRUE(game.booted());
    ASSERT_TRUE(game.RunToGameScene());
    game.Step(3);
    GameplayManager* gm = game::RootManager::gameplayManager.get();
    ASSERT_TRUE(gm && gm->activeLevelWorld);
    SceneObject* pane = game.engine().CreateObject("Pane", gm->activeLevelWorld.get());
    pane->SetTag("Glass");
    pane->AddComponent<engine::BoxCollider>();
    auto* fracture = pane->AddComponent<engine::Fracturable>();
    game.Step(1);
    ASSERT_TRUE(fracture->Demolish());
    ASSERT_FALSE(fracture->fragments().empty());
    for (const auto& piece : fracture->fragments()) {
        EXPECT_TRUE(piece->object().CompareTag("Debris"));
        EXPECT_FLOAT_EQ(piece->object().GetComponent<game::WeightController>()->enemyHitRatio, 0.2f);
    }
}

}  // namespace
