#pragma once
// Textures made from a sprite's pixels: the sprite's own image, or a copy of just its rectangle (for a
// sprite cut from an atlas that must be drawn on its own, e.g. as a material's main texture).
#include <memory>

#include "engine/assets/image.h"
#include "engine/assets/sprite.h"

namespace engine {

enum class SpriteTextureMode { SharedImage = 0, CopyRect = 1 };

// Null when the sprite has no pixels. CopyRect of a sprite covering its whole image returns the image.
std::shared_ptr<const Image> TextureFromSprite(const Sprite& sprite,
                                               SpriteTextureMode mode = SpriteTextureMode::CopyRect);

}  // namespace engine
