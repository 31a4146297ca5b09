/*
 * Lays out a text in its rectangle and turns it into glyph quads, plus an optional shadow copy,
 * for drawing. Rebuild makes the layout, scale, origin and bounds and marks both meshes stale;
 * CollectDraws remakes the meshes when needed and emits the draw items. The getters and
 * CollectDraws first compare the public fields with the built copies, so a changed field takes
 * effect at the next query or draw. Glyph pictures live in the shared TextShaper atlas, whose
 * generation and version are watched as well.
 */
#include "engine/render/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

TextAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Left:
        case TextAnchor::BottomLeft:
            return TextAlign::Left;
        case TextAnchor::TopRight:
        case TextAnchor::Right:
        case TextAnchor::BottomRight:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

int VerticalOf(TextAnchor a) {  // 1 top, 0 middle, -1 bottom
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Top:
        case TextAnchor::TopRight:
            return 1;
        case TextAnchor::BottomLeft:
        case TextAnchor::Bottom:
        case TextAnchor::BottomRight:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

// Each field that shapes the layout needs its comparison here and its copy at the end of Rebuild;
// without them a change would not show. Colours are left out, since they affect only the meshes.
bool WorldText::Stale() const {
    return text != builtText_ || font != builtFont_ || fontSize != builtSize_ || rectSize != builtRect_ ||
           alignment != builtAlign_ || wordWrap != builtWrap_ || autoSize != builtAuto_ ||
           fontSizeMin != builtMin_ || fontSizeMax != builtMax_ || lineSpacing != builtSpacing_ ||
           TextShaper::Get().atlasGeneration() != builtGeneration_;
}

void WorldText::Rebuild() {
    TextShaper& shaper = TextShaper::Get();
    const FontFace* face = shaper.FindFont(font);
    TextAlign h = HorizontalOf(alignment);
    auto layoutAt = [&](float size) {
        // Layout in raster pixels; metres = pixels x (size / 10) / RASTER_PIXELS.
        float metresPerPixel = (size / 10.0f) / RASTER_PIXELS;
        // The wrap width is the rectangle in layout pixels: at size 36 a pixel is 3.6 / 64 =
        // 0.05625 metres, so 20 metres give about 356 pixels. Without word wrap, or at size 0, it
        // is passed as 0.
        float wrap = wordWrap && metresPerPixel > 0 ? rectSize.x / metresPerPixel : 0;
        shaper.Layout(text, face, static_cast<float>(RASTER_PIXELS), wrap, h, lineSpacing, layout_);
        return metresPerPixel;
    };
    float size = std::max(0.0f, fontSize);
    if (autoSize) {
        // Swapped limits are put in order, and the floor of 0.01 keeps the smallest trial size
        // above zero.
        float lo = std::max(0.01f, std::min(fontSizeMin, fontSizeMax)),
              hi = std::max(fontSizeMin, fontSizeMax);
        auto fits = [&](float s) {
            float mpp = layoutAt(s);
            return layout_.width * mpp <= rectSize.x + 1e-4f && layout_.height * mpp <= rectSize.y + 1e-4f;
        };
        // The largest size is tried first, as the search below only approaches hi and never
        // returns it.
        if (fits(hi)) {
            size = hi;
        } else {
            // Twelve halvings narrow the range to 1/4096 of its width: 2 to 72 ends within about
            // 0.02. lo moves only to sizes that fit, so if none does, the result is the minimum
            // even though the text overflows.
            for (int i = 0; i < 12; ++i) {
                float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
            size = lo;
        }
    }
    // Each trial overwrote layout_, and the last may have been a size that did not fit, so the
    // chosen size is laid out again.
    scale_ = layoutAt(size);
    shownSize_ = size;

    // With word wrap the box is as wide as the rectangle, otherwise as wide as the text. The 1e-9
    // floor avoids dividing by zero at size 0, where the box comes out as 0.
    float boxW = (wordWrap ? rectSize.x / std::max(scale_, 1e-9f) : layout_.width) * scale_;
    float textH = layout_.height * scale_;
    float left = h == TextAlign::Left    ? -rectSize.x * 0.5f
                 : h == TextAlign::Right ? rectSize.x * 0.5f - boxW
                                         : -boxW * 0.5f;
    int v = VerticalOf(alignment);
    // For a rectangle 5 high and text 2 high, top is 2.5 for top alignment, 1 for middle and -0.5
    // for bottom, which puts the text's lower edge at -2.5.
    float top = v > 0 ? rectSize.y * 0.5f : v < 0 ? -rectSize.y * 0.5f + textH : textH * 0.5f;
    // Layout y = 0 is the first baseline; the block's top is the ascender above it.
    origin_ = {left, top - layout_.ascender * scale_};

    if (layout_.lines.empty() || layout_.glyphs.empty()) {
        bounds_ = {Vec3(left + boxW * 0.5f, top - textH * 0.5f, 0), Vec3(0)};
    } else {
        // Widest extent over the lines, in layout pixels; lines without glyphs have no first glyph
        // to read and are skipped.
        float lo = 1e30f, hi = -1e30f;
        for (const TextLine& line : layout_.lines) {
            if (line.glyphCount == 0) continue;
            const ShapedGlyph& first = layout_.glyphs[static_cast<std::size_t>(line.firstGlyph)];
            lo = std::min(lo, first.x);
            hi = std::max(hi, first.x + line.width);
        }
        // lo is still above hi when no line had glyphs.
        if (lo > hi) lo = hi = 0;
        Vec3 mn(origin_.x + lo * scale_, top - textH, 0), mx(origin_.x + hi * scale_, top, 0);
        bounds_ = Bounds::FromMinMax(mn, mx);
    }

    builtText_ = text;
    builtFont_ = font;
    builtSize_ = fontSize;
    builtRect_ = rectSize;
    builtAlign_ = alignment;
    builtWrap_ = wordWrap;
    builtAuto_ = autoSize;
    builtMin_ = fontSizeMin;
    builtMax_ = fontSizeMax;
    builtSpacing_ = lineSpacing;
    builtGeneration_ = shaper.atlasGeneration();
    meshStale_ = true;
    shadowStale_ = true;
}

Bounds WorldText::bounds() {
    if (Stale()) Rebuild();
    return bounds_;
}

float WorldText::shownFontSize() {
    if (Stale()) Rebuild();
    return shownSize_;
}

int WorldText::lineCount() {
    if (Stale()) Rebuild();
    // Empty text counts as no lines, whatever the layout holds.
    return text.empty() ? 0 : static_cast<int>(layout_.lines.size());
}

Color WorldText::ShownShadowColor() const {
    Color c = shadowColor;
    // Scaling by the text's alpha makes the shadow fade with it: 0.5 under a text at 0.5 shows as
    // 0.25.
    c.a *= color.a;
    return c;
}

// Writes one quad per visible glyph, in the object's local metres, from the current layout_,
// origin_ and scale_. Asking the shaper for a glyph can change the atlas generation, so
// CollectDraws checks Stale again afterwards.
void WorldText::BuildMesh(Mesh& mesh, Color tint) {
    TextShaper& shaper = TextShaper::Get();
    mesh.ClearForRebuild();
    auto& v = mesh.editVertices();
    auto& n = mesh.editNormals();
    auto& uv = mesh.editUVs();
    auto& col = mesh.editColors();
    auto& tri = mesh.editTriangles(0);
    for (const TextLine& line : layout_.lines) {
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const ShapedGlyph& sg = layout_.glyphs[static_cast<std::size_t>(g)];
            const GlyphImage& gi = shaper.Glyph(sg.face, sg.glyph, RASTER_PIXELS);
            if (gi.empty) continue;
            // The glyph's left and top offsets run from its pen position in raster pixels, with y
            // up, so the height is subtracted to reach the lower edge.
            float x0 = origin_.x + (sg.x + gi.left) * scale_, y1 = origin_.y + (sg.y + gi.top) * scale_;
            float x1 = x0 + gi.width * scale_, y0 = y1 - gi.height * scale_;
            // Index of the quad's first corner, taken before the four are added; corners go bottom
            // left, top left, top right, bottom right, and the UVs must follow the same order.
            auto k = static_cast<std::uint32_t>(v.size());
            v.insert(v.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
            n.insert(n.end(), 4, Vec3(0, 0, -1));
            uv.insert(uv.end(),
                      {{gi.uv.x, gi.uv.y}, {gi.uv.x, gi.uv.w}, {gi.uv.z, gi.uv.w}, {gi.uv.z, gi.uv.y}});
            col.insert(col.end(), 4, tint);
            tri.insert(tri.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
        }
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

void WorldText::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    if (text.empty()) return;
    if (Stale()) Rebuild();
    if (meshStale_ || color != meshColor_) {
        BuildMesh(mesh_, color);
        // Rasterising may have filled the atlas and started it over: lay out and build once more.
        if (Stale()) {
            Rebuild();
            BuildMesh(mesh_, color);
        }
        meshColor_ = color;
        meshStale_ = false;
    }
    const bool shadowed = shadowColor.a > 0 && color.a > 0;
    // Rebuild sets shadowStale_, so a new layout remakes the shadow too; a change of either colour
    // is caught by the comparison.
    if (shadowed && (shadowStale_ || ShownShadowColor() != shadowMeshColor_)) {
        shadowMeshColor_ = ShownShadowColor();
        BuildMesh(shadowMesh_, shadowMeshColor_);
        shadowStale_ = false;
    }
    TextShaper& shaper = TextShaper::Get();
    const Material* from = material ? material.get() : Material::DefaultSprite().get();
    // The source material is shared and const, so a private copy carries the atlas texture. It is
    // copied again when another material is assigned or the source's version changes.
    if (from != builtFrom_ || from->version() != builtFromVersion_) {
        material_ = *from;
        builtFrom_ = from;
        builtFromVersion_ = from->version();
        material_.SetTexture("_BaseMap", nullptr, 0);
    }
    const MaterialTextureSlot* slot = material_.params().mainTexture;
    // New glyphs can change the atlas after the last bind, so this check comes after the meshes
    // are built.
    if (!slot || slot->image != shaper.atlas() || slot->version != shaper.atlasVersion()) {
        material_.SetTexture("_BaseMap", shaper.atlas(), shaper.atlasVersion());
    }
    DrawItem item;
    item.material = &material_;
    item.model = transform().localToWorld();
    if (shadowed) {
        // Gathered first at the same depth and order, so it is drawn under the text.
        item.mesh = &shadowMesh_;
        const Mat4 model = item.model;
        // Multiplying on the right applies the offset in the object's own space, so it turns and
        // scales with the object.
        item.model = model * glm::translate(Mat4(1), Vec3(shadowOffset.x, shadowOffset.y, 0));
        Place(item, context, transform().position());
        out.push_back(item);
        item.model = model;
    }
    item.mesh = &mesh_;
    Place(item, context, transform().position());
    out.push_back(item);
}

}  // namespace engine
