#pragma once
// Reading the stand-in SDK's hand-edited JSON files: a missing file is normal (defaults apply), a file
// that cannot be used (not a regular file, too large, unreadable, malformed, nested too deeply) is
// logged with the reason and the place of the fault and treated as missing.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Larger than any settings file written by hand.
inline constexpr std::size_t MAX_SDK_FILE_BYTES = 1 << 20;
// Records of fields hold plain values; nothing legitimate nests deeper.
inline constexpr int MAX_SDK_JSON_DEPTH = 32;
// How much of a rejected value a log line quotes.
inline constexpr std::size_t MAX_QUOTED_VALUE_BYTES = 200;

// `what` names the file in log lines ("remote config", "ad settings").
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const char* what);
// The same for text already read; `source` names where it came from.
std::optional<nlohmann::json> ParseJsonFileText(std::string_view text, std::string_view source,
                                                const char* what);

// "a string", "a number", ... for log lines about values of the wrong kind.
const char* JsonKindName(const nlohmann::json& value);
// The value as JSON text for a log line, cut to about `maxBytes`: long strings and large lists or
// objects show their start and how much more there was.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxBytes = MAX_QUOTED_VALUE_BYTES);

}  // namespace engine
