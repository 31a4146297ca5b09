/*
 * Turns SDK settings files into JSON, and JSON values into short text for log lines. ReadJsonFile
 * passes the text it read to ParseJsonFileText, which checks nesting before it parses; both log
 * the reason and return an empty optional when there is no usable content, so a caller handles one
 * case whatever went wrong. JsonExcerpt relies on a recursive helper that grows one shared string,
 * and the depth check bounds that recursion for values parsed here.
 */
#include "engine/sdk/json_file.h"

#include "engine/core/file_read.h"
#include "engine/core/json_text_check.h"
#include "engine/core/log.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const char* what) {
    std::string text, error;
    switch (ReadRegularFile(file, MAX_SDK_FILE_BYTES, text, error)) {
        // An absent file is logged as information and a refused one as an error, but the caller
        // gets the same empty result.
        case FileRead::Missing:
            Log::Info(std::string("sdk: no ") + what + " file at " + file.string() + "; using defaults");
            return std::nullopt;
        case FileRead::Refused:
            Log::Error(std::string("sdk: the ") + what + " file " + file.string() + " " + error +
                       "; using defaults");
            return std::nullopt;
        case FileRead::Ok:
            break;
    }
    return ParseJsonFileText(text, file.string(), what);
}

std::optional<nlohmann::json> ParseJsonFileText(std::string_view text, std::string_view source,
                                                const char* what) {
    auto malformed = [&](const std::string& why) {
        Log::Error(std::string("sdk: malformed ") + what + " file " + std::string(source) + ": " + why +
                   "; using defaults");
        return std::nullopt;
    };
    // Deep nesting is refused before parsing: nothing may walk such a value recursively afterwards.
    if (std::string problem = CheckJsonText(text, MAX_SDK_JSON_DEPTH); !problem.empty())
        return malformed(problem);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return malformed(e.what());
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

namespace {

// Appends `value` to `out` until `out` reaches `limit`; true when the whole value fitted.
bool AppendExcerpt(const nlohmann::json& value, std::string& out, std::size_t limit) {
    if (out.size() >= limit) return false;
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Room is counted in raw bytes, before quotes and escapes are added, so the output can end
        // past the limit: 5 bytes of room admit hello, which appends 7 with its quotes.
        std::size_t room = limit - out.size();
        // By default dump throws on invalid UTF-8; the replace handler substitutes such bytes, so
        // a bad string can still be quoted.
        std::string shown = nlohmann::json(s.size() > room ? CutText(s, room) : s)
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += shown;
        return s.size() <= room;
    }
    if (!value.is_structured()) {
        out += value.dump();
        return true;
    }
    bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        // Tested after the separator is added. With a limit of 4, [1,2,3] has grown to "[1, " (4
        // bytes) at the second entry, so the text ends as "[1, ... (3 entries)" without a closing
        // bracket; the count covers the whole container.
        if (out.size() >= limit) {
            out += "... (" + std::to_string(value.size()) + " entries)";
            return false;
        }
        if (object)
            out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                   ": ";
        // A nested value that was cut stops its parents too: each adds its dots and closing
        // bracket and returns false.
        if (!AppendExcerpt(*it, out, limit)) {
            out += object ? "...}" : "...]";
            return false;
        }
    }
    out += object ? '}' : ']';
    return true;
}

}  // namespace

std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxBytes) {
    std::string out;
    AppendExcerpt(value, out, maxBytes);
    return out;
}

}  // namespace engine
