#pragma once
// NewSkinShopMenu: the full-screen skin shop. The skins of one quality at a time in three tabs (Rare, Epic,
// Legendary; Common skins are never listed), a turning display copy of the player's weapon in the equipped
// skin, the balance, a button back to the weapon without skin and a rewarded video worth coins. Skins are
// not sold one by one: the buy button starts a draw among the locked skins of the open tab, a highlight
// running over them that slows down and grants the cell it stops on. Owned skins are worn with a click.
// The screen manager makes it on every opening (GUIManager::OpenNewSkinShop) and destroys it on close.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/weapon_type.h"
#include "game/core/records/shop_item.h"
#include "game/shop/game_available_item.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class SceneObject;
class Template;
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class NewMenuSkinHolder;
class Weapon;

class NewSkinShopMenu : public engine::Component {
public:
    void Start() override;

    // The tab a fresh screen opens on: the quality of the skin worn, Rare for a Common one or none.
    ItemQuality OpeningTab() const;
    // Builds the tab of a quality (nothing while a draw runs).
    void InitSkinShop(ItemQuality quality);
    void SetupShopButtonFor(const GameAvailableItem& row, NewMenuSkinHolder& cell);
    void UpdateTabButtonVisuals();
    void UpdateBuyButton();
    void UpdateCoins();
    void ChangeDisplayGun(WeaponType weaponType);
    void EquipSkin(NewMenuSkinHolder& cell);
    void DefaultButtonOnClick();
    // Starts the draw among the locked skins of the open tab.
    void BuyButtonOnClick();
    // One highlight of the draw (called by name, repeating).
    void UnlockingSequenceStep();
    void RewardedButtonOnClick();
    // A video of the screen's coin gift has been watched.
    void RewardedSuccessful();
    void Close();

    // The tab's colour from the catalogue's quality colours (white for anything else).
    engine::Color GetQualityColor() const;
    // The price of a draw on the open tab: a quarter of the quality's skin price, the first Rare draw free.
    int GetRandomUnlockPrice() const;

    // ---- Scene content
    std::shared_ptr<const engine::Sprite> buttonNormal;
    std::shared_ptr<const engine::Sprite> buttonClicked;
    engine::Ref<engine::SceneObject> canvas;  // parent of the flying coins
    std::shared_ptr<const engine::Template> skinHolderPrefab;
    engine::Ref<engine::SceneObject> coinPrefab;  // the coin icon of the burst, also where it flies to
    engine::Ref<engine::SceneObject> gunDisplay;
    engine::Ref<engine::SceneObject> freeBadge;
    engine::Ref<engine::SceneObject> itemContainer;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Button> rareTabButton;
    engine::Ref<engine::Button> epicTabButton;
    engine::Ref<engine::Button> legendTabButton;
    engine::Ref<engine::Button> defaultSkinButton;
    engine::Ref<engine::Label> buyButtonText;
    engine::Ref<engine::Label> rewardedButtonText;
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::UIImage> buyButtonCoinIcon;
    engine::Ref<engine::ParticleSystem> confetti;

    // ---- Run time and fixed tuning
    bool firstOpen = true;
    engine::Ref<Weapon> activeWeapon;  // the display copy
    std::vector<engine::Ref<NewMenuSkinHolder>> shopItems;
    std::vector<GameAvailableItem> shopSkins;  // the catalogue by uid
    ItemQuality currentTab = ItemQuality::Rare;
    bool isUnlockingInProgress = false;
    float unlockAnimSpeed = 0.3f;
    int unlockAnimFirstStepCount = 5;
    int unlockAnimSecondStepCount = 13;
    int unlockAnimFinishCount = 25;
    int stepCounter = 0;

private:
    std::optional<ShopItem> EquippedSkin() const;
    const GameAvailableItem* RowFor(const ShopItem& item) const;
    WeaponType PlayerWeaponType() const;
    void FinishDraw(NewMenuSkinHolder& winner);
    void SetTabLook(engine::Button* tab, bool selected);
};

}  // namespace game
