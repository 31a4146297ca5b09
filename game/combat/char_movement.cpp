/*
 * Drives one fighter from creation to death or victory. Each frame the labels and bars are moved
 * to the fighter first, then the player's tap is handled, then the aim is tested for slow motion;
 * each physics step removes motion out of the plane and straightens the body. Triggers feed a tag
 * table that ends in pick-ups, jumps, hits, death or victory, and hits lead through the hit-point
 * bars to either recovery or Die. The isDead, isRecovering and hasWon flags gate these paths, and
 * the slow-motion searches read the muzzle, the ammunition count and the window that was set
 * earlier in the same frame.
 */
#include "game/combat/char_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/loc/localization.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/combat/arena.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_equipment.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/collectible_power_up.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/collectible_weapon.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/projectile.h"
#include "game/combat/weapon.h"
#include "game/combat/weight_controller.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/pelko_extensions.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/pill_hp_bar_controller.h"

namespace game {

using engine::Color;
using engine::Freeze;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Offsets of what follows the fighter by position, from the fighter (or from the display's reference
// height, which rises over each bar shown above the fighter).
constexpr float STATUS_TEXT_DROP = 1;
constexpr float HP_BAR_RISE = 1.15f;
constexpr float HP_BAR_REFERENCE_RISE = 0.75f;
constexpr float PILL_BAR_REFERENCE_RISE = 0.625f;
constexpr float AMMO_DISPLAY_RISE = 1;
// A fighter this far off the plane is put back on it.
constexpr float PLANE_TOLERANCE = 0.0015f;
// Share of the way to the upright spin turned per second.
constexpr float ORIENTATION_RATE = 5;
constexpr float LASER_LENGTH = 50;
// Coin magnet radius in arena matches.
constexpr float ARENA_PLAYER_MAGNET_RADIUS = 0.2f;
constexpr float ARENA_OPPONENT_MAGNET_RADIUS = 0.3f;
// Trap and tag-less projectile damage: a share of the maximum hit points, to a multiple of 10.
constexpr float TRAP_DAMAGE_DIVISOR = 3.7f;
// Speed of the push away from a trap or an enemy projectile, used by KnockBack as a velocity
// change.
constexpr float HIT_FORCE_MULTIPLIER = 7;
// Revive heights over the place of death.
constexpr float TRAP_REVIVE_RISE = 2;
constexpr float FAIL_ZONE_REVIVE_RISE = 6;
constexpr float DEATH_ANGULAR_DRAG = 10;
constexpr float DEATH_DRAG = 20;
constexpr float NORMAL_DRAG = 0.5f;
constexpr float NORMAL_ANGULAR_DRAG = 0.05f;
constexpr float JUMP_KEPT_SPEED = 0.2f;
constexpr float BONUS_EXIT_DRAG = 25;
constexpr float BONUS_EXIT_DELAY = 1.75f;
constexpr float GOO_ANGULAR_DRAG = 7;
constexpr float GOO_VFX_DURATION = 1.5f;
constexpr float HIT_VFX_DURATION = 1;
constexpr float BONUS_TEXT_SIZE = 4;
constexpr float BONUS_TEXT_DURATION = 1;
constexpr float BONUS_TEXT_OFFSET = 1.5f;
constexpr float GOO_DRAG_FACTOR = 15;
constexpr float FLASH_COOLDOWN_EXTRA = 0.05f;
// Screen pulses: the intensity and the real seconds are the same number for each.
constexpr float HIT_PULSE = 0.5f;
constexpr float HEAL_PULSE = 0.75f;
constexpr float BONUS_EXIT_PULSE = 0.5f;
constexpr float HEAL_PERCENT = 25;
constexpr int HP_PER_LEVEL = 50;
// The brief freeze of a hit the fighter survives and of a fatal one (time scale multiplied, real seconds).
constexpr float HIT_TIME_STOP = 0.175f;
constexpr float HIT_TIME_STOP_DURATION = 0.2f;
constexpr float DEATH_TIME_STOP = 0.1f;
constexpr float DEATH_TIME_STOP_DURATION = 0.75f;
// Camera shakes of a hit the fighter survives and of one that kills the player.
constexpr float HIT_SHAKE_POWER = 7;
constexpr float HIT_SHAKE_DURATION = 0.75f;
constexpr float HIT_SHAKE_SPEED = 5;
constexpr float DEATH_SHAKE_POWER = 9;
constexpr float DEATH_SHAKE_DURATION = 1.25f;
constexpr float DEATH_SHAKE_SPEED = 6;

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};

// Runs `action` after `seconds` of real time through the game's scheduler, while `self` lives.
void AfterRealSeconds(const engine::Ref<CharMovement>& self, float seconds, std::function<void()> action) {
    // Without a scheduler the action is dropped, not run at once.
    auto* scheduler = RootManager::animManager.get();
    if (!scheduler) return;
    scheduler->CallAfterNonScaled(
        [self, action = std::move(action)] {
            // Callers capture a plain `this` in their action, so this test is what keeps a
            // destroyed fighter from being touched when the delay runs out.
            if (self) action();
        },
        seconds);
}

bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

// ---------------------------------------------------------------- small queries

GameplayManager* CharMovement::Gameplay() const {
    // May be null; the queries below then answer false or an empty reference, and the other users
    // test the pointer themselves.
    return RootManager::gameplayManager.get();
}

bool CharMovement::InArena() const {
    GameplayManager* gm = Gameplay();
    return gm && gm->isArenaModeActive();
}

bool CharMovement::InSlowMotion() const {
    GameplayManager* gm = Gameplay();
    return gm && gm->isInSlowMo();
}

bool CharMovement::InPlay() const {
    GameplayManager* gm = Gameplay();
    return gm && gm->gameState == GameState::InGame;
}

engine::Ref<SceneObject> CharMovement::LevelWorld() const {
    GameplayManager* gm = Gameplay();
    return gm ? gm->activeLevelWorld : engine::Ref<SceneObject>();
}

Vec3 CharMovement::muzzleForward() const {
    return muzzleTransform ? muzzleTransform->transform().forward() : Vec3(0, 0, 0);
}

int CharMovement::TrapDamage() const {
    // With maxHp 250, 250 / 3.7 is about 67.6, which gives 70 damage.
    return PelkoExtensions::RoundToNearest(static_cast<float>(maxHp) / TRAP_DAMAGE_DIVISOR, 10);
}

// ---------------------------------------------------------------- creation

void CharMovement::Awake() {
    // Settled first because the arena magnet radius chosen at the end of this method depends on
    // it.
    isPlayer = object().CompareTag("Player");
    equipment = GetComponent<CharEquipment>();
    enemyAI = GetComponent<EnemyAI>();
    laserLineRenderer = GetComponent<engine::LineRenderer>();
    rigidBody = GetComponent<engine::Body>();

    // Hang on the vertical axis until the first tap.
    if (rigidBody) {
        // The template's constraints must be read before the next line replaces them; TapPerformed
        // puts them back.
        initialConstraints = rigidBody->constraints;
        rigidBody->SetConstraints(Freeze::PositionX | Freeze::PositionZ | Freeze::Rotation);
    }

    // Half-diagonal of the shot window plus a small margin, so a trace can reach the window's
    // corners: sqrt(4 * 4 + 5.5 * 5.5) is about 6.8, giving 6.9.
    shootDistance = std::sqrt(shootXDistance * shootXDistance + shootYDistance * shootYDistance) + 0.1f;
    // Taken from the larger vertical window (4.5) and the initial 3.7 horizontal one, which gives
    // about 5.93. It is not recomputed when UpdateSlowMoXDistance narrows the window;
    // InSlowMoWindow does the exact test afterwards.
    slowMoHitDistance =
        std::sqrt(slowMoXDistance * slowMoXDistance + slowMoUpYDistance * slowMoUpYDistance) + 0.1f;
    slowMoObjectTags = {"BreakableGold", "Crushable",        "Glass", "TreasureChest", "Explosive",
                        "Fallable",      "RopeSlowMoStarter"};

    if (!InArena()) {
        InitCameraAdjuster();
    } else if (coinMagnet) {
        if (auto* capsule = coinMagnet->GetComponent<engine::CapsuleCollider>())
            capsule->SetRadius(isPlayer ? ARENA_PLAYER_MAGNET_RADIUS : ARENA_OPPONENT_MAGNET_RADIUS);
    }
}

void CharMovement::InitCameraAdjuster() {
    engine::Ref<SceneObject> world = LevelWorld();
    SceneObject* follower = engine().CreateObject("CameraFollower", world.get());
    cameraAdjuster = follower->AddComponent<CameraAdjuster>();
}

void CharMovement::Start() {
    // The signed yaw is kept for readers, while spawnYaw_ holds the same turn as a quaternion for
    // KeepOrientation. A yaw of 270 is stored as -90, which is the same rotation.
    fixedY = GetInspectorEulerAngles().y;
    spawnYaw_ = engine::AngleAxis(fixedY, engine::kUp);

    // The labels and the coin magnet follow the fighter by position only (they do not spin with it),
    // so they leave its hierarchy; they face the level camera, which looks along -z.
    const Quat facingCamera = engine::AngleAxis(180, engine::kUp);
    engine::Ref<SceneObject> world = LevelWorld();
    auto detach = [&](SceneObject* follower, bool faceCamera) {
        if (!follower) return;
        if (world) follower->transform().SetParent(&world->transform(), true);
        if (faceCamera) follower->transform().SetRotation(facingCamera);
    };
    detach(gunStatusText ? &gunStatusText->object() : nullptr, true);
    detach(coinMagnet ? &coinMagnet->object() : nullptr, false);
    // The text's parent is detached, not the text, so that the whole ammunition display moves
    // together.
    detach(ammoText ? ammoText->object().parent() : nullptr, true);

    // Update draws the laser for the player alone, so another fighter's line would stay wherever
    // it was.
    if (!isPlayer && laserLineRenderer) laserLineRenderer->SetEnabled(false);
}

// ---------------------------------------------------------------- each frame

void CharMovement::Update() {
    // Runs before the play test, so labels and bars keep up with the fighter even while the game
    // is not in play.
    FollowFighter();
    if (isPlayer) UpdateLaser();
    if (!InPlay() || !muzzleTransform || isDead || !isActive) return;

    // A tap already used by the interface must not also fire the gun.
    if (isPlayer && engine().Get<engine::Input>().tapped() && !engine::UI::TapConsumedThisFrame())
        TapPerformed();
    KeepInPlane();

    if (equipment && weapon) {
        auto skin = equipment->GetEquippedItemFor(ItemType::WeaponSkin);
        if (skin && skin->skin == WeaponSkin::Galaxy) weapon->PosOffsetEffect();
    }

    if (!InArena()) {
        // Must come before the two searches, which read slowMoXDistance through InSlowMoWindow.
        // The enemy search goes before the object search, so when it starts slow motion and
        // records its target, the object search cannot start another in the same frame.
        UpdateSlowMoXDistance();
        TrySlowMotionToEnemy();
        TrySlowMotionToObjects();
        HandleSlowMoState();
    }
}

void CharMovement::FollowFighter() {
    if (isDead || !muzzleTransform) return;
    const Vec3 p = transform().position();
    if (coinMagnet) coinMagnet->transform().SetPosition(p);
    if (gunStatusText) gunStatusText->transform().SetPosition({p.x, p.y - STATUS_TEXT_DROP, p.z});
    // Reference height for whatever is stacked above the fighter. With no bar the ammunition
    // display sits at p.y + 1; with the hit-point bar at p.y + 1.75; with the pill bar as well at
    // p.y + 2.375.
    float h = p.y;
    if (playerHp) {
        playerHp->transform().SetPosition({p.x, p.y + HP_BAR_RISE, p.z});
        h = p.y + HP_BAR_REFERENCE_RISE;
    }
    // An inactive pill bar is neither moved nor counted in the height, so it leaves no gap under
    // the ammunition display.
    if (playerPillHp && playerPillHp->isActive) {
        playerPillHp->transform().SetPosition({p.x, h + HP_BAR_RISE, p.z});
        h += PILL_BAR_REFERENCE_RISE;
    }
    if (ammoText) {
        if (SceneObject* display = ammoText->object().parent())
            display->transform().SetPosition({p.x, h + AMMO_DISPLAY_RISE, p.z});
    }
}

void CharMovement::KeepInPlane() {
    Vec3 p = transform().position();
    // FixedUpdate clears the speed along z but not an offset already gained; this corrects the
    // offset. A z of 0.001 is left alone, a z of 0.002 is set back to 0.
    if (std::fabs(p.z) <= PLANE_TOLERANCE) return;
    p.z = 0;
    transform().SetPosition(p);
}

void CharMovement::UpdateLaser() {
    if (!laserLineRenderer || !muzzleTransform || isDead) return;
    // The laser is only a picture: where nothing is drawn (a headless game) its two casts, a good part
    // of a frame's queries, are left out.
    const auto* renderer = engine().FindService<engine::Renderer>();
    if (!renderer || !renderer->drawsPixels()) return;
    const Vec3 origin = muzzleTransform->transform().position();
    const Vec3 forward = muzzleForward();
    auto& physics = engine().Get<engine::PhysicsWorld>();

    // When nothing is struck, the laser ends 50 units ahead.
    Vec3 end = origin + forward * LASER_LENGTH;
    engine::RaycastHit sphereHit;
    if (physics.SphereCast(origin, rayRadius, forward, sphereHit, LASER_LENGTH)) {
        engine::RaycastHit rayHit;
        // The sphere finds what the thick aim touches, but its contact can lie up to rayRadius
        // beside the aim line. If the thin ray strikes an object with the same tag, its point is
        // used instead, as it lies exactly on the line. Only tags are compared, so the two casts
        // may have struck different objects.
        const bool rayHitSameTag = physics.Raycast(origin, forward, rayHit, LASER_LENGTH) &&
                                   rayHit.object->tag() == sphereHit.object->tag();
        end = rayHitSameTag ? rayHit.point : sphereHit.point;
    }
    if (laserPointerEnd) laserPointerEnd->transform().SetPosition(end);
    if (laserLineRenderer->positionCount() < 2) laserLineRenderer->SetPositionCount(2);
    laserLineRenderer->SetPosition(0, origin);
    laserLineRenderer->SetPosition(1, end);
}

// ---------------------------------------------------------------- each physics step

void CharMovement::FixedUpdate() {
    // A kinematic body is one frozen by slow motion or by victory; its velocities and rotation are
    // left as they are.
    if (!rigidBody || rigidBody->isKinematic) return;
    Vec3 v = rigidBody->velocity();
    // Gravity, recoil and collisions may act in the plane, but speed toward or away from the
    // camera is dropped at every step. KnockBack relies on this too, since its direction may have
    // a z part.
    v.z = 0;
    rigidBody->SetVelocity(v);
    // Keeps the spin about z and discards tumbling about the other two axes.
    rigidBody->SetAngularVelocity({0, 0, rigidBody->angularVelocity().z});
    KeepOrientation(engine().time().deltaTime);
}

// Turns the body toward the spawn yaw composed with a pure spin about world z, keeping its spin angle:
// whatever a collision did to the other two axes fades away and the gun stays flat to the camera.
void CharMovement::KeepOrientation(float dt) {
    const Quat current = rigidBody->rotation();
    const Vec3 up = current * engine::kUp;
    if (up.x * up.x + up.y * up.y < 1e-8f) return;  // lying along z: no spin angle to keep
    // Angle of the body's up vector measured from world up, counter-clockwise positive. An up
    // vector of (-1, 0, 0) gives atan2(1, 0), or 90 degrees.
    const float spin = std::atan2(-up.x, up.y);
    // The yaw is applied first and the spin second, about the world axis; swapping the factors
    // would tilt the spin axis along with the gun.
    const Quat target = glm::angleAxis(spin, Vec3(0, 0, 1)) * spawnYaw_;
    // A share of the remaining error is removed per step, so the correction slows as it nears the
    // target. A step of 0.02 s turns 10 percent of the way; the clamp keeps steps longer than 0.2
    // s from overshooting.
    const Quat next = glm::slerp(current, target, std::clamp(ORIENTATION_RATE * dt, 0.0f, 1.0f));
    // Skips writing the pose when the turn would be negligible.
    if (engine::AngleBetween(current, next) < 1e-4f) return;
    transform().SetPositionAndRotation(rigidBody->position(), next);
}

Vec3 CharMovement::GetInspectorEulerAngles() const {
    Vec3 e = transform().eulerAngles();
    if (e.y > 180) e.y -= 360;
    if (e.z > 180) e.z -= 360;
    const float a = e.x;
    // Euler x alone cannot tell a tilt of 80 from one of 100, so the up vector decides. Upside
    // down, 80 becomes 100 and 300 becomes -120; upright, 300 becomes -60 and 80 stays 80.
    const bool upsideDown = glm::dot(transform().up(), engine::kUp) < 0;
    if (upsideDown && (InRange(a, 0, 90) || InRange(a, 270, 360)))
        e.x = 180 - a;
    else if (!upsideDown && InRange(a, 270, 360))
        e.x = a - 360;
    return e;
}

// ---------------------------------------------------------------- the tap

void CharMovement::TapPerformed() {
    // The body is released even when the gun cannot fire at that moment, since this test does not
    // look at canShoot.
    if (!isPerformedFirstShot) {
        isPerformedFirstShot = true;
        if (rigidBody) rigidBody->SetConstraints(initialConstraints);
    }
    if (canShoot && rigidBody) {
        // Flipped only when the tap is accepted, so taps during a reload or the rate-of-fire pause
        // do not upset the alternation. Starting from false, the first accepted tap spins in the
        // positive direction.
        rotationSwitch = !rotationSwitch;
        GameplayManager* gm = Gameplay();
        float speed = weapon ? weapon->gunSettings.gunRotationSpeed : 0;
        if (gm) speed *= gm->rotationSpeedMultiplier;
        // InSlowMotion is true only when there is a manager, so `gm` needs no test here. Without
        // realistic physics the spin speed becomes 0 for this tap.
        if (InSlowMotion()) speed *= gm->isSlowMoPhysicsRealistic ? gm->slowMoWeaponSlowDownFactor : 0;
        // Clearing the old spin first makes the next line set an exact speed. With a speed of 10,
        // a gun turning at +10 ends at -10; without this line it would end at 0.
        rigidBody->SetAngularVelocity({0, 0, 0});
        rigidBody->AddAngularVelocityChange({0, 0, rotationSwitch ? speed : -speed});
    }
    // Called for every tap, including those that did not change the spin.
    PerformShooting();
}

// ---------------------------------------------------------------- slow-motion triggers

void CharMovement::UpdateSlowMoXDistance() {
    // The corridor follower leads the view in a shaft, so the window is wider there; elsewhere the
    // camera is centred on the fighter.
    const CameraAdjuster* follower = cameraAdjuster.get();
    const bool leads = follower && follower->isNewStyleActive && !follower->isHorizontalArea;
    slowMoXDistance = leads ? defaultSlowMoXDistance : centerCamSlowMoXDistance;
}

bool CharMovement::InSlowMoWindow(Vec3 muzzle, Vec3 target) const {
    if (std::fabs(muzzle.x - target.x) > slowMoXDistance) return false;
    // The window is taller for targets under the muzzle. With the muzzle at y 10, a target at 6 is
    // 4 away and inside the 4.5 window, while one at 14 is also 4 away but outside the 3 window.
    // Both limits are inclusive.
    const float window = target.y < muzzle.y ? slowMoUpYDistance : slowMoDownYDistance;
    return std::fabs(muzzle.y - target.y) <= window;
}

SceneObject* CharMovement::FindSlowMoEnemyTarget(Vec3* enemyCenter) const {
    GameplayManager* gm = Gameplay();
    // An empty magazine cannot start slow motion on an enemy, as there is no round to use the aim.
    if (!gm || !muzzleTransform || currentAmmo <= 0) return nullptr;
    const Vec3 m = muzzleTransform->transform().position();
    const Vec3 forward = muzzleForward();
    auto& physics = engine().Get<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    // Set once the cast has been made. It is delayed until an enemy lies in the window, so frames
    // with no enemy near cost no query.
    bool cast = false;
    bool hitSomething = false;
    for (const engine::Ref<Enemy>& enemy : gm->activeEnemies) {
        if (!enemy || enemy->isDead || !enemy->enemyCenterTransform) continue;
        const Vec3 c = enemy->enemyCenterTransform->transform().position();
        if (!InSlowMoWindow(m, c)) continue;
        // One cast serves every enemy of the frame: it only depends on the aim.
        if (!cast) {
            hitSomething = physics.SphereCast(m, rayRadius, forward, hit, slowMoHitDistance);
            cast = true;
        }
        // Only the first thing struck counts: a wall in front of an enemy ends the chance for this
        // frame.
        if (!hitSomething || !hit.object->CompareTag("Enemy")) continue;
        // The struck part must belong to the enemy whose centre passed the window test; otherwise
        // a far enemy in the line of fire could qualify through a near one off to the side.
        if (hit.object->GetComponentInParent<Enemy>() != enemy.get()) continue;
        // Written only on success, so callers must not read it after a null result.
        if (enemyCenter) *enemyCenter = c;
        return hit.object;
    }
    return nullptr;
}

SceneObject* CharMovement::FindSlowMoObjectTarget() const {
    if (!muzzleTransform) return nullptr;
    const Vec3 m = muzzleTransform->transform().position();
    auto& hits = aimHits_;
    if (engine().Get<engine::PhysicsWorld>().RaycastAll(m, muzzleForward(), hits, slowMoHitDistance) == 0)
        return nullptr;
    auto listed = [this](const SceneObject& o) {
        return std::find(slowMoObjectTags.begin(), slowMoObjectTags.end(), o.tag()) != slowMoObjectTags.end();
    };
    // Counts the listed objects along the whole trace, with any of the listed tags and whether or
    // not they lie in the window.
    const int count = static_cast<int>(std::count_if(
        hits.begin(), hits.end(), [&](const engine::RaycastHit& h) { return listed(*h.object); }));
    // The pointer has to be taken before the list is emptied on the next line. Only this first hit
    // can be the target; a listed object behind an unlisted one does not count.
    SceneObject* candidate = hits.front().object;
    hits.clear();
    if (count == 0 || !listed(*candidate)) return nullptr;
    // Nine listed objects on the trace are too few for a crushable cube, ten are enough. Other
    // tags need only the one.
    if (candidate->CompareTag("Crushable") && count < slowMoReqMinCubeCount) return nullptr;
    // A weight resting on a bend wall is not a target.
    if (auto* weight = candidate->GetComponent<WeightController>(); weight && weight->wall) return nullptr;
    if (!InSlowMoWindow(m, candidate->transform().position())) return nullptr;
    return candidate;
}

void CharMovement::TrySlowMotionToEnemy() {
    GameplayManager* gm = Gameplay();
    Vec3 center;
    SceneObject* target = FindSlowMoEnemyTarget(&center);
    if (!target) {
        // Asks to end only the enemy kind, so slow motion started by an object is not the one
        // named here.
        if (gm) gm->TryStopSlowMotionMode(SlowMoType::ToEnemy, false);
        return;
    }
    if (slowMoCameraPos) {
        const Vec3 m = muzzleTransform->transform().position();
        // A zoom factor of 0 would divide by zero, so it counts as 1. With an enemy 4 units away
        // and a factor of 2, the camera point is placed 2 units ahead of the muzzle. It is moved
        // on every frame that has a target, not just at the start.
        const float zoom = gm && gm->zoomToTargetFactor != 0 ? gm->zoomToTargetFactor : 1.0f;
        slowMoCameraPos->transform().SetPosition(m + muzzleForward() * (glm::distance(m, center) / zoom));
    }
    // While a target is recorded no new start is requested, and a target is recorded only if the
    // manager accepted the start.
    if (gm && !activeSlowMoObject && gm->TryStartSlowMotionMode(SlowMoType::ToEnemy))
        activeSlowMoObject = target;
}

void CharMovement::TrySlowMotionToObjects() {
    GameplayManager* gm = Gameplay();
    if (!gm) return;
    SceneObject* target = FindSlowMoObjectTarget();
    if (!target) {
        gm->TryStopSlowMotionMode(SlowMoType::ToObject, false);
        return;
    }
    if (!activeSlowMoObject && gm->TryStartSlowMotionMode(SlowMoType::ToObject)) activeSlowMoObject = target;
}

void CharMovement::HandleSlowMoState() {
    GameplayManager* gm = Gameplay();
    if (!gm || !muzzleTransform) return;
    if (gm->isInSlowMo() && !gm->isInMiniSlowMo) {
        // Tested before the time is added, so slow motion ends on the frame after the sum passes
        // the limit. Mini slow motion does not advance the timer.
        if (slowMoExitTimer > slowMoIdleExitTime) {
            slowMoExitTimer = 0;
            gm->TryStopSlowMotionMode(SlowMoType::None, true);
        } else {
            // Real time, because scaled time would stretch the limit by as much as the game is
            // slowed.
            slowMoExitTimer += engine().time().unscaledDeltaTime;
        }
    }
    // Checked on every frame, not just during full slow motion, and measured from the muzzle, not
    // from the fighter's centre.
    const std::size_t near = engine().Get<engine::PhysicsWorld>().OverlapSphere(
        muzzleTransform->transform().position(), projectileCheckDistance, nearMuzzle_,
        engine::Layers::GetMask({"Projectile"}));
    nearMuzzle_.clear();
    if (near > 0) {
        slowMoExitTimer = 0;
        gm->TryStopSlowMotionMode(SlowMoType::None, true);
    }
}

// ---------------------------------------------------------------- triggers

void CharMovement::OnTriggerEnter(engine::Collider& other) {
    // A trigger entered while dead or out of play is not recorded, and is not handled later unless
    // it is entered again.
    if (isDead || !InPlay()) return;
    SceneObject& entered = other.object();
    // Repeated enter events from the same object are handled once until it is left. Only the
    // latest object is remembered: entering B after A makes A count as new again.
    if (activeTriggerObject == &entered) return;
    activeTriggerObject = &entered;
    HandleTrigger(entered);
}

void CharMovement::OnTriggerExit(engine::Collider& other) {
    SceneObject& left = other.object();
    // Leaving an older trigger must not forget the current one: after entering A and then B,
    // leaving A keeps B recorded.
    if (activeTriggerObject == &left) activeTriggerObject = nullptr;
    if (left.CompareTag("Goo")) ResetRbProperties();
}

// The tests run one after another on the same tag. Several branches call Destroy and then go on
// using `entered` or its tag, so this method counts on the object outliving that call.
void CharMovement::HandleTrigger(SceneObject& entered) {
    const std::string& tag = entered.tag();
    GameplayManager* gm = Gameplay();
    if (tag == "CollectibleWeapon") {
        if (auto* pickup = entered.GetComponent<CollectibleWeapon>(); pickup && gm)
            gm->SwitchPlayerWeaponTo(pickup->weapon);
        engine::Destroy(&entered);
    }
    if (tag == "CollectibleUpgrade") {
        if (auto* pickup = entered.GetComponent<CollectibleUpgrade>()) pickup->Collected();
    }
    // The push follows the pad's own up direction, so a tilted pad throws the fighter sideways.
    if (tag == "Jumper" || tag == "FailZoneJumper") Jump(entered.transform().up(), 1);
    if (tag == "FailZone") Die(DeathType::FailZone);
    if (tag == "Trap") OnGetHit(&entered, DeathType::HpOutByTrap, TrapDamage(), HIT_FORCE_MULTIPLIER);
    if (tag == "CollectiblePowerUp") {
        if (auto* powerUp = entered.GetComponent<CollectiblePowerUp>()) powerUp->CollectedBy(this);
    }
    Arena* arena = Gameplay() ? Gameplay()->arena.get() : nullptr;
    if (tag == "CollectibleHP") {
        // One full bar is enough to leave the pick-up in place. A fighter with no bar is not
        // counted as full, so it does consume the pick-up.
        const bool full = (playerHp && playerHp->IsFullHp()) || (playerPillHp && playerPillHp->IsFullHp());
        if (full) return;
        // The arena is told before the object is destroyed, as it receives the object itself.
        if (arena) arena->PowerUpCollected(&entered);
        engine::Destroy(&entered);
        Heal();
    }
    if (tag == "CollectibleAmmo") {
        if (arena) arena->PowerUpCollected(&entered);
        engine::Destroy(&entered);
        AddMagazine(true);
    }
    if (tag == "EnemyProjectile") {
        auto* projectile = entered.GetComponent<Projectile>();
        // A projectile object without the component does the same damage as a trap.
        const int damage = projectile ? projectile->damage : TrapDamage();
        if (gm) gm->SpawnVfx("HitVfx", entered.transform().position(), HIT_VFX_DURATION);
        engine::Destroy(&entered);
        OnGetHit(&entered, DeathType::HpOutByProjectile, damage, HIT_FORCE_MULTIPLIER);
    }
    if (tag == "FinishLine") Win();
    if (tag == "BonusPortal") {
        if (GUIManager* ui = RootManager::uiManager.get()) ui->PopUpBonus();
        engine::Destroy(&entered);
    }
    if (tag == "BonusExit") {
        if (gm)
            gm->FloatingText(engine::Localization::Get().Text("bonus_completed_text"), std::nullopt,
                             BONUS_TEXT_SIZE, BONUS_TEXT_DURATION, 0, BONUS_TEXT_OFFSET, nullptr, false);
        HitFeedback::PlaySfx("LevelSuccess");
        HitFeedback::ScreenPulse(GREEN, BONUS_EXIT_PULSE, BONUS_EXIT_PULSE);
        if (rigidBody) {
            // Heavy drag brakes the fighter while the message shows; the delayed step below
            // restores the normal values just before leaving the bonus scene.
            rigidBody->drag = BONUS_EXIT_DRAG;
            rigidBody->angularDrag = BONUS_EXIT_DRAG;
        }
        if (weapon && weapon->trail) weapon->trail->SetActive(false);
        if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->CancelDamping();
        if (SceneObject* bonusLevel = engine().FindWithTag("BonusLevel")) {
            if (SceneObject* piston = bonusLevel->FindDescendant("piston"))
                engine::Tweens::Of(engine()).KillTarget(piston);
        }
        if (auto* scheduler = RootManager::animManager.get()) {
            engine::Ref<CharMovement> self(this);
            scheduler->CallAfter(
                [self] {
                    // The fighter may be gone when the delay ends, and the manager is looked up
                    // again for the same reason.
                    if (!self) return;
                    self->ResetRbProperties();
                    if (GameplayManager* gm = RootManager::gameplayManager.get())
                        gm->ComeBackFromBonusScene();
                },
                BONUS_EXIT_DELAY);
        }
    }
    if (tag == "Goo") {
        HitFeedback::PlaySfx("Goo");
        if (gm) gm->SpawnVfx("GooSplat", entered.transform().position(), GOO_VFX_DURATION);
        if (rigidBody) {
            rigidBody->angularDrag = GOO_ANGULAR_DRAG;
            // The linear drag is multiplied while the angular drag is replaced: from the normal
            // 0.5 it becomes 7.5. OnTriggerExit restores both normal values.
            rigidBody->drag *= GOO_DRAG_FACTOR;
        }
    }
}

// ---------------------------------------------------------------- health

void CharMovement::OnGetHit(SceneObject* damagingObject, DeathType deathType, int damage,
                            float damagingForceMultiplier) {
    // This early return is what makes a surviving fighter immune during recovery and keeps a dead
    // one from being hit again.
    if (isRecovering || isDead) return;
    if (isPlayer) HitFeedback::ScreenPulse(RED, HIT_PULSE, HIT_PULSE);
    HitFeedback::PlaySfx(deathType == DeathType::EnemyBullet ? "GunHit" : "OnGetHit");

    LevelManager* levels = RootManager::levelManager.get();
    // A missing level manager counts as levelling mode.
    const bool leveling = !levels || levels->gameMode == GameMode::Leveling;
    // In levelling mode a fighter with no bar dies from a single hit whatever the damage. In other
    // modes such a fighter goes on below and survives.
    if (!playerHp && !playerPillHp && leveling) {
        HitFeedback::Haptic(HapticKind::MediumImpact);
        Die(deathType);
        return;
    }

    // The hit's own camera shake comes before the haptic pulse: the pulse's lighter shake would
    // otherwise hold the shake envelope and the hit's would be dropped.
    CameraManager* cameras = RootManager::cameraManager.get();
    // The order matters: the pill bar is touched only if the hit-point bar is absent or still has
    // points left. With both present, a hit that does not empty the first also counts against the
    // second.
    const bool emptied = (playerHp && playerHp->GetHit(damage)) || (playerPillHp && playerPillHp->OnGetHit());
    GameplayManager* gm = Gameplay();
    if (emptied) {
        Die(deathType);
        if (cameras && isPlayer)
            cameras->CameraShake(DEATH_SHAKE_POWER, DEATH_SHAKE_DURATION, DEATH_SHAKE_SPEED);
        HitFeedback::Haptic(HapticKind::MediumImpact);
        GunSkinFlash(WHITE, 1, 0.75f);
        if (gm) gm->TimeStopEffect(DEATH_TIME_STOP, DEATH_TIME_STOP_DURATION);
        return;
    }
    if (gm) gm->TryStopSlowMotionMode(std::nullopt, false);
    if (cameras) cameras->CameraShake(HIT_SHAKE_POWER, HIT_SHAKE_DURATION, HIT_SHAKE_SPEED);
    HitFeedback::Haptic(HapticKind::MediumImpact);

    GunSkinFlash(RED, 5, 0.075f);
    KnockBack(damagingObject, damagingForceMultiplier);
    // Recovery runs in real seconds, so the brief time stop below does not lengthen the immunity.
    isRecovering = true;
    AfterRealSeconds(engine::Ref<CharMovement>(this), getHitRecoveryDuration,
                     [this] { isRecovering = false; });
    if (gm && !InArena()) gm->TimeStopEffect(HIT_TIME_STOP, HIT_TIME_STOP_DURATION);
}

void CharMovement::KnockBack(SceneObject* damagingObject, float multiplier) {
    if (!rigidBody) return;
    // Stays zero when there is no damaging object or it sits at the same position, which leaves
    // just the upward lift and avoids dividing by zero. A trap directly to the left with a
    // multiplier of 7 changes the velocity by (7, 1.15, 0).
    Vec3 away(0, 0, 0);
    if (damagingObject) {
        const Vec3 d = transform().position() - damagingObject->transform().position();
        const float length = glm::length(d);
        if (length > 1e-5f) away = d / length;
    }
    rigidBody->AddVelocityChange(away * multiplier + engine::kUp * KNOCK_BACK_LIFT);
}

void CharMovement::Die(DeathType deathType) {
    if (isDead) return;
    // Set before anything else so that whatever the rest of this method triggers finds the fighter
    // already dead. It also stops taps, trigger handling and FollowFighter.
    isDead = true;
    if (laserLineRenderer) laserLineRenderer->SetEnabled(false);
    if (rigidBody) {
        rigidBody->angularDrag = DEATH_ANGULAR_DRAG;
        rigidBody->drag = DEATH_DRAG;
    }

    GameplayManager* gm = Gameplay();
    if (isPlayer && gm) {
        const Vec3 p = transform().position();
        // Sets where the player comes back. Dying at y 5 gives 7 after a trap or reset, 11 after a
        // fail zone and 5 after a projectile.
        switch (deathType) {
            case DeathType::HpOutByTrap:
            case DeathType::Reset:
                gm->deathPos = p + Vec3(0, TRAP_REVIVE_RISE, 0);
                break;
            case DeathType::FailZone:
                gm->deathPos = p + Vec3(0, FAIL_ZONE_REVIVE_RISE, 0);
                break;
            case DeathType::HpOutByProjectile:
                gm->deathPos = p;
                break;
            // These causes leave the previously stored position as it was.
            case DeathType::AmmoOut:
            case DeathType::EnemyBullet:
            case DeathType::Arena:
                break;
        }
    }

    if (playerHp) playerHp->object().SetActive(false);
    if (playerPillHp) playerPillHp->object().SetActive(false);
    if (ammoText) {
        if (SceneObject* display = ammoText->object().parent()) display->SetActive(false);
    }

    HitFeedback::PlaySfx("Broken");
    if (gm) gm->TryStopSlowMotionMode(std::nullopt, false);
    if (weapon) weapon->Disassemble();

    // The arena opponent's death starts the arena's looting instead.
    if (gm && (isPlayer || !InArena()))
        gm->PlayerLose();
    else if (Arena* arena = gm ? gm->arena.get() : nullptr)
        arena->StartLootingProcessOn(transform().position());
    if (isPlayer) GameplayManager::SendEvent("Death", ToString(deathType));
}

void CharMovement::Win() {
    if (isDead) return;
    if (laserLineRenderer) laserLineRenderer->SetEnabled(false);
    // Recorded as well as frozen, because SetSlowMoFreeze(false) would otherwise release the body
    // when slow motion ends after the win.
    hasWon = true;
    if (rigidBody) rigidBody->SetKinematic(true);
    if (GameplayManager* gm = Gameplay()) gm->PlayerWin();
}

void CharMovement::SetSlowMoFreeze(bool frozen) {
    slowMoFrozen_ = frozen;
    // The body is released only when neither reason holds: unfreezing after a win keeps it
    // kinematic.
    if (rigidBody) rigidBody->SetKinematic(slowMoFrozen_ || hasWon);
}

void CharMovement::Heal() {
    // The pulse and the sound are for the player alone; the flash and the refill below apply to
    // any fighter.
    if (isPlayer) {
        HitFeedback::ScreenPulse(GREEN, HEAL_PULSE, HEAL_PULSE);
        HitFeedback::PlaySfx("OnHeal");
    }
    GunSkinFlash(GREEN, 1, 0.5f);
    if (playerHp) playerHp->OnHeal(HEAL_PERCENT);
    if (playerPillHp) playerPillHp->OnHeal(false);
}

void CharMovement::Jump(Vec3 direction, float multiplier) {
    if (!rigidBody) return;
    // Cutting the old velocity to a fifth makes jumps nearly equal whatever the speed of arrival.
    // Falling at 10 onto a level pad gives -2 + 20 = 18 upwards; arriving at rest gives 20.
    rigidBody->SetVelocity(rigidBody->velocity() * JUMP_KEPT_SPEED);
    rigidBody->AddVelocityChange(direction * JUMP_SPEED * multiplier);
}

void CharMovement::GunSkinFlash(Color fromColor, int repeat, float duration) {
    if (isFlashOnCooldown) return;
    isFlashOnCooldown = true;
    // The pause is one `duration` plus 0.05 s, whatever `repeat` is: 0.5 gives 0.55 s. Flashes
    // requested meanwhile are dropped, not queued.
    AfterRealSeconds(engine::Ref<CharMovement>(this), duration + FLASH_COOLDOWN_EXTRA,
                     [this] { isFlashOnCooldown = false; });
    if (!weapon) return;
    const auto& parts = weapon->disassemblyParts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        auto* renderer = parts[i]->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        // The cached colour is preferred because the material may still hold a tint from an
        // earlier flash, which would then become the part's lasting colour. The current colour
        // serves only for parts beyond the end of the cache.
        const Color back = i < weapon->cachedDisassemblyPartColors.size()
                               ? weapon->cachedDisassemblyPartColors[i]
                               : renderer->material().color();
        PelkoExtensions::AnimateColorFrom(*renderer, back, fromColor, duration, repeat, false);
    }
}

void CharMovement::ResetRbProperties() {
    if (!rigidBody) return;
    rigidBody->drag = NORMAL_DRAG;
    rigidBody->angularDrag = NORMAL_ANGULAR_DRAG;
}

void CharMovement::UpdatePropertiesRegardingLevels(const SaveUpgradeStatus& upgradeStatus) {
    // Without a hit-point bar, or in the arena, both hpLevel and maxHp keep their values.
    if (!playerHp || InArena()) return;
    hpLevel = upgradeStatus.hpLevel;
    // Level 1 is the base: with defaultMaxHp 250, level 1 gives 250 and level 3 gives 350.
    // TrapDamage is a share of this value, so traps take more from an upgraded fighter: 90 at
    // level 3 against 70 at level 1.
    maxHp = defaultMaxHp + HP_PER_LEVEL * hpLevel - HP_PER_LEVEL;
    playerHp->UpdateMaxHp(maxHp, true);
}

}  // namespace game

RECOIL_COMPONENT(game::CharMovement, "CharMovement", t) {
    using C = game::CharMovement;
    // Ties each name to a member. The names are plain strings, separate from the C++ identifiers,
    // so renaming a member does not change them. Of the numeric settings only defaultMaxHp is
    // listed; the distances and times keep the values given in the class.
    t.Field("weapon", &C::weapon);
    t.Field("bullet", &C::bullet);
    t.Field("light", &C::light);
    t.Field("coinVfx", &C::coinVfx);
    t.Field("coinVfx2", &C::coinVfx2);
    t.Field("upgradedVfx", &C::upgradedVfx);
    t.Field("slowMoCameraPos", &C::slowMoCameraPos);
    t.Field("gunStatusText", &C::gunStatusText);
    t.Field("bulletPrefab", &C::bulletPrefab);
    t.Field("shotgunBulletPrefab", &C::shotgunBulletPrefab);
    t.Field("laserPointerEnd", &C::laserPointerEnd);
    t.Field("coinMagnet", &C::coinMagnet);
    t.Field("ammoText", &C::ammoText);
    t.Field("defaultMaxHp", &C::defaultMaxHp);
}
