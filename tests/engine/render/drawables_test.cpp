// Meshes, particles, trails and world text, headless: what they hold and how it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_shaper.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

using namespace engine;

TEST(Primitives, SizesAndOutwardFacingTriangles) {
    // The size is the full extent of the bounds, not half of it. Flat shapes have a zero on the
    // axis they face along.
    struct Case {
        PrimitiveType type;
        Vec3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Quad, {1, 1, 0}},    {PrimitiveType::Plane, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        auto mesh = PrimitiveMesh(c.type);
        ASSERT_TRUE(mesh);
        Vec3 size = mesh->bounds().size();
        EXPECT_NEAR(glm::length(size - c.size), 0, 1e-4) << mesh->name;
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4) << mesh->name;
        // Front faces wind clockwise: (b - a) x (c - a) must agree with the vertex normals.
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_GT(t.size(), 0u);
        int wrong = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The three vertex normals are summed so that curved shapes are judged by their
            // average direction. Using <= also counts a triangle without area, whose cross product
            // is zero.
            if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << mesh->name;
    }
    // Six faces with four corners each: corners are not shared between faces, because each face
    // needs its own normal for hard edges.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube)->vertexCount(), 24);
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->normals()[0], (Vec3{0, 0, -1}));
}

// Every level of detail of every primitive: the same size, triangles facing out, none without area
// (slivers cost a software rasteriser as much as real ones), coarser levels for smaller sizes.
TEST(Primitives, DetailLevelsKeepTheShapeAndDropSlivers) {
    const PrimitiveType types[] = {PrimitiveType::Cube,     PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Quad,   PrimitiveType::Plane};
    for (PrimitiveType type : types) {
        auto full = PrimitiveMesh(type);
        // These are plain pointers. The full mesh is held through the whole pass, and its list of
        // lower details holds the others.
        std::vector<const Mesh*> levels{full.get()};
        // From the finest down: lowerDetails() lists the coarsest first.
        const auto& lower = full->lowerDetails();
        for (auto d = lower.rbegin(); d != lower.rend(); ++d) levels.push_back(d->mesh.get());
        // Holds index counts, three per triangle, which compare just as triangle counts would. The
        // first level has nothing to compare with, hence the l > 0 check.
        std::size_t previousTriangles = 0;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const Mesh& m = *levels[l];
            SCOPED_TRACE(full->name + " level " + std::to_string(l));
            EXPECT_NEAR(glm::length(m.bounds().size() - full->bounds().size()), 0, 1e-4);
            const auto& v = m.vertices();
            const auto& n = m.normals();
            const auto& t = m.triangles();
            int slivers = 0, inward = 0;
            for (std::size_t i = 0; i < t.size(); i += 3) {
                Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                // The length of the cross product is twice the triangle's area, so this limit
                // catches areas under 0.0000005. Such a face also has no dependable direction for
                // the next check.
                if (glm::length(face) < 1e-6f) ++slivers;
                if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++inward;
            }
            EXPECT_EQ(slivers, 0);
            EXPECT_EQ(inward, 0);
            if (l > 0) {
                EXPECT_LT(t.size(), previousTriangles) << "each lower level has fewer triangles";
            }
            previousTriangles = t.size();
        }
    }
    // A sphere: 24 segments around, 16 stacks, one triangle per segment next to each pole.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Sphere)->triangles().size() / 3, 24u * 2 * 16 - 2 * 24);
    // Three coarser spheres exist besides the full one. A cube has no curve to simplify, so its
    // list is empty and the loop above looks at its full mesh alone.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Sphere)->lowerDetails().size(), 3u);
    EXPECT_TRUE(PrimitiveMesh(PrimitiveType::Cube)->lowerDetails().empty());
}

TEST(Primitives, DetailFollowsTheSizeOnScreen) {
    auto sphere = PrimitiveMesh(PrimitiveType::Sphere);
    const auto& levels = sphere->lowerDetails();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(&sphere->ForScreenSize(5), levels[0].mesh.get());
    // maxPixels is the largest size a level serves. One pixel more must move on to the next finer
    // level, and past the last level the full mesh is used.
    EXPECT_EQ(&sphere->ForScreenSize(levels[0].maxPixels + 1), levels[1].mesh.get());
    EXPECT_EQ(&sphere->ForScreenSize(2000), sphere.get());
    EXPECT_EQ(&sphere->ForScreenSize(std::nanf("")), sphere.get()) << "a broken size draws in full";

    // Through a camera: 60 render pixels per metre (1440 / 24 m). A 0.8 m sphere is 48 pixels across,
    // and a 10 m one fills a third of the screen.
    Engine engine;
    engine.Get<Renderer>().SetResolution(720, 1440);
    SceneObject* camObj = engine.CreateObject("Camera");
    // Turned 180 degrees about y, the camera looks back from z = 20 towards the origin, where the
    // spheres are made.
    camObj->transform().SetPosition({0, 0, 20});
    camObj->transform().SetEulerAngles({0, 180, 0});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 12;
    // Builds a sphere of the given scale, asks which mesh it would draw, and removes it again. The
    // returned pointer is only compared; the primitive's meshes outlive the object because the
    // test holds the sphere.
    auto drawnMesh = [&](float scale) {
        SceneObject* o = CreatePrimitive(PrimitiveType::Sphere);
        o->transform().SetLocalScale(Vec3(scale));
        std::vector<DrawItem> items;
        o->GetComponent<MeshRenderer>()->CollectDraws(Renderer::ContextFor(*cam), items);
        engine.DestroyImmediate(o);
        // Anything but exactly one draw gives null, which matches no level and so fails the
        // equality checks.
        return items.size() == 1 ? items[0].mesh : nullptr;
    };
    EXPECT_EQ(drawnMesh(0.8f), &sphere->ForScreenSize(48));
    EXPECT_NE(drawnMesh(0.8f), sphere.get());
    // At 60 pixels per metre this one is 600 pixels across, too large for a lower level.
    EXPECT_EQ(drawnMesh(10), sphere.get());
    // In perspective the distance counts: 100 m away the same sphere spans about 10 pixels.
    cam->orthographic = false;
    camObj->transform().SetPosition({0, 0, 100});
    EXPECT_EQ(drawnMesh(0.8f), levels[0].mesh.get());

    // An edited copy is its own shape: it is drawn as it is, never as a primitive's level.
    SceneObject* edited = CreatePrimitive(PrimitiveType::Sphere);
    auto* filter = edited->GetComponent<MeshFilter>();
    // Calling mesh() gives the filter its own copy, so the shared sphere is untouched. Vertices
    // edited in place must be followed by MarkChanged, since the mesh is not told of writes
    // through the reference.
    filter->mesh().editVertices()[0] += Vec3(0, 0.1f, 0);
    filter->mesh().MarkChanged();
    std::vector<DrawItem> items;
    edited->GetComponent<MeshRenderer>()->CollectDraws(Renderer::ContextFor(*cam), items);
    ASSERT_EQ(items.size(), 1u);
    // From 100 m away a plain sphere of this size would be swapped for a coarse level, so getting
    // the filter's own mesh shows that the copy is exempt.
    EXPECT_EQ(items[0].mesh, filter->sharedMesh());
}

TEST(RuntimeMesh, SubMeshesNormalsAndBadIndices) {
    Engine engine;
    SceneObject* obj = engine.CreateObject("Generated");
    auto* filter = obj->AddComponent<MeshFilter>();
    Mesh& m = filter->mesh();
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3, 0, 2, 9}, 1);  // the second triangle points past the vertices
    m.RecalculateNormals();
    EXPECT_EQ(m.subMeshCount(), 2);
    // Of the six indices given, the triple 0, 2, 9 is dropped whole because only vertices 0 to 3
    // exist. The good triangle before it stays.
    EXPECT_EQ(m.triangles(1).size(), 3u);
    // Worked through for the first triangle: (0, 1, 0) x (1, 1, 0) = (0, 0, -1).
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-5);  // clockwise seen from -z faces -z
    EXPECT_EQ(m.bounds().size(), (Vec3{1, 1, 0}));

    // Editing a filter's primitive copies it first; the shared primitive stays whole.
    auto* cube = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshFilter>();
    cube->mesh().SetVertices({});
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube)->vertexCount(), 24);
    EXPECT_EQ(cube->sharedMesh()->vertexCount(), 0);
}

class ParticleTest : public ::testing::Test {
protected:
    Engine engine;
    ParticleSystem* Make() {
        // Seeding on each call makes random choices repeat from run to run, whatever tests ran
        // before.
        Random::Seed(7);
        auto* ps = engine.CreateObject("Fx")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // playOnAwake can only be set after the component has been added, so the system is also
        // stopped here. Every test then starts from an idle one.
        ps->Stop(false, true);
        return ps;
    }
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStops) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 20}, {0.25f, 5}};
    // Equal minimum and maximum take the randomness out of the lifetime, which the particle counts
    // below depend on.
    ps->startLifetimeMin = ps->startLifetimeMax = 0.55f;
    ps->startColor = {1, 0, 0, 1};
    ps->Play();
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0, 0, 1}));
    // Now at 0.3 s, past the second burst's 0.25 s, and nothing from the first has reached 0.55 s:
    // 20 + 5 = 25.
    engine.Run(2, 0.1f);
    EXPECT_EQ(ps->particleCount(), 25);
    engine.Run(4, 0.1f);  // the first burst is 0.6 s old now and gone; the second is 0.4 s old
    EXPECT_EQ(ps->particleCount(), 5);
    // At 0.7 s the 0.5 s duration is over, so emission has ended, but the system counts as playing
    // until its last particle dies.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    engine.Run(5, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingRateGravityStopAndTimeScale) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10;
    // Nothing dies during the test, so the count shows emission alone. With zero start speed
    // below, any velocity comes from gravity.
    ps->startLifetimeMin = ps->startLifetimeMax = 100;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->gravityModifier = 1;
    ps->duration = 0.5f;
    ps->Play();
    engine.Run(20, 0.1f);  // 2 s at 10 per second, across four cycles
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    EXPECT_LT(ps->particles()[0].velocity.y, -5) << "gravity pulls them down";
    // A plain Stop ends emission and leaves live particles to run out, so the count holds and the
    // system still plays. The later call with both arguments true removes them at once.
    ps->Stop();
    int before = ps->particleCount();
    engine.Run(5, 0.1f);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);

    // At time scale 0 nothing moves unless the system runs on real time.
    ps->Emit(3);
    engine.SetTimeScale(0);
    Vec3 p = ps->particles()[0].position;
    engine.Step(0.1f);
    EXPECT_EQ(ps->particles()[0].position, p);
    // Start speed is still zero, so the move seen after this step comes from gravity acting over
    // real time while the scale stays 0.
    ps->unscaledTime = true;
    engine.Step(0.1f);
    EXPECT_NE(ps->particles()[0].position, p);
}

TEST_F(ParticleTest, EmitRespectsTheCapAndChildrenPlayAlong) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 8;
    // Asking for 50 with a cap of 8 keeps 8; the surplus is dropped without failing.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 8);
    auto* child = engine.CreateObject("Child", &ps->object())->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->Stop(false, true);
    EXPECT_FALSE(child->isEmitting());
    // The child was stopped and does not play on awake, so it can only be emitting because the
    // parent's Play reached it.
    ps->Play();
    EXPECT_TRUE(child->isEmitting());
}

TEST(Trail, RecordsWhileEmittingAndForgetsOldPoints) {
    Engine engine;
    SceneObject* obj = engine.CreateObject("Bullet");
    auto* trail = obj->AddComponent<TrailRenderer>();
    // The five steps below take 0.25 s, less than this lifetime, so all five points are still
    // there when counted.
    trail->time = 0.3f;
    for (int i = 0; i < 5; ++i) {
        obj->transform().SetPosition({static_cast<float>(i), 0, 0});
        engine.Step(0.05f);
    }
    EXPECT_EQ(trail->pointCount(), 5);
    engine.Run(10, 0.05f);  // standing still: old points expire, the last stays until it is old too
    EXPECT_LE(trail->pointCount(), 1);
    // With emission off, the jump to x = 10 must leave no point. The 0.5 s that follow outlast the
    // lifetime of anything recorded earlier.
    trail->emitting = false;
    obj->transform().SetPosition({10, 0, 0});
    engine.Run(10, 0.05f);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST(LineRenderer, PositionsByIndexIgnoreOutOfRange) {
    Engine engine;
    auto* line = engine.CreateObject("Tracer")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 4, 0});
    // With two positions the valid indices are 0 and 1. A write past them neither grows the line
    // nor changes it, and a read outside gives the zero vector.
    line->SetPosition(7, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vec3{3, 4, 0}));
    EXPECT_EQ(line->GetPosition(-1), (Vec3{0, 0, 0}));
}

TEST(RendererHeadless, ComponentsRegisterAndNothingIsDrawn) {
    Engine engine;
    engine.CreateObject("Cam")->AddComponent<Camera>();
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube);
    engine.CreateObject("Sprite")->AddComponent<SpriteRenderer>()->sprite = SpriteRenderer::WhiteSquare();
    Renderer& r = engine.Get<Renderer>();
    // The cube and the sprite; the camera is not a drawable.
    EXPECT_EQ(r.drawableCount(), 2u);
    engine.Step(1.0f / 60);
    engine.Render();
    EXPECT_EQ(r.lastFrameDrawCount(), 0);
    // Emptied first so that the message found below must come from this screenshot attempt.
    Log::Clear();
    EXPECT_FALSE(r.Screenshot("/tmp/never.png"));
    EXPECT_TRUE(Log::Contains("no picture"));
    cube->SetActive(false);
    EXPECT_EQ(r.drawableCount(), 1u);
    // Deactivating has already taken the cube off the list. Destroying it afterwards must not
    // lower the count a second time, so the sprite remains.
    engine.DestroyImmediate(cube);
    EXPECT_EQ(r.drawableCount(), 1u);
}

class WorldTextTest : public ::testing::Test {
protected:
    Engine engine;
    WorldText* Make(const std::string& s, TextAnchor a) {
        auto* t = engine.CreateObject("Label")->AddComponent<WorldText>();
        t->text = s;
        t->alignment = a;
        t->fontSize = 10;  // 1 m per em
        // The rectangle is centred on the object and spans x from -4 to 4 and y from -2 to 2, the
        // edges the alignment test measures against.
        t->rectSize = {8, 4};
        return t;
    }
};

TEST_F(WorldTextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    WorldText* left = Make("Hello", TextAnchor::TopLeft);
    WorldText* centre = Make("Hello", TextAnchor::Center);
    WorldText* right = Make("Hello", TextAnchor::BottomRight);
    Bounds l = left->bounds(), c = centre->bounds(), r = right->bounds();
    // Loose limits, as the exact width depends on the font. The edges checked below are exact
    // because alignment fixes them.
    EXPECT_GT(l.size().x, 1.5f);
    EXPECT_LT(l.size().x, 4.0f);
    EXPECT_NEAR(l.size().y, c.size().y, 1e-4);
    EXPECT_NEAR(l.min().x, -4, 1e-3);
    EXPECT_NEAR(l.max().y, 2, 1e-3);
    EXPECT_NEAR(c.center.x, 0, 1e-3);
    EXPECT_NEAR(c.center.y, 0, 1e-3);
    EXPECT_NEAR(r.max().x, 4, 1e-3);
    EXPECT_NEAR(r.min().y, -2, 1e-3);
    EXPECT_NEAR(r.size().x, l.size().x, 1e-4);
}

TEST_F(WorldTextTest, LinesWrappingAndAutoSize) {
    WorldText* t = Make("one\ntwo", TextAnchor::Center);
    EXPECT_EQ(t->lineCount(), 2);
    float twoLines = t->bounds().size().y;
    t->text = "one";
    // One line is roughly half as tall as two; 0.75 leaves room for the font's line spacing.
    EXPECT_LT(t->bounds().size().y, twoLines * 0.75f) << "bounds follow a text change";

    t->text = "a long line that cannot fit in eight metres";
    t->wordWrap = true;
    EXPECT_GT(t->lineCount(), 2);
    EXPECT_LE(t->bounds().size().x, 8.0f + 1e-3f);

    // With wrapping off, 43 characters at 1 m per em are far wider than 8 m, so only a smaller
    // size can fit them on one line. The maximum of 40 shows that the size is chosen by the fit
    // and not by fontSize.
    t->wordWrap = false;
    t->autoSize = true;
    t->fontSizeMin = 1;
    t->fontSizeMax = 40;
    EXPECT_LT(t->shownFontSize(), 10);
    EXPECT_LE(t->bounds().size().x, 8.0f + 1e-3f);
    EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(WorldTextTest, AShadowIsACopyUnderTheTextOffsetInItsPlaneAndFadingWithIt) {
    WorldText* t = Make("Hi", TextAnchor::Center);
    t->transform().SetEulerAngles({0, 180, 0});  // as the level's labels face the camera
    t->color = {1, 1, 1, 0.5f};
    DrawContext context;
    std::vector<DrawItem> items;
    t->CollectDraws(context, items);
    ASSERT_EQ(items.size(), 1u) << "no shadow unless it has a colour";

    t->shadowColor = {0, 0, 0, 0.8f};
    t->shadowOffset = {0.1f, -0.1f};
    // Items are gathered into the same vector each time, so it is emptied before every call to
    // keep the indices and counts below meaningful.
    items.clear();
    t->CollectDraws(context, items);
    ASSERT_EQ(items.size(), 2u);
    // The shadow comes first in the list so that the text is painted over it. Both have the same
    // view depth, so depth alone cannot put the shadow in front.
    const DrawItem &shadow = items[0], &text = items[1];
    EXPECT_EQ(text.mesh->vertices().size(), shadow.mesh->vertices().size());
    EXPECT_EQ(text.mesh->colors().front(), Color(1, 1, 1, 0.5f));
    // The shadow's alpha is multiplied by the text's: 0.8 x 0.5 = 0.4, and after the fade below
    // 0.8 x 0.25 = 0.2.
    EXPECT_EQ(shadow.mesh->colors().front(), Color(0, 0, 0, 0.4f));
    EXPECT_FLOAT_EQ(shadow.viewDepth, text.viewDepth);
    // Along the line and down in the text's own frame: turned to face the camera, world -x.
    const Vec3 moved = Vec3(shadow.model[3]) - Vec3(text.model[3]);
    // The fourth column of each model matrix is its position. Half a turn about y flips the local
    // offset of +0.1 in x to -0.1 and leaves y as it was.
    EXPECT_NEAR(moved.x, -0.1f, 1e-5f);
    EXPECT_NEAR(moved.y, -0.1f, 1e-5f);
    EXPECT_NEAR(moved.z, 0, 1e-5f);

    t->color.a = 0.25f;  // fading
    items.clear();
    t->CollectDraws(context, items);
    EXPECT_EQ(items[0].mesh->colors().front(), Color(0, 0, 0, 0.2f));
    t->color.a = 0;
    items.clear();
    t->CollectDraws(context, items);
    // At alpha 0 the shadow is left out, while the text's own item is still collected.
    EXPECT_EQ(items.size(), 1u) << "gone with the text";
}

TEST(TextShaper, FamiliesMayAskForAWeight) {
    TextShaper& s = TextShaper::Get();
    const FontFace* regular = s.FindFont("DejaVu Sans");
    const FontFace* bold = s.FindFont("DejaVu Sans:bold");
    ASSERT_NE(regular, nullptr) << "no font at all: install fonts-dejavu-core";
    ASSERT_NE(bold, nullptr);
    // Faces are compared by pointer, so a lookup must hand out the same pointer whenever it finds
    // the same face.
    EXPECT_NE(bold, regular) << "the bold face of the family is a face of its own";
    EXPECT_EQ(s.FindFont(""), regular);
}

TEST(TextShaper, FallsBackToAFontThatHasTheCharacters) {
    TextShaper& s = TextShaper::Get();
    const FontFace* face = s.FindFont("");
    ASSERT_NE(face, nullptr) << "no font at all: install fonts-dejavu-core";
    std::vector<ShapedGlyph> glyphs;
    float width = s.ShapeLine("A\xE4\xB8\xAD", face, 32, 0, 0, glyphs);  // "A" and a CJK ideograph
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_GT(width, 20);
    EXPECT_EQ(glyphs[0].face, face);
    EXPECT_NE(glyphs[1].face, face) << "the default font has no ideographs; a fallback must";
    EXPECT_NE(glyphs[1].glyph, 0u) << "shown as a missing-glyph box";
    // The cluster ties a glyph back to its place in the text: the ideograph starts at index 1,
    // right after the "A".
    EXPECT_EQ(glyphs[1].cluster, 1u);
    // Broken UTF-8 shapes as replacement characters instead of failing.
    glyphs.clear();
    s.ShapeLine("x\xFF\xFEy", face, 32, 0, 0, glyphs);
    // Neither 0xFF nor 0xFE can occur in UTF-8. "x" and "y" must survive with at least one
    // replacement between them; how many is left open.
    EXPECT_GE(glyphs.size(), 3u);
    const GlyphImage& img = s.Glyph(face, glyphs[0].glyph, 32);
    EXPECT_FALSE(img.empty);
    EXPECT_GT(img.uv.z, img.uv.x);
}

// The glyph atlas starts small and grows taller as glyphs need room: glyphs placed before still point
// at their own pixels afterwards, and layouts made before are told to redo themselves.
TEST(TextShaper, TheAtlasGrowsAndKeepsItsGlyphs) {
    // The shaper is shared by all tests in the process, so its atlas may already hold glyphs from
    // others. That is why this test can end in a skip.
    TextShaper& s = TextShaper::Get();
    const FontFace* face = s.FindFont("");
    ASSERT_NE(face, nullptr) << "no font at all: install fonts-dejavu-core";
    // Sums the alpha of a glyph's pixels as a fingerprint. The atlas is fetched anew on each call,
    // since growing changes its height and with it the meaning of every coordinate.
    auto inkAt = [&](const GlyphImage& g) {
        const Image& atlas = *s.atlas();
        int x0 = static_cast<int>(g.uv.x * static_cast<float>(atlas.width) + 0.5f);
        int x1 = static_cast<int>(g.uv.z * static_cast<float>(atlas.width) + 0.5f);
        // v runs upwards while image rows run down, so the top row comes from uv.w. In an atlas
        // 256 high, uv.w = 0.75 gives row 64 and uv.y = 0.5 gives row 128. Adding 0.5 rounds to
        // the nearest pixel.
        int top = static_cast<int>((1 - g.uv.w) * static_cast<float>(atlas.height) + 0.5f);
        int bottom = static_cast<int>((1 - g.uv.y) * static_cast<float>(atlas.height) + 0.5f);
        long ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = x0; x < x1; ++x)
                ink += atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3];
        }
        return ink;
    };
    std::vector<ShapedGlyph> shaped;
    s.ShapeLine("W", face, 150, 0, 0, shaped);
    ASSERT_EQ(shaped.size(), 1u);
    // Kept as a copy, because the old coordinates are compared with the new ones after the atlas
    // has grown.
    const GlyphImage first = s.Glyph(face, shaped[0].glyph, 150);
    long firstInk = inkAt(first);
    EXPECT_GT(firstInk, 0);
    int rowsBefore = s.atlas()->height;
    std::uint64_t generation = s.atlasGeneration();
    // Big glyphs of every printable character: far more rows than the atlas starts with.
    std::string all;
    for (char c = '!'; c <= '~'; ++c) all += c;
    shaped.clear();
    // Size 151 and not 150, so that each of the 94 characters needs a new place, even the "W"
    // already drawn.
    s.ShapeLine(all, face, 151, 0, 0, shaped);
    // Called only for its side effect: asking for a glyph is what places it in the atlas.
    for (const ShapedGlyph& g : shaped) (void)s.Glyph(face, g.glyph, 151);
    if (s.atlasGeneration() == generation) GTEST_SKIP() << "the atlas had room already";
    // The generation tells layouts that coordinates have changed, but not why. The greater height
    // is what shows growth.
    ASSERT_GT(s.atlas()->height, rowsBefore) << "it grew rather than starting over";
    shaped.clear();
    s.ShapeLine("W", face, 150, 0, 0, shaped);
    // The glyph must be asked for again, since coordinates handed out before the growth no longer
    // point at its pixels.
    const GlyphImage& moved = s.Glyph(face, shaped[0].glyph, 150);
    EXPECT_EQ(inkAt(moved), firstInk) << "the same pixels at its new coordinates";
    // The glyph keeps its pixel height while the atlas gets taller: 100 rows are about 0.2 of 512
    // but only 0.1 of 1024.
    EXPECT_LT(moved.uv.w - moved.uv.y, first.uv.w - first.uv.y) << "a taller atlas: a smaller share of it";
    EXPECT_LE(s.atlas()->height, TextShaper::ATLAS_SIZE);
    // Four bytes for each pixel: the buffer must have grown along with the height.
    EXPECT_EQ(s.atlas()->rgba.size(), static_cast<std::size_t>(s.atlas()->width) * s.atlas()->height * 4);
}
