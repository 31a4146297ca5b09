/*
 * Waits for the game's own first level, swaps it for a hand-built room, then plays a timed list of
 * prop reactions in it. Update drives this: it returns early until the gameplay manager has a
 * level world, calls Build once, and from the next frame on advances age_ and hands it to Act.
 * Build fills the handles that Act tests, so an empty handle turns its step into a no-op. Build
 * and Act use the manager without a null check, relying on the one in Update.
 */
#include "tools/propsdemo/prop_showroom.h"

#include <cstdlib>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/vcam/virtual_camera.h"
#include "game/combat/breakable_gold_controller.h"
#include "game/combat/char_movement.h"
#include "game/combat/chest_controller.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/enemy.h"
#include "game/combat/explosive_controller.h"
#include "game/combat/rope_controller.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace tools {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Builds a solid block from a scaled cube with a box collider of its own. The size is the full
// extent, so a block at y 1.4 with height 0.4 has its top at 1.6.
SceneObject* Box(SceneObject* parent, const char* name, Vec3 position, Vec3 size,
                 std::shared_ptr<const engine::Material> material, const char* tag = "GunBlock") {
    SceneObject* o = engine::CreatePrimitive(engine::PrimitiveType::Cube, name, parent);
    o->SetTag(tag);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(size);
    o->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    o->AddComponent<engine::BoxCollider>();
    return o;
}

SceneObject* Place(SceneObject* world, const char* path, Vec3 position) {
    auto tmpl = engine::Assets::Get().LoadTemplate(path);
    return engine::Instantiate(tmpl, position, tmpl->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
                               world);
}

game::GameplayManager* Gameplay() {
    return game::RootManager::gameplayManager.get();
}

}  // namespace

void PropShowroom::Update() {
    game::GameplayManager* gm = Gameplay();
    if (!gm) return;
    if (!built_) {
        // The game builds its first level a frame after the scene starts; the room replaces it.
        if (!gm->activeLevelWorld) return;
        engine::Destroy(gm->activeLevelWorld.get());
        Build();
        built_ = true;
        return;
    }
    // The game's camera rig follows the player; the showroom keeps every camera on the whole room.
    for (engine::VirtualCamera* vcam : engine().FindComponents<engine::VirtualCamera>()) {
        vcam->followTarget = focus_;
        vcam->orthographicSize = 8.8f;
    }
    // Act runs before the freeze test below, so the steps due by the freeze time have been set off
    // when time stops. With short frames and a freeze at 1.3, the steps at 0.8 and 1.2 have run
    // and the chest at 1.4 has not.
    age_ += engine().time().deltaTime;
    Act(age_);
    // PROPSDEMO_FREEZE_AT=t stops the game's time at t seconds into the show, so that a screenshot taken
    // any number of frames later shows that moment.
    static const char* freezeAt = std::getenv("PROPSDEMO_FREEZE_AT");
    // Text that strtof cannot read counts as 0, which stops time on the first frame after the
    // build.
    if (freezeAt && age_ >= std::strtof(freezeAt, nullptr)) engine().SetTimeScale(0);
}

void PropShowroom::Build() {
    game::GameplayManager* gm = Gameplay();
    engine::Engine& e = engine();
    SceneObject* world = e.CreateObject("PropShowroom");
    world_ = world;
    gm->activeLevelWorld = world;
    const game::LevelMats& mats = gm->levelMats[0];
    const int outerWall = engine::Layers::NameToLayer("OuterWall");
    // The blocks are 2 thick and centred at 5.5 and 9.5 from the middle, so the inner faces lie
    // 4.5 and 8.5 away and leave an open area 9 wide and 17 tall.
    for (auto [position, size] : {std::pair{Vec3(-5.5f, 0, 0), Vec3(2, 20, 2)},
                                  {Vec3(5.5f, 0, 0), Vec3(2, 20, 2)},
                                  {Vec3(0, 9.5f, 0), Vec3(13, 2, 2)},
                                  {Vec3(0, -9.5f, 0), Vec3(13, 2, 2)}}) {
        Box(world, "Wall", position, size, mats.aroundWallsMat)->SetLayer(outerWall);
    }
    SceneObject* back = Box(world, "Background", {0, 0, -1.5f}, {13, 20, 1}, mats.backgroundMat, "Untagged");
    engine::Destroy(back->GetComponent<engine::BoxCollider>());
    auto platform = [&](const char* name, Vec3 at, float width) {
        Box(world, name, at, {width, 0.4f, 1.5f}, mats.platformNoOutlineMat);
    };
    // Things that stand on a platform are placed at its y plus 0.2: 1.4 gives 1.6 for the first
    // enemy or the jump pad, and -4.8 gives -4.6 for the second enemy or the spike trap. Move a
    // platform and they must move with it.
    platform("EnemyPlatform", {2.6f, 1.4f, 0}, 3);
    platform("BarrelPlatform", {2.8f, -4.8f, 0}, 3.4f);
    platform("GoldPlatform", {-3.2f, -5.4f, 0}, 2.6f);
    platform("StartPlatform", {0, -8.2f, 0}, 2);

    const char* room = std::getenv("PROPSDEMO_ROOM");
    // In the hazards room the prop handles stay empty, so the glass, cube, chest, barrel, gold and
    // rope steps in Act pass without effect, while the closing text still appears.
    if (room && std::string(room) == "hazards") {
        Place(world, "Prefabs/Props/JumpPad", {2.6f, 1.6f, 0});
        Place(world, "Prefabs/Props/SpikeTrap", {2.8f, -4.6f, 0});
        Place(world, "Prefabs/Props/GooPuddle", {-2, 3, 0});
        Place(world, "Prefabs/Props/RockCluster", {-3.2f, -5.2f, 0});
        Place(world, "Prefabs/Props/DirectionArrow", {0, 5, -0.9f});
        Place(world, "Prefabs/Props/FallableCrate", {-2.5f, -1, 0});
        Place(world, "Prefabs/Entities/BonusPortal", {2, -2, 0});
        Place(world, "Prefabs/Props/IcePane", {0, -4.5f, 0});
        Place(world, "Prefabs/Entities/BonusLoot", {-1.5f, 6, 0});
    } else {
        rope_ = Place(world, "Prefabs/Props/RopeWeight", {2.6f, 8.5f, 0});
        SceneObject* stack = Place(world, "Prefabs/Props/BendWallStack", {-2, 0, 0});
        // Only direct children tagged Crushable are kept, in child order, which is also the order
        // in which Act looks for the next cube to crush.
        for (engine::Transform* child : stack->transform().children())
            if (child->object().CompareTag("Crushable")) cubes_.emplace_back(&child->object());
        glass_ = Place(world, "Prefabs/Props/GlassPane", {-0.6f, -3.2f, 0});
        Place(world, "Prefabs/Props/GlassPane", {0.9f, -3.4f, 0});
        barrel_ = Place(world, "Prefabs/Props/ExplosiveBarrel", {3.6f, -4.0f, 0});
        gold_ = Place(world, "Prefabs/Props/GoldBlock", {-3.2f, -4.8f, 0});
        chest_ = Place(world, "Prefabs/Entities/TreasureChest", {0, 5.2f, 0});
        for (float x : {-1.2f, 0.0f, 1.2f}) Place(world, "Prefabs/Entities/Money", {x, -6.6f, 0});
        Place(world, "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeDamage", {3.6f, -7.5f, 0});
        Place(world, "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeHP", {2.1f, -7.5f, 0});
        Place(world, "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeReload", {-2.1f, -7.5f, 0});
        Place(world, "Prefabs/Entities/CollectibleWeapons/Shotgun", {-3.6f, -7.4f, 0});

        for (Vec3 at : {Vec3(2.6f, 1.6f, 0), Vec3(2.0f, -4.6f, 0)}) {
            if (game::Enemy* enemy = gm->SpawnEnemy(gm->enemyTypes[0][0], at)) enemy->SetupEnemy();
        }
    }

    SceneObject* player = engine::Instantiate(gm->prefabs.at("Player"), {0, -7.5f, 0},
                                              engine::AngleAxis(90, engine::kUp), world);
    auto* fighter = player->GetComponent<game::CharMovement>();
    fighter->SwitchWeaponTo(game::WeaponType::Pistol);
    // The manager's three player fields have to name the same fighter, so they are replaced
    // together, before the state changes to InGame.
    gm->player.movement = fighter;
    gm->player.gameObject = player;
    gm->player.rigidBody = fighter->rigidBody;
    gm->gameState = game::GameState::InGame;

    SceneObject* focus = e.CreateObject("CameraPoint", world);
    focus_ = focus;
    if (SceneObject* cam = e.FindByName("Default")) {
        if (auto* vcam = cam->GetComponent<engine::VirtualCamera>()) {
            vcam->followTarget = focus;
            vcam->orthographicSize = 8.8f;
            vcam->followOffset = {0, 0, 20};
            // Snapping comes last so that it acts on the new target and offset.
            vcam->SnapToTarget();
        }
    }
}

// Fires the steps whose time has come, with nextAct_ as a cursor that only moves forward, so each
// runs once. The table has to stay sorted by time, because the loop stops at the first entry not
// yet due. One long frame can run several: if t goes from 1.0 to 1.9, the steps at 1.2, 1.4 and
// 1.8 run in that order.
void PropShowroom::Act(float t) {
    // What each moment sets off, as the hit table would.
    struct Step {
        float at;
        int what;
    };
    static constexpr Step steps[] = {{0.8f, 0}, {1.2f, 1}, {1.4f, 2}, {1.8f, 1}, {2.0f, 3},
                                     {2.4f, 1}, {2.6f, 4}, {3.2f, 5}, {3.4f, 6}, {3.5f, 7}};
    game::GameplayManager* gm = Gameplay();
    while (nextAct_ < static_cast<int>(std::size(steps)) && t >= steps[nextAct_].at) {
        const int what = steps[nextAct_++].what;
        switch (what) {
            case 0:
                if (glass_) {
                    game::CharMovement::BreakGlass(*glass_);
                    gm->SpawnVfx("HitVfx", glass_->transform().position(), 1);
                }
                break;
            case 1:
                // Takes the first cube that still exists and is tagged Crushable. The break below
                // leaves this loop, so one step crushes at most one cube, and the table lists the
                // step three times.
                for (const auto& cube : cubes_) {
                    if (!cube || !cube->CompareTag("Crushable")) continue;
                    if (auto* collider = cube->GetComponent<engine::Collider>())
                        game::CharMovement::CrushCube(*collider);
                    break;
                }
                break;
            case 2:
                if (chest_) {
                    if (auto* chest = chest_->GetComponent<game::ChestController>())
                        chest->ChestOpen(true, 12, false, 1);
                    chest_->SetTag("Untagged");
                }
                break;
            case 3:
                if (barrel_) {
                    // Untagged before the blast, so whatever Explode runs at once no longer sees
                    // the barrel under its old tag.
                    barrel_->SetTag("Untagged");
                    if (auto* barrel = barrel_->GetComponent<game::ExplosiveController>()) barrel->Explode();
                }
                break;
            case 4:
                if (gold_) {
                    if (auto* gold = gold_->GetComponent<game::BreakableGoldController>())
                        gold->OnHit(90, 30, 0.5f);
                }
                break;
            case 5:
                if (rope_) {
                    if (auto* rope = game::RopeController::FindIn(rope_.get()))
                        rope->CutBy(rope->transform().position() + Vec3(0, 0.4f, 0));
                }
                break;
            case 6:
                // No handle is kept for this pickup, so the step depends on the object's name
                // matching the last part of the path used in Build; without a match nothing
                // happens.
                if (SceneObject* pickup = engine().FindByName("CollectibleUpgradeHP")) {
                    if (auto* upgrade = pickup->GetComponent<game::CollectibleUpgrade>())
                        upgrade->Collected();
                }
                break;
            case 7:
                gm->SpawnText("HEADSHOT!", {2.6f, 4.4f, 0});
                break;
            default:
                break;
        }
    }
}

}  // namespace tools
