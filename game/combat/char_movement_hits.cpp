// CharMovement: what a shot hits. The hitscan trace, the hit table by the tag of what was struck (shared
// with the rocket's blast), and the crushing of crushable cubes.
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/fx/fracturable.h"
#include "engine/loc/localization.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/targets/render_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/arena.h"
#include "game/combat/armor.h"
#include "game/combat/breakable_gold_controller.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_movement.h"
#include "game/combat/chest_controller.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/explosive_controller.h"
#include "game/combat/glass.h"
#include "game/combat/hit_damage.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/rope_controller.h"
#include "game/combat/target_controller.h"
#include "game/combat/weapon.h"
#include "game/combat/weight_controller.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float TRACER_FADE = 0.5f;
constexpr float DEBRIS_PUSH = 0.5f;
// A divisor, while the debris and armor factors multiply: with a hit force of 6, a fallable piece
// gets 6 / 1.5 = 4, and debris or armor gets 6 * 0.5 = 3.
constexpr float FALLABLE_PUSH_DIVISOR = 1.5f;
constexpr float ARMOR_PUSH = 0.5f;
constexpr float IMPACT_TWEEN = 0.25f;
constexpr float HIT_SOUND_DELAY = 0.1f;
constexpr float FLESH_SOUND_DELAY = 0.25f;
// A crushed cube is pushed out of the plane, in front of the level, and falls from there.
constexpr float CRUSHED_CUBE_Z = 1.5f;
constexpr float CUBE_FLASH = 0.25f;
// What a shot's effects last, and what a hit on a prop passes on.
constexpr float HIT_VFX_DURATION = 1;
constexpr int GOLD_AMOUNT = 90;
constexpr int GOLD_BURST_COUNT = 30;
constexpr float GOLD_BURST_TIME = 0.5f;
constexpr int CHEST_LOOT_MAX = 12;
constexpr float HEADSHOT_TEXT_RISE = 0.25f;
// A crushed cube's one coin.
constexpr float CUBE_COIN_FORCE = 1;

}  // namespace

// ---------------------------------------------------------------- the hitscan shot

bool CharMovement::InShotWindow(Vec3 muzzle, Vec3 point) const {
    // The window is a box around the muzzle, limits included, and z plays no part. A point 3 to
    // the left counts the same as one 3 to the right, because the absolute difference is compared.
    return std::fabs(muzzle.x - point.x) <= shootXDistance && std::fabs(muzzle.y - point.y) <= shootYDistance;
}

// One shot makes two passes: a sphere cast finds the first thing struck and sends it through the
// hit table, then a ray along the same line collects crushable cubes. The second pass also runs
// when the first finds nothing.
void CharMovement::TryHit() {
    if (!muzzleTransform) return;
    const engine::Transform& muzzle = muzzleTransform->transform();
    const Vec3 muzzlePos = muzzle.position();
    const Vec3 forward = muzzle.forward();

    // The tracer: a line from the muzzle that fades out in half a second.
    engine::LineRenderer* tracer = nullptr;
    if (bullet) {
        SceneObject* line =
            engine::Instantiate(bullet, Vec3(0, 0, 0), engine::Quat(1, 0, 0, 0), LevelWorld().get());
        tracer = line->GetComponent<engine::LineRenderer>();
        if (tracer) {
            if (tracer->positionCount() < 2) tracer->SetPositionCount(2);
            tracer->SetPosition(0, muzzlePos);
            // Both ends start at the muzzle, so the line has no length until endTracer() moves the
            // second point to where the shot stopped.
            tracer->SetPosition(1, muzzlePos);
            tracer->SetEnabled(true);
            tracer->startColor = Color(1, 1, 1, 1);
            tracer->endColor = Color(1, 1, 1, 1);
            // The fade outlasts this call, so its callback holds a Ref and tests it: the line may
            // already have been destroyed, for instance along with the level world it hangs under.
            engine::Ref<SceneObject> owner(line);
            engine::GradientTo(*tracer, Color(1, 1, 1, 0), Color(1, 1, 1, 0), TRACER_FADE)
                .OnComplete([owner] {
                    if (owner) engine::Destroy(owner.get());
                });
        } else {
            // Without a line renderer nothing would fade and so nothing would remove the object
            // later; it is destroyed at once and tracer stays null, which endTracer() accepts.
            engine::Destroy(line);
        }
    }
    auto endTracer = [&](Vec3 end) {
        if (tracer) tracer->SetPosition(1, end);
    };

    // The trace runs in the plane of play.
    const Vec3 origin(muzzlePos.x, muzzlePos.y, 0);
    // Dropping z keeps the trace in the plane even when the barrel is turned out of it. The tracer
    // still starts at the muzzle's real depth.
    const Vec3 direction(forward.x, forward.y, 0);
    auto& physics = engine().Get<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    if (physics.SphereCast(origin, rayRadius, direction, hit, shootDistance)) {
        const Vec3 p = hit.point;
        // Drawn before the window test, so a shot that is lost for distance still shows its line.
        endTracer(p);
        // Too far to the side or too high: the shot is lost, and so are the cubes behind it.
        if (!InShotWindow(muzzlePos, p)) return;
        // Read before the hit is handled, because HitSingleCollider() can retag or destroy the
        // struck object. A blocking object takes the hit itself but shields the cubes behind it.
        const bool blocked = hit.object->CompareTag("GunBlock");
        // A crushable cube struck first has no branch of its own in the hit table; it gets the
        // general hit effect here and is crushed by the second pass.
        HitSingleCollider(*hit.collider, p);
        if (blocked) return;
    } else {
        endTracer(muzzlePos + forward * HITSCAN_MISS_LENGTH);
    }

    // Every crushable cube along the trace is crushed, unless one of them lies outside the window.
    std::vector<engine::Collider*> cubes;
    for (const engine::RaycastHit& h : physics.RaycastAll(origin, direction, shootDistance)) {
        if (!h.object->CompareTag("Crushable")) continue;
        // Cubes are gathered first and crushed after the loop, so leaving here drops those already
        // collected too: with two cubes inside the window and a third outside, none is crushed.
        if (!InShotWindow(muzzlePos, h.point)) return;
        cubes.push_back(h.collider);
    }
    HitMultipleColliders(cubes);
    if (!cubes.empty()) HitFeedback::Haptic(HapticKind::LightImpact);
}

// ---------------------------------------------------------------- the hit table

void CharMovement::HitTarget(SceneObject& struck, CharMovement* shooter) {
    // The search goes up the hierarchy, so a collider on a child part of the target counts as a
    // hit on the target.
    auto* target = struck.GetComponentInParent<TargetController>();
    if (!target) return;
    target->OnHitBy(shooter);
    HitFeedback::Haptic(HapticKind::MediumImpact);
    if (CameraManager* cameras = RootManager::cameraManager.get())
        cameras->CameraShake(TARGET_SHAKE_POWER, TARGET_SHAKE_DURATION, TARGET_SHAKE_SPEED);
}

// Runs the first branch that matches the struck object's tag. Debris and enemies return early,
// which skips the shared hit effect at the end; the other branches fall through to it. The order
// matters: armor and enemy tags are tested before the arena fighter lookup, so an armor piece worn
// by a fighter is handled as armor.
void CharMovement::HitSingleCollider(engine::Collider& collider, Vec3 hitPoint) {
    SceneObject& struck = collider.object();
    // A copy, so the SetTag() calls below do not affect which branch is being run.
    const std::string tag = struck.tag();
    const Vec3 forward = muzzleForward();
    // With no weapon in hand the force is 0: the pushes vanish, but tags, sounds and effects still
    // apply.
    const float hitForce = weapon ? weapon->gunSettings.gunHitForce : 0;
    GameplayManager* gm = Gameplay();

    if (tag == "Debris") {
        HitFeedback::BodyOf(collider).AddVelocityChangeAtPosition(forward * hitForce * DEBRIS_PUSH, hitPoint);
        return;
    }
    if (tag == "Fallable") {
        // The new tag sends later hits to the debris branch, so the release and the impact tween
        // happen once per piece.
        struck.SetTag("Debris");
        if (auto* renderer = struck.GetComponent<engine::MeshRenderer>())
            engine::MaterialFloatTo(*renderer, "_TextureImpact", 1, IMPACT_TWEEN).From(0.0f);
        engine::Body& body = HitFeedback::BodyOf(collider);
        body.SetKinematic(false);
        body.AddVelocityChangeAtPosition(forward * hitForce / FALLABLE_PUSH_DIVISOR, hitPoint);
        // The freeze flag is added to the constraints already set, so the piece falls without
        // leaving its depth and keeps its other locks.
        body.SetConstraints(body.constraints | engine::Freeze::PositionZ);
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else if (tag == "BreakableGold") {
        if (auto* gold = struck.GetComponent<BreakableGoldController>())
            gold->OnHit(GOLD_AMOUNT, GOLD_BURST_COUNT, GOLD_BURST_TIME);
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else if (tag == "TreasureChest") {
        if (auto* chest = struck.GetComponent<ChestController>())
            chest->ChestOpen(true, CHEST_LOOT_MAX, false, 1);
        // Clearing the tag after opening keeps a second shot from opening the same chest again.
        struck.SetTag("Untagged");
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else if (tag == "EnemyProjectile") {
        engine::Destroy(&struck);
    } else if (tag == "Explosive") {
        // The tag is cleared before the explosion, so a hit that reaches this object again while
        // it is going off no longer finds an explosive.
        struck.SetTag("Untagged");
        if (auto* barrel = struck.GetComponent<ExplosiveController>()) barrel->Explode();
    } else if (tag == "Rope" || tag == "RopeSlowMoStarter") {
        // The rope is looked up from the struck segment's parent, so a hit on one segment can find
        // the controller of the whole group.
        CutRope(struck.parent(), hitPoint);
    } else if (tag == "Glass") {
        BreakGlass(struck);
    } else if (tag == "Enemy") {
        HitEnemy(collider, hitPoint);
        return;
    } else if (tag == "Armor") {
        HitFeedback::PlaySfxAfterRealSeconds("ArmorHit", HIT_SOUND_DELAY);
        if (gm) gm->SpawnText(engine::Localization::Get().Text("armor_text"), hitPoint);
        if (auto* armor = struck.GetComponent<Armor>()) {
            if (armor->attachedPart)
                armor->attachedPart->AddVelocityChangeAtPosition(forward * hitForce * ARMOR_PUSH, hitPoint);
        }
        // Fighters are looked up in arena mode alone. Outside it, or when no fighter is found,
        // target is null and the chain goes on to the tests below.
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else if (CharMovement* target = gm && gm->isArenaModeActive() ? StruckFighter(collider) : nullptr) {
        // A shot that meets the shooter's own collider does no damage, yet it has taken this
        // branch, so no miss sound follows.
        if (target != this) {
            const float roll = HitDamage::Roll(weapon ? weapon->gunSettings.damage : 0);
            const int damage = HitDamage::ForArenaFighter(HitDamage::ArenaRoll(Arena::DAMAGE), roll,
                                                          gm->dmgMultiplier, gm->arenaDmgMultiplier);
            target->OnGetHit(&object(), DeathType::EnemyBullet, damage, 7);
            HitFeedback::Haptic(HapticKind::MediumImpact);
            gm->SpawnVfx("BloodVfx", hitPoint, HIT_VFX_DURATION);
        }
    } else if (tag == "TriggerTarget") {
        HitTarget(struck, this);
    } else if (!gm || gm->slowMoType == SlowMoType::None) {
        HitFeedback::PlaySfxAfterRealSeconds("GunMiss", HIT_SOUND_DELAY);
    }
    if (gm) gm->SpawnVfx("HitVfx", hitPoint, HIT_VFX_DURATION);
}

// A fighter's coin magnet names its owner through a reference rather than by hierarchy. A magnet
// without the component or without an owner gives null, and the hit table then treats it as no
// fighter.
CharMovement* CharMovement::StruckFighter(engine::Collider& collider) {
    SceneObject& struck = collider.object();
    if (struck.CompareTag("CoinMagnet")) {
        auto* magnet = struck.GetComponent<CoinMagnet>();
        return magnet ? magnet->movement.get() : nullptr;
    }
    return struck.GetComponentInParent<CharMovement>();
}

void CharMovement::CutRope(SceneObject* group, Vec3 point) {
    RopeController* rope = RopeController::FindIn(group);
    // No rope found means no cut, sound or haptic; the hit table still shows its general effect.
    if (!rope) return;
    rope->CutBy(point);
    HitFeedback::PlaySfx("CutRope");
    HitFeedback::Haptic(HapticKind::MediumImpact);
}

void CharMovement::BreakGlass(SceneObject& pane) {
    // The two components are handled independently: sound and haptic depend on the fracturable
    // body, while the Glass component is told of the break either way.
    if (auto* body = pane.GetComponent<engine::Fracturable>()) {
        body->Demolish();
        HitFeedback::PlaySfx("GlassBreak");
        HitFeedback::Haptic(HapticKind::MediumImpact);
    }
    if (auto* glass = pane.GetComponent<Glass>()) glass->Breaked();
}

void CharMovement::HitEnemy(engine::Collider& collider, Vec3 hitPoint) {
    SceneObject& struck = collider.object();
    // Body parts refer to their enemy through EnemyPointer, which also carries the headshot flag
    // for that part.
    auto* pointer = struck.GetComponent<EnemyPointer>();
    Enemy* enemy = pointer ? pointer->pointTo.get() : nullptr;
    GameplayManager* gm = Gameplay();

    if (gm) {
        auto hole = gm->prefabs.find("BulletHit");
        // The hole is made a child of the struck part so that it moves with it. This happens
        // before the enemy test, so a part with no enemy behind it is still marked.
        if (hole != gm->prefabs.end() && hole->second)
            engine::Instantiate(hole->second, hitPoint, transform().rotation(), &struck);
    }
    if (!enemy) return;

    const bool head = pointer->isHeadShot;
    // Without a manager the multipliers default to 1.
    const int damage = HitDamage::ForEnemy(HitDamage::Roll(weapon ? weapon->gunSettings.damage : 0), head,
                                           enemy->isBoss, gm ? gm->enemyHeadshotMultiplier : 1,
                                           gm ? gm->bossHeadshotMultiplier : 1, gm ? gm->dmgMultiplier : 1);
    if (head) {
        HitFeedback::PlaySfx("HS");
        if (gm && enemy->hpBar)
            gm->SpawnText(engine::Localization::Get().Text("headshot_text"),
                          enemy->hpBar->transform().position() + Vec3(0, HEADSHOT_TEXT_RISE, 0));
        if (gm) gm->dmgCritText.Spawn(hitPoint, damage, engine::Ref<SceneObject>(&pointer->object()));
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else {
        if (gm) gm->dmgText.Spawn(hitPoint, damage, enemy->hip);
        HitFeedback::Haptic(HapticKind::LightImpact);
    }
    enemy->GotHit(damage);
    if (engine::Body* body = collider.attachedBody())
        body->AddVelocityChangeAtPosition(muzzleForward() * (weapon ? weapon->gunSettings.gunHitForce : 0),
                                          hitPoint);
    if (gm) gm->SpawnVfx("BloodVfx", hitPoint, HIT_VFX_DURATION);
    // The two sounds are staggered: in slow motion towards an enemy, the gun hit comes after 0.1
    // and the flesh sound after 0.25 real seconds.
    if (gm && gm->slowMoType == SlowMoType::ToEnemy)
        HitFeedback::PlaySfxAfterRealSeconds("HitFlesh", FLESH_SOUND_DELAY);
    HitFeedback::PlaySfxAfterRealSeconds("GunHit", HIT_SOUND_DELAY);
}

// ---------------------------------------------------------------- crushable cubes

void CharMovement::HitMultipleColliders(const std::vector<engine::Collider*>& colliders) {
    for (engine::Collider* c : colliders) {
        // The tag is tested again for each entry because CrushCube() changes it: if one cube
        // appears twice through two colliders, the second entry is skipped and it pays a single
        // coin.
        if (c && c->object().CompareTag("Crushable")) CrushCube(*c);
    }
}

void CharMovement::CrushCube(engine::Collider& cube) {
    SceneObject& block = cube.object();
    // Read before the cube is moved, so the coin appears where the cube stood.
    const Vec3 p = block.transform().position();
    if (GameplayManager* gm = RootManager::gameplayManager.get()) {
        gm->SpawnSmallCoins(p, 1, CUBE_COIN_FORCE);
        ++gm->breakedBlockCount;
    }
    block.transform().SetPosition({p.x, p.y, CRUSHED_CUBE_Z});
    if (auto* box = block.GetComponent<engine::BoxCollider>()) box->SetSize({1, 1, 1});
    // From here on the cube is ordinary debris: later shots push it, and the crush pass passes
    // over it.
    block.SetTag("Debris");
    if (auto* renderer = block.GetComponent<engine::MeshRenderer>()) {
        const Color current = renderer->material().color();
        // The cube's own colour is the end of the tween and white is its start, so it flashes and
        // settles back to how it looked.
        engine::MaterialColorTo(*renderer, "_BaseColor", current, CUBE_FLASH).From(Color(1, 1, 1, 1));
    }
    // The falling cube loads the bend walls it lands on.
    if (!block.GetComponent<WeightController>()) block.AddComponent<WeightController>();
    engine::Body& body = HitFeedback::BodyOf(cube);
    // Holds the cube at the depth set above while it falls.
    body.SetConstraints(body.constraints | engine::Freeze::PositionZ);
    body.continuousCollision = true;
}

}  // namespace game
