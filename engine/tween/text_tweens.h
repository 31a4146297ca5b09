#pragma once
// Text tweens: a number counting on a label and typewriter text. They write through a setter (the label's
// text), so they work with any text widget; pass the widget (or its object) as target so the tween dies
// with it and Tweens::CompleteTarget finds it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/tween.h"

namespace engine {

class Tweens;
using TextSetter = std::function<void(const std::string&)>;

// Counts from `from` to `to`, writing the whole number on each change, with "," between thousands when
// `thousands` is set ("12,345").
Tween& CountTo(Tweens& tweens, Lifetime* target, int from, int to, float duration, TextSetter set,
               bool thousands = false);
// Reveals `text` from the empty text, one character (UTF-8 code point) at a time. Rich-text tags
// ("<color=#FF0000>", "</color>", "<size=40>", "<b>") are written whole and count no characters.
Tween& TypeText(Tweens& tweens, Lifetime* target, std::string text, float duration, TextSetter set);

// The number as a counter shows it.
void FormatCount(int value, bool thousands, std::string& out);
// Visible characters of a rich text (tags count none).
std::size_t RichTextLength(std::string_view text);
// The first `visible` characters of a rich text with every tag met on the way, whole, and the tags that
// directly follow them.
void RichTextPrefix(std::string_view text, std::size_t visible, std::string& out);

}  // namespace engine
