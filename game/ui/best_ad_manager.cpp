/*
 * Takes an ad request with its purpose, remembers that purpose until the SDK answers, and turns
 * the answer into a reward and a reply to the waiting screen. ShowRewardedWith stores the context,
 * the video callback or an immediate refusal leads to RewardedCompleted, and that calls
 * GrantBenefit before clearing the request. Details such as the shop item, upgrade or weapon sit
 * in public fields that are read when the video ends, so they have to be set before asking.
 * Interstitials pass level and availability gates first. The weapon behind the unlock bar is
 * mirrored in PlayerPreferences whenever it moves on.
 */
#include "game/ui/best_ad_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/new_shop_menu.h"
#include "game/shop/new_skin_shop_menu.h"
#include "game/shop/shop_manager.h"
#include "game/shop/wheel_controller.h"
#include "game/ui/arena_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pointer_panel.h"
#include "game/ui/rv_at_start_controller.h"

RECOIL_COMPONENT(game::BestAdManager, "BestAdManager", t) {
    t.Field("unlockItemProgress", &game::BestAdManager::unlockItemProgress);
}

namespace game {

void BestAdManager::Awake() {
    RootManager::adManager = this;
}

void BestAdManager::OnDestroy() {
    // The slot is cleared only while it still points here, so a newer manager that has already
    // registered itself is not wiped by the old one going away.
    if (RootManager::adManager.get() == this) RootManager::adManager = nullptr;
}

void BestAdManager::Start() {
    StartRoutine(StartAfterAFrame());
}

engine::Routine BestAdManager::StartAfterAFrame() {
    // The other managers have all started by then (the weapon catalogue, the screens).
    co_await engine::NextFrame{};
    // Needs the weapon catalogue held by the screen manager: with no rows to choose from, a saved
    // uid of -1 would simply stay -1.
    LoadCurrentUnlockItem();
    // Room is reserved at once from availability; the callback below sets it again when the banner
    // reports in.
    SetBannerOffset(TamrelKit::IsBannerAvailable() ? GUIManager::BANNER_OFFSET : 0);
    engine::Ref<BestAdManager> self(this);
    TamrelKit::ShowBanner([self](float) {
        // The screens keep the same room whatever height the SDK reports.
        if (BestAdManager* ads = self.get()) ads->SetBannerOffset(GUIManager::BANNER_OFFSET);
        if (PointerPanel* arrows = PointerPanel::control.get()) arrows->UpdateArrowPosOffsetForBanner();
    });
    // Until this point the defaults from the header apply: one safe level, and interstitials
    // allowed on interactions.
    interstitialSafeLevelCount = RemoteConfigsLoader::balance3Config.interstitialSafeLevelCount;
    shouldShowInterstitialOnInteractions =
        RemoteConfigsLoader::balance3Config.shouldShowInterstitialOnInteractions;
}

void BestAdManager::SetBannerOffset(float offset) {
    if (GUIManager* gui = RootManager::uiManager.get()) gui->UpdateBannerOffsets(offset);
}

int BestAdManager::CurrentLevel() const {
    // The level being played wins over the saved one; the saved level is the fallback when no
    // level manager exists.
    if (LevelManager* lm = RootManager::levelManager.get()) return lm->currentLevel();
    return PlayerPreferences::Instance().GetLevel();
}

// ---- Interstitials

bool BestAdManager::IsInterstitialReady() const {
    return TamrelKit::IsInterstitialAvailable();
}

void BestAdManager::LevelCompleted(bool isWin) {
    // Kept in a member because the interstitial's callback runs later and has to report the same
    // result.
    isCurrentLevelWin_ = isWin;
    // Both ways out end in InterstitialAdCompleted, so the end-level flow goes on with or without
    // an ad. With a safe count of 1, level 1 skips the ad and level 2 is the first that may show
    // one.
    if (!TamrelKit::IsInterstitialAvailable() || CurrentLevel() <= interstitialSafeLevelCount) {
        if (GUIManager* gui = RootManager::uiManager.get()) gui->InterstitialAdCompleted(isWin);
        return;
    }
    engine::Ref<BestAdManager> self(this);
    TamrelKit::ShowInterstitial(
        [self] {
            BestAdManager* ads = self.get();
            if (!ads) return;
            ads->isFirstFSAfterLevelShown = true;
            if (GUIManager* gui = RootManager::uiManager.get())
                gui->InterstitialAdCompleted(ads->isCurrentLevelWin_);
        },
        false, std::nullopt);
    GameplayManager::SendEvent("Interstitial_Watched", std::string("Level_") + (isWin ? "Win" : "Lose"));
}

void BestAdManager::TryShowInterstitial(bool delay, const std::string& place, bool isInteraction,
                                        std::function<void()> invokeOnShow) {
    if (isInteraction && !shouldShowInterstitialOnInteractions) return;
    if (CurrentLevel() <= interstitialSafeLevelCount) return;
    if (!TamrelKit::IsInterstitialAvailable()) return;
    // A condition that LevelCompleted does not ask for: there availability and the level are
    // enough.
    if (!TamrelKit::AreInterstitialDisplayConditionsMet()) return;

    // The callback is captured by value, since a delayed show runs after this call has returned
    // and its arguments are gone.
    auto show = [invokeOnShow] {
        TamrelKit::ShowInterstitial(nullptr, false, std::nullopt);
        if (invokeOnShow) invokeOnShow();
    };
    if (!delay) {
        show();
    } else if (AnimationManager* anim = RootManager::animManager.get()) {
        // Requests close together share one interstitial.
        if (!anim->IsCallActive(INTERSTITIAL_DELAY_KEY))
            anim->CallAfterNonScaled(show, INTERSTITIAL_DELAY, INTERSTITIAL_DELAY_KEY);
    }
    GameplayManager::SendEvent("Interstitial_Watched", place);
}

// ---- Rewarded videos

bool BestAdManager::IsRewardedReady() const {
    return TamrelKit::IsRewardedVideoAvailable();
}

// There is one slot for the pending context, so a second request before the first has ended would
// replace its purpose, and the first video would then be rewarded as the second.
void BestAdManager::ShowRewardedWith(RewardedContext context, bool isWin) {
    isCurrentLevelWin_ = isWin;
    currentRewardedContext_ = context;
    if (TamrelKit::IsRewardedVideoAvailable()) {
        engine::Ref<BestAdManager> self(this);
        TamrelKit::ShowRewardedVideo([self](bool rewarded) {
            if (BestAdManager* ads = self.get()) ads->RewardedCompleted(rewarded);
        });
    } else {
        if (GUIManager* gui = RootManager::uiManager.get())
            gui->PopText(std::string(NO_VIDEO_TEXT), false, "#FFFFFF");
        // A missing video takes the same path as one that was not watched to the end, so the
        // waiting screen gets its reply and the request is cleared within this call.
        RewardedCompleted(false);
    }
    // Named after the request, not the state the completion may already have cleared.
    GameplayManager::SendEvent("Rewarded_Watched", ToString(context));
}

int BestAdManager::MultipliedCoins(int levelCoins, float winBonusCoinMultiplier,
                                   float extraMultiplierAmount) {
    // Both factors are held at 1 or more, so a video cannot pay less than the level's coins. With
    // 100 coins, a bonus of 1.5 and an extra of 4, the result is 100 * 1.5 * 3 = 450; with an
    // extra of 0 it is 100 * 1.5 * 1 = 150.
    float coins = static_cast<float>(levelCoins) * std::max(1.0f, winBonusCoinMultiplier) *
                  std::max(1.0f, extraMultiplierAmount - 1);
    return static_cast<int>(std::trunc(coins));
}

void BestAdManager::GrantBenefit(RewardedContext context) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    GUIManager* gui = RootManager::uiManager.get();
    ShopManager* shop = RootManager::shopManager.get();
    switch (context) {
        case RewardedContext::ShopUnlock:
            if (currentShopItem && shop) shop->ItemBought(*currentShopItem, false);
            break;
        case RewardedContext::ClaimItem:
            // A uid of -1 means no weapon is on the bar, so there is nothing to unlock.
            if (currentUnlockItemUid != -1 && shop) shop->WeaponUnlocked(currentUnlockItemUid, true);
            break;
        case RewardedContext::MultiplyCoin:
            if (gm) {
                float bonus = gm->GameSettings ? gm->GameSettings->winBonusCoinMultiplier : 1;
                // The end-level screen stores the chosen slider factor in the screen manager
                // before it asks for the video, which is why it can be read here.
                float extra = gui ? gui->extraMultiplierAmount : 0;
                PlayerPreferences::Instance().AddCoin(
                    MultipliedCoins(gm->activeLevelCollectedCoins, bonus, extra));
            }
            break;
        case RewardedContext::Revive:
            if (gm) gm->RespawnPlayer();
            ++usedReviveCount;
            break;
        case RewardedContext::Upgrade:
            if (gui) gui->CompleteUpgrade(currentRewardedUpgrade);
            break;
        case RewardedContext::UseWeapon:
            if (currentRewardedWeapon) {
                if (gui && gui->rvAtStart) gui->rvAtStart->object().SetActive(false);
                if (gm) gm->SwitchPlayerWeaponTo(*currentRewardedWeapon);
                // The offer is used up once granted, so a later UseWeapon video without a new
                // offer lends nothing.
                currentRewardedWeapon.reset();
            }
            break;
        case RewardedContext::BonusScene:
            if (gm) gm->GoToBonusScene();
            if (gui) gui->ClosePopUpBonus();
            break;
        case RewardedContext::UseWheel:
            if (gui)
                if (FortuneWheel::WheelController* wheel = gui->activeLuckyWheel.get())
                    wheel->TurnWheel(false);
            break;
        case RewardedContext::GetMoneyFromWeaponShop:
            if (gui)
                if (NewShopMenu* screen = gui->activeWeaponShop.get()) screen->RewardedSuccessful();
            break;
        case RewardedContext::ArenaExtraHP:
        case RewardedContext::ArenaExtraAmmo:
            // The boost belongs to the lobby that asked for it; none open, none granted.
            if (gui)
                if (ArenaUiController* lobby = gui->activeArenaUi.get())
                    lobby->RewardedCompletedWithType(context);
            break;
        case RewardedContext::GetMoneyFromSkinShop:
            if (gui)
                if (NewSkinShopMenu* screen = gui->activeSkinShop.get()) screen->RewardedSuccessful();
            break;
        default:
            // Every other context is granted where it is asked for.
            break;
    }
}

void BestAdManager::RewardedCompleted(bool addBenefit) {
    RewardedContext context = currentRewardedContext_;
    if (addBenefit) GrantBenefit(context);
    // These three contexts are reported back even when nothing was granted, with addBenefit
    // telling the screen which case it is.
    if (context == RewardedContext::ClaimItem || context == RewardedContext::MultiplyCoin ||
        context == RewardedContext::Revive) {
        if (GUIManager* gui = RootManager::uiManager.get())
            gui->RewardedAdCompleted(context, isCurrentLevelWin_, addBenefit);
    }
    // The item and the upgrade belong to one request and are dropped with it.
    // currentRewardedWeapon is left alone, so after a refused video the same weapon can still be
    // asked for.
    currentShopItem.reset();
    currentRewardedContext_ = RewardedContext::None;
    currentRewardedUpgrade = UpgradeType::Damage;
}

// ---- The weapon offered at a level's start

void BestAdManager::HandleRvWeaponDisplay() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    GUIManager* gui = RootManager::uiManager.get();
    if (!gm || !gui || !gm->isRvWeaponActive) return;
    if (CurrentLevel() < RemoteConfigsLoader::balance4Config.rvWeaponUnlockLevel) return;
    std::vector<int> unlocked = PlayerPreferences::Instance().GetUnlockedWeapons();
    std::vector<WeaponType> candidates;
    for (const AvailableWeapon& row : gui->shopWeapons) {
        if (std::find(unlocked.begin(), unlocked.end(), row.uid) != unlocked.end()) continue;
        WeaponType t = row.weaponType;
        // Weapons that would make a level too easy are never lent.
        if (t == WeaponType::Sniper || t == WeaponType::Crossbow || t == WeaponType::RocketLauncher ||
            t == WeaponType::LaserGun)
            continue;
        candidates.push_back(t);
    }
    // An earlier pick is cleared as well, otherwise a UseWeapon video could still lend a weapon
    // from a former level.
    if (candidates.empty()) {
        currentRewardedWeapon.reset();
        return;
    }
    WeaponType pick =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    currentRewardedWeapon = pick;
    gui->ShowRvAtStart(pick);
}

// ---- The progress-bar weapon

void BestAdManager::LoadCurrentUnlockItem() {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    currentUnlockItemUid = prefs.GetUnlockItemUid();
    currentUnlockProgress = prefs.GetUnlockItemProgress();
    // A saved -1 stands for no weapon chosen, so a first one is picked and its bar starts at zero.
    if (currentUnlockItemUid == -1) IterateCurrentUnlockItem(true);
}

void BestAdManager::IterateCurrentUnlockItem(bool resetProgress) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<AvailableWeapon> rows;
    // Works on a copy, so the sort below does not reorder the shop's own rows.
    if (GUIManager* gui = RootManager::uiManager.get()) rows = gui->shopWeapons;
    // Rows of equal order keep their catalogue order.
    std::stable_sort(rows.begin(), rows.end(), [](const AvailableWeapon& a, const AvailableWeapon& b) {
        return a.orderNo < b.orderNo;
    });
    std::vector<int> unlocked = prefs.GetUnlockedWeapons();
    int next = -1;
    for (const AvailableWeapon& row : rows) {
        // The current weapon is passed over even while locked, which is what lets a lost one give
        // way to another. With only A and B locked, losing A selects B and losing B selects A
        // again; if A is the only locked one left, the result is -1.
        if (row.uid == currentUnlockItemUid) continue;
        if (std::find(unlocked.begin(), unlocked.end(), row.uid) != unlocked.end()) continue;
        next = row.uid;
        break;
    }
    currentUnlockItemUid = next;
    prefs.SaveUnlockItemUid(next);
    // Losing a weapon comes here with false and keeps the progress as it stands.
    if (resetProgress) {
        currentUnlockProgress = 0;
        prefs.SaveUnlockItemProgress(0);
    }
}

void BestAdManager::IncreaseUnlockProgress() {
    int progress = currentUnlockProgress + unlockItemProgress;
    // Reaching 100 wraps round and keeps the surplus: 80 + 20 becomes 0, 90 + 20 becomes 10. The
    // cap below matters for steps above 100: 60 + 150 gives 210, then 110, and is held at 100.
    if (progress > 99) progress -= 100;
    currentUnlockProgress = std::min(progress, 100);
    PlayerPreferences::Instance().SaveUnlockItemProgress(currentUnlockProgress);
}

}  // namespace game
