/*
 * Fills the weapon list and handles its buy and equip clicks. Start takes the sorted weapons once
 * and makes a row for each; UpdateShopItems then pairs rows and weapons by index and
 * SetupShopButtonFor draws each row. StateOf decides both the look and what a click does, working
 * from the saved selection, ownership and coins, so neither depends on what a row last displayed.
 * After a weapon is equipped or bought the whole list is drawn again, because one change can alter
 * several rows.
 */
#include "game/shop/weapon_shop_controller.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/drop_shadow.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/shop/weapon_shop_item.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"

// Registered here beside the controller that fills it. price is left out, as SetupShopButtonFor
// works it out on each draw.
RECOIL_COMPONENT(game::WeaponShopItem, "WeaponShopItem", t) {
    using I = game::WeaponShopItem;
    t.Field("weapon", &I::weapon);
    t.Field("weaponIcon", &I::weaponIcon);
    t.Field("bg", &I::bg);
    t.Field("shadow", &I::shadow);
    t.Field("powerBarDamage", &I::powerBarDamage);
    t.Field("powerBarSpeed", &I::powerBarSpeed);
    t.Field("powerBarAmmo", &I::powerBarAmmo);
    t.Field("weaponName", &I::weaponName);
    t.Field("buyText", &I::buyText);
    t.Field("priceText", &I::priceText);
    t.Field("interactButton", &I::interactButton);
    t.Field("activeText", &I::activeText);
}

RECOIL_COMPONENT(game::WeaponShopController, "WeaponShopController", t) {
    using W = game::WeaponShopController;
    t.Field("itemContainer", &W::itemContainer);
    t.Field("buttonPrefab", &W::buttonPrefab);
    t.Field("buttonSpriteEquip", &W::buttonSpriteEquip);
    t.Field("buttonSpriteBuy", &W::buttonSpriteBuy);
    t.Field("buttonSpriteCantBuy", &W::buttonSpriteCantBuy);
    t.Field("powerBarFilledColor", &W::powerBarFilledColor);
}
RECOIL_METHOD(game::WeaponShopController, CloseWeaponShop);

namespace game {

namespace {

using engine::Color;

// The first `filled` segments of a bar take the filled colour; the others keep the template's.
void FillBar(engine::SceneObject* bar, int filled, Color color) {
    // With filled at 3 on a bar of 5, segments 0 to 2 are painted; 0 paints none and 9 paints all
    // five. Segments are never painted back, which holds because a row keeps the same weapon for
    // as long as the window lives.
    if (!bar) return;
    for (int i = 0; i < bar->childCount() && i < filled; ++i)
        if (auto* segment = bar->GetChild(i)->GetComponent<engine::UIImage>()) segment->color = color;
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace

// The order of the tests matters: the weapon in hand is reported as InHand before ownership is
// looked at, and ownership comes before price, so a weapon already owned is never priced again.
// Coins equal to the price are enough: 500 coins against 500 is Affordable, 499 is TooExpensive.
WeaponShopController::RowState WeaponShopController::StateOf(const AvailableWeapon& weapon, int price) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    if (prefs.GetSelectedWeapon() == weapon.uid) return RowState::InHand;
    if (shop::OwnsWeapon(weapon.uid)) return RowState::Owned;
    if (prefs.coins < price) return RowState::TooExpensive;
    return RowState::Affordable;
}

void WeaponShopController::Start() {
    shopWeapons = shop::SortedWeapons();
    shopItems.clear();
    if (buttonPrefab && itemContainer) {
        for (std::size_t i = 0; i < shopWeapons.size(); ++i) {
            engine::SceneObject* made = engine::Instantiate(buttonPrefab, itemContainer.get());
            // Added even when the made object has no WeaponShopItem, leaving an empty reference.
            // Skipping it would shift the later rows onto the wrong weapons; UpdateShopItems
            // passes over the empty one instead.
            shopItems.emplace_back(made->GetComponent<WeaponShopItem>());
        }
    }
    UpdateShopItems();
}

void WeaponShopController::UpdateShopItems() {
    // Both sizes are tested because shopItems stays empty when the prefab or the container is not
    // set, while shopWeapons may be full.
    for (std::size_t i = 0; i < shopItems.size() && i < shopWeapons.size(); ++i)
        if (WeaponShopItem* view = shopItems[i].get()) SetupShopButtonFor(*view, shopWeapons[i]);
}

void WeaponShopController::SetupShopButtonFor(WeaponShopItem& view, const AvailableWeapon& weapon) {
    // The same calculation is made on a click, so the price shown and the price charged come from
    // one formula.
    int price = shop::EconomyPrice(static_cast<float>(weapon.weaponPrice));
    view.price = price;
    view.weapon = weapon.weaponType;
    if (view.weaponName) view.weaponName->SetText(weapon.weaponName);
    if (view.weaponIcon) view.weaponIcon->sprite = weapon.weaponIcon;
    FillBar(view.powerBarDamage.get(), weapon.powerBarDmg, powerBarFilledColor);
    FillBar(view.powerBarSpeed.get(), weapon.powerBarSpeed, powerBarFilledColor);
    FillBar(view.powerBarAmmo.get(), weapon.powerBarAmmo, powerBarFilledColor);
    if (view.interactButton) {
        // This runs on every redraw. Without the removal the listeners would pile up, and one
        // click would run the purchase code several times.
        view.interactButton->onClick.RemoveAllListeners();
        AvailableWeapon row = weapon;
        view.interactButton->onClick.AddListener(this, [this, row] { InteractButtonClicked(row); });
    }

    // All that differs between the four states, gathered in one value so that the code after the
    // switch applies it without asking for the state again. nameColor tints the icon as well as
    // the name, and alpha fades the name, icon, background and button image.
    struct Look {
        const char* upper;
        Color upperColor;
        std::string button;
        Color nameColor;
        std::shared_ptr<const engine::Sprite> sprite;
        Color background;
        bool showButton;
        float alpha;
    };
    std::string priced = "$" + std::to_string(price);
    Look look{};
    switch (StateOf(weapon, price)) {
        case RowState::InHand:
            // The button is hidden in this state, so it needs neither a label nor a sprite.
            look = {"", colorUsing, "", colorUsing, nullptr, colorBgUsing, false, 1};
            break;
        case RowState::Owned:
            look = {"USE?",          colorBlue, "EQUIP", colorBoughtButNotUsing, buttonSpriteEquip,
                    colorBgNotUsing, true,      1};
            break;
        case RowState::Affordable:
            look = {"BUY?", colorGreen, priced, colorEnoughMoney, buttonSpriteBuy, colorBgNotUsing, true, 1};
            break;
        case RowState::TooExpensive:
            // The button stays visible with its price but at half alpha; a click on it is turned
            // away in InteractButtonClicked.
            look = {"",   colorRed, priced, colorNotEnoughMoney, buttonSpriteCantBuy, colorBgNotUsing,
                    true, 0.5f};
            break;
    }
    if (view.buyText) {
        view.buyText->SetText(look.upper);
        view.buyText->color = look.upperColor;
    }
    if (view.priceText) view.priceText->SetText(look.button);
    if (view.interactButton) view.interactButton->object().SetActive(look.showButton);
    // The button and activeText take turns: exactly one of them is switched on, provided both are
    // set.
    if (view.activeText) view.activeText->SetActive(!look.showButton);
    if (view.weaponName) view.weaponName->color = WithAlpha(look.nameColor, look.alpha);
    if (view.weaponIcon) view.weaponIcon->color = WithAlpha(look.nameColor, look.alpha);
    if (view.bg) view.bg->color = WithAlpha(look.background, look.alpha);
    if (view.interactButton) {
        if (auto* image = view.interactButton->GetComponent<engine::UIImage>()) {
            // A null sprite keeps the image the button already has.
            if (look.sprite) image->sprite = look.sprite;
            // Only the alpha is replaced, so the button keeps its own colour. It is written in
            // every state, which brings a row faded to 0.5 back to 1 once it becomes affordable.
            image->color = WithAlpha(image->color, look.alpha);
        }
    }
    if (view.shadow) view.shadow->SetEnabled(false);
}

void WeaponShopController::InteractButtonClicked(const AvailableWeapon& weapon) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    int price = shop::EconomyPrice(static_cast<float>(weapon.weaponPrice));
    // The state is worked out afresh, since coins or ownership may have changed after the row was
    // drawn.
    switch (StateOf(weapon, price)) {
        case RowState::InHand:
        case RowState::TooExpensive:
            return;
        case RowState::Owned:
            // The selection is saved before the list is redrawn: the row equipped until now then
            // turns to EQUIP and this one loses its button.
            prefs.SetSelectedWeapon(weapon.uid);
            if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->SelectActiveWeapon();
            UpdateShopItems();
            return;
        case RowState::Affordable:
            // The one state that goes on to the purchase below.
            break;
    }
    if (ShopManager* shopManager = RootManager::shopManager.get())
        shopManager->WeaponUnlocked(weapon.uid, false);
    prefs.ConsumeCoin(price);
    if (GUIManager* gui = RootManager::uiManager.get()) {
        gui->UpdateCoinText(prefs.coins);
        gui->UpdateUpgradesButtons();
    }
    // Every row is drawn again, not just the bought one. With 900 coins and a purchase at 500, a
    // weapon costing 600 goes from Affordable to TooExpensive.
    UpdateShopItems();
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->TryShowInterstitial(true, "Weapon_Bought", true);
    GameplayManager::SendEvent("Weapon_Bought", weapon.weaponName);
}

void WeaponShopController::CloseWeaponShop() {
    shop::PlaySfx("Button");
    engine().Destroy(&object());
}

}  // namespace game
