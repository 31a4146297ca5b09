/*
 * Holds a rope and its helper objects in place until a shot cuts it, then slices it and lets its
 * weight drop. Start records the local poses, Update writes them back each frame, and CutBy ends
 * that by setting isCut, which also makes the cut happen once. FindIn leads from a struck object's
 * parent to the rope to cut.
 */
#include "game/combat/rope_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/body.h"
#include "game/combat/weight_controller.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

namespace {

constexpr float CUT_VFX_DURATION = 1;

}  // namespace

void RopeController::Start() {
    // The slicing body is looked up here, so a cut made before Start would slice only if the
    // template had already linked one.
    shatterBody = GetComponent<engine::Fracturable>();
    ropeLocalPos = transform().localPosition();
    ropeLocalQuaternion = transform().localRotation();
    if (slowMoStarterObject) {
        slowMoStarterLocalPos = slowMoStarterObject->transform().localPosition();
        slowMoStarterLocalQuaternion = slowMoStarterObject->transform().localRotation();
    }
    if (bladeObject) {
        bladeLocalPos = bladeObject->transform().localPosition();
        bladeLocalQuaternion = bladeObject->transform().localRotation();
    }
    if (tutorialText) tutorialText->SetActive(true);
}

// Physics or a hit may move these objects during a frame; rewriting the recorded local poses
// undoes that. After the cut it must stop, or the rope would be pulled back to its old pose
// instead of falling.
void RopeController::Update() {
    if (isCut) return;
    transform().SetLocalPosition(ropeLocalPos);
    transform().SetLocalRotation(ropeLocalQuaternion);
    if (slowMoStarterObject) {
        slowMoStarterObject->transform().SetLocalPosition(slowMoStarterLocalPos);
        slowMoStarterObject->transform().SetLocalRotation(slowMoStarterLocalQuaternion);
    }
    if (bladeObject) {
        bladeObject->transform().SetLocalPosition(bladeLocalPos);
        bladeObject->transform().SetLocalRotation(bladeLocalQuaternion);
    }
}

void RopeController::CutBy(engine::Vec3 point) {
    if (isCut) return;
    if (tutorialText) tutorialText->SetActive(false);
    // From here on Update leaves the pose alone and a second shot returns at the top, so the
    // weight gets just one WeightController.
    isCut = true;
    if (slowMoStarterObject) engine::Destroy(slowMoStarterObject.get());

    GameplayManager* gm = RootManager::gameplayManager.get();
    if (shatterBody) shatterBody->SetDynamic();
    if (bladeObject) {
        // The blade is inactive in the template, so it is switched on and moved to the shot's
        // point before SliceAt uses it, and destroyed only after the slice.
        bladeObject->SetActive(true);
        bladeObject->transform().SetPosition(point);
    }
    if (shatterBody) shatterBody->SliceAt(point, blade.get());
    if (bladeObject) engine::Destroy(bladeObject.get());
    if (gm) gm->SpawnVfx("HitVfx", point, CUT_VFX_DURATION);

    if (!weightObject) return;
    engine::SceneObject* world = gm ? gm->activeLevelWorld.get() : nullptr;
    // The weight leaves the rope's group for the level world, so it no longer follows the group's
    // transform; without a level world it gets no parent.
    weightObject->transform().SetParent(world ? &world->transform() : nullptr, true);
    if (auto* body = weightObject->GetComponent<engine::Body>()) body->SetKinematic(false);
    auto* weight = weightObject->AddComponent<WeightController>();
    // The rope's own position is recorded, not the weight's, as the place the hit distance is
    // judged from.
    weight->spawnPos = transform().position();
    weight->enemyHitRatio = WEIGHT_ENEMY_HIT_RATIO;
    weight->destroyOnHitEnemy = false;
}

// Looks at direct children only and returns the first rope in child order; a rope on the group
// itself or deeper down is not found.
RopeController* RopeController::FindIn(engine::SceneObject* group) {
    if (!group) return nullptr;
    for (engine::Transform* child : group->transform().children()) {
        if (auto* rope = child->object().GetComponent<RopeController>()) return rope;
    }
    return nullptr;
}

}  // namespace game

RECOIL_COMPONENT(game::RopeController, "RopeController", t) {
    using R = game::RopeController;
    t.Field("blade", &R::blade);
    t.Field("bladeObject", &R::bladeObject);
    t.Field("weightObject", &R::weightObject);
    t.Field("slowMoStarterObject", &R::slowMoStarterObject);
    t.Field("tutorialText", &R::tutorialText);
}
