#pragma once
// Layout groups place their active children (those with a rectangle, unless a LayoutElement says to
// ignore them) every frame before drawing, so added, removed or resized children are laid out again
// at once. Children are anchored at the group's top-left corner.
//   HorizontalLayoutGroup / VerticalLayoutGroup  one row / column, `spacing` between children
//   GridLayoutGroup                              cells of `cellSize`, filled row by row
// With childControlWidth/Height a child takes its preferred size (a LayoutElement's, a label's text
// size, an image's sprite size) and, with childForceExpand, a share of the space left over.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/world_text.h"  // TextAnchor
#include "engine/ui/rect_transform.h"

namespace engine {

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // negative: not set
    float preferredHeight = -1;
    float flexibleWidth = -1;  // > 0: takes a share of the leftover space in proportion
    float flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    RectPadding padding;
    TextAnchor childAlignment = TextAnchor::TopLeft;

    void Awake() override;
    // Sets the children's rectangles from the group's.
    virtual void ApplyLayout() = 0;

protected:
    // The children to place, in order, in a list kept by the group (layout runs every frame and
    // allocates nothing once the list has grown); valid until the next call.
    std::vector<RectTransform*>& LayoutChildren();
    // Places a child's rectangle at (x, y) from the group's top-left corner (y grows downwards).
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);
    static float PreferredSize(RectTransform& child, int axis);
    static float FlexibleSize(RectTransform& child, int axis);
    float AlignmentFraction(int axis) const;  // 0 start (left/top), 0.5 middle, 1 end

    std::vector<float> sizes_, crossSizes_;  // scratch of ApplyLayout

private:
    std::vector<RectTransform*> children_;  // scratch of LayoutChildren
};

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetSpacing(float s) { spacing = s; }
    void ApplyLayout() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void SetSpacing(Vec2 s) { spacing = s; }
    void ApplyLayout() override;
};

}  // namespace engine
