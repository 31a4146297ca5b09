#include "engine/ui/ui_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drop_shadow.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Depth range of the screen-space view: 3D content in a canvas may stand this far out of its plane.
constexpr float UI_DEPTH = 10000;

FrameLights UiLights() {
    FrameLights l;
    l.hasKeyLight = true;
    l.keyDirection = glm::normalize(Vec3(0.35f, -0.6f, 0.7f));
    l.keyColor = {1, 1, 1};
    l.ambient = {0.55f, 0.55f, 0.6f};
    return l;
}

}  // namespace

bool UIRenderer::Prepare(Graphic& g) {
    Graphic::DrawState& ds = g.drawState();
    UIMeshBuilder& b = ds.scratch;
    b.Clear();
    g.Populate(b);
    if (b.empty()) return false;
    if (auto* shadow = g.GetComponent<DropShadow>(); shadow && shadow->enabled()) {
        // The shadow goes first (under the graphic): a copy of every vertex, moved and recoloured.
        std::size_t n = b.positions.size();
        std::size_t ni = b.indices.size();
        b.positions.reserve(n * 2);
        for (std::size_t i = 0; i < n; ++i) {
            Vec3 p = b.positions[i];
            b.positions.push_back({p.x + shadow->effectDistance.x, p.y + shadow->effectDistance.y, p.z});
            b.uvs.push_back(b.uvs[i]);
            Color c = shadow->effectColor;
            if (shadow->useGraphicAlpha) c.a *= b.colors[i].a;
            b.colors.push_back(c);
        }
        // In place (the builder's lists keep their size from frame to frame): the graphic's triangles
        // move behind the shadow's, which use the copied vertices.
        b.indices.resize(ni * 2);
        for (std::size_t i = ni; i-- > 0;) b.indices[ni + i] = b.indices[i];
        for (std::size_t i = 0; i < ni; ++i) b.indices[i] = b.indices[ni + i] + static_cast<std::uint32_t>(n);
    }
    Mesh& m = ds.mesh;
    if (m.vertices() != b.positions || m.uvs() != b.uvs || m.colors() != b.colors ||
        m.triangles(0) != b.indices) {
        m.editVertices() = b.positions;
        m.editUVs() = b.uvs;
        m.editColors() = b.colors;
        m.editNormals().assign(b.positions.size(), Vec3(0, 0, -1));
        m.editTriangles(0) = b.indices;
        m.MarkChanged();
    }
    const Material* from = g.material.get();
    if (from != ds.builtFrom || (from && from->version() != ds.builtFromVersion)) {
        ds.material = from ? *from : Material("Sprite");
        ds.builtFrom = from;
        ds.builtFromVersion = from ? from->version() : 0;
    }
    // An override material that brings its own texture keeps it; otherwise the graphic's texture.
    bool ownTexture = from && (from->GetTexture("_BaseMap") || from->GetTexture("_MainTex"));
    if (!ownTexture) {
        std::shared_ptr<const Image> tex = g.texture();
        std::uint64_t version = g.textureVersion();
        const MaterialTextureSlot* slot = ds.material.params().mainTexture;
        if (!slot || slot->image != tex || slot->version != version)
            ds.material.SetTexture("_BaseMap", tex, version);
    }
    // A panel faded out to nothing (a flash or a fade at rest) is left out: over the whole screen it
    // would cost a software rasteriser a pass of every pixel for no change.
    return !DrawsNothing(ds.material.params(), b.colors, b.positions.size());
}

void UIRenderer::Flush(RenderBackend& backend, const CameraPass& pass, ClearMode clear) {
    if (items_.empty()) return;
    CameraPass p = pass;
    p.clear = clear;
    backend.DrawPass(p, UiLights(), items_);
    items_.clear();
}

void UIRenderer::DrawOverlay(RenderBackend& backend, Size2 resolution) {
    const std::vector<UI::Entry>& list = ui_.CollectDrawList();
    if (list.empty()) return;
    auto w = static_cast<float>(resolution.width), h = static_cast<float>(resolution.height);

    CameraPass screen;
    // Our frame is left-handed with z away from the viewer; GL's view looks down -z.
    screen.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    screen.projection = glm::ortho(0.0f, w, 0.0f, h, -UI_DEPTH, UI_DEPTH);
    screen.position = {w * 0.5f, h * 0.5f, -UI_DEPTH};
    screen.viewport = {0, 0, resolution.width, resolution.height};
    DrawContext screenContext;
    screenContext.cameraPosition = screen.position;
    screenContext.orthographic = true;
    screenContext.view = screen.view;

    Camera* main = Camera::Main();
    CameraPass world;
    DrawContext worldContext;
    if (main) {
        world.view = main->worldToCameraMatrix();
        world.projection = main->projectionMatrix();
        world.position = main->transform().position();
        world.viewport = {static_cast<int>(main->rect.x * w), static_cast<int>(main->rect.y * h),
                          main->pixelWidth(), main->pixelHeight()};
        worldContext.camera = main;
        worldContext.cameraPosition = world.position;
        worldContext.cameraForward = main->transform().forward();
        worldContext.cameraUp = main->transform().up();
        worldContext.cameraRight = main->transform().right();
        worldContext.orthographic = main->orthographic;
        worldContext.view = world.view;
    }

    bool inWorld = false;
    // 3D content that follows 3D content in tree order is drawn in the same pass, so the parts of one
    // model (a weapon's slide, grip and magazine) hide one another by depth whatever their order.
    bool in3D = false;
    for (const UI::Entry& e : list) {
        bool worldCanvas = e.canvas->renderMode == CanvasMode::WorldSpace;
        if (worldCanvas && !main) continue;  // nothing to see it with
        if (worldCanvas != inWorld) {
            Flush(backend, inWorld ? world : screen, inWorld ? ClearMode::Nothing : ClearMode::DepthOnly);
            inWorld = worldCanvas;
            in3D = false;
        }
        const CameraPass& pass = inWorld ? world : screen;
        // World-space canvases are drawn into the scene (tested against its depth); screen-space
        // passes start from a clear depth buffer so nothing of the 3D picture covers them.
        ClearMode clear = inWorld ? ClearMode::Nothing : ClearMode::DepthOnly;
        if (e.graphic) {
            Graphic& g = *e.graphic;
            bool ok = false;
            Engine::Guard("UI draw", &g, [&] { ok = Prepare(g); });
            if (!ok) continue;
            if (in3D) {
                Flush(backend, pass, clear);
                in3D = false;
            }
            DrawItem item;
            item.mesh = &g.drawState().mesh;
            item.material = &g.drawState().material;
            item.model = g.transform().localToWorld();
            items_.push_back(item);
        } else if (e.drawable) {
            Drawable& d = *e.drawable;
            if (!d.visible) continue;
            if (!in3D) {
                Flush(backend, pass, clear);
                in3D = true;
            }
            Engine::Guard("UI draw", &d,
                          [&] { d.CollectDraws(inWorld ? worldContext : screenContext, items_); });
            std::erase_if(items_, [](const DrawItem& i) { return !i.mesh || !i.material; });
        }
    }
    Flush(backend, inWorld ? world : screen, inWorld ? ClearMode::Nothing : ClearMode::DepthOnly);
}

}  // namespace engine
