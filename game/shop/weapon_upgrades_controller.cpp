/*
 * Runs the upgrades panel: it prices each upgrade, draws its button and applies what is bought.
 * Levels live in the saved SaveUpgradeStatus, and prices and button states are worked out from it
 * again on each redraw. A paid click goes from UpgradeButtonClicked through ConsumeCoin to
 * UpgradeCompleted, which raises and saves the level, passes it to the live fighter or weapon and
 * redraws the buttons. A rewarded click only records the type and asks for the video.
 * UpgradeCompleted takes a flag for upgrades that come from outside the panel.
 */
#include "game/shop/weapon_upgrades_controller.h"

#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/text_format.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/combat/available_weapon.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/upgrade_button.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rewarded_context.h"
#include "game/ui/unlock_panel_controller.h"

RECOIL_COMPONENT(game::WeaponUpgradesController, "WeaponUpgradesController", t) {
    using W = game::WeaponUpgradesController;
    t.Field("damageUpgradeButton", &W::damageUpgradeButton);
    t.Field("ammoUpgradeButton", &W::ammoUpgradeButton);
    t.Field("reloadUpgradeButton", &W::reloadUpgradeButton);
    t.Field("hpUpgradeButton", &W::hpUpgradeButton);
}
RECOIL_METHOD(game::WeaponUpgradesController, CloseUpgradesPanel);

namespace game {

namespace {

constexpr engine::Color GREEN{0, 1, 0, 1};

}  // namespace

void WeaponUpgradesController::Awake() {
    FillButtonMap();
    // All buttons start switched off; UpdateUpgradeButtons, called from Start, switches on just
    // the offered ones. If a grant had already drawn the panel before it woke, Start brings those
    // buttons back.
    for (auto& [type, button] : buttonByUpgradeType) {
        if (button) button->object().SetActive(false);
    }
}

void WeaponUpgradesController::Start() {
    UpdateUpgradeButtons();
}

void WeaponUpgradesController::FillButtonMap() {
    // Also reached before the panel first wakes (a grant while it has never been shown).
    if (!buttonByUpgradeType.empty()) return;
    buttonByUpgradeType[UpgradeType::Damage] = damageUpgradeButton;
    buttonByUpgradeType[UpgradeType::MaxAmmo] = ammoUpgradeButton;
    buttonByUpgradeType[UpgradeType::Reload] = reloadUpgradeButton;
    buttonByUpgradeType[UpgradeType::HP] = hpUpgradeButton;
}

// Null when the type has no entry or its button is not set in the scene, so callers test the
// result. The map is filled on demand, which lets this work before Awake.
UpgradeButton* WeaponUpgradesController::ButtonFor(UpgradeType upgradeType) {
    FillButtonMap();
    auto it = buttonByUpgradeType.find(upgradeType);
    return it != buttonByUpgradeType.end() ? it->second.get() : nullptr;
}

const std::vector<UpgradeType>& WeaponUpgradesController::OfferedTypes() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Without a gameplay manager the reload list is used.
    return gm && gm->isHpUpgradeActive ? hpUpgradeTypes : reloadUpgradeTypes;
}

// ---- Prices and values

int WeaponUpgradesController::MaxLevel(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::Damage:
            return MAX_DAMAGE_UPGRADE;
        case UpgradeType::MaxAmmo:
            return MAX_AMMO_UPGRADE;
        case UpgradeType::Reload:
            return MAX_RELOAD_UPGRADE;
        case UpgradeType::HP:
            return MAX_HP_UPGRADE;
    }
    return 0;
}

int WeaponUpgradesController::GetUpgradeLevel(UpgradeType upgradeType, const SaveUpgradeStatus& status) {
    switch (upgradeType) {
        case UpgradeType::Damage:
            return status.damageLevel;
        case UpgradeType::MaxAmmo:
            return status.maxAmmoLevel;
        case UpgradeType::Reload:
            return status.reloadLevel;
        case UpgradeType::HP:
            return status.hpLevel;
    }
    return 0;
}

// The price of going up from the saved level, or -1 when there is nothing left to buy. The raw
// price grows by one step per level: with a base of 100 and a step of 50, level 1 gives 100 and
// level 3 gives 100 + 50 * 2 = 200, which EconomyPrice then turns into the final amount.
int WeaponUpgradesController::GetUpgradePrice(UpgradeType upgradeType,
                                              const SaveUpgradeStatus& status) const {
    int base = 0, step = 0;
    switch (upgradeType) {
        case UpgradeType::Damage:
            base = damageUpgradeBasePrice, step = damageUpgradeCumulativePrice;
            break;
        case UpgradeType::MaxAmmo:
            base = maxAmmoUpgradeBasePrice, step = maxAmmoUpgradeCumulativePrice;
            break;
        case UpgradeType::Reload:
            base = reloadUpgradeBasePrice, step = reloadUpgradeCumulativePrice;
            break;
        case UpgradeType::HP:
            base = hpUpgradeBasePrice, step = hpUpgradeCumulativePrice;
            break;
        default:
            return -1;
    }
    int level = GetUpgradeLevel(upgradeType, status);
    // Using >= also covers a saved level above the maximum, for instance after a maximum has been
    // lowered.
    if (level >= MaxLevel(upgradeType)) return -1;
    return shop::EconomyPrice(static_cast<float>(base + step * (level - 1)));
}

std::string WeaponUpgradesController::GetUpgradedValueOf(UpgradeType upgradeType) {
    const CharMovement* movement = shop::PlayerMovement();
    const Weapon* weapon = movement ? movement->weapon.get() : nullptr;
    // HP is handled ahead of the weapon test, as it needs a fighter but no weapon.
    if (upgradeType == UpgradeType::HP) {
        if (!movement) return {};
        // A fighter without a hit-point bar has no maximum of its own: it reads what the saved level gives.
        if (!movement->playerHp) {
            int level = PlayerPreferences::Instance().GetSavedUpgradeStatus().hpLevel;
            // Level 1 is the starting point and adds nothing; with 10 points per level, level 3
            // reads "+20".
            return "+" + std::to_string(HP_PER_LEVEL * (level - 1));
        }
        return "+" + std::to_string(movement->maxHp - movement->defaultMaxHp);
    }
    // The weapon was taken from the fighter, so past this test movement is not null either, and
    // the MaxAmmo case relies on that.
    if (!weapon) return {};
    const GunSettings& gun = weapon->gunSettings;
    switch (upgradeType) {
        case UpgradeType::Damage:
            // Guards the integer division below against a weapon whose base damage is not filled
            // in.
            if (gun.gunBaseMaxDamage == 0) return {};
            return "+" + std::to_string(gun.damage * 100 / gun.gunBaseMaxDamage) + "%";
        case UpgradeType::MaxAmmo:
            // The gain is counted over all magazines: 3 magazines grown from 30 to 40 rounds read
            // "+30".
            return "+" + std::to_string(movement->magazineCount * (gun.maxAmmo - gun.ammoPerMagazine));
        case UpgradeType::Reload:
            // The time saved, to two decimals: 1.5 s brought down to 1.2 s reads "-0.30s".
            return "-" + engine::FormatText("{0:F2}", {gun.reloadTime - gun.adjustedReloadTime}) + "s";
        default:
            return {};
    }
}

// Changes only the status passed in; nothing is kept until the caller saves it.
void WeaponUpgradesController::IncreaseUpgradeLevelOf(UpgradeType upgradeType, SaveUpgradeStatus& status) {
    int* level = nullptr;
    switch (upgradeType) {
        case UpgradeType::Damage:
            level = &status.damageLevel;
            break;
        case UpgradeType::MaxAmmo:
            level = &status.maxAmmoLevel;
            break;
        case UpgradeType::Reload:
            level = &status.reloadLevel;
            break;
        case UpgradeType::HP:
            level = &status.hpLevel;
            break;
    }
    // Capped at the maximum, so a grant for an upgrade already full leaves the level where it is:
    // at 10 of 10, the smaller of 10 and 11 is 10.
    if (level) *level = std::min(MaxLevel(upgradeType), *level + 1);
}

// The pointer leads into the GUI manager's own list, so use it at once and don't keep it past a
// change to that list. Null when there is no GUI manager or no row has the uid.
const AvailableWeapon* WeaponUpgradesController::GetWeaponFromUid(int uid) {
    GUIManager* gui = RootManager::uiManager.get();
    if (!gui) return nullptr;
    for (const AvailableWeapon& row : gui->shopWeapons) {
        if (row.uid == uid) return &row;
    }
    return nullptr;
}

// ---- The buttons

void WeaponUpgradesController::UpdateUpgradeButtons() {
    for (UpgradeType type : OfferedTypes()) {
        UpgradeButton* button = ButtonFor(type);
        if (!button) continue;
        button->object().SetActive(true);
        UpdateUpgradeButton(type);
        if (auto* widget = button->GetComponent<engine::Button>()) {
            // The buttons are redrawn after each upgrade; without the removal every redraw would
            // add a listener, and one click would buy several levels.
            widget->onClick.RemoveAllListeners();
            // The listener holds a reference that it tests on each click, not a bare pointer to
            // the button.
            engine::Ref<UpgradeButton> ref(button);
            widget->onClick.AddListener(this, [this, type, ref] {
                if (UpgradeButton* b = ref.get()) UpgradeButtonClicked(type, *b);
            });
        }
    }
}

void WeaponUpgradesController::UpdateUpgradeButton(UpgradeType upgradeType) {
    UpgradeButton* button = ButtonFor(upgradeType);
    if (!button) return;
    SaveUpgradeStatus status = PlayerPreferences::Instance().GetSavedUpgradeStatus();
    int level = GetUpgradeLevel(upgradeType, status);
    int price = GetUpgradePrice(upgradeType, status);
    button->UpdateButtonTexts(price, level, GetUpgradedValueOf(upgradeType));
    GameplayManager* gm = RootManager::gameplayManager.get();
    // The -1 test has to come first, because any balance from 0 up would pass as enough for a
    // price of -1. With a price of 200, 300 coins give an active Normal button; 100 coins give the
    // video offer if it is allowed, and otherwise a disabled button.
    if (price != -1 && PlayerPreferences::Instance().coins >= price) {
        // ConvertTo goes before ChangeButtonVisual, here and in the other branches, since the
        // latter chooses the sprite by the type set here.
        button->ConvertTo(UpgradeButton::UpgradeButtonType::Normal);
        button->ChangeButtonVisual(true);
    } else if (price != -1 && gm && gm->isRVUpgradeActive && canShowRv) {
        button->ConvertTo(UpgradeButton::UpgradeButtonType::Rewarded);
        button->ChangeButtonVisual(true);
    } else {
        button->ConvertTo(UpgradeButton::UpgradeButtonType::Normal);
        button->ChangeButtonVisual(false);
    }
}

void WeaponUpgradesController::UpgradeButtonClicked(UpgradeType upgradeType, UpgradeButton& button) {
    GUIManager* gui = RootManager::uiManager.get();
    // The announcement of the upgrades has done its work once one is bought.
    if (UnlockPanelController* panel = gui ? gui->unlockPanel.get() : nullptr)
        if (panel->isShowing()) panel->object().SetActive(false);
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // Priced from the saved status at the moment of the click, not from the text on the button.
    int price = GetUpgradePrice(upgradeType, prefs.GetSavedUpgradeStatus());
    if (button.buttonType == UpgradeButton::UpgradeButtonType::Rewarded) {
        if (BestAdManager* ads = RootManager::adManager.get()) {
            // Stored before the video is asked for: ShowRewardedWith gets only the context, which
            // does not say which upgrade was chosen.
            ads->currentRewardedUpgrade = upgradeType;
            ads->ShowRewardedWith(RewardedContext::Upgrade, false);
        }
        // No level is raised and no coin is taken on this path.
        return;
    }
    if (price == -1 || prefs.coins < price) {
        button.UpgradeFailedButtonEffect();
        return;
    }
    // Paid before UpgradeCompleted, whose redraw compares prices with the balance. In the other
    // order the buttons could look affordable with coins already spent.
    prefs.ConsumeCoin(price);
    if (gui) gui->UpdateCoinText(prefs.coins);
    UpgradeCompleted(upgradeType, false);
    // Comes after UpgradeCompleted because the pop text reads the weapon's or fighter's new
    // values.
    button.UpgradeSuccessButtonEffect();
}

// ---- Applying an upgrade

void WeaponUpgradesController::UpgradeCompleted(UpgradeType upgradeType, bool externally) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // A working copy: it is raised, saved, handed to the live objects and used for the event, so
    // all four agree on the level.
    SaveUpgradeStatus status = prefs.GetSavedUpgradeStatus();

    CharMovement* movement = shop::PlayerMovement();
    if (GUIManager* gui = RootManager::uiManager.get()) gui->Pulse(GREEN, 0.5f, 0.5f);
    if (movement) {
        if (movement->upgradedVfx) movement->upgradedVfx->Play();
        movement->GunSkinFlash(GREEN, 1, 0.35f);
    }
    shop::PlaySfx("ShopBought");
    // The delayed call captures nothing, so it does not depend on this panel still being there
    // when it runs. Without an animation manager the second sound is left out.
    if (AnimationManager* anim = RootManager::animManager.get())
        anim->CallAfter([] { shop::PlaySfx("Upgrade"); }, UPGRADE_SOUND_DELAY);

    IncreaseUpgradeLevelOf(upgradeType, status);
    // Must be done before the redraw below, which reads the saved status again and would otherwise
    // show the old level and price.
    prefs.SaveUpgradeStatus(status);

    // The live weapon and fighter take the new level at once.
    if (movement) {
        if (upgradeType == UpgradeType::HP) {
            movement->UpdatePropertiesRegardingLevels(status);
        } else if (Weapon* weapon = movement->weapon.get()) {
            // The weapon takes the new levels first, and then the fighter sets itself up with it.
            weapon->UpdatePropertiesRegardingLevels(status);
            movement->SetUpPlayerWeapon();
        }
    }

    // An upgrade from outside turns the video offers off, and the next one completed through the
    // panel turns them on again. It is set ahead of the redraw so that the buttons follow it right
    // away.
    canShowRv = !externally;
    UpdateUpgradeButtons();

    // The level reported is the new one: going from 3 to 4 ends the name in "_4". At the maximum
    // it repeats the capped level.
    GameplayManager::SendEvent("Weapon_Upgraded", engine::EnumName(upgradeType) + "_" +
                                                      std::to_string(GetUpgradeLevel(upgradeType, status)));
    if (!externally)
        if (BestAdManager* ads = RootManager::adManager.get())
            ads->TryShowInterstitial(true, "Weapon_Upgraded", true);
}

void WeaponUpgradesController::CloseUpgradesPanel() {
    shop::PlaySfx("Button");
    engine().Destroy(&object());
}

}  // namespace game
