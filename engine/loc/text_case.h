#pragma once
// Case-insensitive text matching over the whole of Unicode, for UTF-8 strings: each character is
// compared by its simple upper-case mapping, one character at a time (no locale, no expansions such as
// "ß" to "SS"), so "Été" contains "ÉT" and "ПРИВЕТ" contains "вет". Bytes that are not valid UTF-8
// only match themselves.
#include <string_view>

namespace engine {

bool ContainsIgnoreCase(std::string_view text, std::string_view part);

}  // namespace engine
