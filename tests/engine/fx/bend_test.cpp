// The bend deformer: untouched at 0, a circular arc of the given angle, kept from the original mesh.
#include <cmath>
#include <vector>

#include "engine/fx/bend_deformer.h"
#include "engine/fx/box_mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/fx/fx_fixture.h"

namespace fx_test {
namespace {

class BendTest : public FxTest {
protected:
    // A 1 x 2 x 1 box from y = -1 to 1, cut into 8 slices along y.
    void SetUp() override {
        FxTest::SetUp();
        SceneObject* o = Make("Wall", {0, 0, 0});
        filter = o->AddComponent<MeshFilter>();
        filter->SetMesh(CreateSlicedBoxMesh({1, 2, 1}, {0, 0, 0}, 1, 8));
        original = filter->mesh().vertices();
        originalNormals = filter->mesh().normals();
        bend = o->AddComponent<BendDeformer>();
    }
    const std::vector<Vec3>& vertices() { return filter->mesh().vertices(); }

    MeshFilter* filter = nullptr;
    BendDeformer* bend = nullptr;
    std::vector<Vec3> original;
    std::vector<Vec3> originalNormals;
};

TEST_F(BendTest, ZeroAngleLeavesTheMeshUntouched) {
    bend->SetAngle(0);
    Steps(1);
    bend->Apply();
    ASSERT_EQ(vertices().size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) EXPECT_EQ(vertices()[i], original[i]) << i;
    EXPECT_EQ(filter->mesh().normals(), originalNormals);
}

TEST_F(BendTest, MinusSixtyTurnsTheTopEdgeAlongTheArc) {
    // Bounds over the whole height, over the upper half only (the lower half stays put), and a
    // stretched object (the arc is circular in the object's scaled space).
    struct Case {
        float lower, upper;
        Vec3 scale;
    };
    for (const Case c : {Case{0, 0, {1, 1, 1}}, Case{0, 1, {1, 1, 1}}, Case{0, 0, {0.5f, 3, 2}}}) {
        bend->transform().SetLocalScale(c.scale);
        bend->lowerBound = c.lower;
        bend->upperBound = c.upper;
        bend->SetAngle(-60);
        bend->Apply();
        const Vec3 s = c.scale;
        const float lo = (c.lower == c.upper ? -1.0f : c.lower) * s.y;
        const float length = 1.0f * s.y - lo;
        const float theta = glm::radians(-60.0f);
        // The axis line's end moves along the chord of an arc of `length` turning theta: the chord is
        // 2 R sin(theta / 2) long (R = length / theta) and leans by theta / 2.
        const float radius = length / theta;
        const float chord = 2 * radius * std::sin(theta / 2);
        const Vec3 end(chord * std::sin(theta / 2), lo + chord * std::cos(theta / 2), 0);
        // At the end, the mesh's x direction has turned by theta as well.
        const Vec3 across(std::cos(theta), -std::sin(theta), 0);
        int topCount = 0;
        for (std::size_t i = 0; i < original.size(); ++i) {
            const Vec3 o = original[i];
            const Vec3 v = vertices()[i];
            EXPECT_NEAR(v.z, o.z, 1e-6f);
            if (o.y * s.y <= lo) {
                EXPECT_NEAR(glm::length(v - o), 0, 1e-6f) << i;
            } else if (o.y == 1.0f) {
                ++topCount;
                const Vec3 expected = end + across * (o.x * s.x);
                EXPECT_NEAR(v.x * s.x, expected.x, 1e-4f) << i;
                EXPECT_NEAR(v.y * s.y, expected.y, 1e-4f) << i;
            }
        }
        EXPECT_GT(topCount, 0);
        if (s != Vec3(1, 1, 1)) continue;
        // The top face's normal turned with it.
        bool sawTop = false;
        for (std::size_t i = 0; i < original.size(); ++i) {
            if (originalNormals[i] != Vec3(0, 1, 0)) continue;
            sawTop = true;
            const Vec3 n = filter->mesh().normals()[i];
            EXPECT_NEAR(n.x, std::sin(theta), 1e-3f);
            EXPECT_NEAR(n.y, std::cos(theta), 1e-3f);
        }
        EXPECT_TRUE(sawTop);
    }
}

TEST_F(BendTest, TheLateUpdateFollowsTheAngle) {
    bend->SetAngle(-30);
    engine.Step(0.02f);
    const std::vector<Vec3> thirty = vertices();
    EXPECT_NE(thirty, original);
    bend->SetAngle(-45);
    engine.Step(0.02f);
    EXPECT_NE(vertices(), thirty);
}

TEST_F(BendTest, BendingIsAlwaysFromTheOriginalMesh) {
    bend->SetAngle(-60);
    bend->Apply();
    bend->SetAngle(-20);
    bend->Apply();
    const std::vector<Vec3> twenty = vertices();
    bend->SetAngle(0);
    bend->Apply();
    for (std::size_t i = 0; i < original.size(); ++i) EXPECT_EQ(vertices()[i], original[i]) << i;
    bend->SetAngle(-20);
    bend->Apply();
    EXPECT_EQ(vertices(), twenty);
}

TEST_F(BendTest, SegmentsGiveABoxMeshVerticesAlongItsLength) {
    SceneObject* o = Make("Plank", {0, 0, 0});
    auto* f = o->AddComponent<MeshFilter>();
    f->SetSharedMesh(CreateSlicedBoxMesh({3, 0.5f, 0.5f}, {0, 0, 0}, 0, 1));  // a plain box along x
    auto* b = o->AddComponent<BendDeformer>();
    b->axis = LocalAxis::X;
    b->towards = LocalAxis::Y;
    b->segments = 12;
    b->SetAngle(-40);
    b->Apply();
    // The middle of the plank sags below the straight line between its ends.
    float midY = 1e9f;
    for (const Vec3& v : f->mesh().vertices()) {
        if (std::abs(v.x - 0.0f) < 0.2f) midY = std::min(midY, v.y);
    }
    EXPECT_GT(f->mesh().vertexCount(), 24);
    EXPECT_LT(midY, -0.25f - 0.05f);
}

}  // namespace
}  // namespace fx_test
