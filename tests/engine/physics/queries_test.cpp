// Queries: nearest ray, all-hits ray, sphere cast and sphere overlap, with and without triggers and
// layer masks; casts that start inside a collider; mesh colliders; templates.
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "tests/engine/physics/alloc_counter.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kTriggerLayer = 8;
constexpr int kOtherLayer = 9;

// Along +x from the origin: a trigger at x = 3 (layer 8), a box at x = 5, a body's sphere at x = 8
// (layer 9), and a box on "Ignore Raycast" at x = 10.
class QueryTest : public PhysicsTest {
protected:
    // Boxes are one unit wide and the ball's radius is 0.5, so each near surface lies 0.5 before
    // its centre: at x = 2.5, 4.5, 7.5 and 9.5. The expected distances in the tests below come
    // from these.
    void SetUp() override {
        PhysicsTest::SetUp();
        trigger = StaticBox("Trigger", {3, 0, 0}, {1, 1, 1}, true);
        trigger->object().SetLayer(kTriggerLayer);
        box = StaticBox("Box", {5, 0, 0}, {1, 1, 1});
        ball = Ball("Ball", {8, 0, 0}, 0.5f);
        ball->SetKinematic(true);
        ball->object().SetLayer(kOtherLayer);
        sphere = ball->object().GetComponent<Collider>();
        hidden = StaticBox("Hidden", {10, 0, 0}, {1, 1, 1});
        // Layer 2 is left out of the default ray mask, so this box is hit only when a caller
        // passes a mask that includes it.
        hidden->object().SetLayer(2);
    }
    // Keeps the order of the results, so comparing names checks the sorting as well as the
    // content.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.object->name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    }
    BoxCollider* trigger = nullptr;
    BoxCollider* box = nullptr;
    BoxCollider* hidden = nullptr;
    Body* ball = nullptr;
    Collider* sphere = nullptr;
};

TEST_F(QueryTest, NearestRay) {
    struct Case {
        const char* what;
        Vec3 origin;
        LayerMask mask;
        QueryTriggers triggers;
        const char* want;  // null: no hit
        float distance;
    };
    // Clears only the trigger's bit and leaves the rest of the default mask as it is.
    const LayerMask noTriggerLayer = kDefaultRaycastLayers & ~(1u << kTriggerLayer);
    // A ray that starts inside a collider does not report it. From x = 5.2, inside the box that
    // spans 4.5 to 5.5, the first hit is the ball's surface at 7.5, which is 2.3 away.
    const Case cases[] = {
        {"triggers reported", {0, 0, 0}, kDefaultRaycastLayers, QueryTriggers::Report, "Trigger", 2.5f},
        {"triggers ignored", {0, 0, 0}, kDefaultRaycastLayers, QueryTriggers::Ignore, "Box", 4.5f},
        {"masked out", {0, 0, 0}, noTriggerLayer, QueryTriggers::Report, "Box", 4.5f},
        {"only layer 9", {0, 0, 0}, 1u << kOtherLayer, QueryTriggers::Report, "Ball", 7.5f},
        {"Ignore Raycast needs asking", {9, 0, 0}, kDefaultRaycastLayers, QueryTriggers::Report, nullptr, 0},
        {"asked for", {9, 0, 0}, kAllLayers, QueryTriggers::Report, "Hidden", 0.5f},
        {"starts inside: sees past",
         {5.2f, 0, 0},
         kDefaultRaycastLayers,
         QueryTriggers::Report,
         "Ball",
         2.3f},
        {"beyond reach", {0, 2, 0}, kAllLayers, QueryTriggers::Report, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: the distances expected are in world units, so its
        // length must not scale them.
        const bool got = world.Raycast(c.origin, {2, 0, 0}, hit, 100, c.mask, c.triggers);
        ASSERT_EQ(got, c.want != nullptr) << c.what;
        // After a miss there is no hit to look at, so the checks below are skipped.
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.want) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(hit.point - (c.origin + Vec3(c.distance, 0, 0))), 0, 1e-3f) << c.what;
        // The normal faces back against the ray, which travels along +x.
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f) << c.what;
        EXPECT_EQ(hit.body, hit.collider->attachedBody()) << c.what;
    }
    RaycastHit hit;
    // The trigger's near face is at 2.5, just out of reach.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit, 2.4f)) << "max distance";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "zero direction";
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1u << kOtherLayer));
    EXPECT_EQ(hit.body, ball);
}

TEST_F(QueryTest, AllHitsRayOnePerColliderSorted) {
    const Vec3 right{1, 0, 0};
    EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, right, 100)),
              (std::vector<std::string>{"Trigger", "Box", "Ball"}));
    EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, right, 100, kAllLayers)),
              (std::vector<std::string>{"Trigger", "Box", "Ball", "Hidden"}));
    EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, right, 100, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Box", "Ball", "Hidden"}));
    // Each of the others is left out for its own reason: the trigger by its layer 8, the ball
    // because its surface at 7.5 is beyond the reach of 6, and the hidden box by both.
    EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, right, 6, 1u << 0 | 1u << kOtherLayer)),
              (std::vector<std::string>{"Box"}));
    // From inside the box: only what lies ahead.
    auto hits = world.RaycastAll({5, 0, 0}, right, 100);
    // Stops the test on a mismatch, since the next line indexes the first hit.
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Ball"}));
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
}

// The forms that fill a caller's list give what the returning forms give, replace what the list held,
// and allocate nothing once the list has grown: per-frame callers keep one list.
TEST_F(QueryTest, ListFormsMatchAndReuseTheCallersList) {
    struct Ray {
        Vec3 origin, dir;
        float distance;
        LayerMask mask;
        QueryTriggers triggers;
    };
    const Ray rays[] = {
        {{0, 0, 0}, {1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggers::Report},
        {{0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore},
        {{5, 0, 0}, {1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggers::Report},  // from inside the box
        {{0, 0, 0}, {1, 0, 0}, 2, kAllLayers, QueryTriggers::Report},               // reaches nothing
        {{0, 0, 0}, {0, 0, 0}, 100, kAllLayers, QueryTriggers::Report},             // no direction
    };
    // Three default entries stand in the list before the first cast. If a cast appended instead of
    // replacing, the sizes would differ at once.
    std::vector<RaycastHit> hits(3);  // stale entries must go
    for (const Ray& r : rays) {
        // The returning form serves as the reference. The list form must give the same count,
        // names and order, and the same distances.
        const auto want = world.RaycastAll(r.origin, r.dir, r.distance, r.mask, r.triggers);
        EXPECT_EQ(world.RaycastAll(r.origin, r.dir, hits, r.distance, r.mask, r.triggers), want.size());
        EXPECT_EQ(Names(hits), Names(want));
        // Bounded by both sizes, because the checks above do not stop the test when the lists
        // differ in length.
        for (std::size_t i = 0; i < hits.size() && i < want.size(); ++i)
            EXPECT_NEAR(hits[i].distance, want[i].distance, 1e-5f);
    }
    // Starts with the box, which is on neither layer of the query below, so it must be gone
    // afterwards.
    std::vector<Collider*> found{box};
    EXPECT_EQ(world.OverlapSphere({6, 0, 0}, 10, found, 1u << kOtherLayer | 1u << kTriggerLayer), 2u);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Trigger", "Ball"}));
    // The sphere covers x = 3.6 to 4.4, which lies in the gap between the trigger's end at 3.5 and
    // the box's start at 4.5. An empty result must clear the list too.
    EXPECT_EQ(world.OverlapSphere({4, 0, 0}, 0.4f, found), 0u);
    EXPECT_TRUE(found.empty());

    if (!AllocationCountingAvailable()) GTEST_SKIP() << "the sanitizers own the allocator";
    // A warm-up that is not counted: both lists grow here to the largest result the loop asks for,
    // four entries. Counting has to start after it, or the first growth would be taken for an
    // allocation per call.
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 100, kAllLayers);
    world.OverlapSphere({6, 0, 0}, 10, found);
    StartCountingAllocations();
    for (int i = 0; i < 20; ++i) {
        world.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 100, kAllLayers);
        // A shorter result between two longer ones: shrinking the list must not give up its
        // storage, or the next cast would allocate again.
        world.RaycastAll({5, 0, 0}, {1, 0, 0}, hits);
        world.OverlapSphere({6, 0, 0}, 10, found);
    }
    EXPECT_EQ(StopCountingAllocations(), 0);
}

TEST_F(QueryTest, SphereCastNearest) {
    struct Case {
        const char* what;
        Vec3 origin;
        float radius;
        QueryTriggers triggers;
        const char* want;
        float distance;
    };
    // The distance is how far the sphere's centre travels until it touches. In the grazing case
    // the centre passes 0.4 above the box's top edge. With radius 0.5 it touches when it is
    // sqrt(0.25 - 0.16) = 0.3 before the edge at x = 4.5, so after 4.2. At y = 1.2 the gap of 0.7
    // is more than the radius and it passes. Starting at x = 4.2 it already overlaps the box, so
    // the ball is next: the centres are then 1 apart, at x = 7.
    const Case cases[] = {
        {"reports trigger", {0, 0, 0}, 0.5f, QueryTriggers::Report, "Trigger", 2.0f},
        {"ignores trigger", {0, 0, 0}, 0.5f, QueryTriggers::Ignore, "Box", 4.0f},
        {"grazes the edge", {0, 0.9f, 0}, 0.5f, QueryTriggers::Ignore, "Box", 4.2f},
        {"passes above", {0, 1.2f, 0}, 0.5f, QueryTriggers::Report, nullptr, 0},
        {"starts overlapping: sees past", {4.2f, 0, 0}, 0.5f, QueryTriggers::Report, "Ball", 2.8f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got =
            world.SphereCast(c.origin, c.radius, {1, 0, 0}, hit, 100, kDefaultRaycastLayers, c.triggers);
        ASSERT_EQ(got, c.want != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.want) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 0.05f) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(
        world.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 100, kDefaultRaycastLayers, QueryTriggers::Ignore));
    // The centre stops at x = 4, while the reported point is the contact one radius ahead of it.
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f) << "the point is on the struck surface";
    EXPECT_NEAR(hit.normal.x, -1, 0.02f);
}

TEST_F(QueryTest, OverlapSphereInIdOrder) {
    // The sphere spans x = 2.8 to 5.2 and cuts into both boxes. The names come in the order the
    // objects were made, not by distance.
    EXPECT_EQ(Names(world.OverlapSphere({4, 0, 0}, 1.2f)), (std::vector<std::string>{"Trigger", "Box"}));
    EXPECT_EQ(Names(world.OverlapSphere({4, 0, 0}, 1.2f, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Box"}));
    // Without a mask an overlap looks at all layers, so the hidden box is listed here, unlike in a
    // ray with the default mask.
    EXPECT_EQ(Names(world.OverlapSphere({6, 0, 0}, 10)),
              (std::vector<std::string>{"Trigger", "Box", "Ball", "Hidden"}));
    EXPECT_EQ(Names(world.OverlapSphere({6, 0, 0}, 10, 1u << kOtherLayer | 1u << kTriggerLayer)),
              (std::vector<std::string>{"Trigger", "Ball"}));
    EXPECT_TRUE(world.OverlapSphere({4, 0, 0}, 0.4f).empty());
    // A disabled collider is gone from queries; the layer is read as it is now.
    box->SetEnabled(false);
    EXPECT_EQ(Names(world.OverlapSphere({4, 0, 0}, 1.2f)), (std::vector<std::string>{"Trigger"}));
    // The trigger still lies inside the sphere. Only its layer has changed, so a query for its old
    // layer must miss it without a step in between.
    trigger->object().SetLayer(kOtherLayer);
    EXPECT_TRUE(world.OverlapSphere({4, 0, 0}, 1.2f, 1u << kTriggerLayer).empty());
}

// Rays from one origin find what one Raycast each would, whatever each one's direction and length.
void ExpectFanMatchesRaycasts(PhysicsWorld& world, Vec3 origin, const std::vector<RayFrom>& fan,
                              LayerMask mask, QueryTriggers triggers, const Body* ignore) {
    // The cast writes its results into the rays, so it works on a copy and the given fan stays as
    // input for the single casts.
    std::vector<RayFrom> rays = fan;
    int want = 0;
    // Starts each flag at the wrong value for a miss, so a ray the cast forgot to reset shows up.
    for (RayFrom& r : rays) r.found = true;  // reset by the cast
    const int got = world.RaycastsFrom(origin, rays, mask, triggers, ignore);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        RaycastHit hit;
        const bool one =
            world.Raycast(origin, fan[i].direction, hit, fan[i].maxDistance, mask, triggers, ignore);
        want += one;
        // Leaves this helper at the first mismatch, but not the calling test.
        ASSERT_EQ(rays[i].found, one) << "ray " << i;
        if (!one) continue;
        EXPECT_EQ(rays[i].hit.collider, hit.collider) << "ray " << i;
        // Compared exactly, without a tolerance: the fan must give the very same numbers as a
        // single cast, not merely close ones.
        EXPECT_EQ(rays[i].hit.distance, hit.distance) << "ray " << i;
        EXPECT_EQ(rays[i].hit.point, hit.point) << "ray " << i;
        EXPECT_EQ(rays[i].hit.normal, hit.normal) << "ray " << i;
    }
    // The return value is the number of rays that hit something.
    EXPECT_EQ(got, want);
}

// A fighter at the origin (a capsule body with a coin-magnet trigger of radius 2 on a child), an enemy
// box at x = 5, a far box at x = 10 and a wall at x = -5.
class CastFromInsideTest : public QueryTest {
protected:
    // Calls the base fixture's SetUp and skips QueryTest's, so that scene is not built and its
    // pointers stay null here. Tests of this class may use only the name helpers and the fighter.
    // The scene sits at y = 30.
    void SetUp() override {
        PhysicsTest::SetUp();
        SceneObject* f = Make("Fighter", {0, 30, 0});
        fighter = f->AddComponent<Body>();
        fighter->SetKinematic(true);
        auto* capsule = f->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1);
        // The child has no body of its own, so its trigger belongs to the fighter's body. Ignoring
        // that body therefore leaves out the magnet as well as the capsule.
        AddCollider<SphereCollider>(Make("Magnet", {0, 30, 0}, f), true)->SetRadius(2);
        StaticBox("Enemy", {5, 30, 0}, {1, 1, 1});
        StaticBox("Far", {10, 30, 0}, {1, 1, 1});
        StaticBox("Wall", {-5, 30, 0}, {1, 1, 1});
    }
    Body* fighter = nullptr;
};

TEST_F(CastFromInsideTest, CastsSkipWhatContainsTheirStart) {
    struct Case {
        const char* what;
        Vec3 origin;
        float radius;  // 0: a ray
        float dirX;
        bool ignoreFighter;
        QueryTriggers triggers;
        const char* want;
        float distance;
    };
    const QueryTriggers report = QueryTriggers::Report;
    // Origins are relative to the fighter. A cast leaves out just those colliders its start
    // overlaps: a sphere of radius 0.2 at x = 1.9 touches the magnet, whose edge is at 2, but not
    // the capsule of radius 0.3. Moving along -x it meets the capsule when its centre is at 0.3 +
    // 0.2 = 0.5, after 1.4. From x = -3 with the fighter ignored, the enemy's face at 4.5 is 7.5
    // away for a ray and 7.3 for the sphere.
    const Case cases[] = {
        {"ray from the muzzle passes its own colliders", {0, 0, 0}, 0, 1, false, report, "Enemy", 4.5f},
        {"ray from inside a box hits the one behind", {5, 0, 0}, 0, 1, false, report, "Far", 4.5f},
        {"sphere cast from inside the trigger", {0, 0, 0}, 0.2f, 1, false, report, "Enemy", 4.3f},
        {"sphere only skips what it overlaps", {1.9f, 0, 0}, 0.2f, -1, false, report, "Fighter", 1.4f},
        {"ray from outside meets the trigger", {-3, 0, 0}, 0, 1, false, report, "Magnet", 1.0f},
        {"ray from outside meets the body", {-3, 0, 0}, 0, 1, false, QueryTriggers::Ignore, "Fighter", 2.7f},
        {"ignored body: ray", {-3, 0, 0}, 0, 1, true, report, "Enemy", 7.5f},
        {"ignored body: sphere cast", {-3, 0, 0}, 0.2f, 1, true, report, "Enemy", 7.3f},
        {"ignored body: other bodies stay", {-3, 0, 0}, 0, -1, true, report, "Wall", 1.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const Vec3 origin = c.origin + Vec3(0, 30, 0);
        const Body* ignore = c.ignoreFighter ? fighter : nullptr;
        // A radius of 0 selects the ray, so one table covers both kinds of cast.
        const bool got =
            c.radius > 0
                ? world.SphereCast(origin, c.radius, {c.dirX, 0, 0}, hit, 100, kAllLayers, c.triggers, ignore)
                : world.Raycast(origin, {c.dirX, 0, 0}, hit, 100, kAllLayers, c.triggers, ignore);
        // Every case here expects a hit, so the wanted name is never null.
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(hit.object->name(), c.want) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.what;
    }
    // Overlaps still report what contains the point.
    EXPECT_EQ(Names(world.OverlapSphere({0, 30, 0}, 0.1f)), (std::vector<std::string>{"Fighter", "Magnet"}));
}

TEST_F(CastFromInsideTest, RaycastAllListsOnlyWhatLiesAhead) {
    const Vec3 muzzle{0, 30, 0}, behind{-3, 30, 0};
    EXPECT_EQ(Names(world.RaycastAll(muzzle, {1, 0, 0})), (std::vector<std::string>{"Enemy", "Far"}));
    EXPECT_EQ(Names(world.RaycastAll(muzzle, {-1, 0, 0})), (std::vector<std::string>{"Wall"}));
    // Sorted by distance: the magnet at 1, the fighter at 2.7, the enemy at 7.5 and the far box at
    // 12.5. Made first, the fighter would lead if the order were by age.
    EXPECT_EQ(Names(world.RaycastAll(behind, {1, 0, 0})),
              (std::vector<std::string>{"Magnet", "Fighter", "Enemy", "Far"}));
    EXPECT_EQ(Names(world.RaycastAll(behind, {1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggers::Report,
                                     fighter)),
              (std::vector<std::string>{"Enemy", "Far"}));
}

TEST_F(CastFromInsideTest, RaysFromOneOriginMatchSingleRays) {
    // The fan mixes what could go wrong when rays share one origin: opposite directions, one
    // direction with different reaches, a ray into empty space, a zero direction, a zero reach and
    // a direction that is not of unit length. A short ray must not cut off a longer one, nor
    // borrow its hit.
    const std::vector<RayFrom> fan = {{{1, 0, 0}, 100}, {{-1, 0, 0}, 100}, {{1, 0, 0}, 3}, {{0, 1, 0}, 100},
                                      {{0, 0, 0}, 100}, {{1, 0, 0}, 0},    {{2, 0, 0}, 7}, {{-1, 0, 0}, 4}};
    // Starts inside the fighter, inside the enemy box, and in the open between the wall and the
    // magnet.
    for (const Vec3 origin : {Vec3(0, 30, 0), Vec3(5, 30, 0), Vec3(-3, 30, 0)}) {
        SCOPED_TRACE(origin.x);
        ExpectFanMatchesRaycasts(world, origin, fan, kAllLayers, QueryTriggers::Report, nullptr);
        ExpectFanMatchesRaycasts(world, origin, fan, kAllLayers, QueryTriggers::Ignore, fighter);
        ExpectFanMatchesRaycasts(world, origin, fan, kDefaultRaycastLayers, QueryTriggers::Report, nullptr);
    }
}

TEST_F(PhysicsTest, HollowOfAConcaveOutlineIsNotInsideIt) {
    // A square ring (outer half-size 4, inner 2) as the walls of a slab from z = -0.5 to 0.5.
    std::vector<Vec3> v;
    std::vector<int> t;
    // Adds one upright quad per edge of a closed loop, with corners of its own. There are no faces
    // at the two z ends, so the mesh is a set of walls and not a closed solid.
    auto walls = [&](const std::vector<Vec2>& loop) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            // The modulo joins the last point back to the first and so closes the loop.
            const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
            const int base = static_cast<int>(v.size());
            v.insert(v.end(), {{a.x, a.y, -0.5f}, {b.x, b.y, -0.5f}, {b.x, b.y, 0.5f}, {a.x, a.y, 0.5f}});
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    };
    walls({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}});
    // Runs the opposite way round from the outer loop, so the triangles of both loops face away
    // from the thickness between them: outwards on the outside, into the hole on the inside.
    walls({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}});
    SceneObject* outline = Make("Outline", {0, 0, 0});
    outline->AddComponent<MeshCollider>()->SetMesh(v, t);

    struct Case {
        Vec3 origin, dir;
        float distance;
    };
    // The first two rays start in the hole, within the mesh's bounds but not in its material, and
    // must still hit the ring. If the collider were taken as containing them they would find
    // nothing. From y = 1 downwards the inner wall at y = -2 is 3 away.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 2},   // from the hole to the inner wall
        {{0, 1, 0}, {0, -1, 0}, 3},  // the same, downwards
        {{3, 0, 0}, {1, 0, 0}, 1},   // from inside the wall's thickness to the outer face
        {{-6, 0, 0}, {1, 0, 0}, 2},  // from outside to the outer face
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(c.origin, c.dir, hit)) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(hit.object, outline);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.origin.x << "," << c.origin.y;
    }
    // Casts that start against one wall (a gun pressed to it) leave that touch out and still meet the
    // walls further on.
    struct Sweep {
        const char* what;
        Vec3 origin, dir;
        float radius, distance;
    };
    // At x = 1.6 a sphere of radius 0.5 reaches 2.1 and so already touches the inner wall at x =
    // 2. That touch must not count as the hit, nor hide the rest of the same collider. Going along
    // -x the centre stops at -1.5, after 3.1, and going up it stops at y = 1.5.
    const Sweep sweeps[] = {
        {"from the hole", {0, 0, 0}, {1, 0, 0}, 0.5f, 1.5f},
        {"touching a wall, away from it", {1.6f, 0, 0}, {-1, 0, 0}, 0.5f, 3.1f},
        {"touching a wall, along it", {1.6f, 0, 0}, {0, 1, 0}, 0.5f, 1.5f},
        {"a ray from on a wall", {2, 0, 0}, {-1, 0, 0}, 0, 4},
    };
    for (const Sweep& c : sweeps) {
        RaycastHit hit;
        const bool got = c.radius > 0 ? world.SphereCast(c.origin, c.radius, c.dir, hit)
                                      : world.Raycast(c.origin, c.dir, hit);
        ASSERT_TRUE(got) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.what;
    }
    // The ray crosses the inner wall at x = 2 and the outer one at x = 4, both in one collider.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 1u) << "one hit per collider";
    // Rays of different lengths from on a wall: each leaves out only its own start's touch.
    ExpectFanMatchesRaycasts(world, {2, 0, 0},
                             {{{-1, 0, 0}, 100}, {{-1, 0, 0}, 0.5f}, {{1, 0, 0}, 100}, {{0, 1, 0}, 1}},
                             kDefaultRaycastLayers, QueryTriggers::Report, nullptr);
}

TEST_F(PhysicsTest, RuntimeSizesAndMeshColliders) {
    // A concave ground from two triangles, and a capsule resized at run time.
    SceneObject* ground = Make("Ground", {0, 0, 0});
    auto* mesh = ground->AddComponent<MeshCollider>();
    // Two triangles make a flat square at y = 0 that has no thickness.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({1, 3, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    // Either sign is accepted, so the check does not depend on which way the triangles face.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1, 1e-3f);

    SceneObject* pill = Make("Pill", {0, 5, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.2f);
    capsule->SetHeight(2);
    // The probe reaches in to x = 0.3, while the capsule ends at 0.2. With radius 0.6 it takes in
    // the probe's centre. No step is run between the changes and the queries, so a new size must
    // show at once.
    EXPECT_TRUE(world.OverlapSphere({0.5f, 5, 0}, 0.2f).empty());
    capsule->SetRadius(0.6f);
    EXPECT_EQ(world.OverlapSphere({0.5f, 5, 0}, 0.2f), std::vector<Collider*>{capsule});
    capsule->SetHeight(4);
    // Half of height 4 above y = 5 is y = 7, past the probe at 6.8. Half of the former height 2 is
    // only y = 6.
    EXPECT_EQ(world.OverlapSphere({0, 6.8f, 0}, 0.1f), std::vector<Collider*>{capsule});

    // A falling convex mesh lands on the concave ground.
    SceneObject* rock = Make("Rock", {0, 2, 0});
    rock->AddComponent<Body>()->constraints = Freeze::Rotation;
    auto* hull = rock->AddComponent<MeshCollider>();
    // Set before the mesh is given, so that the shape is built as a hull from the start.
    hull->convex = true;
    // A hull needs only the points, so the triangle list may be empty. The base lies 0.5 below the
    // origin, which is why the rock comes to rest at y = 0.5.
    hull->SetMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, -0.5f, 0.5f}, {0, 0.5f, 0}}, {});
    Steps(100);
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.1f);

    // A malformed mesh is logged and gives no shape.
    Log::Clear();
    SceneObject* bad = Make("Bad", {0, 10, 0});
    // Three vertices allow the indices 0 to 2.
    bad->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
    EXPECT_TRUE(Log::Contains("index 7 outside 3 vertices"));
    EXPECT_TRUE(world.OverlapSphere({0, 10, 0}, 1).empty());
}

TEST_F(PhysicsTest, TemplateWithBodyAndCollidersSimulates) {
    auto& assets = engine.Get<Assets>();
    nlohmann::json doc = {
        {"name", "Crate"},
        {"position", {0, 4, 0}},
        {"components",
         {{{"type", "Body"}, {"fields", {{"mass", 2}, {"drag", 0}, {"constraints", "PositionZ|Rotation"}}}},
          {{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}},
        {"children",
         {{{"name", "Sensor"},
           {"components",
            {{{"type", "SphereCollider"}, {"fields", {{"radius", 2}, {"isTrigger", true}}}}}}}}}};
    auto tmpl = Template::Parse(doc, "Crate", "Crate.json", assets);
    SceneObject* crate = Instantiate(*tmpl);
    Body* body = crate->GetComponent<Body>();
    ASSERT_NE(body, nullptr);
    // The names joined by a bar in the template text become the combined flags.
    EXPECT_EQ(body->constraints, Freeze::PositionZ | Freeze::Rotation);
    // The body counts the trigger on its child along with its own box.
    EXPECT_EQ(body->colliders().size(), 2u);
    auto* sensor = crate->Find("Sensor")->GetComponent<Collider>();
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_EQ(sensor->attachedBody(), body);
    Steps(25);
    // Each step adds to the speed first and then moves by the new speed, so after n steps the fall
    // is g * dt * dt * n * (n + 1) / 2. For 25 steps of 0.02 that is 9.81 * 0.0004 * 325 = 1.275,
    // which leaves the crate at about 2.725. Drag is 0 in the template because it would break this
    // sum.
    EXPECT_NEAR(crate->transform().position().y, 4 - 9.81f * 0.02f * 0.02f * 25 * 26 / 2, 1e-3f);
    // The trigger rides along with its body.
    EXPECT_EQ(world.OverlapSphere(crate->transform().position() + Vec3(1.9f, 0, 0), 0.05f),
              std::vector<Collider*>{sensor});
}

}  // namespace
}  // namespace physics_test
