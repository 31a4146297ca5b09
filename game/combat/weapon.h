#pragma once
// Weapon: the model a fighter holds, one per weapon template. It owns the model's own feedback: the kick,
// squash and moving parts of each shot, the magazine that drops out when the gun runs dry and comes back
// after the reload, the skin on its parts (with the animated looks), the colour cache that hit flashes
// return to, and the falling apart when its fighter dies.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/gun_settings.h"
#include "game/combat/weapon_type.h"

namespace engine {
class Collider;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

struct GameAvailableItem;
struct SaveUpgradeStatus;

class Weapon : public engine::Component {
public:
    // Used by the damage rule of a hit.
    static constexpr float HEADSHOT_RATIO = 1.8f;
    static constexpr float DAMAGE_RANDOM_FLOOR_RATIO = 0.85f;

    GunSettings gunSettings;
    engine::Color weaponLaserColor{1, 0, 0, 1};        // the fighter's aiming laser with this weapon
    engine::Ref<engine::Collider> weaponCollider;      // the weapon's own collider, which its bullets ignore
    engine::Ref<engine::SceneObject> muzzleTransform;  // shot origin and direction (forward)
    engine::Ref<engine::ParticleSystem> muzzleVfx;
    engine::Ref<engine::ParticleSystem> shellVfx;
    // Moving parts. On the Crossbow, `slide` carries an animator with the trigger "Shoot".
    engine::Ref<engine::SceneObject> slide;
    engine::Ref<engine::SceneObject> trigger;
    engine::Ref<engine::SceneObject> magazine;
    // The visible parts, each with a mesh renderer: they take the skin, flash, and fly apart at death.
    std::vector<engine::Ref<engine::SceneObject>> disassemblyParts;
    engine::Ref<engine::SceneObject> trail;  // switched off at death and in the bonus room
    WeaponType weaponType = WeaponType::Pistol;

    // Run time.
    engine::Ref<engine::SceneObject> newMag;  // the last dropped magazine copy
    // One colour per part of disassemblyParts, in order: the part's material colour as last cached.
    std::vector<engine::Color> cachedDisassemblyPartColors;

    // Copies the damage, ammunition and reload levels into gunSettings and derives the values.
    void UpdatePropertiesRegardingLevels(const SaveUpgradeStatus& upgradeStatus);
    // The model's feedback of one shot, by kind: kick, tilt, squash, trigger, slide and sounds.
    void Shoot();
    // The magazine leaving when the gun runs dry, and coming back when the reload ends.
    void OutOfAmmo();
    void ReloadFinish();
    // Drops a copy of the magazine into the level and hides the real one.
    void MagazineAnim();
    // The parts leave the model and fall into the level.
    void Disassemble();
    // Puts a catalogue row's material on every part and starts the skin's texture animation.
    void ChangeSkin(const GameAvailableItem& targetSkin);
    void CacheDisassemblyPartColors();
    // Galaxy: keeps the pattern still in the world while the weapon moves; called every frame.
    void PosOffsetEffect();

private:
    bool InSlowMotion() const;
    engine::SceneObject* LevelWorld() const;
    void KickBack(float distance, float duration);
    void Tilt(float duration);
    void Squash(float fromZ);
    void PullTrigger();
    void MoveSlide(float from, float to, float duration);
    void SlideTo(float to, float duration, bool killRunning);
    void RestoreMagazine();
};

}  // namespace game
