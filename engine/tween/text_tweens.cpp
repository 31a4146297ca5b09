/*
 * Animates text by turning a tweened number into a string and passing it to a setter. CountTo
 * tweens an int and formats it with FormatCount; TypeText tweens a fraction from 0 to 1 and cuts
 * the rich text with RichTextPrefix. Both keep their state in a local Writer, which reuses its
 * string buffer and calls the setter only when the visible result changes. Length and prefix share
 * the same tag and character scanners, so their counts agree.
 */
#include "engine/tween/text_tweens.h"

#include <cmath>
#include <cstdlib>

#include "engine/tween/tweens.h"

namespace engine {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of the tag starting at `i` ("<b>", "</color>", "<size=40>"), 0 when the '<' starts no tag.
std::size_t TagLength(std::string_view text, std::size_t i) {
    if (text[i] != '<') return 0;
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '/') ++j;
    // A letter must follow the '<' or "</", so the sign in "a < b" or "<3" stays ordinary text.
    if (j >= text.size() || !IsLetter(text[j])) return 0;
    for (; j < text.size(); ++j) {
        if (text[j] == '>') return j - i + 1;
        // A second '<' before any '>' means the first opened nothing: in "<a<b>" the characters
        // '<' and 'a' are visible and "<b>" is the tag.
        if (text[j] == '<') return 0;
    }
    return 0;
}

// Bytes of the UTF-8 character starting at `i` (a stray continuation byte counts alone).
std::size_t CharLength(std::string_view text, std::size_t i) {
    // Continuation bytes have the bit pattern 10xxxxxx. For the two bytes C3 A9 (é) the loop takes
    // A9 as well and returns 2.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

void FormatCount(int value, bool thousands, std::string& out) {
    out.clear();
    // Widened before negating, because the lowest int has no positive counterpart in int.
    long long v = value;
    bool negative = v < 0;
    unsigned long long magnitude =
        negative ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
    char digits[32];
    int n = 0;
    int group = 0;
    // Digits come out lowest first and are reversed below; 12345 is stored as 543,21. The body
    // runs at least once so that 0 prints "0", and the comma waits for a further digit so that 123
    // gets none.
    do {
        if (thousands && group == 3) {
            digits[n++] = ',';
            group = 0;
        }
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++group;
    } while (magnitude > 0);
    if (negative) out.push_back('-');
    while (n > 0) out.push_back(digits[--n]);
}

std::size_t RichTextLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t tag = TagLength(text, i)) {
            i += tag;
            continue;
        }
        i += CharLength(text, i);
        ++count;
    }
    return count;
}

void RichTextPrefix(std::string_view text, std::size_t visible, std::string& out) {
    out.clear();
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t tag = TagLength(text, i)) {
            out.append(text.substr(i, tag));
            i += tag;
            continue;
        }
        // Tested after the tag branch so that closing tags right behind the last visible character
        // are still copied: two characters of "<b>Hi</b>!" give "<b>Hi</b>".
        if (shown == visible) break;
        std::size_t n = CharLength(text, i);
        out.append(text.substr(i, n));
        i += n;
        ++shown;
    }
}

Tween& CountTo(Tweens& tweens, Lifetime* target, int from, int to, float duration, TextSetter set,
               bool thousands) {
    struct Writer {
        TextSetter set;
        bool thousands;
        std::string text;
        bool written = false;
        int last = 0;
        void operator()(int value) {
            if (written && value == last) return;
            written = true;
            last = value;
            FormatCount(value, thousands, text);
            set(text);
        }
    };
    return tweens.Value<int>(from, to, duration, Writer{std::move(set), thousands, {}}).SetTarget(target);
}

Tween& TypeText(Tweens& tweens, Lifetime* target, std::string text, float duration, TextSetter set) {
    struct Writer {
        TextSetter set;
        std::string text;
        std::size_t total;
        std::string shown;
        // The largest size_t matches no real count, so the first call writes even when zero
        // characters are visible, which clears the label.
        std::size_t last = static_cast<std::size_t>(-1);
        void operator()(float fraction) {
            // Rounds down, so a character appears once its full share has passed: 0.5 of five
            // characters shows 2. The end takes total directly, so float rounding cannot drop the
            // last one.
            std::size_t count =
                fraction >= 1.0f ? total
                : fraction <= 0  ? 0
                                 : static_cast<std::size_t>(std::floor(fraction * static_cast<float>(total)));
            if (count > total) count = total;
            if (count == last) return;
            last = count;
            RichTextPrefix(text, count, shown);
            set(shown);
        }
    };
    // Measured before text is moved into the Writer below.
    std::size_t total = RichTextLength(text);
    std::string shown;
    shown.reserve(text.size());
    return tweens
        .Value<float>(0.0f, 1.0f, duration, Writer{std::move(set), std::move(text), total, std::move(shown)})
        .SetTarget(target);
}

}  // namespace engine
