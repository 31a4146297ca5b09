/*
 * Builds overlay objects as a tree: MakeOverlayCanvas makes the root, AddRect hangs a new object
 * under a parent, and AddImage and AddLabel put their component on the object a rectangle already
 * has. The layer is looked up for the root and copied from parent to child after that, so a tree
 * has to be built from the top down.
 */
#include "engine/sdk/ui/overlay_widgets.h"

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine::sdkui {

namespace {

int UiLayer() {
    int layer = Layers::NameToLayer("UI");
    // A negative result counts as no such layer, and the overlay then falls back to layer 0.
    return layer < 0 ? 0 : layer;
}

}  // namespace

SceneObject* MakeOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    SceneObject* root = engine.CreateObject(name);
    root->SetLayer(UiLayer());
    root->MarkSurviveSceneLoad();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

RectTransform* AddRect(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject* o = parent->engine().CreateObject(name, parent);
    o->SetLayer(parent->layer());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->Apply();
    return rt;
}

RectTransform* AddFill(SceneObject* parent, const std::string& name, float inset) {
    // The anchors sit on the parent's corners, so the size is relative to the parent: an inset of
    // 8 gives -16 each way, and a 120 by 70 box gets a 104 by 54 fill.
    return AddRect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

UIImage* AddImage(RectTransform* rect, Color color, bool raycastTarget) {
    auto* image = rect->object().AddComponent<UIImage>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, TextAnchor alignment) {
    auto* label = rect->object().AddComponent<Label>();
    label->richText = false;
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = TEXT_COLOR;
    return label;
}

Button* AddButton(RectTransform* rect, const std::string& text, float fontSize, Label** caption) {
    AddImage(rect, BUTTON_COLOR);
    auto* button = rect->object().AddComponent<Button>();
    Label* label = AddLabel(AddFill(&rect->object(), "Caption"), text, fontSize, TextAnchor::Center);
    if (caption) *caption = label;
    return button;
}

}  // namespace engine::sdkui
