// Enemies with the play state around them: the attack and its cooldown on real time, the projectile
// the throw releases, the boss's chest and the bonus portal after the last death.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/preferences.h"
#include "game/combat/animation_event_controller.h"
#include "game/combat/char_animator.h"
#include "game/combat/enemy.h"
#include "game/combat/projectile.h"
#include "game/core/animation_manager.h"
#include "game/core/boot.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace {

using engine::Vec3;

class EnemyAttackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Random::Seed(4);
        game::ResetGameStatics();
        engine.AddService<engine::Preferences>();
        engine.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
        engine.CreateObject("Scheduler")->AddComponent<game::AnimationManager>();
        engine.CreateObject("Levels")->AddComponent<game::LevelManager>();
        gm = engine.CreateObject("Play")->AddComponent<game::GameplayManager>();
        engine.Run(2, 0.01f);  // the first level is built a frame after the scene starts
        // An empty world of our own far from that level, so that only what the enemies spawn is in it
        // and nothing of the level stands between them and the player.
        world = engine.CreateObject("World");
        world->transform().SetPosition({200, 0, 0});
        gm->activeLevelWorld = world;
        // A stand-in for the fighter: the enemies only look for its tag and its collider.
        player = engine.CreateObject("Player");
        player->SetTag("Player");
        player->AddComponent<engine::Body>()->isKinematic = true;
        player->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        gm->player = {};
        gm->player.gameObject = player;
    }
    void TearDown() override {
        game::ResetGameStatics();
        engine::Log::SetQuiet(false);
    }

    game::Enemy* Spawn(const char* path, Vec3 at, bool boss = false) {
        auto& assets = engine::Assets::Get();
        engine::SceneObject* made = engine::Instantiate(
            assets.LoadTemplate(path), world->transform().position() + at, engine::Quat(1, 0, 0, 0), world);
        auto* enemy = made->GetComponent<game::Enemy>();
        enemy->isBoss = boss;
        auto* bar = engine::Instantiate(assets.LoadTemplate("Mats-Shader/NewHpBar/HealthBar"), made)
                        ->GetComponent<game::HPBarController>();
        enemy->hpBar =
            bar->SetUpHpBar(enemy->InitHp(), {1, 0, 0, 1}, game::Enemy::HP_BAR_OFFSET_Y, boss, "", false);
        enemy->SetupEnemy();
        gm->activeEnemies.emplace_back(enemy);
        return enemy;
    }
    int CountInWorld(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < world->childCount(); ++i) n += world->GetChild(i)->name() == name ? 1 : 0;
        return n;
    }
    // Runs until `done` or `seconds` of real time; returns the real time it took.
    float RunUntil(const std::function<bool()>& done, float seconds, float delta = 0.01f) {
        float t = 0;
        while (t < seconds && !done()) {
            engine.Step(delta);
            t += delta;
        }
        return t;
    }

    engine::Engine engine;
    game::GameplayManager* gm = nullptr;
    engine::SceneObject* world = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(EnemyAttackTest, AnArmedEnemyThrowsAtAPlayerInReachThenCoolsDownOnRealTime) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-1-1", {0, 0, 0});
    EXPECT_EQ(enemy->damage, 70);
    const Vec3 centre = enemy->enemyCenterTransform->transform().position();
    player->transform().SetPosition(centre + Vec3(3, 1, 0));
    engine.Step(0.01f);
    EXPECT_FALSE(enemy->isAttackCooldownActive) << "not armed yet";

    enemy->damage = 130;
    enemy->EnableAttackMode();
    EXPECT_TRUE(enemy->hpBar->object().activeSelf());
    engine.Step(0.01f);
    const double attackedAt = engine.time().unscaledTime;
    EXPECT_TRUE(enemy->isAttackCooldownActive);
    EXPECT_EQ(enemy->animator->currentAnimationType, game::AnimationType::Hook);
    EXPECT_TRUE(enemy->hpBar->warningSign->activeSelf());

    // The clip's Shoot event releases one projectile under the level world.
    RunUntil([&] { return CountInWorld("EnemyProjectile1") > 0; }, 1);
    ASSERT_EQ(CountInWorld("EnemyProjectile1"), 1);
    engine::SceneObject* shot = world->Find("EnemyProjectile1");
    ASSERT_NE(shot->GetComponent<game::Projectile>(), nullptr);
    EXPECT_EQ(shot->GetComponent<game::Projectile>()->damage, 130) << "it carries the enemy's damage";
    const Vec3 start = shot->transform().position();
    EXPECT_NEAR(glm::length(start - centre), game::Enemy::PROJECTILE_SPAWN_OFFSET, 0.05f);
    engine.Run(50, 0.01f);
    EXPECT_GT(glm::dot(shot->transform().position() - start, player->transform().position() - centre), 0)
        << "it flies toward the player";

    // 2.5 s of real time in all from the start of the attack; then the next throw.
    RunUntil([&] { return !enemy->isAttackCooldownActive; }, 5);
    EXPECT_NEAR(engine.time().unscaledTime - attackedAt, enemy->attackingSpeed, 0.03);
    RunUntil([&] { return CountInWorld("EnemyProjectile1") > 1; }, 1);
    EXPECT_EQ(CountInWorld("EnemyProjectile1"), 2);

    // Spent at the end of its 10-unit flight (3 units a second of game time).
    engine::Ref<engine::SceneObject> first(shot);
    engine.Run(400, 0.01f);
    EXPECT_FALSE(first);
}

TEST_F(EnemyAttackTest, SlowMotionStretchesTheCooldownAndNothingOutsideTheWindowIsAttacked) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-3-1", {0, 0, 0});
    const Vec3 centre = enemy->enemyCenterTransform->transform().position();
    player->transform().SetPosition(centre + Vec3(1, 1, 0));  // inside the 2 m sphere
    enemy->EnableAttackMode();
    engine.Run(20, 0.01f);
    EXPECT_FALSE(enemy->isAttackCooldownActive);
    // In slow motion: the cooldown stretches to one and a half times on real time.
    gm->slowMoType = game::SlowMoType::ToEnemy;
    engine.SetTimeScale(0.1f);
    player->transform().SetPosition(centre + Vec3(-3, 0, 0));
    engine.Step(0.2f);  // one physics step to see the player where it is now
    ASSERT_TRUE(enemy->isAttackCooldownActive);
    const double attackedAt = engine.time().unscaledTime;
    RunUntil([&] { return !enemy->isAttackCooldownActive; }, 6);
    EXPECT_NEAR(engine.time().unscaledTime - attackedAt, enemy->attackingSpeed * 1.5f, 0.03);

    // A celebrating enemy holds its fire.
    enemy->Win();
    engine.Run(20, 0.01f);
    EXPECT_FALSE(enemy->isAttackCooldownActive);
}

TEST_F(EnemyAttackTest, ABossLeavesAChestAndTheLastDeathOpensTheBonusPortalOnItsLevels) {
    // Level 1: the portal comes on levels where level mod 5 is bonusPortalLevel.
    struct Case {
        int portalLevel;
        int portals;
    };
    for (Case c : {Case{1, 1}, Case{2, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.portalLevel);
        for (int i = world->childCount() - 1; i >= 0; --i) engine.DestroyImmediate(world->GetChild(i));
        gm->activeEnemies.clear();
        gm->bonusPortalLevel = c.portalLevel;
        game::Enemy* boss = Spawn("Prefabs/Enemy/Boss1", {0, 0, 0}, true);
        game::Enemy* other = Spawn("Prefabs/Enemy/Enemy-1-2", {3, 0, 0});
        boss->Die();
        // The play state takes the dead out of its list; the portal waits for the last one.
        std::erase_if(gm->activeEnemies, [&](const engine::Ref<game::Enemy>& e) { return e.get() == boss; });
        EXPECT_EQ(CountInWorld("BonusPortal"), 0);
        EXPECT_EQ(CountInWorld("TreasureChest"), 0) << "the chest comes a moment later";
        engine.Run(40, 0.01f);
        EXPECT_EQ(CountInWorld("TreasureChest"), 1);
        other->Die();
        EXPECT_EQ(CountInWorld("BonusPortal"), c.portals);
        EXPECT_EQ(CountInWorld("TreasureChest"), 1) << "only bosses leave one";
    }
}

TEST_F(EnemyAttackTest, ABossChestIsNotLeftForALevelTornDownBeforeItCame) {
    game::Enemy* boss = Spawn("Prefabs/Enemy/Boss1", {0, 0, 0}, true);
    boss->Die();
    // The level goes within the chest's moment, and the next one is already built.
    engine.Destroy(world);
    engine::SceneObject* next = engine.CreateObject("NextWorld");
    gm->activeLevelWorld = next;
    engine.Run(60, 0.01f);
    engine::SceneObject* chest = engine.FindByName("TreasureChest");
    EXPECT_TRUE(!chest || chest->destroyPending()) << "a chest of the old level came up in the next one";
}

}  // namespace

TEST_F(EnemyAttackTest, ThePlayersFootstepsLeaveFadingPrintsUnderTheRightFoot) {
    engine::SceneObject* body = engine.CreateObject("Walker");
    engine::SceneObject* left = engine.CreateObject("LeftFoot");
    engine::SceneObject* right = engine.CreateObject("RightFoot");
    left->transform().SetPosition({-0.2f, 0.05f, 0});
    right->transform().SetPosition({0.2f, 0.05f, 0});
    left->transform().SetEulerAngles({0, 0, 40});  // a turned foot still leaves an upright print
    auto* steps = body->AddComponent<game::AnimationEventController>();
    steps->leftF = left;
    steps->rightF = right;

    auto prints = [&] {
        std::vector<engine::SceneObject*> found;
        for (auto* look : engine.FindComponents<engine::MeshRenderer>()) {
            engine::SceneObject* root = look->object().parent();
            if (root && root->name() == "fPrefab" && !root->destroyPending()) found.push_back(root);
        }
        return found;
    };
    steps->FeetTouch(1);
    EXPECT_TRUE(prints().empty()) << "only the player's character leaves prints";

    steps->isPlayer = true;
    steps->FeetTouch(1);
    steps->FeetTouch(0);
    steps->FeetTouch(2);
    auto made = prints();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0]->transform().position().x, -0.2f, 1e-4f);
    EXPECT_NEAR(made[1]->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(made[2]->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(engine::AngleBetween(made[0]->transform().rotation(), engine::Quat(1, 0, 0, 0)), 0, 1e-3f);
    engine.Run(130, 0.02f);
    EXPECT_EQ(prints().size(), 3u) << "still fading";
    engine.Run(20, 0.02f);
    EXPECT_TRUE(prints().empty()) << "gone once faded";
}
