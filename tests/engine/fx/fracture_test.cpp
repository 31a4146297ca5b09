// Demolition into prepared fragments, slicing, and the demolition event.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/engine/fx/fx_fixture.h"

namespace fx_test {
namespace {

// The absolute value keeps a volume positive when a scale factor is negative, as it is for a
// mirrored object.
float Product(Vec3 v) {
    return std::abs(v.x * v.y * v.z);
}

// World volume of a fragment's box collider.
float BoxVolume(const SceneObject& o) {
    // An object without a box collider counts as 0, so a fragment that lacks one shows up as
    // volume missing from a sum. For a unit box scaled {2, 3, 0.2} the result is 1 * 1.2 = 1.2.
    const auto* box = o.GetComponent<BoxCollider>();
    return box ? Product(box->size) * Product(o.transform().lossyScale()) : 0.0f;
}

// Counts demolition events and keeps the last.
struct EventLog {
    // The handler captures a pointer to this log and is connected without an owner, so the log
    // must stay alive and in place for as long as the event can fire.
    int count = 0;
    DemolitionEvent last;
    void Listen(Engine& engine) {
        FractureEvents::Of(engine).demolished.Connect([this](const DemolitionEvent& e) {
            ++count;
            last = e;
        });
    }
};

class FractureTest : public FxTest {
protected:
    // A pane-like box with a body, a renderer and a generated grid.
    Fracturable* Pane(Vec3 at, Vec3 scale, int nx, int ny, int nz) {
        // The pane is tilted 30 degrees about z, so checks on its pieces also cover a rotated
        // source. The grid gives nx * ny * nz fragments.
        SceneObject* o = CreatePrimitive(PrimitiveType::Cube, "Pane");
        o->SetTag("Glass");
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, 0, 30});
        o->transform().SetLocalScale(scale);
        auto* body = o->AddComponent<Body>();
        body->mass = 6;
        // With no drag and no gravity, a piece's velocity right after the break is just the
        // source's motion plus the push.
        body->drag = 0;
        body->useGravity = false;
        o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        auto* f = o->AddComponent<Fracturable>();
        f->useGravity = false;
        f->cellsX = nx;
        f->cellsY = ny;
        f->cellsZ = nz;
        f->jitter = 0.4f;
        f->pushSpeed = 1.5f;
        return f;
    }
};

// Follows one pane through its break: state before, the event, each fragment, then repeated calls
// in the same frame and after a step.
TEST_F(FractureTest, DemolishIsIdempotentAndAnnouncesEveryFragmentOnce) {
    // A fixed seed makes random draws repeat from run to run.
    Random::Seed(7);
    EventLog log;
    log.Listen(engine);
    Fracturable* pane = Pane({0, 2, 0}, {2, 3, 0.2f}, 3, 4, 2);
    pane->object().GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0.1f, 0.9f, 0.2f, 1});
    Steps(1);  // prepared before the first frame
    // 3 * 4 * 2 cells.
    EXPECT_EQ(pane->preparedCount(), 24u);
    Body* source = pane->body();
    // No step runs between this and the break, so the pane is still at its measured centre and the
    // fragments should inherit exactly {1, 0, 0}.
    source->SetVelocity({1, 0, 0});
    const Vec3 sourceCentre = pane->transform().position();
    const float sourceVolume = BoxVolume(pane->object());

    ASSERT_TRUE(pane->Demolish());
    // The second call must report failure and, as the count below shows, send no second event.
    EXPECT_FALSE(pane->Demolish());

    ASSERT_EQ(log.count, 1);
    EXPECT_EQ(log.last.body.get(), pane);
    EXPECT_EQ(log.last.tag, "Glass");
    EXPECT_NEAR(glm::length(log.last.position - sourceCentre), 0, 1e-4f);
    ASSERT_EQ(log.last.fragments.size(), 24u);
    ASSERT_EQ(pane->fragments().size(), 24u);
    EXPECT_TRUE(pane->demolished());
    // The source is switched off rather than destroyed, which is why the test can go on reading it
    // through `pane`.
    EXPECT_FALSE(pane->object().activeSelf());

    float total = 0;
    for (const Ref<Fracturable>& f : log.last.fragments) {
        ASSERT_TRUE(f);
        // Together with the equal sizes above, this ties the event's list to the one the source
        // keeps.
        EXPECT_NE(std::find(pane->fragments().begin(), pane->fragments().end(), f), pane->fragments().end());
        SceneObject& piece = f->object();
        EXPECT_TRUE(piece.activeInHierarchy());
        // Fragments do not break again, so calling Demolish on each of them must leave the event
        // count at 1.
        EXPECT_FALSE(f->canDemolish);
        EXPECT_FALSE(f->Demolish());
        Body* b = f->body();
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->inWorld());
        // The source's motion plus a push away from its centre.
        const Vec3 extra = b->velocity() - Vec3(1, 0, 0);
        // Taking off the inherited velocity leaves the push alone: its length must match
        // pushSpeed, 1.5, and the dot product below shows that it points outwards.
        EXPECT_NEAR(glm::length(extra), 1.5f, 0.05f) << piece.name();
        EXPECT_GT(glm::dot(extra, piece.transform().position() - sourceCentre), 0) << piece.name();
        // It looks like the source did at the break.
        auto* r = piece.GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->DrawnMaterial(0)->GetColor("_BaseColor").g, 0.9f, 1e-6f);
        total += BoxVolume(piece);
    }
    // The cells must fill the source box: a missing piece would lower the sum and overlapping ones
    // would raise it. The tolerance is relative, about 0.00012 for the pane's volume of 1.2.
    EXPECT_NEAR(total, sourceVolume, sourceVolume * 1e-4f);

    Steps(1);
    EXPECT_FALSE(pane->Demolish());
    EXPECT_EQ(log.count, 1);
}

TEST_F(FractureTest, AuthoredPiecesBecomeTheFragmentsEvenBeforeTheFirstFrame) {
    EventLog log;
    log.Listen(engine);
    SceneObject* barrel = Make("Barrel", {0, 1, 0});
    barrel->SetTag("Explosive");
    barrel->AddComponent<BoxCollider>();
    SceneObject* pieces = Make("Pieces", {0, 1, 0}, barrel);
    // The authored pieces stay inactive until the break.
    pieces->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        SceneObject* p = Make("Half" + std::to_string(i), {i == 0 ? -0.25f : 0.25f, 1, 0}, pieces);
        // The halves are given only a collider here, yet each is expected to have a body in the
        // world after the break.
        p->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 1});
    }
    auto* f = barrel->AddComponent<Fracturable>();
    // With a fragment root set, its children become the fragments in child order, so index 0 is
    // Half0.
    f->fragmentRoot = pieces;

    ASSERT_TRUE(f->Demolish());  // same frame as its creation: prepared on demand
    ASSERT_EQ(log.count, 1);
    ASSERT_EQ(log.last.fragments.size(), 2u);
    EXPECT_EQ(log.last.fragments[0]->object().name(), "Half0");
    EXPECT_EQ(log.last.fragments[1]->object().name(), "Half1");
    for (auto& piece : log.last.fragments) {
        // This needs every ancestor to be active too, so switching on a piece that still hangs
        // under an inactive object would not be enough.
        EXPECT_TRUE(piece->object().activeInHierarchy());
        ASSERT_NE(piece->body(), nullptr);
        EXPECT_TRUE(piece->body()->inWorld());
    }
    EXPECT_NEAR(log.last.fragments[0]->transform().position().x, -0.25f, 1e-5f);
}

TEST_F(FractureTest, FragmentGravityIsPerFragment) {
    Fracturable* pane = Pane({0, 5, 0}, {1, 1, 1}, 2, 1, 1);
    // Undoes the tilt from Pane. With the push at 0 as well, gravity is the only thing left to
    // move a piece.
    pane->transform().SetEulerAngles({0, 0, 0});
    pane->pushSpeed = 0;
    ASSERT_TRUE(pane->Demolish());
    ASSERT_EQ(pane->fragments().size(), 2u);
    Fracturable* floating = pane->fragments()[0].get();
    Fracturable* falling = pane->fragments()[1].get();
    EXPECT_FALSE(floating->useGravity);  // inherited from the source
    falling->SetUseGravity(true);
    const float y0 = floating->transform().position().y, y1 = falling->transform().position().y;
    // At 0.02 s a step this is 0.5 s, in which a fall from rest at 9.81 m/s² covers about 1.2 m,
    // just over the 1 m asked for below.
    Steps(25);
    EXPECT_NEAR(floating->transform().position().y, y0, 1e-3f);
    EXPECT_LT(falling->transform().position().y, y1 - 1.0f);
}

TEST_F(FractureTest, SubscriptionsEndWithTheirOwner) {
    int calls = 0;
    SceneObject* listener = Make("Listener", {0, 0, 0});
    auto* owner = listener->AddComponent<Fracturable>();  // any component will do as an owner
    owner->canDemolish = false;
    // Passing an owner ties the subscription to that component's life, so nothing here disconnects
    // it by hand.
    FractureEvents::Of(engine).demolished.Connect(owner, [&calls](const DemolitionEvent&) { ++calls; });
    // A grid of a single cell still counts as a demolition and fires the event.
    ASSERT_TRUE(Pane({0, 0, 0}, {1, 1, 1}, 1, 1, 1)->Demolish());
    EXPECT_EQ(calls, 1);
    engine.Destroy(listener);
    // The step between Destroy and the next break means the subscription need not end inside the
    // Destroy call itself.
    Steps(1);
    ASSERT_TRUE(Pane({3, 0, 0}, {1, 1, 1}, 1, 1, 1)->Demolish());
    EXPECT_EQ(calls, 1);
}

// A vertical rope 3 m long from y = 3.5 to 6.5, kinematic until cut.
class SliceTest : public FxTest {
protected:
    Fracturable* Rope() {
        SceneObject* o = CreatePrimitive(PrimitiveType::Cylinder, "Rope");
        o->SetTag("Rope");
        o->transform().SetPosition({0, 5, 0});
        o->transform().SetLocalScale({0.1f, 1.5f, 0.1f});  // the cylinder is 2 m tall
        o->AddComponent<Body>()->mass = 3;
        // The box is in local units and matches the cylinder's height: 2 * 1.5 = 3 m in the world.
        o->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        auto* f = o->AddComponent<Fracturable>();
        f->simulation = FractureSimulation::Kinematic;
        return f;
    }
    // World span along y of a piece's box.
    static void Span(const Fracturable& piece, float& lo, float& hi) {
        // Holds for upright pieces only, since just the y scale is used. Going through the box
        // centre allows for a collider that is off its object's origin. The whole rope gives 5 -
        // 1.5 = 3.5 and 5 + 1.5 = 6.5.
        const auto* box = piece.GetComponent<BoxCollider>();
        const Transform& t = piece.transform();
        const float c = t.TransformPoint(box->center).y;
        const float half = 0.5f * box->size.y * t.lossyScale().y;
        lo = c - half;
        hi = c + half;
    }
};

TEST_F(SliceTest, ASlicedRopeYieldsTwoBodiesWhoseLengthsAddUp) {
    struct Case {
        float cutY;
        float expectedCut;
    };
    // The last two cuts miss the rope, which spans 3.5 to 6.5, and are pulled back to 0.1 m inside
    // the nearer end: 9.0 becomes 6.4 and 3.0 becomes 3.6.
    const Case cases[] = {{5.5f, 5.5f}, {4.0f, 4.0f}, {9.0f, 6.4f}, {3.0f, 3.6f}};  // the blade keeps 0.1 m
    for (const Case& c : cases) {
        EventLog log;
        log.Listen(engine);
        Fracturable* rope = Rope();
        SceneObject* bladeObj = Make("Blade", {0.3f, c.cutY, 0});
        auto* blade = bladeObj->AddComponent<SliceBlade>();
        blade->minPieceLength = 0.1f;
        Steps(1);
        // The rope starts kinematic. Made dynamic before the cut, it must pass that on to both
        // pieces.
        rope->SetDynamic();
        EXPECT_FALSE(rope->body()->isKinematic);
        ASSERT_TRUE(rope->SliceAt(bladeObj->transform().position(), blade)) << c.cutY;
        EXPECT_FALSE(rope->SliceAt({0, 5, 0}, blade));
        ASSERT_EQ(log.count, 1);
        EXPECT_EQ(log.last.tag, "Rope");
        ASSERT_EQ(log.last.fragments.size(), 2u);
        float lo0, hi0, lo1, hi1;
        // Fragment 0 is the lower piece and fragment 1 the upper. They must meet at the cut, with
        // the rope's outer ends where they were.
        Span(*log.last.fragments[0], lo0, hi0);
        Span(*log.last.fragments[1], lo1, hi1);
        EXPECT_NEAR(lo0, 3.5f, 1e-4f) << c.cutY;
        EXPECT_NEAR(hi0, c.expectedCut, 1e-4f) << c.cutY;
        EXPECT_NEAR(lo1, c.expectedCut, 1e-4f) << c.cutY;
        EXPECT_NEAR(hi1, 6.5f, 1e-4f) << c.cutY;
        EXPECT_NEAR((hi0 - lo0) + (hi1 - lo1), 3.0f, 1e-4f) << c.cutY;
        for (auto& piece : log.last.fragments) {
            ASSERT_NE(piece->body(), nullptr);
            EXPECT_FALSE(piece->body()->isKinematic);
            EXPECT_TRUE(piece->body()->inWorld());
            // The mesh is stretched with its collider: its bounds match the piece's span.
            auto* filter = piece->GetComponent<MeshFilter>();
            ASSERT_NE(filter, nullptr);
            EXPECT_NEAR(filter->sharedMesh()->bounds().size().y * piece->transform().lossyScale().y,
                        piece->GetComponent<BoxCollider>()->size.y * piece->transform().lossyScale().y,
                        1e-4f);
        }
        EXPECT_FALSE(rope->object().activeSelf());
        // Each case builds its rope in the same place, so the old rope, pieces and blade go first.
        engine.Destroy(&rope->object());
        for (auto& piece : log.last.fragments) engine.Destroy(&piece->object());
        engine.Destroy(bladeObj);
        Steps(1);
        // The handler points at this iteration's log, so it has to be disconnected before the log
        // goes out of scope.
        FractureEvents::Of(engine).demolished.DisconnectAll();
    }
}

TEST_F(SliceTest, AKinematicRopeSlicedStaysPutAndTooShortARopeIsNotCut) {
    Fracturable* rope = Rope();
    // SliceAt also works without a blade. The rope was never made dynamic, so its pieces stay
    // kinematic and the upper one still ends at 6.5 after ten steps.
    ASSERT_TRUE(rope->SliceAt({0, 5, 0}));
    Steps(10);
    for (auto& piece : rope->fragments()) EXPECT_TRUE(piece->body()->isKinematic);
    float lo, hi;
    Span(*rope->fragments()[1], lo, hi);
    EXPECT_NEAR(hi, 6.5f, 1e-4f);

    Fracturable* stub = Rope();
    SceneObject* bladeObj = Make("Blade", {0, 5, 0});
    auto* blade = bladeObj->AddComponent<SliceBlade>();
    blade->minPieceLength = 2;  // both pieces of a 3 m rope cannot be 2 m long
    // Two pieces of 2 m would need 4 m of rope. The refused cut must leave the rope active and not
    // demolished.
    EXPECT_FALSE(stub->SliceAt({0, 5, 0}, blade));
    EXPECT_FALSE(stub->demolished());
    EXPECT_TRUE(stub->object().activeSelf());
}

}  // namespace
}  // namespace fx_test
