#pragma once
// Pictures of the weapon models drawn with the game's own renderer in a real window (run it under
// Xvfb): the catalogue icons, and a contact sheet of every model for checking them by eye.
#include <filesystem>
#include <string>

namespace weaponart {

// Writes Canvas/WeaponIcons/<Name>Colored.png (the model in colour) and <Name>.png (its white
// silhouette) for every weapon, `size` pixels square. False when no window can be opened.
bool WriteIcons(const std::filesystem::path& assets, int size);
// One picture of all twelve models, optionally with a skin material on every part, and a turn about
// the gun's up axis (0: straight from the side, as in play).
bool WriteSheet(const std::filesystem::path& assets, const std::string& file, const std::string& skin,
                float yaw);

}  // namespace weaponart
