/*
 * Plays the model's side of a weapon with tweens, sounds, loose physics pieces and materials; it
 * counts no ammunition and deals no damage. Shoot, OutOfAmmo and ReloadFinish each switch on
 * weaponType, and a kind missing from any of them throws. They share the slide's end positions,
 * which must agree, and newMag, which MagazineAnim sets and RestoreMagazine destroys. The skin,
 * colour cache, pattern offset and death code all walk disassemblyParts and skip parts that are
 * gone.
 */
#include "game/combat/weapon.h"

#include <stdexcept>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/game_available_item.h"

namespace game {

namespace {

using engine::Clock;
using engine::Ease;
using engine::Vec3;

// Reached from the default case of the kind switches. A value of 42 gives "weaponType: 42 is not a
// weapon kind", so bad template data shows itself at the first shot or reload.
[[noreturn]] void UnknownKind(WeaponType type) {
    throw std::out_of_range("weaponType: " + std::to_string(static_cast<int>(type)) +
                            " is not a weapon kind");
}

const std::string kBaseMap = "_BaseMap";

// Without an audio manager the sound is dropped and the rest of the feedback goes on.
void PlaySfx(std::string_view name) {
    if (auto* audio = RootManager::audioManager.get()) audio->PlaySfx(name);
}

}  // namespace

// Without a gameplay manager this reads as normal speed, so the model can be used outside a level.
bool Weapon::InSlowMotion() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm && gm->isInSlowMo();
}

// The parent for dropped magazines and loose parts; null when there is no gameplay manager or no
// active level.
engine::SceneObject* Weapon::LevelWorld() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->activeLevelWorld.get() : nullptr;
}

void Weapon::UpdatePropertiesRegardingLevels(const SaveUpgradeStatus& upgradeStatus) {
    gunSettings.damageLevel = upgradeStatus.damageLevel;
    gunSettings.maxAmmoLevel = upgradeStatus.maxAmmoLevel;
    gunSettings.reloadLevel = upgradeStatus.reloadLevel;
    // Must come after the three levels are copied, since the upgraded values are derived from
    // them.
    gunSettings.InitUpgradedValues();
}

// ---------------------------------------------------------------- shot feedback

void Weapon::KickBack(float distance, float duration) {
    // The fighter is turned a quarter round its up axis and spins about world z, so the gun's right
    // direction stays on the view axis; read in the fighter's frame it points back along the barrel.
    engine::Transform& t = transform();
    // The start is the current local position plus the kick, so a shot fired before the last kick
    // has settled starts from where the gun is; the end is always local zero, the gun's rest
    // place.
    engine::MoveLocalTo(object(), Vec3(0), duration)
        .From(t.localPosition() + t.right() * distance)
        .SetEase(Ease::OutBounce)
        .SetClock(Clock::Real);
}

void Weapon::Tilt(float duration) {
    // Tips the gun by 2 degrees and lets it bounce back to zero. It turns only the rotation, so it
    // can run beside the kick and the squash, which move and scale the same object.
    engine::RotateLocalTo(object(), Vec3(0), duration)
        .From(engine::EulerToQuat({-2, 0, 0}))
        .SetDelay(0.025f)
        .SetEase(Ease::OutBounce)
        .SetClock(Clock::Real);
}

// Shortens the gun along its length for an instant: 0.85 starts it at 85 percent and brings it
// back to 1 within 0.05.
void Weapon::Squash(float fromZ) {
    engine::ScaleZ(object(), 1, 0.05f).From(fromZ).SetEase(Ease::OutBounce);
}

void Weapon::PullTrigger() {
    if (!trigger) return;
    engine::RotateLocalTo(*trigger, Vec3(0), 0.2f)
        .From(engine::EulerToQuat({25, 0, 0}))
        .SetEase(Ease::OutBounce);
}

// One shot's slide stroke: it jumps to `from` and bounces to `to`, the place where the slide rests
// between shots. No real clock is set here, unlike the kick, and callers pass a shorter duration
// in slow motion, such as 0.1 instead of 0.4 for a pistol.
void Weapon::MoveSlide(float from, float to, float duration) {
    if (!slide) return;
    engine::MoveLocalZ(*slide, to, duration).From(from).SetEase(Ease::OutBounce);
}

// Moves the slide from wherever it is. With killRunning the last shot's stroke is stopped first: a
// pistol's stroke runs 0.4 towards 0.207 and would otherwise pull against the move to 0.085 when
// the magazine runs dry.
void Weapon::SlideTo(float to, float duration, bool killRunning) {
    if (!slide) return;
    if (killRunning) engine::Tweens::Of(engine()).KillTarget(slide.get());
    engine::MoveLocalZ(*slide, to, duration).SetEase(Ease::OutBounce);
}

void Weapon::Shoot() {
    bool slow = InSlowMotion();
    // Kick and tilt length for the heavier kinds. Pistols use their own pair below, 0.6 and 0.2,
    // and the rapid-fire kinds and the ball thrower only squash, the same at either speed.
    float d = slow ? 0.7f : 0.3f;
    switch (weaponType) {
        case WeaponType::Pistol:
        case WeaponType::Revolver: {
            float kick = slow ? 0.6f : 0.2f;
            KickBack(1.0f / 12.0f, kick);
            Tilt(kick);
            Squash(slow ? 0.95f : 0.85f);
            PullTrigger();
            // The stroke's end, 0.207, is also where ReloadFinish sends the slide; change both
            // together. The same holds for -0.275 on the shotgun and -0.321 on the sniper.
            MoveSlide(0.09f, 0.207f, slow ? 0.1f : 0.4f);
            PlaySfx("GunShot");
            if (slow) PlaySfx("GunShotEnhancer");
            break;
        }
        case WeaponType::Uzi:
        case WeaponType::Mp5:
            Squash(0.875f);
            PlaySfx("UziShot");
            break;
        case WeaponType::Ak47:
            Squash(0.815f);
            PlaySfx("AkGunshot");
            PlaySfx("GunShot");
            break;
        case WeaponType::BallThrower:
            Squash(0.875f);
            PlaySfx("Pop");
            break;
        case WeaponType::Shotgun:
            KickBack(0.125f, d);
            Tilt(d);
            Squash(slow ? 0.955f : 0.875f);
            PullTrigger();
            MoveSlide(-0.075f, -0.275f, slow ? 0.2f : 0.5f);
            PlaySfx("ShotgunSound1");
            PlaySfx("ShotgunSound2");
            break;
        case WeaponType::Sniper:
            KickBack(0.125f, d);
            Tilt(d);
            Squash(slow ? 0.955f : 0.875f);
            MoveSlide(0.06f, -0.321f, slow ? 0.2f : 0.5f);
            PlaySfx("SniperSound1");
            // The second sound follows half a second later, on unscaled time. The callback
            // captures nothing, so it does not need this weapon to exist by then.
            if (auto* anim = RootManager::animManager.get())
                anim->CallAfterNonScaled([] { PlaySfx("ShotgunSound2"); }, 0.5f);
            break;
        case WeaponType::Crossbow:
            KickBack(0.125f, d);
            Squash(0.9f);
            if (slide) {
                if (auto* animator = slide->GetComponent<engine::Animator>()) {
                    // Clears a trigger left unused by the previous shot before setting it again
                    // for this one.
                    animator->ResetTrigger("Shoot");
                    animator->SetTrigger("Shoot");
                }
            }
            PlaySfx("ArrowShot");
            break;
        case WeaponType::RocketLauncher:
            KickBack(0.125f, d);
            Squash(0.95f);
            PlaySfx("RocketShot");
            break;
        case WeaponType::GrenadeLauncher:
            KickBack(0.125f, d);
            Squash(0.95f);
            PlaySfx("GrenadeShot");
            break;
        case WeaponType::LaserGun:
            KickBack(0.125f, d);
            Squash(0.95f);
            PlaySfx("LaserShot");
            break;
        default:
            UnknownKind(weaponType);
    }
}

// ---------------------------------------------------------------- magazine

void Weapon::MagazineAnim() {
    if (!magazine) return;
    engine::SceneObject& mag = *magazine;
    engine::Transform& magT = mag.transform();
    engine::SceneObject* copy = engine::Instantiate(mag, magT.position(), magT.rotation(), LevelWorld());
    // The copy has a new parent, so its local scale is set again from the original's.
    copy->transform().SetLocalScale(magT.localScale());
    auto* body = copy->GetComponent<engine::Body>();
    if (!body) body = copy->AddComponent<engine::Body>();
    body->interpolate = true;
    // Only the latest copy is remembered, and that is the one RestoreMagazine destroys.
    newMag = copy;
    // The trigger stays pulled at 25 degrees while the gun is empty; the next shot's PullTrigger
    // starts from that same angle.
    if (trigger) engine::RotateLocalTo(*trigger, {25, 0, 0}, 0.2f).SetEase(Ease::OutBounce);
    mag.SetActive(false);
}

void Weapon::OutOfAmmo() {
    switch (weaponType) {
        case WeaponType::Pistol:
        case WeaponType::Revolver:
            MagazineAnim();
            SlideTo(0.085f, 0.35f, true);
            break;
        case WeaponType::Uzi:
        case WeaponType::Mp5:
            MagazineAnim();
            break;
        case WeaponType::Ak47:
            MagazineAnim();
            // The AK's magazine is modelled small inside the gun; the dropped one reads better larger.
            if (newMag) newMag->transform().SetLocalScale(newMag->transform().localScale() * 2.5f);
            break;
        case WeaponType::Shotgun:
            MagazineAnim();
            SlideTo(-0.075f, 0.35f, true);
            break;
        case WeaponType::Sniper:
            MagazineAnim();
            SlideTo(0.06f, 0.35f, true);
            break;
        case WeaponType::BallThrower:
        case WeaponType::Crossbow:
        case WeaponType::RocketLauncher:
        case WeaponType::GrenadeLauncher:
        case WeaponType::LaserGun:
            break;
        default:
            UnknownKind(weaponType);
    }
}

void Weapon::RestoreMagazine() {
    if (magazine) magazine->SetActive(true);
    if (newMag) engine().Destroy(newMag.get());
}

// Undoes OutOfAmmo for each kind: the magazine shows again, the dropped copy goes, and the slide
// closes to the place where a shot's stroke ends.
void Weapon::ReloadFinish() {
    switch (weaponType) {
        case WeaponType::Pistol:
        case WeaponType::Revolver:
            RestoreMagazine();
            SlideTo(0.207f, 0.2f, false);
            break;
        case WeaponType::Uzi:
        case WeaponType::Ak47:
        case WeaponType::Mp5:
            RestoreMagazine();
            break;
        case WeaponType::Shotgun:
            RestoreMagazine();
            SlideTo(-0.275f, 0.2f, false);
            break;
        case WeaponType::Sniper:
            // The bolt-action look: the magazine is cycled again and stays out of sight.
            MagazineAnim();
            SlideTo(-0.321f, 0.35f, true);
            break;
        case WeaponType::BallThrower:
        case WeaponType::Crossbow:
        case WeaponType::RocketLauncher:
        case WeaponType::GrenadeLauncher:
        case WeaponType::LaserGun:
            break;
        default:
            UnknownKind(weaponType);
    }
}

// ---------------------------------------------------------------- death

void Weapon::Disassemble() {
    if (trail) trail->SetActive(false);
    engine::SceneObject* world = LevelWorld();
    for (auto& partRef : disassemblyParts) {
        engine::SceneObject* part = partRef.get();
        if (!part) continue;
        // Parts leave the weapon's hierarchy before they get their push, so they fall on their own
        // instead of following the fighter.
        part->transform().SetParent(world ? &world->transform() : nullptr, true);
        auto* body = part->GetComponent<engine::Body>();
        // A body or collider the part already has is kept; new ones are added only where missing.
        if (!body) body = part->AddComponent<engine::Body>();
        body->interpolate = true;
        body->drag = 3;
        // A convex hull of the part's own mesh.
        if (!part->GetComponent<engine::Collider>()) part->AddComponent<engine::MeshCollider>(true);
        // The upward share is 3.5 * 3.35 = 11.725 and the random share is at most 5, so the
        // vertical speed stays between about 6.7 and 16.7: parts scatter sideways but always fly
        // up first.
        Vec3 push =
            engine::Random::OnUnitSphere() * engine::Random::Range(3.0f, 5.0f) + engine::kUp * (3.5f * 3.35f);
        body->AddVelocityChange(push);
        body->AddAngularVelocityChange(engine::Random::OnUnitSphere() + engine::kUp * 6.0f);
    }
}

// ---------------------------------------------------------------- skins

void Weapon::ChangeSkin(const GameAvailableItem& targetSkin) {
    cachedDisassemblyPartColors.clear();
    auto& tweens = engine::Tweens::Of(engine());
    for (auto& partRef : disassemblyParts) {
        engine::SceneObject* part = partRef.get();
        if (!part) continue;
        auto* renderer = part->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        // The old look's loops end on the old materials, as they were, before the new ones go in.
        tweens.KillTarget(renderer, true);
        std::vector<std::shared_ptr<const engine::Material>> slots(renderer->materialCount(), targetSkin.mat);
        renderer->SetSharedMaterials(std::move(slots));
        // Counted again after the swap, so the loops cover the slots the renderer now has.
        int slotCount = renderer->materialCount();
        for (int slot = 0; slot < slotCount; ++slot) {
            const std::string main = kBaseMap;
            // Offsets that move by whole tiles, such as {1, -1}, end on the picture they began
            // with when the texture repeats, so Restart shows no jump. Toxic changes the tiling
            // instead, which has no such match, and so goes back and forth with Yoyo.
            switch (targetSkin.skin) {
                case WeaponSkin::Frozen:
                    engine::MaterialOffsetTo(*renderer, main, {1, -1}, 9, slot)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart);
                    break;
                case WeaponSkin::Lava:
                    engine::MaterialOffsetTo(*renderer, main, {0, 1}, 2, slot)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart);
                    break;
                case WeaponSkin::Toxic:
                    engine::MaterialTilingTo(*renderer, main, {2, 2}, 5, slot)
                        .SetLoops(-1, engine::LoopType::Yoyo);
                    break;
                case WeaponSkin::Lux:
                    engine::MaterialOffsetTo(*renderer, main, {0, 1}, 5, slot)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart);
                    break;
                case WeaponSkin::Rainbow:
                    engine::MaterialOffsetTo(*renderer, main, {1, 0}, 2, slot)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart);
                    break;
                default:
                    break;
            }
        }
        // Read after the swap, so hit flashes return to the new skin's colour and not to the old
        // one.
        cachedDisassemblyPartColors.push_back(renderer->material().color());
    }
}

// A part that is gone or has no renderer still adds white, which keeps entry i of the cache
// matched to part i.
void Weapon::CacheDisassemblyPartColors() {
    cachedDisassemblyPartColors.clear();
    for (auto& partRef : disassemblyParts) {
        engine::SceneObject* part = partRef.get();
        auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
        cachedDisassemblyPartColors.push_back(renderer ? renderer->material().color()
                                                       : engine::Color::White());
    }
}

// Shifts the texture by half the weapon's world x and y: at (4, 2) the offset is (2, 1). Depth is
// left out. It writes the same offset property that the skin loops animate, so it suits a skin
// without an offset loop.
void Weapon::PosOffsetEffect() {
    Vec3 p = transform().position();
    engine::Vec2 offset{0.5f * p.x, 0.5f * p.y};
    for (auto& partRef : disassemblyParts) {
        engine::SceneObject* part = partRef.get();
        auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        for (engine::Material* m : renderer->materials()) m->SetTextureOffset(kBaseMap, offset);
    }
}

}  // namespace game

// These fields come from the weapon template. The dropped magazine and the colour cache are left
// out because they are filled during play.
RECOIL_COMPONENT(game::Weapon, "Weapon", t) {
    using W = game::Weapon;
    t.Field("gunSettings", &W::gunSettings);
    t.Field("weaponLaserColor", &W::weaponLaserColor);
    t.Field("weaponCollider", &W::weaponCollider);
    t.Field("muzzleTransform", &W::muzzleTransform);
    t.Field("muzzleVfx", &W::muzzleVfx);
    t.Field("shellVfx", &W::shellVfx);
    t.Field("slide", &W::slide);
    t.Field("trigger", &W::trigger);
    t.Field("magazine", &W::magazine);
    t.Field("disassemblyParts", &W::disassemblyParts);
    t.Field("trail", &W::trail);
    t.Field("weaponType", &W::weaponType);
}
