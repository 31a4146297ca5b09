/*
 * Runs the weapon skin shop: a tabbed grid of skins by quality, a turning display weapon that
 * wears the chosen skin, and a paid random draw among the tab's locked skins. InitSkinShop is the
 * hub: opening, switching tab, equipping and finishing a draw all go through it, and it rebuilds
 * the cells from a fresh copy of the catalogue. A draw runs as a repeating scheduled step that
 * hops between locked cells until FinishDraw grants the last one picked and takes the coins. While
 * isUnlockingInProgress is set InitSkinShop does nothing, so the flag must be cleared before the
 * rebuild that ends a draw.
 */
#include "game/shop/new_skin_shop_menu.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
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
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_equipment.h"
#include "game/combat/weapon.h"
#include "game/core/pelko_extensions.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/new_menu_skin_holder.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rewarded_context.h"

// The cell's skin row is not bound here because SetupShopButtonFor fills it in for each catalogue
// row.
RECOIL_COMPONENT(game::NewMenuSkinHolder, "NewMenuSkinHolder", t) {
    using H = game::NewMenuSkinHolder;
    t.Field("button", &H::button);
    t.Field("border", &H::border);
    t.Field("inner", &H::inner);
    t.Field("icon", &H::icon);
}

RECOIL_COMPONENT(game::NewSkinShopMenu, "NewSkinShopMenu", t) {
    using M = game::NewSkinShopMenu;
    t.Field("buttonNormal", &M::buttonNormal);
    t.Field("buttonClicked", &M::buttonClicked);
    t.Field("canvas", &M::canvas);
    t.Field("skinHolderPrefab", &M::skinHolderPrefab);
    t.Field("coinPrefab", &M::coinPrefab);
    t.Field("gunDisplay", &M::gunDisplay);
    t.Field("freeBadge", &M::freeBadge);
    t.Field("itemContainer", &M::itemContainer);
    t.Field("buyButton", &M::buyButton);
    t.Field("rewardedButton", &M::rewardedButton);
    t.Field("rareTabButton", &M::rareTabButton);
    t.Field("epicTabButton", &M::epicTabButton);
    t.Field("legendTabButton", &M::legendTabButton);
    t.Field("defaultSkinButton", &M::defaultSkinButton);
    t.Field("buyButtonText", &M::buyButtonText);
    t.Field("rewardedButtonText", &M::rewardedButtonText);
    t.Field("coinText", &M::coinText);
    t.Field("buyButtonCoinIcon", &M::buyButtonCoinIcon);
    t.Field("confetti", &M::confetti);
}
RECOIL_METHOD(game::NewSkinShopMenu, Close);
RECOIL_METHOD(game::NewSkinShopMenu, BuyButtonOnClick);
RECOIL_METHOD(game::NewSkinShopMenu, RewardedButtonOnClick);
// Registered because the draw schedules this step by its name, not by a direct call.
RECOIL_METHOD(game::NewSkinShopMenu, UnlockingSequenceStep);

namespace game {

namespace {

using engine::Color;

// Must stay equal to the method name registered above, since both InvokeRepeating and CancelInvoke
// look the step up by this string.
constexpr const char* STEP_METHOD = "UnlockingSequenceStep";
constexpr float DISPLAY_TURN_SECONDS = 5;

ShopManager* Shop() {
    return RootManager::shopManager.get();
}

// Read by both the button's label and the grant, so the amount promised and the amount paid come
// from one place. Without a gameplay manager it is 5000.
int RewardedCoins() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->rewardedCoinAmount : 5000;
}

}  // namespace

void NewSkinShopMenu::Start() {
    InitSkinShop(OpeningTab());
}

std::optional<ShopItem> NewSkinShopMenu::EquippedSkin() const {
    CharEquipment* equipment = shop::PlayerEquipment();
    return equipment ? equipment->GetEquippedItemFor(ItemType::WeaponSkin) : std::nullopt;
}

const GameAvailableItem* NewSkinShopMenu::RowFor(const ShopItem& item) const {
    ShopManager* shopManager = Shop();
    return shopManager ? shopManager->GetItemInfo(item) : nullptr;
}

// Falls back in three steps: the weapon in the player's hand, then the saved selection looked up
// in the catalogue, then a pistol, so the display has a type to show even when no player weapon
// exists.
WeaponType NewSkinShopMenu::PlayerWeaponType() const {
    if (Weapon* weapon = shop::PlayerWeapon()) return weapon->weaponType;
    GUIManager* gui = RootManager::uiManager.get();
    const AvailableWeapon* row =
        gui ? gui->WeaponFrom(PlayerPreferences::Instance().GetSelectedWeapon()) : nullptr;
    return row ? row->weaponType : WeaponType::Pistol;
}

// Opens on the tab of the worn skin, so a player wearing an Epic one lands on Epic. Common has no
// tab of its own, so it opens Rare, as does wearing nothing or a skin without a catalogue row.
ItemQuality NewSkinShopMenu::OpeningTab() const {
    std::optional<ShopItem> equipped = EquippedSkin();
    const GameAvailableItem* row = equipped ? RowFor(*equipped) : nullptr;
    if (!row || row->itemQuality == ItemQuality::Common) return ItemQuality::Rare;
    return row->itemQuality;
}

// Depends on currentTab, not on a row, so the tab must be set before cells are coloured.
Color NewSkinShopMenu::GetQualityColor() const {
    ShopManager* shopManager = Shop();
    if (!shopManager) return Color::White();
    switch (currentTab) {
        case ItemQuality::Legendary:
            return shopManager->legendaryColor;
        case ItemQuality::Epic:
            return shopManager->epicColor;
        case ItemQuality::Rare:
            return shopManager->rareColor;
        default:
            return Color::White();
    }
}

// Price of one draw on the current tab. The factor is the share that is charged, not the share
// taken off: at 0.25 a list price of 1000 gives a base of 250, which EconomyPrice then turns into
// the final price. FinishDraw calls this again to charge, so the tab must not change during a
// draw.
int NewSkinShopMenu::GetRandomUnlockPrice() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    float reduction = gm ? gm->randomSkinUnlockCostReduction : 0.25f;
    float base = 0;
    switch (currentTab) {
        case ItemQuality::Legendary:
            base = reduction * ShopManager::LEGENDARY_PRICE;
            break;
        case ItemQuality::Epic:
            base = reduction * ShopManager::EPIC_PRICE;
            break;
        case ItemQuality::Rare:
            // The very first draw of the game, on any tab, makes the Rare ones cost something.
            if (PlayerPreferences::Instance().IsFreeSkinUnlockConsumed())
                base = reduction * ShopManager::RARE_PRICE;
            break;
        default:
            break;
    }
    return shop::EconomyPrice(base);
}

// ---- Building a tab

void NewSkinShopMenu::InitSkinShop(ItemQuality quality) {
    // A rebuild in mid-draw would destroy the cells the draw is hopping between and could change
    // the tab it is priced by.
    if (isUnlockingInProgress) return;
    if (rewardedButtonText)
        rewardedButtonText->SetText("+" + std::to_string(RewardedCoins()) + "$\n" +
                                    shop::Localized("free_text"));
    // Hidden first and brought back by SetupShopButtonFor when it meets a locked cell, so a tab
    // whose skins are all owned ends up without a buy button.
    if (buyButton) buyButton->object().SetActive(false);
    std::optional<ShopItem> equipped = EquippedSkin();
    const GameAvailableItem* equippedRow = equipped ? RowFor(*equipped) : nullptr;
    bool wearsSkin = equippedRow && equippedRow->skin != WeaponSkin::Default;

    // One-time setup. Repeating it on a rebuild would stack another endless turn on the display
    // and add a second listener to each tab, making one click rebuild the grid twice.
    if (firstOpen) {
        ChangeDisplayGun(PlayerWeaponType());
        if (wearsSkin && activeWeapon) activeWeapon->ChangeSkin(*equippedRow);
        // Each loop adds its 360 degrees to where the last one ended, so the weapon turns steadily
        // at 72 degrees a second without snapping back.
        if (gunDisplay)
            engine::RotateBy(*gunDisplay, {0, 360, 0}, DISPLAY_TURN_SECONDS)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        struct Tab {
            engine::Ref<engine::Button> button;
            ItemQuality quality;
        };
        for (const Tab& tab : {Tab{rareTabButton, ItemQuality::Rare}, Tab{epicTabButton, ItemQuality::Epic},
                               Tab{legendTabButton, ItemQuality::Legendary}}) {
            if (!tab.button) continue;
            // Copied out so that the listener keeps the quality by value; the loop's tab is gone
            // by the time the button is clicked.
            ItemQuality q = tab.quality;
            tab.button->onClick.AddListener(this, [this, q] { InitSkinShop(q); });
        }
    } else {
        if (itemContainer) {
            // Clears every child of the container, not just the known cells, so nothing permanent
            // may be placed under it.
            for (int i = itemContainer->childCount() - 1; i >= 0; --i) {
                engine::SceneObject* cell = itemContainer->GetChild(i);
                // Hidden at once: the destruction waits for the frame's end and the grid is laid out before.
                cell->SetActive(false);
                engine().Destroy(cell);
            }
        }
        // Opening the screen skips this sound, while every later rebuild plays it, including those
        // after equipping and after a draw.
        shop::PlaySfx("Button");
        shopSkins.clear();
        shopItems.clear();
    }

    if (freeBadge && PlayerPreferences::Instance().IsFreeSkinUnlockConsumed()) freeBadge->SetActive(false);
    if (defaultSkinButton) {
        defaultSkinButton->object().SetActive(false);
        if (wearsSkin) {
            // This runs on every rebuild while a skin is worn, so the old listener has to go first
            // or one click would be handled several times.
            defaultSkinButton->onClick.RemoveAllListeners();
            defaultSkinButton->onClick.AddListener(this, [this] { DefaultButtonOnClick(); });
            defaultSkinButton->object().SetActive(true);
        }
    }
    // Undoes the disabling done when a draw starts.
    if (rewardedButton) rewardedButton->SetInteractable(true);

    if (ShopManager* shopManager = Shop())
        if (std::vector<GameAvailableItem>* rows = shopManager->GetAvailableItemsFor(ItemType::WeaponSkin))
            shopSkins = *rows;
    // Sorted by ascending UID so the cells keep the same places from one rebuild to the next,
    // whatever order the catalogue returns.
    std::stable_sort(
        shopSkins.begin(), shopSkins.end(),
        [](const GameAvailableItem& a, const GameAvailableItem& b) { return a.itemUID < b.itemUID; });
    // Has to come before the cells are made and the price is shown, as the colours and the price
    // both read it.
    currentTab = quality;
    if (skinHolderPrefab && itemContainer) {
        for (const GameAvailableItem& row : shopSkins) {
            // shopSkins keeps the skins of all qualities, but shopItems gets only the open tab's
            // cells, which is why a draw can win only a skin of that tab.
            if (row.itemQuality != currentTab) continue;
            engine::SceneObject* made = engine::Instantiate(skinHolderPrefab, itemContainer.get());
            auto* cell = made->GetComponent<NewMenuSkinHolder>();
            if (!cell) continue;
            shopItems.emplace_back(cell);
            SetupShopButtonFor(row, *cell);
        }
    }
    firstOpen = false;
    UpdateTabButtonVisuals();
    UpdateBuyButton();
    UpdateCoins();
}

// Gives a cell one of three looks: worn, owned or locked. Only an owned cell that is not worn gets
// a click listener. The cell stores a copy of the row, so a later unlock shows up only after a
// rebuild.
void NewSkinShopMenu::SetupShopButtonFor(const GameAvailableItem& row, NewMenuSkinHolder& cell) {
    Color q = GetQualityColor();
    cell.object().transform().SetLocalScale(engine::Vec3(0.95f));
    cell.skin = row;
    if (cell.button) cell.button->onClick.RemoveAllListeners();
    ShopManager* shopManager = Shop();
    CharEquipment* equipment = shop::PlayerEquipment();
    // Tested before the unlocked state, otherwise a worn skin that is also unlocked would be drawn
    // as merely owned and stay clickable.
    if (equipment && equipment->IsWearingItem(ShopItem(row.itemUID, row.itemType))) {
        cell.object().transform().SetLocalScale(engine::Vec3(1.1f));
        if (cell.icon) cell.icon->sprite = row.itemIcon;
        if (cell.border) cell.border->color = shopManager ? shopManager->equippedTextColor : Color::White();
        if (cell.inner) cell.inner->color = Color::White();
        return;
    }
    if (row.itemUnlocked) {
        if (cell.icon) cell.icon->sprite = row.itemIcon;
        if (cell.border) cell.border->color = q;
        if (cell.inner) cell.inner->color = Color::White();
        if (cell.button) {
            // A Ref instead of a raw pointer, so a click that arrives after the cell has been
            // destroyed finds null and does nothing.
            engine::Ref<NewMenuSkinHolder> ref(&cell);
            cell.button->onClick.AddListener(this, [this, ref] {
                if (NewMenuSkinHolder* c = ref.get()) EquipSkin(*c);
            });
        }
        return;
    }
    // A locked skin: the draw can pick it, so the buy button shows.
    if (buyButton) buyButton->object().SetActive(true);
    if (cell.border) cell.border->color = PelkoExtensions::Darker(q, 0.5f);
    if (cell.inner) cell.inner->color = q;
    if (cell.icon) cell.icon->sprite = shopManager ? shopManager->lockedItemSprite : nullptr;
}

void NewSkinShopMenu::SetTabLook(engine::Button* tab, bool selected) {
    if (!tab) return;
    if (auto* image = tab->GetComponent<engine::UIImage>())
        image->sprite = selected ? buttonClicked : buttonNormal;
    tab->object().transform().SetLocalScale(engine::Vec3(selected ? 1.2f : 1));
    // The tab's label sits raised on the tabs at rest, down on the open one.
    if (tab->object().childCount() > 0)
        shop::SetLocalPlace(*tab->object().GetChild(0), std::nullopt, selected ? 0.0f : 6.0f);
}

void NewSkinShopMenu::UpdateTabButtonVisuals() {
    // All tabs are put to rest first, so the one open before needs no remembering; a quality
    // without a tab leaves none raised.
    for (engine::Button* tab : {rareTabButton.get(), epicTabButton.get(), legendTabButton.get()})
        SetTabLook(tab, false);
    switch (currentTab) {
        case ItemQuality::Rare:
            SetTabLook(rareTabButton.get(), true);
            break;
        case ItemQuality::Epic:
            SetTabLook(epicTabButton.get(), true);
            break;
        case ItemQuality::Legendary:
            SetTabLook(legendTabButton.get(), true);
            break;
        default:
            break;
    }
}

void NewSkinShopMenu::UpdateBuyButton() {
    int price = GetRandomUnlockPrice();
    if (buyButtonText) {
        if (price != 0)
            buyButtonText->SetText(shop::Localized("buy_random") + "\n<size=60>$" + std::to_string(price) +
                                   "</size>");
        else
            buyButtonText->SetText(shop::Localized("unlock_random") + "\n<size=60>" +
                                   shop::Localized("free_text") + "</size>");
    }
    // A free draw passes even with an empty purse, since 0 >= 0. This sets only whether the button
    // can be pressed; whether it is visible was decided while the cells were built.
    bool affordable = PlayerPreferences::Instance().coins >= price;
    if (buyButton) buyButton->SetInteractable(affordable);
    float alpha = affordable ? 1 : 0.5f;
    if (buyButtonText) engine::FadeTo(*buyButtonText, alpha, 0.5f);
    if (buyButtonCoinIcon) engine::FadeTo(*buyButtonCoinIcon, alpha, 0.5f);
}

void NewSkinShopMenu::UpdateCoins() {
    if (coinText) coinText->SetText(std::to_string(PlayerPreferences::Instance().coins));
}

// ---- The display weapon and wearing skins

void NewSkinShopMenu::ChangeDisplayGun(WeaponType weaponType) {
    // The old copy has to be destroyed here because the next line overwrites the only reference
    // this screen keeps to it.
    if (Weapon* old = activeWeapon.get()) engine().Destroy(&old->object());
    activeWeapon = shop::MakeDisplayWeapon(weaponType, gunDisplay.get());
}

void NewSkinShopMenu::EquipSkin(NewMenuSkinHolder& cell) {
    if (CharEquipment* equipment = shop::PlayerEquipment())
        equipment->EquipItem(ShopItem(cell.skin.itemUID, ItemType::WeaponSkin));
    if (activeWeapon) activeWeapon->ChangeSkin(cell.skin);
    // The rebuild moves the worn look to the new cell and shows the default button. It also
    // discards the cell passed in, so the cell's row has to be used before this call.
    InitSkinShop(currentTab);
}

void NewSkinShopMenu::DefaultButtonOnClick() {
    // InitSkinShop has its own check, but without this one the equipment and the display weapon
    // would already have changed when it refused.
    if (isUnlockingInProgress) return;
    if (CharEquipment* equipment = shop::PlayerEquipment())
        equipment->EquipItem(ShopItem(0, ItemType::WeaponSkin));
    ChangeDisplayGun(PlayerWeaponType());
    InitSkinShop(currentTab);
}

// ---- The draw

void NewSkinShopMenu::BuyButtonOnClick() {
    // A second press would reset the counter and schedule a second run of steps beside the first.
    if (isUnlockingInProgress) return;
    if (freeBadge) freeBadge->SetActive(false);
    isUnlockingInProgress = true;
    if (rewardedButton) rewardedButton->SetInteractable(false);
    if (buyButton) buyButton->SetInteractable(false);
    if (buyButtonText) buyButtonText->SetText(shop::Localized("unlocking_text"));
    stepCounter = 0;
    // The first hop comes without delay. No coins are taken yet: both the payment and the grant
    // happen in FinishDraw.
    InvokeRepeating(STEP_METHOD, 0, unlockAnimSpeed);
}

// One hop of the draw: resets all locked cells, flashes a random one, then counts the step and
// speeds up or finishes. Each hop picks afresh, so the same cell may flash twice running, and the
// cell picked on the final hop is the winner.
void NewSkinShopMenu::UnlockingSequenceStep() {
    Color q = GetQualityColor();
    Color dark = PelkoExtensions::Darker(q, 0.5f);
    std::vector<NewMenuSkinHolder*> candidates;
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    for (const engine::Ref<NewMenuSkinHolder>& ref : shopItems) {
        NewMenuSkinHolder* cell = ref.get();
        if (!cell || cell->skin.itemUnlocked) continue;
        candidates.push_back(cell);
        // The last hop's tweens may still be running and would overwrite the reset scale and
        // colour on the next frames. The border is a separate target and is stopped on its own.
        tweens.KillTarget(&cell->object());
        cell->object().transform().SetLocalScale(engine::Vec3(0.95f));
        if (cell->border) {
            tweens.KillTarget(cell->border.get());
            cell->border->color = dark;
        }
        if (cell->inner) cell->inner->color = q;
    }
    if (candidates.empty()) {
        // Nothing left to draw (the tab's last skin was won some other way): the draw ends empty-handed.
        CancelInvoke(STEP_METHOD);
        // Cleared before the rebuild, which would otherwise return at its first line and leave the
        // button stuck on its unlocking text.
        isUnlockingInProgress = false;
        InitSkinShop(currentTab);
        return;
    }
    shop::PlaySfx("Bip");
    NewMenuSkinHolder* picked =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    ShopManager* shopManager = Shop();
    if (picked->border) {
        Color flash = shopManager ? shopManager->rewardedWatchTextColor : Color::White();
        engine::ColorTo(*picked->border, dark, 0.2f).From(flash);
    }
    engine::ScaleTo(picked->object(), 1.1f, 0.2f);

    ++stepCounter;
    // With a single locked skin there is nothing to hop between, so the counter jumps to the end
    // and the draw finishes on this step.
    if (candidates.size() == 1) stepCounter = unlockAnimFinishCount;
    if (stepCounter == unlockAnimFirstStepCount) {
        // The old schedule must be cancelled first, or both would run and the steps would double
        // up. The pace goes from full interval to half to a quarter: at 0.2 seconds, hops come
        // every 0.2, then 0.1, then 0.05.
        CancelInvoke(STEP_METHOD);
        InvokeRepeating(STEP_METHOD, unlockAnimSpeed * 0.5f, unlockAnimSpeed * 0.5f);
        return;
    }
    if (stepCounter == unlockAnimSecondStepCount) {
        CancelInvoke(STEP_METHOD);
        InvokeRepeating(STEP_METHOD, unlockAnimSpeed * 0.25f, unlockAnimSpeed * 0.25f);
        return;
    }
    if (stepCounter < unlockAnimFinishCount) return;
    FinishDraw(*picked);
}

void NewSkinShopMenu::FinishDraw(NewMenuSkinHolder& winner) {
    CancelInvoke(STEP_METHOD);
    shop::PlaySfx("WonReward");
    if (confetti) confetti->Play();
    ShopManager* shopManager = Shop();
    if (winner.border && shopManager) engine::ColorTo(*winner.border, shopManager->equippedTextColor, 0.1f);
    if (gunDisplay)
        engine::ScaleTo(*gunDisplay, 600, 1).From(engine::Vec3(900)).SetEase(engine::Ease::OutBounce);

    // Copied because the rebuild below destroys the winner's cell. The grant must also come before
    // that rebuild, so that the fresh catalogue copy shows the skin as unlocked.
    GameAvailableItem won = winner.skin;
    if (shopManager) shopManager->ItemBought(ShopItem(won.itemUID, ItemType::WeaponSkin), true);
    if (activeWeapon) activeWeapon->ChangeSkin(won);
    // Priced before the free draw is marked as used: the first Rare draw costs nothing.
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.ConsumeCoin(GetRandomUnlockPrice());
    prefs.ConsumeFreeSkinUnlock();
    if (GUIManager* gui = RootManager::uiManager.get()) gui->UpdateCoinText(prefs.coins);
    isUnlockingInProgress = false;
    InitSkinShop(currentTab);
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->TryShowInterstitial(true, "Skin_Bought", true);
}

// ---- Coins for a video, closing

void NewSkinShopMenu::RewardedButtonOnClick() {
    if (isUnlockingInProgress) return;
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::GetMoneyFromSkinShop, false);
}

// Only the balance changes here, so the cells are left alone; the buy button is refreshed because
// the new coins may have made the draw affordable.
void NewSkinShopMenu::RewardedSuccessful() {
    shop::PlaySfx("Button");
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.AddCoin(RewardedCoins());
    if (GUIManager* gui = RootManager::uiManager.get()) gui->UpdateCoinText(prefs.coins);
    if (rewardedButton && coinPrefab && canvas)
        shop::CoinBurst(rewardedButton->object(), *coinPrefab, *canvas);
    UpdateBuyButton();
    UpdateCoins();
}

void NewSkinShopMenu::Close() {
    // The draw charges and grants only at its last step, so leaving halfway would lose the result.
    if (isUnlockingInProgress) return;
    if (GUIManager* gui = RootManager::uiManager.get()) gui->CloseNewSkinShop();
}

}  // namespace game
