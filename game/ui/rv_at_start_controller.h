#pragma once
// RvAtStartController: the small in-menu panel that offers a weapon for this level against a rewarded
// video, showing the offered weapon's icon.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/combat/weapon_type.h"

namespace engine {
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class RvAtStartController : public engine::Component {
public:
    struct RvAtStartGun {
        WeaponType gun = WeaponType::Pistol;
        std::shared_ptr<const engine::Sprite> sprite;
    };

    engine::Ref<engine::UIImage> gunIcon;
    std::vector<RvAtStartGun> rvAtStartGuns;

    // Shows the icon of the first entry for `type`; false (icon unchanged) when the list has none.
    bool SetForGun(WeaponType type);
};

}  // namespace game
