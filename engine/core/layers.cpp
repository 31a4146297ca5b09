/*
 * Translates between layer names and bit positions through one process-wide table, filled with the
 * defaults on first use. Unnamed slots hold empty strings. The table has no lock.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount> MakeDefaults() {
    std::array<std::string, Layers::kCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = MakeDefaults();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[layer] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // By default Water and UI give bits 4 and 5, so 0x30. The unsigned 1 keeps the shift to
        // bit 31 well defined.
        if (l >= 0) mask |= (1u << l);
    }
    return mask;
}

void Layers::Reset() {
    Names() = MakeDefaults();
}

}  // namespace engine
