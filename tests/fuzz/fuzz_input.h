#pragma once
// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput. Built with libFuzzer (make fuzz) they
// explore; built into the ordinary test run they replay their corpus folder, which keeps every input
// that once crashed as a regression test.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at the first "\n--\n" into two parts (for targets that read two files).
inline std::pair<std::string_view, std::string_view> TwoParts(std::string_view text) {
    std::size_t cut = text.find("\n--\n");
    if (cut == std::string_view::npos) return {text, {}};
    return {text.substr(0, cut), text.substr(cut + 4)};
}

}  // namespace fuzz
