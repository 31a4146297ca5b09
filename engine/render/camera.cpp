/*
 * Registers cameras with the Renderer while they are enabled and converts points between world,
 * viewport and screen space. Going out, a point passes through the view and projection matrices to
 * the viewport, then through the camera's rectangle to pixels. The way back undoes the rectangle
 * and rebuilds the view-space point from the lens settings, without inverting the projection. Rays
 * are built on that return path, so a change to the lens maths must be made in both directions.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// With no Renderer this gives 720 x 1440, so sizes and conversions still have a resolution to work
// with.
Size2 ResolutionOf(const Component& c) {
    if (auto* r = c.engine().FindService<Renderer>()) return r->resolution();
    return RenderResolutionFor(450, 900);
}

}  // namespace

void Camera::OnEnable() {
    engine().Get<Renderer>().Register(this);
}

void Camera::OnDisable() {
    if (auto* r = engine().FindService<Renderer>()) r->Unregister(this);
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Renderer* r = Engine::Current().FindService<Renderer>();
    if (!r) return nullptr;
    Camera* first = nullptr;
    // No depth is compared here: the first live camera with the tag wins, else the first live one,
    // so the result follows the order of cameras().
    for (const Ref<Camera>& c : r->cameras()) {
        if (!c) continue;
        if (c->object().CompareTag("MainCamera")) return c.get();
        if (!first) first = c.get();
    }
    return first;
}

int Camera::pixelWidth() const {
    // At least one pixel, even for an empty rectangle, because aspect() and the screen conversions
    // divide by these sizes.
    return std::max(1, static_cast<int>(std::lround(rect.z * static_cast<float>(ResolutionOf(*this).width))));
}

int Camera::pixelHeight() const {
    return std::max(1,
                    static_cast<int>(std::lround(rect.w * static_cast<float>(ResolutionOf(*this).height))));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::worldToCameraMatrix() const {
    // Only position and rotation enter the pose; the object's scale would otherwise stretch the
    // view.
    const Transform& t = transform();
    Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our frame is left-handed with the camera looking along +z; GL's view space looks along -z.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, or the projection would divide by zero: near 5
    // with far 2 becomes 5 and 5.001.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(fov * kDegToRad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    float distance = -view.z;
    // In perspective, w is the distance ahead, so a point level with the camera has no projection
    // and gets the centre. Points behind it still convert, with a negative z that callers can
    // test.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, distance};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, distance};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Size2 res = ResolutionOf(*this);
    return {rect.x * static_cast<float>(res.width) + v.x * static_cast<float>(pixelWidth()),
            rect.y * static_cast<float>(res.height) + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1, d = viewport.z;
    Vec3 view;
    if (orthographic) {
        view = {x * orthographicSize * aspect(), y * orthographicSize, -d};
    } else {
        // Must use the same clamp as projectionMatrix. At 60 degrees t is about 0.577, so the top
        // edge at distance 10 lies 5.77 above the axis.
        float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDegToRad * 0.5f);
        view = {x * d * t * aspect(), y * d * t, -d};
    }
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(view, 1));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Size2 res = ResolutionOf(*this);
    // With a resolution 720 wide and a rectangle covering the right half, screen x 540 gives (540
    // - 360) / 360 = 0.5.
    float vx = (screen.x - rect.x * static_cast<float>(res.width)) / static_cast<float>(pixelWidth());
    float vy = (screen.y - rect.y * static_cast<float>(res.height)) / static_cast<float>(pixelHeight());
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        ray.direction = transform().forward();
    } else {
        // A second point one metre deeper on the same viewport spot gives the direction, which
        // also works when the near plane is 0.
        Vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Size2 res = ResolutionOf(*this);
    float vx = (screen.x - rect.x * static_cast<float>(res.width)) / static_cast<float>(pixelWidth());
    float vy = (screen.y - rect.y * static_cast<float>(res.height)) / static_cast<float>(pixelHeight());
    return ViewportPointToRay({vx, vy});
}

}  // namespace engine
