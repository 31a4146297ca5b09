/*
 * Builds a closed room with targets inside the already loaded game scene and puts a playable
 * fighter in it. PracticeRoom::Start needs the GameplayManager for its materials and prefabs, then
 * fills in the manager's level, player and state fields, so the game code works with this room as
 * its level. The weapon name must be set on the component before Start runs. Box makes the walls,
 * platforms and targets, and the tag and the body added to each tell them apart.
 */
#include "tools/fighterdemo/practice_room.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/vcam/virtual_camera.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace tools {

namespace {

using engine::SceneObject;
using engine::Vec3;

std::shared_ptr<const engine::Material> Mat(const char* path) {
    return game::ResourceLoader::LoadMaterial(path);
}

SceneObject* Box(engine::Engine& e, SceneObject* parent, const char* name, const char* tag, Vec3 position,
                 Vec3 size, std::shared_ptr<const engine::Material> material, bool collider = true) {
    SceneObject* o = engine::CreatePrimitive(engine::PrimitiveType::Cube, name, parent);
    (void)e;
    o->SetTag(tag);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(size);
    o->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    if (collider) o->AddComponent<engine::BoxCollider>();
    return o;
}

}  // namespace

void PracticeRoom::Start() {
    game::GameplayManager* gm = game::RootManager::gameplayManager.get();
    // Nothing has been created yet, so giving up here leaves the scene as it was.
    if (!gm || gm->levelMats.empty()) {
        engine::Log::Error("fighterdemo: the game scene has no GameplayManager with its registries");
        return;
    }
    engine::Engine& e = engine();
    SceneObject* world = e.CreateObject("PracticeRoom");
    gm->activeLevelWorld = world;
    const game::LevelMats& mats = gm->levelMats[0];

    // The room: outer walls, a back wall behind the plane of play, a few platforms.
    const int outerWall = engine::Layers::NameToLayer("OuterWall");
    // The inner faces are at x = -5 and 5 and y = -8 and 12, a space 10 wide and 20 high. The side
    // walls run from -9 to 13, which closes the corners.
    for (auto [position, size] : {std::pair{Vec3(-5.5f, 2, 0), Vec3(1, 22, 2)},
                                  {Vec3(5.5f, 2, 0), Vec3(1, 22, 2)},
                                  {Vec3(0, -8.5f, 0), Vec3(12, 1, 2)},
                                  {Vec3(0, 12.5f, 0), Vec3(12, 1, 2)}}) {
        // Walls share the GunBlock tag with the platforms; the layer is what sets them apart.
        Box(e, world, "Wall", "GunBlock", position, size, mats.aroundWallsMat)->SetLayer(outerWall);
    }
    // Made without a collider, since it is scenery behind the plane of play.
    Box(e, world, "Background", "Untagged", {0, 2, -1.5f}, {12, 22, 0.2f}, mats.backgroundMat, false);
    Box(e, world, "StartPlatform", "GunBlock", {0, -6.2f, 0}, {2.2f, 0.4f, 1.5f}, mats.platformNoOutlineMat);
    Box(e, world, "PlatformLeft", "GunBlock", {-3.2f, 0.5f, 0}, {2.5f, 0.4f, 1.5f},
        mats.platformNoOutlineMat);
    Box(e, world, "PlatformRight", "GunBlock", {3.2f, 4.5f, 0}, {2.5f, 0.4f, 1.5f},
        mats.platformNoOutlineMat);

    // Things to shoot: a pane of glass, a column of crushable cubes, loose crates and a block that falls.
    SceneObject* glass =
        Box(e, world, "Glass", "Glass", {3.2f, -1.5f, 0}, {0.3f, 3, 1}, Mat("Mats-Shader/Common/Ice"));
    // Kinematic, so the pane hangs in place without support.
    glass->AddComponent<engine::Body>()->isKinematic = true;
    auto* pane = glass->AddComponent<engine::Fracturable>();
    pane->simulation = engine::FractureSimulation::Kinematic;
    pane->cellsX = 1;
    pane->cellsY = 5;
    // Spaced 0.62 for cubes of 0.6, which leaves a gap of 0.02 so that neighbours don't touch.
    for (int i = 0; i < 6; ++i)
        Box(e, world, "Cube", "Crushable", {-3.2f, 1.2f + 0.62f * i, 0}, {0.6f, 0.6f, 0.6f},
            Mat("Mats-Shader/Common/Gold"));
    for (int i = 0; i < 3; ++i) {
        // The platform's top is at 4.7 and the crates' undersides at 4.9, so they drop 0.2 and
        // settle on it.
        SceneObject* crate = Box(e, world, "Crate", "Debris", {2.6f + 0.7f * i, 5.2f, 0}, {0.6f, 0.6f, 0.6f},
                                 Mat("Mats-Shader/Common/Wood"));
        crate->AddComponent<engine::Body>()->constraints = engine::Freeze::PositionZ;
    }
    SceneObject* block =
        Box(e, world, "Block", "Fallable", {0, 8, 0}, {1.6f, 0.6f, 0.8f}, Mat("Mats-Shader/Common/Red"));
    // Gravity doesn't move a kinematic body, so the block stays up until something changes that.
    block->AddComponent<engine::Body>()->isKinematic = true;

    // The fighter, on its start platform.
    SceneObject* player = engine::Instantiate(gm->prefabs.at("Player"), {0, -5.4f, 0},
                                              engine::AngleAxis(90, engine::kUp), world);
    auto* fighter = player->GetComponent<game::CharMovement>();
    fighter->magazineCount = 4;
    for (int kind = 0; kind < game::WEAPON_TYPE_COUNT; ++kind) {
        auto type = static_cast<game::WeaponType>(kind);
        // Compares the requested name with each type's name. An unknown name matches none, and the
        // fighter keeps whatever weapon it came with.
        if (game::WeaponTypeName(type) == weapon) fighter->SwitchWeaponTo(type);
    }
    if (!fighter->weapon) engine::Log::Error("fighterdemo: no weapon model for " + weapon);
    gm->player.movement = fighter;
    gm->player.gameObject = player;
    gm->player.rigidBody = fighter->rigidBody;
    gm->gameState = game::GameState::InGame;
    // Activated after the manager has its player references and its in-game state.
    fighter->isActive = true;

    // The level camera follows the fighter at the levelling lens size.
    if (SceneObject* cam = e.FindByName("Default")) {
        if (auto* vcam = cam->GetComponent<engine::VirtualCamera>()) {
            vcam->followTarget = player;
            vcam->orthographicSize = 6;
            vcam->followOffset = {0, 0, 20};
            // Jumps to the fighter once target, size and offset are set, so the view doesn't glide
            // in from elsewhere.
            vcam->SnapToTarget();
        }
    }
}

}  // namespace tools
