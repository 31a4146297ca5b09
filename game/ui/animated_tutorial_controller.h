#pragma once
// AnimatedTutorialController: the overlay that explains the controls on the first level. Two little
// scenes loop: a gun that fires and is thrown over a block by its recoil, and a gun that shoots an enemy,
// each with a finger tapping in time. The overlay cannot be dismissed for its first second; its control
// then removes it (and, when asked to, starts the level).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

class AnimatedTutorialController : public engine::Component {
public:
    // ---- The first scene: a gun that shoots and jumps over a block
    engine::Ref<engine::SceneObject> pistol;
    engine::Ref<engine::SceneObject> block;
    engine::Ref<engine::SceneObject> finger;
    engine::Ref<engine::SceneObject> glow;
    // ---- The second scene: a gun shooting an enemy
    engine::Ref<engine::SceneObject> shootpistol;
    engine::Ref<engine::SceneObject> shootenemy;
    engine::Ref<engine::SceneObject> shootfinger;
    engine::Ref<engine::SceneObject> shootglow;
    // Whether closing the overlay also starts the level (its control stands for the first tap).
    bool startLevelOnClose = false;

    float duration = 1.15f;
    float duration2 = 0.75f;
    float nonSkippableDuration = 1;
    bool cantSkip = true;
    bool direction = false;
    engine::Ref<engine::SceneObject> bullet;   // first child of `pistol`
    engine::Ref<engine::SceneObject> bullet2;  // first child of `shootpistol`

    void Start() override;
    // One shot of the first scene.
    void PistolShoot();
    // One shot of the second scene.
    void PistolShootEnemy();
    // Removes the overlay; ignored during its first second.
    void CloseTutorial();

private:
    // A copy of `original` flying `distance` along `direction` (in the overlay's space) as it fades out.
    // Copies that have faded are flown again: the overlay may wait in the menu for a long time.
    void FireCopyOf(engine::SceneObject& original, engine::Vec3 direction, float distance,
                    std::vector<engine::Ref<engine::SceneObject>>& copies);
    // One hop of the first scene's gun, from where it is when the hop starts.
    engine::Tween& JumpPistol(engine::Vec2 delta, float height, float time);

    std::vector<engine::Ref<engine::SceneObject>> bulletCopies_;
    std::vector<engine::Ref<engine::SceneObject>> bullet2Copies_;
    engine::Vec2 jumpStart_{0, 0};
    engine::Vec2 jumpDelta_{0, 0};
    float jumpHeight_ = 0;
};

}  // namespace game
