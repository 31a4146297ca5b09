#pragma once
// The 32 named layers. Layer names live in one table; the project's settings asset fills in the
// game's own names at start-up. Masks are bit sets of layer indices.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    static constexpr int kCount = 32;
    // Index of the named layer, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Restores the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI) and clears the rest.
    static void Reset();
};

}  // namespace engine
