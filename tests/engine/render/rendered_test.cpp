// Rendered smoke test: a real window and OpenGL (Mesa's software renderer under Xvfb in CI). A small
// scene is drawn and pixels are checked at known spots. No display is a failure, not a skip, unless
// RECOIL_NO_DISPLAY_TESTS=1 says this machine has none on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/image.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "tests/support/rendered_window.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& img, int x, int yFromTop) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Picture pixel of a world point for the test camera: orthographic, size 5, centred, 720 x 1440.
constexpr float PIXELS_PER_METRE = 144;
int Px(float x) {
    return static_cast<int>(360 + x * PIXELS_PER_METRE);
}
int Py(float y) {
    return static_cast<int>(1440 - (720 + y * PIXELS_PER_METRE));
}

template <class Pred>
int CountIn(const Image& img, int cx, int cy, int half, Pred pred) {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half * 3; x <= cx + half * 3; ++x) {
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && pred(At(img, x, y))) ++n;
        }
    }
    return n;
}

// The tests' camera: orthographic, five metres up and down from the middle, on the -z side.
Camera* OrthoCamera(Engine& engine, Color background = {0.1f, 0.2f, 0.3f, 1}) {
    SceneObject* camObj = engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->backgroundColor = background;
    return cam;
}

}  // namespace

TEST(RenderedSmoke, LitCubeSpriteLineLabelAndParticles) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil rendered test");
    ASSERT_TRUE(renderer.drawsPixels());
    ASSERT_EQ(renderer.resolution(), (Size2{720, 1440}));
    Random::Seed(3);

    OrthoCamera(engine);

    SceneObject* keyObj = engine.CreateObject("Key");
    keyObj->transform().SetEulerAngles({0, 90, 0});  // shines along +x, from the left
    keyObj->AddComponent<Light>()->type = LightType::Directional;

    // Turned 45 degrees about y: the left face looks toward the light, the right face away from it.
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube, "Lit");
    cube->transform().SetPosition({-1.2f, 2.5f, 0});
    cube->transform().SetEulerAngles({0, 45, 0});
    Material& cubeMat = cube->GetComponent<MeshRenderer>()->material();
    cubeMat.SetColor("_BaseColor", {0.9f, 0.1f, 0.1f, 1});
    cubeMat.SetColor("_ColorDim", {0.2f, 0.0f, 0.4f, 1});
    SceneObject* hit = CreatePrimitive(PrimitiveType::Cube, "Hit");
    hit->transform().SetPosition({1.2f, 2.5f, 0});
    Material& hitMat = hit->GetComponent<MeshRenderer>()->material();
    hitMat.SetColor("_BaseColor", {0.1f, 0.1f, 0.9f, 1});
    hitMat.SetFloat("_TextureImpact", 0.5f);  // fully whitened, half-way through the hit flash

    SceneObject* sprite = engine.CreateObject("Sprite");
    sprite->transform().SetPosition({0, 0.5f, 0});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteRenderer::WhiteSquare();  // 1 m square
    sr->color = {0.1f, 0.9f, 0.2f, 1};

    auto* line = engine.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-2, -1, 0}, {2, -1, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = {1, 1, 0, 1};
    line->endColor = {1, 1, 0, 0.2f};

    SceneObject* labelObj = engine.CreateObject("Label");
    labelObj->transform().SetPosition({0, -2.5f, 0});
    auto* label = labelObj->AddComponent<WorldText>();
    label->text = "HELLO";
    label->fontSize = 8;
    label->rectSize = {5, 1};

    SceneObject* fx = engine.CreateObject("Burst");
    fx->transform().SetPosition({0, -4, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->Stop(false, true);
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0.3f;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->startSizeMin = ps->startSizeMax = 0.3f;
    ps->startColor = {1, 0, 1, 1};
    ps->Emit(40);

    for (int i = 0; i < 3; ++i) {
        engine.Step(1.0f / 60);
        engine.Render();
    }
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1440);
    std::string file = ::testing::TempDir() + "recoil_rendered_smoke.png";
    ASSERT_TRUE(renderer.Screenshot(file));

    auto near = [](Rgb c, int r, int g, int b, int tol = 20) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    };
    Rgb bg = At(img, 5, 5);
    EXPECT_TRUE(near(bg, 26, 51, 77, 3)) << bg.r << "," << bg.g << "," << bg.b;

    Rgb lit = At(img, Px(-1.2f - 0.3f), Py(2.5f));
    EXPECT_TRUE(near(lit, 230, 26, 26))
        << "lit face shows the base colour: " << lit.r << "," << lit.g << "," << lit.b;
    Rgb white = At(img, Px(1.2f), Py(2.5f));
    EXPECT_TRUE(near(white, 255, 255, 255, 8))
        << "impact whitens: " << white.r << "," << white.g << "," << white.b;
    Rgb dim = At(img, Px(-1.2f + 0.3f), Py(2.5f));
    EXPECT_TRUE(near(dim, 51, 0, 102))
        << "the face turned from the light shows the dim colour: " << dim.r << "," << dim.g << "," << dim.b;

    Rgb green = At(img, Px(0), Py(0.5f));
    EXPECT_TRUE(near(green, 26, 230, 51)) << green.r << "," << green.g << "," << green.b;
    Rgb outside = At(img, Px(0.7f), Py(0.5f));
    EXPECT_TRUE(near(outside, 26, 51, 77, 3)) << "the sprite is 1 m wide";

    Rgb lineStart = At(img, Px(-1.9f), Py(-1));
    EXPECT_TRUE(near(lineStart, 255, 255, 0, 25)) << lineStart.r << "," << lineStart.g << "," << lineStart.b;
    Rgb lineEnd = At(img, Px(1.95f), Py(-1));
    EXPECT_LT(lineEnd.r, 230) << "the gradient fades the end toward the background";
    EXPECT_GT(lineEnd.r, bg.r + 20);

    auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto plainBg = [&](Rgb c) { return near(c, 26, 51, 77, 3); };
    int ink = CountIn(img, Px(0), Py(-2.5f), 60, bright);
    int gaps = CountIn(img, Px(0), Py(-2.5f), 60, plainBg);
    EXPECT_GT(ink, 1500) << "the label's letters are drawn";
    EXPECT_GT(gaps, 1500) << "and they are letters, not a block";

    auto magenta = [](Rgb c) { return c.r > 150 && c.b > 150 && c.g < 100; };
    EXPECT_GT(CountIn(img, Px(0), Py(-4), 50, magenta), 300) << "the particle burst shows";

    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image back;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.width, 720);
    Rgb again = At(back, Px(0), Py(0.5f));
    EXPECT_EQ(again.g, green.g) << "the PNG holds the same picture, top row first";
}

// Draws that share a mesh and a material state are batched into one call; what each renderer shows
// must stay its own: its tint, its placement, its outline, and a mesh only partly in view.
TEST(RenderedSmoke, BatchedDrawsKeepEachRenderersLook) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil batching test");
    ASSERT_EQ(renderer.resolution(), (Size2{720, 1440}));

    OrthoCamera(engine);
    // No lights: lit surfaces show base colour x ambient, flat across each face.
    renderer.ambientColor = {1, 1, 1, 1};

    auto shared = std::make_shared<Material>("Toon");
    shared->SetColor("_BaseColor", {0.9f, 0.1f, 0.1f, 1});
    auto cubeAt = [&](const char* name, Vec3 at) {
        SceneObject* o = CreatePrimitive(PrimitiveType::Cube, name);
        o->transform().SetPosition(at);
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
        return o;
    };
    cubeAt("Left", {-1.5f, 3, 0});
    SceneObject* tinted = cubeAt("Tinted", {0, 3, 0});
    cubeAt("Right", {1.5f, 3, 0});
    SceneObject* tinted2 = cubeAt("Tinted2", {0, 1, 0});
    // Only these renderers' own copies change: the others sharing mesh and material stay red. (Two
    // tints, so that whatever order the batches come in, a mix-up shows.)
    tinted->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0.1f, 0.9f, 0.1f, 1});
    tinted2->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0.9f, 0.9f, 0.1f, 1});
    SceneObject* hit = cubeAt("Hit", {-1.5f, 1, 0});
    hit->GetComponent<MeshRenderer>()->material().SetFloat("_TextureImpact", 0.5f);
    SceneObject* scaled = cubeAt("Scaled", {1.2f, 1, 0});
    scaled->transform().SetLocalScale({2, 0.5f, 1});

    auto outlined = std::make_shared<Material>("Toon");
    outlined->SetColor("_BaseColor", {0.1f, 0.1f, 0.9f, 1});
    outlined->SetColor("_OutlineColor", {1, 1, 0, 1});
    outlined->SetFloat("_OutlineWidth", 0.1f);
    for (float x : {-1.2f, 1.2f}) {
        SceneObject* o = CreatePrimitive(PrimitiveType::Sphere, "Outlined");  // 1 m across
        o->transform().SetPosition({x, -1, 0});
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(outlined);
    }
    // Mostly beyond the left edge of the view (which is at x = -2.5): the part inside still shows.
    cubeAt("Edge", {-2.8f, -3, 0});
    // Wholly outside: left out, and the count of drawn items says so.
    cubeAt("Away", {-8, -3, 0});

    engine.Step(1.0f / 60);
    engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));

    auto near = [](Rgb c, int r, int g, int b, int tol = 12) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    };
    auto expect = [&](const char* what, float x, float y, int r, int g, int b) {
        Rgb c = At(img, Px(x), Py(y));
        EXPECT_TRUE(near(c, r, g, b)) << what << ": " << c.r << "," << c.g << "," << c.b;
    };
    expect("the left cube keeps the shared colour", -1.5f, 3, 230, 26, 26);
    expect("the tinted cube shows its own colour", 0, 3, 26, 230, 26);
    expect("the right cube keeps the shared colour", 1.5f, 3, 230, 26, 26);
    expect("the hit cube is whitened", -1.5f, 1, 255, 255, 255);
    expect("the scaled cube reaches out to x = 2.2", 2.1f, 1, 230, 26, 26);
    expect("the other tinted cube shows its own colour", 0, 1, 230, 230, 26);
    expect("between the cubes is background", -0.75f, 3, 26, 51, 77);
    for (float x : {-1.2f, 1.2f}) {
        expect("an outlined sphere", x, -1, 26, 26, 230);
        expect("its outline, just outside it", x + 0.55f, -1, 255, 255, 0);
        expect("beyond the outline is background", x + 0.7f, -1, 26, 51, 77);
    }
    expect("the cube at the edge of the view shows its inner part", -2.45f, -3, 230, 26, 26);
    EXPECT_EQ(renderer.lastFrameDrawCount(), 9) << "the cube out of view is not drawn";
}

// The level's frame: the camera sits on the +z side looking along -z (turned 180 degrees about y), so
// world +x shows on the screen's left and z = -1 lies behind the gameplay plane. Text and sprites read
// from their -z side, so level content facing that camera is turned 180 degrees about y; seen that way
// they must look exactly as they do from a camera in the engine's own frame.
TEST(RenderedFrame, LevelCameraOnThePlusZSideSeesReadableContentAndDepth) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil level frame test");
    ASSERT_EQ(renderer.resolution(), (Size2{720, 1440}));
    renderer.ambientColor = {1, 1, 1, 1};

    SceneObject* camObj = engine.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};

    // Asymmetric content: a sprite red on its left half and blue on its right, a label of letters that
    // read differently mirrored.
    auto image = std::make_shared<Image>();
    image->width = 8;
    image->height = 4;
    image->rgba.resize(8 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &image->rgba[(y * 8 + x) * 4];
            p[0] = x < 4 ? 230 : 20;
            p[1] = 20;
            p[2] = x < 4 ? 20 : 230;
            p[3] = 255;
        }
    }
    SceneObject* spriteObj = engine.CreateObject("Sprite");
    spriteObj->transform().SetPosition({0, 2.5f, 0});
    auto* sprite = spriteObj->AddComponent<SpriteRenderer>();
    sprite->sprite = SpriteRenderer::FromImage(image, 4);  // 2 x 1 m
    SceneObject* labelObj = engine.CreateObject("Label");
    labelObj->transform().SetPosition({0, 0.5f, 0});
    auto* label = labelObj->AddComponent<WorldText>();
    label->text = "RL7";
    label->fontSize = 10;
    label->rectSize = {4, 1.5f};

    auto frame = [&](bool level, bool turned) {
        camObj->transform().SetPosition({0, 0, level ? 10.0f : -10.0f});
        camObj->transform().SetEulerAngles({0, level ? 180.0f : 0.0f, 0});
        for (SceneObject* o : {spriteObj, labelObj})
            o->transform().SetEulerAngles({0, turned ? 180.0f : 0.0f, 0});
        engine.Step(1.0f / 60);
        engine.Render();
        Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    };
    // Pixels that differ between two pictures inside a box around a world point at x = 0.
    auto differing = [](const Image& a, const Image& b, float y, int halfW, int halfH) {
        int n = 0;
        for (int py = Py(y) - halfH; py <= Py(y) + halfH; ++py) {
            for (int px = Px(0) - halfW; px <= Px(0) + halfW; ++px) {
                Rgb ca = At(a, px, py), cb = At(b, px, py);
                if (std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 60) ++n;
            }
        }
        return n;
    };
    Image reference = frame(false, false);
    Image level = frame(true, true);
    Image mirrored = frame(true, false);

    EXPECT_EQ(differing(reference, level, 2.5f, 160, 60), 0)
        << "the turned sprite reads as in the engine frame";
    EXPECT_EQ(differing(reference, level, 0.5f, 280, 100), 0)
        << "the turned label reads as in the engine frame";
    EXPECT_GT(differing(reference, mirrored, 2.5f, 160, 60), 5000) << "unturned, the sprite shows mirrored";
    EXPECT_GT(differing(reference, mirrored, 0.5f, 280, 100), 300) << "unturned, the label shows mirrored";
    Rgb left = At(level, Px(-0.5f), Py(2.5f));
    EXPECT_GT(left.r, 200) << "the sprite's left half is on the screen's left";

    // Depth: a wall at z = 0 hides a cube at z = -1; the same cube beside it shows, and world +x lands on
    // the screen's left. Wall and cube face the camera the way level content is authored.
    spriteObj->SetActive(false);
    labelObj->SetActive(false);
    auto coloured = [&](PrimitiveType type, const char* name, Vec3 at, Color c) {
        SceneObject* o = CreatePrimitive(type, name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, 180, 0});
        o->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", c);
        return o;
    };
    coloured(PrimitiveType::Quad, "Wall", {1.5f, -2, 0}, {0.9f, 0.9f, 0.9f, 1})
        ->transform()
        .SetLocalScale({2, 2, 1});
    coloured(PrimitiveType::Cube, "Hidden", {1.5f, -2, -1}, {0.9f, 0.1f, 0.1f, 1});
    coloured(PrimitiveType::Cube, "Shown", {-1.5f, -2, -1}, {0.9f, 0.1f, 0.1f, 1});
    coloured(PrimitiveType::Cube, "Marker", {2, -4, 0}, {0.1f, 0.9f, 0.1f, 1});

    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        cam->fieldOfView = 40;
        Image img = frame(true, true);
        auto red = [](Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; };
        auto green = [](Rgb c) { return c.g > 150 && c.r < 80 && c.b < 80; };
        int redLeft = 0, redRight = 0, greenLeft = 0, greenRight = 0;
        for (int py = Py(-1); py < img.height; ++py) {
            for (int px = 0; px < img.width; ++px) {
                Rgb c = At(img, px, py);
                (px < 360 ? redLeft : redRight) += red(c);
                (px < 360 ? greenLeft : greenRight) += green(c);
            }
        }
        EXPECT_EQ(redLeft, 0) << "the cube behind the wall (world +x) is hidden";
        EXPECT_GT(redRight, 1000) << "the uncovered cube (world -x) shows on the screen's right";
        EXPECT_GT(greenLeft, 1000) << "world +x is on the screen's left";
        EXPECT_EQ(greenRight, 0);
        if (ortho) {
            Rgb wall = At(img, Px(-1.5f), Py(-2));
            EXPECT_GT(wall.r, 200) << "the wall faces the camera: " << wall.r << "," << wall.g << ","
                                   << wall.b;
        }
    }
}

// Textures seen smaller than they are sample their smaller levels: a fine checkerboard shrunk eight
// times averages to grey instead of breaking into black and white, and a texture of odd sizes still
// has every level (an incomplete one would sample as black).
TEST(RenderedSmoke, ShrunkTexturesShowTheirAverage) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil texture test");
    OrthoCamera(engine, {0, 0, 1, 1});

    auto checker = std::make_shared<Image>();
    checker->width = checker->height = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker->rgba.insert(checker->rgba.end(), {v, v, v, 255});
        }
    }
    auto odd = std::make_shared<Image>();
    odd->width = 37;
    odd->height = 21;
    for (int i = 0; i < 37 * 21; ++i) odd->rgba.insert(odd->rgba.end(), {255, 128, 0, 255});
    auto quad = [&](std::shared_ptr<const Image> image, Vec2 at, float pixels) {
        SceneObject* o = CreatePrimitive(PrimitiveType::Quad);
        o->transform().SetPosition({at.x, at.y, 0});
        o->transform().SetLocalScale(Vec3(pixels / PIXELS_PER_METRE));
        auto m = std::make_shared<Material>("Unlit");
        m->SetTexture("_BaseMap", std::move(image));
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    quad(checker, {-1, 1}, 8);
    quad(odd, {1, 1}, 4);
    engine.Step(1.0f / 60);
    engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    Rgb grey = At(img, Px(-1), Py(1));
    EXPECT_NEAR(grey.r, 128, 24);
    EXPECT_NEAR(grey.g, 128, 24);
    Rgb orange = At(img, Px(1), Py(1));
    EXPECT_NEAR(orange.r, 255, 8);
    EXPECT_NEAR(orange.g, 128, 8);
    EXPECT_NEAR(orange.b, 0, 8);
}

// A sprite faded out to nothing is left out of the frame (one draw fewer) with the picture unchanged,
// and is drawn again as soon as it fades back in.
TEST(RenderedSmoke, FadedOutSpriteIsLeftOutAndDrawnAgainWhenItFadesIn) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil fade test");
    OrthoCamera(engine);
    SceneObject* under = CreatePrimitive(PrimitiveType::Quad, "Under");
    under->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Unlit"));
    auto* sr = engine.CreateObject("Flash")->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteRenderer::WhiteSquare();
    sr->object().transform().SetLocalScale(Vec3(20));  // over the whole picture

    auto frame = [&](float alpha, Image& img) {
        sr->color = {1, 0, 0, alpha};
        engine.Step(1.0f / 60);
        engine.Render();
        ASSERT_TRUE(renderer.ReadPixels(img));
    };
    Image shown, faded, back, without;
    frame(1, shown);
    const int draws = renderer.lastFrameDrawCount();
    EXPECT_GT(At(shown, 5, 5).r, 240);
    frame(0, faded);
    EXPECT_EQ(renderer.lastFrameDrawCount(), draws - 1) << "the faded sprite is not drawn";
    sr->object().SetActive(false);
    frame(0, without);
    EXPECT_TRUE(faded.rgba == without.rgba) << "leaving it out changes no pixel";
    EXPECT_GT(At(without, Px(0), Py(0)).g, 240) << "the white quad under it shows";
    sr->object().SetActive(true);
    frame(0.5f, back);
    EXPECT_EQ(renderer.lastFrameDrawCount(), draws) << "fading back in draws it again";
    Rgb half = At(back, Px(0), Py(0));
    EXPECT_NEAR(half.r, 255, 3);
    EXPECT_NEAR(half.g, 128, 6) << "half over the white quad";
}

// Meshes with one normal per triangle work out the key light's toon band per corner, and point lights
// come only when some light is on: the picture must be the one the per-pixel shading gives. The same
// cubes are drawn as they are and with an invisible extra triangle whose corners disagree on the normal
// (which makes the backend shade them per pixel), with and without a point light in front of them.
TEST(RenderedSmoke, FlatMeshesShadeAsPerPixelLightingWould) {
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil flat shading test");
    OrthoCamera(engine);
    SceneObject* keyObj = engine.CreateObject("Key");
    keyObj->transform().SetEulerAngles({30, 70, 0});
    keyObj->AddComponent<Light>()->type = LightType::Directional;
    SceneObject* pointObj = engine.CreateObject("Point");
    pointObj->transform().SetPosition({0, 0, -2});
    auto* point = pointObj->AddComponent<Light>();
    point->type = LightType::Point;
    point->color = {1, 0.8f, 0.4f, 1};
    point->intensity = 2;
    point->range = 5;

    auto gradient = std::make_shared<Image>();
    gradient->width = gradient->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            gradient->rgba.insert(gradient->rgba.end(), {static_cast<std::uint8_t>(255 - x * 8),
                                                         static_cast<std::uint8_t>(128 + y * 8), 200, 255});
    auto cubeMesh = PrimitiveMesh(PrimitiveType::Cube);
    auto rounded = std::make_shared<Mesh>(*cubeMesh);
    {
        auto v = rounded->vertices();
        auto n = rounded->normals();
        auto uv = rounded->uvs();
        auto tri = rounded->triangles();
        auto first = static_cast<std::uint32_t>(v.size());
        for (Vec3 normal : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
            v.push_back({0.5f, 0.5f, 0.5f});
            n.push_back(normal);
            uv.push_back({0, 0});
        }
        tri.insert(tri.end(), {first, first + 1, first + 2});
        rounded->SetVertices(v);
        rounded->SetNormals(n);
        rounded->SetUVs(uv);
        rounded->SetTriangles(tri);
        rounded->RecalculateBounds();
    }
    std::vector<MeshFilter*> filters;
    auto cube = [&](Vec3 at, Vec3 euler, bool textured) {
        SceneObject* o = CreatePrimitive(PrimitiveType::Cube);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(Vec3(2.2f));
        Material& m = o->GetComponent<MeshRenderer>()->material();
        m.SetColor("_BaseColor", {0.9f, 0.5f, 0.2f, 1});
        m.SetColor("_ColorDim", {0.2f, 0.1f, 0.4f, 1});
        if (textured) m.SetTexture("_MainTex", gradient);
        filters.push_back(o->GetComponent<MeshFilter>());
    };
    // Turned so that faces fall in the lit, curve and dim bands.
    cube({-1.3f, 2.2f, 0}, {20, 45, 0}, true);
    cube({1.3f, 2.2f, 0}, {-35, 10, 15}, false);
    cube({-1.3f, -2.2f, 0}, {60, -30, 0}, true);
    cube({1.3f, -2.2f, 0}, {0, 80, 40}, false);

    auto frame = [&](bool perPixel, bool pointOn) {
        for (MeshFilter* f : filters)
            f->SetSharedMesh(perPixel ? std::shared_ptr<const Mesh>(rounded) : cubeMesh);
        pointObj->SetActive(pointOn);
        engine.Step(1.0f / 60);
        engine.Render();
        Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    };
    auto largestDifference = [](const Image& a, const Image& b) {
        int most = 0;
        for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
            most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        return most;
    };
    auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
            n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) +
                     std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                     std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) >
                 30;
        return n;
    };
    for (bool pointOn : {false, true}) {
        SCOPED_TRACE(pointOn ? "with a point light" : "key light only");
        Image flat = frame(false, pointOn), perPixel = frame(true, pointOn);
        ASSERT_EQ(flat.rgba.size(), perPixel.rgba.size());
        EXPECT_LE(largestDifference(flat, perPixel), 2);
    }
    Image dark = frame(false, false), lit = frame(false, true);
    EXPECT_GT(differing(dark, lit), 20000) << "the point light shows on the cubes";
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < dark.rgba.size(); i += 4)
        colours.insert(dark.rgba[i] << 16 | dark.rgba[i + 1] << 8 | dark.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the textures and several bands show";
}
