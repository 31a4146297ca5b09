#pragma once
// Rich-text markup of labels:
//   <color=red> ... </color>, <color=#RRGGBB> or <color=#RRGGBBAA>  text colour
//   <size=N> ... </size>                                              font size in canvas pixels
//   <b> ... </b>                                                      bold
//   <wave> ... </wave>, <bounce> ... </bounce>                        animated letters
//   <br> and "\n"                                                     line breaks
// Tags nest; a closing tag ends the latest open tag of its name. Anything else between '<' and '>'
// (unknown names, bad values, a '<' without its '>') stays in the text as written. A closing tag
// without an opening one is dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TextMotion { None = 0, Wave = 1, Bounce = 2 };

struct TextStyle {
    bool hasColor = false;
    Color color = Color::White();
    float size = 0;  // 0: the label's size
    bool bold = false;
    TextMotion motion = TextMotion::None;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of the shown text with one style; `start` and `length` are bytes of `RichText::text`.
struct TextRun {
    std::size_t start = 0;
    std::size_t length = 0;
    TextStyle style;
};

struct RichText {
    std::string text;  // the shown text, tags removed
    std::vector<TextRun> runs;
};

RichText ParseRichText(std::string_view markup);
// Plain text as one run.
RichText PlainText(std::string_view text);
// Colour names that <color=...> knows ("red", "green", "yellow"...); false for others.
bool NamedTextColor(std::string_view name, Color& out);

}  // namespace engine
