/*
 * Turns text into placed glyphs and then into quads that sample the shared glyph atlas. Rebuild
 * parses the text, picks a font size, lets LayoutAt break it into lines and Place align them in
 * the rectangle; the result is cached until the key of its inputs changes. The measuring methods
 * call Rebuild first, so they can be used at any time and in any order. Populate adds what varies
 * without a new layout: colour, outline, motion and raster scale.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr float TWO_PI = 6.28318530718f;

int HorizontalOf(TextAnchor a) {  // 0 left, 1 centre, 2 right
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Left:
        case TextAnchor::BottomLeft:
            return 0;
        case TextAnchor::TopRight:
        case TextAnchor::Right:
        case TextAnchor::BottomRight:
            return 2;
        default:
            return 1;
    }
}

int VerticalOf(TextAnchor a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Top:
        case TextAnchor::TopRight:
            return 0;
        case TextAnchor::BottomLeft:
        case TextAnchor::Bottom:
        case TextAnchor::BottomRight:
            return 2;
        default:
            return 1;
    }
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// Holds every input the layout depends on. A new field that affects layout must be added here, or
// changing it will leave the old layout on screen; colours and outline are left out because
// Populate reads them afresh.
void Label::CurrentKey(Key& k) {
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.fontSizeMin = fontSizeMin;
    k.fontSizeMax = fontSizeMax;
    k.lineSpacing = lineSpacing;
    k.richText = richText;
    k.autoSize = autoSize;
    k.wordWrap = wordWrap;
    k.alignment = alignment;
    RectTransform* rt = rectTransform();
    k.rect = rt ? rt->rect() : UIRect{};
    // When the atlas starts over its generation changes, which makes the key differ and forces a
    // rebuild.
    k.generation = TextShaper::Get().atlasGeneration();
}

void Label::Rebuild() {
    CurrentKey(current_);
    const Key& key = current_;
    if (everBuilt_ && key == built_) return;
    parsed_ = richText ? ParseRichText(text) : PlainText(text);
    charOffsets_.clear();
    for (std::size_t i = 0; i < parsed_.text.size(); ++i) {
        auto c = static_cast<unsigned char>(parsed_.text[i]);
        // One entry per visible or space character, none for line breaks: "a\nb" gives offsets 0
        // and 2, so b is character 1.
        if (IsContinuation(c) || c == '\n') continue;
        charOffsets_.push_back(i);
    }
    animated_ = false;
    for (const TextRun& r : parsed_.runs) animated_ = animated_ || r.style.motion != TextMotion::None;

    // A wrap width of 0 means no wrapping, so a rectangle with no width must be raised to 1 to
    // keep wrapping on.
    float wrap = wordWrap ? std::max(1.0f, key.rect.width) : 0;
    float size = std::max(0.0f, fontSize);
    if (autoSize) {
        // Accepts the two limits in either order and never searches below 1.
        float lo = std::max(1.0f, std::min(fontSizeMin, fontSizeMax)),
              hi = std::max(lo, std::max(fontSizeMin, fontSizeMax));
        auto fits = [&](float s) {
            // Each trial overwrites the glyphs and block size, which is why the chosen size is
            // laid out again after the search.
            LayoutAt(s, wrap);
            return blockWidth_ <= key.rect.width + 0.5f && blockHeight_ <= key.rect.height + 0.5f;
        };
        if (fits(hi)) {
            size = hi;
        } else {
            // Ten halvings: a range of 10 to 74 first tries 42 and ends 0.0625 wide. lo is either
            // a size that fitted or the minimum, which is used even when the text overflows.
            for (int i = 0; i < 10; ++i) {
                float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
            size = lo;
        }
    }
    LayoutAt(size, wrap);
    shownSize_ = size;
    // Place shifts the glyph origins in place, so it must run exactly once after a LayoutAt; a
    // second run would shift them again.
    Place(key.rect);
    built_ = key;
    everBuilt_ = true;
}

// Leaves each glyph's x relative to the start of its line and y relative to its baseline; Place
// turns these into positions in the rectangle.
void Label::LayoutAt(float size, float wrapWidth) {
    glyphs_.clear();
    lines_.clear();
    blockWidth_ = blockHeight_ = 0;
    TextShaper& shaper = TextShaper::Get();
    const FontFace* face = shaper.FindFont(font);
    // Runs with their own size shrink along with the label: at fontSize 20 laid out at 10, a run
    // of size 40 becomes 20.
    float ratio = fontSize > 0 ? size / fontSize : 1;
    auto runSize = [&](const TextRun& r) { return r.style.size > 0 ? r.style.size * ratio : size; };

    Line cur;
    bool lineHasMetrics = false;
    float pen = 0, trimmed = 0;
    auto addMetrics = [&](float s) {
        FontMetrics m = shaper.Metrics(face, s);
        if (!lineHasMetrics) {
            cur.ascender = m.ascender;
            cur.descender = m.descender;
            cur.height = m.lineHeight;
            lineHasMetrics = true;
        } else {
            cur.ascender = std::max(cur.ascender, m.ascender);
            // Descenders are negative below the baseline, so the deepest one is the minimum.
            cur.descender = std::min(cur.descender, m.descender);
            cur.height = std::max(cur.height, m.lineHeight);
        }
    };
    auto endLine = [&] {
        // A line without glyphs takes the label's own size, so blank lines keep their height.
        if (!lineHasMetrics) addMetrics(size);
        cur.glyphCount = static_cast<int>(glyphs_.size()) - cur.firstGlyph;
        cur.width = trimmed;
        lines_.push_back(cur);
        cur = Line{};
        cur.firstGlyph = static_cast<int>(glyphs_.size());
        lineHasMetrics = false;
        pen = trimmed = 0;
    };
    auto characterAt = [&](std::uint32_t cluster) {
        auto it =
            std::upper_bound(charOffsets_.begin(), charOffsets_.end(), static_cast<std::size_t>(cluster));
        // Finds the last character starting at or before the byte. With offsets 0, 2 and 3, byte 2
        // gives character 1.
        return it == charOffsets_.begin() ? 0 : static_cast<int>(it - charOffsets_.begin()) - 1;
    };

    std::vector<ShapedGlyph> shaped;
    for (std::size_t ri = 0; ri < parsed_.runs.size() && face; ++ri) {
        const TextRun& run = parsed_.runs[ri];
        float rs = runSize(run);
        std::string_view all(parsed_.text);
        std::size_t pos = run.start, end = run.start + run.length;
        while (pos <= end) {
            std::size_t nl = all.find('\n', pos);
            // A line break beyond this run belongs to a later run, so the segment stops at the
            // run's end and the line stays open for the next run.
            std::size_t segEnd = (nl == std::string_view::npos || nl >= end) ? end : nl;
            // Tokens: a word with the spaces after it (the whole segment when not wrapping).
            std::size_t t = pos;
            while (t < segEnd) {
                std::size_t tEnd = segEnd;
                if (wrapWidth > 0) {
                    std::size_t sp = all.find(' ', t);
                    if (sp != std::string_view::npos && sp < segEnd) {
                        // Spaces stay with the word before them: "the  cat sat" splits into "the
                        // ", "cat " and "sat".
                        tEnd = sp;
                        while (tEnd < segEnd && all[tEnd] == ' ') ++tEnd;
                    }
                }
                std::string_view token = all.substr(t, tEnd - t);
                shaped.clear();
                // Passing t makes the clusters byte offsets into the whole parsed text, which
                // trailAdv and characterAt rely on.
                float adv = shaper.ShapeLine(token, face, rs, 0, 0, shaped, static_cast<std::uint32_t>(t));
                std::size_t trail = 0;
                while (trail < token.size() && token[token.size() - 1 - trail] == ' ') ++trail;
                float trailAdv = 0;
                for (const ShapedGlyph& g : shaped) {
                    if (g.cluster >= t + token.size() - trail) trailAdv += g.advance;
                }
                // Spaces at the end may hang past the edge. At wrap width 100 with pen 60, a token
                // of 45 with 8 of trailing space reaches 97 and stays. The pen > 0 test keeps a
                // word wider than the line from leaving an empty line before it; such a word
                // overflows and is not split.
                if (wrapWidth > 0 && pen > 0 && pen + adv - trailAdv > wrapWidth + 0.01f) endLine();
                for (const ShapedGlyph& g : shaped) {
                    Glyph out;
                    out.face = g.face;
                    out.glyph = g.glyph;
                    out.origin = {pen + g.x, g.y};
                    out.size = rs;
                    out.run = static_cast<int>(ri);
                    out.character = characterAt(g.cluster);
                    glyphs_.push_back(out);
                }
                addMetrics(rs);
                // Width up to the last non-space, used for alignment; a token of spaces alone
                // leaves it unchanged.
                if (trail < token.size()) trimmed = pen + adv - trailAdv;
                pen += adv;
                t = tEnd;
            }
            if (segEnd >= end) break;
            addMetrics(rs);
            endLine();
            pos = segEnd + 1;
        }
    }
    // Closes the last line, and gives even empty text one line.
    endLine();

    float baseline = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        float spacing = lineSpacing > 0 ? lineSpacing : 1;
        // The block's top is y = 0 and baselines go down from it. With ascender 20, line height 30
        // and spacing 1.5 they are -20 and -65; a descender of -6 then makes the block 71 high.
        baseline = i == 0 ? -l.ascender : baseline - l.height * spacing;
        l.baseline = baseline;
        blockWidth_ = std::max(blockWidth_, l.width);
    }
    if (!lines_.empty()) blockHeight_ = -lines_.back().baseline - lines_.back().descender;
    // Empty text still has one line in lines_, but it must not take up height.
    if (parsed_.text.empty()) blockHeight_ = 0;
}

void Label::Place(const UIRect& r) {
    int h = HorizontalOf(alignment), v = VerticalOf(alignment);
    // The y of the block's top edge: a block 60 high, centred on y = 0, starts at 30.
    float top = v == 0 ? r.yMax() : v == 2 ? r.yMin() + blockHeight_ : r.center().y + blockHeight_ * 0.5f;
    float lo = 1e30f, hi = -1e30f;
    for (Line& l : lines_) {
        // Each line is aligned by its own trimmed width, so trailing spaces do not push centred or
        // right-aligned text aside.
        float x0 = h == 0 ? r.xMin() : h == 2 ? r.xMax() - l.width : r.center().x - l.width * 0.5f;
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            Glyph& gl = glyphs_[static_cast<std::size_t>(g)];
            gl.origin = {x0 + gl.origin.x, top + l.baseline + gl.origin.y};
        }
        if (l.glyphCount > 0) {
            lo = std::min(lo, x0);
            hi = std::max(hi, x0 + l.width);
        }
    }
    // With no glyphs the bounds shrink to a point at the aligned edge or centre of the rectangle,
    // which still gives a caret somewhere to stand.
    if (glyphs_.empty() || lo > hi) {
        float x = h == 0 ? r.xMin() : h == 2 ? r.xMax() : r.center().x;
        float y = v == 0 ? r.yMax() : v == 2 ? r.yMin() : r.center().y;
        bounds_ = {x, y, 0, 0};
    } else {
        bounds_ = {lo, top - blockHeight_, hi - lo, blockHeight_};
    }
    charPositions_.assign(charOffsets_.size(), Vec2(bounds_.x, bounds_.y));
    std::vector<bool> seen(charOffsets_.size(), false);
    for (const Glyph& g : glyphs_) {
        auto c = static_cast<std::size_t>(g.character);
        // A character may own several glyphs; the first one sets its position.
        if (c < seen.size() && !seen[c]) {
            seen[c] = true;
            charPositions_[c] = g.origin;
        }
    }
    // Characters merged into another's glyph take the position of the one before them.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (!seen[i]) charPositions_[i] = charPositions_[i - 1];
    }
}

UIRect Label::renderedBounds() {
    Rebuild();
    return bounds_;
}

float Label::shownFontSize() {
    Rebuild();
    return shownSize_;
}

int Label::lineCount() {
    Rebuild();
    return parsed_.text.empty() ? 0 : static_cast<int>(lines_.size());
}

int Label::characterCount() {
    Rebuild();
    return static_cast<int>(charOffsets_.size());
}

Vec2 Label::CharacterPosition(int index) {
    Rebuild();
    if (index < 0 || index >= static_cast<int>(charPositions_.size())) return {bounds_.x, bounds_.y};
    return charPositions_[static_cast<std::size_t>(index)];
}

const std::string& Label::shownText() {
    Rebuild();
    return parsed_.text;
}

float Label::preferredWidth() {
    Rebuild();
    if (!wordWrap) return blockWidth_;
    // The preferred width is that of the unwrapped text at the shown size; measuring the wrapped
    // layout would only return the width already given.
    LayoutAt(shownSize_, 0);
    float w = blockWidth_;
    everBuilt_ = false;  // the cached layout was replaced
    return w;
}

float Label::preferredHeight() {
    Rebuild();
    return blockHeight_;
}

std::shared_ptr<const Image> Label::texture() const {
    return TextShaper::Get().atlas();
}
std::uint64_t Label::textureVersion() const {
    return TextShaper::Get().atlasVersion();
}

void Label::Populate(UIMeshBuilder& out) {
    TextShaper& shaper = TextShaper::Get();
    Rebuild();
    RectTransform* rt = rectTransform();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    float sf = canvas ? std::max(1.0f, canvas->scaleFactor()) : 1.0f;
    auto now = static_cast<float>(engine().time().unscaledTime);
    Color base = shownColor();
    std::uint64_t generation = shaper.atlasGeneration();

    auto emit = [&](const Glyph& g, Vec2 offset, Color c) {
        // Glyphs are rasterised at canvas scale and drawn back at layout size: size 20 at scale
        // 1.5 uses a 30 pixel raster with k = 2/3.
        int raster = std::max(1, static_cast<int>(std::lround(g.size * sf)));
        const GlyphImage& gi = shaper.Glyph(g.face, g.glyph, raster);
        if (gi.empty) return;
        float k = g.size / static_cast<float>(raster);
        Vec2 o = g.origin + offset;
        const TextRun& run = parsed_.runs[static_cast<std::size_t>(g.run)];
        if (run.style.motion != TextMotion::None) {
            // Each character lags the one before by 0.6 radians, so the motion runs along the text
            // as a wave. Bounce takes the absolute value, so its glyphs only rise above the line.
            float s = std::sin(now * TWO_PI * MOTION_RATE - static_cast<float>(g.character) * 0.6f);
            if (run.style.motion == TextMotion::Bounce) s = std::abs(s);
            o.y += s * MOTION_AMPLITUDE * g.size;
        }
        float x0 = o.x + gi.left * k, y1 = o.y + gi.top * k;
        Vec2 mn(x0, y1 - gi.height * k), mx(x0 + gi.width * k, y1);
        out.Quad(mn, mx, {gi.uv.x, gi.uv.y}, {gi.uv.z, gi.uv.w}, c);
        if (run.style.bold) {
            // Bold is the same quad drawn again a little to the right: 2 units at size 56, and
            // never less than 0.6.
            Vec2 b(std::max(0.6f, g.size / 28.0f), 0);
            out.Quad(mn + b, mx + b, {gi.uv.x, gi.uv.y}, {gi.uv.z, gi.uv.w}, c);
        }
    };

    for (int attempt = 0; attempt < 2; ++attempt) {
        // Quads from a first pass may point at places in an atlas that has since been started
        // over, so the second pass begins empty.
        out.Clear();
        // The outline goes in before the text, so the fill covers its inner part. It is eight
        // copies of each glyph, 45 degrees apart, and fades with the label's alpha.
        if (outlineWidth > 0) {
            Color oc = outlineColor;
            oc.a *= base.a;
            for (const Glyph& g : glyphs_) {
                for (int d = 0; d < 8; ++d) {
                    float a = static_cast<float>(d) * TWO_PI / 8.0f;
                    emit(g, Vec2(std::cos(a), std::sin(a)) * outlineWidth, oc);
                }
            }
        }
        for (const Glyph& g : glyphs_) {
            const TextRun& run = parsed_.runs[static_cast<std::size_t>(g.run)];
            Color c = base;
            if (run.style.hasColor) {
                // A run's colour replaces the label's colour but keeps the widget's tint and the
                // label's alpha, so pressed tints and fades still reach coloured words.
                c = {run.style.color.r * tint.r, run.style.color.g * tint.g, run.style.color.b * tint.b,
                     run.style.color.a * base.a};
            }
            emit(g, {0, 0}, c);
        }
        // Rasterising may have filled the atlas and started it over: lay out and build once more.
        if (shaper.atlasGeneration() == generation) break;
        generation = shaper.atlasGeneration();
        // The new generation is part of the key, so this does not return early with the old
        // layout.
        Rebuild();
    }
}

}  // namespace engine
