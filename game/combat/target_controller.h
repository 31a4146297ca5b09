#pragma once
// TargetController: an arena target (its collider is tagged "TriggerTarget"). Each hit takes one of
// its hit points and records who struck it; the target swings back and flashes green on a hit, and
// at 0 it is finished: the arena's done action runs once and the target plays its exit and goes.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/target_type.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class WorldText;
}  // namespace engine

namespace game {

class CharMovement;

class TargetController : public engine::Component {
public:
    // Material slots of targetRenderer that show the hit colour.
    static constexpr int HIT_SLOT_A = 0;
    static constexpr int HIT_SLOT_B = 2;
    static constexpr float SWING_DURATION = 0.4f;
    static constexpr float FLASH_DURATION = 0.35f;

    TargetType targetType = TargetType::WithHandles;
    int targetHp = 1;
    std::vector<engine::Ref<engine::SceneObject>> targetHandles;  // shown at start for WithHandles
    engine::Ref<engine::SceneObject> target;                      // the turning part of a JustTarget
    engine::Ref<engine::MeshRenderer> targetRenderer;
    engine::Ref<engine::WorldText> text;  // the hit points left; hidden for a one-hit target
    bool isDead = false;
    engine::Ref<CharMovement> hitOwner;  // who struck it last
    std::function<void()> actionOnDone;  // set by the arena; runs once when finished

    void Start() override;

    // One hit by `movement`.
    void OnHitBy(CharMovement* movement);

private:
    void Swing();
    void Exit();
    // Hit slots to `to` over the flash, from `from` when given (else from where they are).
    void FlashHitSlots(std::optional<engine::Color> from, engine::Color to);
    engine::Vec3 restEuler_{0, 0, 0};
};

}  // namespace game
