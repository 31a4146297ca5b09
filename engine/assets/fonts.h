#pragma once
// Font files: those bundled in the resource tree ("Fonts/<family without spaces>.ttf"), and any other
// through the system's font configuration (the text renderer loads the file itself).
#include <string>
#include <string_view>

namespace engine {

// The file of a font the game brings along for `family` ("DejaVu Sans" is Fonts/DejaVuSans.ttf, or
// .otf; "DejaVu Sans:bold" Fonts/DejaVuSans-Bold.ttf), under the current engine's resource tree; empty
// when there is none (or no resource tree).
// Finding it costs no font configuration scan, which takes a noticeable part of starting up.
std::string BundledFontFile(std::string_view family);

// The font file the system picks for a family name ("DejaVu Sans"), optionally for a language ("ja"),
// or empty when there is none at all. The pick may be a substitute when the family is not installed.
std::string FindFontFile(std::string_view family, std::string_view language = {});
// A font file that covers Chinese, Japanese and Korean ideographs, or empty when none is installed.
std::string FindCjkFallbackFont();

}  // namespace engine
