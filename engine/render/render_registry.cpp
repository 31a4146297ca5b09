// Template and scene names of the rendering components, their enumerations, and the "material" asset
// kind (a Material built from the resource tree's material property bag).
#include "engine/assets/assets.h"
#include "engine/assets/material_data.h"
#include "engine/assets/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

// The loader lambda runs with an AssetLoadContext and returns the finished Material as a
// shared_ptr. It works in two stages: LoadMaterialData gives the plain property data for the path,
// then Material::FromData turns that into a Material, asking back for each image it needs by path.
RECOIL_ASSET_KIND(engine::Material, "material",
                  [](engine::AssetLoadContext& ctx) -> std::shared_ptr<engine::Material> {
                      engine::Assets& assets = ctx.assets();
                      auto data = assets.LoadMaterialData(ctx.path());
                      // The callback holds `assets` by reference, so it may only be called while
                      // that Assets object is alive. Passing it in keeps FromData independent of
                      // how images are found.
                      return engine::Material::FromData(*data, [&assets](const std::string& path) {
                          // Images come out as pointers to const, so a material can't alter a
                          // picture that others may share. The renderer groups opaque items by the
                          // address of this Image, so two materials can fall into one run only if
                          // both got the same object here.
                          return std::shared_ptr<const engine::Image>(assets.Load<engine::Image>(path));
                      });
                  });

// Each enumeration pairs the name used in data with its number. Renaming an entry breaks the files
// that use the name, while changing a number alters what an existing name means.
RECOIL_ENUM(engine::ClearMode, {{"Color", 0}, {"DepthOnly", 1}, {"Nothing", 2}});
RECOIL_ENUM(engine::LightType, {{"Directional", 0}, {"Point", 1}});
// None is -1, which leaves 0 free for Sphere, so a value of 0 is a real shape and not "no
// primitive".
RECOIL_ENUM(
    engine::PrimitiveType,
    {{"None", -1}, {"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});
RECOIL_ENUM(engine::ParticleShape,
            {{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Circle", 3}, {"Box", 4}});
// The numbers run row by row, three to a row: value = row * 3 + column, with rows counted from the
// top and columns from the left. Bottom is row 2, column 1, so 2 * 3 + 1 = 7.
RECOIL_ENUM(engine::TextAnchor, {{"TopLeft", 0},
                                 {"Top", 1},
                                 {"TopRight", 2},
                                 {"Left", 3},
                                 {"Center", 4},
                                 {"Right", 5},
                                 {"BottomLeft", 6},
                                 {"Bottom", 7},
                                 {"BottomRight", 8}});

// A record and not a component: a small value with two fields, which takes no part in the Drawable
// hierarchy.
RECOIL_RECORD(engine::ParticleBurst, "ParticleBurst", t) {
    t.Field("time", &engine::ParticleBurst::time);
    t.Field("count", &engine::ParticleBurst::count);
}

// The fields that the drawable components below take in through Base<Drawable>, so none of them
// lists these two again. Drawable also has a `drawnByOverlay` flag that the renderer tests, but it
// has no name here and so can't be set from data through this table.
RECOIL_COMPONENT(engine::Drawable, "Drawable", t) {
    t.Field("visible", &engine::Drawable::visible);
    t.Field("sortingOrder", &engine::Drawable::sortingOrder);
}

// Camera has no Drawable base: it is a viewpoint and is registered with the renderer in a list of
// its own. The renderer reads these values anew for every frame, so a change to depth, rect or
// cullingMask shows in the next one.
RECOIL_COMPONENT(engine::Camera, "Camera", t) {
    t.Field("orthographic", &engine::Camera::orthographic);
    t.Field("orthographicSize", &engine::Camera::orthographicSize);
    t.Field("fieldOfView", &engine::Camera::fieldOfView);
    t.Field("nearClipPlane", &engine::Camera::nearClipPlane);
    t.Field("farClipPlane", &engine::Camera::farClipPlane);
    t.Field("clearFlags", &engine::Camera::clearFlags);
    t.Field("backgroundColor", &engine::Camera::backgroundColor);
    t.Field("cullingMask", &engine::Camera::cullingMask);
    t.Field("depth", &engine::Camera::depth);
    t.Field("rect", &engine::Camera::rect);
}

RECOIL_COMPONENT(engine::Light, "Light", t) {
    t.Field("type", &engine::Light::type);
    t.Field("color", &engine::Light::color);
    t.Field("intensity", &engine::Light::intensity);
    // Range matters for point lights only; the renderer's light gathering doesn't read it for a
    // directional light.
    t.Field("range", &engine::Light::range);
}

RECOIL_COMPONENT(engine::MeshFilter, "MeshFilter", t) {
    t.Field("primitive", &engine::MeshFilter::primitive);
    // The data name is `mesh` but the member is `sharedMeshAsset`. The string is what files depend
    // on, so the member can be renamed freely but the string can't.
    t.Field("mesh", &engine::MeshFilter::sharedMeshAsset);
}

RECOIL_COMPONENT(engine::MeshRenderer, "MeshRenderer", t) {
    t.Base<engine::Drawable>();
    // Another name that differs from its member, and plural: this component takes a list, while
    // the other drawables here have a single `material`.
    t.Field("materials", &engine::MeshRenderer::sharedMaterials);
}

RECOIL_COMPONENT(engine::SpriteRenderer, "SpriteRenderer", t) {
    t.Base<engine::Drawable>();
    t.Field("sprite", &engine::SpriteRenderer::sprite);
    t.Field("color", &engine::SpriteRenderer::color);
    t.Field("flipX", &engine::SpriteRenderer::flipX);
    t.Field("flipY", &engine::SpriteRenderer::flipY);
    t.Field("material", &engine::SpriteRenderer::material);
}

RECOIL_COMPONENT(engine::LineRenderer, "LineRenderer", t) {
    t.Base<engine::Drawable>();
    // Only the line takes its points from data; the trail below has no such field.
    t.Field("positions", &engine::LineRenderer::positions);
    // BuildRibbon expects world points, so this choice has to be settled before the strip is
    // built.
    t.Field("useWorldSpace", &engine::LineRenderer::useWorldSpace);
    t.Field("startWidth", &engine::LineRenderer::startWidth);
    t.Field("endWidth", &engine::LineRenderer::endWidth);
    t.Field("startColor", &engine::LineRenderer::startColor);
    t.Field("endColor", &engine::LineRenderer::endColor);
    t.Field("material", &engine::LineRenderer::material);
}

RECOIL_COMPONENT(engine::TrailRenderer, "TrailRenderer", t) {
    t.Base<engine::Drawable>();
    t.Field("emitting", &engine::TrailRenderer::emitting);
    t.Field("time", &engine::TrailRenderer::time);
    t.Field("startWidth", &engine::TrailRenderer::startWidth);
    t.Field("endWidth", &engine::TrailRenderer::endWidth);
    t.Field("startColor", &engine::TrailRenderer::startColor);
    t.Field("endColor", &engine::TrailRenderer::endColor);
    // Together with `time`, this sets the trail apart from the line: the width and color fields of
    // the two carry the same names.
    t.Field("minVertexDistance", &engine::TrailRenderer::minVertexDistance);
    t.Field("material", &engine::TrailRenderer::material);
}

RECOIL_COMPONENT(engine::ParticleSystem, "ParticleSystem", t) {
    using P = engine::ParticleSystem;
    t.Base<engine::Drawable>();
    t.Field("playOnAwake", &P::playOnAwake);
    t.Field("looping", &P::looping);
    t.Field("duration", &P::duration);
    t.Field("startDelay", &P::startDelay);
    // Lifetime, speed and size each come as a Min and Max pair of separate fields, so data that
    // sets one end leaves the other at its own value.
    t.Field("startLifetimeMin", &P::startLifetimeMin);
    t.Field("startLifetimeMax", &P::startLifetimeMax);
    t.Field("startSpeedMin", &P::startSpeedMin);
    t.Field("startSpeedMax", &P::startSpeedMax);
    t.Field("startSizeMin", &P::startSizeMin);
    t.Field("startSizeMax", &P::startSizeMax);
    t.Field("startColor", &P::startColor);
    t.Field("randomStartColor", &P::randomStartColor);
    t.Field("startColor2", &P::startColor2);
    t.Field("gravityModifier", &P::gravityModifier);
    t.Field("drag", &P::drag);
    t.Field("rateOverTime", &P::rateOverTime);
    t.Field("bursts", &P::bursts);
    t.Field("shape", &P::shape);
    t.Field("radius", &P::radius);
    t.Field("angle", &P::angle);
    t.Field("boxSize", &P::boxSize);
    t.Field("maxParticles", &P::maxParticles);
    t.Field("worldSpace", &P::worldSpace);
    t.Field("unscaledTime", &P::unscaledTime);
    t.Field("endSize", &P::endSize);
    t.Field("endAlpha", &P::endAlpha);
    t.Field("material", &P::material);
}

RECOIL_COMPONENT(engine::WorldText, "WorldText", t) {
    using W = engine::WorldText;
    t.Base<engine::Drawable>();
    t.Field("text", &W::text);
    t.Field("font", &W::font);
    t.Field("fontSize", &W::fontSize);
    t.Field("color", &W::color);
    // Uses the TextAnchor names registered above, such as "Center" or "BottomRight".
    t.Field("alignment", &W::alignment);
    t.Field("rectSize", &W::rectSize);
    t.Field("wordWrap", &W::wordWrap);
    t.Field("autoSize", &W::autoSize);
    t.Field("fontSizeMin", &W::fontSizeMin);
    t.Field("fontSizeMax", &W::fontSizeMax);
    t.Field("lineSpacing", &W::lineSpacing);
    t.Field("material", &W::material);
    t.Field("shadowColor", &W::shadowColor);
    t.Field("shadowOffset", &W::shadowOffset);
}
