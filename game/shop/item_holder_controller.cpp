/*
 * Paints one shop cell from a catalogue row and reports clicks on it to ShopManager. SetItemButton
 * first works out text, colours and icon from the worn, owned and rewarded states, then applies
 * them to whichever parts the cell has, and last places the coin and creates the button. It can
 * run again on the same cell, so the label's template position is remembered and the click
 * listener is added once. TriggerNegativity plays over a painted cell and leaves its row data
 * unchanged.
 */
#include "game/shop/item_holder_controller.h"

#include <stdexcept>

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/drop_shadow.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_equipment.h"
#include "game/core/root_manager.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_ui_controller.h"

RECOIL_COMPONENT(game::ItemHolderController, "ItemHolderController", t) {
    using H = game::ItemHolderController;
    t.Field("bgOutline", &H::bgOutline);
    t.Field("bgColor", &H::bgColor);
    t.Field("itemIcon", &H::itemIcon);
    t.Field("collectibleIcon", &H::collectibleIcon);
    t.Field("legendVfx", &H::legendVfx);
    t.Field("qualityLabel", &H::qualityLabel);
    t.Field("priceLabel", &H::priceLabel);
}

namespace game {

namespace {

using engine::Color;

constexpr Color RED{1, 0, 0, 1};
constexpr float NEGATIVITY_SECONDS = 0.75f;

// The price label's x and z back to 0 (the layout keeps its own z).
void CentrePrice(engine::Label& label) {
    shop::SetLocalPlace(label.object(), 0.0f, std::nullopt);
    engine::Vec3 p = label.object().transform().localPosition();
    label.object().transform().SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

void ItemHolderController::SetItemButton(const GameAvailableItem& row) {
    ShopManager* shop = RootManager::shopManager.get();
    if (!shop) return;
    shopItemData = row;
    // The label's x is recorded before anything below moves it; PlaceCoinIcon measures from this
    // value at every repaint.
    if (!priceBaseKnown_ && priceLabel) {
        priceBaseX_ = shop::LocalX(priceLabel->object());
        priceBaseKnown_ = true;
    }
    Color quality;
    std::string qualityName;
    switch (row.itemQuality) {
        case ItemQuality::Legendary:
            quality = shop->legendaryColor, qualityName = shop->legendaryQualityName;
            break;
        case ItemQuality::Epic:
            quality = shop->epicColor, qualityName = shop->epicQualityName;
            break;
        case ItemQuality::Rare:
            quality = shop->rareColor, qualityName = shop->rareQualityName;
            break;
        case ItemQuality::Common:
            quality = shop->commonColor, qualityName = shop->commonQualityName;
            break;
        default:
            // Thrown before any part of the cell is repainted, though shopItemData already holds
            // the new row.
            throw std::out_of_range("itemQuality: " + std::to_string(static_cast<int>(row.itemQuality)));
    }
    CharEquipment* equipment = shop::PlayerEquipment();
    // Without player equipment nothing counts as worn, and the cell falls through to the other
    // states.
    bool worn = equipment && equipment->IsWearingItem(ShopItem(row.itemUID, row.itemType));
    bool owned = row.itemUnlocked;
    bool rewarded = row.itemSource == ItemSource::Rewarded;

    std::string priceText;
    Color priceColor, outline;
    std::shared_ptr<const engine::Sprite> icon;
    bool hideCoin = false;
    // The order sets the priority: worn beats owned, and a video skin shows "Watch" only until it
    // is unlocked, after which it reads "Owned" like any other.
    if (worn) {
        priceText = "Using", priceColor = shop->equippedTextColor, outline = shop->equippedTextColor;
        icon = row.itemIcon, hideCoin = true;
    } else if (!owned && rewarded) {
        priceText = "Watch", priceColor = shop->rewardedWatchTextColor, outline = shop->lockedItemColor;
        icon = shop->rewardedItemSprite, hideCoin = true;
    } else if (owned) {
        priceText = "Owned", priceColor = shop->ownedTextColor, outline = quality, icon = row.itemIcon;
    } else {
        priceText = ShopUIController::FormatCoins(row.itemPrice), priceColor = shop->priceTextColor;
        outline = shop->lockedItemColor, icon = shop->lockedItemSprite;
    }
    // The default skin overrides text and colours but keeps the icon chosen above.
    if (row.itemUID == 0)
        priceText = "NO SKIN", priceColor = shop->lockedItemColor, outline = shop->lockedItemColor;

    if (priceLabel) {
        priceLabel->SetText(priceText);
        priceLabel->color = priceColor;
        if (hideCoin) CentrePrice(*priceLabel);
    }
    if (hideCoin && collectibleIcon) collectibleIcon->object().SetActive(false);
    if (bgColor) bgColor->color = Color::White();
    if (bgOutline) bgOutline->color = outline;
    if (itemIcon) itemIcon->sprite = icon;
    if (legendVfx) legendVfx->SetActive(owned && row.itemQuality == ItemQuality::Legendary);
    if (qualityLabel) {
        qualityLabel->SetText(row.itemUID == 0 ? std::string() : owned ? qualityName : "???");
        // For an owned row, outline holds the quality colour, the equipped colour when worn, or
        // the locked colour for uid 0, so the label matches the frame.
        qualityLabel->color = owned ? outline : shop->lockedItemColor;
    }
    myItemType = row.itemType;
    myItemUid = row.itemUID;

    auto* shadow = bgOutline ? bgOutline->GetComponent<engine::DropShadow>() : nullptr;
    if (owned) {
        if (shadow) shadow->SetEnabled(false);
        if (priceLabel) CentrePrice(*priceLabel);
        if (itemIcon) itemIcon->color = Color::White();
        if (collectibleIcon) collectibleIcon->object().SetActive(false);
    } else {
        if (shadow) shadow->SetEnabled(true);
        if (itemIcon) itemIcon->color = shop->lockedItemColor;
        // A worn row keeps its centred text, as the coin was hidden above.
        if (!worn) PlaceCoinIcon(rewarded);
    }

    // Created on the first paint only. The listener reads myItemUid and myItemType at the click,
    // so a repainted cell reports the row it shows now.
    if (!myButton) {
        myButton = object().AddComponent<engine::Button>();
        myButton->onClick.AddListener(this, [this] {
            // Finishing the running tween first lets quick repeated clicks each start from a
            // settled scale.
            engine::Tweens::Of(engine()).CompleteTarget(&object());
            engine::ScaleTo(object(), 1, 0.5f).From(engine::Vec3(0.8f)).SetEase(engine::Ease::OutBounce);
            if (ShopManager* s = RootManager::shopManager.get())
                s->ShopItemClicked(ShopItem(myItemUid, myItemType));
        });
    }
}

void ItemHolderController::PlaceCoinIcon(bool rewarded) {
    if (!collectibleIcon || !priceLabel) return;
    auto* coinRect = collectibleIcon->GetComponent<engine::RectTransform>();
    float width = coinRect ? coinRect->size().x : 0;
    // Half the coin's drawn width. With size 40, scale 0.5 and a price base of 12, half is 10 and
    // the price moves to 22; if the text's left edge is at -30 from there, textLeft is -8 and the
    // coin goes to -24, leaving a gap of 6 when its pivot is central.
    float half = width * collectibleIcon->object().transform().localScale().x * 0.5f;
    // The price makes room for the coin, which stands just before its first digit. (From where the
    // template put it: a cell set up again must not creep further each time.)
    if (!rewarded) shop::SetLocalPlace(priceLabel->object(), priceBaseX_ + half, std::nullopt);
    // The text may have just changed, so the label is rebuilt before its left edge is measured.
    priceLabel->Rebuild();
    float textLeft = shop::LocalX(priceLabel->object()) + priceLabel->textLeftEdge();
    shop::SetLocalPlace(collectibleIcon->object(), textLeft - 6 - half, std::nullopt);
}

// Flashes red and shakes. The tweens end in the colours of a locked cell with a price, so the call
// suits a cell in that state; on an owned one the outline would end in the locked colour.
void ItemHolderController::TriggerNegativity() {
    ShopManager* shop = RootManager::shopManager.get();
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // Completing the earlier shake brings the rotation to its end before a new shake starts from
    // it. The id is one constant for all cells, so another cell's shake is finished as well.
    tweens.Complete(RESET_ERROR_ID);
    shop::PlaySfx("Error");
    Color using_ = shop ? shop->equippedTextColor : Color::White();
    Color locked = shop ? shop->lockedItemColor : Color::White();
    Color price = shop ? shop->priceTextColor : Color::White();
    // The balance text belongs to the enclosing window, so it flashes only when the cell sits
    // under a ShopUIController.
    if (ShopUIController* window = GetComponentInParent<ShopUIController>())
        if (window->shopCoinText)
            engine::ColorTo(*window->shopCoinText, using_, NEGATIVITY_SECONDS).From(RED);
    if (bgOutline) engine::ColorTo(*bgOutline, locked, NEGATIVITY_SECONDS).From(RED);
    if (priceLabel) engine::ColorTo(*priceLabel, price, NEGATIVITY_SECONDS).From(RED);
    engine::ShakeRotation(object(), NEGATIVITY_SECONDS, 15, 15, 90, true).SetId(RESET_ERROR_ID);
}

}  // namespace game
