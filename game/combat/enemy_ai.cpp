/*
 * Equips and drives the arena opponent. InitFor turns the rating into a weapon, upgrade levels and
 * a skill value, and leaves the skin to a delayed call. While the opponent is active and alive,
 * Update runs the tap rule each frame: a timer and several aim tests may each ask for a tap, and
 * Tap enforces the least pause between them. PowerUpSpawned steers that rule by setting
 * followTarget. Delayed callbacks hold a Ref to the component and test it before use, since the
 * component may be gone by then.
 */
#include "game/combat/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/combat/available_weapon.h"
#include "game/combat/char_equipment.h"
#include "game/combat/char_movement.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/game_available_item.h"
#include "game/shop/shop_manager.h"
#include "game/ui/gui_manager.h"

RECOIL_COMPONENT(game::EnemyAI, "EnemyAI", t) {
    using A = game::EnemyAI;
    t.Field("smart", &A::smart);
    t.Field("smartSuccessChances", &A::smartSuccessChances);
    t.Field("farDistance", &A::farDistance);
    t.Field("powerUpPreferDistance", &A::powerUpPreferDistance);
    t.Field("tapTimeRange", &A::tapTimeRange);
}

namespace game {

namespace {

constexpr int MAX_RATING = 1000;
constexpr int FIRST_ROW_RATING = 50;    // up to this the first catalogue row
constexpr int RANDOM_ROW_RATING = 601;  // from this a random row
// These three are inclusive lower bounds: 299 still gives skill 1, 300 gives skill 2.
constexpr int SMART_2_RATING = 300;
constexpr int SMART_3_RATING = 450;
constexpr int SMART_4_RATING = 600;

// A level drawn from m div 2 .. m - 1 (m div 2 when that range is empty).
int DrawLevel(int m) {
    return engine::Random::Range(m / 2, m);
}

}  // namespace

int EnemyAI::RatingFor(int savedRating, int currentLevel, bool isBossLevelsPvp) {
    if (!isBossLevelsPvp) return savedRating;
    // Widened before multiplying so that a huge level cannot overflow ahead of the clamp. Level 20
    // rates 300; from level 67 (1005) on the result stays at 1000.
    long long byLevel = static_cast<long long>(currentLevel) * BOSS_LEVEL_RATING_STEP;
    return static_cast<int>(std::clamp(byLevel, 0LL, static_cast<long long>(MAX_RATING)));
}

WeaponType EnemyAI::WeaponFor(GameMode mode, int rating, const std::vector<AvailableWeapon>& catalogue,
                              int randomRow) {
    switch (mode) {
        case GameMode::HitMultipleTargets:
            return WeaponType::Crossbow;
        case GameMode::DunkTank:
            return WeaponType::BallThrower;
        case GameMode::PvP:
            break;
        default:
            return WeaponType::Pistol;
    }
    const int n = static_cast<int>(catalogue.size());
    if (n == 0) return WeaponType::Pistol;
    int row = 0;
    // Up to 600 the row grows with the rating: with 8 rows, 500 gives row 4, and 600 also gives 4
    // (4.8 truncated). Later rows are reached only through the random draw.
    if (rating >= RANDOM_ROW_RATING)
        row = randomRow;
    else if (rating > FIRST_ROW_RATING)
        row = static_cast<int>(static_cast<long long>(rating) * n / MAX_RATING);
    // The clamp covers a randomRow outside the catalogue; its bounds are valid because an empty
    // catalogue has returned above.
    return catalogue[static_cast<std::size_t>(std::clamp(row, 0, n - 1))].weaponType;
}

SaveUpgradeStatus EnemyAI::UpgradesFor(int rating, bool isHpUpgradeActive) {
    SaveUpgradeStatus levels;
    // Multiplied before dividing, as rating / MAX_RATING alone would truncate to 0 below 1000. The
    // outer min holds ratings above 1000 to the maximum. A result of 25 draws levels 12 to 24,
    // separately for damage and ammunition.
    const int m = std::min(rating * SaveUpgradeStatus::MAX_DAMAGE_UPGRADE / MAX_RATING,
                           SaveUpgradeStatus::MAX_DAMAGE_UPGRADE);
    levels.damageLevel = DrawLevel(m);
    levels.maxAmmoLevel = DrawLevel(m);
    if (!isHpUpgradeActive) {
        const int k = std::min(rating * SaveUpgradeStatus::MAX_RELOAD_UPGRADE / MAX_RATING,
                               SaveUpgradeStatus::MAX_RELOAD_UPGRADE);
        levels.reloadLevel = DrawLevel(k);
    }
    return levels;
}

int EnemyAI::SmartFor(int rating) {
    if (rating < SMART_2_RATING) return 1;
    if (rating < SMART_3_RATING) return 2;
    if (rating < SMART_4_RATING) return 3;
    // The upper bound is exclusive, so the draw is 0 or 1.
    return engine::Random::Range(0, 2) == 0 ? 4 : 3;
}

float EnemyAI::AngleBetween(engine::Vec3 a, engine::Vec3 b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // Avoids a division by zero. The 0 returned also passes the AIM_ANGLE tests, so a direction
    // without length counts as aimed.
    if (la <= 1e-6f || lb <= 1e-6f) return 0;
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

std::vector<const GameAvailableItem*> EnemyAI::SkinChoices(const std::vector<GameAvailableItem>& catalogue,
                                                           WeaponSkin playerSkin) {
    // The pointers lead into `catalogue`, so they hold only while it lives and is not resized.
    std::vector<const GameAvailableItem*> rows;
    rows.reserve(catalogue.size());
    bool removed = false;
    for (const GameAvailableItem& row : catalogue) {
        // Just one match is dropped: skins A, B, B with the player wearing B leave A, B.
        if (!removed && row.skin == playerSkin) {
            removed = true;
            continue;
        }
        rows.push_back(&row);
    }
    return rows;
}

void EnemyAI::Awake() {
    movement = GetComponent<CharMovement>();
    equipment = GetComponent<CharEquipment>();
}

void EnemyAI::Update() {
    // The tap timer stands still too while this returns early.
    if (!isActive || !movement || movement->isDead) return;
    LookForBestTapTime();
}

void EnemyAI::InitFor(GameMode mode) {
    LevelManager* levels = RootManager::levelManager.get();
    const int level = levels ? levels->currentLevel() : PlayerPreferences::Instance().GetLevel();
    const int rating = RatingFor(PlayerPreferences::Instance().GetRating(), level,
                                 RemoteConfigsLoader::balance6Config.isBossLevelsPvp);

    GUIManager* ui = RootManager::uiManager.get();
    // Gives the reference below something lasting to bind to when there is no GUI manager.
    static const std::vector<AvailableWeapon> noCatalogue;
    const std::vector<AvailableWeapon>& catalogue = ui ? ui->shopWeapons : noCatalogue;
    // Drawn here whether or not the rating uses it, which keeps WeaponFor free of randomness and
    // its result fixed by its arguments.
    const int randomRow =
        catalogue.empty() ? 0 : engine::Random::Range(0, static_cast<int>(catalogue.size()));
    const WeaponType weapon = WeaponFor(mode, rating, catalogue, randomRow);
    const SaveUpgradeStatus upgrades =
        UpgradesFor(rating, RemoteConfigsLoader::balance2Config.isHpUpgradeActive);
    // `upgrades` is a local, so the pointer is valid only until InitFor returns.
    if (movement) movement->SwitchWeaponTo(weapon, &upgrades);

    // The player's skin is worn by then, so the opponent can keep clear of it.
    if (AnimationManager* scheduler = RootManager::animManager.get()) {
        engine::Ref<EnemyAI> self(this);
        scheduler->CallAfterNonScaled(
            [self] {
                if (self) self->ChooseSkin();
            },
            SKIN_CHOICE_DELAY);
    }
    smart = SmartFor(rating);
}

void EnemyAI::ChooseSkin() {
    ShopManager* shop = RootManager::shopManager.get();
    if (!shop || !equipment) return;
    // Stays Default when the player's equipment is missing or has no skin on, and then a Default
    // row is the one left out.
    WeaponSkin playerSkin = WeaponSkin::Default;
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (CharEquipment* playerEquipment = gm ? gm->player.equipment.get() : nullptr) {
        if (auto worn = playerEquipment->GetEquippedItemFor(ItemType::WeaponSkin)) playerSkin = worn->skin;
    }
    std::vector<const GameAvailableItem*> rows = SkinChoices(shop->availableSkinItems, playerSkin);
    if (rows.empty()) return;
    const GameAvailableItem* row =
        rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
    equipment->EquipItem(ShopItem(row->itemUID, ItemType::WeaponSkin));
}

void EnemyAI::PowerUpSpawned(engine::SceneObject* powerUpObject) {
    // One chase at a time: while a power-up is being followed, new ones are ignored.
    if (!powerUpObject || followTarget) return;
    const float distance = glm::distance(transform().position(), powerUpObject->transform().position());
    // Written as a negation so that a NaN distance is rejected as well.
    if (!(distance < powerUpPreferDistance)) return;
    // The draw is 0 to 4, so the chance to chase is smart / 5: 20 % at skill 1, 80 % at skill 4.
    if (engine::Random::Range(0, 5) >= smart) return;
    followTarget = powerUpObject;
    AnimationManager* scheduler = RootManager::animManager.get();
    if (!scheduler) return;
    engine::Ref<EnemyAI> self(this);
    scheduler->CallAfter(
        [self] {
            EnemyAI* ai = self.get();
            if (ai && ai->isActive && ai->movement && !ai->movement->isDead) ai->followTarget = nullptr;
        },
        engine::Random::Range(GIVE_UP_MIN, GIVE_UP_MAX));
}

// The timer and the aim tests only set `due`, so a frame makes at most one call to Tap however
// many of them agree.
void EnemyAI::LookForBestTapTime() {
    // The timer: a tap is due each time the drawn period has passed.
    bool due = false;
    if (nextTapTime <= 0) nextTapTime = engine::Random::Range(tapTimeRange.x, tapTimeRange.y);
    if (tapTimer >= nextTapTime) {
        tapTimer = 0;
        // Zero makes the next frame draw a new period, unless an aim test below sets a fixed one
        // first.
        nextTapTime = 0;
        due = true;
    } else {
        tapTimer += engine().time().deltaTime;
    }

    // Without a target the timer alone causes taps; even a followed power-up is not looked at.
    if (engine::SceneObject* fought = target.get()) {
        const engine::Vec3 muzzle = movement ? movement->muzzleForward() : engine::Vec3(0);
        const engine::Vec3 self = transform().position();
        const engine::Vec3 toTarget = fought->transform().position() - self;
        const float c = glm::length(toTarget);
        const engine::Vec3 d = c > 1e-6f ? toTarget / c : engine::Vec3(0);
        engine::Vec3 f(0);
        if (engine::SceneObject* wanted = followTarget.get()) {
            const engine::Vec3 toWanted = wanted->transform().position() - self;
            const float l = glm::length(toWanted);
            if (l > 1e-6f) f = toWanted / l;
        }

        // Backing onto a wanted power-up: the recoil pushes the fighter toward it.
        if (followTarget && AngleBetween(muzzle, -f) < AIM_ANGLE) {
            // No chance is rolled here, unlike for a close target.
            due = true;
            nextTapTime = CHASE_PERIOD;
        } else if (c < farDistance && AngleBetween(muzzle, d) < AIM_ANGLE) {
            // Aimed at a close target: fire with the skill's chance.
            const std::size_t skill = static_cast<std::size_t>(std::clamp(smart, 1, 4) - 1);
            const float chance = skill < smartSuccessChances.size() ? smartSuccessChances[skill] : 0;
            // Rolled again every frame the aim holds, so the odds add up: at 0.33 a shot has come
            // by the third frame in about 70 % of cases.
            if (engine::Random::Value() < chance) {
                due = true;
                nextTapTime = CLOSE_SHOT_PERIOD;
            }
        }
        // Backing onto a far target: the recoil carries the fighter closer, at once.
        if (c > farDistance && AngleBetween(muzzle, -d) < AIM_ANGLE) {
            // This test stands apart from the chain above, so it can also apply while a power-up
            // is followed. A target at exactly farDistance counts as neither close nor far.
            nextTapTime = CHASE_PERIOD;
            due = true;
        }
    }
    if (due) Tap();
}

void EnemyAI::Tap() {
    // A due tap inside the pause after the last one is lost; the timer has restarted already.
    if (!canTap) return;
    // Aim-driven taps restart the timer as well, so its period counts from the last tap made.
    tapTimer = 0;
    if (movement) movement->TapPerformed();
    // Stays shut until the delayed call below opens it, so an aim held over many frames yields at
    // most one tap per 0.4 s with the default range.
    canTap = false;
    if (AnimationManager* scheduler = RootManager::animManager.get()) {
        engine::Ref<EnemyAI> self(this);
        scheduler->CallAfter(
            [self] {
                if (self) self->canTap = true;
            },
            tapTimeRange.x);
    }
}

}  // namespace game
