// Materials: instancing per renderer, properties from asset data.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/assets/material_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

using namespace engine;

// Two renderers start on one material, and only the first asks for material(). The checks then
// read both through DrawnMaterial, so they show what each renderer would draw and not merely what
// was set.
TEST(MaterialInstancing, TintingOneRendererLeavesItsSiblingAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Toon");
    shared->SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1});
    SceneObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
    SceneObject* b = CreatePrimitive(PrimitiveType::Cube, "B");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    // From here on the first renderer has its own copy. The reference is not used after the
    // SetSharedMaterial call at the end, which takes that copy out of use.
    Material& own = ra->material();
    EXPECT_EQ(&own, &ra->material()) << "material() hands out the same copy every time";
    // Checked before the tint: a copy must start with the shared material's values, not with the
    // shader's defaults.
    EXPECT_EQ(own.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    own.SetColor("_BaseColor", {1, 0, 0, 1});

    EXPECT_EQ(ra->DrawnMaterial(0)->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb->DrawnMaterial(0)->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(shared->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(ra->sharedMaterial(), shared.get()) << "the shared material stays reachable";
    // The second renderer has only been read through DrawnMaterial, and reading must not make a
    // copy. Otherwise every renderer would end up with its own material just by being drawn.
    EXPECT_FALSE(rb->hasOwnMaterial());

    // A new shared material replaces the copy.
    auto other = std::make_shared<Material>("Unlit");
    ra->SetSharedMaterial(other);
    EXPECT_EQ(ra->DrawnMaterial(0), other.get());
}

TEST(MaterialInstancing, EverySlotGetsItsOwnCopy) {
    Engine engine;
    auto m0 = std::make_shared<Material>("Toon");
    auto m1 = std::make_shared<Material>("Unlit");
    auto* r = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    r->SetSharedMaterials({m0, m1});
    // The entries point at the renderer's own materials, so a write through mats[1] shows up in
    // DrawnMaterial(1) without being handed back.
    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 2u);
    mats[1]->SetFloat("_TextureImpact", 0.5f);
    // Nobody set this float on m1, so 0 shows that the write went to the copy and not to the
    // shared material.
    EXPECT_EQ(m1->GetFloat("_TextureImpact"), 0);
    EXPECT_EQ(r->DrawnMaterial(1)->params().textureImpact, 0.5f);
    // There are two slots, 0 and 1, so index 5 falls back to slot 1 instead of reading past the
    // end.
    EXPECT_EQ(r->DrawnMaterial(5), r->DrawnMaterial(1)) << "extra sub-meshes use the last slot";
}

TEST(MaterialProperties, ToonPropertiesReachTheDrawParameters) {
    Material m("Toon");
    m.SetColor("_BaseColor", {1, 1, 1, 1});
    m.SetColor("_ColorDimCurve", {0.5f, 0.5f, 0.5f, 1});
    m.SetColor("_ColorDim", {0.25f, 0.25f, 0.25f, 1});
    m.SetColor("_OutlineColor", {0, 0, 1, 1});
    m.SetFloat("_TextureImpact", 3);  // clamped for drawing, kept as set
    m.SetTextureOffset("_BaseMap", {0.5f, -1});
    m.SetTextureScale("_BaseMap", {2, 2});
    const MaterialParams& p = m.params();
    EXPECT_EQ(p.dimCurveColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(p.dimColor, (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(p.outlineColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(p.textureImpact, 1);
    EXPECT_EQ(m.GetFloat("_TextureImpact"), 3);
    // No image was ever set, only an offset and a scale, and that alone must give a main texture
    // slot. It is an ASSERT because the pointer is followed below.
    ASSERT_NE(p.mainTexture, nullptr);
    EXPECT_EQ(m.mainTextureOffset(), (Vec2{0.5f, -1}));
    EXPECT_EQ(p.mainTexture->tiling, (Vec2{2, 2}));

    // A copy points at its own texture slot, not the original's.
    Material copy = m;
    // mainTexture is a pointer into the material. If copying kept the old pointer, the copy would
    // go on drawing with the original's offset of (0.5, -1) whatever was set on it.
    copy.SetTextureOffset("_BaseMap", {0, 0});
    EXPECT_EQ(m.params().mainTexture->offset, (Vec2{0.5f, -1}));
    EXPECT_EQ(copy.params().mainTexture->offset, (Vec2{0, 0}));
}

TEST(MaterialProperties, FromAssetDataAndBadShaderNames) {
    MaterialData data;
    data.path = "Mats/wall";
    // A transparent shader, so that blending and the render queue can be checked as coming from
    // the shader name alone.
    data.shader = "Toon/Transparent";
    data.colors["_BaseColor"] = {0.1f, 0.2f, 0.3f, 0.5f};
    data.floats["_TextureImpact"] = 0.25f;
    // The image's path comes first and the tiling last, which is why {3, 4} is read back as the
    // texture scale.
    data.textures["_BaseMap"] = {"Textures/noise", {0.1f, 0.2f}, {3, 4}};
    int loads = 0;
    // The loader turns a texture path into an image. The count is read right after FromData
    // returns, so the load has to happen inside that call, once for the one texture named.
    auto m = Material::FromData(data, [&](const std::string& path) {
        ++loads;
        EXPECT_EQ(path, "Textures/noise");
        auto img = std::make_shared<Image>();
        img->width = img->height = 1;
        // One pixel of four bytes: 1 x 1 x 4.
        img->rgba = {255, 255, 255, 255};
        return std::shared_ptr<const Image>(img);
    });
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(m->params().shader.blend);
    EXPECT_EQ(m->params().renderQueue, 3000);
    EXPECT_EQ(m->color().a, 0.5f);
    EXPECT_NE(m->GetTexture("_BaseMap"), nullptr);
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), (Vec2{3, 4}));

    // Cleared so that the message found below can only come from the next FromData call.
    Log::Clear();
    data.shader = "NoSuchShader";
    // No loader is passed this time although the data still names a texture, so the loader is
    // optional.
    auto bad = Material::FromData(data);
    EXPECT_TRUE(Log::Contains("unknown shader \"NoSuchShader\""));
    EXPECT_FALSE(bad->params().shader.lit) << "an unknown shader draws unlit";
    // The name is kept as given even though another way of drawing was chosen.
    EXPECT_EQ(bad->shader(), "NoSuchShader");
}

// A draw is left out only when no pixel can change: blended, and an alpha of nothing at every vertex
// (main colour times vertex colour, clamped at zero by the blending; a vertex without a colour is white).
TEST(MaterialDrawsNothing, OnlyBlendedDrawsWithNoAlphaAnywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // vertexCount is separate from the list of alphas because a mesh may carry fewer colours than
    // vertices. The rows with {} or {0, 0} for 3 vertices depend on that.
    struct Case {
        const char* what;
        const char* shader;
        float baseAlpha;
        std::vector<float> vertexAlphas;
        std::size_t vertexCount;
        bool nothing;
    };
    // The clamp applies to the product, not to its factors: -0.5 x -1 = 0.5 still shows, while
    // -0.5 x 1 is clamped to nothing. With {0, 0} for three vertices the third counts as white,
    // giving 1 x 1 = 1. A NaN cannot be shown to be zero or less, so the draw must stay.
    const Case cases[] = {
        {"opaque with a clear colour still writes its pixels", "Unlit", 0, {0, 0, 0}, 3, false},
        {"faded-out main colour", "Sprite", 0, {1, 1, 1}, 3, true},
        {"faded-out vertices", "Sprite", 1, {0, 0, 0}, 3, true},
        {"one vertex still showing", "Sprite", 1, {0, 0.01f, 0}, 3, false},
        {"vertices without colours are white", "Sprite", 1, {}, 3, false},
        {"some vertices without colours", "Sprite", 1, {0, 0}, 3, false},
        {"a negative alpha clamps to nothing", "Unlit/Transparent", -0.5f, {}, 3, true},
        {"two negatives make a positive", "Particle", -0.5f, {1, -1, 1}, 3, false},
        {"negative vertex alphas", "Sprite", 1, {-1, -0.2f, 0}, 3, true},
        {"an undefined main alpha may show", "Sprite", nan, {1, 1, 1}, 3, false},
        {"an undefined vertex alpha may show", "Sprite", 1, {0, nan, 0}, 3, false},
        {"no vertices", "Sprite", 1, {}, 0, true},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        m.SetColor({1, 1, 1, c.baseAlpha});
        std::vector<Color> colors;
        // Red, green and blue stay at 1 so that the outcome turns on alpha alone.
        for (float a : c.vertexAlphas) colors.push_back({1, 1, 1, a});
        EXPECT_EQ(DrawsNothing(m.params(), colors, c.vertexCount), c.nothing) << c.what;
    }
}
