#pragma once
// UIRenderer: draws the canvases through the render backend after the cameras. Screen-space canvases
// are drawn with an orthographic view of render pixels; world-space ones with the main camera's view,
// over the 3D picture. Each graphic is one draw item with its own mesh (rebuilt only when its geometry
// changes) and the "Sprite" shader; 3D content under a canvas (meshes, particles) is drawn in its
// place in the tree, over what came before it, with a fresh depth buffer.
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/render_overlay.h"

namespace engine {

class UI;
class Graphic;
class Canvas;

class UIRenderer : public RenderOverlay {
public:
    explicit UIRenderer(UI& ui) : ui_(ui) {}
    int overlayOrder() const override { return 100; }
    void DrawOverlay(RenderBackend& backend, Size2 resolution) override;

    // Fills the graphic's mesh and material for drawing (also used headless by tests); false when it
    // draws nothing.
    static bool Prepare(Graphic& graphic);

private:
    void Flush(RenderBackend& backend, const CameraPass& pass, ClearMode clear);
    UI& ui_;
    std::vector<DrawItem> items_;
};

}  // namespace engine
