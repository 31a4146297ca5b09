/*
 * Gives a sprite its own material and hides it at start, then on EndProgress fills the arc to 360
 * and shrinks the object before deactivating it.
 */
#include "game/ui/progress_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

RECOIL_COMPONENT(game::ProgressController, "ProgressController", t) {
    t.Field("spriteRenderer", &game::ProgressController::spriteRenderer);
}
RECOIL_METHOD(game::ProgressController, EndProgress);

namespace game {

void ProgressController::Start() {
    // The scale is zero as well as the object inactive, so whoever shows the arc has to scale it
    // up besides activating it.
    transform().SetLocalScale(engine::Vec3(0));
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        // A sprite with no material gets a copy of the default one, so fillMaterial is set
        // whenever there is a renderer.
        const engine::Material& shared =
            sprite->material ? *sprite->material : *engine::Material::DefaultSprite();
        fillMaterial = std::make_shared<engine::Material>(shared);
        sprite->material = fillMaterial;
    }
    object().SetActive(false);
}

void ProgressController::EndProgress() {
    if (!object().activeInHierarchy()) return;
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // The arc's tweens run on the renderer that draws the material.
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) tweens.KillTarget(sprite);
    if (fillMaterial) fillMaterial->SetFloat(ARC_PROPERTY, 360);
    // Older tweens on the object would compete with the shrink. They are killed before ScaleTo, so
    // the new tween is not among them.
    tweens.KillTarget(&object());
    engine::Ref<engine::SceneObject> self(&object());
    engine::ScaleTo(object(), 0, 0.25f).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace game
