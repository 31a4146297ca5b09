#pragma once
// The arena's sprites: the power-up icons shown in the world and the lobby's mode, lock, rank and
// boost icons, in the screens' palette.
#include <functional>
#include <string>

#include "tools/uiart/raster.h"

namespace uiart {

using SaveSprite = std::function<void(const Raster&, const std::string&)>;

void ArenaArt(const SaveSprite& save);

}  // namespace uiart
