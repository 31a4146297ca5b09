/*
 * Turns UTF-8 text into positioned glyphs, and glyphs into pictures packed in one atlas image. A
 * caller gets a face from FindFont, passes it to Layout, which shapes each paragraph through
 * ShapeLine and then wraps and aligns the result, and fetches the pictures with Glyph. Faces,
 * fallback choices and pictures are cached in Impl and shared by all callers, as is the single
 * HarfBuzz buffer. A face carries one current size, so both shaping and rasterising set it before
 * using the face. Adding a glyph can make earlier pictures stale, which the generation counter
 * reports.
 */
#include "engine/render/text_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/assets/fonts.h"
#include "engine/core/log.h"

namespace engine {

// Pairs a FreeType face with the HarfBuzz font built on it. The two must agree on the pixel size,
// so change it through SetSize; `size` records the last one set.
class FontFace {
public:
    std::string file;
    int index = 0;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int size = 0;

    void SetSize(int px) {
        if (px == size) return;
        size = px;
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px));
        // HarfBuzz keeps its own scale taken from the face; without this call it would go on
        // shaping at the previous size.
        hb_ft_font_changed(hb);
    }
    // Index 0 is the font's missing-glyph box.
    bool Has(std::uint32_t cp) const { return FT_Get_Char_Index(ft, cp) != 0; }
};

namespace {

constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";
// Clear pixels kept on each side of a glyph, so filtered sampling at its edge does not pick up a
// neighbour.
constexpr int GLYPH_PADDING = 1;

// Next code point of UTF-8 text; bad bytes read as U+FFFD one byte at a time.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead. For C3 A9, C3 >> 5 is 6, so two bytes: 3 shifted left by 6, plus 0x29, gives U+00E9.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // A following byte must start with bits 10. Stepping past the lead byte alone lets the
        // byte that broke the sequence be read afresh as a possible lead.
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

}  // namespace

struct TextShaper::Impl {
    FT_Library library = nullptr;
    bool fcTried = false, fcReady = false;
    // Owns the faces; the other maps hold plain pointers into it. A null entry records a font that
    // would not open, so it is neither retried nor logged again.
    std::map<std::string, std::unique_ptr<FontFace>> facesByFile;
    std::map<std::string, FontFace*, std::less<>> facesByFamily;
    // The face chosen for a character its primary face lacks. Null means the search found none,
    // which saves asking fontconfig again.
    std::map<std::pair<const FontFace*, std::uint32_t>, FontFace*> fallback;
    struct GlyphKey {
        const FontFace* face;
        std::uint32_t glyph;
        int size;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.face) ^ (std::hash<std::uint32_t>()(k.glyph) * 31) ^
                   (std::hash<int>()(k.size) * 131);
        }
    };
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs;
    // Glyphs are packed in shelves, left to right: shelfX is the next free column, shelfY the
    // shelf's first row, and shelfHeight its tallest glyph so far with padding.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    hb_buffer_t* buffer = nullptr;

    FontFace* Load(const std::string& file, int index) {
        // A font collection holds several faces in one file, so the index is part of the key.
        std::string key = file + "#" + std::to_string(index);
        auto it = facesByFile.find(key);
        if (it != facesByFile.end()) return it->second.get();
        FT_Face ft = nullptr;
        if (!library || FT_New_Face(library, file.c_str(), index, &ft) != 0) {
            Log::Error("TextShaper: cannot open font " + file);
            facesByFile[key] = nullptr;
            return nullptr;
        }
        auto face = std::make_unique<FontFace>();
        face->file = file;
        face->index = index;
        face->ft = ft;
        // A size is set before the HarfBuzz font is made, so that it starts with a valid scale;
        // `size` must record the same number for SetSize's early return to be right.
        FT_Set_Pixel_Sizes(ft, 0, 32);
        face->size = 32;
        face->hb = hb_ft_font_create_referenced(ft);
        FontFace* raw = face.get();
        facesByFile[key] = std::move(face);
        return raw;
    }

    // fontconfig, started on first need: text in the bundled font never waits for its scan of the
    // system's fonts.
    bool FontConfig() {
        if (!fcTried) {
            fcTried = true;
            fcReady = FcInit() == FcTrue;
            if (!fcReady) Log::Error("TextShaper: fontconfig failed to start; no fonts can be found");
        }
        return fcReady;
    }

    // fontconfig's best match for a pattern (family and/or a character that must be covered).
    FontFace* Match(std::string_view family, std::uint32_t mustCover) {
        if (!FontConfig()) return nullptr;
        // A family may carry fontconfig's properties after a colon ("DejaVu Sans:bold").
        FcPattern* pattern = family.empty()
                                 ? FcPatternCreate()
                                 : FcNameParse(reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
        if (!pattern) return nullptr;
        FcCharSet* cs = nullptr;
        // Zero means no character is required, as when FindFont searches by name.
        if (mustCover) {
            cs = FcCharSetCreate();
            FcCharSetAddChar(cs, mustCover);
            FcPatternAddCharSet(pattern, FC_CHARSET, cs);
        }
        // fontconfig expects both substitutions to have been applied before FcFontMatch is called.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FontFace* face = nullptr;
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            // The file name belongs to `match`, so Load has to run before that pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                face = Load(reinterpret_cast<const char*>(file), index);
            }
            FcPatternDestroy(match);
        }
        if (cs) FcCharSetDestroy(cs);
        FcPatternDestroy(pattern);
        return face;
    }

    const FontFace* FaceFor(const FontFace* primary, std::uint32_t cp) {
        // Control characters such as tab stay with the primary face, so they neither split a run
        // nor start a font search.
        if (primary->Has(cp) || cp < 0x20) return primary;
        auto key = std::make_pair(primary, cp);
        auto it = fallback.find(key);
        if (it != fallback.end()) return it->second ? it->second : primary;
        FontFace* found = Match({}, cp);
        // fontconfig returns its closest match even when that font lacks the character, so
        // coverage is checked here. If nothing covers it, the primary face draws its missing-glyph
        // box.
        if (found && !found->Has(cp)) found = nullptr;
        fallback[key] = found;
        return found ? found : primary;
    }
};

TextShaper& TextShaper::Get() {
    static TextShaper shaper;
    return shaper;
}

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        Log::Error("TextShaper: FreeType failed to start; text will not show");
        // With no library, Load refuses every font, so FindFont returns null and the other methods
        // give empty results for that null face.
        impl_->library = nullptr;
    }
    impl_->buffer = hb_buffer_create();
    atlas_ = std::make_shared<Image>();
    atlas_->width = ATLAS_SIZE;
    // Starting from height 0 tells GrowAtlas there are no old rows, so it fills the whole image
    // and leaves the generation alone.
    atlas_->height = 0;
    GrowAtlas(INITIAL_ATLAS_ROWS);
}

TextShaper::~TextShaper() {
    for (auto& [key, face] : impl_->facesByFile) {
        if (!face) continue;
        // HarfBuzz fonts go before FT_Done_FreeType, which frees the faces still open in the
        // library; the other order would release a face already gone.
        hb_font_destroy(face->hb);  // releases its reference to the FreeType face
    }
    if (impl_->buffer) hb_buffer_destroy(impl_->buffer);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

const FontFace* TextShaper::FindFont(std::string_view family) {
    std::string_view name = family.empty() ? std::string_view(DEFAULT_FAMILY) : family;
    auto it = impl_->facesByFamily.find(name);
    if (it != impl_->facesByFamily.end()) return it->second;
    FontFace* face = nullptr;
    // A bundled file wins over an installed font of the same name. fontconfig comes next, and the
    // default family is the last resort.
    if (std::string bundled = BundledFontFile(name); !bundled.empty()) face = impl_->Load(bundled, 0);
    if (!face) face = impl_->Match(name, 0);
    if (!face && name != DEFAULT_FAMILY) face = impl_->Match(DEFAULT_FAMILY, 0);
    if (!face) Log::Error("TextShaper: no font found for \"" + std::string(name) + "\"");
    // The result is stored even when null, so a missing family is searched for and reported once.
    impl_->facesByFamily.emplace(std::string(name), face);
    return face;
}

FontMetrics TextShaper::Metrics(const FontFace* face, float pixelSize) {
    FontMetrics m;
    if (!face) return m;
    FT_Face ft = face->ft;
    // Metrics come from the font's design units, not from the face's current size: an ascender of
    // 1901 in a 2048-unit em is about 29.7 at 32 pixels. A face without scalable outlines can
    // report 0 units, which must not become a divisor.
    float scale = pixelSize / static_cast<float>(ft->units_per_EM ? ft->units_per_EM : 1000);
    m.ascender = static_cast<float>(ft->ascender) * scale;
    m.descender = static_cast<float>(ft->descender) * scale;
    m.lineHeight = static_cast<float>(ft->height) * scale;
    if (m.lineHeight <= 0) m.lineHeight = m.ascender - m.descender;
    return m;
}

float TextShaper::ShapeLine(std::string_view utf8, const FontFace* face, float pixelSize, float x,
                            float baselineY, std::vector<ShapedGlyph>& out, std::uint32_t clusterOffset) {
    if (!face || utf8.empty() || pixelSize <= 0) return 0;
    float start = x;
    // FreeType takes whole pixel sizes here, so text is shaped at the nearest one and scaled back.
    // At 10.4 the shaping size is 10, and an advance of 320 (in 1/64 pixel) becomes 5 x 1.04 =
    // 5.2. Sizes that round to 0 are raised to 1.
    int shapeSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
    float scale = pixelSize / static_cast<float>(shapeSize) / 64.0f;
    // Runs of characters that one font covers.
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t runStart = i;
        std::size_t probe = i;
        const FontFace* runFace = impl_->FaceFor(face, NextCodepoint(utf8, probe));
        std::size_t runEnd = probe;
        while (runEnd < utf8.size()) {
            std::size_t next = runEnd;
            std::uint32_t cp = NextCodepoint(utf8, next);
            if (impl_->FaceFor(face, cp) != runFace) break;
            runEnd = next;
        }
        i = runEnd;
        auto* f = const_cast<FontFace*>(runFace);
        f->SetSize(shapeSize);
        hb_buffer_t* buf = impl_->buffer;
        hb_buffer_clear_contents(buf);
        // The whole line is passed with the run's range, so HarfBuzz can see the neighbouring
        // characters and reports clusters as byte offsets into the line, not the run.
        hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(runStart),
                           static_cast<int>(runEnd - runStart));
        hb_buffer_guess_segment_properties(buf);
        hb_shape(f->hb, buf, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.face = runFace;
            sg.glyph = info[g].codepoint;
            sg.x = x + static_cast<float>(pos[g].x_offset) * scale;
            sg.y = baselineY + static_cast<float>(pos[g].y_offset) * scale;
            sg.advance = static_cast<float>(pos[g].x_advance) * scale;
            sg.cluster = info[g].cluster + clusterOffset;
            x += sg.advance;
            out.push_back(sg);
        }
    }
    return x - start;
}

void TextShaper::Layout(std::string_view utf8, const FontFace* face, float pixelSize, float wrapWidth,
                        TextAlign align, float lineSpacing, TextLayout& out) {
    out = TextLayout{};
    FontMetrics m = Metrics(face, pixelSize);
    out.ascender = m.ascender;
    out.lineHeight = m.lineHeight * (lineSpacing > 0 ? lineSpacing : 1);
    if (!face) return;
    struct Span {
        int first, count;
        float startX, width;
    };
    std::vector<Span> spans;
    auto glyphAt = [&](int g) -> ShapedGlyph& { return out.glyphs[static_cast<std::size_t>(g)]; };
    std::size_t start = 0;
    while (true) {
        // Empty text, or text ending in a line break, still yields a final line with no glyphs, so
        // "a" followed by a break lays out as two lines.
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view para = utf8.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // Shaped on baseline 0: y keeps only HarfBuzz's vertical offsets.
        int first = static_cast<int>(out.glyphs.size());
        ShapeLine(para, face, pixelSize, 0, 0, out.glyphs, static_cast<std::uint32_t>(start));
        int total = static_cast<int>(out.glyphs.size());
        int lineFirst = first;
        float lineX = 0;
        int lastSpace = -1;
        for (int g = first; g < total; ++g) {
            const ShapedGlyph& sg = glyphAt(g);
            bool isSpace = sg.cluster < utf8.size() && utf8[sg.cluster] == ' ';
            // Spaces may hang past the edge without causing a break, and a word with no space
            // before it on its line is left whole however wide it is. With glyphs 10 wide and
            // wrapWidth 40, "aa bb" breaks at the last b, which ends at 50: the first line keeps
            // two glyphs and width 20, and the second starts at x 30.
            if (wrapWidth > 0 && !isSpace && sg.x + sg.advance - lineX > wrapWidth &&
                lastSpace >= lineFirst) {
                // Break at the last space: the rest starts the next line.
                spans.push_back({lineFirst, lastSpace - lineFirst, lineX, glyphAt(lastSpace).x - lineX});
                lineFirst = lastSpace + 1;
                lineX = glyphAt(lineFirst).x;
                lastSpace = -1;
            }
            if (isSpace) lastSpace = g;
        }
        float width = 0;
        for (int g = lineFirst; g < total; ++g)
            width = std::max(width, glyphAt(g).x + glyphAt(g).advance - lineX);
        spans.push_back({lineFirst, total - lineFirst, lineX, width});
        if (end >= utf8.size()) break;
        start = end + 1;
    }
    float baseline = 0;
    for (const Span& sp : spans) {
        out.lines.push_back({sp.first, sp.count, sp.width, baseline});
        out.width = std::max(out.width, sp.width);
        baseline -= out.lineHeight;
    }
    float box = wrapWidth > 0 ? wrapWidth : out.width;
    for (std::size_t l = 0; l < out.lines.size(); ++l) {
        const TextLine& line = out.lines[l];
        float shift = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? (box - line.width) * 0.5f
                                                   : box - line.width;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            // Subtracting startX brings a wrapped line back to 0, since its glyphs were placed
            // along the unbroken paragraph.
            glyphAt(g).x += shift - spans[l].startX;
            glyphAt(g).y += line.baseline;
        }
    }
    // Baselines and the descender are negative, so subtracting adds: ascender 30, last baseline
    // -38 and descender -7 give 75.
    out.height = out.lines.empty() ? 0 : (out.ascender - out.lines.back().baseline - m.descender);
}

void TextShaper::GrowAtlas(int rows) {
    // New rows are white and clear; the glyphs placed so far keep their pixels, but their v
    // coordinates (measured against the height) change, and layouts made with the old ones are stale.
    int oldRows = atlas_->height;
    // Rows have a fixed width, so adding some at the end leaves existing pixels where they were.
    atlas_->rgba.resize(static_cast<std::size_t>(ATLAS_SIZE) * static_cast<std::size_t>(rows) * 4, 0);
    for (std::size_t i = static_cast<std::size_t>(ATLAS_SIZE) * static_cast<std::size_t>(oldRows) * 4;
         i < atlas_->rgba.size(); i += 4)
        atlas_->rgba[i] = atlas_->rgba[i + 1] = atlas_->rgba[i + 2] = 255;
    atlas_->height = rows;
    if (oldRows > 0) {
        // Power-of-two heights: the pixel rows come back exactly.
        float scale = static_cast<float>(oldRows) / static_cast<float>(rows);
        for (auto& [key, g] : impl_->glyphs) {
            if (g.empty) continue;
            // v is measured from the bottom, so the distance from the top is what shrinks: going
            // from 256 to 512 rows, v 0.75 becomes 1 - 0.25 x 0.5 = 0.875.
            g.uv.y = 1 - (1 - g.uv.y) * scale;
            g.uv.w = 1 - (1 - g.uv.w) * scale;
        }
        ++generation_;
    }
    ++atlasVersion_;
}

// The returned reference points into the cache. Later calls may change its uv when the atlas
// grows, or destroy it when the atlas starts over, so compare atlasGeneration before reusing a
// kept picture.
const GlyphImage& TextShaper::Glyph(const FontFace* face, std::uint32_t glyph, int pixelSize) {
    static const GlyphImage kEmpty;
    if (!face) return kEmpty;
    Impl::GlyphKey key{face, glyph, pixelSize};
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    auto* f = const_cast<FontFace*>(face);
    f->SetSize(pixelSize);
    GlyphImage gi;
    if (FT_Load_Glyph(f->ft, glyph, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = f->ft->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // A glyph without ink, or one too large for the atlas, stays marked empty and is cached
        // that way, as is one that fails to load.
        if (w > 0 && h > 0 && w + 2 * GLYPH_PADDING <= ATLAS_SIZE && h + 2 * GLYPH_PADDING <= ATLAS_SIZE) {
            Impl& s = *impl_;
            if (s.shelfX + w + 2 * GLYPH_PADDING > ATLAS_SIZE) {
                s.shelfX = 0;
                s.shelfY += s.shelfHeight;
                s.shelfHeight = 0;
            }
            // Growth happens before this glyph's uv is worked out, because GrowAtlas rescales just
            // the pictures already in the cache.
            while (s.shelfY + h + 2 * GLYPH_PADDING > atlas_->height && atlas_->height < ATLAS_SIZE)
                GrowAtlas(std::min(ATLAS_SIZE, atlas_->height * 2));
            if (s.shelfY + h + 2 * GLYPH_PADDING > atlas_->height) {
                Log::Warning("TextShaper: glyph atlas full, starting it over");
                s.glyphs.clear();
                s.shelfX = s.shelfY = s.shelfHeight = 0;
                // Clearing alpha is enough, as the colour channels stay white. The atlas is at
                // full height by now, so the glyph fits on the first shelf.
                for (std::size_t i = 3; i < atlas_->rgba.size(); i += 4) atlas_->rgba[i] = 0;
                ++generation_;
            }
            int x0 = s.shelfX + GLYPH_PADDING, y0 = s.shelfY + GLYPH_PADDING;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Monochrome bitmaps pack eight pixels to a byte, leftmost in the highest bit,
                    // and are widened to 0 or 255; other modes are read as one coverage byte per
                    // pixel. Rows are stepped by pitch, which can exceed the width.
                    std::uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                         ? ((bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1) * 255
                                         : bm.buffer[y * bm.pitch + x];
                    atlas_->rgba[(static_cast<std::size_t>(y0 + y) * ATLAS_SIZE +
                                  static_cast<std::size_t>(x0 + x)) *
                                     4 +
                                 3] = a;
                }
            }
            s.shelfX += w + 2 * GLYPH_PADDING;
            s.shelfHeight = std::max(s.shelfHeight, h + 2 * GLYPH_PADDING);
            ++atlasVersion_;
            float inv = 1.0f / ATLAS_SIZE, invRows = 1.0f / static_cast<float>(atlas_->height);
            // The picture's lower edge comes first, as v rises upwards: with 256 rows, y0 = 1 and
            // h = 20 give v from 1 - 21/256 to 1 - 1/256. Padding is left out.
            gi.uv = {static_cast<float>(x0) * inv, 1 - static_cast<float>(y0 + h) * invRows,
                     static_cast<float>(x0 + w) * inv, 1 - static_cast<float>(y0) * invRows};
            gi.left = static_cast<float>(slot->bitmap_left);
            gi.top = static_cast<float>(slot->bitmap_top);
            gi.width = static_cast<float>(w);
            gi.height = static_cast<float>(h);
            gi.empty = false;
        }
    }
    return impl_->glyphs.emplace(key, gi).first->second;
}

}  // namespace engine
