#pragma once
// Sprite: a rectangle of an image. "Canvas/Flags/de" is either Canvas/Flags/de.png (the whole image) or
// Canvas/Flags/de.json, a sidecar naming a rectangle of an atlas image:
//   {"kind": "sprite", "image": "Canvas/FlagAtlas", "rect": [0, 0, 64, 48], "pivot": [0.5, 0.5],
//    "pixelsPerUnit": 100, "border": [0, 0, 0, 0]}
// Rectangles are in pixels from the top-left corner of the image.
#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/math.h"

namespace engine {

struct SpriteRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SpriteRect&) const = default;
};

struct Sprite {
    std::string path;                    // resource path of the sprite
    std::string imagePath;               // resource path of the image it cuts from
    std::shared_ptr<const Image> image;  // shared by every sprite of the same atlas
    SpriteRect rect;                     // pixels, from the top-left
    Vec2 pivot{0.5f, 0.5f};              // fraction of the rect, from the bottom-left
    float pixelsPerUnit = 100;
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels (sliced images)

    int width() const { return rect.width; }
    int height() const { return rect.height; }
    // Texture coordinates of the rect's corners, v = 0 at the top row of the image.
    Vec4 uvRect() const {
        if (!image || image->empty()) return {0, 0, 1, 1};
        float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
        return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
    }
};

}  // namespace engine
