// Localization: the locale list, the selected locale, lookups with their fallback chain, broken
// files, and the shipped tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/loc/localization.h"

using namespace engine;

namespace {

using Files = std::map<std::string, std::string>;

// The map moves into the returned callable, so the reader owns its files and stays valid after the
// caller's map is gone. A path that isn't in the map gives nullopt, which is how a test stages an
// absent file.
Localization::FileReader Reader(Files files) {
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

// The order fixes the indices the tests use: en is 0, zh-Hans 1 and fr 2, which makes 3 and -1 out
// of range.
const char* kLocales = R"({"kind": "locales", "default": "en", "locales": [
    {"code": "en", "name": "English"}, {"code": "zh-Hans", "name": "简体中文"}, {"code": "fr", "name": "Français"}]})";

// The gaps matter as much as the entries: zh-Hans has neither next_level nor a Base table, so
// looking those up there has to reach en. Filling them in would leave the fallback checks proving
// nothing.
Files SampleFiles() {
    return {
        {"locales.json", kLocales},
        {"en/Default.json",
         R"({"kind": "strings", "entries": {"fail": "FAIL", "next_level": "NEXT LEVEL"}})"},
        {"en/Base.json",
         R"({"kind": "strings", "entries": {"you_beat_players": "You beat {0} of players!"}})"},
        {"zh-Hans/Default.json", R"({"kind": "strings", "entries": {"fail": "失败"}})"},
        // fr has no tables at all.
    };
}

// Counts log entries, not occurrences: the comparison adds 1 or 0, so an entry that holds the
// needle twice still counts once.
int CountLog(const std::string& needle) {
    int n = 0;
    for (const LogEntry& e : Log::Recent()) n += e.text.find(needle) != std::string::npos;
    return n;
}

class LocalizationTest : public ::testing::Test {
protected:
    // The log is shared by the whole process. Without the Clear, entries from earlier tests would
    // be counted too and the checks for exactly 0 or 1 entries could fail.
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
    }
    void TearDown() override { Log::SetQuiet(false); }
    Localization loc;
};

TEST_F(LocalizationTest, LookupFallsBackToTheDefaultLocaleThenTheKey) {
    ASSERT_TRUE(loc.Load(Reader(SampleFiles())));
    ASSERT_EQ(loc.locales().size(), 3u);
    EXPECT_EQ(loc.locales()[1].code, "zh-Hans");
    EXPECT_EQ(loc.locales()[1].name, "简体中文");
    EXPECT_EQ(loc.selectedCode(), "en");

    ASSERT_TRUE(loc.SelectLocale("zh-Hans"));
    EXPECT_EQ(loc.Text("fail"), "失败");              // selected locale
    EXPECT_EQ(loc.Text("next_level"), "NEXT LEVEL");  // default locale
    // The argument carries its own markup and goes into {0} unchanged.
    EXPECT_EQ(loc.TableText("Base", "you_beat_players", {"<size=50>50%</size>"}),
              "You beat <size=50>50%</size> of players!");  // zh-Hans has no Base table
    EXPECT_EQ(loc.Text("armor_text"), "armor_text");        // the key itself...
    EXPECT_EQ(loc.Text("armor_text"), "armor_text");
    EXPECT_EQ(CountLog("no text for \"armor_text\""), 1);  // ...reported once
    // "fail" exists only in the Default tables, so asking Base for it gives the key back even
    // though both en and zh-Hans could translate it.
    EXPECT_EQ(loc.TableText("Base", "fail"), "fail") << "tables are separate";

    ASSERT_TRUE(loc.SelectLocale("fr"));  // listed, but without tables
    EXPECT_EQ(loc.Text("fail"), "FAIL");
}

TEST_F(LocalizationTest, SelectingALocaleEmitsTheChangeOnce) {
    ASSERT_TRUE(loc.Load(Reader(SampleFiles())));
    std::vector<std::string> seen;
    // The handler captures a local by reference while loc belongs to the fixture and lives longer,
    // so no locale may be selected after the test body ends.
    loc.localeChanged.Connect([&](const LocaleInfo& l) { seen.push_back(l.code); });
    // Starting from en, index 1 gives the first event. The repeat succeeds silently, the three bad
    // requests return false and change nothing, and index 0 gives the second event, hence exactly
    // zh-Hans then en.
    EXPECT_TRUE(loc.SelectLocale(1));
    EXPECT_TRUE(loc.SelectLocale("zh-Hans"));  // already selected: no event
    EXPECT_FALSE(loc.SelectLocale("de"));
    EXPECT_FALSE(loc.SelectLocale(3));
    EXPECT_FALSE(loc.SelectLocale(-1));
    EXPECT_TRUE(loc.SelectLocale(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"zh-Hans", "en"}));
    EXPECT_EQ(loc.selectedIndex(), 0);
}

TEST_F(LocalizationTest, InitialLocaleIsTheStoredOneThenTheSystemsThenTheDefault) {
    struct Case {
        const char* stored;
        const char* system;
        const char* expected;
    };
    // Territory, encoding and modifier don't prevent a match: "fr_CA.UTF-8@euro" still finds fr.
    // Chinese is the exception, where the territory decides: CN, SG and a bare "zh" lead to
    // zh-Hans, but TW goes to the default.
    const Case cases[] = {
        {"zh-Hans", "en_US.UTF-8", "zh-Hans"},
        {"fr", "", "fr"},
        {"de", "zh_CN.UTF-8", "zh-Hans"},  // stored code no longer listed
        {"", "zh_SG", "zh-Hans"},
        {"", "zh", "zh-Hans"},
        {"", "zh_TW.UTF-8", "en"},  // traditional characters: not the simplified table
        {"", "fr_CA.UTF-8@euro", "fr"},
        {"", "en_GB.UTF-8", "en"},
        {"", "C", "en"},
        {"", "ja_JP.UTF-8", "en"},
        {"", "", "en"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loc.Load(Reader(SampleFiles())));
        // Moves the selection off the default first, so the cases that expect en or zh-Hans would
        // fail if ChooseInitialLocale left the selection alone.
        loc.SelectLocale("fr");
        loc.ChooseInitialLocale(c.stored, c.system);
        EXPECT_EQ(loc.selectedCode(), c.expected)
            << "stored \"" << c.stored << "\", system \"" << c.system << "\"";
    }
}

TEST_F(LocalizationTest, BrokenFilesAreLoggedErrorsAndLookupsFallBack) {
    Files files = SampleFiles();
    // Three different kinds of damage: a number among good entries, JSON cut off in the middle,
    // and a key placed beside "entries" instead of inside it. The locale list itself is intact, so
    // Load still succeeds.
    files["zh-Hans/Default.json"] = R"({"kind": "strings", "entries": {"fail": "失败", "level": 3}})";
    files["zh-Hans/Base.json"] = R"({"kind": "strings", "entries": {"you_beat_players": )";
    files["fr/Default.json"] = R"({"kind": "strings", "fail": "ÉCHEC"})";
    ASSERT_TRUE(loc.Load(Reader(files)));

    loc.SelectLocale("zh-Hans");
    EXPECT_EQ(loc.Text("fail"), "失败") << "the good entries of a table survive a bad one";
    EXPECT_EQ(loc.Text("level"), "level");
    EXPECT_TRUE(Log::Contains("zh-Hans/Default.json: entries.level: expected a text"));
    // The zh-Hans Base file exists but can't be parsed, so this text comes from en, just as if the
    // file were absent.
    EXPECT_EQ(loc.TableText("Base", "you_beat_players", {"50%"}), "You beat 50% of players!");
    EXPECT_TRUE(Log::Contains("zh-Hans/Base.json: not valid JSON"));
    loc.SelectLocale("fr");
    EXPECT_EQ(loc.Text("fail"), "FAIL");
    EXPECT_TRUE(Log::Contains("fr/Default.json: entries: expected an object of key to text"));

    // A table name can never name a file outside the locale's folder.
    EXPECT_EQ(loc.TableText("../../secret", "fail"), "fail");
    EXPECT_TRUE(Log::Contains("is not a table name"));
}

TEST_F(LocalizationTest, BrokenLocaleListsLeaveTheKeys) {
    // In order: JSON cut short, a list that is a string, an empty list, and a list whose two
    // entries are both unusable, one without a code and one whose code would climb out of the
    // folder.
    const char* lists[] = {
        "{\"locales\": [",
        R"({"locales": "en"})",
        R"({"locales": []})",
        R"({"locales": [{"name": "Nameless"}, {"code": "../en"}]})",
    };
    for (const char* list : lists) {
        Files files = SampleFiles();
        files["locales.json"] = list;
        EXPECT_FALSE(loc.Load(Reader(files))) << list;
        EXPECT_FALSE(loc.loaded());
        // The en tables are still among the files, yet the key comes back: without a usable locale
        // list there is no locale to look in.
        EXPECT_EQ(loc.Text("fail"), "fail");
        // Choosing must also cope with an empty list: nothing gets selected and the code stays
        // empty, even though both arguments name en.
        loc.ChooseInitialLocale("en", "en_US");
        EXPECT_EQ(loc.selectedCode(), "");
    }
    EXPECT_FALSE(loc.Load(Reader({})));
    EXPECT_TRUE(Log::Contains("locales.json not found"));

    // An unlisted default falls back to the first locale, with a warning.
    Files files = SampleFiles();
    // Neither entry has a name, so the code stands in for it, as the check on locales()[0].name
    // shows.
    files["locales.json"] = R"({"default": "de", "locales": [{"code": "zh-Hans"}, {"code": "en"}]})";
    EXPECT_TRUE(loc.Load(Reader(files)));
    EXPECT_EQ(loc.selectedCode(), "zh-Hans");
    EXPECT_EQ(loc.locales()[0].name, "zh-Hans");
}

// The shipped tables: every locale has the same keys in each table, and the keys the game looks up.
TEST_F(LocalizationTest, ShippedTablesAreCompleteInEveryLocale) {
    // Without the variable the path is relative to the working directory, so the test must then be
    // run from the source root.
    const char* root = std::getenv("RECOIL_SOURCE_DIR");
    std::string dir = std::string(root ? root : ".") + "/assets/Localization";
    ASSERT_TRUE(loc.LoadFromDirectory(dir));
    ASSERT_GE(loc.locales().size(), 2u);
    EXPECT_EQ(loc.locales()[static_cast<std::size_t>(loc.defaultIndex())].code, "en");
    EXPECT_GE(loc.IndexOf("zh-Hans"), 0);

    for (const char* table : {"Default", "Base"}) {
        std::set<std::string> reference;
        for (const LocaleInfo& l : loc.locales()) {
            // Reads the JSON directly instead of asking loc, because the fallback to the default
            // locale would hide a key missing from a translation.
            std::ifstream in(dir + "/" + l.code + "/" + table + ".json");
            ASSERT_TRUE(in) << l.code << "/" << table;
            nlohmann::json j = nlohmann::json::parse(in);
            std::set<std::string> keys;
            for (auto it = j["entries"].begin(); it != j["entries"].end(); ++it) keys.insert(it.key());
            if (reference.empty()) reference = keys;
            EXPECT_EQ(keys, reference) << l.code << "/" << table;
        }
    }

    for (const char* key :
         {"tap_to_start", "next_level", "level_success_title", "level_fail_title", "headshot_text",
          "armor_text", "reloading_text", "out_of_ammo_text", "on_text", "off_text", "success_text",
          "success_text_desc", "done_button_text", "free_text", "level", "boss_text"}) {
        for (int i = 0; i < static_cast<int>(loc.locales().size()); ++i) {
            loc.SelectLocale(i);
            // Find returns an optional, so a missing key shows. Text would hand back the key
            // itself, which looks like a result.
            EXPECT_TRUE(loc.Find(Localization::DEFAULT_TABLE, key).has_value()) << key;
        }
    }
    loc.SelectLocale("en");
    // Formats twice: the inner call turns 50 into "<size=50>50%</size>", which then fills {0} of
    // the table's sentence.
    EXPECT_EQ(loc.TableText("Base", "you_beat_players", {FormatText("<size=50>{0}%</size>", {50})}),
              "You beat <size=50>50%</size> of players!");
    EXPECT_EQ(loc.TableText("Base", "unlock_at_level", {12}), "Unlocks at level 12");
    loc.SelectLocale("zh-Hans");
    EXPECT_EQ(loc.Text("tap_to_start"), "点击开始");
    // Covers all loads and lookups above, so it has to stay the last check.
    EXPECT_EQ(CountLog("Localization"), 0) << "the shipped files load without a complaint";
}

// In the game the service loads itself from the current engine's resource tree on first use.
TEST_F(LocalizationTest, ServiceLoadsFromTheResourceTree) {
    const char* root = std::getenv("RECOIL_SOURCE_DIR");
    Engine engine;
    // The engine and its root must be in place before the first Localization::Get(), since that
    // call is what loads the tables.
    engine.Get<Assets>().SetRoot(std::string(root ? root : ".") + "/assets");
    Localization& service = Localization::Get();
    EXPECT_TRUE(service.loaded());
    EXPECT_EQ(service.Text("next_level"), "NEXT LEVEL");
    service.ChooseInitialLocale("zh-Hans");
    // A second Get() sees the locale chosen through the first reference, so both reach the same
    // service.
    EXPECT_EQ(Localization::Get().Text("next_level"), "下一关");
    auto list = Assets::Get().Load<const LocaleList>("Localization/locales");
    EXPECT_EQ(list->locales.size(), service.locales().size());
}

}  // namespace
