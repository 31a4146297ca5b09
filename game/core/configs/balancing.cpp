/*
 * Gives each balancing record a name and a list of its fields, pairing a field's name with its
 * member pointer. Generic code can then go through a record without knowing its type, by calling
 * RecordName and RecordFields for it. Each list is built once, on first use, and shared from then
 * on.
 */
#include "game/core/configs/balancing.h"

#include <limits>

namespace game {

// Writes the name and the member pointer from one word, so the two cannot drift apart:
// FIELD(Balancing, enemyHPMultiplier) gives "enemyHPMultiplier" and &Balancing::enemyHPMultiplier.
// A misspelt member does not compile, and renaming a member also renames its field.
#define FIELD(R, f)  \
    RecordField<R> { \
#f, &R::f    \
    }
// The same pair with an explicit third value, for a field that must not use the default that FIELD
// leaves in place.
#define FIELD_FROM(R, f, min) \
    RecordField<R> {          \
#f, &R::f, min        \
    }

template <>
const char* RecordName<Balancing>() {
    return "Balancing";
}
// A member added to the struct also needs an entry here, or code that walks this list will not see
// it.
template <>
const std::vector<RecordField<Balancing>>& RecordFields<Balancing>() {
    // A function-local static is built on the first call, which is thread-safe in C++, and lives
    // until the program ends, so callers may keep the returned reference.
    static const std::vector<RecordField<Balancing>> f{
        FIELD(Balancing, economyMultiplier),       FIELD(Balancing, enemyHPMultiplier),
        FIELD(Balancing, bossHPMultiplier),        FIELD(Balancing, isNoFailZoneActive),
        FIELD(Balancing, isRVUpgradeActive),       FIELD(Balancing, rateOfFireMultiplier),
        FIELD(Balancing, isEnemyPointersInvisible)};
    return f;
}

template <>
const char* RecordName<Balancing2>() {
    return "Balancing2";
}
template <>
const std::vector<RecordField<Balancing2>>& RecordFields<Balancing2>() {
    // maxReviveCount is the one entry here with its own lower value, -1; the others keep the
    // default.
    static const std::vector<RecordField<Balancing2>> f{
        FIELD(Balancing2, isMiniSlowMoActive),      FIELD(Balancing2, isRvWeaponActive),
        FIELD(Balancing2, isHpUpgradeActive),       FIELD(Balancing2, slowMoAmount),
        FIELD(Balancing2, miniSlowMoAmount),        FIELD(Balancing2, magazineCount),
        FIELD(Balancing2, upRecoilMultiplier),      FIELD(Balancing2, backRecoilMultiplier),
        FIELD(Balancing2, gravityMultiplier),       FIELD(Balancing2, enemyDmgMultiplier),
        FIELD_FROM(Balancing2, maxReviveCount, -1), FIELD(Balancing2, isLessEnemyActive),
        FIELD(Balancing2, dmgMultiplier),           FIELD(Balancing2, endLevelButtonDelay)};
    return f;
}

template <>
const char* RecordName<Balancing3>() {
    return "Balancing3";
}
template <>
const std::vector<RecordField<Balancing3>>& RecordFields<Balancing3>() {
    // bonusPortalLevel passes negative infinity as its lower value, and no double is less than
    // that, so negative levels do not fall below it.
    static const std::vector<RecordField<Balancing3>> f{
        FIELD(Balancing3, isFirstShotUpwards),
        FIELD(Balancing3, interstitialSafeLevelCount),
        FIELD(Balancing3, shouldShowInterstitialOnInteractions),
        FIELD(Balancing3, numDailyRewardedPrize),
        FIELD(Balancing3, numDailyFreePrize),
        FIELD_FROM(Balancing3, bonusPortalLevel, -std::numeric_limits<double>::infinity())};
    return f;
}

template <>
const char* RecordName<Balancing4>() {
    return "Balancing4";
}
template <>
const std::vector<RecordField<Balancing4>>& RecordFields<Balancing4>() {
    // AudioManager reads isNoSlowMoModeActive from this record when its play-state hook is empty,
    // so the value also affects how effects sound.
    static const std::vector<RecordField<Balancing4>> f{
        FIELD(Balancing4, isNoSlowMoModeActive),    FIELD(Balancing4, upgradesUnlockLevel),
        FIELD(Balancing4, shopUnlockLevel),         FIELD(Balancing4, prizeWheelUnlockLevel),
        FIELD(Balancing4, rvWeaponUnlockLevel),     FIELD(Balancing4, rotationSpeedMultiplier),
        FIELD(Balancing4, enemyHeadshotMultiplier), FIELD(Balancing4, bossHeadshotMultiplier)};
    return f;
}

template <>
const char* RecordName<Balancing5>() {
    return "Balancing5";
}
template <>
const std::vector<RecordField<Balancing5>>& RecordFields<Balancing5>() {
    static const std::vector<RecordField<Balancing5>> f{
        FIELD(Balancing5, isSlowMoPhysicsRealistic),   FIELD(Balancing5, arenaDmgMultiplier),
        FIELD(Balancing5, arenaMagazineCount),         FIELD(Balancing5, funLevelIndex),
        FIELD(Balancing5, arenaIconUnlockLevel),       FIELD(Balancing5, arenaEnterUnlockLevel),
        FIELD(Balancing5, arenaPvpUnlockReq),          FIELD(Balancing5, arenaMultipleTargetUnlockReq),
        FIELD(Balancing5, arenaSingleTargetUnlockReq), FIELD(Balancing5, startFromArenaScreenAfterArena),
        FIELD(Balancing5, showFsOnEnemyDeath)};
    return f;
}

template <>
const char* RecordName<Balancing6>() {
    return "Balancing6";
}
template <>
const std::vector<RecordField<Balancing6>>& RecordFields<Balancing6>() {
    // The names are matched to this struct's own members: an entry written with another record's
    // type would not fit the vector's element type and would fail to compile.
    static const std::vector<RecordField<Balancing6>> f{FIELD(Balancing6, isBossLevelsPvp),
                                                        FIELD(Balancing6, isThereBoss),
                                                        FIELD(Balancing6, isAlternativeNoRvActive)};
    return f;
}

#undef FIELD
#undef FIELD_FROM

}  // namespace game
