#pragma once
// WeaponShopController: the older weapon list window. One row per catalogue weapon with its power bars;
// a row buys its weapon with coins, equips an owned one, or shows the one in hand. It sits under the
// screen manager beside the main canvas (GUIManager::OpenWeaponShop) and closes itself.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/available_weapon.h"

namespace engine {
class SceneObject;
class Template;
struct Sprite;
}  // namespace engine

namespace game {

class WeaponShopItem;

class WeaponShopController : public engine::Component {
public:
    // What a row shows, by the first that applies.
    enum class RowState { InHand, Owned, Affordable, TooExpensive };

    void Start() override;

    void UpdateShopItems();
    void SetupShopButtonFor(WeaponShopItem& view, const AvailableWeapon& weapon);
    void InteractButtonClicked(const AvailableWeapon& weapon);
    void CloseWeaponShop();
    static RowState StateOf(const AvailableWeapon& weapon, int price);

    // ---- Scene content
    engine::Ref<engine::SceneObject> itemContainer;
    std::shared_ptr<const engine::Template> buttonPrefab;
    std::shared_ptr<const engine::Sprite> buttonSpriteEquip;
    std::shared_ptr<const engine::Sprite> buttonSpriteBuy;
    std::shared_ptr<const engine::Sprite> buttonSpriteCantBuy;
    engine::Color powerBarFilledColor{1, 0.78f, 0.24f, 1};

    // ---- Fixed looks
    static constexpr engine::Color colorBoughtButNotUsing{1, 0.6f, 0.45f, 1};
    static constexpr engine::Color colorUsing{0.95f, 0.337f, 0.15f, 1};
    static constexpr engine::Color colorEnoughMoney{0.385f, 0.385f, 0.385f, 1};
    static constexpr engine::Color colorNotEnoughMoney{0.385f, 0.385f, 0.385f, 1};
    static constexpr engine::Color colorBlue{0.25f, 0.58f, 0.83f, 1};
    static constexpr engine::Color colorGreen{0.48f, 0.8f, 0.51f, 1};
    static constexpr engine::Color colorRed{0.83f, 0.25f, 0.25f, 1};
    static constexpr engine::Color colorBgUsing{0.9f, 1, 0.9f, 1};
    static constexpr engine::Color colorBgNotUsing{1, 0.925f, 0.9f, 1};

    // ---- Run time
    std::vector<engine::Ref<WeaponShopItem>> shopItems;
    std::vector<AvailableWeapon> shopWeapons;  // index for index with shopItems
};

}  // namespace game
