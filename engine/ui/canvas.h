#pragma once
// Canvas: the root of a tree of UI objects. A screen-space canvas is laid out in reference pixels:
// 720 wide and as tall as the render picture's aspect makes it; its object is placed so that world
// points of its tree are render pixels (the screen points of the pointer and the cameras). A
// world-space canvas sits where its object's transform puts it, with its own rectangle in canvas
// pixels (scale the object down to fit it into the world).
//
// Canvases draw in order: world-space ones first (inside the 3D picture), then screen-space ones by
// `sortingOrder` (ties in the order they were switched on); later ones are on top and take taps first.
// A disabled canvas component is neither drawn nor hit; the objects below it keep running. A canvas
// below another canvas is a part of it that can be switched off the same way.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;

enum class CanvasMode { ScreenSpace = 0, WorldSpace = 1 };

constexpr float UI_REFERENCE_WIDTH = 720;

class Canvas : public Component {
public:
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // No canvas above it.
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    // Render pixels per canvas pixel (screen space); 1 for world space.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas pixels.
    Vec2 size() const;

    // Screen points (render pixels from the bottom-left) and canvas points (canvas pixels from the
    // canvas's bottom-left corner), for screen-space canvases.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
    // A point of the 3D world as seen by `camera` (the main camera when null) in canvas pixels from
    // the bottom-left corner; false when there is no camera or the point is behind it.
    bool WorldToCanvasPoint(Vec3 world, Vec2& out, const Camera* camera = nullptr) const;

    // Places the root object from the screen (the UI does this before layout).
    void RefreshRoot();
    int enableSequence() const { return enableSequence_; }

private:
    int enableSequence_ = 0;
};

}  // namespace engine
