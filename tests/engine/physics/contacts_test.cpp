// Contacts: trigger enter / stay / exit, collision enter on compound bodies, ignore pairs and the layer
// matrix, continuous collision, callbacks that change the world, no allocation in steady state.
#include <algorithm>

#include "tests/engine/physics/alloc_counter.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// rfind with position 0 tests only the start of the entry, so "Zone:" keeps "Zone:enter:Ball" but
// drops "Ball:enter:Zone". The order is kept.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : log)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// Collapses runs of equal entries: "a", "a", "b" -> "a*", "b".
std::vector<std::string> Runs(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < log.size();) {
        std::size_t j = i;
        while (j < log.size() && log[j] == log[i]) ++j;
        // The star needs at least two equal entries in a row. An expected "stay*" therefore
        // demands repeated stays without fixing how many steps they lasted.
        out.push_back(j - i > 1 ? log[i] + "*" : log[i]);
        i = j;
    }
    return out;
}

TEST_F(PhysicsTest, BodyPassingThroughTriggerEntersStaysAndExitsOnBothSides) {
    std::vector<std::string> log;
    BoxCollider* zone = StaticBox("Zone", {5, 0, 0}, {2, 2, 2}, true);
    // Zone and ball write into the same log, so their entries interleave and each side is filtered
    // out before it is compared.
    zone->object().AddComponent<ContactLog>(&log);
    Body* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball->SetUseGravity(false);
    ball->object().AddComponent<ContactLog>(&log);
    ball->SetVelocity({5, 0, 0});
    // The zone spans x = 4 to 6 and the ball's radius is 0.25, which gives 4 - 0.25 = 3.75 and 6 +
    // 0.25 = 6.25. At 0.1 m a step the ball is inside for about 25 steps.
    Steps(100);  // 10 m: in at about x = 3.75, out at about 6.25
    EXPECT_EQ(Runs(Only(log, "Zone:")),
              (std::vector<std::string>{"Zone:enter:Ball", "Zone:stay:Ball*", "Zone:exit:Ball"}));
    EXPECT_EQ(Runs(Only(log, "Ball:")),
              (std::vector<std::string>{"Ball:enter:Zone", "Ball:stay:Zone*", "Ball:exit:Zone"}));
    EXPECT_NEAR(ball->velocity().x, 5, 1e-5f) << "a trigger pushes nothing";
}

TEST_F(PhysicsTest, DestroyedOrDisabledColliderEndsPairWithoutExit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the engine and
        // the body come in as arguments.
        void (*end)(Engine&, Body&);
    };
    const Case cases[] = {
        {"destroy object", [](Engine& e, Body& b) { e.Destroy(&b.object()); }},
        {"deactivate object", [](Engine&, Body& b) { b.object().SetActive(false); }},
        {"disable collider",
         [](Engine&, Body& b) { b.object().GetComponent<Collider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
        zone->object().AddComponent<ContactLog>(&log);
        Body* ball = Ball("Ball", {0, 0, 0}, 0.25f);
        ball->SetUseGravity(false);
        Steps(3);
        ASSERT_EQ(Runs(log), (std::vector<std::string>{"Zone:enter:Ball", "Zone:stay:Ball*"})) << c.what;
        log.clear();
        // Taken before the pair is ended, since the ball pointer may dangle afterwards. The
        // cleanup below relies on the Ref testing false once the object is destroyed, and still
        // destroys the ball in the other two cases.
        Ref<SceneObject> ballObject(&ball->object());
        c.end(engine, *ball);
        Steps(5);
        EXPECT_TRUE(Only(log, "Zone:exit").empty()) << c.what;
        // This counts pairs in the whole world, so each round has to remove its own objects before
        // the next one starts.
        EXPECT_EQ(world.contactPairCount(), 0u) << c.what;
        engine.DestroyImmediate(&zone->object());
        if (ballObject) engine.DestroyImmediate(ballObject.get());
    }
}

TEST_F(PhysicsTest, CollisionEnterNamesChildColliderAndBodyObject) {
    std::vector<std::string> log;
    BoxCollider* ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundLog = ground->object().AddComponent<ContactLog>(&log);

    SceneObject* root = Make("Fighter", {0, 3, 0});
    Body* body = root->AddComponent<Body>();
    auto* rootLog = root->AddComponent<ContactLog>(&log);
    SceneObject* grip = Make("Grip", {0, 3.5f, 0}, root);  // above: never touches
    grip->AddComponent<SphereCollider>()->SetRadius(0.2f);
    SceneObject* blade = Make("Blade", {1, 2, 0}, root);  // lowest part: lands first
    auto* bladeBox = blade->AddComponent<BoxCollider>();
    bladeBox->SetSize({0.5f, 0.5f, 0.5f});
    auto* bladeLog = blade->AddComponent<ContactLog>(&log);
    EXPECT_EQ(bladeBox->attachedBody(), body);
    // The root has no collider of its own: both come from child objects, which makes this a
    // compound body.
    EXPECT_EQ(body->colliders().size(), 2u);

    // Stops at the ground's first collision, with a cap of 200 steps. The extra step after it
    // would expose an enter that is reported twice.
    ASSERT_TRUE(engine.RunUntil([&] { return !groundLog->collisions.empty(); }, 200, Time::kFixedStep));
    Steps(1);
    // The ground hears of the blade, on the fighter's body.
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    // Refers into the log's vector, so it must be read before the later steps: another collision
    // could move the storage.
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.collider, bladeBox);
    EXPECT_EQ(g.body, body);
    EXPECT_EQ(g.object, root);
    EXPECT_EQ(&g.thisCollider->object(), &ground->object());
    // Positive although the fighter falls, because the velocity is seen from the receiver: the
    // ground's 0 minus the fighter's -v gives +v.
    EXPECT_GT(g.relativeVelocity.y, 1.0f) << "the ground sees the fighter coming down";
    ASSERT_GE(g.contactCount, 1);
    EXPECT_LT(g.normal().y, -0.9f) << "normal points from the blade into the ground";
    EXPECT_NEAR(g.contact(0).point.y, 0, 0.05f);
    // The blade's object and the body's object both hear of the ground, once each.
    ASSERT_EQ(bladeLog->collisions.size(), 1u);
    ASSERT_EQ(rootLog->collisions.size(), 1u);
    EXPECT_EQ(bladeLog->collisions[0].collider, ground);
    EXPECT_EQ(rootLog->collisions[0].thisCollider, bladeBox);
    // The same contact with the opposite sign: the normal is turned to suit whichever side
    // receives the collision.
    EXPECT_GT(rootLog->collisions[0].normal().y, 0.9f);
    EXPECT_EQ(rootLog->collisions[0].object, &ground->object());
    EXPECT_EQ(rootLog->collisions[0].body, nullptr);
    // Resting contact does not enter again.
    Steps(50);
    EXPECT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fighter:collide:Ground"), 1);
}

TEST_F(PhysicsTest, IgnoredPairsAndLayerMatrixLetBodiesPass) {
    struct Case {
        const char* what;
        int mode;  // 0 nothing, 1 ignore pair, 2 layer matrix, 3 ignore then restore
    };
    for (const Case& c :
         {Case{"collides", 0}, Case{"ignored pair", 1}, Case{"layer matrix", 2}, Case{"restored", 3}}) {
        PhysicsWorld& w = world;
        // The layer matrix belongs to the world and outlives a round. Without the reset, the pair
        // switched off by mode 2 would still be off for the "restored" case, and its ball would
        // fall through.
        w.ResetLayerCollisions();
        BoxCollider* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        floor->object().SetLayer(8);
        Body* ball = Ball("Ball", {0, 2, 0}, 0.25f);
        auto* sphere = ball->object().GetComponent<Collider>();
        if (c.mode == 1 || c.mode == 3) w.IgnoreCollision(*sphere, *floor);
        if (c.mode == 3) w.IgnoreCollision(*sphere, *floor, false);
        if (c.mode == 2) w.SetLayerCollision(0, 8, false);
        // Only the pair list is asked here: in mode 2 the ball passes through the floor as well,
        // yet this must be false.
        EXPECT_EQ(w.IsCollisionIgnored(*sphere, *floor), c.mode == 1) << c.what;
        // 60 steps are 1.2 s, enough for a free fall of about 7 m. A ball that isn't stopped ends
        // far below -1, the floor's underside, while a stopped one rests near y = 0.25.
        Steps(60);
        const bool fellThrough = ball->transform().position().y < -1;
        EXPECT_EQ(fellThrough, c.mode == 1 || c.mode == 2) << c.what;
        engine.DestroyImmediate(&ball->object());
        engine.DestroyImmediate(&floor->object());
    }
}

TEST_F(PhysicsTest, ContinuousCollisionStopsFastSmallBodyAtThinWall) {
    struct Case {
        bool ccd;
        bool passes;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        std::vector<std::string> log;
        BoxCollider* wall = StaticBox("Wall", {5, 0, 0}, {0.05f, 4, 4});
        wall->object().AddComponent<ContactLog>(&log);
        Body* bullet = Ball("Bullet", {0, 0, 0}, 0.05f);
        bullet->SetUseGravity(false);
        bullet->continuousCollision = c.ccd;
        // The wall covers only x = 4.975 to 5.025, so the first step carries the ball from 0 to 6
        // without overlapping it at either end. Only a check along the path can notice the wall.
        bullet->SetVelocity({300, 0, 0});  // 6 m per step
        Steps(5);
        EXPECT_EQ(bullet->transform().position().x > 5, c.passes) << "ccd " << c.ccd;
        if (c.ccd) {
            EXPECT_EQ(Only(log, "Wall:collide"), std::vector<std::string>{"Wall:collide:Bullet"});
        }
        engine.DestroyImmediate(&bullet->object());
        engine.DestroyImmediate(&wall->object());
    }
}

// Destroys what enters, adds a body to a bystander and flips a flag, all from inside the callback.
struct Trap : Component {
    Ref<SceneObject> bystander;
    int entered = 0;
    void OnTriggerEnter(Collider& other) override {
        ++entered;
        // The other collider is gone after this line, so nothing below may touch it.
        engine().DestroyImmediate(&other.object());
        // The second ball runs this callback too; the check keeps the bystander from getting a
        // second body.
        if (bystander && !bystander->GetComponent<Body>()) bystander->AddComponent<Body>();
        GetComponent<Collider>()->SetTrigger(true);
        // Moves the zone's own shape while its contacts are still being reported.
        GetComponent<Collider>()->SetCenter({0, 0.1f, 0});
    }
};

TEST_F(PhysicsTest, CallbacksMayDestroyAndAddBodies) {
    std::vector<std::string> log;
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* trap = zone->object().AddComponent<Trap>();
    SceneObject* bystander = Make("Bystander", {10, 0, 0});
    bystander->AddComponent<SphereCollider>();
    trap->bystander = bystander;
    // Two balls enter in the same step: the second callback must survive the first's destruction.
    Body* a = Ball("A", {0, 0, 0}, 0.25f);
    // Both balls start well inside the zone, which spans -2 to 2, so both enter on the first step.
    // The trap destroys them during that step, and neither a nor b may be used after it.
    Body* b = Ball("B", {0.5f, 0, 0}, 0.25f);
    a->object().AddComponent<ContactLog>(&log);
    b->object().AddComponent<ContactLog>(&log);
    Steps(1);
    EXPECT_EQ(trap->entered, 2);
    Steps(30);
    ASSERT_NE(bystander->GetComponent<Body>(), nullptr);
    // The bystander's collider existed before its body, so it has to be attached to the body added
    // later.
    EXPECT_EQ(bystander->GetComponent<Collider>()->attachedBody(), bystander->GetComponent<Body>());
    EXPECT_LT(bystander->transform().position().y, -0.5f) << "the added body falls";
    EXPECT_TRUE(Only(log, "A:exit").empty());
}

TEST_F(PhysicsTest, ContactDispatchAllocatesNothingInSteadyState) {
    // With no log to write to, the recorder doesn't build up entries, whose strings and vector
    // growth would be counted as allocations.
    std::vector<std::string>* none = nullptr;
    StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10})->object().AddComponent<ContactLog>(none);
    StaticBox("Zone", {0, 0.5f, 0}, {3, 3, 3}, true)->object().AddComponent<ContactLog>(none);
    // Centres are 0.6 apart and the balls 0.5 wide, so they don't touch each other. At y = 0.25
    // they already sit on the ground, whose top is at 0, and all five lie within the zone.
    for (int i = 0; i < 5; ++i)
        Ball("Ball", {i * 0.6f - 1.2f, 0.25f, 0}, 0.25f)->object().AddComponent<ContactLog>(none);
    Steps(60);  // settled: resting contacts plus trigger stays every step
    // Five resting contacts alone wouldn't pass: more than five pairs means that trigger pairs are
    // present as well, so both kinds of dispatch are measured.
    ASSERT_GT(world.contactPairCount(), 5u);
    // Has to come before the measurement: without the replaced operators the count is 0 whatever
    // happens, and the test would pass without proving anything.
    if (!AllocationCountingAvailable()) GTEST_SKIP() << "the sanitizers own the allocator";
    StartCountingAllocations();
    Steps(30);
    EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, TriggersWithoutBodiesNeverPairAndSayOnce) {
    std::vector<std::string> log;
    Log::Clear();
    // A zone over a static wall is ordinary level content: no pair, no warning.
    StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true)->object().AddComponent<ContactLog>(&log);
    StaticBox("Wall", {1, 0, 0}, {1, 4, 4});
    Steps(2);
    EXPECT_FALSE(Log::Contains("never pair"));
    // Two bodiless triggers that meet: still no pair, and one warning however many meet.
    StaticBox("Pickup", {-1, 0, 0}, {1, 1, 1}, true)->object().AddComponent<ContactLog>(&log);
    StaticBox("Coin", {0, 1, 0}, {1, 1, 1}, true);
    // Pickup and Coin both lie inside Zone, so at least two pairs of bodiless triggers overlap,
    // yet only one warning may appear.
    Steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.contactPairCount(), 0u);
    const auto recent = Log::Recent();
    // Works on one local list, so begin and end are sure to belong to the same container.
    EXPECT_EQ(std::count_if(
                  recent.begin(), recent.end(),
                  [](const LogEntry& e) { return e.text.find("neither has a body") != std::string::npos; }),
              1);
    // A kinematic body on one side makes it pair.
    StaticBox("Pickup2", {0, -1, 0}, {1, 1, 1}, true)->object().AddComponent<Body>()->SetKinematic(true);
    Steps(2);
    // Pickup records into this log too and its edge meets Pickup2's, so only the zone's entries
    // are compared.
    EXPECT_EQ(Only(log, "Zone:enter"), (std::vector<std::string>{"Zone:enter:Pickup2"}));
    // A trigger on a layer that collides with nothing can never pair.
    for (int l = 0; l < 32; ++l) world.SetLayerCollision(20, l, false);
    // Layer 20 is now off against all 32 layers, itself included. The box also sits far above
    // everything else, so the warning can't depend on an actual overlap.
    StaticBox("Lonely", {0, 10, 0}, {1, 1, 1}, true)->object().SetLayer(20);
    Steps(1);
    EXPECT_TRUE(Log::Contains("'Lonely' is on layer"));
    EXPECT_TRUE(Log::Contains("it can never pair with anything"));
}

}  // namespace
}  // namespace physics_test
