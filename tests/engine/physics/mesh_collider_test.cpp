// Mesh colliders that take their shape from a mesh: a MeshFilter's, a mesh asset's, a convex hull of
// a part in one call; run-time meshes saved beside a template and loaded back.
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

namespace fs = std::filesystem;

// A closed box mesh of half-size `h` (12 triangles), as a renderer would have it (corners repeated).
std::shared_ptr<Mesh> BoxMesh(float h) {
    // The box is built face by face, with four corners of its own for each face and none shared,
    // which gives 24 vertices and 36 indices at every size.
    auto m = std::make_shared<Mesh>();
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The two axes that lie in the face: for axis 1 they are 2 and 0.
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            // Index of this face's first corner, taken before the four are pushed: 0, 4, 8 and so
            // on up to 20. The triangles below count from it.
            const auto base = static_cast<std::uint32_t>(v.size());
            for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                Vec3 p(0);
                p[axis] = side * h;
                p[u] = static_cast<float>(a) * h;
                p[w] = static_cast<float>(b) * h;
                v.push_back(p);
            }
            // The quad is cut along the diagonal from its first corner to its third.
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    m->SetVertices(v);
    m->SetTriangles(t);
    return m;
}

// Casts straight down with a reach of 100 and gives the distance to the first surface. A miss
// comes back as -1, which no hit can give, so a test for "nothing there" is a test for below zero.
float DistanceDown(PhysicsWorld& world, Vec3 from) {
    RaycastHit hit;
    return world.Raycast(from, {0, -1, 0}, hit, 100) ? hit.distance : -1;
}

TEST_F(PhysicsTest, MeshColliderTakesItsShapeFromAFilterOrAMesh) {
    // From the MeshFilter on its object, following edits of that mesh.
    SceneObject* ground = Make("Ground", {0, 0, 0});
    auto* filter = ground->AddComponent<MeshFilter>();
    // The top face is at y = 1, so the ray from y = 5 travels 4.
    filter->SetMesh(BoxMesh(1));
    ground->AddComponent<MeshCollider>();
    EXPECT_NEAR(DistanceDown(world, {0, 5, 0}), 4, 1e-3f);
    Mesh& own = filter->mesh();
    auto taller = BoxMesh(2);
    // Only the vertices are replaced. The old triangles still fit because a BoxMesh of any size
    // has the same 24 corners in the same order.
    own.SetVertices(taller->vertices());
    // The edited mesh is checked after a fixed step. The top is then at y = 2, and the distance
    // drops from 4 to 3.
    Steps(1);
    EXPECT_NEAR(DistanceDown(world, {0, 5, 0}), 3, 1e-3f) << "the collider follows the filter's mesh";

    // A mesh given to the collider wins over the filter.
    SceneObject* other = Make("Other", {10, 0, 0});
    other->AddComponent<MeshFilter>()->SetMesh(BoxMesh(2));
    // The two meshes differ in size so that the distance tells which one was used: 4.5 for this
    // half-size of 0.5, but 3 for the filter's 2.
    other->AddComponent<MeshCollider>()->SetMesh(std::shared_ptr<const Mesh>(BoxMesh(0.5f)));
    EXPECT_NEAR(DistanceDown(world, {10, 5, 0}), 4.5f, 1e-3f);

    // Nothing to build from: no shape, no crash.
    Make("Empty", {20, 0, 0})->AddComponent<MeshCollider>();
    EXPECT_LT(DistanceDown(world, {20, 5, 0}), 0);
}

TEST_F(PhysicsTest, ConvexColliderOfAPartInOneCall) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* part = Make("Part", {0, 3, 0});
    part->AddComponent<MeshFilter>()->SetMesh(BoxMesh(0.25f));
    Body* body = part->AddComponent<Body>();
    // Without rotation the box stays level, so its resting centre is exactly its half-size above
    // the floor, whose top is at y = 0.
    body->constraints = Freeze::Rotation;
    // Cleared just before the collider is added, so that the check below sees only what adding it
    // logs.
    Log::Clear();
    auto* hull = part->AddComponent<MeshCollider>(true);
    EXPECT_TRUE(hull->convex);
    EXPECT_FALSE(Log::Contains("convex hull")) << "no fallback warning: it was convex from the start";
    Steps(100);
    EXPECT_NEAR(part->transform().position().y, 0.25f, 0.03f) << "it rests on the floor";
}

class SavedMeshTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        static int serial = 0;
        // The process id keeps test runs in parallel apart, and the serial keeps tests of one
        // process apart.
        root = fs::temp_directory_path() /
               ("recoil-saved-mesh-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(root / "Prefabs/Levels");
        engine.Get<Assets>().SetRoot(root);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(SavedMeshTest, RunTimeMeshIsWrittenBesideTheTemplateOnceAndLoadsBack) {
    SceneObject* level = Make("Level", {0, 0, 0});
    SceneObject* outline = Make("Outline", {0, 0, 0}, level);
    auto mesh = BoxMesh(1);
    auto* filter = outline->AddComponent<MeshFilter>();
    filter->SetMesh(mesh);
    // The same Mesh object goes to the filter and the collider. That sharing is what the single
    // file and the equal paths below depend on.
    outline->AddComponent<MeshCollider>()->SetMesh(std::shared_ptr<const Mesh>(mesh));
    Make("Crate", {3, 0, 0}, level)
        ->AddComponent<MeshFilter>()
        ->SetSharedMesh(PrimitiveMesh(PrimitiveType::Cube));

    std::vector<std::string> warnings;
    ASSERT_TRUE(WriteTemplateFile(*level, root / "Prefabs/Levels/Level7.json", &warnings));
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    std::vector<std::string> files;
    for (auto& f : fs::directory_iterator(root / "Prefabs/Levels")) files.push_back(f.path().filename());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Level7.json", "Level7_Outline.mesh"})) << "one file for both";
    std::ifstream in(root / "Prefabs/Levels/Level7.json");
    const auto doc = nlohmann::json::parse(in);
    const auto& comps = doc["children"][0]["components"];
    // The reference is relative to the asset root and has no extension.
    EXPECT_EQ(comps[0]["fields"]["mesh"], "Prefabs/Levels/Level7_Outline");
    EXPECT_EQ(comps[1]["fields"]["mesh"], "Prefabs/Levels/Level7_Outline");
    // A primitive is saved by its name, which is why no mesh file for the crate is in the listing
    // above.
    EXPECT_EQ(doc["children"][1]["components"][0]["fields"]["primitive"], "Cube");

    // Loaded back, in a fresh world: the same mesh, shared, and it collides.
    engine.DestroyImmediate(level);
    SceneObject* again = Instantiate(engine.Get<Assets>().LoadTemplate("Prefabs/Levels/Level7"),
                                     Vec3(0, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* loaded = again->Find("Outline");
    ASSERT_NE(loaded, nullptr);
    const Mesh* drawn = loaded->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->vertices(), mesh->vertices());
    // Equal pointers, not just equal vertices: both components got one loaded mesh.
    EXPECT_EQ(loaded->GetComponent<MeshCollider>()->sharedMesh.get(), drawn);
    EXPECT_NEAR(DistanceDown(world, {0, 5, 0}), 4, 1e-3f);

    // Saving again over it: the file is rewritten and the next load reads it, not the cached copy.
    loaded->GetComponent<MeshFilter>()->mesh().SetVertices(BoxMesh(2)->vertices());
    ASSERT_TRUE(WriteTemplateFile(*again, root / "Prefabs/Levels/Level7.json"));
    auto reread = engine.Get<Assets>().Load<Mesh>("Prefabs/Levels/Level7_Outline");
    // The first load had half-size 1, so a stale cached copy would fail here.
    EXPECT_EQ(reread->vertices(), BoxMesh(2)->vertices());
}

TEST_F(SavedMeshTest, WithoutAPlaceToWriteRunTimeMeshesAreNullWithAWarning) {
    SceneObject* o = Make("Outline", {0, 0, 0});
    o->AddComponent<MeshFilter>()->SetMesh(BoxMesh(1));
    std::vector<std::string> warnings;
    // No file path is passed here, so there is no place beside which a mesh could be written.
    const auto doc = SaveTemplate(*o, &warnings);
    EXPECT_TRUE(doc["components"][0]["fields"]["mesh"].is_null());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("run-time mesh"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace physics_test
