/*
 * Registers the level's fields and dresses a level with the current material set. SetupLevel
 * fetches the set, stores three of its materials, then applies them to the objects listed in the
 * fields and collects the renderers it found. The object lists must therefore be filled before it
 * runs.
 */
#include "game/play/level.h"

#include "engine/assets/registry.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/play/level_dressing.h"
#include "game/play/level_mats.h"

RECOIL_COMPONENT(game::Level, "Level", t) {
    t.Field("failZoneObjects", &game::Level::failZoneObjects);
    t.Field("platformObjects", &game::Level::platformObjects);
    t.Field("outlineObject", &game::Level::outlineObject);
    t.Field("backgroundObject", &game::Level::backgroundObject);
    t.Field("winZoneObject", &game::Level::winZoneObject);
    t.Field("playerPlatformObject", &game::Level::playerPlatformObject);
    t.Field("blackOutMats", &game::Level::blackOutMats);
    t.Field("wallMat", &game::Level::wallMat);
    t.Field("platformMat", &game::Level::platformMat);
    t.Field("backgroundMat", &game::Level::backgroundMat);
}

namespace game {

namespace {

// Returns null when there is no object or it has no renderer, so callers add only real renderers
// to blackOutMats.
engine::MeshRenderer* Dress(engine::SceneObject* object,
                            const std::shared_ptr<const engine::Material>& material) {
    if (!object) return nullptr;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (renderer) renderer->SetSharedMaterial(material);
    return renderer;
}

}  // namespace

void Level::SetupLevel() {
    const LevelMats* mats = CurrentLevelMats("Level::SetupLevel");
    // Without a material set nothing changes at all, and the root collider below is not added
    // either.
    if (!mats) return;
    wallMat = mats->aroundWallsMat;
    platformMat = mats->platformNoOutlineMat;
    backgroundMat = mats->backgroundMat;

    if (engine::SceneObject* outline = outlineObject.get()) {
        int layer = engine::Layers::NameToLayer("OuterWall");
        // A negative number means the layer name is unknown; the outline then keeps its layer.
        if (layer >= 0) outline->SetLayer(layer);
        if (auto* r = Dress(outline, wallMat)) blackOutMats.emplace_back(r);
    }
    if (auto* r = Dress(backgroundObject.get(), backgroundMat)) blackOutMats.emplace_back(r);
    for (const auto& platform : platformObjects) {
        if (auto* r = Dress(platform.get(), platformMat)) blackOutMats.emplace_back(r);
    }

    // The root's own mesh, when it has one, collides too.
    auto* filter = object().GetComponent<engine::MeshFilter>();
    // An existing collider is left alone. Otherwise the submeshes are joined into one index list,
    // which works because they index the same vertices: {0, 1, 2} and {2, 1, 3} become {0, 1, 2,
    // 2, 1, 3}.
    if (filter && filter->sharedMesh() && !object().GetComponent<engine::MeshCollider>()) {
        const engine::Mesh& mesh = *filter->sharedMesh();
        std::vector<int> triangles;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            for (std::uint32_t i : mesh.triangles(s)) triangles.push_back(static_cast<int>(i));
        }
        auto* collider = object().AddComponent<engine::MeshCollider>();
        collider->SetMesh(mesh.vertices(), std::move(triangles));
    }
}

}  // namespace game
