/*
 * Turns a group's rectangle and its children's size wishes into anchors, sizes and positions for
 * those children, along one axis or in a grid. A layout pass collects the eligible children,
 * measures them or takes the cell size, aligns the result as a block and hands each child to one
 * placement routine. Positions are worked out from the top-left corner with y growing downwards
 * and flipped only in that last step. The child list and size arrays are members reused from pass
 * to pass.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

// The list is rebuilt from the hierarchy on each call, so a caller may reorder it in place, as the
// reversed linear layout does, without the order carrying over to the next pass.
std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (Transform* child : transform().children()) {
        SceneObject& o = child->object();
        if (!o.activeSelf() || o.destroyPending()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say: its child is placed even with ignoreLayout set.
        if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) {
    // Both anchors meet at one point, which makes sizeDelta the whole size.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    // This moves the pivot, not the corner, and y grows upwards here: a 100 by 50 child with a
    // centred pivot placed at (10, 20) gets (10 + 50, -(20 + 25)) = (60, -45).
    child.anchoredPosition = {x + child.pivot.x * width, -(y + (1 - child.pivot.y) * height)};
}

float LayoutGroup::PreferredSize(RectTransform& child, int axis) {
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        // Zero is a real preference; only a negative value falls through to the graphic and then
        // to the current size.
        if (p >= 0) return p;
    }
    if (auto* g = child.GetComponent<Graphic>(); g && g->enabled()) {
        float p = axis == 0 ? g->preferredWidth() : g->preferredHeight();
        if (p >= 0) return p;
    }
    return child.rect().size()[axis];
}

float LayoutGroup::FlexibleSize(RectTransform& child, int axis) {
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled()) {
        float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (f > 0) return f;
    }
    return 0;
}

float LayoutGroup::AlignmentFraction(int axis) const {
    int i = static_cast<int>(childAlignment);  // rows of three: top, middle, bottom
    // A value of 5 gives column 2, so 1 (right), and row 1, so 0.5 (middle).
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

void LinearLayoutGroup::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*>& kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    // Must come before the gap count below: size() - 1 is unsigned and would wrap for an empty
    // list.
    if (kids.empty()) return;
    int main = axis_, cross = 1 - axis_;
    UIRect r = self->rect();
    Vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float>& sizes = sizes_;
    std::vector<float>& crossSizes = crossSizes_;
    sizes.assign(kids.size(), 0);
    crossSizes.assign(kids.size(), 0);
    float total = spacing * static_cast<float>(kids.size() - 1);
    float flexTotal = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        sizes[i] = controlMain ? PreferredSize(*kids[i], main) : kids[i]->rect().size()[main];
        crossSizes[i] = controlCross ? (expandCross ? inner[cross] : PreferredSize(*kids[i], cross))
                                     : kids[i]->rect().size()[cross];
        total += sizes[i];
        flexTotal += FlexibleSize(*kids[i], main);
    }
    float spare = inner[main] - total;
    if (controlMain && spare > 0) {
        // Leftover space: to the flexible children in proportion, else equally when expanding.
        for (std::size_t i = 0; i < kids.size(); ++i) {
            float share = 0;
            // With 200 to spare, children of flexible size 1 and 3 receive 50 and 150.
            if (flexTotal > 0)
                share = spare * FlexibleSize(*kids[i], main) / flexTotal;
            else if (expandMain)
                share = spare / static_cast<float>(kids.size());
            sizes[i] += share;
            total += share;
        }
    }
    // Main axis from the start edge (left, or top going down).
    float startFraction = AlignmentFraction(main);
    // Shares already handed out are part of the total, so only unused space shifts the children.
    // If they overflow, the difference is negative and a centred row sticks out equally at both
    // ends.
    float pos = (main == 0 ? padding.left : padding.top) + (inner[main] - total) * startFraction;
    float crossFraction = AlignmentFraction(cross);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        float c = (cross == 0 ? padding.left : padding.top) + (inner[cross] - crossSizes[i]) * crossFraction;
        if (main == 0)
            PlaceChild(*kids[i], pos, c, sizes[i], crossSizes[i]);
        else
            PlaceChild(*kids[i], c, pos, crossSizes[i], sizes[i]);
        pos += sizes[i] + spacing;
    }
}

void GridLayoutGroup::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<RectTransform*>& kids = LayoutChildren();
    if (kids.empty()) return;
    UIRect r = self->rect();
    Vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    int n = static_cast<int>(kids.size());
    int cols = 1;
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cols = count;
            break;
        case GridConstraint::FixedRowCount:
            cols = (n + count - 1) / count;
            break;
        case GridConstraint::Flexible: {
            float step = cellSize.x + spacing.x;
            // The last column needs no gap, hence the extra spacing: 320 wide with cells of 100
            // and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a
            // column that fits exactly.
            cols = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step)) : n;
            break;
        }
    }
    // Keeps one column when not even one cell fits, and no empty columns that would skew the
    // alignment.
    cols = std::clamp(cols, 1, n);
    int rows = (n + cols - 1) / cols;
    Vec2 block(cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1),
               cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1));
    float x0 = padding.left + (inner.x - block.x) * AlignmentFraction(0);
    float y0 = padding.top + (inner.y - block.y) * AlignmentFraction(1);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        PlaceChild(*kids[static_cast<std::size_t>(i)],
                   x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
                   y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
