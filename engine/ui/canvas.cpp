/*
 * Fits canvases to the render picture and converts between screen, canvas and world points. Scale
 * and size both derive from the renderer's resolution, and RefreshRoot writes them into the
 * RectTransform and Transform, so it has to run again after a resolution change.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
    RefreshRoot();
}

void Canvas::OnEnable() {
    UI& ui = engine().Get<UI>();
    // A new number on each enable, so switching a canvas off and on moves it behind the others in
    // the order of ties.
    enableSequence_ = ui.nextSequence_++;
    ui.Register(this);
}

void Canvas::OnDisable() {
    // FindService may give null, in which case there is no list to leave.
    if (auto* ui = engine().FindService<UI>()) ui->Unregister(this);
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        // No early exit: the last canvas found on the way up is the topmost.
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

namespace {
// A screen-space root canvas at a resolution: its scale (render pixels per canvas pixel) and size.
float ScreenScale(Size2 res) {
    // A picture 1440 pixels wide gives a scale of 2.
    return static_cast<float>(res.width) / UI_REFERENCE_WIDTH;
}
Vec2 ScreenCanvasSize(Size2 res) {
    // At 1080 x 1920 the height is 720 * 1920 / 1080 = 1280. A width of zero is replaced by 1 to
    // avoid dividing by zero.
    float h = UI_REFERENCE_WIDTH * static_cast<float>(res.height) /
              static_cast<float>(res.width > 0 ? res.width : 1);
    return {UI_REFERENCE_WIDTH, h};
}
}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == CanvasMode::WorldSpace) return 1;
    return ScreenScale(const_cast<Canvas*>(root)->engine().Get<Renderer>().resolution());
}

Vec2 Canvas::size() const {
    // A nested or world-space canvas takes its size from its own rectangle instead.
    if (renderMode == CanvasMode::ScreenSpace && isRootCanvas())
        return ScreenCanvasSize(const_cast<Canvas*>(this)->engine().Get<Renderer>().resolution());
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().size() : Vec2(0);
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    return screen / scaleFactor();
}
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

bool Canvas::WorldToCanvasPoint(Vec3 world, Vec2& out, const Camera* camera) const {
    const Camera* cam = camera ? camera : Camera::Main();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(world);
    // A negative z means behind the camera; `out` is then left untouched.
    if (s.z < 0) return false;
    out = ScreenToCanvasPoint({s.x, s.y});
    return true;
}

void Canvas::RefreshRoot() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    bool root = isRootCanvas();
    rt->canvasRoot_ = root;
    if (renderMode != CanvasMode::ScreenSpace || !root) {
        rt->screenRoot_ = false;
        return;
    }
    // A screen-space root: its size and scale come from the resolution alone (asked for once).
    rt->screenRoot_ = true;
    Size2 res = engine().Get<Renderer>().resolution();
    rt->screenRootSize_ = ScreenCanvasSize(res);
    // The pivot has to be the centre, because the object is placed at the picture's centre. At
    // 1440 x 2560 that is (720, 1280) with scale 2, so the 720 x 1280 canvas covers the picture
    // exactly.
    rt->pivot = {0.5f, 0.5f};
    float s = ScreenScale(res);
    Transform& t = transform();
    Vec3 centre(static_cast<float>(res.width) * 0.5f, static_cast<float>(res.height) * 0.5f, 0);
    // The transform is written only where a value differs.
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.SetRotation(Quat(1, 0, 0, 0));
    if (t.localScale() != Vec3(s, s, 1)) t.SetLocalScale({s, s, 1});
}

}  // namespace engine
