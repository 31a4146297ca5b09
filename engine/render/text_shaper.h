#pragma once
// Text shaping shared by world-space text and the UI: fonts found by family name through fontconfig
// (with per-character fallback, so CJK text finds a font that has it), shaped with HarfBuzz, glyphs
// rasterised by FreeType into one shared atlas image. Pixel units, y up, the first baseline at 0.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/math.h"

namespace engine {

class FontFace;  // a loaded font file (opaque)

struct FontMetrics {
    float ascender = 0;   // above the baseline, > 0
    float descender = 0;  // below the baseline, < 0
    float lineHeight = 0;
};

struct ShapedGlyph {
    const FontFace* face = nullptr;
    std::uint32_t glyph = 0;  // glyph index in `face`
    float x = 0, y = 0;       // glyph origin on its baseline
    float advance = 0;
    std::uint32_t cluster = 0;  // byte offset of its character in the laid-out text
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;     // advance width of the line
    float baseline = 0;  // y of the line's baseline (0 for the first, negative below)
};

struct TextLayout {
    std::vector<ShapedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // from the first line's ascender to the last line's descender
    float ascender = 0;
    float lineHeight = 0;
};

// Where a glyph's picture sits in the atlas. uv: u0, v0, u1, v1 with v = 0 at the image's bottom.
struct GlyphImage {
    Vec4 uv{0, 0, 0, 0};
    float left = 0, top = 0;  // bitmap offset from the glyph origin (top is up from the baseline)
    float width = 0, height = 0;
    bool empty = true;  // spaces and glyphs without ink
};

class TextShaper {
public:
    static TextShaper& Get();
    ~TextShaper();

    // A font by family name ("" for the default sans), optionally with fontconfig properties after a
    // colon ("DejaVu Sans:bold"); null when fontconfig finds nothing at all.
    const FontFace* FindFont(std::string_view family);
    FontMetrics Metrics(const FontFace* face, float pixelSize);

    // Shapes one line (no breaks) from pen position (x, baselineY); returns the pen advance.
    float ShapeLine(std::string_view utf8, const FontFace* face, float pixelSize, float x, float baselineY,
                    std::vector<ShapedGlyph>& out, std::uint32_t clusterOffset = 0);
    // Lines broken at '\n' and, when wrapWidth > 0, at spaces before a line would get wider than it;
    // each line aligned within the widest line's width (or wrapWidth when set).
    void Layout(std::string_view utf8, const FontFace* face, float pixelSize, float wrapWidth,
                TextAlign align, float lineSpacing, TextLayout& out);

    // The glyph rasterised at `pixelSize` into the atlas (rasterised on first use).
    const GlyphImage& Glyph(const FontFace* face, std::uint32_t glyph, int pixelSize);
    std::shared_ptr<const Image> atlas() const { return atlas_; }
    // Grows whenever glyphs are added; when the atlas grows taller or fills up (and is emptied)
    // `generation` grows (glyph images taken before are stale: lay out again).
    std::uint64_t atlasVersion() const { return atlasVersion_; }
    std::uint64_t atlasGeneration() const { return generation_; }

    // The atlas is this wide and at most this tall; it starts with INITIAL_ATLAS_ROWS and doubles its
    // height as glyphs need the room (a game's menus need a fraction of it, and every row costs
    // memory twice over: here and on the GPU).
    static constexpr int ATLAS_SIZE = 1024;
    static constexpr int INITIAL_ATLAS_ROWS = 256;

private:
    TextShaper();
    void GrowAtlas(int rows);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Image> atlas_;
    std::uint64_t atlasVersion_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
