#pragma once
// ItemHolderController: one cell of the older skin grid: the row's icon, its quality, and what a click
// does to it (a price, "Watch" for a video skin, "Owned", "Using"), with the refusal shake when the
// balance is short.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/records/shop_item.h"
#include "game/shop/game_available_item.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

namespace game {

class ItemHolderController : public engine::Component {
public:
    static constexpr const char* RESET_ERROR_ID = "resetError";

    // Shows a row; a quality outside the four is std::out_of_range.
    void SetItemButton(const GameAvailableItem& row);
    void UpdateCellWith(const GameAvailableItem& row) { SetItemButton(row); }
    // The refusal of a purchase the balance cannot pay.
    void TriggerNegativity();

    // ---- Scene content
    engine::Ref<engine::UIImage> bgOutline;
    engine::Ref<engine::UIImage> bgColor;
    engine::Ref<engine::UIImage> itemIcon;
    engine::Ref<engine::UIImage> collectibleIcon;  // the coin beside a price
    engine::Ref<engine::SceneObject> legendVfx;
    engine::Ref<engine::Label> qualityLabel;
    engine::Ref<engine::Label> priceLabel;

    // ---- Run time
    ItemType myItemType = ItemType::WeaponSkin;
    int myItemUid = 0;
    engine::Ref<engine::Button> myButton;
    GameAvailableItem shopItemData;

private:
    void PlaceCoinIcon(bool rewarded);

    float priceBaseX_ = 0;
    bool priceBaseKnown_ = false;
};

}  // namespace game
