#include "game/core/haptic_manager.h"

#include "engine/core/engine.h"
#include "game/core/animation_manager.h"
#include "game/core/game_statics.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"

// The camera shake hook is filled by the camera rig of a running game scene.
RECOIL_GAME_STATIC_RESET {
    game::HapticManager::cameraShake = nullptr;
}

namespace game {

void HapticManager::Awake() {
    RootManager::hapticManager = this;
    isHapticSuitable = true;
}

void HapticManager::Start() {
    isHapticsEnabled = !PlayerPreferences::Instance().IsHapticMuted();
}

void HapticManager::OnDestroy() {
    if (RootManager::hapticManager.get() == this) RootManager::hapticManager = nullptr;
}

void HapticManager::Haptic(HapticKind hapticType, bool ignoreShake) {
    if (!isHapticSuitable) return;
    if (!ignoreShake && cameraShake) cameraShake(SHAKE_POWER, SHAKE_DURATION, SHAKE_SPEED);
    if (isHapticsEnabled) engine().Get<engine::Haptics>().Impact(hapticType);

    isHapticSuitable = false;
    engine::Ref<HapticManager> self(this);
    auto reopen = [self] {
        if (self) self->isHapticSuitable = true;
    };
    if (AnimationManager* anim = RootManager::animManager.get()) {
        anim->CallAfterNonScaled(reopen, HAPTIC_COOLDOWN);
    } else {
        // No scheduler in this scene: the call is this manager's own and ends with it.
        engine().Schedule(this, HAPTIC_COOLDOWN, engine::Clock::Real, reopen);
    }
}

}  // namespace game
