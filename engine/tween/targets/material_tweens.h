#pragma once
// Tweens of a mesh renderer's own material: the renderer's copy of the slot (made on first use), so
// siblings drawing the same asset keep their look. Every update reaches the material through the
// renderer, so a material put in its place mid-flight is the one that changes. Each tween has the
// renderer as its target and dies with it.
//
//   MaterialColorTo(*renderer, "_OutlineColor", Color::White(), 0.2f).SetLoops(2, LoopType::Yoyo);
//   MaterialFloatTo(*renderer, "_TextureImpact", 1, 0.1f).From(0.0f);
//
// A slot outside the renderer's slots logs an error and uses the last slot.
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class MeshRenderer;

// A colour property ("_BaseColor", "_ColorDim", "_OutlineColor", ...).
Tween& MaterialColorTo(MeshRenderer& renderer, std::string property, Color to, float duration, int slot = 0);
// The alpha of a colour property; the other channels stay free.
Tween& MaterialFadeTo(MeshRenderer& renderer, std::string property, float alpha, float duration,
                      int slot = 0);
// A float property ("_TextureImpact", "_OutlineWidth", ...).
Tween& MaterialFloatTo(MeshRenderer& renderer, std::string property, float to, float duration, int slot = 0);
// The offset and the tiling of a texture property ("_BaseMap", ...).
Tween& MaterialOffsetTo(MeshRenderer& renderer, std::string property, Vec2 to, float duration, int slot = 0);
Tween& MaterialTilingTo(MeshRenderer& renderer, std::string property, Vec2 to, float duration, int slot = 0);

}  // namespace engine
