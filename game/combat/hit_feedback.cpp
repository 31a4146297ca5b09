/*
 * Forwards feedback requests to the scene's managers, looking each one up at the time of the call
 * and doing nothing when it is absent. BodyOf differs: it may add a component to the struck
 * object.
 */
#include "game/combat/hit_feedback.h"

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/root_manager.h"
#include "game/ui/gui_manager.h"

namespace game {

void HitFeedback::PlaySfx(std::string_view name) {
    if (auto* audio = RootManager::audioManager.get()) audio->PlaySfx(name);
}

void HitFeedback::PlaySfxAfterRealSeconds(std::string name, float seconds) {
    auto* scheduler = RootManager::animManager.get();
    if (!scheduler) return;
    // The lambda owns the name, since it runs after this function has returned. The audio manager
    // is looked up only when the sound is due.
    scheduler->CallAfterNonScaled([name = std::move(name)] { PlaySfx(name); }, seconds);
}

void HitFeedback::Haptic(HapticKind kind) {
    if (auto* haptics = RootManager::hapticManager.get()) haptics->Haptic(kind, false);
}

void HitFeedback::ScreenPulse(engine::Color color, float intensity, float duration) {
    if (auto* ui = RootManager::uiManager.get()) ui->Pulse(color, intensity, duration);
}

engine::Body& HitFeedback::BodyOf(engine::Collider& collider) {
    engine::Body* body = collider.attachedBody();
    // Added on the collider's own object, so the reference returned has a body behind it.
    if (!body) body = collider.object().AddComponent<engine::Body>();
    body->interpolate = true;
    return *body;
}

}  // namespace game
