#pragma once
// ShopUIController: the older skin grid window. One tab ("SKINS") of cells, one per catalogue row, that
// sell single skins at their catalogue price, unlock video skins one by one and wear owned ones; the
// clicks go to ShopManager::ShopItemClicked. It sits under the screen manager beside the main canvas,
// which stays on; ShopManager keeps it as activeUiController until it closes.
#include <map>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/records/shop_item.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class ItemHolderController;

class ShopUIController : public engine::Component {
public:
    void Start() override;

    // Builds a tab; the tab already shown is built again only as a refresh.
    void OpenShop(std::optional<ItemType> selectedTab, bool isRefresh);
    // Sets up again the cell of an item, or plays its refusal; nothing for an item without a cell.
    void UpdateCell(const ShopItem& item);
    void TriggerCellNegativity(const ShopItem& item);
    void CloseShop();
    // The balance as the window shows it: whole coins with thousands separators.
    static std::string FormatCoins(int coins);

    // ---- Scene content
    std::shared_ptr<const engine::Template> itemHolderPrefab;
    std::shared_ptr<const engine::Template> shopTabButton;
    engine::Ref<engine::SceneObject> itemGridContainer;
    engine::Ref<engine::SceneObject> tabButtonContainer;
    engine::Ref<engine::Label> shopCoinText;

    // ---- Run time
    engine::Ref<engine::Button> addedHatsTab;  // the one tab button, made on the first build
    std::optional<ItemType> activeTab;
    std::map<int, engine::Ref<ItemHolderController>> shopButtons;  // cells by the uid of their row
};

}  // namespace game
