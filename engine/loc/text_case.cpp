#include "engine/loc/text_case.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Code points above Unicode's range stand for stray bytes, so they match only the same byte.
constexpr std::int32_t STRAY_BYTE = 0x110000;

std::vector<std::int32_t> UpperCodePoints(std::string_view s) {
    std::vector<std::int32_t> out;
    out.reserve(s.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
    const auto length = static_cast<std::int32_t>(s.size());
    std::int32_t i = 0;
    while (i < length) {
        std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Malformed: each byte of the bad sequence stands for itself.
            for (std::int32_t k = start; k < i; ++k) out.push_back(STRAY_BYTE + bytes[k]);
            continue;
        }
        out.push_back(u_toupper(c));
    }
    return out;
}

}  // namespace

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    std::vector<std::int32_t> t = UpperCodePoints(text), p = UpperCodePoints(part);
    return std::search(t.begin(), t.end(), p.begin(), p.end()) != t.end();
}

}  // namespace engine
