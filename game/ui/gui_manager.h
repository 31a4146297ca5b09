#pragma once
// GUIManager: the screen manager of the game scene. It stores itself in RootManager::uiManager when it is
// created and holds the weapon catalogue that the shops, the wheel, the ads rules, the arena opponent and
// the level flow read.
#include <vector>

#include "engine/core/component.h"
#include "game/combat/available_weapon.h"

namespace game {

class GUIManager : public engine::Component {
public:
    std::vector<AvailableWeapon> shopWeapons;  // the weapon catalogue, set in the scene

    void Awake() override;
    void OnDestroy() override;

    // The first catalogue row with this uid; null for -1 and for a uid no row has.
    const AvailableWeapon* WeaponFrom(int uid) const;
};

}  // namespace game
