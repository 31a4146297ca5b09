#pragma once
// The narrow interface between the Renderer service and a GPU. The Renderer turns the scene into
// camera passes of draw items; a backend draws them into a picture of the render resolution and
// shows it scaled in the window. The null backend (headless) draws nothing.
#include <cstdint>
#include <span>

#include "engine/assets/image.h"
#include "engine/core/math.h"
#include "engine/render/display.h"

namespace engine {

class Mesh;
class Material;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    int sortingOrder = 0;  // within the transparent queue, lower first
    float viewDepth = 0;   // distance along the camera's view, for sorting
};

constexpr int MAX_POINT_LIGHTS = 8;

struct FrameLights {
    bool hasKeyLight = false;
    Vec3 keyDirection{0, -1, 0};  // the way the light travels, world space
    Vec3 keyColor{1, 1, 1};       // colour x intensity
    Vec3 ambient{0.35f, 0.35f, 0.4f};
    int pointCount = 0;
    Vec4 pointPositionRange[MAX_POINT_LIGHTS];  // xyz position, w range
    Vec3 pointColor[MAX_POINT_LIGHTS];          // colour x intensity
};

enum class ClearMode { Color, DepthOnly, Nothing };

struct CameraPass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0, 0, 0};
    ClearMode clear = ClearMode::Color;
    Color clearColor{0, 0, 0, 1};
    PixelRect viewport;  // render-resolution pixels
};

// What the GPU was asked to do for one picture (every pass, overlays included).
struct FrameStats {
    int drawCalls = 0;                // calls of the GPU's draw commands
    std::int64_t triangles = 0;       // triangles sent, outline shells included
    std::int64_t shellTriangles = 0;  // of those, in outline shells
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsPixels() const = 0;
    // Starts a picture of `resolution`.
    virtual void BeginFrame(Size2 resolution) = 0;
    // Items come sorted: opaque first, then transparent back to front.
    virtual void DrawPass(const CameraPass& pass, const FrameLights& lights,
                          std::span<const DrawItem> items) = 0;
    // Shows the picture in the window (scaled to fit).
    virtual void EndFrame() = 0;
    // The last finished picture, rows from the top. False when there is none.
    virtual bool ReadPixels(Image& out) = 0;
    virtual void SetVSync(bool on) = 0;
    // The last finished picture's counts (all zero for a backend that draws nothing).
    virtual FrameStats lastFrameStats() const { return {}; }
    // Readies one more of the ways of drawing the renderer will use, so that the frame which first
    // needs it does not wait (software GL builds code for each on first use, tens of milliseconds). The
    // renderer calls it once after each frame until it returns false.
    virtual bool WarmUpNext() { return false; }
};

class NullRenderBackend : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void BeginFrame(Size2) override {}
    void DrawPass(const CameraPass&, const FrameLights&, std::span<const DrawItem>) override {}
    void EndFrame() override {}
    bool ReadPixels(Image&) override { return false; }
    void SetVSync(bool) override {}
};

}  // namespace engine
