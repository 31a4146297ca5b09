#pragma once
// CharMovement: the controller of one fighter, the player's or the arena opponent's. A fighter is a
// gun-shaped body that spins about the world z axis (the axis facing the camera) and is moved only by
// gravity, the recoil of its own shots, jump pads and knock-backs; it lives in the plane z = 0.
//
// Every tap that the fighter accepts reverses the spin and fires the held weapon. Until the first tap
// of a life the body can only move vertically. Outside arena matches the fighter also decides, every
// frame, when the play state should enter or leave slow motion (an aim at an enemy or at a breakable
// object). Pushes are instant velocity changes: mass plays no part.
//
// The operations are grouped by what they serve: the controller itself (char_movement.cpp), shooting,
// ammunition and reload (char_movement_shooting.cpp), and what a shot hits (char_movement_hits.cpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/body.h"
#include "engine/physics/raycast_hit.h"
#include "game/combat/death_type.h"
#include "game/combat/weapon_type.h"

namespace engine {
class Collider;
class Light;
class LineRenderer;
class ParticleSystem;
class SceneObject;
class Template;
class WorldText;
}  // namespace engine

namespace game {

class CameraAdjuster;
class CharEquipment;
class EnemyAI;
class CoinMagnet;
class GameplayManager;
class HPBarController;
class PillHPBarController;
class Weapon;
struct SaveUpgradeStatus;

class CharMovement : public engine::Component {
public:
    // ---- Fixed tuning (the constructor's values hold for the whole run)
    float shootYDistance = 5.5f;            // vertical half-height of the hitscan shot window
    float shootXDistance = 4;               // horizontal half-width of the hitscan shot window
    float shootDistance = 0;                // length of the hitscan traces (computed at creation)
    float rayRadius = 0.1f;                 // radius of the shot, laser and enemy slow-motion sphere casts
    float slowMoIdleExitTime = 1.5f;        // real seconds of full slow motion without a shot before it ends
    float projectileCheckDistance = 1;      // a projectile this close to the muzzle ends slow motion
    float slowMoUpYDistance = 4.5f;         // vertical trigger window when the muzzle is above the target
    float slowMoDownYDistance = 3;          // ... when it is level with or below the target
    float slowMoXDistance = 3.7f;           // horizontal trigger window in use this frame
    float defaultSlowMoXDistance = 3.7f;    // while the corridor camera leads outside a horizontal stretch
    float centerCamSlowMoXDistance = 2.1f;  // otherwise (the camera centred on the fighter)
    float slowMoHitDistance = 0;            // length of the slow-motion traces (computed at creation)
    int slowMoReqMinCubeCount = 10;  // listed objects a trace must cross before a crushable cube counts
    std::vector<std::string> slowMoObjectTags;  // tags that can start slow motion (filled at creation)
    float getHitRecoveryDuration = 0.5f;        // real seconds a fighter that survived a hit ignores hits

    // ---- Template references
    engine::Ref<Weapon> weapon;                      // the held weapon (replaced by every weapon switch)
    std::shared_ptr<const engine::Template> bullet;  // the hitscan tracer line
    engine::Ref<engine::Light> light;                // the muzzle flash
    engine::Ref<engine::ParticleSystem> coinVfx;     // coin pick-up
    engine::Ref<engine::ParticleSystem> coinVfx2;
    engine::Ref<engine::ParticleSystem> upgradedVfx;       // upgrade pick-up
    engine::Ref<engine::SceneObject> slowMoCameraPos;      // what the camera follows in enemy slow motion
    engine::Ref<engine::WorldText> gunStatusText;          // reload and ammunition messages under the fighter
    std::shared_ptr<const engine::Template> bulletPrefab;  // the ball
    std::shared_ptr<const engine::Template> shotgunBulletPrefab;  // the pellet
    engine::Ref<engine::SceneObject> laserPointerEnd;             // marker at the end of the aiming laser
    // The coin-attracting trigger (tagged "CoinMagnet"), a capsule; it leaves the fighter's body when
    // the fighter starts and follows it by position.
    engine::Ref<CoinMagnet> coinMagnet;
    engine::Ref<engine::WorldText> ammoText;  // its parent object is the ammunition display
    // The corridor camera follower ("CameraFollower" in the level world), made in levels only.
    engine::Ref<CameraAdjuster> cameraAdjuster;

    // ---- Run-time state
    int magazineCount = 0;  // spare magazines a weapon set-up gives (the level build writes it)
    int hpLevel = 1;        // hit-point upgrade level applied to this fighter
    int maxHp = 0;          // current maximum hit points
    int defaultMaxHp = 250;
    bool isPlayer = false;  // tagged "Player"
    engine::Ref<CharEquipment> equipment;
    engine::Ref<EnemyAI> enemyAI;                          // on the arena opponent only
    engine::Ref<engine::SceneObject> activeTriggerObject;  // the last trigger entered and not yet left
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<engine::LineRenderer> laserLineRenderer;
    bool rotationSwitch = false;                       // spin direction, flipped by every accepted tap
    engine::Ref<engine::SceneObject> muzzleTransform;  // the held weapon's muzzle; none before a weapon
    float fixedY = 0;                                  // yaw (degrees) when the fighter started
    bool isDead = false;
    bool isActive = false;  // input and slow-motion logic run only while set
    bool canShoot = true;   // false during the rate-of-fire pause and the reload
    int currentAmmo = 0;    // rounds left in the magazine
    int currentMag = 0;     // spare magazines
    engine::Freeze initialConstraints = engine::Freeze::None;  // the template's, restored by the first tap
    engine::Ref<HPBarController> playerHp;
    engine::Ref<PillHPBarController> playerPillHp;
    bool isPerformedFirstShot = false;  // false keeps the body hanging until the next tap
    bool isRecovering = false;
    bool isFlashOnCooldown = false;
    engine::Ref<engine::SceneObject> activeSlowMoObject;  // what started the running slow motion
    float slowMoExitTimer = 0;                            // real seconds of full slow motion since a shot
    bool canEnterSlowMo = true;
    bool isFirstShotCompleted = false;  // false: a shot pushes only upwards and costs nothing
    // Set by Win: the body stays kinematic whatever slow motion does afterwards.
    bool hasWon = false;

    // The muzzle's forward direction (zero without a weapon).
    engine::Vec3 muzzleForward() const;

    // ---- Engine callbacks
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // ---- The controller
    // One tap: releases the body on the first one, reverses the spin while the gun may fire, fires.
    void TapPerformed();
    // Kills the fighter once.
    void Die(DeathType deathType);
    // The fighter reached the finish.
    void Win();
    // A hit: damage from `damagingObject`, pushed away from it by `damagingForceMultiplier`.
    void OnGetHit(engine::SceneObject* damagingObject, DeathType deathType, int damage,
                  float damagingForceMultiplier);
    // Flashes every part of the weapon from `fromColor` back to its cached colour.
    void GunSkinFlash(engine::Color fromColor, int repeat, float duration);
    void Heal();
    // Outside arena matches: the corridor follower the cameras follow, in the level world.
    void InitCameraAdjuster();
    void Jump(engine::Vec3 direction, float multiplier);
    // Normal drags: 0.5 and 0.05.
    void ResetRbProperties();
    // Applies the hit-point upgrade level (a fighter with a hit-point bar, outside arena matches).
    void UpdatePropertiesRegardingLevels(const SaveUpgradeStatus& upgradeStatus);
    // The rotation as signed Euler angles: y and z above 180 lose 360; x is unfolded so that it reads
    // the whole tilt about the cross axis, also when the angles come out in their upside-down form.
    engine::Vec3 GetInspectorEulerAngles() const;
    // Slow motion without realistic physics freezes the body (kinematic) and releases it afterwards; a
    // fighter that has won stays frozen.
    void SetSlowMoFreeze(bool frozen);

    // ---- Slow-motion triggers (each frame, outside arena matches)
    void UpdateSlowMoXDistance();
    void TrySlowMotionToEnemy();
    void TrySlowMotionToObjects();
    void HandleSlowMoState();
    // What the aim would start slow motion on this frame: the struck part of the first enemy that
    // qualifies, or the nearest listed object. Null when nothing qualifies.
    engine::SceneObject* FindSlowMoEnemyTarget(engine::Vec3* enemyCenter = nullptr) const;
    engine::SceneObject* FindSlowMoObjectTarget() const;
    // The aiming laser from the muzzle to what it points at.
    void UpdateLaser();

    // ---- Shooting, ammunition and reload
    void PerformShooting();
    void ShootBullet(const std::shared_ptr<const engine::Template>& bulletTemplate, float speed, float spread,
                     float force);
    void HandleAmmo();
    engine::Routine Reload();
    void SwitchWeaponTo(WeaponType weaponType, const SaveUpgradeStatus* upgradeStatus = nullptr);
    void SetUpPlayerWeapon();
    void UpdateAmmoText();
    void AddMagazine(bool animated);

    // ---- Hits
    void TryHit();
    void HitSingleCollider(engine::Collider& collider, engine::Vec3 hitPoint);
    void HitMultipleColliders(const std::vector<engine::Collider*>& colliders);
    // A crushable cube leaves the plane, becomes debris and falls (also what a bullet does to one).
    static void CrushCube(engine::Collider& cube);
    // An arena target struck by `shooter`'s shot (hitscan or bullet): one hit, a pulse and a shake.
    static void HitTarget(engine::SceneObject& struck, CharMovement* shooter);
    // The hit table's shared rows: the fighter a collider belongs to (through its coin magnet too), the
    // rope among the children of `group` cut at `point`, a pane shattered.
    static CharMovement* StruckFighter(engine::Collider& collider);
    static void CutRope(engine::SceneObject* group, engine::Vec3 point);
    static void BreakGlass(engine::SceneObject& pane);

    // Fixed values of the hit and fire rules.
    static constexpr int PELLETS_PER_SHOT = 5;
    static constexpr float OUT_OF_SLOW_MO_SPEED_DIVISOR = 3;
    static constexpr float SLOW_MO_RECOIL_FACTOR = 0.45f;
    static constexpr float SLOW_MO_RATE_OF_FIRE_FACTOR = 1.25f;
    static constexpr float RELOAD_SOUND_LEAD = 0.15f;    // real seconds around the reload's two sounds
    static constexpr float OUT_OF_AMMO_DEATH_DELAY = 2;  // game seconds
    static constexpr float HITSCAN_MISS_LENGTH = 50;
    static constexpr float KNOCK_BACK_LIFT = 1.15f;
    static constexpr float JUMP_SPEED = 20;
    // The camera shake of a hit on an arena target.
    static constexpr float TARGET_SHAKE_POWER = 7;
    static constexpr float TARGET_SHAKE_DURATION = 0.75f;
    static constexpr float TARGET_SHAKE_SPEED = 5;

private:
    GameplayManager* Gameplay() const;
    bool InArena() const;
    bool InSlowMotion() const;
    bool InPlay() const;
    void FollowFighter();
    void KeepInPlane();
    void KeepOrientation(float dt);
    void HandleTrigger(engine::SceneObject& entered);
    void KnockBack(engine::SceneObject* damagingObject, float multiplier);
    int TrapDamage() const;
    void SetStatusText(const std::string& key);
    engine::Ref<engine::SceneObject> LevelWorld() const;
    // Alive, not won, and the level still on (in play, or paused under a pop-up): what delayed shooting
    // steps check before acting.
    bool StillFighting() const;
    void HitEnemy(engine::Collider& collider, engine::Vec3 hitPoint);
    bool InShotWindow(engine::Vec3 muzzle, engine::Vec3 point) const;
    bool InSlowMoWindow(engine::Vec3 muzzle, engine::Vec3 target) const;

    engine::Quat spawnYaw_{1, 0, 0, 0};
    bool slowMoFrozen_ = false;
    engine::RoutineHandle reloadRoutine_;
    // Lists of the queries made every frame (the aim's ray, the projectiles near the muzzle), kept so
    // they allocate nothing; emptied after each use.
    mutable std::vector<engine::RaycastHit> aimHits_;
    std::vector<engine::Collider*> nearMuzzle_;
};

}  // namespace game
