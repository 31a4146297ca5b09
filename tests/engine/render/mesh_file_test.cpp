// The mesh file: what it keeps, what it refuses, and mesh assets named by templates.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_check.h"
#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_file.h"
#include "engine/render/mesh_filter.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A quad of two sub-meshes with every vertex array.
std::shared_ptr<Mesh> Sample() {
    // The damage test further down relies on this mesh's shape: a name of five letters, two
    // sub-meshes, four vertices, and an index as the last value in the file. Change any of these
    // and its byte offsets must change too.
    auto m = std::make_shared<Mesh>();
    m->name = "Panel";
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, -0.5f}});
    // The last normal differs from the others but is still of length 1 (0.36 + 0.64), so a mix-up
    // in the order of the normals would show.
    m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0.6f, -0.8f}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}, {1, 1, 1, 0}});
    m->SetTriangles({0, 2, 1}, 0);
    m->SetTriangles({0, 3, 2}, 1);
    return m;
}

// Floats are compared exactly, since a file has to give back the very values that were put in.
void ExpectSame(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.vertices(), b.vertices());
    EXPECT_EQ(a.normals(), b.normals());
    EXPECT_EQ(a.uvs(), b.uvs());
    EXPECT_EQ(a.colors(), b.colors());
    // The ASSERT leaves only this helper, not the test that called it. It keeps the loop from
    // asking b for a sub-mesh it does not have.
    ASSERT_EQ(a.subMeshCount(), b.subMeshCount());
    for (int s = 0; s < a.subMeshCount(); ++s) EXPECT_EQ(a.triangles(s), b.triangles(s)) << s;
    EXPECT_EQ(a.bounds().center, b.bounds().center);
}

class TempTree {
public:
    TempTree() {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, and the serial number
        // keeps two trees within one process apart.
        root_ = fs::temp_directory_path() /
                ("recoil-mesh-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(root_);
    }
    ~TempTree() {
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories((root_ / relative).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file can be read straight afterwards.
        std::ofstream(root_ / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path root_;
};

TEST(MeshFile, KeepsEveryArrayAndSubMesh) {
    auto original = Sample();
    std::string error;
    auto back = DecodeMesh(EncodeMesh(*original), &error);
    ASSERT_TRUE(back) << error;
    ExpectSame(*original, *back);

    // Arrays that are absent stay absent; an empty mesh is a valid file.
    Mesh bare;
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // No sub-mesh number is given here or when reading back, and both then mean the same one.
    bare.SetTriangles({0, 1, 2});
    back = DecodeMesh(EncodeMesh(bare), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->normals().empty() && back->uvs().empty() && back->colors().empty());
    EXPECT_EQ(back->triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(DecodeMesh(EncodeMesh(Mesh()), &error)) << error;
}

TEST(MeshFile, DamagedFilesAreRefusedWithTheirFault) {
    const std::vector<std::uint8_t> good = EncodeMesh(*Sample());
    // Overwrites four bytes of a fresh copy, so the cases cannot affect each other. The offset may
    // be unaligned, hence memcpy, and at + 4 must not pass the end of the file.
    auto patched = [&good](std::size_t at, std::uint32_t value) {
        auto b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t nanBits;
    // Carries the float's bits over unchanged; converting the value to an integer would not give a
    // NaN in the file.
    std::memcpy(&nanBits, &nan, 4);
    // Comes to 37, the offset of the first float in the file.
    const std::size_t header = 24 + 5 + 8;  // fixed header, "Panel", two index counts
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    // Offsets 4, 8, 12 and 20 hold the version, the flags, the vertex count and the name's length.
    // Offset 29 is the first index count, where 4 does not divide by three. The last four bytes
    // are an index, and 4 is one past the last of vertices 0 to 3. Files too short, too long or
    // with a huge vertex count share one fault, because the size the header calls for is compared
    // with the real one.
    const Case cases[] = {
        {"empty", {}, "not a mesh file"},
        {"foreign", std::vector<std::uint8_t>(good.size(), 'x'), "not a mesh file"},
        {"newer version", patched(4, 2), "version 2"},
        {"unknown flag", patched(8, 8), "unknown flags"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 4), "promises"},
        {"trailing bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         "promises"},
        {"huge vertex count", patched(12, 0xFFFFFFFFu), "promises"},
        {"huge name", patched(20, 0x7FFFFFFFu), "truncated"},
        {"partial triangle", patched(24 + 5, 4), "whole number of triangles"},
        {"index past the vertices", patched(good.size() - 4, 4), "names vertex 4 of 4"},
        {"not finite", patched(header, nanBits), "not finite"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(DecodeMesh(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MeshFile, TemplatesNameMeshAssetsWhichLoadOnceAndAreChecked) {
    Log::SetQuiet(true);
    // Declared before the engine and therefore destroyed after it, so the files outlive the assets
    // that were read from them.
    TempTree tree;
    tree.Write("Meshes/Panel.mesh", EncodeMesh(*Sample()));
    Engine e;
    Assets& assets = e.Get<Assets>();
    assets.SetRoot(tree.root());
    // The extra pair of braces makes "components" an array holding one object. The mesh is named
    // relative to the root and without its .mesh ending.
    nlohmann::json doc = {{"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Meshes/Panel"}}}}}}};
    auto tmpl = Template::Parse(doc, "T", "T.json", assets);
    SceneObject* a = Instantiate(*tmpl);
    SceneObject* b = Instantiate(*tmpl);
    const Mesh* mesh = a->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectSame(*Sample(), *mesh);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), mesh) << "cached: one mesh for both";
    EXPECT_EQ(assets.PathOf(mesh), "Meshes/Panel");
    // Saving writes the asset's name back, not the geometry, so a saved template still refers to
    // the file.
    EXPECT_EQ(SaveTemplate(*a)["components"][0]["fields"]["mesh"], "Meshes/Panel");

    // A missing mesh is the template's fault; a damaged one is reported by the checker, by file.
    doc["components"][0]["fields"]["mesh"] = "Meshes/Nothing";
    // Parsing and instantiating are in one expression, so the test accepts the error from either
    // step.
    EXPECT_THROW(Instantiate(*Template::Parse(doc, "T2", "T2.json", assets)), AssetFormatError);
    // Still clean, because the template with the missing mesh exists only in memory and was never
    // written to the tree.
    EXPECT_TRUE(CheckAssetTree(tree.root()).empty());
    // The right first four bytes and version 1, but only 8 bytes of a 24-byte header: recognisable
    // as a mesh file, yet cut short.
    tree.Write("Meshes/Broken.mesh", {'R', 'M', 'S', 'H', 1, 0, 0, 0});
    const auto faults = CheckAssetTree(tree.root());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Meshes/Broken.mesh"), std::string::npos) << faults[0];
}

TEST(MeshFilterTest, PrimitivesStayPrimitivesAndEditsMakeAnOwnCopy) {
    Engine e;
    SceneObject* o = e.CreateObject("Box");
    auto* filter = o->AddComponent<MeshFilter>();
    // The filter recognises the built-in cube and records it as a primitive, leaving the asset
    // pointer null. That is what lets the template below save "Cube" and no mesh path.
    filter->SetSharedMesh(PrimitiveMesh(PrimitiveType::Cube));
    EXPECT_EQ(filter->primitive, PrimitiveType::Cube);
    EXPECT_EQ(filter->sharedMeshAsset, nullptr);
    EXPECT_EQ(filter->sharedMesh(), PrimitiveMesh(PrimitiveType::Cube).get());
    nlohmann::json saved = SaveTemplate(*o);
    EXPECT_EQ(saved["components"][0]["fields"]["primitive"], "Cube");
    EXPECT_TRUE(saved["components"][0]["fields"]["mesh"].is_null());

    // The first call to mesh() makes the copy, and from then on sharedMesh() returns that copy
    // too.
    Mesh& own = filter->mesh();
    own.SetVertices({{0, 0, 0}});
    EXPECT_EQ(filter->sharedMesh(), &own);
    // Four corners for each of six faces. The primitive is shared by all its users, so the edit to
    // one vertex must not reach it.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube)->vertexCount(), 24) << "the shared cube is untouched";
    EXPECT_EQ(&filter->mesh(), &own) << "one copy, kept";
}

}  // namespace
