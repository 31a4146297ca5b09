#pragma once
// CollectibleUpgrade: an upgrade pickup (tagged "CollectibleUpgrade") that raises one saved upgrade
// level by one when the player flies through it. The templates are named "Upgrade" followed by the
// upgrade's name; chests throw them out (GameplayManager::SpawnCollectibleUpgrade).
//
// Template: this component on the pickup's root with its trigger collider and a MeshRenderer (the gem,
// tinted `color` with its outline), `icons` showing `iconSprite` in `color`, and a particle `vfx`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/records/save_upgrade_status.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class CollectibleUpgrade : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> iconSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Color color = engine::Color::White();
    UpgradeType upgradeType = UpgradeType::Damage;

    void Start() override;
    // The player flew through it: the saved level goes up by one (up to its cap), the weapon is
    // recomputed, and the pickup shrinks away. At the cap the level stays but the show is the same.
    void Collected();

    // The upgrade's name as the templates and texts use it ("Damage", "MaxAmmo", "Reload", "HP").
    static std::string UpgradeName(UpgradeType type);
    // The saved status with one more level of `type`, held at its cap.
    static SaveUpgradeStatus Raised(SaveUpgradeStatus status, UpgradeType type);

    static constexpr float SHRINK_SCALE = 0.01f;
    static constexpr float SHRINK_DURATION = 0.25f;
    static constexpr float FLASH_DURATION = 0.35f;
};

}  // namespace game
