#pragma once
// WeaponShopItem: one row of the older weapon list: the weapon's name, icon and three power bars, and the
// button that buys, equips or shows the weapon in hand.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/combat/weapon_type.h"

namespace engine {
class Button;
class DropShadow;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

namespace game {

class WeaponShopItem : public engine::Component {
public:
    WeaponType weapon = WeaponType::Pistol;
    engine::Ref<engine::UIImage> weaponIcon;
    engine::Ref<engine::UIImage> bg;
    engine::Ref<engine::DropShadow> shadow;
    // Containers whose children are the bar segments, in order.
    engine::Ref<engine::SceneObject> powerBarDamage;
    engine::Ref<engine::SceneObject> powerBarSpeed;
    engine::Ref<engine::SceneObject> powerBarAmmo;
    engine::Ref<engine::Label> weaponName;
    engine::Ref<engine::Label> buyText;    // the upper label
    engine::Ref<engine::Label> priceText;  // the button's label
    engine::Ref<engine::Button> interactButton;
    engine::Ref<engine::SceneObject> activeText;  // shown while the weapon is in hand

    int price = 0;  // run time
};

}  // namespace game
