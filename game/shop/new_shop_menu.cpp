/*
 * Runs the weapon shop: a grid of cells, a buy area for the selected weapon and a turning display
 * weapon that fires in bursts. shopItems and shopWeapons run in parallel, and selectedIndex points
 * into both. A click changes selectedIndex and refreshes the grid; the selected cell then updates
 * the buy area, which equips the weapon if it is owned and so refreshes the grid once more from
 * inside. That inner pass finds the weapon in hand and goes no deeper. Firing uses a repeating
 * call on this component and a pause timer held by AnimationManager, and both must be stopped
 * together.
 */
#include "game/shop/new_shop_menu.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/new_menu_gun_holder.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rewarded_context.h"

// index is not registered, because SetupShopButtonFor assigns it at run time.
RECOIL_COMPONENT(game::NewMenuGunHolder, "NewMenuGunHolder", t) {
    using H = game::NewMenuGunHolder;
    t.Field("button", &H::button);
    t.Field("border", &H::border);
    t.Field("inner", &H::inner);
    t.Field("icon", &H::icon);
    t.Field("stars", &H::stars);
}

RECOIL_COMPONENT(game::NewShopMenu, "NewShopMenu", t) {
    using M = game::NewShopMenu;
    t.Field("notBoughtInner", &M::notBoughtInner);
    t.Field("notBoughtBorder", &M::notBoughtBorder);
    t.Field("boughtInner", &M::boughtInner);
    t.Field("boughtBorder", &M::boughtBorder);
    t.Field("selectedBorder", &M::selectedBorder);
    t.Field("equippedBorder", &M::equippedBorder);
    t.Field("starFull", &M::starFull);
    t.Field("canvas", &M::canvas);
    t.Field("gunHolderPrefab", &M::gunHolderPrefab);
    t.Field("coinPrefab", &M::coinPrefab);
    t.Field("gunDisplay", &M::gunDisplay);
    t.Field("itemContainer", &M::itemContainer);
    t.Field("buyButton", &M::buyButton);
    t.Field("rewardedButton", &M::rewardedButton);
    t.Field("buyButtonText", &M::buyButtonText);
    t.Field("rewardedButtonText", &M::rewardedButtonText);
    t.Field("coinText", &M::coinText);
    t.Field("statusText", &M::statusText);
    t.Field("buyButtonCoinIcon", &M::buyButtonCoinIcon);
    t.Field("confetti", &M::confetti);
}
RECOIL_METHOD(game::NewShopMenu, Close);
RECOIL_METHOD(game::NewShopMenu, RewardedButtonOnClick);
// InvokeRepeating and CancelInvoke find this method by its name as a string, so a rename must
// change those strings too.
RECOIL_METHOD(game::NewShopMenu, DisplayShoot);

namespace game {

namespace {

constexpr float DISPLAY_TURN_SECONDS = 5;

// Both the button text and the payout call this, so the amount promised is the amount paid.
int RewardedCoins() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->rewardedCoinAmount : 5000;
}

}  // namespace

// Seconds between shots, then shots per burst. An Uzi's 15 shots at 0.05 s span 14 gaps, or 0.7 s.
NewShopMenu::IdleBurst NewShopMenu::IdleBurstFor(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return {0.25f, 3};
        case WeaponType::Uzi:
            return {0.05f, 15};
        case WeaponType::Ak47:
            return {0.15f, 7};
        case WeaponType::BallThrower:
            return {0.2f, 3};
        case WeaponType::Mp5:
            return {0.1f, 8};
        case WeaponType::Revolver:
            return {0.5f, 2};
        case WeaponType::Shotgun:
            return {0.35f, 3};
        case WeaponType::LaserGun:
            return {0.25f, 3};
        default:
            return {1.5f, 2};
    }
}

int NewShopMenu::GetWeaponPrice(const AvailableWeapon& weapon) {
    return shop::EconomyPrice(static_cast<float>(weapon.weaponPrice));
}

// Whole thousands, rounded down: 12500 reads "12K".
std::string NewShopMenu::PriceLabel(int price) {
    return std::to_string(price / 1000) + "K";
}

void NewShopMenu::Start() {
    InitWeaponShop();
}

void NewShopMenu::OnDestroy() {
    // The pause timer lives in AnimationManager, not in this component, so it would otherwise
    // outlast the menu.
    if (AnimationManager* anim = RootManager::animManager.get()) anim->StopCall(DISPLAY_PAUSE_TAG);
}

bool NewShopMenu::IsInHand(const AvailableWeapon& weapon) const {
    return PlayerPreferences::Instance().GetSelectedWeapon() == weapon.uid;
}

// ---- The grid

void NewShopMenu::InitWeaponShop() {
    if (rewardedButtonText)
        rewardedButtonText->SetText("+" + std::to_string(RewardedCoins()) + "$\n" +
                                    shop::Localized("free_text"));
    // Hidden before UpdateShopItems, which can show it again through UpdateBuyButton.
    if (buyButton) buyButton->object().SetActive(false);

    shopWeapons = shop::SortedWeapons();
    shopItems.clear();
    if (gunHolderPrefab && itemContainer) {
        // Cells are made in the order of shopWeapons, so cell i shows weapon i.
        for (std::size_t i = 0; i < shopWeapons.size(); ++i) {
            engine::SceneObject* made = engine::Instantiate(gunHolderPrefab, itemContainer.get());
            shopItems.emplace_back(made->GetComponent<NewMenuGunHolder>());
        }
    }
    UpdateShopItems();

    // Incremental loops add 360 degrees each time at linear speed, so the turn goes on without a
    // jump or a pause.
    if (gunDisplay)
        engine::RotateBy(*gunDisplay, {0, 360, 0}, DISPLAY_TURN_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void NewShopMenu::UpdateShopItems() {
    if (coinText) coinText->SetText(std::to_string(PlayerPreferences::Instance().coins));
    for (std::size_t i = 0; i < shopItems.size() && i < shopWeapons.size(); ++i) {
        // Copied: setting a cell up may refresh the whole list again (an owned weapon is equipped).
        AvailableWeapon weapon = shopWeapons[i];
        if (NewMenuGunHolder* cell = shopItems[i].get())
            SetupShopButtonFor(*cell, weapon, static_cast<int>(i));
    }
}

// Paints one cell and, for the selected one, the buy area as well. It runs at every refresh, so
// whatever it adds has to replace what the last pass left.
void NewShopMenu::SetupShopButtonFor(NewMenuGunHolder& cell, const AvailableWeapon& weapon, int index) {
    engine::SceneObject& object = cell.object();
    if (index == selectedIndex) {
        // The previous pop is stopped first, so two scale tweens do not work on the same cell.
        engine::Tweens::Of(engine()).KillTarget(&object);
        engine::ScaleTo(object, 1.1f, 0.35f).From(engine::Vec3(0.9f)).SetEase(engine::Ease::OutBounce);
        UpdateBuyButton(weapon);
    } else {
        object.transform().SetLocalScale(engine::Vec3(0.95f));
    }
    cell.index = index;
    if (cell.icon) cell.icon->sprite = weapon.weaponColoredIcon;
    // A quality of 3 lights the first three stars; the second bound covers cells with fewer stars
    // than that.
    for (int s = 0; s < weapon.itemQuality && s < static_cast<int>(cell.stars.size()); ++s)
        if (cell.stars[static_cast<std::size_t>(s)])
            cell.stars[static_cast<std::size_t>(s)]->color = starFull;
    if (cell.button) {
        // Without this, each refresh would add another listener and one click would be handled
        // several times.
        cell.button->onClick.RemoveAllListeners();
        // The listener holds a handle instead of the reference, so a click does nothing once the
        // cell is gone.
        engine::Ref<NewMenuGunHolder> ref(&cell);
        cell.button->onClick.AddListener(this, [this, ref] {
            if (NewMenuGunHolder* c = ref.get()) InteractButtonClicked(*c);
        });
    }
    if (IsInHand(weapon)) {
        // On opening, the weapon in hand fills the buy area without a click. The flag is cleared
        // before the call, so a later refresh does not repeat it.
        if (isFirstOpen) {
            isFirstOpen = false;
            UpdateBuyButton(weapon);
        }
        if (cell.border) cell.border->color = equippedBorder;
        if (cell.inner) cell.inner->color = boughtInner;
        // Returning here keeps the equipped frame even when this cell is also the selected one.
        return;
    }
    bool owned = shop::OwnsWeapon(weapon.uid);
    if (cell.border) cell.border->color = owned ? boughtBorder : notBoughtBorder;
    if (cell.inner) cell.inner->color = owned ? boughtInner : notBoughtInner;
    // Comes last, so the selected frame replaces the owned or unowned one set above.
    if (selectedIndex == cell.index && cell.border) cell.border->color = selectedBorder;
}

void NewShopMenu::InteractButtonClicked(NewMenuGunHolder& cell) {
    // A second click on the same cell would replay the pop and rebuild the display weapon.
    if (cell.index == selectedIndex) return;
    selectedIndex = cell.index;
    UpdateShopItems();
}

// ---- The buy area

void NewShopMenu::FadeBuyButton(float alpha) {
    if (buyButtonText) engine::FadeTo(*buyButtonText, alpha, 0.5f);
    if (buyButtonCoinIcon) engine::FadeTo(*buyButtonCoinIcon, alpha, 0.5f);
}

void NewShopMenu::UpdateBuyButton(const AvailableWeapon& weapon) {
    // Cleared before any return below, so the button cannot still buy the weapon shown earlier.
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    int price = GetWeaponPrice(weapon);
    if (buyButtonText) buyButtonText->SetText(PriceLabel(price));
    currentSelection = weapon;
    ChangeDisplayGun(weapon.weaponType);

    // Captures weapon by reference, which is fine because the lambda is used only inside this
    // call.
    auto showStatus = [this, &weapon](const char* key) {
        if (statusText) {
            statusText->SetText(shop::Localized(key) + "\n" + weapon.weaponName);
            statusText->object().SetActive(true);
        }
        if (buyButton) buyButton->object().SetActive(false);
    };
    // This branch also ends the nested refresh that EquipWeapon starts.
    if (IsInHand(weapon)) {
        showStatus("using_text");
        return;
    }
    if (shop::OwnsWeapon(weapon.uid)) {
        // Selecting an owned weapon puts it in the hand at once.
        EquipWeapon(weapon);
        // Set after the nested refresh has written "using_text", so "equipped_text" is what stays
        // on screen.
        showStatus("equipped_text");
        return;
    }
    shop::PlaySfx("Button");
    if (statusText) statusText->object().SetActive(false);
    if (!buyButton) return;
    buyButton->object().SetActive(true);
    // A weapon the balance cannot pay for still shows its price, at half opacity and with no
    // listener.
    if (PlayerPreferences::Instance().coins < price) {
        buyButton->SetInteractable(false);
        FadeBuyButton(0.5f);
        return;
    }
    buyButton->SetInteractable(true);
    FadeBuyButton(1);
    // The click comes after this call has returned, when the caller's weapon may no longer exist,
    // so the listener keeps its own copy.
    AvailableWeapon bought = weapon;
    buyButton->onClick.AddListener(this, [this, bought] { BuyButtonClicked(bought); });
}

void NewShopMenu::EquipWeapon(const AvailableWeapon& weapon) {
    // Saved before the refresh, so IsInHand already holds for this weapon when the cells are
    // repainted.
    PlayerPreferences::Instance().SetSelectedWeapon(weapon.uid);
    if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->SelectActiveWeapon();
    UpdateShopItems();
}

void NewShopMenu::BuyButtonClicked(const AvailableWeapon& weapon) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    int price = GetWeaponPrice(weapon);
    // The balance is checked again at the click, since it can have changed after the button was
    // set up.
    if (prefs.coins < price) return;
    if (ShopManager* shopManager = RootManager::shopManager.get())
        shopManager->WeaponUnlocked(weapon.uid, false);
    prefs.ConsumeCoin(price);
    if (confetti) confetti->Play();
    if (gunDisplay)
        engine::ScaleTo(*gunDisplay, 600, 1).From(engine::Vec3(900)).SetEase(engine::Ease::OutBounce);
    if (GUIManager* gui = RootManager::uiManager.get()) {
        gui->UpdateCoinText(prefs.coins);
        gui->UpdateUpgradesButtons();
    }
    // The weapon now counts as owned and its cell is still selected, so this refresh also equips
    // it. The coins are already spent, so coinText shows the new balance.
    UpdateShopItems();
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->TryShowInterstitial(true, "Weapon_Bought", true);
    GameplayManager::SendEvent("Weapon_Bought", weapon.weaponName);
}

// ---- The display weapon

void NewShopMenu::StopDisplayShooting() {
    CancelInvoke("DisplayShoot");
    if (AnimationManager* anim = RootManager::animManager.get()) anim->StopCall(DISPLAY_PAUSE_TAG);
    // The cancelled timer was what would have cleared the flag; left set, it would keep the next
    // display weapon silent.
    isDelayAfterShoot = false;
}

void NewShopMenu::ChangeDisplayGun(WeaponType weaponType) {
    if (Weapon* old = activeWeapon.get()) engine().Destroy(&old->object());
    activeWeapon = nullptr;
    activeWeapon = shop::MakeDisplayWeapon(weaponType, gunDisplay.get());
    IdleBurst burst = IdleBurstFor(weaponType);
    shootSpeed = burst.shootSpeed;
    delayAfterShootAmount = burst.delayAfterShootAmount;
    delayAfterShootCounter = 0;
    // The old repeating call has to end before the new one starts, or both would fire the new
    // weapon.
    StopDisplayShooting();
    // The first shot comes after a random 0.5 to 1 second, later ones at the weapon's own
    // interval.
    InvokeRepeating("DisplayShoot", engine::Random::Range(0.5f, 1.0f), shootSpeed);
}

void NewShopMenu::DisplayShoot() {
    // The repeating call keeps ticking through the pause, and its ticks are ignored here.
    if (isDelayAfterShoot) return;
    Weapon* weapon = activeWeapon.get();
    if (!weapon) return;
    weapon->Shoot();
    if (weapon->muzzleVfx) weapon->muzzleVfx->Play();
    // A Pistol returns here after shots 1 and 2; shot 3 resets the counter and starts the pause.
    if (++delayAfterShootCounter < delayAfterShootAmount) return;
    delayAfterShootCounter = 0;
    isDelayAfterShoot = true;
    AnimationManager* anim = RootManager::animManager.get();
    if (!anim) return;
    anim->StopCall(DISPLAY_PAUSE_TAG);
    engine::Ref<NewShopMenu> self(this);
    // With a reloadTime of 1.5 and a draw of 7 the weapon rests for 8.5 seconds.
    float pause = weapon->gunSettings.reloadTime + engine::Random::Range(5.0f, 10.0f);
    anim->CallAfter(
        [self] {
            if (NewShopMenu* menu = self.get()) menu->isDelayAfterShoot = false;
        },
        pause, DISPLAY_PAUSE_TAG);
}

// ---- Coins for a video

void NewShopMenu::RewardedButtonOnClick() {
    // Only asks for the video; the coins are added in RewardedSuccessful.
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::GetMoneyFromWeaponShop, false);
}

void NewShopMenu::RewardedSuccessful() {
    shop::PlaySfx("Button");
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.AddCoin(RewardedCoins());
    if (rewardedButton && coinPrefab && canvas)
        shop::CoinBurst(rewardedButton->object(), *coinPrefab, *canvas);
    if (GUIManager* gui = RootManager::uiManager.get()) gui->UpdateCoinText(prefs.coins);
    // Run after the coins are added, so a weapon that was too expensive can become buyable at
    // once. A copy is passed because UpdateBuyButton overwrites currentSelection.
    UpdateBuyButton(AvailableWeapon(currentSelection));
    if (coinText) coinText->SetText(std::to_string(prefs.coins));
}

void NewShopMenu::Close() {
    // Stops the shots and the pause timer before the GUI is told to close the shop.
    StopDisplayShooting();
    if (GUIManager* gui = RootManager::uiManager.get()) gui->CloseWeaponShop();
}

}  // namespace game
