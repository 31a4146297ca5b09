/*
 * Turns loosely typed JSON into plain C++ values, with the caller passing along the path of the
 * value being read. Join and Index extend that path on the way down, the typed reads test the type
 * before converting, and a mismatch ends in Fail, which does not return.
 */
#pragma once
// Checked reads of JSON values for the clip and controller loaders: every failure throws an
// AnimFormatError naming the file and the place in it.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"

namespace engine::animjson {

struct Reader {
    // Held by reference, so the string given here must outlive the Reader.
    const std::string& source;

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw AnimFormatError(source, path, message);
    }
    // An empty path means the document root: Join("", "states") gives "states", and
    // Join("states[2]", "name") gives "states[2].name".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    const nlohmann::json& Object(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected an object");
        return j;
    }
    // Null means the key is absent; a key holding JSON null still gives a pointer. The pointer
    // leads into obj and lasts no longer than the entry it points at.
    const nlohmann::json* Find(const nlohmann::json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    const nlohmann::json& Require(const nlohmann::json& obj, const char* key, const std::string& path) const {
        const nlohmann::json* v = Find(obj, key);
        if (!v) Fail(Join(path, key), "missing");
        return *v;
    }
    const nlohmann::json& Array(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected a list");
        return j;
    }
    std::string String(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a string");
        return j.get<std::string>();
    }
    float Number(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        double v = j.get<double>();
        if (!std::isfinite(v)) Fail(path, "expected a finite number");
        return static_cast<float>(v);
    }
    int Integer(const nlohmann::json& j, const std::string& path) const {
        // 3.0 is stored as a float and refused here, although its value is whole.
        if (!j.is_number_integer()) Fail(path, "expected an integer");
        auto v = j.get<long long>();
        // The range is symmetric, so -2147483648 is refused although a 32-bit int can hold it.
        if (v < -2147483647LL || v > 2147483647LL) Fail(path, "integer out of range");
        return static_cast<int>(v);
    }
    bool Bool(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        return j.get<bool>();
    }
    Vec3 Vector3(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 3) Fail(path, "expected a list of 3 numbers");
        return {Number(j[0], Index(path, 0)), Number(j[1], Index(path, 1)), Number(j[2], Index(path, 2))};
    }
};

}  // namespace engine::animjson
