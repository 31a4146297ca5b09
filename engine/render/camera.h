#pragma once
// Camera: draws the layers in its culling mask, from its object's position and rotation, looking
// along the object's forward (+z) axis. Cameras draw in order of `depth` (lower first), so an overlay
// camera with a higher depth and a depth-only clear draws on top.
//
// Points: viewport (0, 0) is the bottom-left corner of the camera's rectangle and (1, 1) the
// top-right; screen points are render-resolution pixels from the bottom-left; z is the distance in
// front of the camera along its forward axis, in metres.
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, metres ("lens size")
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearMode clearFlags = ClearMode::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    LayerMask cullingMask = kAllLayers;
    float depth = 0;
    Vec4 rect{0, 0, 1, 1};  // normalised x, y, width, height of the render picture

    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" with the lowest depth, else the enabled camera with the
    // lowest depth; null when there is none.
    static Camera* Main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;  // into a right-handed view space looking down -z (GL)
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
