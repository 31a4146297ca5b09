#pragma once
// The twelve weapon models, as data: low-poly parts (boxes, cylinders, spheres) with their sizes in
// metres, the moving parts, the muzzle, the effects and the tuning of each gun. The barrel points along
// +z, up is +y, and x is the gun's thickness (the view axis in play).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace weaponart {

using engine::Color;
using engine::Vec3;

enum class Shape { Box, Cylinder, Sphere };

// A visible part. Cylinders lie along z (size.z is their length, size.x and size.y their diameters).
struct Part {
    std::string name;
    Shape shape = Shape::Box;
    Vec3 position{0, 0, 0};
    Vec3 size{1, 1, 1};
    Vec3 rotation{0, 0, 0};  // Euler degrees about the part's centre
    std::string material;    // a name from the weapon palette
    std::string mount;       // the mount it hangs under ("" for the gun's root)
};

// An empty object that parts hang under: moving parts whose travel is given in absolute local values
// sit on a mount placed where that travel makes sense on this gun.
struct Mount {
    std::string name;
    std::string parent;  // another mount, or "" for the root
    Vec3 position{0, 0, 0};
    float scale = 1;
    std::string animator;  // an animation controller resource, or ""
};

enum class ShellLook { Brass, RedShell, Spark, Smoke, Puff, Chips };

struct GunModel {
    std::string name;  // the weapon kind's member name
    std::vector<Mount> mounts;
    std::vector<Part> parts;
    std::string slide, trigger, magazine;  // paths from the root
    Vec3 muzzle{0, 0, 1};
    Vec3 shellPort{0, 0, 0};
    Color flash{1, 0.8f, 0.35f, 1};
    ShellLook shell = ShellLook::Brass;
    // The box the gun fills; its collision hull is the rounded bar along the barrel inside it (content.cpp).
    Vec3 colliderCenter{0, 0, 0};
    Vec3 colliderSize{0.2f, 0.5f, 1};
    Color laser{1, 0.15f, 0.15f, 1};
    Color trail{1, 1, 1, 0.35f};
    nlohmann::json settings;  // GunSettings overrides
};

// The weapon palette: material name -> base colour.
struct PaletteEntry {
    std::string name;
    Color color;
};
const std::vector<PaletteEntry>& WeaponPalette();

const std::vector<GunModel>& GunModels();

}  // namespace weaponart
