// Enemies on the real templates: hit points and damage by level, the attack window and the line of
// fire against real colliders, hits and death acting once, the patrol, and the celebration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/armor.h"
#include "game/combat/char_animator.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/ui/hp_bar_controller.h"

namespace {

using engine::Vec3;

// Each test gets its own fixture object, so the engine member below starts with no objects from
// another test. The fixed seed makes random draws repeat from run to run; the patrol test still
// checks ranges and not one drawn value.
class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Random::Seed(5);
        engine.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // An enemy as level building leaves it: spawned, given its bar, set up.
    game::Enemy* Spawn(const std::string& path, Vec3 at, int hp, bool boss = false) {
        // isBoss and hpBar are filled in before SetupEnemy, so the setup finds both in place. The
        // boss flag goes to the bar as well as to the enemy, and a caller who loads a boss
        // template has to pass it, since nothing here reads it from the path.
        auto& assets = engine::Assets::Get();
        engine::SceneObject* made =
            engine::Instantiate(assets.LoadTemplate(path), at, engine::Quat(1, 0, 0, 0));
        auto* enemy = made->GetComponent<game::Enemy>();
        enemy->isBoss = boss;
        auto* bar = engine::Instantiate(assets.LoadTemplate("Mats-Shader/NewHpBar/HealthBar"), made)
                        ->GetComponent<game::HPBarController>();
        enemy->hpBar = bar->SetUpHpBar(hp, {1, 0, 0, 1}, game::Enemy::HP_BAR_OFFSET_Y, boss, "", false);
        enemy->SetupEnemy();
        return enemy;
    }

    // The tag doubles as the object's name. The box has a collider but no body, so it stays where
    // it is put unless the test moves it.
    engine::SceneObject* Box(const char* tag, Vec3 at, Vec3 size) {
        engine::SceneObject* o = engine.CreateObject(tag);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    engine::Engine engine;
};

TEST_F(EnemyTest, HitPointsByLevelAndBossFlag) {
    game::Enemy* enemy = engine.CreateObject("E")->AddComponent<game::Enemy>();
    struct Case {
        int level;
        bool boss;
        float multiplier;
        int hp;
    };
    // Results come in whole tens: level 1 gives 160, and times 0.33 that is 52.8, which becomes
    // 50. The multiplier scales the figure for the level, as 500 at level 8 becomes 1000 with 2.
    // The pairs 32 and 90, and 40 and 100 for the boss, give equal results and so pin the upper
    // limits.
    const Case cases[] = {
        {1, false, 1, 160},   {1, true, 1, 160},    {1, false, 1.5f, 240}, {1, true, 0.33f, 50},
        {2, false, 1, 290},   {5, false, 1, 350},   {5, true, 1, 1330},    {6, false, 1, 440},
        {8, false, 1, 500},   {8, false, 2, 1000},  {10, true, 1, 2000},   {11, false, 1, 940},
        {20, false, 1, 1500}, {32, false, 1, 2250}, {90, false, 1, 2250},  {40, true, 1, 9000},
        {100, true, 1, 9000},
    };
    for (const Case& c : cases) {
        enemy->isBoss = c.boss;
        EXPECT_EQ(enemy->HpFor(c.level, c.multiplier), c.hp)
            << "level " << c.level << (c.boss ? " boss" : "") << " x" << c.multiplier;
    }
}

TEST_F(EnemyTest, DamageByLevelGrowsOnlyWithTheHitPointUpgrade) {
    game::Enemy* enemy = engine.CreateObject("E")->AddComponent<game::Enemy>();
    // Without the upgrade flag the level has no effect: levels 1 and 40 both give the base of 70.
    EXPECT_EQ(enemy->DamageFor(1, 70, false, 1), 70);
    EXPECT_EQ(enemy->DamageFor(40, 70, false, 1), 70);
    EXPECT_EQ(enemy->DamageFor(40, 70, false, 1.5f), 100) << "105 rounds half to even";
    // With the upgrade the figures fit base * (1 + level / 10), rounded to tens with halves going
    // to the even ten. Level 10 gives 70 * 2 = 140, and level 5 gives 70 * 1.5 = 105, which
    // becomes 100. The added part stops at 5.5, so level 60 gives 70 * 6.5 = 455, which becomes
    // 460, and level 500 gives the same.
    EXPECT_EQ(enemy->DamageFor(10, 70, true, 1), 140);
    EXPECT_EQ(enemy->DamageFor(5, 70, true, 1), 100);
    EXPECT_EQ(enemy->DamageFor(60, 70, true, 1), 460) << "at most 5.5 doublings";
    EXPECT_EQ(enemy->DamageFor(500, 70, true, 1), 460);
    // Without the play state the first level and the default base apply.
    EXPECT_EQ(enemy->InitDamage(), 70);
    EXPECT_EQ(enemy->InitHp(), 160);
}

TEST_F(EnemyTest, AttackWindowIsABoxMinusASphere) {
    game::Enemy* enemy = engine.CreateObject("E")->AddComponent<game::Enemy>();
    // The enemy stands away from the origin so that a check on absolute positions instead of the
    // offset between the two would fail.
    const Vec3 e{10, 5, 0};
    struct Case {
        Vec3 offset;
        bool attacks;
    };
    // The box reaches 4 sideways and 5 up or down, edges included; the sphere cut out of it has
    // radius 2, and a point exactly on it may attack. The offset (-3.9, -4.9) is about 6.26 away
    // and still counts, which a round window of radius 5 would refuse. The offset (1, 1) is only
    // 1.41 away, so it is too close.
    const Case cases[] = {
        {{4, 0, 0}, true},         {{4.01f, 0, 0}, false}, {{0, 5, 0}, true},  {{0, -5.01f, 0}, false},
        {{-3.9f, -4.9f, 0}, true}, {{2, 0, 0}, true},      {{1, 1, 0}, false}, {{0, -1.99f, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enemy->IsInAttackWindow(e + c.offset, e), c.attacks) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(EnemyTest, LineOfFireNeedsThePlayerAndNothingThatStopsShots) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-1-1", {0, 0, 0}, 100);
    const Vec3 centre = enemy->enemyCenterTransform->transform().position();
    // The distance is the window's corner plus a margin: sqrt(16 + 25) + 0.1 is about 6.50. A ray
    // of that length reaches a player anywhere in the window.
    EXPECT_NEAR(enemy->attackDistance, std::sqrt(4.0f * 4 + 5.0f * 5) + 0.1f, 1e-4f);

    engine::SceneObject* player = Box("Player", centre + Vec3(3, 0, 0), {0.6f, 0.6f, 0.6f});
    // Kinematic, so that gravity does not pull the player off the line during the steps. Each
    // change of the scene is followed by a step before the next ray is cast, so that physics has
    // taken it in.
    player->AddComponent<engine::Body>()->isKinematic = true;
    engine.Step(0.02f);
    // The ray leaves from inside the enemy's own parts; they are on the layer the ray skips.
    EXPECT_TRUE(enemy->CanHitPlayer(player->transform().position(), centre));
    // Out of the ray's reach (6.5).
    player->transform().SetPosition(centre + Vec3(0, 6.9f, 0));
    engine.Step(0.02f);
    // The player's box is 0.6 wide, so its near face is at 6.9 - 0.3 = 6.6, just past the end of
    // the ray.
    EXPECT_FALSE(enemy->CanHitPlayer(player->transform().position(), centre));
    player->transform().SetPosition(centre + Vec3(3, 0, 0));
    engine.Step(0.02f);

    struct Case {
        const char* tag;
        Vec3 at;
        bool attacks;
    };
    // Offsets are from the enemy's centre, with the player at 3 along x. A block is 0.2 thick, so
    // the one at 5 begins at 4.9 and is hit, while the one at 6.8 begins at 6.7 and is not. The
    // block raised by 2 has its lower edge at 1.5, well above the ray. A blocking tag counts
    // anywhere on the ray, so the order of the hits does not matter.
    const Case cases[] = {
        {"Glass", {1.5f, 0, 0}, false},    // between
        {"GunBlock", {5, 0, 0}, false},    // behind the player, still on the 6.5 ray
        {"GunBlock", {6.8f, 0, 0}, true},  // beyond the ray's end
        {"Untagged", {1.5f, 0, 0}, true},  // anything else lets the shot through
        {"GunBlock", {1.5f, 2, 0}, true},  // off the line
    };
    for (const Case& c : cases) {
        engine::SceneObject* block = Box(c.tag, centre + c.at, {0.2f, 1, 1});
        engine.Step(0.02f);
        EXPECT_EQ(enemy->CanHitPlayer(player->transform().position(), centre), c.attacks)
            << c.tag << " at " << c.at.x << ", " << c.at.y;
        // Removed at once, so that the next case meets its own block alone.
        engine.DestroyImmediate(block);
    }

    // No player on the ray at all.
    engine.DestroyImmediate(player);
    engine.Step(0.02f);
    // The position passed in is one that was accepted earlier; without a player's collider there
    // the answer must be no.
    EXPECT_FALSE(enemy->CanHitPlayer(centre + Vec3(3, 0, 0), centre));
}

TEST_F(EnemyTest, HitsAndDeathActOnce) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-2-1", {0, 0, 0}, 100);
    ASSERT_TRUE(enemy->ragdoll);
    EXPECT_EQ(enemy->ragdoll->mode, engine::RagdollMode::Active);
    EXPECT_FLOAT_EQ(enemy->ragdoll->pinWeight, game::Enemy::ENEMY_RAGDOLL_WEIGHT);
    // The hip is the first child of the ragdoll's object, so the order of children in the template
    // matters.
    EXPECT_EQ(enemy->hip.get(), enemy->ragdoll->object().GetChild(0));
    EXPECT_FALSE(enemy->hpBar->object().activeSelf()) << "an ordinary enemy's bar waits for the first hit";

    enemy->GotHit(30);
    EXPECT_TRUE(enemy->firstHit);
    EXPECT_EQ(enemy->animator->currentAnimationType, game::AnimationType::Injured);
    EXPECT_EQ(enemy->hpBar->currentHp, 70);
    EXPECT_TRUE(enemy->hpBar->object().activeSelf());
    EXPECT_FALSE(enemy->isDead);

    // Attack mode is switched on before the fatal hit, so that the canAttack check below shows
    // what death does to it.
    enemy->EnableAttackMode();
    enemy->GotHit(80);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_FALSE(enemy->canAttack);
    EXPECT_TRUE(enemy->ragdoll->isDead());
    EXPECT_FALSE(enemy->hpBar->object().activeSelf());
    // The centre is checked only after a step, which gives a deferred destruction time to happen;
    // the reference then tests as empty.
    engine.Step(0.02f);
    EXPECT_FALSE(enemy->enemyCenterTransform) << "the centre goes at death";
    EXPECT_FALSE(enemy->object().destroyPending()) << "the body stays in the level";

    // Hit points are not held at zero: 100 - 30 - 80 leaves -10. A dead enemy takes no more
    // damage, so the value stays at -10 and does not drop to -60, and the hidden bar does not come
    // back.
    enemy->GotHit(50);
    enemy->Die();
    EXPECT_EQ(enemy->hpBar->currentHp, -10);
    EXPECT_FALSE(enemy->hpBar->object().activeSelf());
    // There is no expectation here: the call only has to return although the centre is already
    // gone.
    enemy->ShootProjectile();  // released by the clip after death: nothing to release from
}

TEST_F(EnemyTest, DeadRagdollFallsAndLiesOnThePlatform) {
    // The box is 0.5 high and centred at -0.25, so its top is at 0, the height at which the enemy
    // is spawned.
    Box("GunBlock", {0, -0.25f, 0}, {6, 0.5f, 3});
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-1-1", {0, 0, 0}, 100);
    engine.Run(50, 0.02f);  // standing on its platform
    engine::Body* head = enemy->ragdoll->FindBone("Head");
    ASSERT_NE(head, nullptr);
    const float standing = head->transform().position().y;
    EXPECT_GT(standing, 1.4f);

    enemy->GotHit(1000);
    engine::Body* spine = enemy->ragdoll->FindBone("Spine");
    // A push to the side and slightly up sets the dead body moving; the 200 steps that follow give
    // it 4 seconds to fall and settle.
    spine->AddVelocityChange({3, 1, 0});
    engine.Run(200, 0.02f);
    const float lying = head->transform().position().y;
    EXPECT_LT(lying, 0.6f) << "it collapses";
    // The small negative bound leaves room for slight sinking into the surface. A head that went
    // through the platform would end far lower.
    EXPECT_GT(lying, -0.05f) << "onto the platform, not through it";
}

TEST_F(EnemyTest, PatrolIsCentredOnTheSpawnPointAndStopsAtDeath) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-3-1", {2, 0, 0}, 100);
    enemy->EnableMoveMode();
    EXPECT_TRUE(enemy->canMove);
    EXPECT_TRUE(enemy->hpBar->faceCamera);
    // The patrol begins at its left end, between 0.75 and 1 from the spawn point. With the spawn
    // at x = 2 the start lies between 1 and 1.25.
    const float start = enemy->transform().position().x;
    EXPECT_GE(start, 2 - 1.0f - 1e-4f);
    EXPECT_LE(start, 2 - 0.75f + 1e-4f);
    EXPECT_EQ(enemy->animator->currentAnimationType, game::AnimationType::Run);

    float lo = start, hi = start;
    bool turnedOut = false, turnedBack = false;
    // 300 steps of 0.02 make 6 seconds, enough to see both ends of the walk. A yaw of 90 faces +x;
    // facing -x may be reported as 270 or as -90, so both are accepted.
    for (int i = 0; i < 300; ++i) {
        engine.Step(0.02f);
        const float x = enemy->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        const float yaw = enemy->transform().eulerAngles().y;
        turnedOut = turnedOut || std::abs(yaw - 90) < 1;
        turnedBack = turnedBack || std::abs(yaw - 270) < 1 || std::abs(yaw + 90) < 1;
    }
    const float span = hi - lo;
    // The whole width is twice the half-width of 0.75 to 1, hence 1.5 to 2, and the middle must
    // fall on the spawn point whatever width was drawn.
    EXPECT_GE(span, 1.5f - 1e-3f);
    EXPECT_LE(span, 2.0f + 1e-3f);
    EXPECT_NEAR((lo + hi) / 2, 2, 1e-3f);
    EXPECT_TRUE(turnedOut && turnedBack) << "it faces the way it walks";

    enemy->Die();
    const float dead = enemy->transform().position().x;
    // Another 0.6 seconds would show a walk that went on after death.
    engine.Run(30, 0.02f);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, dead);
}

TEST_F(EnemyTest, CelebrationDancesUnlessPatrollingAndHoldsTheAttack) {
    game::Enemy* still = Spawn("Prefabs/Enemy/Enemy-4-1", {0, 0, 0}, 100);
    game::Enemy* walker = Spawn("Prefabs/Enemy/Enemy-4-2", {3, 0, 0}, 100);
    // Patrolling has to be on before Win, because the running clip is what keeps the walker from
    // dancing.
    walker->EnableMoveMode();
    still->Win();
    walker->Win();
    EXPECT_TRUE(still->isWin);
    EXPECT_TRUE(walker->isWin);
    EXPECT_EQ(still->animator->currentAnimationType, game::AnimationType::Dance);
    EXPECT_EQ(walker->animator->currentAnimationType, game::AnimationType::Run);
    still->CancelWin();
    EXPECT_FALSE(still->isWin);
    EXPECT_EQ(still->animator->currentAnimationType, game::AnimationType::Idle);
}

TEST_F(EnemyTest, EveryTemplateIsAFullyWiredEnemy) {
    std::vector<std::string> paths;
    // Number of variants in each of the six groups, 20 in all; with the five bosses 25 templates
    // are checked. A new template is covered only once its count here is raised.
    const int sizes[] = {5, 3, 3, 3, 3, 3};
    for (int g = 0; g < 6; ++g) {
        for (int n = 1; n <= sizes[g]; ++n)
            paths.push_back("Prefabs/Enemy/Enemy-" + std::to_string(g + 1) + "-" + std::to_string(n));
    }
    for (int b = 1; b <= 5; ++b) paths.push_back("Prefabs/Enemy/Boss" + std::to_string(b));
    const int partLayer = engine::Layers::NameToLayer("EnemyPart");
    // Starting values that lie beyond real heights, so the first enemy and the first boss replace
    // them.
    float tallestEnemy = 0, shortestBoss = 100;
    int armour = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const bool boss = path.find("Boss") != std::string::npos;
        game::Enemy* enemy = Spawn(path, {0, 0, 0}, 100, boss);
        ASSERT_TRUE(enemy->ragdoll);
        ASSERT_TRUE(enemy->animator && enemy->animator->animator);
        ASSERT_TRUE(enemy->enemyCenterTransform);
        EXPECT_GE(enemy->renderer.size(), 11u);
        int heads = 0;
        // Every part that can be hit leads back to this enemy and carries the tag and layer that
        // hits and rays go by. Exactly one of them may count as the head.
        for (auto* pointer : enemy->GetComponentsInChildren<game::EnemyPointer>()) {
            EXPECT_EQ(pointer->pointTo.get(), enemy);
            EXPECT_EQ(pointer->object().tag(), "Enemy");
            EXPECT_EQ(pointer->object().layer(), partLayer);
            heads += pointer->isHeadShot ? 1 : 0;
        }
        EXPECT_EQ(heads, 1);
        for (auto* plate : enemy->GetComponentsInChildren<game::Armor>()) {
            ++armour;
            EXPECT_EQ(plate->object().tag(), "Armor");
            EXPECT_EQ(plate->object().layer(), partLayer);
            EXPECT_TRUE(plate->attachedPart);
            EXPECT_NE(plate->attachedPart.get(), plate->GetComponent<engine::Body>()) << "the part it covers";
        }
        // Measured straight after spawning, before a step could move the bones, so heights compare
        // the models as they were built.
        const float height = enemy->ragdoll->FindBone("Head")->transform().position().y;
        if (boss) {
            shortestBoss = std::min(shortestBoss, height);
            EXPECT_TRUE(enemy->hpBar->object().activeSelf()) << "a boss shows its bar from the start";
        } else {
            tallestEnemy = std::max(tallestEnemy, height);
        }
        // Destroyed at once because all templates are spawned at the same point and would
        // otherwise overlap.
        engine.DestroyImmediate(&enemy->object());
    }
    EXPECT_GT(shortestBoss, tallestEnemy) << "bosses stand above every ordinary enemy";
    EXPECT_GE(armour, 15);
}

TEST_F(EnemyTest, AHitFlashesBackToEveryPartsOwnColourAndDeathDarkensThem) {
    game::Enemy* enemy = Spawn("Prefabs/Enemy/Enemy-1-2", {0, 0, 0}, 500);
    ASSERT_TRUE(enemy->extraParts && enemy->cacheColorsForEverything);
    // Copies of the colours, taken before the first hit. They follow the order of enemy->renderer,
    // and the loops below rely on that order to match each part with its own colour.
    std::vector<engine::Color> own;
    for (const auto& r : enemy->renderer) own.push_back(r->material().GetColor("_BaseColor"));
    ASSERT_EQ(enemy->colorListMaterial.size(), own.size());
    // With a single colour throughout, putting one part's colour on all of them would pass
    // unnoticed.
    bool manyColours = false;
    for (const engine::Color& c : own) manyColours = manyColours || !(c == own.front());
    ASSERT_TRUE(manyColours) << "a model of several colours";

    enemy->GotHit(10);
    // 0.1 seconds into the flash the colour is still on its way back; the run of half a second
    // after it lets the flash finish.
    engine.Step(0.1f);
    EXPECT_GT(enemy->renderer[3]->material().GetColor("_BaseColor").g, own[3].g) << "flashing from white";
    engine.Run(10, 0.05f);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const engine::Color c = enemy->renderer[i]->material().GetColor("_BaseColor");
        EXPECT_NEAR(c.r, own[i].r, 1e-3f) << i;
        EXPECT_NEAR(c.g, own[i].g, 1e-3f) << i;
    }

    enemy->Die();
    engine.Run(10, 0.05f);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const engine::Color c = enemy->renderer[i]->material().GetColor("_BaseColor");
        // Death moves each part 70% of the way to a dark grey and keeps 30% of its own colour: a
        // channel of 1 ends at 0.3 + 0.7 * 0.15 = 0.405.
        const engine::Color dark = engine::Lerp(own[i], {0.15f, 0.15f, 0.15f, 1}, 0.7f);
        EXPECT_NEAR(c.r, dark.r, 1e-3f) << i;
        EXPECT_NEAR(c.b, dark.b, 1e-3f) << i;
    }
}

}  // namespace
