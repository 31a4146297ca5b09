#pragma once
// WorldText: a text label in the world, laid out in a rectangle of `rectSize` metres centred on its
// object, in the object's xy plane and readable from -z. One em is fontSize / 10 metres. With
// autoSize the font size is the largest in [fontSizeMin, fontSizeMax] at which the text fits.
#include <memory>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/text_shaper.h"

namespace engine {

enum class TextAnchor {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};

class WorldText : public Drawable {
public:
    std::string text;
    std::string font;  // family name; "" for the default sans
    float fontSize = 36;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::Center;
    Vec2 rectSize{20, 5};
    bool wordWrap = false;
    bool autoSize = false;
    float fontSizeMin = 2;
    float fontSizeMax = 72;
    float lineSpacing = 1;
    std::shared_ptr<const Material> material;  // null: the default sprite material
    // A copy of the text drawn under it, offset in the text's own plane (metres, x along the line, y
    // up) and in this colour, its alpha scaled by the text's: keeps a light text readable over light
    // walls. An alpha of 0 draws none.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0.04f, -0.04f};

    void SetText(std::string value) { text = std::move(value); }
    // Lays the text out now (otherwise done when drawn or asked about).
    void Rebuild();
    // Local bounds of the laid-out text (advance boxes, ascender to descender); empty text: a
    // zero-sized box at the alignment point.
    Bounds bounds();
    // The size used after auto sizing.
    float shownFontSize();
    int lineCount();

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;

    // Glyphs are rasterised at this many pixels per em.
    static constexpr int RASTER_PIXELS = 64;

private:
    bool Stale() const;
    void BuildMesh(Mesh& mesh, Color tint);
    Color ShownShadowColor() const;

    TextLayout layout_;
    float shownSize_ = 0;
    Vec2 origin_{0, 0};  // local position of layout pixel (0, 0), metres
    float scale_ = 0;    // metres per layout pixel
    Bounds bounds_;
    // What the layout was made from.
    std::string builtText_, builtFont_;
    float builtSize_ = -1, builtMin_ = 0, builtMax_ = 0, builtSpacing_ = 0;
    Vec2 builtRect_{0, 0};
    TextAnchor builtAlign_ = TextAnchor::Center;
    bool builtWrap_ = false, builtAuto_ = false;
    std::uint64_t builtGeneration_ = 0;
    bool meshStale_ = true;
    Color meshColor_;
    Mesh mesh_;
    bool shadowStale_ = true;
    Color shadowMeshColor_;
    Mesh shadowMesh_;
    Material material_{"Sprite"};
    const Material* builtFrom_ = nullptr;
    std::uint64_t builtFromVersion_ = 0;
};

}  // namespace engine
