#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle. Anchors are fractions of
// the parent's rectangle (min = bottom-left, max = top-right); the pivot is a fraction of the object's
// own rectangle; `anchoredPosition` moves the pivot from its anchor point and `sizeDelta` is the size
// beyond the anchors' span (the whole size when both anchors meet). Units are canvas pixels.
//
// The rectangle places the object's Transform: its local x and y are set from the layout (z is kept),
// and the Transform's local rotation and (non-uniform) scale apply as for any object. World points
// of a screen-space canvas are render pixels, so a UI object's world position is its screen point.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const UIRect& o) const {
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    bool operator==(const UIRect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    void Awake() override { Apply(); }

    // Offsets of the rectangle's corners from their anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Stretches to the whole parent (anchors 0..1, zero offsets).
    void Stretch();

    // The rectangle in the object's own space (relative to its pivot).
    UIRect rect() const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's own space (a zero rectangle at the origin without one).
    UIRect parentRect() const;
    // Where the layout puts the pivot in the parent's space.
    Vec2 layoutPosition() const;
    // The same two, and Apply, with the parent's rectangle given (as parentRect() would give it).
    UIRect RectWithin(const UIRect& parent) const;
    Vec2 LayoutPositionWithin(const UIRect& parent) const;
    void ApplyWithin(const UIRect& parent);

    // Writes the layout into the Transform (local x, y). Done for every canvas before drawing and
    // before taps are routed; world queries below do it for this object and its ancestors first.
    void Apply();
    void ApplyChain();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]);
    // The bounding box of the corners in render pixels (screen points) and in canvas pixels.
    UIRect screenRect();
    UIRect canvasRect();

    // The canvas this object is drawn on (the nearest root canvas above it), or null.
    Canvas* canvas() const;

    // Conversions. Screen points are render pixels from the bottom-left.
    // The point of this rectangle's plane under a screen point, in its own space; false when the
    // plane is edge-on to the view.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local);
    Vec2 WorldToLocal(Vec3 world) const;
    Vec3 LocalToWorld(Vec2 local) const;
    // Whether a screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screenPoint);

    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class Canvas;
    // Set on the RectTransform of a root canvas: the canvas places the object (a screen-space one
    // also takes its size from the screen; a world-space one is where its Transform puts it).
    bool canvasRoot_ = false;
    bool screenRoot_ = false;
    Vec2 screenRootSize_{720, 1280};
};

}  // namespace engine
