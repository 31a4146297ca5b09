/*
 * Loads remotely tuned values and hands them out one record type at a time, checking each value's
 * kind and range as it is read. RemoteConfig::Load goes through ReadJsonFile to FromJson, which
 * keeps just the entries that are objects; Get then copies one entry into a RemoteRecord that no
 * longer depends on the config. The Read overloads look a field up with Find and write the output
 * only on success, so callers can prefill it with a default and ignore the result.
 */
#include "engine/sdk/remote_config.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/sdk/json_file.h"

namespace engine {

RemoteRecord::RemoteRecord(std::string type, nlohmann::json fields) : type_(std::move(type)) {
    // Anything but an object is dropped and fields_ stays the empty object it was initialised to,
    // so lookups behave as for a record without values.
    if (fields.is_object()) fields_ = std::move(fields);
}

// The pointer refers into fields_, so it is valid only while this record lives and is not assigned
// to.
const nlohmann::json* RemoteRecord::Find(std::string_view field) const {
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &*it;
}

bool RemoteRecord::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

void RemoteRecord::Reject(std::string_view field, const nlohmann::json& value,
                          const std::string& expected) const {
    Log::Error("sdk: remote value " + type_ + "." + std::string(field) + " is " + JsonKindName(value) + " (" +
               JsonExcerpt(value) + "), expected " + expected + "; keeping the default");
}

bool RemoteRecord::AtLeast(std::string_view field, double value, double minimum) const {
    if (value >= minimum) return true;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", minimum);
    // Find cannot return null here: both callers reach this only after Read has found the field.
    Log::Warning("sdk: remote value " + type_ + "." + std::string(field) + " is " +
                 JsonExcerpt(*Find(field)) + ", expected at least " + shown + "; keeping the default");
    return false;
}

bool RemoteRecord::Read(std::string_view field, int& out, double minimum) const {
    // Reading into a local keeps `out` untouched when the value has the right kind but falls below
    // the minimum.
    int v = out;
    if (!Read(field, v) || !AtLeast(field, v, minimum)) return false;
    out = v;
    return true;
}

bool RemoteRecord::Read(std::string_view field, float& out, double minimum) const {
    float v = out;
    if (!Read(field, v) || !AtLeast(field, v, minimum)) return false;
    out = v;
    return true;
}

bool RemoteRecord::Read(std::string_view field, bool& out) const {
    const nlohmann::json* v = Find(field);
    if (!v) return false;
    if (!v->is_boolean()) {
        Reject(field, *v, "true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool RemoteRecord::Read(std::string_view field, int& out) const {
    const nlohmann::json* v = Find(field);
    if (!v) return false;
    if (v->is_number()) {
        double d = v->get<double>();
        // A float without a fraction counts as whole, so 3.0 gives 3.
        bool integral = v->is_number_integer() || v->is_number_unsigned() || std::floor(d) == d;
        // Both int limits are exact as doubles, so 2147483647 passes and 2147483648 is rejected
        // before any narrowing cast.
        if (integral && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            out = v->is_number_float() ? static_cast<int>(d) : static_cast<int>(v->get<long long>());
            return true;
        }
    }
    Reject(field, *v, "a whole number within the integer range");
    return false;
}

bool RemoteRecord::Read(std::string_view field, float& out) const {
    const nlohmann::json* v = Find(field);
    if (!v) return false;
    if (v->is_number()) {
        double d = v->get<double>();
        // Checked before the cast because converting a double beyond the float range is undefined
        // behaviour; 1e39 is rejected here.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(d);
            return true;
        }
    }
    Reject(field, *v, "a number within the float range");
    return false;
}

bool RemoteRecord::Read(std::string_view field, std::string& out) const {
    const nlohmann::json* v = Find(field);
    if (!v) return false;
    if (!v->is_string()) {
        Reject(field, *v, "a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

RemoteConfig RemoteConfig::Load(const std::filesystem::path& file) {
    auto root = ReadJsonFile(file, "remote config");
    if (!root) return {};
    return FromJson(*root, file.string());
}

RemoteConfig RemoteConfig::FromJson(const nlohmann::json& root, std::string_view source) {
    RemoteConfig config;
    if (!root.is_object()) {
        Log::Error("sdk: remote config " + std::string(source) + " is " + JsonKindName(root) +
                   ", expected an object of record types; using defaults");
        return config;
    }
    for (auto& [type, fields] : root.items()) {
        // One bad entry is skipped with a log line; the other types still load.
        if (!fields.is_object()) {
            Log::Error("sdk: remote config " + std::string(source) + ": " + type + " is " +
                       JsonKindName(fields) + ", expected an object of field values; " + type +
                       " keeps its defaults");
            continue;
        }
        config.records_[type] = fields;
    }
    Log::Info("sdk: remote config from " + std::string(source) + ": " +
              std::to_string(config.records_.size()) + " record types");
    return config;
}

std::vector<std::string> RemoteConfig::Types() const {
    std::vector<std::string> out;
    for (auto& [type, fields] : records_.items()) out.push_back(type);
    return out;
}

RemoteRecord RemoteConfig::Get(std::string_view type) const {
    auto it = records_.find(type);
    // An unknown type still yields a record carrying its name, on which each Read returns false.
    if (it == records_.end()) return RemoteRecord(std::string(type), nlohmann::json::object());
    return RemoteRecord(std::string(type), *it);
}

}  // namespace engine
