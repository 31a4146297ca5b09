#pragma once
// The six records of remotely tuned values. Each constructor holds the built-in defaults; the start-up
// scene replaces them once per launch with the fetched values (RemoteConfigsLoader).
#include <string>
#include <variant>
#include <vector>

namespace game {

struct Balancing {
    float economyMultiplier = 1;
    float enemyHPMultiplier = 1;
    float bossHPMultiplier = 1;
    bool isNoFailZoneActive = false;
    bool isRVUpgradeActive = false;
    float rateOfFireMultiplier = 1;
    bool isEnemyPointersInvisible = false;
};

struct Balancing2 {
    bool isMiniSlowMoActive = true;
    bool isRvWeaponActive = true;
    bool isHpUpgradeActive = false;
    float slowMoAmount = 0.1f;
    float miniSlowMoAmount = 0.25f;
    int magazineCount = 4;
    float upRecoilMultiplier = 1;
    float backRecoilMultiplier = 1;
    float gravityMultiplier = 1;
    float enemyDmgMultiplier = 1;
    int maxReviveCount = 1;
    bool isLessEnemyActive = false;
    float dmgMultiplier = 1;
    float endLevelButtonDelay = 0;
};

struct Balancing3 {
    bool isFirstShotUpwards = false;
    int interstitialSafeLevelCount = 1;
    bool shouldShowInterstitialOnInteractions = true;
    int numDailyRewardedPrize = 3;
    int numDailyFreePrize = 1;
    int bonusPortalLevel = 2;
};

struct Balancing4 {
    bool isNoSlowMoModeActive = false;
    int upgradesUnlockLevel = 2;
    int shopUnlockLevel = 3;
    int prizeWheelUnlockLevel = 3;
    int rvWeaponUnlockLevel = 3;
    float rotationSpeedMultiplier = 1;
    float enemyHeadshotMultiplier = 1;
    float bossHeadshotMultiplier = 1;
};

struct Balancing5 {
    bool isSlowMoPhysicsRealistic = true;
    float arenaDmgMultiplier = 0.03f;
    int arenaMagazineCount = 4;
    int funLevelIndex = 4;
    int arenaIconUnlockLevel = 2;
    int arenaEnterUnlockLevel = 11;
    int arenaPvpUnlockReq = 0;
    int arenaMultipleTargetUnlockReq = 400;
    int arenaSingleTargetUnlockReq = 21;
    bool startFromArenaScreenAfterArena = true;
    bool showFsOnEnemyDeath = false;
};

struct Balancing6 {
    bool isBossLevelsPvp = false;
    bool isThereBoss = true;
    bool isAlternativeNoRvActive = false;
};

// Field tables, so remote values can be applied by field name. Numbers below `minimum` are refused
// (counts, levels and factors cannot be negative; a few fields give negative values a meaning).
template <class R>
struct RecordField {
    const char* name;
    std::variant<float R::*, int R::*, bool R::*> member;
    double minimum = 0;
};

template <class R>
const char* RecordName();
template <class R>
const std::vector<RecordField<R>>& RecordFields();

}  // namespace game
