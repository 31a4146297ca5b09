#pragma once
// Fire-and-forget feedback shared by the fighter's shots and its bullets: sound effects (at once or
// after a moment of real time), haptic pulses, screen pulses, and the body a struck collider is pushed
// through.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/haptic_manager.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace game {

struct HitFeedback {
    // Nothing happens without the scene's audio or haptic manager.
    static void PlaySfx(std::string_view name);
    static void PlaySfxAfterRealSeconds(std::string name, float seconds);
    static void Haptic(HapticKind kind);
    // A full-screen colour pulse over the play (nothing without the screens).
    static void ScreenPulse(engine::Color color, float intensity, float duration);
    // The struck collider's body; one is added when it has none (pushes and falls need one). Either
    // way it is interpolated from now on: it is about to move, often in slow motion.
    static engine::Body& BodyOf(engine::Collider& collider);
};

}  // namespace game
