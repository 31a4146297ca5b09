#pragma once
// Graphic: the base of everything the UI draws (images, labels). A graphic fills its rectangle with
// geometry in its object's own space; the UI draws it in tree order with the "Sprite" shader (or the
// override material). Taps hit raycast targets inside their rectangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Geometry of one graphic: positions in the object's space (z = 0), texture coordinates with v = 0 at
// the bottom of the texture, vertex colours.
struct UIMeshBuilder {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    void Clear();
    bool empty() const { return indices.empty(); }
    // An axis-aligned quad.
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    // A convex fan around points[0].
    void Fan(const Vec2* points, const Vec2* uvs, int count, Color color);
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Drawn with this material instead of the plain sprite one; null (the default) draws plain.
    std::shared_ptr<const Material> material;

    void Awake() override;

    RectTransform* rectTransform();
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetMaterial(std::shared_ptr<const Material> m) { material = std::move(m); }

    // Fills `out` with this graphic's geometry (own space).
    virtual void Populate(UIMeshBuilder& out) = 0;
    // The texture drawn (null: plain white) and its edit version.
    virtual std::shared_ptr<const Image> texture() const { return nullptr; }
    virtual std::uint64_t textureVersion() const { return 0; }
    // Whether a point of the own space hits this graphic.
    virtual bool HitsLocalPoint(Vec2 local);
    // Preferred size for layout groups (negative: none).
    virtual float preferredWidth() { return -1; }
    virtual float preferredHeight() { return -1; }

    // Colour multiplier set by the widget that uses this graphic (pressed and disabled tints).
    Color tint = Color::White();
    // The colour drawn: colour x tint.
    Color shownColor() const;

    // Drawing state kept by the UI between frames.
    struct DrawState {
        Mesh mesh;
        Material material{"Sprite"};
        const Material* builtFrom = nullptr;
        std::uint64_t builtFromVersion = 0;
        UIMeshBuilder scratch;
    };
    DrawState& drawState() { return draw_; }

private:
    Ref<RectTransform> rect_;
    DrawState draw_;
};

}  // namespace engine
