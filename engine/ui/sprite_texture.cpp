/*
 * Returns a sprite's image itself when sharing is asked for or the rectangle covers it all, and
 * otherwise copies the clipped rectangle row by row into a new RGBA image.
 */
#include "engine/ui/sprite_texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::shared_ptr<const Image> TextureFromSprite(const Sprite& sprite, SpriteTextureMode mode) {
    const std::shared_ptr<const Image>& image = sprite.image;
    if (!image || image->empty()) return nullptr;
    const SpriteRect& r = sprite.rect;
    bool whole = r.x == 0 && r.y == 0 && r.width == image->width && r.height == image->height;
    if (mode == SpriteTextureMode::SharedImage || whole) return image;
    // The rectangle clipped to the image; rows stay top-down.
    int x0 = std::clamp(r.x, 0, image->width), y0 = std::clamp(r.y, 0, image->height);
    // Both edges are clamped, not the size: x = -4 with width 10 on a 64 wide image gives columns
    // 0 to 6.
    int x1 = std::clamp(r.x + r.width, 0, image->width), y1 = std::clamp(r.y + r.height, 0, image->height);
    // A rectangle wholly outside the image, or an empty one, leaves nothing to copy.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    auto out = std::make_shared<Image>();
    out->width = x1 - x0;
    out->height = y1 - y0;
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    std::size_t row = static_cast<std::size_t>(out->width) * 4;
    const std::vector<std::uint8_t>& pixels = image->pixels();  // decoded now if it came from a file
    for (int y = 0; y < out->height; ++y) {
        // Source rows are image->width pixels apart, copied rows only out->width.
        std::memcpy(&out->rgba[static_cast<std::size_t>(y) * row],
                    &pixels[(static_cast<std::size_t>(y0 + y) * image->width + x0) * 4], row);
    }
    return out;
}

}  // namespace engine
