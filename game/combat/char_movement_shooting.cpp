// CharMovement: firing the held weapon, the magazine and its reload, and weapon set-up.
#include <stdexcept>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/loc/localization.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"
#include "engine/tween/targets/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/bullet_controller.h"
#include "game/combat/char_movement.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Bullet speeds (in slow motion; outside it they leave at a third) and spreads of the fire table.
constexpr float BALL_SPEED = 35;
constexpr float PELLET_SPEED = 60;
constexpr float PELLET_SPREAD = 0.3f;
constexpr float ARROW_SPEED = 70;
constexpr float ROCKET_SPEED = 35;
constexpr float LASER_SPEED = 100;
constexpr float GRENADE_ARC = -1;  // a negative speed throws on a jump arc
// The grenade's arc.
constexpr float GRENADE_REACH = 4.5f;
constexpr float GRENADE_HEIGHT = 0.9f;
constexpr float GRENADE_DURATION = 0.8f;
// A third of the normal duration, 0.8 / 3 = 0.2667, so in slow motion the grenade covers the same
// arc three times as fast, matching the ratio of the other bullets' speeds.
constexpr float GRENADE_SLOW_MO_DURATION = 0.26666668f;
// The muzzle flash.
constexpr float FLASH_INTENSITY = 1.5f;
constexpr float FLASH_DURATION = 0.085f;
const Color LASER_GUN_FLASH{1, 0.64f, 0.65f, 1};
const Color BALL_THROWER_FLASH{1, 1, 1, 1};
const Color DEFAULT_FLASH{1, 0.93f, 0.7f, 1};
constexpr float LASER_END_ALPHA = 0.35f;
// Braking while reloading.
constexpr float RELOAD_DRAG = 7;
constexpr float RELOAD_ANGULAR_DRAG = 1.4f;
// The status label's looks.
const Color STATUS_RED{1, 0, 0, 1};
const Color STATUS_WHITE{1, 1, 1, 1};
const Color STATUS_GREEN{0, 1, 0, 1};
const Color MAGAZINE_YELLOW{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr float MAGAZINE_PULSE = 0.75f;  // the screen pulse's intensity and real seconds
constexpr float OUT_OF_AMMO_GROWTH = 0.375f;
constexpr float OUT_OF_AMMO_GROWTH_DURATION = 0.5f;
constexpr float OUT_OF_AMMO_FADE_IN = 1;
constexpr float RELOADING_BLINK = 0.2f;
constexpr float RELOADED_TINT = 0.3f;
constexpr float STATUS_FADE_OUT = 0.25f;
constexpr float LOW_AMMO_BLINK = 0.25f;
constexpr float LOW_AMMO_MIN_ALPHA = 0.25f;

std::string Localized(std::string_view key) {
    return engine::Localization::Get().Text(key);
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// A colour tween of a world-space label; it dies with the label.
engine::Tween& TextColorTo(engine::WorldText& text, Color to, float duration) {
    // The tween reads and writes through a Ref, so a label destroyed midway is skipped instead of
    // touched. Setting the label as target is what lets KillTarget() stop this tween later.
    engine::Ref<engine::WorldText> label(&text);
    return engine::Tweens::Of(text.engine())
        .To<Color>([label] { return label ? label->color : Color(); },
                   [label](Color c) {
                       if (label) label->color = c;
                   },
                   to, duration)
        .SetTarget(&text);
}

// Moves the alpha alone and leaves red, green and blue as they are, so callers set the colour
// first, usually with a low alpha, and then fade it in.
engine::Tween& TextFadeTo(engine::WorldText& text, float alpha, float duration) {
    engine::Ref<engine::WorldText> label(&text);
    return engine::Tweens::Of(text.engine())
        .To<float>([label] { return label ? label->color.a : 0.0f; },
                   [label](float a) {
                       if (label) label->color.a = a;
                   },
                   alpha, duration)
        .SetTarget(&text);
}

}  // namespace

// ---------------------------------------------------------------- firing

void CharMovement::PerformShooting() {
    // HandleAmmo() clears this flag after a shot. The rate-of-fire timer sets it again while
    // rounds remain, and Reload() does so once the magazine has been changed.
    if (!canShoot) {
        // A tap during the rate-of-fire pause is silent; one during the reload clicks.
        if (currentAmmo == 0) HitFeedback::PlaySfx("EmptyGun");
        return;
    }
    // Leaves before recoil or ammo are touched, so a shot that cannot be fired costs nothing.
    if (!weapon || !muzzleTransform || !rigidBody) return;
    GameplayManager* gm = Gameplay();
    const GunSettings& gun = weapon->gunSettings;
    const Vec3 muzzle = muzzleTransform->transform().position();

    // Recoil: up, and once the first shot is done also back along the barrel.
    rigidBody->SetVelocity({0, 0, 0});
    Vec3 impulse = engine::kUp * (gun.gunKickUpForce * (gm ? gm->upRecoilMultiplier : 1.0f));
    // With a kick up of 4, a kick back of 3, multipliers of 1 and the barrel pointing right, the
    // first shot gives (0, 4) and the later ones (-3, 4).
    if (isFirstShotCompleted)
        impulse -= muzzleForward() * (gun.gunKickBackForce * (gm ? gm->backRecoilMultiplier : 1.0f));
    // In slow motion the recoil is either scaled down or dropped. Since the velocity was zeroed
    // above, dropping it leaves the body halted by the shot.
    if (InSlowMotion())
        impulse = gm->isSlowMoPhysicsRealistic ? impulse * SLOW_MO_RECOIL_FACTOR : Vec3(0, 0, 0);
    // Applied at the muzzle rather than at the centre of mass, so the recoil can also spin the
    // body.
    rigidBody->AddVelocityChangeAtPosition(impulse, muzzle);

    weapon->Shoot();
    slowMoExitTimer = 0;
    if (weapon->muzzleVfx) weapon->muzzleVfx->Play();
    if (weapon->shellVfx) weapon->shellVfx->Play();
    if (weapon->weaponType != WeaponType::Crossbow && light) {
        // A fast gun can fire again before the last flash has faded; the old tween is stopped so
        // that two do not drive the same light.
        engine::Tweens::Of(engine()).KillTarget(light.get());
        engine::IntensityTo(*light, 0, FLASH_DURATION).From(FLASH_INTENSITY);
    }

    // Gives null when the manager or the entry is absent. ShootBullet() then spawns nothing, but
    // the recoil and the spent round remain.
    auto registry = [gm](const char* key) -> std::shared_ptr<const engine::Template> {
        if (!gm) return nullptr;
        auto it = gm->prefabs.find(key);
        return it == gm->prefabs.end() ? nullptr : it->second;
    };
    // The first group hits at once through the trace in TryHit(); the others launch an object that
    // carries its own damage and force. The ball thrower and the shotgun pass a force of 0.
    switch (weapon->weaponType) {
        case WeaponType::Pistol:
        case WeaponType::Uzi:
        case WeaponType::Ak47:
        case WeaponType::Mp5:
        case WeaponType::Revolver:
        case WeaponType::Sniper:
            TryHit();
            break;
        case WeaponType::BallThrower:
            ShootBullet(bulletPrefab, BALL_SPEED, 0, 0);
            break;
        case WeaponType::Shotgun:
            // Each pellet is a separate call and draws its own spread.
            for (int i = 0; i < PELLETS_PER_SHOT; ++i)
                ShootBullet(shotgunBulletPrefab, PELLET_SPEED, PELLET_SPREAD, 0);
            break;
        case WeaponType::Crossbow:
            ShootBullet(registry("BulletArrow"), ARROW_SPEED, 0, gun.gunHitForce);
            break;
        case WeaponType::RocketLauncher:
            ShootBullet(registry("BulletRocket"), ROCKET_SPEED, 0, gun.gunHitForce);
            break;
        case WeaponType::GrenadeLauncher:
            ShootBullet(registry("BulletGrenade"), GRENADE_ARC, 0, gun.gunHitForce);
            break;
        case WeaponType::LaserGun:
            ShootBullet(registry("BulletLaser"), LASER_SPEED, 0, gun.gunHitForce);
            break;
        // A new weapon kind needs a case above; without one the shot stops here, before
        // HandleAmmo() has counted it.
        default:
            throw std::out_of_range("CharMovement::PerformShooting: no fire rule for weapon kind " +
                                    std::to_string(static_cast<int>(weapon->weaponType)));
    }

    // Must run before isFirstShotCompleted is set below, since HandleAmmo() reads that flag to let
    // the first shot go free. With 6 rounds loaded, the first shot leaves 6 and six more bring it
    // to 0, so seven shots are fired before the first reload.
    HandleAmmo();
    // A shot in the mild stage deepens it to full slow motion.
    if (gm && gm->isInSlowMo() && gm->isInMiniSlowMo && !gm->isNoSlowMoModeActive) gm->ActivateSlowMo();
    isFirstShotCompleted = true;
}

// The sign of speed picks the flight: a negative value throws along a tweened arc and its size is
// not used, while other values launch the body in a straight line.
void CharMovement::ShootBullet(const std::shared_ptr<const engine::Template>& bulletTemplate, float speed,
                               float spread, float force) {
    if (!bulletTemplate || !muzzleTransform) return;
    const engine::Transform& muzzle = muzzleTransform->transform();
    SceneObject* shot =
        engine::Instantiate(bulletTemplate, muzzle.position(), muzzle.rotation(), LevelWorld().get());

    if (auto* controller = shot->GetComponent<BulletController>()) {
        // The bullet receives its shooter, damage and force at launch, so a later weapon switch
        // does not change the values copied here.
        controller->movement = this;
        controller->damage = weapon ? weapon->gunSettings.damage : 0;
        controller->force = force;
    }
    // The bullet starts at the muzzle, close to the gun's own collider, so that pair is told to
    // ignore each other. Pairs in which either collider is not in the physics world are left out.
    if (weapon && weapon->weaponCollider) {
        auto& physics = engine().Get<engine::PhysicsWorld>();
        for (engine::Collider* c : shot->GetComponentsInChildren<engine::Collider>())
            if (c->inWorld() && weapon->weaponCollider->inWorld())
                physics.IgnoreCollision(*c, *weapon->weaponCollider);
    }

    // The spread is added to the vertical part of the direction, which is not normalised again.
    const float s = engine::Random::Range(-spread, spread);
    // Aiming right with a drawn spread of 0.25 gives (1, 0.25, 0). At pellet speed that is (60,
    // 15) in slow motion and (20, 5) outside it.
    const Vec3 f = muzzle.forward();
    const Vec3 d(f.x, f.y + s, f.z);

    if (speed < 0) {
        engine::Ref<SceneObject> grenade(shot);
        const float duration = InSlowMotion() ? GRENADE_SLOW_MO_DURATION : GRENADE_DURATION;
        // Aimed level to the right, the grenade comes down 4.5 units further on at its starting
        // height, after rising 0.9 on the way.
        engine::JumpTo(*shot, shot->transform().position() + d * GRENADE_REACH, GRENADE_HEIGHT, 1, duration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([grenade] {
                if (!grenade) return;
                // Gravity takes over when the arc ends, so a grenade that has met nothing by then
                // keeps falling. The Ref covers one destroyed during its flight.
                if (auto* body = grenade->GetComponent<engine::Body>()) body->SetUseGravity(true);
            });
        return;
    }
    if (!InSlowMotion()) speed /= OUT_OF_SLOW_MO_SPEED_DIVISOR;
    if (auto* body = shot->GetComponent<engine::Body>()) body->AddVelocityChange(d * speed);
}

// ---------------------------------------------------------------- the magazine

void CharMovement::HandleAmmo() {
    // The upward first shot of a life is free.
    if (isFirstShotCompleted) --currentAmmo;
    // Blocks firing until the pause below or the reload ends.
    canShoot = false;
    UpdateAmmoText();

    GameplayManager* gm = Gameplay();
    if (currentAmmo > 0) {
        // rateOfFire is a gap between shots, not shots per second, so a smaller value fires
        // faster: 0.3 with a multiplier of 0.5 waits 0.15. The timer is unscaled, so slow motion
        // affects the wait through the factor alone.
        const float pause = (gm ? gm->rateOfFireMultiplier : 1.0f) * weapon->gunSettings.rateOfFire *
                            (InSlowMotion() ? SLOW_MO_RATE_OF_FIRE_FACTOR : 1.0f);
        if (auto* scheduler = RootManager::animManager.get()) {
            engine::Ref<CharMovement> self(this);
            scheduler->CallAfterNonScaled(
                [self] {
                    // Checked when the timer runs out, not when it is set, because the fighter may
                    // have died, won or been destroyed in the meantime.
                    if (self && self->StillFighting()) self->canShoot = true;
                },
                pause);
        }
        return;
    }
    // In the bonus room the gun stays empty until the room is left.
    if (gm && gm->isInBonusScene) return;
    reloadRoutine_ = StartRoutine(Reload());
}

// The guard for delayed work: the fire-rate timer, the out-of-ammo death and Reload() after its
// waits all ask it before acting. With no manager the answer is false.
bool CharMovement::StillFighting() const {
    // A pop-up shell over the play (the level menu state) pauses the input, not the level.
    GameplayManager* gm = Gameplay();
    const bool levelOn = gm && (gm->gameState == GameState::InGame || gm->gameState == GameState::LevelMenu);
    return !isDead && !hasWon && levelOn;
}

engine::Routine CharMovement::Reload() {
    GameplayManager* gm = Gameplay();
    if (gm) gm->TryStopSlowMotionMode(std::nullopt, false);
    if (weapon) weapon->OutOfAmmo();
    const bool silent = weapon && weapon->weaponType == WeaponType::Crossbow;
    auto& tweens = engine::Tweens::Of(engine());

    // currentMag counts spare magazines, not the loaded one, so at 0 there is nothing to reload
    // from.
    if (currentMag == 0) {
        if (!silent) HitFeedback::PlaySfx("GunReloadBegin");
        if (gunStatusText) {
            SetStatusText("out_of_ammo_text");
            gunStatusText->color = WithAlpha(STATUS_RED, 0);
            SceneObject& label = gunStatusText->object();
            // The growth is added to the label's present scale: 1 becomes 1.375.
            engine::ScaleTo(label, label.transform().localScale() + Vec3(OUT_OF_AMMO_GROWTH),
                            OUT_OF_AMMO_GROWTH_DURATION);
            TextFadeTo(*gunStatusText, 1, OUT_OF_AMMO_FADE_IN);
        }
        // Recorded as the gun runs dry, since the body may move on during the delay before the
        // death.
        if (gm) gm->deathPos = transform().position();
        if (auto* scheduler = RootManager::animManager.get()) {
            engine::Ref<CharMovement> self(this);
            scheduler->CallAfter(
                [self] {
                    // Only in play: the loss that follows a death is not taken under a pop-up.
                    if (self && self->StillFighting() && self->InPlay()) self->Die(DeathType::AmmoOut);
                },
                OUT_OF_AMMO_DEATH_DELAY);
        }
        co_return;
    }

    if (rigidBody) {
        // The raised drag stays in place through the waits until ResetRbProperties() is called
        // below.
        rigidBody->drag = RELOAD_DRAG;
        rigidBody->angularDrag = RELOAD_ANGULAR_DRAG;
    }
    if (gunStatusText) {
        SetStatusText("reloading_text");
        gunStatusText->color = WithAlpha(STATUS_WHITE, 0);
        // This blink has no end of its own; it runs until KillTarget() is called on the label once
        // the reload is done.
        TextFadeTo(*gunStatusText, 1, RELOADING_BLINK).SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_await engine::WaitRealSeconds{RELOAD_SOUND_LEAD};
    if (!StillFighting()) co_return;

    if (!silent) HitFeedback::PlaySfx("GunReloadBegin");
    co_await engine::WaitRealSeconds{weapon ? weapon->gunSettings.adjustedReloadTime - RELOAD_SOUND_LEAD : 0};
    if (!StillFighting()) co_return;

    if (!silent) HitFeedback::PlaySfx("GunReloadEnd");
    co_await engine::WaitRealSeconds{RELOAD_SOUND_LEAD};
    if (!StillFighting()) co_return;

    ResetRbProperties();
    if (weapon) weapon->ReloadFinish();
    // Fetched again because the waits may have spanned a change of manager.
    gm = Gameplay();
    // A reload that ends in the bonus room uses up no magazine and loads no rounds.
    if (!gm || !gm->isInBonusScene) {
        --currentMag;
        currentAmmo = weapon ? weapon->gunSettings.maxAmmo : 0;
    }
    if (gunStatusText) {
        // The endless blink has to stop first, or it would go on writing the alpha that the next
        // tweens use.
        tweens.KillTarget(gunStatusText.get());
        // Tested after the decrement: going from 2 spares to 1 shows the reloaded text, which
        // turns green and fades, while going from 1 to 0 leaves a low-ammo warning blinking.
        if (currentMag > 0) {
            SetStatusText("reloaded_text");
            engine::Ref<engine::WorldText> label = gunStatusText;
            TextColorTo(*gunStatusText, STATUS_GREEN, RELOADED_TINT).OnComplete([label] {
                if (label) TextFadeTo(*label, 0, STATUS_FADE_OUT);
            });
        } else {
            SetStatusText("low_ammo_text");
            gunStatusText->color = WithAlpha(gunStatusText->color, LOW_AMMO_MIN_ALPHA);
            // Runs on the real clock so that slow motion does not slow the warning, and loops
            // until something kills the label's tweens, as AddMagazine() does.
            TextFadeTo(*gunStatusText, 1, LOW_AMMO_BLINK)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetClock(engine::Clock::Real);
        }
    }
    UpdateAmmoText();
    canShoot = true;
}

void CharMovement::SetStatusText(const std::string& key) {
    if (gunStatusText) gunStatusText->SetText(Localized(key));
}

// ---------------------------------------------------------------- weapons

void CharMovement::SwitchWeaponTo(WeaponType weaponType, const SaveUpgradeStatus* upgradeStatus) {
    // The old weapon goes before the new one is looked up, so if the manager, the prefab or its
    // Weapon component is absent, the character is left unarmed with a null weapon.
    if (weapon) engine::Destroy(&weapon->object());
    weapon = nullptr;
    GameplayManager* gm = Gameplay();
    if (!gm) return;
    auto it = gm->prefabs.find(WeaponTypeName(weaponType));
    if (it == gm->prefabs.end() || !it->second) return;

    SceneObject* model =
        engine::Instantiate(it->second, transform().position(), transform().rotation(), &object());
    weapon = model->GetComponent<Weapon>();
    if (!weapon) return;
    // Comes before SetUpPlayerWeapon(), which copies maxAmmo into the magazine and so needs the
    // levels applied already. Without a saved status, a default one is used.
    weapon->UpdatePropertiesRegardingLevels(upgradeStatus ? *upgradeStatus : SaveUpgradeStatus{});
    SetUpPlayerWeapon();
    weapon->CacheDisassemblyPartColors();
    if (isPlayer) HitFeedback::PlaySfx("Equip");
}

void CharMovement::SetUpPlayerWeapon() {
    if (!weapon) return;
    // Shooting and the trace both start from this transform, so it has to follow the weapon on
    // each switch.
    muzzleTransform = weapon->muzzleTransform;
    // A switch gives a full magazine and the full count of spares, whatever was left of the
    // previous weapon's ammo.
    currentAmmo = weapon->gunSettings.maxAmmo;
    currentMag = magazineCount;
    if (laserLineRenderer) {
        laserLineRenderer->startColor = weapon->weaponLaserColor;
        laserLineRenderer->endColor = WithAlpha(weapon->weaponLaserColor, LASER_END_ALPHA);
    }
    if (light) {
        // Sets the colour alone; the brightness of the flash is driven by PerformShooting().
        switch (weapon->weaponType) {
            case WeaponType::LaserGun:
                light->color = LASER_GUN_FLASH;
                break;
            case WeaponType::BallThrower:
                light->color = BALL_THROWER_FLASH;
                break;
            default:
                light->color = DEFAULT_FLASH;
                break;
        }
    }
    UpdateAmmoText();
}

void CharMovement::UpdateAmmoText() {
    if (!ammoText) return;
    const int magazine = weapon ? weapon->gunSettings.maxAmmo : 0;
    // The second number is the spare rounds, without those loaded: 12 in the gun and 3 spares of
    // 12 read "12/36".
    ammoText->SetText(std::to_string(currentAmmo) + "/" + std::to_string(currentMag * magazine));
}

void CharMovement::AddMagazine(bool animated) {
    if (animated) {
        // The screen pulse and the sound are kept for the player; the flash on the gun is shown
        // for other characters too.
        if (isPlayer) {
            HitFeedback::ScreenPulse(MAGAZINE_YELLOW, MAGAZINE_PULSE, MAGAZINE_PULSE);
            HitFeedback::PlaySfx("Upgrade");
        }
        GunSkinFlash(MAGAZINE_YELLOW, 1, 0.5f);
    }
    // Adds a spare and leaves the loaded rounds alone, so an empty gun still has to go through
    // Reload() to use it.
    ++currentMag;
    UpdateAmmoText();
    if (gunStatusText) {
        // Ends a low-ammo blink, which would otherwise keep pulling the alpha back up against the
        // fade-out.
        engine::Tweens::Of(engine()).KillTarget(gunStatusText.get());
        TextFadeTo(*gunStatusText, 0, STATUS_FADE_OUT);
    }
}

}  // namespace game
