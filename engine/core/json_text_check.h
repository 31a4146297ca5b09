#pragma once
// A pass over JSON text before it is parsed, for the two faults the parser lets through: nesting so
// deep that walking the parsed value (copying it, printing it, destroying it) would overflow the
// stack, and numbers too large for a double, which the parser reports without saying where. Strings
// and // or /* */ comments are skipped; everything else is the parser's to judge.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for any file this game writes by hand or by tool.
inline constexpr int MAX_JSON_DEPTH = 256;

// Empty when the text has neither fault; otherwise "line L, column C: ...".
std::string CheckJsonText(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

}  // namespace engine
