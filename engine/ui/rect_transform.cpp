/*
 * Computes a UI rectangle from its parent's rectangle and its own anchors, pivot, offset and size,
 * and copies the resulting pivot point into the Transform. Sizes are worked out on demand by
 * walking up the parents, whereas world poses come from the Transforms and reflect the layout only
 * once it has been written to them. The corner and screen-point queries therefore apply the
 * ancestor chain first, then go through the Transform so that rotation and scale count.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

// Moves the bottom-left corner alone. With pivot 0.5, size 100 and position 0, changing the offset
// from -50 to -30 gives size 80 and position 10, so the opposite offset stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - offsetMax();
    sizeDelta += delta;
    // Growth towards the top-right shifts the pivot by its own fraction of the change, which
    // leaves offsetMin as it was.
    anchoredPosition += delta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int a = static_cast<int>(axis);
    UIRect p = parentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 already span 200, so a size of 300 needs a
    // sizeDelta of 100.
    float span = (anchorMax[a] - anchorMin[a]) * (a == 0 ? p.width : p.height);
    sizeDelta[a] = size - span;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UIRect RectTransform::parentRect() const {
    SceneObject* parent = object().parent();
    if (!parent) return {};
    if (auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

UIRect RectTransform::rect() const {
    // A root's size does not depend on its parent: no need to find the parent's.
    return RectWithin(screenRoot_ || canvasRoot_ ? UIRect{} : parentRect());
}

UIRect RectTransform::RectWithin(const UIRect& p) const {
    Vec2 size;
    if (screenRoot_) {
        size = screenRootSize_;
    } else if (canvasRoot_) {
        size = sizeDelta;
    } else {
        Vec2 span = (anchorMax - anchorMin) * p.size();
        size = span + sizeDelta;
    }
    // The pivot is the origin of the own space: 200 by 100 with pivot (0.5, 0) starts at (-100,
    // 0).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::layoutPosition() const {
    return LayoutPositionWithin(parentRect());
}

Vec2 RectTransform::LayoutPositionWithin(const UIRect& p) const {
    Vec2 amin = p.min() + anchorMin * p.size();
    Vec2 amax = p.min() + anchorMax * p.size();
    return amin + (amax - amin) * pivot + anchoredPosition;
}

void RectTransform::Apply() {
    if (canvasRoot_) return;
    ApplyWithin(parentRect());
}

void RectTransform::ApplyWithin(const UIRect& parent) {
    if (canvasRoot_) return;
    Vec2 p = LayoutPositionWithin(parent);
    Vec3 current = transform().localPosition();
    // The Transform is written only when x or y really changed.
    if (current.x != p.x || current.y != p.y) transform().SetLocalPosition({p.x, p.y, current.z});
}

void RectTransform::ApplyChain() {
    // Ancestors first: a rectangle's place depends on its parent's size only, its world pose on all.
    RectTransform* chain[64];
    int n = 0;
    for (SceneObject* o = &object(); o && n < 64; o = o->parent()) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) break;
        chain[n++] = rt;
    }
    for (int i = n - 1; i >= 0; --i) {
        // A root canvas is refreshed before its descendants are placed, because their sizes and
        // positions are measured against its rectangle.
        if (auto* c = chain[i]->GetComponent<Canvas>(); c && c->isRootCanvas()) c->RefreshRoot();
        chain[i]->Apply();
    }
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
    ApplyChain();
    UIRect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

namespace {
// Needs at least one point. Rotation can put any corner at an extreme, so all of them are
// compared.
UIRect Bounding(const Vec2* p, int n) {
    Vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

UIRect RectTransform::screenRect() {
    Vec3 w[4];
    GetWorldCorners(w);
    Vec2 s[4];
    Canvas* c = canvas();
    bool world = c && c->renderMode == CanvasMode::WorldSpace;
    Camera* cam = world ? Camera::Main() : nullptr;
    for (int i = 0; i < 4; ++i) {
        // Without a main camera, a world-space canvas falls back to the plain world x and y.
        if (cam) {
            Vec3 p = cam->WorldToScreenPoint(w[i]);
            s[i] = {p.x, p.y};
        } else {
            s[i] = {w[i].x, w[i].y};
        }
    }
    return Bounding(s, 4);
}

UIRect RectTransform::canvasRect() {
    Vec3 w[4];
    GetWorldCorners(w);
    Canvas* c = canvas();
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        if (!c) {
            p[i] = {w[i].x, w[i].y};
            continue;
        }
        Vec3 local = c->transform().InverseTransformPoint(w[i]);
        UIRect cr = c->GetComponent<RectTransform>()->rect();
        // Shifts the origin from the canvas's pivot to its bottom-left corner: on a 720 by 1280
        // canvas with a centred pivot, local (0, 0) becomes (360, 640).
        p[i] = Vec2(local.x, local.y) - cr.min();
    }
    return Bounding(p, 4);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = &object(); o; o = o->parent()) {
        // The walk goes on to the top, so with nested canvases the outermost one is returned.
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) {
    ApplyChain();
    Canvas* c = canvas();
    Ray ray;
    if (c && c->renderMode == CanvasMode::WorldSpace) {
        Camera* cam = Camera::Main();
        if (!cam) return false;
        ray = cam->ScreenPointToRay(screenPoint);
    } else {
        ray.origin = {screenPoint.x, screenPoint.y, -100000.0f};
        ray.direction = {0, 0, 1};
    }
    const Transform& t = transform();
    Vec3 normal = t.forward();
    float denom = glm::dot(ray.direction, normal);
    // A ray parallel to the plane has no single hit point, and the division below would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    float dist = glm::dot(t.position() - ray.origin, normal) / denom;
    Vec3 hit = ray.GetPoint(dist);
    Vec3 l = t.InverseTransformPoint(hit);
    local = {l.x, l.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// Uses the Transform as it stands; unlike ScreenPointToLocal it does not apply the layout first.
Vec2 RectTransform::WorldToLocal(Vec3 world) const {
    Vec3 l = transform().InverseTransformPoint(world);
    return {l.x, l.y};
}

Vec3 RectTransform::LocalToWorld(Vec2 local) const {
    return transform().TransformPoint({local.x, local.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    Vec2 local;
    // The order matters: the conversion applies the chain, which refreshes a root canvas before
    // rect() is read, and `local` is used only on success.
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

int RectTransform::siblingIndex() const {
    return transform().GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    transform().SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    transform().SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    transform().SetAsFirstSibling();
}

}  // namespace engine
