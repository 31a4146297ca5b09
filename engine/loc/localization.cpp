/*
 * Reads a list of locales, selects one and looks up texts by table and key, falling back to the
 * default locale. Load keeps the reader it is given and reads only the list; TableOf uses that
 * reader later, when a table is first asked for, and caches the result until the next Load.
 * default_ and selected_ are indices into locales_, and tables_ runs parallel to it, so Load
 * resets them together. While no locale is selected, lookups find nothing and TableText returns
 * the key itself.
 */
#include "engine/loc/localization.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// selectedCode returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;

// Locale codes and table names become file names: letters, digits, '-' and '_' only.
bool IsSafeName(std::string_view s) {
    // Dots and slashes fail the test below, so a name such as "../x" cannot lead to another
    // folder.
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits at '-' and '_' in lower case: "zh_Hant-TW" gives "zh", "hant", "tw". There is at least
// one element even for empty input, so MatchLocale may read the first without a check.
std::vector<std::string> Subtags(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '-' || c == '_') {
            out.push_back(Lower(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(Lower(cur));
    return out;
}

// The script a language name implies ("zh-TW" is written in traditional characters), or "".
std::string ScriptOf(const std::vector<std::string>& tags) {
    // Element 0 is the language, so the search starts after it; a four-letter subtag is how
    // language tags write a script.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i].size() == 4) return tags[i];
    }
    // Chinese without a script subtag is decided by region: "zh-HK" gives "hant", plain "zh" or
    // "zh-CN" gives "hans".
    if (!tags.empty() && tags[0] == "zh") {
        for (std::size_t i = 1; i < tags.size(); ++i) {
            if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return "hant";
        }
        return "hans";
    }
    return "";
}

}  // namespace

// A document of the wrong shape is reported and gives an empty list, whereas a bad entry is
// reported and skipped and the rest still load. `report` may thus be called several times in one
// run. A missing "kind" is accepted; only a different one is refused.
LocaleList LocaleList::FromJson(const nlohmann::json& doc, const Report& report) {
    LocaleList out;
    if (!doc.is_object()) {
        report("", "expected an object");
        return out;
    }
    if (auto kind = doc.find("kind"); kind != doc.end() && *kind != "locales") {
        report("kind", "expected \"locales\"");
        return out;
    }
    auto list = doc.find("locales");
    if (list == doc.end() || !list->is_array()) {
        report("locales", "expected a list");
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::string where = "locales[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()) {
            report(where, "expected {\"code\": ..., \"name\": ...}");
            continue;
        }
        LocaleInfo info;
        info.code = entry["code"].get<std::string>();
        if (!IsSafeName(info.code)) {
            report(where + ".code", "\"" + info.code + "\" is not a locale code");
            continue;
        }
        bool twice = false;
        // Compared with the entries accepted so far, so the first of two equal codes stays. The
        // comparison is case-sensitive.
        for (const LocaleInfo& other : out.locales) twice = twice || other.code == info.code;
        if (twice) {
            report(where + ".code", "\"" + info.code + "\" is listed twice");
            continue;
        }
        auto name = entry.find("name");
        info.name = (name != entry.end() && name->is_string()) ? name->get<std::string>() : info.code;
        out.locales.push_back(std::move(info));
    }
    // Leaving here on an empty list is what allows locales[0] to be used as the default below.
    if (out.locales.empty()) {
        report("locales", "no locale listed");
        return out;
    }
    auto def = doc.find("default");
    if (def != doc.end() && def->is_string()) {
        for (const LocaleInfo& l : out.locales) {
            if (l.code == def->get<std::string>()) out.defaultCode = l.code;
        }
    }
    // Reached when "default" is missing, is not a string or names an unlisted code. Accepted codes
    // are never empty, so an empty defaultCode can only mean that none matched.
    if (out.defaultCode.empty()) {
        report("default", "not a listed locale; using \"" + out.locales[0].code + "\"");
        out.defaultCode = out.locales[0].code;
    }
    return out;
}

// Loads from the assets on first use, unless some Load has run before. A failed attempt counts
// too, so a missing list is not read and logged again at every call.
Localization& Localization::Get() {
    Engine& engine = Engine::Current();
    Localization& loc = engine.Get<Localization>();
    if (!loc.loadTried_) loc.LoadFromAssets(engine.Get<Assets>());
    return loc;
}

bool Localization::LoadFromAssets(Assets& assets, const std::string& folder) {
    // The reader outlives this call, since TableOf uses it for tables later. It therefore copies
    // `folder` but holds `assets` by reference, so that object must live as long as tables may be
    // read. Cutting five characters removes ".json", which works because every path passed to the
    // reader ends in it.
    return Load([&assets, folder](const std::string& path) -> std::optional<std::string> {
        // "en/Default.json" -> resource "Localization/en/Default"; Resolve keeps it inside the tree.
        std::string resource = folder + "/" + path.substr(0, path.size() - 5);
        try {
            if (!Assets::IsValidName(resource) || !assets.Exists(resource, "json")) return std::nullopt;
            std::ifstream in(assets.Resolve(resource, "json"), std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        } catch (const std::exception&) {
            return std::nullopt;  // outside the tree
        }
    });
}

bool Localization::LoadFromDirectory(const std::string& directory) {
    return Load([directory](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(directory + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    });
}

// The old state is dropped before anything is read, so a failed load leaves no locale selected
// rather than a mix of old and new. On success the default locale is selected without emitting
// localeChanged.
bool Localization::Load(FileReader read) {
    read_ = std::move(read);
    locales_.clear();
    tables_.clear();
    reportedMissing_.clear();
    default_ = -1;
    selected_ = -1;

    loadTried_ = true;
    std::optional<std::string> text = read_ ? read_("locales.json") : std::nullopt;
    if (!text) {
        Log::Error("Localization: locales.json not found");
        return false;
    }
    // The arguments turn exceptions off and allow comments in the file; a syntax error then shows
    // as a discarded value.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false, true);
    if (json.is_discarded()) {
        Log::Error("Localization: locales.json: not valid JSON");
        return false;
    }
    LocaleList list = LocaleList::FromJson(json, [](const std::string& path, const std::string& detail) {
        Log::Error("Localization: locales.json: " + (path.empty() ? std::string() : path + ": ") + detail);
    });
    if (list.locales.empty()) return false;
    locales_ = std::move(list.locales);
    // FromJson sets the default to a listed code whenever the list is not empty, so this index is
    // valid.
    default_ = IndexOf(list.defaultCode);
    tables_.resize(locales_.size());
    selected_ = default_;
    return true;
}

int Localization::IndexOf(std::string_view code) const {
    for (std::size_t i = 0; i < locales_.size(); ++i) {
        if (locales_[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Localization::selectedCode() const {
    return selected_ >= 0 ? locales_[static_cast<std::size_t>(selected_)].code : kEmpty;
}

const LocaleInfo* Localization::selectedLocale() const {
    return selected_ >= 0 ? &locales_[static_cast<std::size_t>(selected_)] : nullptr;
}

bool Localization::SelectLocale(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= locales_.size()) {
        Log::Warning("Localization: no locale at index " + std::to_string(index));
        return false;
    }
    // Selecting the current locale again succeeds without an event, so handlers run only on a real
    // change.
    if (index == selected_) return true;
    // Set before the event goes out, so a handler that looks up a text already gets the new
    // locale.
    selected_ = index;
    LocaleInfo info = locales_[static_cast<std::size_t>(index)];  // a handler may reload the list
    localeChanged.Emit(info);
    return true;
}

bool Localization::SelectLocale(std::string_view code) {
    int index = IndexOf(code);
    if (index < 0) {
        Log::Warning("Localization: no locale \"" + std::string(code) + "\"");
        return false;
    }
    return SelectLocale(index);
}

std::string Localization::SystemLocaleName() {
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

// Accepts names as the environment gives them: "de_DE.UTF-8" is cut to "de_DE". "C" and "POSIX"
// name no language and give -1, as does a language that is not listed.
int Localization::MatchLocale(std::string_view systemName) const {
    std::string_view name = systemName.substr(0, systemName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return -1;
    std::vector<std::string> wanted = Subtags(name);
    std::string wantedScript = ScriptOf(wanted);
    std::string full = Lower(name);
    for (char& c : full) c = c == '_' ? '-' : c;
    // Full matches are tried over the whole list first, so "pt_BR" finds "pt-BR" even when "pt" is
    // listed before it.
    for (std::size_t i = 0; i < locales_.size(); ++i) {
        if (Lower(locales_[i].code) == full) return static_cast<int>(i);
    }
    // Same language, and no clash of scripts (simplified Chinese is not offered for "zh_TW").
    for (std::size_t i = 0; i < locales_.size(); ++i) {
        std::vector<std::string> have = Subtags(locales_[i].code);
        if (have[0] != wanted[0]) continue;
        std::string haveScript = ScriptOf(have);
        // An empty script means unknown and clashes with nothing. For "zh_TW" the wanted script is
        // "hant": "zh-Hans" is passed over and "zh-Hant" taken. Where no script is known, the
        // first listed locale of the language wins.
        if (!haveScript.empty() && !wantedScript.empty() && haveScript != wantedScript) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Tries the stored code, then the system locale, then the default. A stored code that is no longer
// listed simply falls through to the next step.
void Localization::ChooseInitialLocale(std::string_view storedCode, std::string_view systemLocale) {
    if (locales_.empty()) return;
    int index = storedCode.empty() ? -1 : IndexOf(storedCode);
    if (index < 0) index = MatchLocale(systemLocale);
    if (index < 0) index = default_;
    SelectLocale(index);
}

// `locale` must be a valid index into locales_, since it is not checked here.
const Localization::Table& Localization::TableOf(int locale, std::string_view table) const {
    auto& byName = tables_[static_cast<std::size_t>(locale)];
    auto found = byName.find(table);
    if (found != byName.end()) return found->second;
    // The empty table enters the cache before the file is read. Every early return below leaves it
    // there, so a missing or malformed table is logged once and not read again until the next
    // Load.
    Table& t = byName[std::string(table)];
    const std::string& code = locales_[static_cast<std::size_t>(locale)].code;
    std::string path = code + "/" + std::string(table) + ".json";
    // Tested before the reader is called, because the table name becomes part of a file path.
    if (!IsSafeName(table)) {
        Log::Error("Localization: \"" + std::string(table) + "\" is not a table name");
        return t;
    }
    std::optional<std::string> text = read_ ? read_(path) : std::nullopt;
    if (!text) {
        if (locale == default_) {
            Log::Error("Localization: table " + path + " not found");
        } else {
            Log::Warning("Localization: table " + path + " not found; using " +
                         locales_[static_cast<std::size_t>(default_)].code);
        }
        return t;
    }
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Localization: " + path + ": not valid JSON");
        return t;
    }
    auto kind = json.find("kind");
    if (kind != json.end() && *kind != "strings") {
        Log::Error("Localization: " + path + ": kind: expected \"strings\"");
        return t;
    }
    auto entries = json.find("entries");
    if (entries == json.end() || !entries->is_object()) {
        Log::Error("Localization: " + path + ": entries: expected an object of key to text");
        return t;
    }
    // An entry that is not a string is logged and left out, while the table's other entries stay
    // usable.
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (!it.value().is_string()) {
            Log::Error("Localization: " + path + ": entries." + it.key() + ": expected a text");
            continue;
        }
        t.emplace(it.key(), it.value().get<std::string>());
    }
    return t;
}

// Returns a copy, so the text stays valid after a reload clears the tables. A key present with an
// empty text counts as found and does not fall back to the default locale.
std::optional<std::string> Localization::Find(std::string_view table, std::string_view key) const {
    if (selected_ < 0) return std::nullopt;
    const Table& mine = TableOf(selected_, table);
    if (auto it = mine.find(key); it != mine.end()) return it->second;
    if (default_ != selected_) {
        const Table& fallback = TableOf(default_, table);
        if (auto it = fallback.find(key); it != fallback.end()) return it->second;
    }
    return std::nullopt;
}

std::string Localization::TableText(std::string_view table, std::string_view key,
                                    std::initializer_list<FormatArg> args) const {
    std::optional<std::string> text = Find(table, key);
    if (!text) {
        std::string id = std::string(table) + "/" + std::string(key);
        // insert reports true only for a new id, so a text requested every frame warns once. Load
        // clears the set, after which the same key can warn again.
        if (reportedMissing_.insert(id).second) {
            Log::Warning("Localization: no text for \"" + std::string(key) + "\" in table \"" +
                         std::string(table) + "\"");
        }
        text = std::string(key);
    }
    // Without arguments the text skips FormatText and is returned exactly as stored.
    if (args.size() == 0) return *text;
    return FormatText(*text, args.begin(), args.size());
}

}  // namespace engine
