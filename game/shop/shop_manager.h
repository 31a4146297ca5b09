#pragma once
// ShopManager: the skin catalogue, its prices and which rows are owned, and the only place anything is
// granted: every skin the player obtains goes through ItemBought, every weapon through WeaponUnlocked.
// It stores itself in RootManager::shopManager when it is created; the shop screens, the prize wheel,
// the ads rules, the fighters' equipment and the arena read the catalogue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/records/shop_item.h"
#include "game/shop/game_available_item.h"

namespace engine {
class Button;
class Material;
class SceneObject;
class Template;
struct Sprite;
}  // namespace engine

namespace game {

class ShopUIController;

class ShopManager : public engine::Component {
public:
    // Base coin prices by quality, before the remote economy multiplier.
    static constexpr int COMMON_PRICE = 5000;
    static constexpr int RARE_PRICE = 5000;
    static constexpr int EPIC_PRICE = 10000;
    static constexpr int LEGENDARY_PRICE = 20000;
    // Prices are rounded to this many coins.
    static constexpr int PRICE_STEP = 50;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Each row's type and coin price.
    void AdjustItemPrices();
    // The base price of a quality; a value outside the four keeps `storedPrice`.
    static int BasePriceFor(ItemQuality quality, int storedPrice);

    // The catalogue of an item type (WeaponSkin); null for any other.
    std::vector<GameAvailableItem>* GetAvailableItemsFor(ItemType type);
    // The first row whose uid is the item's, in the catalogue of its type; null when no row has it (a
    // saved or granted uid the catalogue lacks is skipped by the callers).
    const GameAvailableItem* GetItemInfo(const ShopItem& item) const;
    std::shared_ptr<const engine::Sprite> GetItemIcon(const std::optional<ShopItem>& item) const;
    std::shared_ptr<const engine::Material> GetItemObj(const std::optional<ShopItem>& item) const;
    std::string GetItemName(const std::optional<ShopItem>& item) const;

    // A cell of the older skin grid: a video, a purchase, or (owned) equipping it.
    void ShopItemClicked(const ShopItem& item);
    // Buys a row with coins; refused (and shown) when the balance is short.
    void TryBuyItem(const ShopItem& item);
    // The grant of a skin: owned, saved, worn, announced. A skin already owned is not added twice.
    void ItemBought(const ShopItem& item, bool isUnlockedExternally);
    // The grant of a weapon: owned, saved, selected and put in hand. A weapon already owned is not added
    // twice.
    void WeaponUnlocked(int uid, bool isUnlockedExternally);
    // The tab of the open older skin grid; none while no such window is open.
    std::optional<ItemType> GetActiveShopType() const;

    // ---- Scene content
    bool shopActive = true;  // off: no shop button and no ownership (every row reads as not owned)
    std::shared_ptr<const engine::Template> shopUIPrefab;  // the older skin grid window
    std::shared_ptr<const engine::Template> shopUIButton;  // the main-menu shop button
    engine::Color equippedTextColor{0.5f, 0.9f, 0.1f, 1};
    engine::Color ownedTextColor{0.1f, 0.65f, 0.9f, 1};
    engine::Color priceTextColor{0.1f, 0.65f, 0.9f, 1};
    engine::Color lockedItemColor{0.8f, 0.8f, 0.8f, 1};
    engine::Color rewardedWatchTextColor{1, 0.45f, 0.55f, 1};
    std::shared_ptr<const engine::Sprite> lockedItemSprite;
    std::shared_ptr<const engine::Sprite> rewardedItemSprite;
    std::string legendaryQualityName = "Legend";
    engine::Color legendaryColor{1, 0.625f, 0, 1};
    std::string epicQualityName = "Epic";
    engine::Color epicColor{0.835f, 0, 0.835f, 1};
    std::string rareQualityName = "Rare";
    engine::Color rareColor{0, 0.8f, 0.8f, 1};
    std::string commonQualityName = "Basic";
    engine::Color commonColor{0.65f, 0.65f, 0.65f, 1};
    std::vector<GameAvailableItem> availableSkinItems;  // the catalogue, in scene order

    // ---- Run time
    engine::Ref<engine::Button> shopButton;            // the main-menu shop button
    engine::Ref<ShopUIController> activeUiController;  // the open older skin grid, if any

private:
    void LoadSavedItems();
    void OpenOlderSkinGrid();
    GameAvailableItem* Row(const ShopItem& item);
    std::optional<ShopItem> PlayerSkin() const;
    void WearOnPlayer(const ShopItem& item);
};

}  // namespace game
