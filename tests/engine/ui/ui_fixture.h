/*
 * Each test owns one fixture, whose engine holds the objects it makes, so the raw pointers
 * returned by the helpers are usable only while the fixture lives. A test first builds its tree
 * with Canvas, Rect and Box, then calls Frame or TapAt to let the engine act on it. TapAt injects
 * its tap before stepping, so a check written straight after it sees that frame's result.
 */
#pragma once
// A headless engine with a render resolution and helpers to build UI trees in code.
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace uitest {

using namespace engine;

struct UiFixture {
    Engine engine;
    explicit UiFixture(int width = 720, int height = 1440) {
        engine.Get<Renderer>().SetResolution(width, height);
    }

    SceneObject* Canvas(const std::string& name = "Canvas", int order = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }
    // A rectangle under `parent`.
    RectTransform* Rect(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pivot, Vec2 position, Vec2 size) {
        SceneObject* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        // Sizes add to the anchor span: anchors {0, 0} to {1, 1} with size {0, 0} fill the parent.
        rt->sizeDelta = size;
        return rt;
    }
    // A centred rectangle placed by its bottom-left corner in canvas pixels.
    RectTransform* Box(SceneObject* parent, const std::string& name, Vec2 bottomLeft, Vec2 size) {
        return Rect(parent, name, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size);
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    void TapAt(Vec2 screen) {
        Input::Get().InjectTap(screen);
        Frame();
    }
};

// The text in `what` tells apart failures from repeated calls.
inline void ExpectRect(const UIRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

}  // namespace uitest
