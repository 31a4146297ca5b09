#pragma once
// Writes the weapons' content into a resource tree: palette and skin materials, skin textures, the
// twelve weapon templates and the crossbow's slide animation.
#include <filesystem>

namespace weaponart {

void WriteContent(const std::filesystem::path& assets);

}  // namespace weaponart
