#pragma once
// Small builders for the SDK stand-in's overlays, made in code so the stand-in needs no assets: a
// screen-space canvas of its own above the game, and rectangles, images, labels and buttons on it.
#include <string>

#include "engine/core/math.h"
#include "engine/render/world_text.h"  // TextAnchor

namespace engine {

class Button;
class Engine;
class Label;
class RectTransform;
class SceneObject;
class UIImage;

namespace sdkui {

// Canvas sorting orders: above anything the game draws (its screens stay below 10000), the ad above
// the privacy screen, both above the banner.
constexpr int BANNER_SORTING_ORDER = 30000;
constexpr int PRIVACY_SORTING_ORDER = 31000;
constexpr int AD_SORTING_ORDER = 32000;

constexpr Color BACKDROP_COLOR{0, 0, 0, 0.85f};
constexpr Color PANEL_COLOR{0.13f, 0.14f, 0.18f, 1};
constexpr Color BUTTON_COLOR{0.22f, 0.55f, 0.95f, 1};
constexpr Color TEXT_COLOR{1, 1, 1, 1};

// A root object on the UI layer with a screen-space canvas, kept across scene loads.
SceneObject* MakeOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder);

// A rectangle under `parent` (canvas pixels; see RectTransform for anchors and pivot).
RectTransform* AddRect(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size);
// A rectangle that fills its parent, less `inset` on every side.
RectTransform* AddFill(SceneObject* parent, const std::string& name, float inset = 0);

UIImage* AddImage(RectTransform* rect, Color color, bool raycastTarget = true);
// Plain text (no tags are read: the text may come from the game).
Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, TextAnchor alignment);
// A coloured button with a centred caption; `caption` receives the caption label when given.
Button* AddButton(RectTransform* rect, const std::string& text, float fontSize, Label** caption = nullptr);

}  // namespace sdkui
}  // namespace engine
