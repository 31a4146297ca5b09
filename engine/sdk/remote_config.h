#pragma once
// Remotely tuned values. The stand-in keeps them in `remote-config.json`: an object mapping each record
// type's name ("Balancing" ... "Balancing6") to an object of field values, for example
//   { "Balancing": { "economyMultiplier": 1.5 }, "Balancing6": { "isThereBoss": false } }
// The game maps a RemoteRecord onto its own record: fields it does not find keep their defaults.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The remote values of one record type, by field name. Empty when the store has none for the type.
class RemoteRecord {
public:
    RemoteRecord() = default;
    RemoteRecord(std::string type, nlohmann::json fields);

    const std::string& type() const { return type_; }
    bool empty() const { return fields_.empty(); }
    bool Has(std::string_view field) const;
    // The raw values (an object).
    const nlohmann::json& fields() const { return fields_; }

    // Overwrites `out` with the value of `field` when there is one of a fitting kind and returns true.
    // A value of the wrong kind (a string for a number, 2.5 for an integer, 1 for a boolean) is
    // logged and `out` keeps what it held.
    bool Read(std::string_view field, bool& out) const;
    bool Read(std::string_view field, int& out) const;
    bool Read(std::string_view field, float& out) const;
    bool Read(std::string_view field, std::string& out) const;
    // The same for counts, levels and factors with a lowest allowed value: a value below it is
    // rejected with a warning and `out` keeps what it held.
    bool Read(std::string_view field, int& out, double minimum) const;
    bool Read(std::string_view field, float& out, double minimum) const;

private:
    const nlohmann::json* Find(std::string_view field) const;
    void Reject(std::string_view field, const nlohmann::json& value, const std::string& expected) const;
    bool AtLeast(std::string_view field, double value, double minimum) const;

    std::string type_;
    nlohmann::json fields_ = nlohmann::json::object();
};

// Every record type's values, loaded once.
class RemoteConfig {
public:
    RemoteConfig() = default;
    // A missing file gives no values; a malformed one is logged and gives no values.
    static RemoteConfig Load(const std::filesystem::path& file);
    // `source` names where the values came from in log lines.
    static RemoteConfig FromJson(const nlohmann::json& root, std::string_view source);

    // The values of `type`; empty when there are none (the record keeps its defaults).
    RemoteRecord Get(std::string_view type) const;
    // The record types that have values, in name order.
    std::vector<std::string> Types() const;

private:
    nlohmann::json records_ = nlohmann::json::object();
};

}  // namespace engine
