/*
 * Draws a frame by taking the cameras in depth order, asking the registered drawables for their
 * items, dropping what can't be seen, sorting the rest and giving the backend one pass per camera.
 * Overlays draw after the last pass, and only then is the frame ended. Components and overlays are
 * held by handle, so an entry whose object has gone is skipped or swept out. The constructor
 * installs a null backend and UseBackend replaces a null pointer with one, so the other methods
 * call the backend without checking it. The item lists are members reused by each pass, and their
 * contents last only until the next camera.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "engine/assets/image.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Takes out `item` and, in the same sweep, every handle whose object has gone. The others keep
// their order.
template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == item; }),
        list.end());
}

// Registering the same object twice has no effect, so an item is never collected twice through a
// doubled entry.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (const Ref<T>& r : list) {
        if (r.get() == item) return;
    }
    list.emplace_back(item);
}

// The six planes of a camera's view volume (inside: dot(xyz, p) + w >= 0), from its view-projection.
struct Frustum {
    // Two planes per clip axis, the lower bound at i * 2 and the upper at i * 2 + 1. They aren't
    // normalised: only the sign of a distance is used, and scaling a plane doesn't change it.
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Vec4 row[4];
        // GLM stores matrices by column, as m[column][row], so a row has to be picked out across
        // the four columns.
        for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        for (int i = 0; i < 3; ++i) {
            // A point is in view when -w <= x <= w in clip space, and likewise for y and z. The
            // lower bound is x + w >= 0, which is row 0 plus row 3 applied to the point; the upper
            // is w - x >= 0.
            planes[i * 2] = row[3] + row[i];
            planes[i * 2 + 1] = row[3] - row[i];
        }
    }
    // The mesh's bounds, placed by `model` (and grown by `grow` object units on every side), lie
    // wholly outside one plane.
    bool Outside(const Bounds& local, const Mat4& model, float grow) const {
        // The turned box is replaced by the axis-aligned box around it: the absolute values of the
        // model's axes times the half sizes. A cube with half size 0.5 turned 45 degrees about z
        // gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 in x and y. `grow` is added before this, so it
        // scales with the model.
        Vec3 center = Vec3(model * Vec4(local.center, 1));
        Vec3 e = local.extents + Vec3(grow);
        glm::mat3 abs(glm::abs(Vec3(model[0])), glm::abs(Vec3(model[1])), glm::abs(Vec3(model[2])));
        Vec3 extents = abs * e;
        for (const Vec4& p : planes) {
            Vec3 n(p);
            // This is the signed distance of the box corner furthest along the plane's normal; if
            // even that is negative, the whole box is out. A box near a corner of the view can be
            // outside without failing any single plane. It is then kept, which costs a draw but
            // never loses a visible item.
            if (glm::dot(n, center) + p.w + glm::dot(glm::abs(n), extents) < 0) return true;
        }
        return false;
    }
};

// The texture a material draws with (opaque items sharing it and the mesh draw in one call).
const void* TextureKey(const MaterialParams& p) {
    return p.mainTexture ? p.mainTexture->image.get() : nullptr;
}

// Render pixels per metre across the camera's view: anywhere for an orthographic camera, at 1 m in
// front of a perspective one.
float PixelsPerUnit(const Camera& cam) {
    auto height = static_cast<float>(cam.pixelHeight());
    // With a height of 1080 and a size of 5 (half the view's height) this gives 1080 / 10 = 108. A
    // size of zero or less gives 0 instead of a division by zero.
    if (cam.orthographic) return cam.orthographicSize > 0 ? height / (2 * cam.orthographicSize) : 0;
    // The clamp keeps the tangent above zero and finite. At 60 degrees and 1080 pixels the result
    // is 1080 / (2 * 0.577), about 935.
    float halfFov = glm::radians(std::clamp(cam.fieldOfView, 1e-3f, 179.0f)) / 2;
    return height / (2 * std::tan(halfFov));
}

}  // namespace

Renderer::Renderer() : backend_(std::make_unique<NullRenderBackend>()) {
    RefreshResolution();
}

// The backend was created on the window, so it has to go while the window still exists.
Renderer::~Renderer() {
    backend_.reset();
    window_.reset();
}

// The new window and backend are both built in locals before any member changes, so a failure
// leaves the current ones in use. The renderer's own vsync setting replaces the one in `options`.
bool Renderer::OpenWindow(const WindowOptions& options, std::string& error) {
    WindowOptions o = options;
    o.vsync = settings_.vsync;
    auto window = Window::Open(o, error);
    if (!window) return false;
    auto backend = CreateGlBackend(*window, error);
    if (!backend) return false;
    // The old backend is released before the assignment below destroys the window it was drawing
    // to.
    backend_.reset();
    window_ = std::move(window);
    UseBackend(std::move(backend));
    SetScreenSize(window_->size().width, window_->size().height);
    return true;
}

Renderer& Renderer::Get() {
    return Engine::Current().Get<Renderer>();
}

void Renderer::UseBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // A new backend has readied nothing yet, so warming up starts again, one step after each frame
    // until WarmUpNext returns false. The vsync setting is passed on too, since it was made on the
    // backend being replaced.
    warmingUp_ = true;
    backend_->SetVSync(settings_.vsync);
}

void Renderer::SetVSync(bool on) {
    settings_.vsync = on;
    backend_->SetVSync(on);
}

void Renderer::SetResolution(int width, int height) {
    // Nothing in the class clears this flag, so from here on window resizes no longer change the
    // render resolution.
    fixedResolution_ = true;
    resolution_ = {std::clamp(width, 1, 16384), std::clamp(height, 1, 16384)};
}

void Renderer::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (screen_.size == Size2{width, height}) return;
    screen_.size = {width, height};
    // An overridden safe area is kept as it was given, in pixels, and isn't scaled to the new
    // window size.
    if (!screen_.safeAreaOverridden) screen_.safeArea = {0, 0, width, height};
    RefreshResolution();
}

void Renderer::SetSafeArea(PixelRect area) {
    screen_.safeArea = area;
    screen_.safeAreaOverridden = true;
}

void Renderer::RefreshResolution() {
    if (!fixedResolution_) resolution_ = RenderResolutionFor(screen_.size.width, screen_.size.height);
}

// Flips y to count from the bottom, makes the point relative to the display rect, then scales to
// the resolution. With an 800 high window, a display rect of {0, 100, 1000, 600} and a 500 x 300
// resolution, window point (500, 400) becomes (0.5, 0.5) and then (250, 150). Points in the bars
// around the picture aren't clamped: they come out below 0 or above the resolution.
Vec2 Renderer::WindowToRenderPoint(Vec2 windowPoint) const {
    PixelRect d = displayRect();
    float fromBottom = static_cast<float>(screen_.size.height) - windowPoint.y;
    float x = (windowPoint.x - static_cast<float>(d.x)) / static_cast<float>(std::max(1, d.width));
    float y = (fromBottom - static_cast<float>(d.y)) / static_cast<float>(std::max(1, d.height));
    return {x * static_cast<float>(resolution_.width), y * static_cast<float>(resolution_.height)};
}

bool Renderer::ReadPixels(Image& out) {
    return backend_->ReadPixels(out);
}

bool Renderer::Screenshot(const std::string& file) {
    Image image;
    if (!backend_->ReadPixels(image)) {
        Log::Error("Renderer: no picture to save to " + file + " (nothing has been drawn, or no window)");
        return false;
    }
    if (!WritePng(file, image)) return false;
    Log::Info("Renderer: screenshot saved to " + file);
    return true;
}

void Renderer::Register(Drawable* d) {
    AddOnce(drawables_, d);
}
void Renderer::Unregister(Drawable* d) {
    Remove(drawables_, d);
}
void Renderer::Register(Camera* c) {
    AddOnce(cameras_, c);
}
void Renderer::Unregister(Camera* c) {
    Remove(cameras_, c);
}
void Renderer::Register(Light* l) {
    AddOnce(lights_, l);
}
void Renderer::Unregister(Light* l) {
    Remove(lights_, l);
}

void Renderer::AddOverlay(RenderOverlay* o) {
    AddOnce(overlays_, o);
    // The order is read only when an overlay is added, so a later change of overlayOrder() has no
    // effect until the next AddOverlay. Equal orders keep the order in which they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Ref<RenderOverlay>& a, const Ref<RenderOverlay>& b) {
                         return (a ? a->overlayOrder() : 0) < (b ? b->overlayOrder() : 0);
                     });
}
void Renderer::RemoveOverlay(RenderOverlay* o) {
    Remove(overlays_, o);
}

// Only handles to cameras that have gone are dropped here; callers still have to check that a
// camera is active, as OnRender does. The result refers to the member list itself, so registering
// or removing a camera can invalidate an iteration over it.
const std::vector<Ref<Camera>>& Renderer::cameras() {
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& c) { return !c; }),
                   cameras_.end());
    // Depth can change at any time, so the order is checked on every call; it is nearly always still
    // right. An insertion sort keeps equal depths in order and, unlike std::stable_sort, needs no
    // buffer: asking for the cameras allocates nothing.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    }
    return cameras_;
}

DrawContext Renderer::ContextFor(const Camera& cam) {
    DrawContext ctx;
    // The context points at the camera and doesn't own it, so it mustn't be kept beyond the pass.
    ctx.camera = &cam;
    ctx.cameraPosition = cam.transform().position();
    ctx.cameraForward = cam.transform().forward();
    ctx.cameraUp = cam.transform().up();
    ctx.cameraRight = cam.transform().right();
    ctx.orthographic = cam.orthographic;
    ctx.view = cam.worldToCameraMatrix();
    ctx.pixelsPerUnit = PixelsPerUnit(cam);
    return ctx;
}

// Picks one directional light as the key light, the strongest by its largest color channel times
// intensity, and up to MAX_POINT_LIGHTS point lights. `out` is reset first, so nothing carries
// over from an earlier pass.
void Renderer::GatherLights(Vec3 cameraPosition, FrameLights& out) const {
    out = FrameLights{};
    out.ambient = {ambientColor.r, ambientColor.g, ambientColor.b};
    // Starts below zero so that even a black directional light, with strength 0, can become the
    // key light. On a tie the light registered first wins.
    float bestKey = -1;
    // Nearest point lights first; a light's reach counts (a big far light beats a tiny near one).
    std::pair<float, const Light*> points[64];
    int pointCount = 0;
    for (const Ref<Light>& ref : lights_) {
        const Light* l = ref.get();
        if (!l || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        if (l->type == LightType::Directional) {
            float strength = std::max({c.x, c.y, c.z});
            if (strength > bestKey) {
                bestKey = strength;
                out.hasKeyLight = true;
                out.keyDirection = glm::normalize(l->transform().forward());
                out.keyColor = c;
            }
        } else if (pointCount < 64) {
            // The distance to the edge of the light's reach, negative when the camera is inside
            // it. A light 30 m away with range 25 scores 5 and goes before one 8 m away with range
            // 1, which scores 7.
            float d = glm::length(l->transform().position() - cameraPosition) - l->range;
            points[pointCount++] = {d, l};
        }
    }
    std::sort(points, points + pointCount, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < pointCount && out.pointCount < MAX_POINT_LIGHTS; ++i) {
        const Light* l = points[i].second;
        Vec3 p = l->transform().position();
        // Keeps the range above zero for whatever divides by it.
        out.pointPositionRange[out.pointCount] = Vec4(p, std::max(1e-3f, l->range));
        out.pointColor[out.pointCount] = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        ++out.pointCount;
    }
}

void Renderer::OnRender(Engine&) {
    // Reset before the early return, so a backend that draws no pixels reports 0.
    lastDrawCount_ = 0;
    if (!backend_->drawsPixels()) return;
    drawables_.erase(
        std::remove_if(drawables_.begin(), drawables_.end(), [](const Ref<Drawable>& d) { return !d; }),
        drawables_.end());
    backend_->BeginFrame(resolution_);
    for (const Ref<Camera>& ref : cameras()) {
        Camera* cam = ref.get();
        if (!cam || !cam->isActiveAndEnabled()) continue;
        CameraPass pass;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform().position();
        pass.clear = cam->clearFlags;
        pass.clearColor = cam->backgroundColor;
        auto rw = static_cast<float>(resolution_.width), rh = static_cast<float>(resolution_.height);
        // The corner is rounded to whole pixels: a rect.x of 0.5 at width 1281 gives 640.5, which
        // lround takes to 641.
        pass.viewport = {static_cast<int>(std::lround(cam->rect.x * rw)),
                         static_cast<int>(std::lround(cam->rect.y * rh)), cam->pixelWidth(),
                         cam->pixelHeight()};

        DrawContext ctx = ContextFor(*cam);

        items_.clear();
        // Projection times view takes world points to clip space, so the planes are in world
        // space, where Outside places the bounds with the item's model matrix.
        Frustum frustum(pass.projection * pass.view);
        for (const Ref<Drawable>& dref : drawables_) {
            Drawable* d = dref.get();
            if (!d || !d->visible || d->drawnByOverlay || !d->isActiveAndEnabled()) continue;
            int layer = d->object().layer();
            // The range test has to come first, because shifting a 32-bit value by 32 or more, or
            // by a negative amount, is undefined. Layer 3 tests the bit with value 8.
            if (layer < 0 || layer >= 32 || !(cam->cullingMask & (1u << layer))) continue;
            // Marks where this drawable's items begin. If CollectDraws throws, its partial output
            // is cut off here and the other drawables still draw; if it succeeds, only the items
            // from here on need culling.
            std::size_t before = items_.size();
            try {
                d->CollectDraws(ctx, items_);
            } catch (const std::exception& e) {
                items_.resize(before);
                Log::Error("Renderer: drawing " + d->name() + " (" + d->TypeName() + ") failed: " + e.what());
            }
            // Items without a mesh or material are dropped here so backends need not check, and so
            // are those faded out to nothing and those whose bounds (with any outline shell) lie
            // outside the camera's view.
            items_.erase(std::remove_if(items_.begin() + static_cast<std::ptrdiff_t>(before), items_.end(),
                                        [&](const DrawItem& i) {
                                            if (!i.mesh || !i.material) return true;
                                            const MaterialParams& p = i.material->params();
                                            if (DrawsNothing(p, i.mesh->colors(), i.mesh->vertices().size()))
                                                return true;
                                            // Only lit, non-blended materials have their bounds
                                            // grown by the outline width; for the rest the mesh
                                            // bounds are used as they are.
                                            float shell =
                                                p.shader.lit && !p.shader.blend ? p.outlineWidth : 0;
                                            return frustum.Outside(i.mesh->bounds(), i.model, shell);
                                        }),
                         items_.end());
        }

        // Opaque first, grouped so that items sharing a shader, texture and mesh come together (the
        // backend draws each such run in one call); then transparent by sorting order and back to
        // front. Equal keys keep their gathering order.
        order_.clear();
        // Indices are sorted instead of the items, so swaps move small pairs. The float is always
        // 0 and the comparison doesn't use it.
        for (std::size_t i = 0; i < items_.size(); ++i) order_.emplace_back(0.0f, static_cast<int>(i));
        std::sort(order_.begin(), order_.end(), [this](const auto& ia, const auto& ib) {
            const DrawItem& a = items_[static_cast<std::size_t>(ia.second)];
            const DrawItem& b = items_[static_cast<std::size_t>(ib.second)];
            const MaterialParams& pa = a.material->params();
            const MaterialParams& pb = b.material->params();
            int qa = pa.renderQueue, qb = pb.renderQueue;
            if (qa != qb) return qa < qb;
            // Render queue 3000 divides the two orders: below it items are grouped to save draw
            // calls, from it upwards they follow sorting order and depth. The queue itself is
            // compared first, so groups never cross queues.
            if (qa < 3000) {
                if (pa.shader.kind != pb.shader.kind) return pa.shader.kind < pb.shader.kind;
                const void *ta = TextureKey(pa), *tb = TextureKey(pb);
                // std::less gives a consistent order for unrelated pointers, which a plain <
                // doesn't promise. The order has no meaning beyond bringing equal textures
                // together.
                if (ta != tb) return std::less<const void*>()(ta, tb);
                if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
                if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
                bool oa = pa.outlineWidth > 0, ob = pb.outlineWidth > 0;
                // Within a run of the same mesh, items without an outline come before those with
                // one.
                if (oa != ob) return ob;
                if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            } else {
                // Sorting order outranks distance: an item with order 1 draws over one with order
                // 0 even when it is further away. With equal orders the larger depth draws first.
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                // (A NaN depth, from a broken transform, sorts as 0 so the order stays well defined.)
                float da = std::isnan(a.viewDepth) ? 0.0f : a.viewDepth;
                float db = std::isnan(b.viewDepth) ? 0.0f : b.viewDepth;
                if (da != db) return da > db;
            }
            // std::sort isn't stable, so the gathering index settles ties.
            return ia.second < ib.second;
        });
        sorted_.clear();
        for (const auto& o : order_) sorted_.push_back(items_[static_cast<std::size_t>(o.second)]);

        // Gathered anew for each camera, since which point lights are nearest depends on its
        // position.
        FrameLights lights;
        GatherLights(pass.position, lights);
        backend_->DrawPass(pass, lights, sorted_);
        // Summed over the passes, so an item seen by two cameras counts twice.
        lastDrawCount_ += static_cast<int>(sorted_.size());
    }
    for (const Ref<RenderOverlay>& overlay : overlays_) {
        if (!overlay) continue;
        // Caught for each overlay by itself, so one that throws doesn't stop the later ones or
        // keep EndFrame from being reached.
        try {
            overlay->DrawOverlay(*backend_, resolution_);
        } catch (const std::exception& e) {
            Log::Error(std::string("Renderer: an overlay failed to draw: ") + e.what());
        }
    }
    backend_->EndFrame();
    // After the first frame is on screen, not before it: each later frame (the loading screen's, in the
    // game) readies one more way of drawing for the scenes to come.
    if (warmingUp_) warmingUp_ = backend_->WarmUpNext();
}

}  // namespace engine
