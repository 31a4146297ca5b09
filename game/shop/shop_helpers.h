#pragma once
// Small pieces the shop screens, the upgrades panel and the prize wheel share: their sounds, the live
// player's fighter and weapon, coin prices, the localised texts and the RGB-only colour flashes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/combat/weapon_type.h"

namespace engine {
class Graphic;
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

struct AvailableWeapon;
class CharEquipment;
class CharMovement;
class Weapon;

namespace shop {

// A sound effect by name; nothing while there is no sound manager.
void PlaySfx(std::string_view name, float pitch = 1);
// The player's fighter, its equipment and its held weapon in the level being shown; null without one.
CharMovement* PlayerMovement();
CharEquipment* PlayerEquipment();
Weapon* PlayerWeapon();
// A base coin price times the remote economy multiplier, rounded to 50 (halves to the even multiple).
int EconomyPrice(float basePrice);
// The weapon catalogue (GUIManager::shopWeapons) in shop order: by orderNo, ties in catalogue order.
std::vector<AvailableWeapon> SortedWeapons();
// Whether the saved unlocked weapons hold a uid.
bool OwnsWeapon(int uid);
// A UI object's place in its parent, through its anchored position (the layout writes a UI object's x
// and y every frame); the transform's for any other object. A coordinate not given is kept.
void SetLocalPlace(engine::SceneObject& object, std::optional<float> x, std::optional<float> y);
float LocalX(engine::SceneObject& object);
// A key of the default string table.
std::string Localized(std::string_view key);
// The graphic's colour from `from` to `to` in `duration`, leaving its alpha to other tweens (a fade can
// run beside it). The tween dies with the graphic.
engine::Tween& TintFromTo(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);

// The turning display copy of a weapon in the shop screens: the weapon's template made at the pose of
// `display`, as its child, on the UI render layer, without its trail and without colliders (it only
// shows). Null when there is no display or no template for the kind.
Weapon* MakeDisplayWeapon(WeaponType type, engine::SceneObject* display);
constexpr int DISPLAY_LAYER = 5;

// The burst a coin gift shows (the weapon shop, the skin shop, the prize wheel): 35 copies of `coinIcon`
// spring out around `origin`, then fly one after another to `coinIcon` itself, each arrival with
// "CoinCollect". It only animates; the coins were added before. The copies are made under `canvas`.
void CoinBurst(engine::SceneObject& origin, engine::SceneObject& coinIcon, engine::SceneObject& canvas);
constexpr int COIN_BURST_COUNT = 35;

}  // namespace shop
}  // namespace game
