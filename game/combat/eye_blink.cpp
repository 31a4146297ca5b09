/*
 * Blinks both eyes by squashing their height, with each blink scheduling the next.
 */
#include "game/combat/eye_blink.h"

#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace game {

void EyeBlink::Start() {
    Invoke("Blink", FIRST_BLINK_DELAY);
}

void EyeBlink::Blink() {
    for (engine::SceneObject* eye : {eye1.get(), eye2.get()}) {
        if (!eye) continue;
        // Two Yoyo loops close and reopen the eye in 0.4 s, well inside the shortest gap of 1 s.
        engine::ScaleY(*eye, CLOSED_SCALE_Y, CLOSE_DURATION).SetLoops(2, engine::LoopType::Yoyo);
    }
    // The integer upper bound is exclusive, hence the + 1.
    Invoke("Blink", static_cast<float>(engine::Random::Range(MIN_GAP, MAX_GAP + 1)));
}

}  // namespace game

RECOIL_COMPONENT(game::EyeBlink, "EyeBlink", t) {
    t.Field("eye1", &game::EyeBlink::eye1);
    t.Field("eye2", &game::EyeBlink::eye2);
}
// Lets Invoke find Blink by its name.
RECOIL_METHOD(game::EyeBlink, Blink);
