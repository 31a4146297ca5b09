#pragma once
// What every sprite painter of uiart shares: the screens' palette and the writing of a sprite (a PNG, and
// for a nine-sliced one the sidecar that gives its border) under the Canvas folder of the resource tree.
#include <filesystem>
#include <string>

#include "tools/uiart/raster.h"

namespace uiart {

// The palette the screens share with the levels' first block.
inline constexpr Rgba INK = Hex(0x1B1E33);
inline constexpr Rgba WHITE = Hex(0xFFFFFF);
inline constexpr Rgba TEAL = Hex(0x2EC4B6);
inline constexpr Rgba TEAL_LIGHT = Hex(0x5CE0D3);
inline constexpr Rgba TEAL_DARK = Hex(0x1A8F85);
inline constexpr Rgba GOLD = Hex(0xFFC83D);
inline constexpr Rgba GOLD_LIGHT = Hex(0xFFE27A);
inline constexpr Rgba GOLD_DARK = Hex(0xE0900F);
inline constexpr Rgba SLATE = Hex(0x3A4063);
inline constexpr Rgba SLATE_LIGHT = Hex(0x5A6390);
inline constexpr Rgba RED = Hex(0xFF4D5E);
inline constexpr Rgba RED_DARK = Hex(0xC22F40);
inline constexpr Rgba BROWN = Hex(0xB8692E);
inline constexpr Rgba BROWN_DARK = Hex(0x7E4319);
inline constexpr Rgba SKIN_SHADE = Hex(0xD9DEEA);
inline constexpr Rgba BLUE = Hex(0x4DA3FF);
inline constexpr Rgba BLUE_DARK = Hex(0x2F6FD0);

inline constexpr float PI = 3.14159265f;

// Writes `name`.png under `canvas` (the tree's Canvas folder); counts a file that fails in `failures`.
void SaveSprite(const std::filesystem::path& canvas, const Raster& r, const std::string& name, int& failures);
// A nine-sliced sprite: the image goes into a Sliced/ folder beside its sidecar `name`.json (a sidecar
// cannot share its image's name), which gives the border (left, bottom, right, top).
void SaveSlicedSprite(const std::filesystem::path& canvas, const Raster& r, const std::string& name,
                      int border, int& failures);

}  // namespace uiart
