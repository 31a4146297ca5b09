#pragma once
// SpriteRenderer: a sprite drawn as a quad in its object's xy plane, readable from -z, sized
// rect / pixelsPerUnit metres around the sprite's pivot, tinted by `color`.
#include <memory>

#include "engine/assets/sprite.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<const Material> material;  // null: the default sprite material

    // Local bounds of the quad (empty without a sprite).
    Bounds localBounds() const;

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;

    // A sprite of a whole image (pivot in the middle); handy for code-made content and tests.
    static std::shared_ptr<Sprite> FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit = 100);
    // A 4 x 4 white image, tinted by the renderer's colour.
    static std::shared_ptr<const Sprite> WhiteSquare();

private:
    void Rebuild();
    Mesh mesh_;
    Material material_{"Sprite"};  // carries the sprite's image; copies the shared material's settings
    const Sprite* builtSprite_ = nullptr;
    std::uint64_t builtMaterialVersion_ = 0;
    const Material* builtFrom_ = nullptr;
    Color builtColor_;
    bool builtFlipX_ = false, builtFlipY_ = false;
};

}  // namespace engine
