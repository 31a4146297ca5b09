// Sleeping bodies: a body at rest sleeps with its contacts and triggers kept, and each kind of change
// wakes it.
#include <algorithm>
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Tests share one world through this fixture. The raw pointers floor and box are good only while
// their colliders live, so a test that replaces the floor must refresh both floor and floorObject.
class SleepTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Centred at y = -0.5 and 1 high, the floor has its top at y = 0. A 0.5 box therefore
        // rests with its centre at y = 0.25.
        floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floorObject = &floor->object();
    }
    // A box resting on the floor, asleep.
    Body* RestingBox(const std::string& name, Vec3 at) {
        SceneObject* o = Make(name, at);
        Body* b = o->AddComponent<Body>();
        box = o->AddComponent<BoxCollider>();
        box->SetSize({0.5f, 0.5f, 0.5f});
        // Stops at the first sleeping step. The 300 is only a bound, so a box that never settles
        // fails the check below instead of hanging the test.
        for (int i = 0; i < 300 && !b->isSleeping(); ++i) Steps(1);
        EXPECT_TRUE(b->isSleeping()) << name << " never fell asleep";
        return b;
    }
    BoxCollider* floor = nullptr;
    Ref<SceneObject> floorObject;
    BoxCollider* box = nullptr;
    Ref<SceneObject> extra;
};

TEST_F(SleepTest, RestingBodySleepsAndKeepsItsContactsAndTriggers) {
    std::vector<std::string> log;
    StaticBox("Zone", {0, 0.5f, 0}, {3, 3, 3}, true)->object().AddComponent<ContactLog>(&log);
    SceneObject* o = Make("Crate", {0, 0.6f, 0});
    o->AddComponent<ContactLog>(&log);
    Body* b = o->AddComponent<Body>();
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    int steps = 0;
    while (!b->isSleeping() && steps < 300) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(b->isSleeping());
    EXPECT_LT(steps, 150) << "a short rest, not seconds on end";
    EXPECT_NEAR(o->transform().position().y, 0.25f, 0.01f);
    EXPECT_EQ(b->velocity(), Vec3(0, 0, 0));

    const auto stamp = o->transform().changeStamp();
    const Vec3 where = o->transform().position();
    // Landing has already logged enter and collide entries. Clearing them here means the loop
    // below judges only what happens during sleep.
    log.clear();
    Steps(100);
    EXPECT_TRUE(b->isSleeping());
    EXPECT_EQ(o->transform().changeStamp(), stamp) << "a sleeping body's transform is left alone";
    EXPECT_EQ(o->transform().position(), where);
    for (const std::string& entry : log) {
        EXPECT_EQ(entry.find(":exit:"), std::string::npos) << entry;
        EXPECT_EQ(entry.find(":enter:"), std::string::npos) << entry;
        EXPECT_EQ(entry.find(":collide:"), std::string::npos) << entry;
    }
    EXPECT_NE(std::find(log.begin(), log.end(), "Zone:stay:Crate"), log.end()) << "the trigger still sees it";
    EXPECT_EQ(world.contactPairCount(), 2u) << "crate-floor and crate-zone (zone-floor is no pair)";
}

TEST_F(SleepTest, EveryKindOfChangeWakesIt) {
    struct Case {
        const char* what;
        std::function<void(Body&)> change;
        std::function<bool(const Body&, Vec3 start)> moved;  // what the woken body then does
    };
    // The 0.2 drop is far more than a resting box shifts while settling, so passing means its
    // support is really gone.
    auto fell = [](const Body& b, Vec3 start) { return b.position().y < start.y - 0.2f; };
    auto left = [](const Body& b, Vec3 start) { return glm::length(b.position() - start) > 0.05f; };
    // For changes that may hardly move the centre, such as a spin about the vertical axis or a new
    // mass. The box must also not have dozed off again within the 20 steps.
    auto awake = [](const Body& b, Vec3) { return !b.isSleeping(); };
    const std::vector<Case> cases = {
        {"a body falls on it",
         [this](Body&) {
             Body* ball = this->Ball("Ball", {0, 1.5f, 0}, 0.2f);
             ball->SetVelocity({0, -5, 0});
             this->extra = &ball->object();
         },
         awake},
        {"velocity",
         [](Body& b) {
             b.SetVelocity({2, 0, 0});
         },
         left},
        {"velocity change",
         [](Body& b) {
             b.AddVelocityChange({0, 3, 0});
         },
         left},
        {"angular velocity change",
         [](Body& b) {
             b.AddAngularVelocityChange({0, 3, 0});
         },
         awake},
        {"blast",
         [this](Body&) {
             this->world.ExplosionPush({1, 0, 0}, 3, 5);
         },
         left},
        {"teleport",
         [](Body& b) {
             // From y = 3 the box must drop below 2.9 with x still exactly 4: it fell from the new
             // place and was not pulled back to the old one.
             b.transform().SetPosition({4, 3, 0});
         },
         [](const Body& b, Vec3) { return b.position().y < 2.9f && b.position().x == 4; }},
        {"field written", [](Body& b) { b.mass = 3; }, awake},
        {"gravity",
         [this](Body&) {
             // Gravity now points up, so the box rises off the floor. That is why the case checks
             // distance in any direction and not a fall.
             this->world.SetGravity({0, 9.81f, 0});
         },
         left},
        {"floor destroyed", [this](Body&) { this->engine.Destroy(&this->floor->object()); }, fell},
        {"floor moved",
         [this](Body&) {
             this->floor->transform().SetPosition({0, -3, 0});
         },
         fell},
        {"floor ignored", [this](Body&) { this->world.IgnoreCollision(*this->box, *this->floor); }, fell},
        {"a wall moved into it",
         [this](Body&) {
             // At x = 3 the wall spans 2.5 to 3.5, clear of the box. After one step it moves to x
             // = 0.4 and spans -0.1 to 0.9, overlapping the box's -0.25 to 0.25, so the move does
             // the waking and not the creation.
             this->extra = &this->StaticBox("Wall", {3, 0.5f, 0}, {1, 1, 1})->object();
             this->Steps(1);
             this->extra->transform().SetPosition({0.4f, 0.5f, 0});
         },
         awake},
        {"collider grown",
         [this](Body&) {
             // With the centre still at 0.25, a half height of 0.5 puts the bottom 0.25 under the
             // floor's top, and being pushed out lifts the box.
             this->box->SetSize({1, 1, 1});
         },
         left},
    };
    for (const Case& c : cases) {
        Body* b = RestingBox(c.what, {0, 0.3f, 0});
        const Vec3 start = b->position();
        c.change(*b);
        Steps(20);
        EXPECT_TRUE(c.moved(*b, start)) << c.what;
        // Each case gets a fresh floor, gravity and box.
        engine.DestroyImmediate(&b->object());
        // The variable is not reset between cases; the test relies on the reference turning false
        // once its object is gone. The floor's check below likewise skips a floor that a case
        // destroyed.
        if (extra) engine.DestroyImmediate(extra.get());
        if (Ref<SceneObject> f(floorObject); f) engine.DestroyImmediate(f.get());
        world.SetGravity({0, -9.81f, 0});
        // The lambdas capture the fixture and read floor when they run, so later cases act on this
        // new floor.
        floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floorObject = &floor->object();
    }
}

TEST_F(SleepTest, KinematicBodiesNeverSleep) {
    SceneObject* o = Make("Platform", {0, 1, 0});
    Body* b = o->AddComponent<Body>();
    b->SetKinematic(true);
    o->AddComponent<BoxCollider>();
    // Longer than the 150 steps within which a resting dynamic body must sleep, so staying awake
    // here is no matter of timing.
    Steps(200);
    EXPECT_FALSE(b->isSleeping());
    b->SetKinematic(false);
    for (int i = 0; i < 300 && !b->isSleeping(); ++i) Steps(1);
    EXPECT_TRUE(b->isSleeping()) << "once dynamic, it sleeps on the floor";
}

}  // namespace
}  // namespace physics_test
