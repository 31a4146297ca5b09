#pragma once
// Label: text in a rectangle. With `richText` the text's tags (rich_text.h) colour, size, embolden and
// animate parts of it; without, it is shown as written. Shaped with HarfBuzz over the system's fonts
// (a font that covers CJK ideographs is found for characters the chosen font lacks). Sizes are canvas
// pixels; with `autoSize` the size is the largest in [fontSizeMin, fontSizeMax] at which the text fits.
// An outline (outlineWidth > 0) is drawn around every letter in outlineColor.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/text_shaper.h"
#include "engine/render/world_text.h"  // TextAnchor
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

class Label : public Graphic {
public:
    std::string text;
    std::string
        font;  // family name, optionally with properties ("DejaVu Sans:bold"); "" for the default sans
    float fontSize = 36;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    TextAnchor alignment = TextAnchor::TopLeft;
    bool wordWrap = true;
    float lineSpacing = 1;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas pixels

    Label() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }

    // Lays the text out now when anything it depends on changed.
    void Rebuild();
    // The box of the laid-out text in the own space (advance widths, ascender to descender); for an
    // empty text a zero-sized box at the alignment point.
    UIRect renderedBounds();
    float shownFontSize();
    int lineCount();
    // Visible characters (tags excluded) and the origin of each on its baseline, in the own space.
    int characterCount();
    Vec2 CharacterPosition(int index);
    // The first character's origin; the left edge of the rendered text.
    Vec2 firstCharacterPosition() { return CharacterPosition(0); }
    float textLeftEdge() { return renderedBounds().xMin(); }
    // The text shown (tags removed).
    const std::string& shownText();

    float preferredWidth() override;
    float preferredHeight() override;
    void Populate(UIMeshBuilder& out) override;
    std::shared_ptr<const Image> texture() const override;
    std::uint64_t textureVersion() const override;

    // Letters move by this fraction of their size in <wave> and <bounce>, this many times a second.
    static constexpr float MOTION_AMPLITUDE = 0.12f;
    static constexpr float MOTION_RATE = 1.5f;

private:
    struct Glyph {
        const FontFace* face = nullptr;
        std::uint32_t glyph = 0;
        Vec2 origin{0, 0};
        float size = 0;
        int run = 0;
        int character = 0;
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;
        float width = 0, ascender = 0, descender = 0, height = 0;
        float baseline = 0;
    };
    struct Key {
        std::string text, font;
        float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, lineSpacing = 0;
        bool richText = false, autoSize = false, wordWrap = false;
        TextAnchor alignment = TextAnchor::TopLeft;
        UIRect rect;
        std::uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    // Writes what the text now depends on into `k` (reusing its strings' storage: this runs every
    // frame for every label shown).
    void CurrentKey(Key& k);
    void LayoutAt(float size, float wrapWidth);
    void Place(const UIRect& r);

    RichText parsed_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<Vec2> charPositions_;
    std::vector<std::size_t> charOffsets_;  // byte offset of each visible character
    float blockWidth_ = 0, blockHeight_ = 0;
    float shownSize_ = 0;
    UIRect bounds_;
    Key built_;
    Key current_;  // scratch of Rebuild
    bool everBuilt_ = false;
    bool animated_ = false;
};

}  // namespace engine
