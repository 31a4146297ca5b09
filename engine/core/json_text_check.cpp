/*
 * Walks the text once, byte by byte, tracking nesting depth and the start of the current line, and
 * returns at the first nesting or number fault with its position. Strings and comments are
 * consumed whole, so brackets and digits inside them do not count. Other malformed text gives an
 * empty result.
 */
#include "engine/core/json_text_check.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

std::string CheckJsonText(std::string_view text, int maxDepth) {
    int depth = 0;
    std::size_t line = 1, lineStart = 0;
    // Columns count bytes from 1: after a newline at index 4, lineStart is 5, so index 7 is column
    // 3.
    auto at = [&](std::size_t i, const std::string& what) {
        return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) + ": " + what;
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '\n')
                    ++line, lineStart = i + 1;
            }
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i + 1 < n && text[i + 1] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            for (i += 2; i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
                if (text[i] == '\n') ++line, lineStart = i + 1;
            }
            // Leaves i on the closing slash; an unclosed comment ends with i at n or beyond, which
            // stops the outer loop.
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return at(i, "nested deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t start = i;
            while (i + 1 < n &&
                   (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.' ||
                    text[i + 1] == 'e' || text[i + 1] == 'E' || text[i + 1] == '+' || text[i + 1] == '-'))
                ++i;
            std::string number(text.substr(start, i - start + 1));
            // 1e999 converts to infinity and is refused; 1e-999 underflows towards zero and
            // passes.
            if (std::isinf(std::strtod(number.c_str(), nullptr)))
                return at(start, "the number " + CutText(number, 40) + " is out of range");
        }
    }
    return {};
}

}  // namespace engine
