// The level props on their real templates: the chest, bend walls and weights, ropes, glass, barrels and
// gold blocks, with headless physics and frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/fx/bend_deformer.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/combat/bend_wall_controller.h"
#include "game/combat/breakable_gold_controller.h"
#include "game/combat/chest_controller.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/explosive_controller.h"
#include "game/combat/glass.h"
#include "game/combat/rope_controller.h"
#include "game/combat/weight_controller.h"
#include "props_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Places prop templates under the level world and drives their controllers, sometimes by direct
// calls such as ChestOpen, AddWeight or CutBy, sometimes by letting frames and real time pass.
// Results are read back from labels, tags, the play state in gm and the children of the level
// world. Because InWorld finds loot by name among those children, tests that loop over cases empty
// the world between rounds. Many tests run a frame after placing a prop, before they rely on its
// state. An engine::Ref held on an object turns false once that object is destroyed, which is how
// disappearance is checked.
class PropsTest : public test::PropsFixture {};

// ---------------------------------------------------------------- chest

TEST_F(PropsTest, AChestOpensOnceAndThrowsFiveToMaxCountMinusOneItems) {
    // The count is drawn again before every item, so long bursts are rare: 5 to 11 items for 12, and
    // exactly 5 for 6.
    struct Case {
        // Exclusive upper bound: the limit for 12 is drawn from 5 to 11, and for 6 the only
        // possible draw is 5.
        int maxCount;
        int fewest, most;
    };
    for (const Case c : {Case{12, 5, 11}, Case{6, 5, 5}}) {
        // Gathers the distinct loot counts over the twelve seeds, so the checks after the loop can
        // look at the smallest, the largest and whether the count varied at all.
        std::set<int> counts;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            // A fixed seed makes each round repeatable, while changing it between rounds gives the
            // draw a chance to vary.
            engine::Random::Seed(seed);
            SceneObject* chestObject = Place("Prefabs/Entities/TreasureChest", {0, 2, 0});
            auto* chest = chestObject->GetComponent<game::ChestController>();
            // The chest has to finish growing in first; the next test brackets that moment between
            // 0.7 and 0.8 s.
            RealSeconds(0.8f);
            chest->ChestOpen(false, c.maxCount, false, 1);
            // The second call must add nothing. If it paid out again, a maximum of 6 would yield
            // 10 items and fail its limit of 5.
            chest->ChestOpen(false, c.maxCount, false, 1);
            RealSeconds(2.5f);
            const auto loot = InWorld("Money");
            counts.insert(static_cast<int>(loot.size()));
            // In front of the chest (1.5 along its forward), in the plane of play, 0.3 either way; the
            // chest shakes by up to 5 degrees while the loot leaves, which moves that point a little.
            const Vec3 forward = chestObject->transform().forward();
            // The z part of the forward vector is dropped, so the expected centre stays in the
            // plane of play. The 0.45 allowed below is the 0.3 scatter plus room for the shake: 5
            // degrees at a distance of 1.5 moves the point by about 0.13.
            const Vec3 around = Vec3(0, 2, 0) + Vec3(forward.x, forward.y, 0) * 1.5f;
            for (SceneObject* item : loot) {
                const Vec3 p = item->transform().position();
                EXPECT_NEAR(p.z, 0, 1e-4f);
                EXPECT_LE(std::fabs(p.x - around.x), 0.45f);
                EXPECT_LE(std::fabs(p.y - around.y), 0.45f);
            }
            EXPECT_TRUE(chest->isOpen);
            // Removes the chest and its loot at once, so the next seed counts from zero. The raw
            // pointers taken in this round are dead afterwards.
            ClearWorld();
        }
        // The lower end must really occur, while the upper end is only a bound, since a long burst
        // may not turn up in twelve seeds. The last check demands variation for 12 and a single
        // count for 6.
        EXPECT_EQ(*counts.begin(), c.fewest) << "max " << c.maxCount;
        EXPECT_LE(*counts.rbegin(), c.most) << "max " << c.maxCount;
        EXPECT_EQ(counts.size() > 1, c.most > c.fewest) << "max " << c.maxCount;
    }
}

TEST_F(PropsTest, AChestCanBeShotOpenOnlyOnceItHasGrownInAndABossChestGivesAnUpgrade) {
    SceneObject* chestObject = Place("Prefabs/Entities/TreasureChest", {0, 2, 0});
    auto* chest = chestObject->GetComponent<game::ChestController>();
    Frames(1);
    // Still growing in: no tag, so the hit table does not know it as a chest.
    EXPECT_TRUE(chestObject->CompareTag("Untagged"));
    // Together with the next wait this brackets the end of the growth: untagged just after 0.7 s,
    // tagged and at full scale just after 0.8 s.
    RealSeconds(0.7f);
    EXPECT_TRUE(chestObject->CompareTag("Untagged"));
    RealSeconds(0.1f);
    EXPECT_TRUE(chestObject->CompareTag("TreasureChest"));
    EXPECT_NEAR(chestObject->transform().localScale().x, game::ChestController::OPEN_SCALE, 1e-3f);

    // The first argument asks for the boss reward. The collider is checked before any frame runs,
    // so it has to be switched off inside this call and not when the loot appears.
    chest->ChestOpen(true, 12, false, 1);
    EXPECT_FALSE(chestObject->GetComponent<engine::Collider>()->enabled());
    RealSeconds(0.9f);
    // Counts by component instead of by name, so the test does not depend on what the upgrade's
    // object is called.
    int upgrades = 0;
    for (engine::Transform* t : gm->activeLevelWorld->transform().children())
        if (t->object().GetComponent<game::CollectibleUpgrade>()) ++upgrades;
    EXPECT_EQ(upgrades, 1);
}

// ---------------------------------------------------------------- bend walls and weights

SceneObject* Weight(engine::Engine& e, SceneObject* world, Vec3 at) {
    // Gives the object only a parent and the controller here. The tests hand it contacts through
    // AddWeight or OnCollisionEnter, so no falling or real collision is needed.
    SceneObject* o = e.CreateObject("Weight", world);
    o->transform().SetPosition(at);
    o->AddComponent<game::WeightController>();
    return o;
}

TEST_F(PropsTest, ABendWallCountsItsWeightsBendsColoursAndBreaks) {
    SceneObject* wallObject = Place("Prefabs/Props/BendWall", {0, 0, 0});
    // The wall's object is destroyed during this test, so its end is read through this reference
    // and not through the raw pointer.
    engine::Ref<SceneObject> alive(wallObject);
    auto* wall = wallObject->GetComponent<game::BendWallController>();
    Frames(1);
    ASSERT_TRUE(wall->walltext && wall->bender && wall->renderer && wall->shatterBody);
    // The label shows how many weights are still needed, so an empty wall shows its break point.
    EXPECT_EQ(wall->walltext->text, "3");

    struct Step {
        const char* label;
        // The bend grows in equal shares of the 57 degrees between empty and full: one weight of
        // three gives -3 - 19 = -22, two give -41, three give -60.
        float angle;
        // Colour follows the same share: at one third, red falls from 1 to 0.75 and green rises
        // from 0 to 0.25; at two thirds both are 0.5.
        engine::Color color;
    };
    // Break point 3: -3 degrees empty to -60 full; red to (0.25, 0.75, 0).
    const Step steps[] = {{"2", -22, {0.75f, 0.25f, 0, 1}}, {"1", -41, {0.5f, 0.5f, 0, 1}}};
    std::vector<game::WeightController*> weights;
    for (const Step& s : steps) {
        auto* w =
            Weight(engine(), gm->activeLevelWorld.get(), {0, 1, 0})->GetComponent<game::WeightController>();
        weights.push_back(w);
        wall->AddWeight(*w);
        wall->AddWeight(*w);  // the same weight landing twice counts once
        EXPECT_EQ(wall->walltext->text, s.label);
        EXPECT_NEAR(wall->bender->angle, s.angle, 1e-3f);
        const engine::Color c = wall->renderer->material().GetColor("_BaseColor");
        EXPECT_NEAR(c.r, s.color.r, 1e-4f);
        EXPECT_NEAR(c.g, s.color.g, 1e-4f);
        EXPECT_EQ(w->wall.get(), wall);
    }
    auto* last =
        Weight(engine(), gm->activeLevelWorld.get(), {0, 1, 0})->GetComponent<game::WeightController>();
    // The third weight reaches the break point, and the whole break happens inside this call:
    // label, angle, colour, flag and the release of the weights are checked with no frame in
    // between.
    wall->AddWeight(*last);
    EXPECT_EQ(wall->walltext->text, "0");
    EXPECT_NEAR(wall->bender->angle, -60, 1e-3f);
    EXPECT_TRUE(wall->isDemolished);
    EXPECT_EQ(wall->renderer->material().GetColor("_BaseColor"), game::BendWallController::BROKEN_COLOR);
    EXPECT_TRUE(wall->weights.empty());
    // Breaking clears the link on both sides, so a weight keeps no reference to a wall that is
    // about to be destroyed.
    for (auto* w : weights) EXPECT_FALSE(w->wall);
    // A weight landing on the broken wall is ignored.
    auto* late =
        Weight(engine(), gm->activeLevelWorld.get(), {0, 1, 0})->GetComponent<game::WeightController>();
    wall->AddWeight(*late);
    EXPECT_FALSE(late->wall);

    // The pieces: untagged, at 65 % of their size, gone within 2 s; the wall's object goes at once.
    std::vector<engine::Ref<SceneObject>> pieces;
    // The fragments are collected before the next frame, because the wall that leads to them is
    // destroyed in it.
    for (const auto& f : wall->shatterBody->fragments()) {
        pieces.emplace_back(&f->object());
        EXPECT_TRUE(f->object().CompareTag("Untagged"));
        // A piece that kept the wall's controller could be loaded like a wall itself.
        EXPECT_FALSE(f->object().GetComponent<game::BendWallController>());
    }
    ASSERT_FALSE(pieces.empty());
    Frames(1);
    EXPECT_FALSE(alive);
    RealSeconds(2.1f);
    for (const auto& p : pieces) EXPECT_FALSE(p);
}

TEST_F(PropsTest, TheFirstStandingWallGatesObjectSlowMotion) {
    std::vector<game::BendWallController*> walls;
    for (const int breakPoint : {3, 5}) {
        SceneObject* o = Place("Prefabs/Props/BendWall", {0, breakPoint * 3.0f, 0});
        walls.push_back(o->GetComponent<game::BendWallController>());
        // Set before HandleBendWalls runs, since the gate takes its value from the break point of
        // the first wall in the list.
        walls.back()->breakPoint = breakPoint;
    }
    gm->HandleBendWalls();
    ASSERT_EQ(gm->bendWalls.size(), 2u);
    EXPECT_EQ(gm->blocksToBreakBeforeSlowMo, 3);
    Frames(1);
    auto breakWall = [&](game::BendWallController* wall) {
        // Each round needs a new weight, because the same one landing twice counts once. The wall
        // pointer stays usable through the loop, as the object only goes with the next frame.
        for (int i = 0; i < wall->breakPoint; ++i)
            wall->AddWeight(*Weight(engine(), gm->activeLevelWorld.get(), {0, 0, 0})
                                 ->GetComponent<game::WeightController>());
    };
    breakWall(walls[0]);
    // The broken wall leaves the list within the breaking call itself, and the gate moves on to
    // the next wall's 5 without a new HandleBendWalls.
    ASSERT_EQ(gm->bendWalls.size(), 1u);
    EXPECT_EQ(gm->bendWalls.front().get(), walls[1]);
    EXPECT_EQ(gm->blocksToBreakBeforeSlowMo, 5);
    // With no wall left the gate keeps its last value.
    breakWall(walls[1]);
    EXPECT_TRUE(gm->bendWalls.empty());
    EXPECT_EQ(gm->blocksToBreakBeforeSlowMo, 5);
}

TEST_F(PropsTest, CrushedCubesFallingOnTheWallLoadIt) {
    SceneObject* stack = Place("Prefabs/Props/BendWallStack", {0, 0, 0});
    auto* wall = stack->GetComponentInChildren<game::BendWallController>();
    Frames(2);
    std::vector<engine::Collider*> cubes;
    for (engine::Transform* t : stack->transform().children())
        if (t->object().CompareTag("Crushable"))
            cubes.push_back(t->object().GetComponent<engine::Collider>());
    ASSERT_EQ(cubes.size(), 4u);
    // The lowest cube, shot out of the shelf, falls in front of it onto the wall.
    game::CharMovement::CrushCube(*cubes[0]);
    // Here real physics carries the cube down, so the landing moment is not fixed; the test waits
    // for the wall to register it and stops if that never happens.
    ASSERT_TRUE(engine().RunUntil([&] { return wall->weights.size() == 1; }, 120, FRAME));
    // A cube counts as one weight: 3 - 1 = 2.
    EXPECT_EQ(wall->walltext->text, "2");
    EXPECT_EQ(cubes[0]->object().GetComponent<game::WeightController>()->wall.get(), wall);
}

TEST_F(PropsTest, TheWeightRule) {
    game::CharMovement& player = Player({0, -20, 0});
    SceneObject* wallObject = Place("Prefabs/Props/BendWall", {30, 0, 0});
    // High enough that the three weights loaded below cannot break the wall; it ends at 10 - 3 =
    // 7.
    wallObject->GetComponent<game::BendWallController>()->breakPoint = 10;
    Frames(1);
    auto* wall = wallObject->GetComponent<game::BendWallController>();

    // Builds the contact by hand with just the other object and its collider, so the rule is
    // tested without physics deciding what touches what.
    auto touch = [&](game::WeightController& w, SceneObject& other) {
        engine::Collision c;
        c.object = &other;
        c.collider = other.GetComponent<engine::Collider>();
        w.OnCollisionEnter(c);
    };
    auto weightAt = [&](Vec3 at, float ratio, bool destroyOnHit, Vec3 spawn) {
        auto* w = Weight(engine(), gm->activeLevelWorld.get(), at)->GetComponent<game::WeightController>();
        w->enemyHitRatio = ratio;
        w->destroyOnHitEnemy = destroyOnHit;
        w->spawnPos = spawn;
        return w;
    };

    // Resting: on the wall itself, and through debris or a falling block that rests on it.
    auto* onWall = weightAt({30, 1, 0}, 0, true, {});
    touch(*onWall, *wallObject);
    EXPECT_EQ(onWall->wall.get(), wall);
    auto* onDebris = weightAt({30, 2, 0}, 0, true, {});
    // Debris passes on the wall held by its own weight controller, so a stack loads the wall
    // through the pieces below it.
    onWall->object().SetTag("Debris");
    touch(*onDebris, onWall->object());
    EXPECT_EQ(onDebris->wall.get(), wall);
    onDebris->object().SetTag("Fallable");
    auto* onFallable = weightAt({30, 3, 0}, 0, true, {});
    touch(*onFallable, onDebris->object());
    EXPECT_EQ(onFallable->wall.get(), wall);
    // The contact also changed the lower block: it was tagged Fallable before the touch and is
    // Debris after it.
    EXPECT_TRUE(onDebris->object().CompareTag("Debris"));
    SceneObject* bareDebris = Block("Debris", {30, 5, 0});
    auto* onBare = weightAt({30, 6, 0}, 0, true, {});
    // Debris without a weight controller has no wall to pass on, so the new weight stays unlinked
    // and the label remains at 7.
    touch(*onBare, *bareDebris);
    EXPECT_FALSE(onBare->wall);
    EXPECT_EQ(wall->walltext->text, "7");

    // Enemies: what the contact does by ratio and reach (enemy bars of 1000, the player at (0, -20)).
    struct Case {
        const char* what;
        // Share of the enemy's full bar taken by a hit, plus one point: 0.2 x 1000 + 1 = 201. Zero
        // switches the harm off.
        float ratio;
        bool destroyOnHit;
        Vec3 spawn;    // the weight stands at the enemy, (0, 0)
        bool resting;  // the weight rests on the wall already
        int damage;
        // Shrinking needs both the flag and a contact that counts: the first case has destroyOnHit
        // set, yet its ratio of 0 leaves the weight in place.
        bool shrinks;
    };
    const Case cases[] = {
        {"no ratio: never hurts", 0, true, {0, 1, 0}, false, 0, false},
        {"a glass shard near where it fell", 0.2f, true, {0, 4.9f, 0}, false, 201, true},
        {"a rope's weight 6 from its rope and far from the player", 1.5f, false, {0, 6, 0}, false, 0, false},
        {"a weight resting on a wall", 1.5f, false, {0, 1, 0}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnemy e = MakeEnemy({0, 0, 0});
        game::WeightController* w = weightAt({0, 0.3f, 0}, c.ratio, c.destroyOnHit, c.spawn);
        // Links the weight directly, without AddWeight, so the wall's own count is not touched and
        // cannot reach its break point over the cases.
        if (c.resting) w->wall = wall;
        engine::Ref<SceneObject> alive(&w->object());
        touch(*w, *e.body);
        touch(*w, *e.head);  // one contact at most
        EXPECT_EQ(e.damageTaken(), c.damage);
        // The contact is used up even when it does no damage: the rope's weight out of reach marks
        // the hit as performed, while a zero ratio or a resting weight leaves the mark unset.
        EXPECT_EQ(w->isEnemyHitPerformed, c.ratio > 0 && !c.resting);
        RealSeconds(0.4f);
        EXPECT_EQ(static_cast<bool>(alive), !c.shrinks);
        engine().DestroyImmediate(&e.enemy->object());
        if (alive) engine().DestroyImmediate(alive.get());
    }

    // Near the player instead of its rope: the rope's weight kills (1.5 x 1000 + 1).
    player.transform().SetPosition({6.5f, 0, 0});
    Frames(1);
    TestEnemy e = MakeEnemy({0, 0, 0});
    // Same ratio, flag and spawn point as the harmless rope case above; only the player's place
    // differs, so the kill comes from the distance to the player.
    game::WeightController* w = weightAt({0, 0.3f, 0}, 1.5f, false, {0, 6, 0});
    touch(*w, *e.body);
    EXPECT_TRUE(e.enemy->isDead);
}

// ---------------------------------------------------------------- rope

TEST_F(PropsTest, ARopeHangsStillUntilCutOnceThenDropsItsWeight) {
    SceneObject* group = Place("Prefabs/Props/RopeWeight", {0, 8, 0});
    Frames(1);
    auto* rope = game::RopeController::FindIn(group);
    ASSERT_NE(rope, nullptr);
    const Vec3 ropeAt = rope->transform().position();
    // Knocked about, it is back in place by the next frame.
    rope->transform().SetPosition(ropeAt + Vec3(1, 0, 0));
    rope->slowMoStarterObject->transform().SetLocalPosition({2, 2, 0});
    Frames(1);
    EXPECT_EQ(rope->transform().position(), ropeAt);
    EXPECT_EQ(rope->slowMoStarterObject->transform().localPosition(), rope->slowMoStarterLocalPos);

    // Cutting destroys the slow-motion starter, so a reference is taken beforehand to see it go.
    engine::Ref<SceneObject> starter(rope->slowMoStarterObject);
    SceneObject* weightObject = rope->weightObject.get();
    rope->CutBy(ropeAt + Vec3(0, 0.5f, 0));
    // A second cut must change nothing. The single HitVfx and the single WeightController checked
    // below would double if it ran again.
    rope->CutBy(ropeAt);
    Frames(1);
    EXPECT_TRUE(rope->isCut);
    EXPECT_FALSE(starter);
    EXPECT_EQ(AtRoot("HitVfx"), 1);
    // The weight moves out of the rope's group to the level world and its body stops being
    // kinematic, so it can fall by itself.
    EXPECT_EQ(weightObject->parent(), gm->activeLevelWorld.get());
    EXPECT_FALSE(weightObject->GetComponent<engine::Body>()->isKinematic);
    EXPECT_EQ(weightObject->GetComponents<game::WeightController>().size(), 1u);
    auto* weight = weightObject->GetComponent<game::WeightController>();
    EXPECT_FLOAT_EQ(weight->enemyHitRatio, 1.5f);
    EXPECT_FALSE(weight->destroyOnHitEnemy);
    // The recorded start is the rope's position, not the weight's own; the weight rule measures
    // its reach from this point.
    EXPECT_EQ(weight->spawnPos, ropeAt);
    // The two pieces of the rope fall as debris.
    ASSERT_EQ(rope->shatterBody->fragments().size(), 2u);
    for (const auto& piece : rope->shatterBody->fragments()) {
        EXPECT_TRUE(piece->object().CompareTag("Debris"));
        EXPECT_TRUE(piece->object().GetComponent<engine::Body>()->useGravity);
    }
    const float y = weightObject->transform().position().y;
    RealSeconds(0.3f);
    EXPECT_LT(weightObject->transform().position().y, y - 0.2f);
}

// ---------------------------------------------------------------- glass

TEST_F(PropsTest, PanesLeanBackAtARandomAngleUnlessTheyAreIce) {
    struct Case {
        const char* name;
        bool keeps;
    };
    const engine::Quat placed = engine::EulerToQuat({0, 0, 90});
    for (const Case c :
         {Case{"GlassPane", false}, Case{"IcePane", true}, Case{"thin ice", true}, Case{"ICEBERG", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* pane = Place("Prefabs/Props/GlassPane", {0, 0, 0});
        // Name and rotation are set before the first frame, because the pane decides then whether
        // to lean. The names show that "ice" is found anywhere in the name and in either letter
        // case.
        pane->SetName(c.name);
        pane->transform().SetRotation(placed);
        SceneObject* hint = engine().CreateObject("Hint", pane);
        hint->SetActive(false);
        pane->GetComponent<game::Glass>()->tutorialText = hint;
        Frames(1);
        EXPECT_TRUE(hint->activeSelf());
        const engine::Quat q = pane->transform().rotation();
        if (c.keeps) {
            // The absolute value is needed because a quaternion and its negative describe the same
            // rotation.
            EXPECT_NEAR(std::fabs(glm::dot(q, placed)), 1, 1e-5f);
        } else {
            const Vec3 e = engine::QuatToEuler(q);
            EXPECT_NEAR(e.x, 6, 1e-3f);
            EXPECT_NEAR(e.z, 0, 1e-3f);
            // Angles come back in the range from 0 to 360, so a turn of -4 reads as 356; both ends
            // of the range are accepted for 6 degrees either way.
            EXPECT_TRUE(e.y <= 6.001f || e.y >= 353.999f) << e.y;
        }
        pane->GetComponent<game::Glass>()->Breaked();
        EXPECT_FALSE(hint->activeSelf());
    }
}

// ---------------------------------------------------------------- barrel

TEST_F(PropsTest, ABarrelBlowsUpOnceBreakingGlassAndKillingEnemiesInReach) {
    SceneObject* barrelObject = Place("Prefabs/Props/ExplosiveBarrel", {0, 0, 0});
    auto* barrel = barrelObject->GetComponent<game::ExplosiveController>();
    SceneObject* pane = Place("Prefabs/Props/GlassPane", {2, 0, 0});
    SceneObject* bare = Block("Glass", {0, 2.5f, 0});  // glass without a fracture body: only its hint
    SceneObject* hint = engine().CreateObject("Hint", bare);
    bare->AddComponent<game::Glass>()->tutorialText = hint;
    TestEnemy near = MakeEnemy({-2, 0.5f, 0});
    // The part needs a body for the blast to push; gravity is off so that its speed comes from the
    // blast.
    auto* thrown = near.body->AddComponent<engine::Body>();
    thrown->useGravity = false;
    TestEnemy far = MakeEnemy({-4.6f, 0, 0});
    // The tag alone does not prove that an enemy stands behind an object, so the blast has to get
    // past this one without finding any.
    SceneObject* stray = Block("Enemy", {1, -1, 0});  // tagged, but no part of an enemy
    (void)stray;
    Frames(1);

    barrel->Explode();
    EXPECT_TRUE(barrel->exploded);
    EXPECT_TRUE(pane->GetComponent<engine::Fracturable>()->demolished());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(near.enemy->isDead);
    // Marks the edge of the reach: the enemy about 2 away dies, the one 4.6 away survives.
    EXPECT_FALSE(far.enemy->isDead);
    EXPECT_TRUE(barrel->shatterBody->demolished());
    EXPECT_EQ(AtRoot("Explosion"), 1);
    // The blast threw the enemy's part away from the barrel.
    EXPECT_LT(thrown->velocity().x, -1);

    barrel->Explode();
    EXPECT_EQ(AtRoot("Explosion"), 1);
}

// ---------------------------------------------------------------- gold

TEST_F(PropsTest, GoldBurstsAddUpExactlyAndOnlyOnce) {
    struct Case {
        const char* what;
        int amount;
        int hits;  // how many pellets strike it in the same step
        // Each burst pays a whole number of coins: 100 / 30 gives 3, and 30 bursts of 3 make 90,
        // so 10 are lost.
        int coins;
    };
    const Case cases[] = {
        {"90 in 30 bursts", 90, 1, 90},
        {"two pellets at once pay once", 90, 2, 90},
        {"the remainder of an uneven split is lost", 100, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* block = Place("Prefabs/Props/GoldBlock", {1, 2, 0});
        engine::Ref<SceneObject> alive(block);
        Frames(1);
        auto* gold = block->GetComponent<game::BreakableGoldController>();
        // Thirty bursts over 0.5 s put them 1/60 s apart, one per frame. A repeated hit before the
        // next frame must not start a second payout, which would reach 180.
        for (int i = 0; i < c.hits; ++i) gold->OnHit(c.amount, 30, 0.5f);
        Frames(1);
        // The block is already gone while most bursts are still to come, so the payout cannot
        // depend on the block staying alive.
        EXPECT_FALSE(alive);
        // Bursts of 3 every 1/60 s, the first at once, from where the block stood.
        const auto first = InWorld("CoinSmall");
        EXPECT_GE(first.size(), 3u);
        EXPECT_LE(first.size(), 6u);
        for (SceneObject* coin : first) {
            EXPECT_NEAR(coin->transform().position().x, 1, 0.3f);
            EXPECT_NEAR(coin->transform().position().z, 2, 0.05f);  // in front, among the block's pieces
        }
        RealSeconds(0.55f);
        EXPECT_EQ(static_cast<int>(InWorld("CoinSmall").size()), c.coins);
        ClearWorld();
    }
}

TEST_F(PropsTest, GoldBurstsStopWithTheirLevel) {
    SceneObject* block = Place("Prefabs/Props/GoldBlock", {1, 2, 0});
    Frames(1);
    block->GetComponent<game::BreakableGoldController>()->OnHit(90, 30, 0.5f);
    // The level goes while bursts are still due. The frame after it completes the destruction
    // before the new world takes its place.
    engine().Destroy(gm->activeLevelWorld.get());
    Frames(1);
    gm->activeLevelWorld = engine().CreateObject("NextLevelWorld");
    RealSeconds(1);
    // Bursts left over from the old level must not drop coins into whichever world is current when
    // they fall due.
    EXPECT_EQ(gm->activeLevelWorld->childCount(), 0);
}

}  // namespace
