#include "engine/sdk/json_file.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const char* what) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Info(std::string("sdk: no ") + what + " file at " + file.string() + "; using defaults");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(std::string("sdk: cannot read the ") + what + " file " + file.string() +
                   "; using defaults");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("sdk: malformed ") + what + " file " + file.string() + ": " + e.what() +
                   "; using defaults");
        return std::nullopt;
    }
}

const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "an unknown kind of value";
    }
}

}  // namespace engine
