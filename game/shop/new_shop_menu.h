#pragma once
// NewShopMenu: the full-screen weapon shop. A grid of the weapon catalogue (GUIManager::shopWeapons) with
// a turning display copy of the selected weapon that fires short idle bursts, one action for the selected
// cell (buy it with coins, or, owned, put it in the hand at once) and a rewarded video worth coins. The
// screen manager makes it on every opening (GUIManager::OpenNewWeaponShop) and destroys it on close; the
// grants themselves go through ShopManager::WeaponUnlocked.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/available_weapon.h"
#include "game/combat/weapon_type.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class SceneObject;
class Template;
class UIImage;
}  // namespace engine

namespace game {

class NewMenuGunHolder;
class Weapon;

class NewShopMenu : public engine::Component {
public:
    // Scheduler tag of the pause after an idle burst.
    static constexpr int DISPLAY_PAUSE_TAG = 30504;
    // Seconds between idle shots and shots per burst, by the display weapon's kind.
    struct IdleBurst {
        float shootSpeed;
        int delayAfterShootAmount;
    };
    static IdleBurst IdleBurstFor(WeaponType type);

    void Start() override;
    void OnDestroy() override;

    void InitWeaponShop();
    // The coin text and every cell, in list order.
    void UpdateShopItems();
    void SetupShopButtonFor(NewMenuGunHolder& cell, const AvailableWeapon& weapon, int index);
    // The buy area for a weapon: in hand, owned (then equipped at once) or for sale.
    void UpdateBuyButton(const AvailableWeapon& weapon);
    void InteractButtonClicked(NewMenuGunHolder& cell);
    void BuyButtonClicked(const AvailableWeapon& weapon);
    void EquipWeapon(const AvailableWeapon& weapon);
    void ChangeDisplayGun(WeaponType weaponType);
    void DisplayShoot();
    void RewardedButtonOnClick();
    // A video of the screen's coin gift has been watched.
    void RewardedSuccessful();
    void Close();
    // The catalogue price: the row's price times the economy multiplier, rounded to 50.
    static int GetWeaponPrice(const AvailableWeapon& weapon);
    // What the buy button says for a price: whole thousands and "K".
    static std::string PriceLabel(int price);

    // ---- Scene content
    engine::Color notBoughtInner, notBoughtBorder, boughtInner, boughtBorder, selectedBorder, equippedBorder,
        starFull;
    engine::Ref<engine::SceneObject> canvas;  // parent of the flying coins
    std::shared_ptr<const engine::Template> gunHolderPrefab;
    engine::Ref<engine::SceneObject> coinPrefab;  // the coin icon of the burst, also where it flies to
    engine::Ref<engine::SceneObject> gunDisplay;
    engine::Ref<engine::SceneObject> itemContainer;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Label> buyButtonText;
    engine::Ref<engine::Label> rewardedButtonText;
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> statusText;
    engine::Ref<engine::UIImage> buyButtonCoinIcon;
    engine::Ref<engine::ParticleSystem> confetti;

    // ---- Run time
    std::vector<engine::Ref<NewMenuGunHolder>> shopItems;
    std::vector<AvailableWeapon> shopWeapons;  // index for index with shopItems
    int selectedIndex = -1;
    bool isFirstOpen = true;
    engine::Ref<Weapon> activeWeapon;  // the display copy
    AvailableWeapon currentSelection;
    int delayAfterShootAmount = 2;
    int delayAfterShootCounter = 0;
    float shootSpeed = 1.5f;
    bool isDelayAfterShoot = false;

private:
    bool IsInHand(const AvailableWeapon& weapon) const;
    void StopDisplayShooting();
    void FadeBuyButton(float alpha);
};

}  // namespace game
