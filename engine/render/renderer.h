#pragma once
// Renderer: the rendering service of an engine. It knows the screen (window size, safe area,
// orientation), the display settings the game asks for (vertical sync, target frame rate, render
// resolution), and in Engine::Render draws every camera's pass through its backend. Without a
// window (headless, tests) the backend is the null one: nothing is drawn, everything else behaves
// the same (components register, cameras do their maths, particles simulate).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/service.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_overlay.h"
#include "engine/render/window.h"

namespace engine {

class Camera;
class Light;

class Renderer : public Service {
public:
    Renderer();
    ~Renderer() override;

    // The renderer of the current engine (a headless one is added on first use).
    static Renderer& Get();

    int order() const override { return 100; }
    void OnRender(Engine& engine) override;

    // ---- Window and backend
    // Opens a window with an OpenGL context and draws into it from now on (the screen takes the
    // window's size). False, with the reason in `error`, when either cannot be had.
    bool OpenWindow(const WindowOptions& options, std::string& error);
    Window* window() const { return window_.get(); }
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool drawsPixels() const { return backend_->drawsPixels(); }

    // ---- Display settings
    void SetVSync(bool on);
    bool vsync() const { return settings_.vsync; }
    // The app loop paces frames to this rate; <= 0 leaves pacing to vsync.
    void SetTargetFrameRate(int fps) { settings_.targetFrameRate = fps; }
    int targetFrameRate() const { return settings_.targetFrameRate; }
    // A fixed render resolution (clamped to at least 1 x 1). Until it is set, the resolution follows
    // the window: RenderResolutionFor(window size).
    void SetResolution(int width, int height);
    Size2 resolution() const { return resolution_; }

    // ---- Screen facts
    // The window's size in pixels; zero sizes (minimised windows) are ignored so a frame never sees one.
    void SetScreenSize(int width, int height);
    const ScreenInfo& screen() const { return screen_; }
    Size2 screenSize() const { return screen_.size; }
    Orientation orientation() const { return screen_.orientation(); }
    // Window pixels from the bottom-left; the whole window unless overridden (a simulated notch).
    PixelRect safeArea() const { return screen_.safeArea; }
    void SetSafeArea(PixelRect area);
    // Where the render picture lands in the window.
    PixelRect displayRect() const { return FitInside(resolution_, screen_.size); }
    // A window point (pixels from the top-left, as window systems report them) in render pixels from
    // the bottom-left.
    Vec2 WindowToRenderPoint(Vec2 windowPoint) const;

    // ---- Scene lighting
    Color ambientColor{0.35f, 0.35f, 0.4f, 1};

    // ---- Pictures
    // The last rendered picture at the render resolution, rows from the top. False headless.
    bool ReadPixels(Image& out);
    // Writes the last rendered picture as PNG; false (logged) headless or when the file fails.
    bool Screenshot(const std::string& file);

    // ---- Registration (the components do this themselves)
    void Register(Drawable* drawable);
    void Unregister(Drawable* drawable);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Light* light);
    void Unregister(Light* light);
    // What a drawable is told about `camera` when it is asked for its items.
    static DrawContext ContextFor(const Camera& camera);
    // Enabled cameras sorted by depth (stable for equal depths).
    const std::vector<Ref<Camera>>& cameras();
    // Drawn after the cameras, before the picture is shown (kept by handle; lower order first).
    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);
    std::size_t drawableCount() const { return drawables_.size(); }

    // Items drawn in the last frame (all passes).
    int lastFrameDrawCount() const { return lastDrawCount_; }
    // What the GPU was asked to draw for the last frame (zero headless).
    FrameStats lastFrameStats() const { return backend_->lastFrameStats(); }

private:
    void GatherLights(Vec3 cameraPosition, FrameLights& out) const;
    void RefreshResolution();

    std::unique_ptr<Window> window_;  // declared before the backend: the backend goes first
    std::unique_ptr<RenderBackend> backend_;
    DisplaySettings settings_;
    ScreenInfo screen_;
    Size2 resolution_;
    bool fixedResolution_ = false;
    std::vector<Ref<Drawable>> drawables_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<RenderOverlay>> overlays_;
    std::vector<DrawItem> items_;
    std::vector<std::pair<float, int>> order_;
    std::vector<DrawItem> sorted_;
    int lastDrawCount_ = 0;
    bool warmingUp_ = true;
};

}  // namespace engine
