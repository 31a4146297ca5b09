#pragma once
// EnemyAI: the arena opponent's decision rule, beside the opponent's CharMovement and CharEquipment.
// The opponent has no input of its own: like the player it can only tap, and every tap reverses its
// spin and fires. It is equipped from the player's arena rating (weapon, upgrade levels, skin, skill)
// and decides each frame whether to tap: on a timer with a random period, when its muzzle points at a
// close target (with a skill-dependent chance), and when its muzzle points away from a far target or a
// wanted power-up, so that the recoil of the shot carries it there.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/weapon_type.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/records/weapon_skin.h"
#include "game/play/play_enums.h"

namespace engine {
class SceneObject;
}

namespace game {

class CharEquipment;
class CharMovement;
struct AvailableWeapon;
struct GameAvailableItem;

class EnemyAI : public engine::Component {
public:
    // Below this many degrees the muzzle counts as pointing along a direction.
    static constexpr float AIM_ANGLE = 9;
    // Tap periods the aim tests set.
    static constexpr float CLOSE_SHOT_PERIOD = 1;
    static constexpr float CHASE_PERIOD = 1.5f;
    // Real seconds before the opponent's skin is chosen (the player's own skin is on by then).
    static constexpr float SKIN_CHOICE_DELAY = 0.1f;
    // Game seconds after which a chased power-up is given up.
    static constexpr float GIVE_UP_MIN = 4;
    static constexpr float GIVE_UP_MAX = 5;
    // The level a boss-level duel is rated by: level x this.
    static constexpr int BOSS_LEVEL_RATING_STEP = 15;

    // ---- Tuning
    int smart = 2;                                                       // skill level 1..4
    std::vector<float> smartSuccessChances{0.11f, 0.22f, 0.33f, 0.42f};  // by smart - 1
    float farDistance = 4;                  // separates close targets from far ones
    float powerUpPreferDistance = 7;        // power-ups closer than this may be chased
    engine::Vec2 tapTimeRange{0.4f, 1.1f};  // random tap period; x is also the least time between taps

    // ---- Run-time state
    engine::Ref<CharMovement> movement;
    engine::Ref<CharEquipment> equipment;
    float tapTimer = 0;                             // game time since the timer was last reset
    float nextTapTime = 0;                          // current tap period; 0 draws a new one
    bool isActive = false;                          // the rule runs only while set
    bool canTap = true;                             // false for tapTimeRange.x seconds after each tap
    engine::Ref<engine::SceneObject> followTarget;  // a power-up it heads for
    engine::Ref<engine::SceneObject> target;        // what it fights

    void Awake() override;
    void Update() override;

    // Weapon, upgrade levels, skin and skill for a match of `mode`, from the player's rating.
    void InitFor(GameMode mode);
    // The arena spawned a power-up: a close one may be chased for a while.
    void PowerUpSpawned(engine::SceneObject* powerUpObject);
    // One frame of the tap rule.
    void LookForBestTapTime();

    // ---- The equipping rules, by rating R (0..1000)
    // The saved rating, or the level's while boss levels are played as duels.
    static int RatingFor(int savedRating, int currentLevel, bool isBossLevelsPvp);
    // Target race: Crossbow; dunk tank: BallThrower; duel: a catalogue row chosen by R (random from 601
    // on); any other mode: Pistol. `randomRow` is the draw for R >= 601.
    static WeaponType WeaponFor(GameMode mode, int rating, const std::vector<AvailableWeapon>& catalogue,
                                int randomRow);
    // Damage and ammunition levels drawn below R's share of their maxima; reload too unless the third
    // upgrade is hit points. Hit points stay at level 1.
    static SaveUpgradeStatus UpgradesFor(int rating, bool isHpUpgradeActive);
    // 1..3 by bands of R; from 600 on 4 or 3 with equal chance.
    static int SmartFor(int rating);
    // The unsigned angle between two directions in degrees; 0 when either has no length.
    static float AngleBetween(engine::Vec3 a, engine::Vec3 b);
    // The skin rows the opponent may draw from: the catalogue without the first row that shows the
    // player's skin.
    static std::vector<const GameAvailableItem*> SkinChoices(const std::vector<GameAvailableItem>& catalogue,
                                                             WeaponSkin playerSkin);

private:
    void ChooseSkin();
    void Tap();
};

}  // namespace game
