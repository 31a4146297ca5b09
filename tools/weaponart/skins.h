#pragma once
// The weapon skins: one material per skin kind, most over a generated tileable texture.
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/math.h"

namespace weaponart {

struct SkinLook {
    std::string name;       // the WeaponSkin member
    engine::Color tint;     // _BaseColor
    bool textured = false;  // has a generated _BaseMap
    engine::Vec2 tiling{1, 1};
};

const std::vector<SkinLook>& SkinLooks();
// The tileable picture of a textured skin.
engine::Image SkinTexture(const std::string& name, int size);

}  // namespace weaponart
