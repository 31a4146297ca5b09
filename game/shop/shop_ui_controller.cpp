/*
 * Builds the skin window and keeps its cells in step with the shop. Start opens the weapon skin
 * tab; OpenShop shows the balance, makes the tab button once, empties the grid and fills it from
 * the catalogue, noting the cells in shopButtons by uid. UpdateCell and TriggerCellNegativity find
 * their cell through that map, so they reach only what the last build made. CloseShop shows the
 * shop button again, which OpenShop had hidden.
 */
#include "game/shop/shop_ui_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/text_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/shop/item_holder_controller.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"

RECOIL_COMPONENT(game::ShopUIController, "ShopUIController", t) {
    using S = game::ShopUIController;
    t.Field("itemHolderPrefab", &S::itemHolderPrefab);
    t.Field("shopTabButton", &S::shopTabButton);
    t.Field("itemGridContainer", &S::itemGridContainer);
    t.Field("tabButtonContainer", &S::tabButtonContainer);
    t.Field("shopCoinText", &S::shopCoinText);
}
RECOIL_METHOD(game::ShopUIController, CloseShop);

namespace game {

std::string ShopUIController::FormatCoins(int coins) {
    std::string out;
    engine::FormatCount(coins, true, out);
    return out;
}

void ShopUIController::Start() {
    OpenShop(ItemType::WeaponSkin, false);
}

void ShopUIController::OpenShop(std::optional<ItemType> selectedTab, bool isRefresh) {
    // activeTab starts empty, so the first WeaponSkin call gets through, while a second one
    // returns here unless isRefresh is set.
    if (selectedTab == activeTab && !isRefresh) return;
    ShopManager* shop = RootManager::shopManager.get();
    if (shop && shop->shopButton) shop->shopButton->object().SetActive(false);
    if (shopCoinText) shopCoinText->SetText(FormatCoins(PlayerPreferences::Instance().coins));
    // Set before the tab tint and the catalogue lookup below, which both read it.
    activeTab = selectedTab;

    // Made once and kept, so a refresh adds neither a second button nor a second listener.
    if (!addedHatsTab && shopTabButton && tabButtonContainer) {
        engine::SceneObject* tab = engine::Instantiate(shopTabButton, tabButtonContainer.get());
        if (auto* label = tab->GetComponentInChildren<engine::Label>(true)) label->SetText("SKINS");
        addedHatsTab = tab->GetComponentInChildren<engine::Button>(true);
        if (addedHatsTab)
            addedHatsTab->onClick.AddListener(this, [this] {
                OpenShop(ItemType::WeaponSkin, false);
                shop::PlaySfx("Button", 1.35f);
            });
    }
    if (addedHatsTab)
        if (auto* image = addedHatsTab->GetComponent<engine::UIImage>())
            image->color = {1, 1, 1, activeTab == ItemType::WeaponSkin ? 1.0f : 0.5f};

    if (itemGridContainer) {
        // Going from the last child down keeps the remaining indexes right, whether or not Destroy
        // takes the child out of the container at once.
        for (int i = itemGridContainer->childCount() - 1; i >= 0; --i) {
            engine::SceneObject* cell = itemGridContainer->GetChild(i);
            cell->SetActive(false);
            engine().Destroy(cell);
        }
    }
    // Cleared ahead of the early returns below, so no entry for a destroyed cell stays behind when
    // the grid is left empty.
    shopButtons.clear();
    if (!shop || !activeTab || !itemHolderPrefab || !itemGridContainer) return;
    std::vector<GameAvailableItem>* rows = shop->GetAvailableItemsFor(*activeTab);
    if (!rows) return;
    BestAdManager* ads = RootManager::adManager.get();
    bool videoReady = ads && ads->IsRewardedReady();
    // Copied: a cell's set-up may reach the catalogue again.
    std::vector<GameAvailableItem> catalogue = *rows;
    for (const GameAvailableItem& row : catalogue) {
        // Video skins show only while a video is ready to unlock them.
        if (row.itemSource == ItemSource::Rewarded && !videoReady) continue;
        engine::SceneObject* made = engine::Instantiate(itemHolderPrefab, itemGridContainer.get());
        auto* cell = made->GetComponent<ItemHolderController>();
        if (!cell) continue;
        // Entered before the set-up, so a lookup by uid during SetItemButton already finds the
        // cell. If two rows shared a uid, both would get a cell but the map would keep the later
        // one.
        shopButtons[row.itemUID] = cell;
        cell->SetItemButton(row);
    }
}

void ShopUIController::UpdateCell(const ShopItem& item) {
    auto it = shopButtons.find(item.uid);
    ShopManager* shop = RootManager::shopManager.get();
    if (it == shopButtons.end() || !it->second || !shop) return;
    if (const GameAvailableItem* row = shop->GetItemInfo(item)) it->second->UpdateCellWith(*row);
}

void ShopUIController::TriggerCellNegativity(const ShopItem& item) {
    auto it = shopButtons.find(item.uid);
    if (it != shopButtons.end() && it->second) it->second->TriggerNegativity();
}

void ShopUIController::CloseShop() {
    shop::PlaySfx("Button", 0.5f);
    if (ShopManager* shop = RootManager::shopManager.get()) {
        // Reset only while it still points here; if another window has taken the place, that one
        // stays registered.
        if (shop->activeUiController.get() == this) shop->activeUiController = nullptr;
        if (shop->shopButton) shop->shopButton->object().SetActive(true);
    }
    engine().Destroy(&object());
}

}  // namespace game
