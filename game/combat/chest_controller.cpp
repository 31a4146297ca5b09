/*
 * Grows the chest in from almost nothing, keeps it bobbing, then plays a timed opening that ends
 * in a burst of loot. Start leads to Appear, whose growth tween tags the chest as openable at its
 * end. ChestOpen runs once, guarded by isOpen, and clears the chest's running tweens before it
 * adds its own. The loot is not thrown by ChestOpen directly: BurstLoot runs from a tween callback
 * 0.76 seconds later, with the arguments carried along in a lambda. Callbacks hold a Ref and test
 * it, since the object may be gone by then.
 */
#include "game/combat/chest_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

using engine::Ease;
using engine::Vec3;

namespace {

// The appearance: from 1 % of the template's size, x and y grow faster than z; a tilted turn; then a
// bob and a slow turn back and forth for as long as the chest stays closed.
constexpr float APPEAR_START_SHARE = 0.01f;
constexpr float APPEAR_XY = 0.6f;
constexpr float APPEAR_Z = 0.75f;
constexpr Vec3 APPEAR_ROTATION{15, 60, 20};
constexpr float APPEAR_TURN = 0.55f;
// Just past APPEAR_Z (0.75) and APPEAR_TURN (0.55), so the idle turn does not compete with the
// appearance turn for the rotation.
constexpr float IDLE_DELAY = 0.76f;
constexpr float BOB = -0.3f;
constexpr float BOB_LEG = 1;
constexpr float IDLE_TURN = 60;
constexpr float IDLE_TURN_LEG = 2.5f;
// The opening.
constexpr float FLASH = 0.5f;
constexpr float MARKER_SHRINK = 0.3f;
constexpr float CENTRE_RISE = 0.3f;
constexpr float SQUASH_SCALE = 0.2f;
constexpr float SQUASH = 0.75f;
constexpr float SHAKE = 1;
constexpr float SHAKE_POSITION = 0.05f;
constexpr float SHAKE_ROTATION = 5;
constexpr int SHAKE_VIBRATO = 15;
constexpr float SHAKE_RANDOMNESS = 5;
constexpr float REGROW = 0.25f;
constexpr float TILT = 10;
constexpr float TILT_DURATION = 0.75f;
constexpr float LID_PEEK = 10;
constexpr float LID_PEEK_DURATION = 0.75f;
// Just past LID_PEEK_DURATION, so the first lid turn is over when the second begins. It also times
// the loot.
constexpr float LID_OPEN_DELAY = 0.76f;
constexpr float LID_OPEN = -65;
constexpr float LID_OPEN_DURATION = 0.5f;
// The loot.
constexpr float LOOT_RISE = 2;
// Items 0 to 4 pass the count test whatever is drawn, as the draw is never below this.
constexpr int LOOT_MIN = 5;
constexpr float LOOT_SPREAD = 0.3f;
constexpr float LOOT_AHEAD = 1.5f;
constexpr float LOOT_HOP_MIN = 1;
constexpr float LOOT_HOP_MAX = 2;
constexpr float LOOT_FLIGHT = 0.65f;
constexpr float LOOT_STAGGER = 0.15f;

}  // namespace

void ChestController::Start() {
    Appear();
}

void ChestController::Appear() {
    engine::SceneObject& chest = object();
    // A template scale of 0.3 starts at 0.003. The tweens below end at OPEN_SCALE itself, not at a
    // multiple of the start.
    chest.transform().SetLocalScale(chest.transform().localScale() * APPEAR_START_SHARE);
    engine::ScaleX(chest, OPEN_SCALE, APPEAR_XY).SetEase(Ease::OutBounce);
    engine::ScaleY(chest, OPEN_SCALE, APPEAR_XY).SetEase(Ease::OutBounce);
    engine::Ref<engine::SceneObject> self(&chest);
    // The z axis takes longest (0.75 against 0.6 seconds), so its end marks the chest as fully
    // grown and the tag is set there.
    engine::ScaleZ(chest, OPEN_SCALE, APPEAR_Z).SetEase(Ease::OutBounce).OnComplete([self] {
        if (self) self->SetTag("TreasureChest");
    });
    engine::RotateTo(chest, APPEAR_ROTATION, APPEAR_TURN).SetEase(Ease::OutBounce);
    engine::MoveLocalY(chest, BOB, BOB_LEG)
        .SetRelative()
        .SetDelay(IDLE_DELAY)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::RotateAroundLocalAxes(chest, {0, IDLE_TURN, 0}, IDLE_TURN_LEG)
        .SetDelay(IDLE_DELAY)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ChestController::ChestOpen(bool includeUpgrade, int maxCount, bool spreadRandom,
                                float spreadMultiplier) {
    // Later calls stop here, so the loot cannot burst twice from one chest.
    if (isOpen) return;
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("Treasure");
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);

    for (const auto& part : parts) {
        if (part) engine::MaterialFloatTo(*part, "_TextureImpact", 1, FLASH).From(0.0f);
    }
    isOpen = true;
    if (shoot) engine::ScaleTo(*shoot, 0.0f, MARKER_SHRINK);

    engine::SceneObject& chest = object();
    // The idle bob and turn loop without end and would go on moving the chest during the opening.
    // This must come before the tweens below, which have the same target and would be killed too.
    engine::Tweens::Of(engine()).KillTarget(&chest);

    engine::Ref<engine::ParticleSystem> glow = openGlow;
    engine::ScaleTo(chest, SQUASH_SCALE, SQUASH).OnComplete([glow] {
        if (glow) glow->Play();
    });
    engine::ShakePosition(chest, SHAKE, SHAKE_POSITION, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false);
    engine::ShakeRotation(chest, SHAKE, SHAKE_ROTATION, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false);
    // Waits out the squash, because both tweens write the scale: 0.3 to 0.2 in 0.75 seconds, then
    // back to 0.3 by 1.0.
    engine::ScaleTo(chest, OPEN_SCALE, REGROW).SetDelay(SQUASH).SetEase(Ease::OutBounce);
    engine::RotateAroundLocalAxes(chest, {0, 0, TILT}, TILT_DURATION).SetEase(Ease::InOutSine);

    // The parameters are copied into the lambda because ChestOpen has long returned when it runs.
    engine::Ref<ChestController> self(this);
    auto burst = [self, includeUpgrade, maxCount, spreadRandom, spreadMultiplier] {
        if (self) self->BurstLoot(includeUpgrade, maxCount, spreadRandom, spreadMultiplier);
    };
    if (chestTop) {
        engine::RotateAroundLocalAxes(*chestTop, {0, 0, LID_PEEK}, LID_PEEK_DURATION)
            .SetEase(Ease::OutBounce);
        engine::RotateAroundLocalAxes(*chestTop, {0, 0, LID_OPEN}, LID_OPEN_DURATION)
            .SetDelay(LID_OPEN_DELAY)
            .SetEase(Ease::OutBounce)
            .OnStart(burst);
    } else {
        // Without a lid the loot still comes out when the lid would have flown open.
        engine::Tweens::Of(engine())
            .NewSequence()
            .AppendInterval(LID_OPEN_DELAY)
            .AppendCallback(burst)
            .SetTarget(&chest);
    }
}

// Spawns the optional upgrade, then the loot items, all from one point above the chest. The
// upgrade comes before the loot check, so a chest without a loot template can still give one.
void ChestController::BurstLoot(bool includeUpgrade, int maxCount, bool spreadRandom,
                                float spreadMultiplier) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    const Vec3 chestPos = transform().position();
    // The opening's centre, 0.3 above the chest, raised by 2 for the burst.
    const Vec3 from = chestPos + Vec3(0, CENTRE_RISE + LOOT_RISE, 0);
    if (includeUpgrade && gm) gm->SpawnCollectibleUpgrade(from);
    if (!loot) return;

    Vec3 around = chestPos;
    if (!spreadRandom) {
        const Vec3 forward = transform().forward();
        // Only x and y of the facing are kept, so the landing centre stays in the plane of play. A
        // chest facing (0, -1, 0) drops its loot around a point 1.5 below itself.
        around += Vec3(forward.x, forward.y, 0) * LOOT_AHEAD;
    }
    engine::SceneObject* world = gm ? gm->activeLevelWorld.get() : nullptr;
    const engine::Quat rotation = loot->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0));
    for (int i = 0;; ++i) {
        // The count is drawn again before every item: a long burst has to keep winning the draw.
        if (i >= engine::Random::Range(LOOT_MIN, maxCount)) break;
        engine::SceneObject* item = engine::Instantiate(loot, from, rotation, world);
        const float v = engine::Random::Range(-LOOT_SPREAD, LOOT_SPREAD);
        const float u = engine::Random::Range(-LOOT_SPREAD, LOOT_SPREAD);
        // A spreadMultiplier of 2 widens the offsets from 0.3 to 0.6 either way. Landing z is 0
        // whatever the chest's own depth.
        const Vec3 landing(around.x + u * spreadMultiplier, around.y + v * spreadMultiplier, 0);
        // Items are all created at once but leave in turn: item 4 waits 0.6 seconds and lands at
        // 1.25.
        engine::JumpTo(*item, landing, engine::Random::Range(LOOT_HOP_MIN, LOOT_HOP_MAX), 1, LOOT_FLIGHT)
            .SetDelay(static_cast<float>(i) * LOOT_STAGGER);
    }
}

}  // namespace game

// isOpen is left out: it is running state that starts false and is set by ChestOpen.
RECOIL_COMPONENT(game::ChestController, "ChestController", t) {
    t.Field("chestTop", &game::ChestController::chestTop);
    t.Field("shoot", &game::ChestController::shoot);
    t.Field("openGlow", &game::ChestController::openGlow);
    t.Field("loot", &game::ChestController::loot);
    t.Field("parts", &game::ChestController::parts);
}
