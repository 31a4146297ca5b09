#pragma once
// Localization: the list of locales, the selected locale and string lookup by key in named tables.
//
// Files, under the localisation folder (assets/Localization):
//   locales.json          {"kind": "locales", "default": "en",
//                          "locales": [{"code": "en", "name": "English"}, ...]}
//   <code>/<Table>.json   {"kind": "strings", "entries": {"key": "text", ...}}
//                         one file per locale and table, read on first use
// A lookup tries the selected locale's table, then the default locale's, then gives the key itself
// (a warning once per key). Texts may hold "{0}" format arguments (engine/loc/text_format.h).
// A missing or malformed file is a logged error; the lookups then fall back as above.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/loc/text_format.h"

namespace engine {

struct LocaleInfo {
    std::string code;  // "en", "zh-Hans"
    std::string name;  // shown to the player: "English", "简体中文"
};

// The contents of locales.json.
struct LocaleList {
    std::string defaultCode;  // a listed code; the first one when the file names none that is listed
    std::vector<LocaleInfo> locales;

    // Entries that are wrong are skipped and passed to `report` (JSON path, what is wrong); an empty
    // list means the file is unusable.
    using Report = std::function<void(const std::string& jsonPath, const std::string& detail)>;
    static LocaleList FromJson(const nlohmann::json& doc, const Report& report);
};

class Assets;

class Localization : public Service {
public:
    // The table a lookup uses when none is named.
    static constexpr const char* DEFAULT_TABLE = "Default";

    // The current engine's service. Added on first use, and then loaded from the current engine's
    // assets ("Localization/locales.json" and the tables beside it).
    static Localization& Get();

    // ---- Loading. `read` returns a file's text by path relative to the localisation folder
    // ("locales.json", "en/Default.json"), or nothing when the file does not exist.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
    // Reads the locale list and selects the default locale. False (logged) when the list is missing or
    // malformed; lookups then give the keys.
    bool Load(FileReader read);
    bool LoadFromDirectory(const std::string& directory);
    // From the resource tree: `folder` holds locales.json and the locale folders.
    bool LoadFromAssets(Assets& assets, const std::string& folder = "Localization");
    bool loaded() const { return !locales_.empty(); }

    // ---- Locales, in the order of locales.json.
    const std::vector<LocaleInfo>& locales() const { return locales_; }
    int IndexOf(std::string_view code) const;  // -1 when not listed
    int defaultIndex() const { return default_; }
    int selectedIndex() const { return selected_; }
    // Empty before Load.
    const std::string& selectedCode() const;
    const LocaleInfo* selectedLocale() const;

    // Selects a listed locale; emits localeChanged when it changes. False (warning) when not listed.
    bool SelectLocale(int index);
    bool SelectLocale(std::string_view code);
    Signal<const LocaleInfo&> localeChanged;

    // Start-up choice: `storedCode` when listed, else the system's language when listed, else the default.
    void ChooseInitialLocale(std::string_view storedCode, std::string_view systemLocale = SystemLocaleName());
    // The process's language setting (LC_ALL, then LC_MESSAGES, then LANG), e.g. "zh_CN.UTF-8".
    static std::string SystemLocaleName();
    // The listed locale a system language name ("zh_CN.UTF-8", "en-GB", "zh-Hans") stands for, or -1.
    int MatchLocale(std::string_view systemName) const;

    // ---- Lookup
    std::string Text(std::string_view key) const { return TableText(DEFAULT_TABLE, key); }
    std::string Text(std::string_view key, std::initializer_list<FormatArg> args) const {
        return TableText(DEFAULT_TABLE, key, args);
    }
    std::string TableText(std::string_view table, std::string_view key,
                          std::initializer_list<FormatArg> args = {}) const;
    // The unformatted text from the selected or default locale, if either has the key.
    std::optional<std::string> Find(std::string_view table, std::string_view key) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& TableOf(int locale, std::string_view table) const;

    FileReader read_;
    bool loadTried_ = false;
    std::vector<LocaleInfo> locales_;
    int default_ = -1;
    int selected_ = -1;
    // Loaded tables per locale, by table name (an empty table stands for a missing or broken file).
    mutable std::vector<std::map<std::string, Table, std::less<>>> tables_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
