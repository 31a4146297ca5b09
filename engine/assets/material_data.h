#pragma once
// MaterialData: a material as stored in the resource tree, a plain property bag. The renderer builds
// its GPU materials from it; nothing here knows about shaders beyond their names.
//
// JSON ("Mats-Shader/LevelMats/lv1-5/wall.json"):
//   {"kind": "material", "shader": "Toon",
//    "colors": {"_BaseColor": "#FF8800", "_OutlineColor": [0, 0, 0, 1]},
//    "floats": {"_TextureImpact": 0},
//    "vectors": {"_Wind": [1, 0, 0, 0]},
//    "textures": {"_MainTex": "Textures/noise", "_HitTex": {"path": "Textures/hit", "offset": [0, 0],
//    "tiling": [2, 2]}}}
#include <map>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct MaterialTexture {
    std::string path;  // sprite/image resource path; empty for none
    Vec2 offset{0, 0};
    Vec2 tiling{1, 1};
    bool operator==(const MaterialTexture&) const = default;
};

struct MaterialData {
    std::string path;    // resource path it was loaded from (empty when made in code)
    std::string shader;  // shader name
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, Vec4> vectors;
    std::map<std::string, MaterialTexture> textures;
};

}  // namespace engine
