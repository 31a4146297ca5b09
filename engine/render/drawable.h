#pragma once
// Drawable: the base of every component that puts something on screen (mesh, sprite, line, trail,
// particles, world text). It registers itself with the Renderer while enabled; each camera pass asks
// it for draw items. Hidden when `visible` is false, the component disabled or its object inactive.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;

// What a drawable may need to build camera-facing geometry.
struct DrawContext {
    const Camera* camera = nullptr;
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraForward{0, 0, 1};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraRight{1, 0, 0};
    bool orthographic = false;
    Mat4 view{1.0f};
    // Render pixels per metre: at any distance for an orthographic camera, at 1 m in front of a
    // perspective one. 0 when unknown (everything is drawn at full detail then).
    float pixelsPerUnit = 0;

    // How many pixels the longest side of `local` bounds, placed by `model`, spans on screen (0 when
    // unknown).
    float ScreenSize(const Bounds& local, const Mat4& model) const;
};

class Drawable : public Component {
public:
    bool visible = true;
    int sortingOrder = 0;
    // Set by an overlay that draws this itself (3D content inside the UI); the cameras skip it.
    bool drawnByOverlay = false;

    void OnEnable() override;
    void OnDisable() override;

    // Appends this drawable's items for one camera pass.
    virtual void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) = 0;

protected:
    // Fills the sorting fields of an item drawn at world point `at`.
    void Place(DrawItem& item, const DrawContext& context, Vec3 at) const;
};

}  // namespace engine
