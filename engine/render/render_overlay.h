#pragma once
// RenderOverlay: something drawn after every camera pass and before the picture is shown (the UI's
// canvases). Overlays draw through the backend themselves; the renderer keeps a handle to each one,
// so an overlay that goes away is simply skipped.
#include "engine/core/handle.h"
#include "engine/render/display.h"
#include "engine/render/render_backend.h"

namespace engine {

class RenderOverlay : public Lifetime {
public:
    // Lower draws first.
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay(RenderBackend& backend, Size2 resolution) = 0;
};

}  // namespace engine
