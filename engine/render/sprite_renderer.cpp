/*
 * Turns a sprite into a textured, tinted quad and hands it to the renderer as one draw item.
 * CollectDraws is the entry point: it turns away sprites that have no area, lets Rebuild refresh
 * the private mesh and material, then emits an item pointing at both. The built fields remember
 * what the last build used, so an unchanged sprite costs a few comparisons per call.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

std::shared_ptr<Sprite> SpriteRenderer::FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The rect has to be read before the next line moves the image pointer away. A null image
    // leaves the rect at its default.
    if (image) s->rect = {0, 0, image->width, image->height};
    s->image = std::move(image);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<const Sprite> SpriteRenderer::WhiteSquare() {
    // Built on the first call and shared afterwards. Four pixels at 4 pixels per unit make a
    // square one unit wide.
    static std::shared_ptr<const Sprite> white = [] {
        auto img = std::make_shared<Image>();
        img->width = img->height = 4;
        img->rgba.assign(4 * 4 * 4, 255);
        auto s = FromImage(img, 4);
        s->path = "White";
        return std::shared_ptr<const Sprite>(s);
    }();
    return white;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    float w = static_cast<float>(sprite->rect.width) / sprite->pixelsPerUnit;
    float h = static_cast<float>(sprite->rect.height) / sprite->pixelsPerUnit;
    // The pivot is a fraction of the size: a 200 x 100 rect at 100 pixels per unit is 2 x 1, and a
    // pivot of (0.5, 0.5) puts the low corner at (-1, -0.5).
    Vec3 lo(-sprite->pivot.x * w, -sprite->pivot.y * h, 0);
    return Bounds::FromMinMax(lo, lo + Vec3(w, h, 0));
}

// Needs a sprite with a positive pixelsPerUnit, which CollectDraws checks first. The material test
// must run before builtSprite_ is updated, as both halves compare against it.
void SpriteRenderer::Rebuild() {
    const Material* from = material ? material.get() : Material::DefaultSprite().get();
    if (from != builtFrom_ || from->version() != builtMaterialVersion_ || sprite.get() != builtSprite_) {
        material_ = *from;
        // Set after the copy, which would otherwise overwrite the sprite's image with the source
        // material's texture.
        material_.SetTexture("_BaseMap", sprite ? sprite->image : nullptr);
        builtFrom_ = from;
        builtMaterialVersion_ = from->version();
    }
    if (sprite.get() == builtSprite_ && color == builtColor_ && flipX == builtFlipX_ &&
        flipY == builtFlipY_ && mesh_.vertexCount() == 4) {
        return;
    }
    builtSprite_ = sprite.get();
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    Bounds b = localBounds();
    Vec3 lo = b.min(), hi = b.max();
    // Sprite rects count rows from the top of the image; textures have v = 0 at the bottom.
    Vec4 r = sprite->uvRect();
    float u0 = r.x, u1 = r.z, vTop = 1 - r.y, vBottom = 1 - r.w;
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // inside the same rectangle and the triangle winding is unchanged.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    // Corners run bottom left, top left, top right, bottom right; the UVs and triangle indices
    // rely on this order.
    mesh_.editVertices() = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    mesh_.editNormals().assign(4, Vec3(0, 0, -1));
    mesh_.editUVs() = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    mesh_.editColors().assign(4, color);
    mesh_.editTriangles(0) = {0, 1, 2, 0, 2, 3};
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
}

void SpriteRenderer::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || sprite->pixelsPerUnit <= 0) return;
    Rebuild();
    DrawItem item;
    // The item borrows this renderer's own mesh and material, so the renderer must stay alive and
    // in place until the draws have been used.
    item.mesh = &mesh_;
    item.material = &material_;
    item.model = transform().localToWorld();
    Place(item, context, transform().position());
    out.push_back(item);
}

}  // namespace engine
