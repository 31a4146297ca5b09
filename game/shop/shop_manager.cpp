/*
 * Prices the skin catalogue, marks the owned rows and carries out purchases and grants. Start
 * prices the rows first and then, if the shop is on, makes the menu button and loads the saved
 * skins. A click on a cell leads to a rewarded video, to TryBuyItem or straight to wearing the
 * skin, and a paid purchase continues into ItemBought. Skin ownership is held twice, in the saved
 * list and in each row's itemUnlocked flag, so a grant has to write both. Cells are refreshed only
 * after those flags and the worn skin have changed.
 */
#include "game/shop/shop_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/combat/char_equipment.h"
#include "game/core/audio_manager.h"
#include "game/core/pelko_extensions.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/shop_ui_controller.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"

// The menu button and the open window are not listed, because Start and OpenOlderSkinGrid fill
// them at run time.
RECOIL_COMPONENT(game::ShopManager, "ShopManager", t) {
    using S = game::ShopManager;
    t.Field("shopActive", &S::shopActive);
    t.Field("shopUIPrefab", &S::shopUIPrefab);
    t.Field("shopUIButton", &S::shopUIButton);
    t.Field("equippedTextColor", &S::equippedTextColor);
    t.Field("ownedTextColor", &S::ownedTextColor);
    t.Field("priceTextColor", &S::priceTextColor);
    t.Field("lockedItemColor", &S::lockedItemColor);
    t.Field("rewardedWatchTextColor", &S::rewardedWatchTextColor);
    t.Field("lockedItemSprite", &S::lockedItemSprite);
    t.Field("rewardedItemSprite", &S::rewardedItemSprite);
    t.Field("legendaryQualityName", &S::legendaryQualityName);
    t.Field("legendaryColor", &S::legendaryColor);
    t.Field("epicQualityName", &S::epicQualityName);
    t.Field("epicColor", &S::epicColor);
    t.Field("rareQualityName", &S::rareQualityName);
    t.Field("rareColor", &S::rareColor);
    t.Field("commonQualityName", &S::commonQualityName);
    t.Field("commonColor", &S::commonColor);
    t.Field("availableSkinItems", &S::availableSkinItems);
}

namespace game {

namespace {

void PlaySfx(const char* name, float pitch) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name, pitch);
}

// A number shown with thousands separators; 0 for anything else.
int CountShown(const std::string& text) {
    // Separators are dropped before parsing, so "12,350" gives 12350. An empty text or a number
    // too large for an int gives 0.
    std::string digits;
    for (char c : text)
        if (c != ',' && c != '.' && c != ' ') digits.push_back(c);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // must be checked as well: "15K" would otherwise pass as 15.
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

CharEquipment* PlayerEquipment() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.equipment.get() : nullptr;
}

}  // namespace

void ShopManager::Awake() {
    RootManager::shopManager = this;
}

void ShopManager::OnDestroy() {
    // Cleared only while it still points here, so that a manager registered later is not wiped out
    // by the end of an older one.
    if (RootManager::shopManager.get() == this) RootManager::shopManager = nullptr;
}

void ShopManager::Start() {
    // Runs before the shopActive test, so the rows have their prices even when the shop button and
    // the saved skins are not loaded.
    AdjustItemPrices();
    if (!shopActive) return;
    GUIManager* gui = RootManager::uiManager.get();
    // A button that is already set is kept, and no second one is made.
    if (!shopButton && shopUIButton && gui) {
        // The button joins the menu's other shop buttons where the menu has them: inside the safe
        // area, and drawn with them, so a pop-up's dark background covers it unless it announces the
        // shops. Without that group it goes straight under the screen manager.
        engine::SceneObject* group = gui->gunShopPanelButton ? gui->gunShopPanelButton->parent() : nullptr;
        engine::SceneObject* made = engine::Instantiate(shopUIButton, group ? group : &gui->object());
        shopButton = made->GetComponentInChildren<engine::Button>(true);
        if (shopButton) shopButton->onClick.AddListener(this, [this] { OpenOlderSkinGrid(); });
    }
    GameplayManager* gm = RootManager::gameplayManager.get();
    LevelManager* lm = RootManager::levelManager.get();
    // Below the unlock level the button is only made inactive, not destroyed, so shopButton stays
    // valid and can be shown again.
    if (shopButton && gm && lm && lm->currentLevel() < gm->shopUnlockLevel)
        shopButton->object().SetActive(false);
    LoadSavedItems();
}

void ShopManager::OpenOlderSkinGrid() {
    // While a window is open a further click does nothing, not even the sound, so two grids cannot
    // lie on top of each other.
    if (activeUiController || !shopUIPrefab) return;
    GUIManager* gui = RootManager::uiManager.get();
    if (!gui) return;
    PlaySfx("Button", 0.8f);
    engine::SceneObject* window = engine::Instantiate(shopUIPrefab, &gui->object());
    activeUiController = window->GetComponentInChildren<ShopUIController>(true);
}

std::optional<ItemType> ShopManager::GetActiveShopType() const {
    if (ShopUIController* window = activeUiController.get()) return window->activeTab;
    return std::nullopt;
}

// ---- Prices

int ShopManager::BasePriceFor(ItemQuality quality, int storedPrice) {
    switch (quality) {
        case ItemQuality::Legendary:
            return LEGENDARY_PRICE;
        case ItemQuality::Epic:
            return EPIC_PRICE;
        case ItemQuality::Rare:
            return RARE_PRICE;
        case ItemQuality::Common:
            return COMMON_PRICE;
    }
    return storedPrice;
}

void ShopManager::AdjustItemPrices() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    float economy = gm ? gm->economyMultiplier : 1;
    for (GameAvailableItem& row : availableSkinItems) {
        row.itemType = ItemType::WeaponSkin;
        // The four qualities start from their constant and not from the price written earlier, so
        // calling this again does not apply the multiplier twice. An Epic row at a multiplier of
        // 1.212 goes from 10000 to 12120 and is rounded to 12100.
        int base = BasePriceFor(row.itemQuality, row.itemPrice);
        row.itemPrice = PelkoExtensions::RoundToNearest(economy * static_cast<float>(base), PRICE_STEP);
    }
}

// ---- Lookups

std::vector<GameAvailableItem>* ShopManager::GetAvailableItemsFor(ItemType type) {
    if (type == ItemType::WeaponSkin) return &availableSkinItems;
    return nullptr;
}

const GameAvailableItem* ShopManager::GetItemInfo(const ShopItem& item) const {
    if (item.itemType != ItemType::WeaponSkin) return nullptr;
    for (const GameAvailableItem& row : availableSkinItems) {
        // The pointer leads into the catalogue vector itself, so it must not be kept across adding
        // or removing rows.
        if (row.itemUID == item.uid) return &row;
    }
    return nullptr;
}

GameAvailableItem* ShopManager::Row(const ShopItem& item) {
    // Casting const away is allowed here because this function is not const and the catalogue it
    // searches is an ordinary member; it saves a second copy of the search.
    return const_cast<GameAvailableItem*>(GetItemInfo(item));
}

std::shared_ptr<const engine::Sprite> ShopManager::GetItemIcon(const std::optional<ShopItem>& item) const {
    // No item and an item without a row end alike, with an empty result; the two getters below do
    // the same, so callers need no test of their own beforehand.
    const GameAvailableItem* row = item ? GetItemInfo(*item) : nullptr;
    return row ? row->itemIcon : nullptr;
}

std::shared_ptr<const engine::Material> ShopManager::GetItemObj(const std::optional<ShopItem>& item) const {
    const GameAvailableItem* row = item ? GetItemInfo(*item) : nullptr;
    return row ? row->mat : nullptr;
}

std::string ShopManager::GetItemName(const std::optional<ShopItem>& item) const {
    const GameAvailableItem* row = item ? GetItemInfo(*item) : nullptr;
    return row ? row->itemName : std::string();
}

// ---- Ownership

void ShopManager::LoadSavedItems() {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<ShopItem> saved = prefs.GetSavedItems();
    // A player with nothing saved gets the basic items, and they are written back at once so that
    // the next load finds them in the list like any other skin.
    if (saved.empty()) {
        saved = CharEquipment::BASIC_ITEMS;
        prefs.SaveItems(saved);
    }
    for (const ShopItem& item : saved) {
        GameAvailableItem* row = Row(item);
        if (!row) {
            // A skin this catalogue no longer has: it stays saved, it just shows nowhere.
            engine::Log::Warning("ShopManager: the saved skin " + std::to_string(item.uid) +
                                 " has no catalogue row");
            continue;
        }
        // Loading only ever sets the flag; no row is locked again here.
        row->itemUnlocked = true;
    }
    // Comes after the loop, so the shop is redrawn once with all flags in place.
    if (GUIManager* gui = RootManager::uiManager.get()) gui->UpdateShop();
}

std::optional<ShopItem> ShopManager::PlayerSkin() const {
    CharEquipment* equipment = PlayerEquipment();
    return equipment ? equipment->GetEquippedItemFor(ItemType::WeaponSkin) : std::nullopt;
}

void ShopManager::WearOnPlayer(const ShopItem& item) {
    // The old skin has to be read before the new one is equipped, as it cannot be asked for
    // afterwards. Its cell needs a refresh too, or it would go on looking worn.
    std::optional<ShopItem> before = PlayerSkin();
    if (CharEquipment* equipment = PlayerEquipment()) equipment->EquipItem(item);
    if (GUIManager* gui = RootManager::uiManager.get()) {
        gui->UpdateSingleShopCell(item);
        if (before) gui->UpdateSingleShopCell(*before);
    }
}

// ---- The older skin grid

void ShopManager::ShopItemClicked(const ShopItem& item) {
    const GameAvailableItem* row = GetItemInfo(item);
    if (!row) return;
    // A locked row has two ways out: rewarded rows play a video and all other sources cost coins.
    // Owned rows fall through to the last branch, whatever their source.
    if (!row->itemUnlocked && row->itemSource == ItemSource::Rewarded) {
        if (BestAdManager* ads = RootManager::adManager.get()) {
            // The item is noted before the video is requested, because the request itself carries
            // only the context and not which skin is at stake. Nothing is granted at this point.
            ads->currentShopItem = item;
            ads->ShowRewardedWith(RewardedContext::ShopUnlock, true);
        }
    } else if (!row->itemUnlocked) {
        TryBuyItem(item);
    } else {
        WearOnPlayer(item);
    }
}

void ShopManager::TryBuyItem(const ShopItem& item) {
    const GameAvailableItem* row = GetItemInfo(item);
    if (!row) return;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    int balance = prefs.coins;
    // A balance equal to the price is enough: 5000 coins buy a row of 5000 and leave 0. A refusal
    // changes nothing but the look of the cell.
    if (balance < row->itemPrice) {
        if (GUIManager* gui = RootManager::uiManager.get()) gui->TriggerShopCellNegativity(item);
        return;
    }
    // Payment comes before the grant, since ItemBought shows the balance it finds in the
    // preferences.
    prefs.UpdateCoins(balance - row->itemPrice);
    ItemBought(item, false);
}

// ---- Grants

void ShopManager::ItemBought(const ShopItem& item, bool isUnlockedExternally) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<ShopItem> saved = prefs.GetSavedItems();
    // The whole list is read, extended and saved again. For a skin already in it the save is
    // skipped, but the steps below still run, so it is worn and announced once more.
    if (std::find(saved.begin(), saved.end(), item) == saved.end()) {
        saved.push_back(item);
        prefs.SaveItems(saved);
    }
    GameAvailableItem* row = Row(item);
    // Set before the skin is worn, because wearing it refreshes its cell. An item without a row is
    // still saved and passed on for equipping.
    if (row) row->itemUnlocked = true;
    // A grant always puts the new skin on the weapon.
    WearOnPlayer(item);
    if (GUIManager* gui = RootManager::uiManager.get()) {
        gui->UpdateCoinText(prefs.coins);
        gui->UpdateUpgradesButtons();
    }
    PlaySfx("ShopBought", 1);
    // The open older grid counts its balance from what it shows to what is left.
    if (ShopUIController* window = activeUiController.get()) {
        if (engine::Label* text = window->shopCoinText.get()) {
            // The start value is taken from the label and not from the price, so a second purchase
            // during a running count goes on from the number on screen. With 12,350 shown and 7350
            // left, it counts down between those two.
            int shown = CountShown(text->text);
            engine::Tweens& tweens = engine::Tweens::Of(engine());
            // Stops a count still running on this label, so that two of them do not write to it in
            // turn.
            tweens.KillTarget(text);
            engine::CountTo(
                tweens, text, shown, prefs.coins, 1, [text](const std::string& s) { text->SetText(s); },
                true);
        }
    }
    // An item without a catalogue row has no name, so its uid is reported instead.
    GameplayManager::SendEvent("Skin_Bought", row ? row->itemName : std::to_string(item.uid));
    // Purchases made through TryBuyItem pass false and may be followed by an interstitial; a
    // caller that passes true gets the grant without one.
    if (!isUnlockedExternally)
        if (BestAdManager* ads = RootManager::adManager.get())
            ads->TryShowInterstitial(true, "Skin_Bought", true);
}

void ShopManager::WeaponUnlocked(int uid, bool isUnlockedExternally) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<int> owned = prefs.GetUnlockedWeapons();
    // Only the saving depends on this test. A weapon already owned is still selected and put in
    // hand below.
    if (std::find(owned.begin(), owned.end(), uid) == owned.end()) {
        owned.push_back(uid);
        prefs.SaveUnlockedWeapons(owned);
    }
    // The selection is stored first, because SelectActiveWeapon is not told which weapon to take.
    prefs.SetSelectedWeapon(uid);
    if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->SelectActiveWeapon();
    PlaySfx("ShopBought", 1);
    // Only a grant of the weapon the bar is currently counting towards moves it on; any other
    // weapon leaves its progress alone.
    BestAdManager* ads = RootManager::adManager.get();
    // The end-level bar moves on; a weapon won or claimed starts the next one from empty.
    if (ads && ads->currentUnlockItemUid != -1 && ads->currentUnlockItemUid == uid)
        ads->IterateCurrentUnlockItem(isUnlockedExternally);
}

}  // namespace game
