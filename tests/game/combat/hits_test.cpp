// What a shot hits: the damage rule, the hitscan trace with its window and its row of cubes, the hit
// table by tag, bullets and their contacts, and the rocket's blast. Real colliders on headless physics.
#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/fracturable.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tweens.h"
#include "fighter_fixture.h"
#include "game/combat/bend_wall_controller.h"
#include "game/combat/breakable_gold_controller.h"
#include "game/combat/bullet_controller.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/explosive_controller.h"
#include "game/combat/hit_damage.h"
#include "game/combat/rope_controller.h"
#include "game/combat/weight_controller.h"
#include "game/ui/hp_bar_controller.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::CharMovement;
using game::HitDamage;

// A body hit deals the roll itself, a head hit 1.8 times as much, and a boss's head twice that
// again: 85 * 1.8 * 2 = 306. The boss row with a body roll of 100 shows that the boss multiplier
// leaves body hits alone. Single precision matters because 1.8f lies just under 1.8: the exact
// product 85 * 1.8f is about 152.999996, which rounds to 153 as a float but would truncate to 152
// if it were kept as a double.
TEST(HitDamageRule, BothEndsOfTheRollInSinglePrecision) {
    struct Case {
        const char* what;
        float roll;  // for D = 100 the roll runs from 85 to 100
        bool head;
        bool boss;
        int damage;
    };
    const Case cases[] = {
        {"body, low", 85, false, false, 85},          {"body, high", 100, false, true, 100},
        {"ordinary head, low", 85, true, false, 153}, {"ordinary head, high", 100, true, false, 180},
        {"boss head, low", 85, true, true, 306},      {"boss head, high", 100, true, true, 360},
    };
    for (const Case& c : cases) {
        // Headshot multipliers 1 for ordinary enemies and 2 for bosses, damage multiplier 1.
        EXPECT_EQ(HitDamage::ForEnemy(c.roll, c.head, c.boss, 1, 2, 1), c.damage) << c.what;
    }
    // Arena fighters: the fixed part of 68..80 dominates; with the default 0.03 a weapon of 100 adds 2..3.
    EXPECT_EQ(HitDamage::ForArenaFighter(68, 85, 1, 0.03f), 70);
    // The upper end is 80 + 100 * 0.03 = 83. At the lower end above, 68 + 85 * 0.03 = 70.55 must
    // give 70, so the fraction is dropped and not rounded up to 71.
    EXPECT_EQ(HitDamage::ForArenaFighter(80, 100, 1, 0.03f), 83);
    // The rolls stay inside their ranges.
    for (int i = 0; i < 200; ++i) {
        // Both rolls run from 85 to 100 percent of their argument, so 80 gives 68 to 80. They are
        // random, so only the bounds can be checked, and 200 draws make a value outside them
        // likely to show.
        const float r = HitDamage::Roll(100);
        EXPECT_GE(r, 85);
        EXPECT_LE(r, 100);
        const float u = HitDamage::ArenaRoll(80);
        EXPECT_GE(u, 68);
        EXPECT_LE(u, 80);
    }
}

// Helpers shared with the bullet and prop suites that derive from this one. A case builds a
// fighter, aims it, places its targets and lets a frame pass before it fires, so that the trace
// meets the scene as it was just set up.
class HitsTest : public test::FighterFixture {
protected:
    // A released fighter at the origin whose muzzle points along +x (0.6 ahead), first shot done.
    CharMovement& Shooter(game::WeaponType type = game::WeaponType::Pistol) {
        CharMovement& fighter = SpawnPlayer({0, 0, 0});
        GiveGun(fighter, type);
        // Without gravity the fighter does not sink while frames run, so distances reckoned from
        // the muzzle still hold when the shot is fired.
        fighter.rigidBody->useGravity = false;
        fighter.isPerformedFirstShot = true;
        fighter.isFirstShotCompleted = true;
        // A fixed force makes the pushes in the hit table computable: 35 / 2 = 17.5 for debris and
        // 35 / 1.5 = 23.33 for a falling block.
        fighter.weapon->gunSettings.gunHitForce = 35;
        Frames(1);
        return fighter;
    }
    void Aim(CharMovement& fighter, float degrees) {
        // The right-hand turn applies first and swings forward from +z to +x; the turn about z
        // then tilts that within the plane, so 0 degrees aims along +x and 90 along +y. In the
        // other order the z turn would only spin the fighter about its own line of fire and leave
        // the aim on +x.
        fighter.transform().SetRotation(engine::AngleAxis(degrees, {0, 0, 1}) *
                                        engine::AngleAxis(90, engine::kUp));
        Frames(1);
    }
    // Gravity is off so that a block left non-kinematic is still in the line of fire after the
    // frames that pass before the shot. A kinematic one stands for a block at rest that a hit may
    // set free.
    SceneObject* DynamicBlock(const char* tag, Vec3 at, bool kinematic = false) {
        SceneObject* o = Block(tag, at);
        auto* body = o->AddComponent<engine::Body>();
        body->useGravity = false;
        body->isKinematic = kinematic;
        return o;
    }
    // Keeps the last match in child order instead of stopping at the first, so a tracer left by an
    // earlier shot in the same test is passed over. Returns null when the level world holds no
    // tracer.
    engine::LineRenderer* LastTracer() {
        engine::LineRenderer* line = nullptr;
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            if (t->object().name() == "Tracer") line = t->object().GetComponent<engine::LineRenderer>();
        return line;
    }
};

// Fires one hitscan shot at a block of each tag and checks what the hit changes: the tag, whether
// the body is still kinematic, its speed along the shot, and where the tracer ends. The fighter
// and target are new for each row.
TEST_F(HitsTest, TheHitTableByTag) {
    struct Case {
        const char* tag;
        bool kinematic;
        // A tag that stays the same means the block keeps its role. Turning into Debris marks it
        // as knocked loose, and Untagged marks a prop that has been set off.
        const char* tagAfter;
        float pushX;  // along the shot
    };
    // F = 35: debris is shoved by half of it, a falling block by F / 1.5 and freed.
    const Case cases[] = {
        {"Debris", false, "Debris", 17.5f},     {"Fallable", true, "Debris", 35 / 1.5f},
        {"TreasureChest", true, "Untagged", 0}, {"Explosive", true, "Untagged", 0},
        {"GunBlock", true, "GunBlock", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CharMovement& fighter = Shooter();
        SceneObject* target = DynamicBlock(c.tag, {2, 0, 0}, c.kinematic);
        Frames(1);
        fighter.TryHit();
        EXPECT_EQ(target->tag(), c.tagAfter);
        auto* body = target->GetComponent<engine::Body>();
        // A kinematic body stays so unless the shot pushes it. The Fallable row starts kinematic
        // with a push of 23.33, so it must have been freed; the chest, the explosive and the wall
        // have a push of 0 and must stay fixed.
        EXPECT_EQ(body->isKinematic, c.kinematic && c.pushX == 0);
        EXPECT_NEAR(body->velocity().x, c.pushX, 1e-3f);
        if (std::string(c.tag) == "Fallable") {
            // A freed block may fall and tumble, but it has to keep its depth, or it would drift
            // out of the plane the game is played in.
            EXPECT_TRUE(engine::HasAny(body->constraints, engine::Freeze::PositionZ));
        }
        // The tracer ends where the shot struck.
        ASSERT_NE(LastTracer(), nullptr);
        // The block is centred on x = 2 with half a width of 0.25, so the struck face is at 1.75.
        // The tolerance is well under the half width, so a tracer drawn to the centre would fail.
        EXPECT_NEAR(LastTracer()->GetPosition(1).x, 2 - 0.25f, 0.11f);
        // Removed at once and not at the end of the frame, because the next case puts its own
        // target and fighter in the same places.
        engine().DestroyImmediate(target);
        engine().DestroyImmediate(&fighter.object());
    }
}

// Two hits whose result is not a new tag: a pane that breaks and a projectile that disappears. The
// second shot goes upwards, away from whatever the pane has left along +x.
TEST_F(HitsTest, GlassShattersAndProjectilesAreShotDown) {
    CharMovement& fighter = Shooter();
    SceneObject* glass = DynamicBlock("Glass", {1.5f, 0, 0}, true);
    auto* pane = glass->AddComponent<engine::Fracturable>();
    pane->simulation = engine::FractureSimulation::Kinematic;
    Frames(1);
    fighter.TryHit();
    EXPECT_TRUE(pane->demolished());

    Aim(fighter, 90);
    SceneObject* projectile = Block("EnemyProjectile", {0, 2, 0});
    // The reference turns false once the object is gone, while the raw pointer would dangle. The
    // frame after the shot gives a deferred destruction time to take effect.
    engine::Ref<SceneObject> alive(projectile);
    Frames(1);
    fighter.TryHit();
    Frames(1);
    EXPECT_FALSE(alive);
}

// Distances count from the muzzle at 0.6 to the near face of the block, 0.25 before its centre.
// Across, 4.4 gives 4.15 - 0.6 = 3.55, inside 4, and 4.95 gives 4.1, outside. Upwards, 5.9 gives
// 5.05, inside 5.5, and 6.6 gives 5.75, outside. The two misses are still within the reach of the
// trace, so it is the window that spares them.
TEST_F(HitsTest, TheShotWindowBoundsWhatCanBeHit) {
    // The trace is about 6.9 long, but only what lies within 4 across and 5.5 up or down is hit.
    struct Case {
        float aim;
        Vec3 at;  // a kinematic block that falls when hit
        bool hit;
    };
    for (const Case c : {Case{0, {4.4f, 0, 0}, true}, Case{0, {4.95f, 0, 0}, false},
                         Case{90, {0, 5.9f, 0}, true}, Case{90, {0, 6.6f, 0}, false}}) {
        CharMovement& fighter = Shooter();
        Aim(fighter, c.aim);
        // Fallable is used because a hit turns it into Debris at once, which makes the tag a plain
        // yes or no for whether the shot counted.
        SceneObject* target = DynamicBlock("Fallable", c.at, true);
        Frames(1);
        fighter.TryHit();
        EXPECT_EQ(target->CompareTag("Debris"), c.hit) << "at " << c.at.x << ", " << c.at.y;
        // Missed or not, the tracer ends on the block.
        EXPECT_LT(glm::distance(LastTracer()->GetPosition(1), c.at), 0.4f);
        engine().DestroyImmediate(target);
        engine().DestroyImmediate(&fighter.object());
    }
}

// Crushing is all or nothing: one cube of the row beyond the window, or a wall before the first
// cube, and none of them is crushed. The sixth cube is centred on 1.2 + 5 * 0.9 = 5.7 and entered
// at 5.5, which is 4.9 above the muzzle and inside the window; the seventh is entered at 6.4,
// which is 5.8 above it.
TEST_F(HitsTest, ARowOfCubesIsCrushedOnlyWhenAllLieInTheWindow) {
    struct Case {
        const char* what;
        int cubes;
        const char* blocker;  // in front of the row, or null
        int crushed;
    };
    // Upwards the window is 5.5 high from the muzzle (0.6 up); cubes start at 1.2, 0.9 apart, so the
    // seventh is entered 5.8 above the muzzle, still within the trace's reach.
    const Case cases[] = {
        {"six cubes, all inside", 6, nullptr, 6},
        {"seven cubes, the last beyond the window spares them all", 7, nullptr, 0},
        {"a wall in front spares the row", 4, "GunBlock", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Shooter();
        Aim(fighter, 90);
        // The counter lives in the game manager, which outlasts a case, so the count of the
        // previous row has to be cleared.
        gm->breakedBlockCount = 0;
        std::vector<SceneObject*> row;
        for (int i = 0; i < c.cubes; ++i)
            row.push_back(Block("Crushable", {0, 1.2f + 0.9f * i, 0}, {0.4f, 0.4f, 0.4f}));
        // The blocker spans 0.85 to 0.95, which fits between the muzzle at 0.6 and the underside
        // of the first cube at 1.0. The shot therefore meets it first.
        SceneObject* blocker = c.blocker ? Block(c.blocker, {0, 0.9f, 0}, {0.4f, 0.1f, 0.4f}) : nullptr;
        Frames(1);
        fighter.TryHit();
        int crushed = 0;
        for (SceneObject* cube : row) {
            // A spared cube keeps its tag and is left out; the checks on depth and body below
            // apply only to crushed ones.
            if (!cube->CompareTag("Debris")) continue;
            ++crushed;
            // Out of the plane, falling, still there.
            EXPECT_FLOAT_EQ(cube->transform().position().z, 1.5f);
            EXPECT_TRUE(cube->GetComponent<engine::Body>());
        }
        EXPECT_EQ(crushed, c.crushed);
        // The manager's counter has to agree with the tags, so a cube counted twice, or counted
        // although it was spared, shows up here.
        EXPECT_EQ(gm->breakedBlockCount, c.crushed);
        for (SceneObject* cube : row) engine().DestroyImmediate(cube);
        if (blocker) engine().DestroyImmediate(blocker);
        engine().DestroyImmediate(&fighter.object());
    }
}

// With a damage of 20 a body hit gives 17 to 20. A head hit gives 20 * 0.85 * 1.8 = 30.6, cut to
// 30, up to 36. The ranges do not overlap, so a shot that strikes the wrong part fails whatever
// the roll.
TEST_F(HitsTest, EnemiesTakeTheDamageRuleHeadAndBody) {
    CharMovement& fighter = Shooter();
    const int d = fighter.weapon->gunSettings.damage;  // 20 at level 1
    TestEnemy e = MakeEnemy({2.5f, 0, 0});
    Frames(1);
    fighter.TryHit();
    EXPECT_GE(e.damageTaken(), static_cast<int>(0.85f * d));
    EXPECT_LE(e.damageTaken(), d);
    // A bullet hole stays on the part that was struck.
    EXPECT_EQ(e.body->childCount(), 1);

    TestEnemy h = MakeEnemy({2.5f, 3, 0});
    Aim(fighter, 0);
    // The second enemy's body is at y = 3 and its head half a unit higher, so raising the fighter
    // to 3.5 lets a level shot strike the head.
    fighter.transform().SetPosition({0, 3.5f - 0.0f, 0});
    Frames(1);
    fighter.TryHit();
    EXPECT_GE(h.damageTaken(), static_cast<int>(0.85f * d * 1.8f));
    EXPECT_LE(h.damageTaken(), static_cast<int>(d * 1.8f));
}

// ---------------------------------------------------------------- bullets

class BulletsTest : public HitsTest {
protected:
    // Looks for the template among the manager's prefabs first and loads it by path otherwise, so
    // both a short key and a full path work. It runs no frame itself: the caller gets the bullet
    // before it has moved and can still change it. The bullet is taken as the last one in child
    // order, which presumes that the shot has put one under the level world.
    game::BulletController& Fire(CharMovement& fighter, const char* templateKey) {
        auto tmpl = gm->prefabs.count(templateKey) ? gm->prefabs.at(templateKey)
                                                   : engine().Get<engine::Assets>().LoadTemplate(templateKey);
        fighter.ShootBullet(tmpl, 30, 0, 10);
        game::BulletController* last = nullptr;
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            if (auto* b = t->object().GetComponent<game::BulletController>()) last = b;
        return *last;
    }
};

// The ball meets a cube and then a wall. The cube only slows it, the wall spends it, and even then
// it stays until its lifetime runs out.
TEST_F(BulletsTest, ABallCrushesARowAndLivesOnUntilItsLifetime) {
    CharMovement& fighter = Shooter(game::WeaponType::BallThrower);
    SceneObject* cube = Block("Crushable", {2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    SceneObject* wall = Block("GunBlock", {5, 0, 0}, {0.5f, 3, 2});
    (void)wall;
    game::BulletController& ball = Fire(fighter, "Prefabs/Player/Bullets/BulletBall");
    engine::Ref<SceneObject> alive(&ball.object());
    // The field is filled by hand so that gravity can be turned off before the first frame;
    // otherwise the ball would drop on its way to the cube and the wall.
    ball.rigidbody = ball.GetComponent<engine::Body>();
    ball.rigidbody->useGravity = false;
    ASSERT_TRUE(engine().RunUntil([&] { return cube->CompareTag("Debris"); }, 60, FRAME));
    EXPECT_FALSE(ball.used);                                            // a cube does not spend it
    // The ball sets out at 30 / 3 = 10, so a fifth of that leaves 2.
    EXPECT_NEAR(ball.rigidbody->velocity().x, 30.0f / 3 * 0.2f, 0.2f);  // on at a fifth of its speed
    // After the cube the ball has more than 2 units to go at about 2 a second, so this wait needs
    // a much longer limit than the first one.
    ASSERT_TRUE(engine().RunUntil([&] { return ball.used; }, 300, FRAME));
    RealSeconds(2);
    EXPECT_TRUE(alive);  // a contact never destroys a ball
    // Together with the 2 seconds before, this makes 7.5 real seconds since the wall was struck,
    // by which time the lifetime must have ended.
    RealSeconds(5.5f);
    EXPECT_FALSE(alive);
}

// Each row brackets the moment of destruction: the bullet must still exist after the first time
// and be gone shortly after the second. A pellet on a cube is there at 0.4 seconds and gone by
// 0.65. A first time of 0 skips the early check.
TEST_F(BulletsTest, DestructionDelaysByKindAndWhatWasHit) {
    struct Case {
        const char* what;
        const char* bullet;
        const char* target;
        float alive;  // real seconds it still exists after the contact
        float gone;
    };
    const Case cases[] = {
        {"a pellet lingers after a cube", "Prefabs/Player/Bullets/BulletShotgun", "Crushable", 0.4f, 0.6f},
        {"an arrow goes at once on a cube", "Prefabs/Player/Bullets/BulletArrow", "Crushable", 0, 0.05f},
        {"a pellet goes shortly after an enemy", "Prefabs/Player/Bullets/BulletShotgun", "Enemy", 0, 0.1f},
        {"an arrow sticks in a wall", "Prefabs/Player/Bullets/BulletArrow", "GunBlock", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Shooter();
        SceneObject* target = nullptr;
        TestEnemy enemy{};
        if (std::string(c.target) == "Enemy") {
            enemy = MakeEnemy({2.5f, 0, 0});
            target = enemy.body;
        } else {
            target = Block(c.target, {2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        }
        Frames(1);
        game::BulletController& bullet = Fire(fighter, c.bullet);
        engine::Ref<SceneObject> alive(&bullet.object());
        // The reference is tested first because a bullet may vanish on contact; only while it
        // lives may its field be read. A cube does not always spend the bullet, so the cube's own
        // change of tag ends the wait too.
        ASSERT_TRUE(engine().RunUntil([&] { return !alive || bullet.used || target->CompareTag("Debris"); },
                                      60, FRAME));
        if (c.alive > 0) {
            RealSeconds(c.alive);
            EXPECT_TRUE(alive);
        }
        // Waits out the rest of the bracket plus 0.05 seconds of slack, for example 0.6 - 0.4 +
        // 0.05 = 0.25.
        RealSeconds(c.gone - c.alive + 0.05f);
        // A first time of 5 marks the row whose bullet is meant to stay, so here the reference
        // must still hold, while in the other rows it must be empty.
        EXPECT_EQ(static_cast<bool>(alive), c.alive >= 5);
        if (std::string(c.target) == "Enemy") {
            EXPECT_GT(enemy.damageTaken(), 0);
        }
        // Clears bullets, targets and effects together. The destruction is deferred, so the list
        // of children can be walked meanwhile, and the frame that follows carries it out.
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            engine::Destroy(&t->object());
        Frames(1);
    }
}

// The contact is built by hand and passed straight to the handler, since the physics would not
// report one between two bullets. The first bullet is stopped and moved to 2.5 only to be the
// thing that was touched.
TEST_F(BulletsTest, ABulletIsNotSpentOnAnother) {
    CharMovement& fighter = Shooter();
    game::BulletController& first = Fire(fighter, "Prefabs/Player/Bullets/BulletArrow");
    first.rigidbody = first.GetComponent<engine::Body>();
    first.rigidbody->SetVelocity({0, 0, 0});
    first.transform().SetPosition({2.5f, 0, 0});
    // Bullets pass through one another by their layer; a contact between two still changes nothing.
    engine::Collision contact;
    contact.collider = first.GetComponent<engine::Collider>();
    contact.object = &first.object();
    game::BulletController& second = Fire(fighter, "Prefabs/Player/Bullets/BulletArrow");
    second.OnCollisionEnter(contact);
    EXPECT_FALSE(second.used);
}

// The blast is set off by a direct call at y = 0.25, between the body at 0 and the head at about
// 0.5, so both parts of the near enemy are in reach. The wall covers x = 0.5 to 0.7, which puts it
// between the blast at 2 and the second enemy at -0.5.
TEST_F(BulletsTest, ABlastHurtsEachEnemyOnceAndNoneBehindAWall) {
    CharMovement& fighter = Shooter(game::WeaponType::RocketLauncher);
    // The blast between the two parts of one enemy; another enemy in reach but behind a wall.
    TestEnemy near = MakeEnemy({2, 0, 0});
    TestEnemy shielded = MakeEnemy({-0.5f, 0.25f, 0});
    Block("GunBlock", {0.6f, 0.25f, 0}, {0.2f, 3, 2});
    // Moves the fighter well below the scene, so that neither it nor the rocket it fires next is
    // between the blast and the enemies.
    fighter.transform().SetPosition({0, -4, 0});
    Frames(1);
    game::BulletController& rocket = Fire(fighter, "BulletRocket");
    rocket.force = 10;
    rocket.ExplodeAreaFromPoint({2, 0.25f, 0});
    const int d = fighter.weapon->gunSettings.damage;
    EXPECT_GT(near.damageTaken(), 0);
    // If both parts counted, the damage rule would give at least 0.85 d for the body and 1.53 d
    // for the head, 2.38 d in all and over this bound.
    EXPECT_LE(near.damageTaken(), static_cast<int>(d * 1.8f));  // one hit, at most a head hit
    EXPECT_EQ(shielded.damageTaken(), 0);
}

TEST_F(BulletsTest, ABlastOnAWallsSurfaceIsNotBlockedByThatWall) {
    CharMovement& fighter = Shooter(game::WeaponType::RocketLauncher);
    Block("GunBlock", {2, -1, 0}, {3, 1, 2});  // a floor whose top is at y = -0.5
    TestEnemy enemy = MakeEnemy({2, 0, 0});
    Frames(1);
    game::BulletController& rocket = Fire(fighter, "BulletRocket");
    // A rocket goes off on the surface it strikes, so a point on the top of the floor has to see
    // the enemy above it. From y = -2 the line crosses the whole floor, from -1.5 up to -0.5, and
    // is blocked.
    EXPECT_FALSE(rocket.IsThereGunBlockBetween({2.5f, -0.5f, 0}, enemy.body->transform().position()));
    EXPECT_TRUE(rocket.IsThereGunBlockBetween({2.5f, -2, 0}, enemy.body->transform().position()));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- props and effects in the hit table

class PropHitsTest : public BulletsTest {
protected:
    // Keeps the rotation written in the template and falls back to no rotation when there is none;
    // the quaternion is given with w first. The level world is the parent, so replacing that world
    // removes the prop as well.
    SceneObject* Prop(const char* path, Vec3 at) {
        auto tmpl = engine().Get<engine::Assets>().LoadTemplate(path);
        return engine::Instantiate(tmpl, at, tmpl->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
                                   gm->activeLevelWorld.get());
    }
    // Counts effects, which are placed at the root of the scene and not under the level world.
    // Objects already marked for destruction are still listed until the frame ends and are left
    // out.
    int AtRoot(const char* name) {
        int n = 0;
        for (engine::Transform* t : engine().roots())
            if (t->object().name() == name && !t->object().destroyPending()) ++n;
        return n;
    }
};

// Every prop is tried twice, by the hitscan trace and by a real arrow, because the two reach the
// hit table by different ways and must have the same result. Each condition takes a reference and
// not a pointer, since a prop may be destroyed by its own effect.
TEST_F(PropHitsTest, ShotsSetOffEachPropAndLeaveTheirMark) {
    struct Case {
        const char* what;
        const char* path;
        Vec3 at;
        std::function<bool(const engine::Ref<SceneObject>&)> setOff;
    };
    auto tagged = [](const char* tag) {
        return [tag](const engine::Ref<SceneObject>& o) { return o && o->CompareTag(tag); };
    };
    const Case cases[] = {
        {"gold bursts",
         "Prefabs/Props/GoldBlock",
         {2.2f, 0, 0},
         // The block goes as it bursts.
         [](const engine::Ref<SceneObject>& o) {
             return !o || o->GetComponent<game::BreakableGoldController>()->isBurst();
         }},
        {"a barrel blows up",
         "Prefabs/Props/ExplosiveBarrel",
         {2.2f, -0.4f, 0},
         [](const engine::Ref<SceneObject>& o) {
             return o && o->GetComponent<game::ExplosiveController>()->exploded;
         }},
        {"a rope is cut through its slow-motion target",
         "Prefabs/Props/RopeWeight",
         {2.2f, 1.6f, 0},
         [](const engine::Ref<SceneObject>& o) { return o && game::RopeController::FindIn(o.get())->isCut; }},
        {"glass shatters",
         "Prefabs/Props/GlassPane",
         {2.2f, 0, 0},
         [](const engine::Ref<SceneObject>& o) {
             return o && o->GetComponent<engine::Fracturable>()->demolished();
         }},
        {"a crate falls", "Prefabs/Props/FallableCrate", {2.2f, 0, 0}, tagged("Debris")},
    };
    for (const bool bullet : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (bullet ? " (arrow)" : " (hitscan)"));
            CharMovement& fighter = Shooter();
            engine::Ref<SceneObject> prop(Prop(c.path, c.at));
            Frames(2);
            auto done = [&] { return c.setOff(prop); };
            if (bullet) {
                Fire(fighter, "Prefabs/Player/Bullets/BulletArrow");
                // The result of the wait is not used here; the check after the branch covers both
                // kinds of shot.
                engine().RunUntil(done, 30, FRAME);
            } else {
                fighter.TryHit();
            }
            EXPECT_TRUE(done());
            Frames(1);
            EXPECT_GE(AtRoot("HitVfx"), 1);
            engine().Get<engine::Tweens>().KillAll();
            // Effects at the root do not go with the level world. If they stayed, the mark of one
            // case would satisfy the check for at least one HitVfx in the next.
            for (engine::Transform* t : engine().roots())
                if (t->object().name() == "HitVfx" || t->object().name() == "Explosion")
                    engine().Destroy(&t->object());
            // A new level for the next case: what this one still had coming goes with it.
            engine().Destroy(gm->activeLevelWorld.get());
            Frames(1);
            gm->activeLevelWorld = engine().CreateObject("LevelWorld");
        }
    }
}

// One fighter fires three shots in turn. No sparks may have appeared by the end of the second, so
// the zero there covers the enemy and the debris alike.
TEST_F(PropHitsTest, EnemiesBleedDebrisTakesNoSparksAndCubesDropACoin) {
    CharMovement& fighter = Shooter();
    TestEnemy e = MakeEnemy({2.5f, 0, 0});
    Frames(1);
    fighter.TryHit();
    Frames(1);
    EXPECT_EQ(AtRoot("BloodVfx"), 1);
    EXPECT_EQ(AtRoot("HitVfx"), 0);
    engine().DestroyImmediate(&e.enemy->object());

    DynamicBlock("Debris", {2, 0, 0});
    Frames(1);
    fighter.TryHit();
    Frames(1);
    EXPECT_EQ(AtRoot("HitVfx"), 0);

    // Turning upwards leaves the debris out of the line of fire. A single cube is then a row of
    // one, which must be crushed and drop exactly one coin.
    Aim(fighter, 90);
    SceneObject* cube = Block("Crushable", {0, 1.5f, 0}, {0.4f, 0.4f, 0.4f});
    Frames(1);
    fighter.TryHit();
    EXPECT_TRUE(cube->GetComponent<game::WeightController>());
    int coins = 0;
    for (engine::Transform* t : gm->activeLevelWorld->transform().children())
        if (t->object().name() == "CoinSmall") ++coins;
    EXPECT_EQ(coins, 1);
}

// The same crate is a target before it is registered with a bend wall and none afterwards. The
// wall stands 30 units away, so it cannot block the view; only the call to AddWeight makes the
// difference.
TEST_F(PropHitsTest, AWeightRestingOnAWallIsNoAimForSlowMotion) {
    CharMovement& fighter = Shooter();
    SceneObject* crate = DynamicBlock("Fallable", {1.8f, 0, 0}, true);
    Frames(1);
    EXPECT_EQ(fighter.FindSlowMoObjectTarget(), crate);
    SceneObject* wallObject = Prop("Prefabs/Props/BendWall", {30, 0, 0});
    Frames(1);
    auto* weight = crate->AddComponent<game::WeightController>();
    wallObject->GetComponent<game::BendWallController>()->AddWeight(*weight);
    EXPECT_EQ(fighter.FindSlowMoObjectTarget(), nullptr);
}

// Each case fires at a tenth of normal time and then compares the drawn position of the loosened
// object from one frame to the next.
TEST_F(PropHitsTest, WhatAShotSetsMovingGlidesFrameByFrameInSlowMotion) {
    // At a tenth of the time a physics step comes every twelfth frame; whatever a shot knocks loose
    // must still move on every frame in between, not jump once a step.
    struct Case {
        const char* what;
        std::function<SceneObject*()> place;                    // the prop, in the line of fire
        std::function<SceneObject*(SceneObject& prop)> moving;  // what falls once it is struck
    };
    auto itself = [](SceneObject& prop) { return &prop; };
    const Case cases[] = {
        {"a block without a body",
         [this] {
             return Block("Debris", {2, 0, 0});
         },
         itself},
        {"a resting block",
         [this] {
             return DynamicBlock("Fallable", {2, 0, 0}, true);
         },
         itself},
        {"the crate",
         [this] {
             return Prop("Prefabs/Props/FallableCrate", {2.2f, 0, 0});
         },
         itself},
        {"a shard of glass",
         [this] {
             return Prop("Prefabs/Props/GlassPane", {2.2f, 0, 0});
         },
         [](SceneObject& pane) -> SceneObject* {
             // Shards exist only once the pane has broken, so this is asked after the shot. Null
             // means that there are none, and the assertion below then stops the test before the
             // pointer is used.
             const auto& shards = pane.GetComponent<engine::Fracturable>()->fragments();
             return shards.empty() || !shards.front() ? nullptr : &shards.front()->object();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Shooter();
        SceneObject* prop = c.place();
        Frames(2);
        engine().SetTimeScale(0.1f);
        fighter.TryHit();
        SceneObject* moving = c.moving(*prop);
        ASSERT_NE(moving, nullptr);
        // Under way with the first step after the shot...
        const Vec3 start = moving->transform().position();
        // Twelve frames can pass before the next physics step, so 13 leave room for exactly one to
        // arrive and set the object moving.
        ASSERT_TRUE(engine().RunUntil(
            [&] { return glm::length(moving->transform().position() - start) > 1e-6f; }, 13, FRAME));
        // ...and from then on a little further on every frame.
        int still = 0;
        Vec3 last = moving->transform().position();
        // 24 frames cover two whole physics steps, so an object that moved only on a step would
        // stand still in most of them.
        for (int i = 0; i < 24; ++i) {
            Frames(1);
            const Vec3 now = moving->transform().position();
            if (glm::length(now - last) < 1e-6f) ++still;
            last = now;
        }
        EXPECT_EQ(still, 0);
        // The time scale belongs to the engine and not to the case, so it is put back before the
        // next case sets up its scene at normal speed.
        engine().SetTimeScale(1);
        engine().Destroy(gm->activeLevelWorld.get());
        engine().DestroyImmediate(&fighter.object());
        Frames(1);
        gm->activeLevelWorld = engine().CreateObject("LevelWorld");
    }
}

}  // namespace
