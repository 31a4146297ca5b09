#pragma once
// Reading the stand-in SDK's hand-edited JSON files: a missing file is normal (defaults apply), a file
// that cannot be read or parsed is logged with the place of the fault and treated as missing.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// `what` names the file in log lines ("remote config", "ad settings").
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const char* what);

// "a string", "a number", ... for log lines about values of the wrong kind.
const char* JsonKindName(const nlohmann::json& value);

}  // namespace engine
