#pragma once
// WeaponUpgradesController: the upgrades panel of the main menu. Three buttons raise the global upgrade
// levels (damage and ammunition always, and reload or, under a remote switch, hit points) with coins or,
// after a first coin upgrade and under another remote switch, with a rewarded video. The levels live in
// the save store only ("upgrade_status"); an upgrade is applied to the live weapon and fighter at once.
// GUIManager keeps the panel as upgradesPanel and forwards the refresh and the granted upgrades to it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/records/save_upgrade_status.h"

namespace game {

class UpgradeButton;
struct AvailableWeapon;

class WeaponUpgradesController : public engine::Component {
public:
    static constexpr int MAX_DAMAGE_UPGRADE = SaveUpgradeStatus::MAX_DAMAGE_UPGRADE;
    static constexpr int MAX_AMMO_UPGRADE = SaveUpgradeStatus::MAX_AMMO_UPGRADE;
    static constexpr int MAX_RELOAD_UPGRADE = SaveUpgradeStatus::MAX_RELOAD_UPGRADE;
    static constexpr int MAX_HP_UPGRADE = SaveUpgradeStatus::MAX_HP_UPGRADE;
    // Hit points a level of the hit-point upgrade adds to the fighter.
    static constexpr int HP_PER_LEVEL = 50;
    // Scheduler delay of the second upgrade sound.
    static constexpr float UPGRADE_SOUND_DELAY = 0.2f;

    void Awake() override;
    void Start() override;

    // Shows and refreshes the buttons of the types on offer, each bound to its own click.
    void UpdateUpgradeButtons();
    // One upgrade level applied: saved, put on the live weapon or fighter, announced. `externally`: granted
    // from outside the panel (a video, the prize wheel, a pickup), which asks for no interstitial.
    void UpgradeCompleted(UpgradeType upgradeType, bool externally);
    // The window form of the panel closes itself.
    void CloseUpgradesPanel();
    // The first catalogue row with this uid; null when none has it.
    static const AvailableWeapon* GetWeaponFromUid(int uid);

    // Price of the type's next level for these levels; -1 at the maximum and for any other value.
    int GetUpgradePrice(UpgradeType upgradeType, const SaveUpgradeStatus& status) const;
    static int GetUpgradeLevel(UpgradeType upgradeType, const SaveUpgradeStatus& status);
    // What the upgrade gives now on the live player ("+120%", "+3", "-0.05s", "+50").
    static std::string GetUpgradedValueOf(UpgradeType upgradeType);
    // The types the panel offers: hit points in place of reload under the remote switch.
    const std::vector<UpgradeType>& OfferedTypes() const;
    UpgradeButton* ButtonFor(UpgradeType upgradeType);
    // A click on a button (what its listener does).
    void UpgradeButtonClicked(UpgradeType upgradeType, UpgradeButton& button);

    // ---- Fixed tuning (not scene data)
    int damageUpgradeBasePrice = 1200;
    int maxAmmoUpgradeBasePrice = 1200;
    int reloadUpgradeBasePrice = 1200;
    int hpUpgradeBasePrice = 1200;
    int damageUpgradeCumulativePrice = 200;
    int maxAmmoUpgradeCumulativePrice = 200;
    int reloadUpgradeCumulativePrice = 200;
    int hpUpgradeCumulativePrice = 200;
    std::vector<UpgradeType> hpUpgradeTypes{UpgradeType::Damage, UpgradeType::MaxAmmo, UpgradeType::HP};
    std::vector<UpgradeType> reloadUpgradeTypes{UpgradeType::Damage, UpgradeType::MaxAmmo,
                                                UpgradeType::Reload};

    // ---- Scene content
    engine::Ref<UpgradeButton> damageUpgradeButton;
    engine::Ref<UpgradeButton> ammoUpgradeButton;
    engine::Ref<UpgradeButton> reloadUpgradeButton;
    engine::Ref<UpgradeButton> hpUpgradeButton;

    // ---- Run time
    std::map<UpgradeType, engine::Ref<UpgradeButton>> buttonByUpgradeType;
    bool canShowRv = false;  // true after a coin upgrade on this panel, false after a granted one

private:
    void FillButtonMap();
    void UpdateUpgradeButton(UpgradeType upgradeType);
    static void IncreaseUpgradeLevelOf(UpgradeType upgradeType, SaveUpgradeStatus& status);
    static int MaxLevel(UpgradeType upgradeType);
};

}  // namespace game
