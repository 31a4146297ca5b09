// Rectangles from anchors and pivots at two screen sizes, conversions, and layout groups.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::ExpectRect;
using uitest::UiFixture;

TEST(RectLayout, AnchorsAndPivotsAtTwoScreenSizes) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        // Expected canvas rectangle as a function of the canvas height H.
        float x, yFromBottom, yFromTop, w, hFixed;
        bool stretchY;
    };
    // Offsets: stretch keeps 10 left, 20 bottom, 30 right, 40 top.
    const Case cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, 10, 20, 0, 680, 0, true},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, 615, -1, 55, 100, 50, false},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {15, 25}, {40, 30}, 15, 25, 0, 40, 30, false},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 260, -2, 0, 200, 100, false},
        {"top stretch, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-20, 64}, 10, -1, 72, 700, 64, false},
    };
    struct Screen {
        int w, h;
        float canvasH, scale;
    };
    for (Screen s : {Screen{720, 1440, 1440, 1}, Screen{1440, 2560, 1280, 2}}) {
        UiFixture ui(s.w, s.h);
        SceneObject* canvas = ui.Canvas();
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->size().y, s.canvasH);
        for (const Case& c : cases) {
            RectTransform* rt =
                ui.Rect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            float H = s.canvasH;
            float h = c.stretchY ? H - 60 : c.hFixed;
            float y = c.yFromBottom >= 0 ? c.yFromBottom : c.yFromBottom == -2 ? (H - h) / 2 : H - c.yFromTop;
            std::string what = std::string(c.name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
            ExpectRect(rt->canvasRect(), c.x, y, c.w, h, what);
            ExpectRect(rt->screenRect(), c.x * s.scale, y * s.scale, c.w * s.scale, h * s.scale,
                       what + " (screen)");
            // The pivot's world point is its screen point.
            Vec3 pivotWorld = rt->transform().position();
            EXPECT_NEAR(pivotWorld.x, (c.x + c.pivot.x * c.w) * s.scale, 0.01f) << what;
            EXPECT_NEAR(pivotWorld.y, (y + c.pivot.y * h) * s.scale, 0.01f) << what;
        }
    }
}

TEST(RectLayout, OffsetsRotationScaleAndPointConversions) {
    UiFixture ui(1440, 2560);  // canvas 720 x 1280 at scale 2
    SceneObject* canvas = ui.Canvas();
    RectTransform* panel =
        ui.Rect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    panel->SetOffsetMin({-150, -60});
    EXPECT_EQ(panel->sizeDelta, Vec2(250, 110));
    ExpectRect(panel->canvasRect(), 210, 580, 250, 110, "offset min moved");

    // Rotated a quarter turn and stretched: the bounding box swaps and grows.
    panel->SetOffsetMin({-100, -50});
    panel->SetOffsetMax({100, 50});
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    panel->transform().SetLocalScale({1.5f, 1, 1});
    ExpectRect(panel->canvasRect(), 360 - 50, 640 - 150, 100, 300, "rotated and scaled");

    // Screen point -> the rectangle's own space, and back through the world.
    Vec2 local;
    ASSERT_TRUE(panel->ScreenPointToLocal({720, 640 * 2 + 100}, local));  // 50 canvas px above the centre
    // Up on screen is -x in the rotated frame, divided by the x scale.
    EXPECT_NEAR(local.x, 50.0f / 1.5f, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    EXPECT_TRUE(panel->ContainsScreenPoint({720, 640 * 2 + 100}));
    EXPECT_FALSE(
        panel->ContainsScreenPoint({720 + 150, 1280}));  // 75 canvas px right: outside the 100 wide box
    Vec3 world = panel->LocalToWorld(local);
    EXPECT_NEAR(world.x, 720, 0.01f);
    EXPECT_NEAR(world.y, 1380, 0.01f);
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_EQ(c->ScreenToCanvasPoint({720, 1380}), Vec2(360, 690));
    EXPECT_EQ(c->CanvasToScreenPoint({360, 690}), Vec2(720, 1380));
}

TEST(RectLayout, HorizontalLayoutWithRunTimeSpacing) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* row = ui.Box(canvas, "Row", {50, 400}, {600, 100});
    auto* group = row->object().AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.top = 5;
    group->spacing = 20;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = ui.Box(&row->object(), "Cell" + std::to_string(i), {0, 0}, {100, 50});
    ui.engine.Get<UI>().UpdateLayout();
    for (int i = 0; i < 3; ++i) {
        ExpectRect(kids[i]->canvasRect(), 50 + 10 + 120.0f * static_cast<float>(i), 400 + 100 - 5 - 50, 100,
                   50, "spacing 20, child " + std::to_string(i));
    }

    // Spacing changed at run time, a child hidden and one added: laid out again before the next draw.
    group->SetSpacing(5);
    kids[1]->object().SetActive(false);
    RectTransform* added = ui.Box(&row->object(), "Added", {0, 0}, {80, 40});
    ui.Frame();
    ExpectRect(kids[0]->canvasRect(), 60, 445, 100, 50, "first");
    ExpectRect(kids[2]->canvasRect(), 60 + 105, 445, 100, 50, "third moves up to the hidden one's place");
    ExpectRect(added->canvasRect(), 60 + 210, 455, 80, 40, "added child");

    // Centred, and controlling the children's widths with the leftover space shared out.
    group->childAlignment = TextAnchor::Center;
    ui.engine.Get<UI>().UpdateLayout();
    float total = 100 + 5 + 100 + 5 + 80;
    float start = 50 + 10 + (590 - total) / 2;
    EXPECT_NEAR(kids[0]->canvasRect().x, start, 0.01f);
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    ui.engine.Get<UI>().UpdateLayout();
    EXPECT_NEAR(kids[0]->canvasRect().width + kids[2]->canvasRect().width + added->canvasRect().width + 10,
                590, 0.05f);
}

TEST(RectLayout, GridFillsRowsByColumnCount) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* grid = ui.Box(canvas, "Grid", {0, 0}, {400, 400});
    auto* g = grid->object().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 3;
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = ui.Box(&grid->object(), "C" + std::to_string(i), {0, 0}, {1, 1});
    ui.engine.Get<UI>().UpdateLayout();
    ExpectRect(cells[0]->canvasRect(), 0, 320, 100, 80, "row 0 col 0");
    ExpectRect(cells[2]->canvasRect(), 220, 320, 100, 80, "row 0 col 2");
    ExpectRect(cells[4]->canvasRect(), 110, 220, 100, 80, "row 1 col 1");
}
