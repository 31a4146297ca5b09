#pragma once
// CollectibleWeapon: a weapon pickup (tagged "CollectibleWeapon"). The fighter's trigger switches the
// player to `weapon` and removes the pickup; this component only shows the weapon: a copy of its model,
// without the parts that would shoot or collide, so that only the pickup's own trigger collects it.
#include "engine/core/component.h"
#include "game/combat/weapon_type.h"

namespace game {

class CollectibleWeapon : public engine::Component {
public:
    WeaponType weapon = WeaponType::Pistol;

    void Start() override;
};

}  // namespace game
