#pragma once
// BestAdManager: every rule about ads. When an interstitial may show (at a level's end and after shop
// actions), how a rewarded video is started for a purpose and what the player gets when it completes,
// the room the screens leave for the banner, the weapon a full progress bar unlocks at the end of levels,
// and the weapon lent for one level against a video. One component of the game scene, reached through
// RootManager::adManager; the SDK only through TamrelKit.
//
// It lives with the screens because nearly every rule ends on one of them (the end-level screen's
// bookkeeping, the pop text, the banner offsets) and its benefits reach the play state and the shop.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/combat/weapon_type.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/records/shop_item.h"
#include "game/ui/rewarded_context.h"

namespace game {

class BestAdManager : public engine::Component {
public:
    // Scheduler tag of the delayed in-game interstitial.
    static constexpr int INTERSTITIAL_DELAY_KEY = 133796;
    static constexpr float INTERSTITIAL_DELAY = 0.5f;  // real time
    static constexpr const char* NO_VIDEO_TEXT = "Try again in 10 seconds.";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Rewarded videos
    void ShowRewardedWith(RewardedContext context, bool isWin);
    // The video's end (the SDK's answer; also called with false when there was none).
    void RewardedCompleted(bool addBenefit);
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;
    RewardedContext currentRewardedContext() const { return currentRewardedContext_; }

    // ---- Interstitials
    // The end-of-level interstitial, when the player goes on without a video.
    void LevelCompleted(bool isWin);
    // An interstitial during play or after a shop action; `invokeOnShow` runs when it is shown.
    void TryShowInterstitial(bool delay, const std::string& place, bool isInteraction,
                             std::function<void()> invokeOnShow = nullptr);

    // ---- The weapon offered at a level's start
    void HandleRvWeaponDisplay();

    // ---- The progress-bar weapon
    void LoadCurrentUnlockItem();
    void IterateCurrentUnlockItem(bool resetProgress);
    void LoseCurrentUnlockItem() { IterateCurrentUnlockItem(false); }
    void IncreaseUnlockProgress();

    // The coins a coin-multiplying video pays for a level.
    static int MultipliedCoins(int levelCoins, float winBonusCoinMultiplier, float extraMultiplierAmount);

    // ---- State
    int unlockItemProgress = 20;  // percent of the bar per won level
    int interstitialSafeLevelCount = 1;
    bool shouldShowInterstitialOnInteractions = true;
    std::optional<ShopItem> currentShopItem;
    int currentUnlockItemUid = -1;
    int currentUnlockProgress = 0;
    int usedReviveCount = 0;  // revives granted by video in the current level
    UpgradeType currentRewardedUpgrade = UpgradeType::Damage;
    std::optional<WeaponType> currentRewardedWeapon;
    bool isFirstFSAfterLevelShown = false;

private:
    engine::Routine StartAfterAFrame();
    void GrantBenefit(RewardedContext context);
    void SetBannerOffset(float offset);
    int CurrentLevel() const;

    RewardedContext currentRewardedContext_ = RewardedContext::None;
    bool isCurrentLevelWin_ = false;
};

}  // namespace game
