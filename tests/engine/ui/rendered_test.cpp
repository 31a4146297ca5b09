// Rendered UI test: a real window and OpenGL (Mesa under Xvfb in CI). A canvas with an image, a
// filled image, a label with Latin and CJK text and a button is drawn, and pixels are checked; a lit
// cube placed under a canvas is drawn in its sibling order between two images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/demo_screen.h"
#include "engine/ui/drop_shadow.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "tests/support/rendered_window.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct Rgb {
    int r, g, b;
};

// Pixel at canvas point (x, y from the bottom) of a 720 x 1440 picture.
Rgb At(const Image& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

int BrightIn(const Image& img, const UIRect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            Rgb c = At(img, x, y);
            if (c.r > 160 && c.g > 160 && c.b > 160) ++n;
        }
    }
    return n;
}

}  // namespace

TEST(UiRendered, ImageFilledImageLatinAndCjkLabelAndButton) {
    UiFixture ui;
    Renderer& renderer = ui.engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil UI rendered test");
    ASSERT_EQ(renderer.resolution(), (Size2{720, 1440}));

    // The game always has a camera under its UI; it clears to a dark grey here.
    SceneObject* camObj = ui.engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.1f, 0.1f, 0.1f, 1};

    SceneObject* canvas = ui.Canvas();
    ui.Box(canvas, "Red", {40, 1200}, {120, 120})->object().AddComponent<UIImage>()->color = {1, 0, 0, 1};
    auto* fill = ui.Box(canvas, "Fill", {200, 1200}, {400, 120})->object().AddComponent<UIImage>();
    fill->color = {0, 1, 0, 1};
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.5f;
    auto* radial = ui.Box(canvas, "Radial", {40, 900}, {200, 200})->object().AddComponent<UIImage>();
    radial->color = {1, 1, 0, 1};
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->fillAmount = 0.25f;  // from the bottom, clockwise: the bottom-left quarter
    RectTransform* textRt = ui.Box(canvas, "Text", {40, 600}, {640, 160});
    auto* label = textRt->object().AddComponent<Label>();
    label->text = "Hi <color=#FFFFFF>伤害</color>";
    label->fontSize = 120;
    label->alignment = TextAnchor::Left;
    RectTransform* buttonRt = ui.Box(canvas, "Button", {300, 300}, {300, 120});
    auto* buttonImage = buttonRt->object().AddComponent<UIImage>();
    buttonImage->color = {0, 0, 1, 1};
    auto* button = buttonRt->object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ui.Frame();
    ui.engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));

    Rgb red = At(img, 100, 1260);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
    Rgb filled = At(img, 300, 1260), empty = At(img, 500, 1260);
    EXPECT_GT(filled.g, 200) << "left half filled";
    EXPECT_LT(empty.g, 40) << "right half empty";
    EXPECT_GT(At(img, 90, 950).r, 200) << "radial quarter drawn";
    EXPECT_LT(At(img, 190, 1050).r, 40) << "the rest of the radial image is empty";
    Rgb blue = At(img, 450, 360);
    EXPECT_GT(blue.b, 200);

    // Latin and CJK glyphs both leave ink where the label laid them out.
    label->Rebuild();
    Vec2 h = label->CharacterPosition(0), cjk = label->CharacterPosition(3);
    float em = label->shownFontSize();
    // Label space to canvas pixels: the rectangle's corner in the canvas minus its corner in its own space.
    Vec2 origin = textRt->canvasRect().min() - textRt->rect().min();
    UIRect latinBox{origin.x + h.x, origin.y + h.y, em * 1.2f, em * 0.7f};
    UIRect cjkBox{origin.x + cjk.x, origin.y + cjk.y - em * 0.1f, em * 1.8f, em * 0.9f};
    EXPECT_GT(BrightIn(img, latinBox), 200) << "Latin text";
    EXPECT_GT(BrightIn(img, cjkBox), 400) << "CJK text";

    // A tap on the button clicks it and shows the pressed tint.
    ui.TapAt({450, 360});
    ui.engine.Render();
    ASSERT_TRUE(renderer.ReadPixels(img));
    EXPECT_EQ(clicks, 1);
    Rgb pressed = At(img, 450, 360);
    EXPECT_LT(pressed.b, blue.b - 20);
}

TEST(UiRendered, DemoScreenTemplateDraws) {
    UiFixture ui;
    Renderer& renderer = ui.engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil rendered test");
    ui.engine.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    const char* source = std::getenv("RECOIL_SOURCE_DIR");
    ui.engine.Get<Assets>().SetRoot(std::filesystem::path(source ? source : ".") / "assets");
    SceneObject* screen = OpenDemoScreen(ui.engine);
    ASSERT_NE(screen, nullptr);
    ui.Frame();
    ui.engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    if (const char* shot = std::getenv("RECOIL_UI_SHOT")) renderer.Screenshot(shot);
    // The tap button is orange (#F28C28) near its left edge, below its label.
    UIRect r = screen->FindDescendant("TapButton")->GetComponent<RectTransform>()->screenRect();
    Rgb c = At(img, static_cast<int>(r.x + 12), static_cast<int>(r.y + 12));
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 100);
    EXPECT_LT(c.b, 90);
}

TEST(UiRendered, MeshUnderCanvasDrawsInSiblingOrder) {
    UiFixture ui;
    Renderer& renderer = ui.engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil UI 3D rendered test");
    SceneObject* camObj = ui.engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};

    // Back image, then a cube 200 px across centred at (360, 800), then a front image over the
    // cube's top-right part.
    SceneObject* canvas = ui.Canvas();
    ui.Box(canvas, "Back", {100, 500}, {520, 600})->object().AddComponent<UIImage>()->color = {0, 0, 1, 1};
    RectTransform* cubeRt = ui.Rect(canvas, "Cube", {0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 800}, {200, 200});
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube, "CubeMesh", &cubeRt->object());
    cube->transform().SetLocalScale({200, 200, 200});
    cube->transform().SetLocalEulerAngles({25, 35, 0});  // three faces show, each lit differently
    cube->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {1, 0, 0, 1});
    ui.Box(canvas, "Front", {360, 800}, {200, 200})->object().AddComponent<UIImage>()->color = {0, 1, 0, 1};

    ui.Frame();
    ui.engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    if (const char* shot = std::getenv("RECOIL_UI_SHOT")) renderer.Screenshot(shot);

    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;  // 1 marks the channel that must be bright; the others must be dark
    };
    const Probe probes[] = {
        {"cube's front face where nothing covers it", 300, 820, {1, 0, 0}},
        {"cube's underside", 380, 710, {1, 0, 0}},
        {"cube beside and below the front image", 460, 760, {1, 0, 0}},
        {"front image over the cube", 420, 860, {0, 1, 0}},
        {"front image beyond the cube", 520, 960, {0, 1, 0}},
        {"back image left of the cube", 150, 800, {0, 0, 1}},
        {"back image below the cube", 360, 650, {0, 0, 1}},
        {"back image right of the cube, under no front image", 500, 750, {0, 0, 1}},
        {"nothing outside the images", 50, 300, {0, 0, 0}},
    };
    for (const Probe& p : probes) {
        Rgb c = At(img, p.x, p.y);
        const int got[3] = {c.r, c.g, c.b}, want[3] = {p.expected.r, p.expected.g, p.expected.b};
        for (int ch = 0; ch < 3; ++ch) {
            if (want[ch]) {
                EXPECT_GT(got[ch], 100) << p.what << " channel " << ch;
            } else {
                EXPECT_LT(got[ch], 40) << p.what << " channel " << ch;
            }
        }
    }
    // Lit and drawn with depth: the underside, turned away from the light, is darker than the faces
    // in the light.
    EXPECT_LT(At(img, 380, 710).r + 30, At(img, 300, 820).r) << "underside shaded";
    // The cameras leave the cube to the UI.
    EXPECT_TRUE(cube->GetComponent<MeshRenderer>()->drawnByOverlay);
}

TEST(UiRendered, PartsOfOneModelUnderACanvasHideEachOtherByDepth) {
    UiFixture ui;
    Renderer& renderer = ui.engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil UI 3D depth test");
    SceneObject* camObj = ui.engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};

    // A model of two parts: the red one in front (nearer the viewer, at lower z) comes first in the tree,
    // the blue one behind it second. The red one must still cover the blue one where they overlap.
    SceneObject* canvas = ui.Canvas();
    RectTransform* modelRt = ui.Rect(canvas, "Model", {0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 800}, {200, 200});
    SceneObject* front = CreatePrimitive(PrimitiveType::Cube, "Front", &modelRt->object());
    front->transform().SetLocalScale({160, 160, 40});
    front->transform().SetLocalPosition({-40, 0, -100});
    front->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {1, 0, 0, 1});
    SceneObject* back = CreatePrimitive(PrimitiveType::Cube, "Back", &modelRt->object());
    back->transform().SetLocalScale({160, 160, 40});
    back->transform().SetLocalPosition({40, 0, 100});
    back->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0, 0, 1, 1});
    // An image after the model is still drawn over it.
    ui.Box(canvas, "Over", {360, 700}, {60, 60})->object().AddComponent<UIImage>()->color = {0, 1, 0, 1};

    ui.Frame();
    ui.engine.Render();
    Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    Rgb overlap = At(img, 360, 820);
    EXPECT_GT(overlap.r, 100);
    EXPECT_LT(overlap.b, 40);
    Rgb backOnly = At(img, 430, 820);
    EXPECT_GT(backOnly.b, 100);
    EXPECT_LT(backOnly.r, 40);
    Rgb over = At(img, 360, 700);
    EXPECT_GT(over.g, 100);
    EXPECT_LT(over.r, 40);
}

// A full-screen flash at rest (alpha 0) is left out with the picture unchanged, and shows again when
// it flashes; its drop shadow fades with it, unless the shadow has an alpha of its own.
TEST(UiRendered, FadedOutFlashChangesNoPixelAndShowsWhenItFadesIn) {
    UiFixture ui;
    Renderer& renderer = ui.engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil UI fade test");
    ui.engine.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    SceneObject* canvas = ui.Canvas();
    ui.Box(canvas, "Red", {100, 100}, {200, 200})->object().AddComponent<UIImage>()->color = {1, 0, 0, 1};
    auto* flash = ui.Box(canvas, "Flash", {0, 0}, {720, 1440})->object().AddComponent<UIImage>();
    auto* shadow = flash->object().AddComponent<DropShadow>();
    shadow->useGraphicAlpha = true;

    auto frame = [&](float alpha, Image& img) {
        flash->color = {1, 1, 1, alpha};
        ui.Frame();
        ui.engine.Render();
        ASSERT_TRUE(renderer.ReadPixels(img));
    };
    Image shown, faded, back, without;
    frame(1, shown);
    EXPECT_GT(At(shown, 200, 200).g, 240) << "the flash covers the red box";
    frame(0, faded);
    flash->object().SetActive(false);
    frame(0, without);
    EXPECT_TRUE(faded.rgba == without.rgba) << "the faded flash changes no pixel";
    EXPECT_GT(At(without, 200, 200).r, 240);
    EXPECT_LT(At(without, 200, 200).g, 20);
    flash->object().SetActive(true);
    frame(0, faded);
    frame(0.5f, back);
    // Half the flash over a quarter of the shadow's black over the red box.
    Rgb half = At(back, 200, 200);
    EXPECT_NEAR(half.r, 223, 6);
    EXPECT_NEAR(half.g, 128, 6) << "fading back in draws it again";

    // A shadow of its own alpha still darkens what is under it while the graphic is faded out.
    shadow->useGraphicAlpha = false;
    frame(0, faded);
    EXPECT_NEAR(At(faded, 200, 200).r, 128, 6);
}
