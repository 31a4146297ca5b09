/*
 * Checks how the SDK reads its JSON settings files and hands out typed records from them. A test
 * writes a file, creates the SDK, asks for a record by type name and reads fields into variables
 * that already hold defaults. Whatever is absent or rejected leaves the default in place, and
 * rejections are found through the log. The later tests feed in files that must be refused whole,
 * such as deeply nested, oversized or irregular ones, and expect the SDK to keep working.
 */
#include <sys/stat.h>

#include <functional>
#include <string>

#include "engine/sdk/json_file.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

// Stand-ins for two of the game's records, mapped the way the game maps them.
struct First {
    // These initial values are the defaults the tests look for: 1, false and 4 after a read mean
    // that the record supplied nothing usable.
    float economyMultiplier = 1;
    bool isNoFailZoneActive = false;
    int magazineCount = 4;
};
// The results of Read are ignored on purpose: a field that is missing or of the wrong type leaves
// its member as it was, so no branch is needed here.
First ReadFirst(const RemoteRecord& r) {
    First f;
    r.Read("economyMultiplier", f.economyMultiplier);
    r.Read("isNoFailZoneActive", f.isNoFailZoneActive);
    r.Read("magazineCount", f.magazineCount);
    return f;
}

}  // namespace

TEST_F(SdkTest, RemoteConfigFullPartialAndMissingTypes) {
    WriteFile(Sdk::REMOTE_CONFIG_FILE, R"({
        "Balancing":  { "economyMultiplier": 1.5, "isNoFailZoneActive": true, "magazineCount": 6 },
        "Balancing3": { "economyMultiplier": 0.5 },
        "Balancing4": {},
        "Balancing5": { "label": "Größe \"x\"" }
    })");
    Sdk& sdk = MakeSdkInDataDir();

    First full = ReadFirst(sdk.GetRemoteRecord("Balancing"));
    EXPECT_FLOAT_EQ(full.economyMultiplier, 1.5f);
    EXPECT_TRUE(full.isNoFailZoneActive);
    EXPECT_EQ(full.magazineCount, 6);

    // Only one field is present, so the multiplier becomes 0.5 while the other two keep false and
    // 4.
    First partial = ReadFirst(sdk.GetRemoteRecord("Balancing3"));
    EXPECT_FLOAT_EQ(partial.economyMultiplier, 0.5f);
    EXPECT_FALSE(partial.isNoFailZoneActive);
    EXPECT_EQ(partial.magazineCount, 4);

    // Balancing2 and Balancing6 are not in the file and Balancing4 is an empty object; callers
    // cannot tell these apart by empty(), and the record still carries the type asked for.
    for (const char* type : {"Balancing2", "Balancing4", "Balancing6"}) {
        RemoteRecord r = sdk.GetRemoteRecord(type);
        EXPECT_TRUE(r.empty()) << type;
        EXPECT_EQ(r.type(), type);
        First d = ReadFirst(r);
        EXPECT_FLOAT_EQ(d.economyMultiplier, 1.0f);
        EXPECT_EQ(d.magazineCount, 4);
    }
    std::string label = "none";
    EXPECT_TRUE(sdk.GetRemoteRecord("Balancing5").Read("label", label));
    EXPECT_EQ(label, "Größe \"x\"");
}

TEST_F(SdkTest, MalformedRemoteConfigIsLoggedAndTreatedAsAbsent) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // The first text has a trailing comma and lacks a closing brace. In the last one 1e309 is
    // beyond the largest double, about 1.8e308, and its first digit is the 37th character, which
    // is the column the message must name.
    const Case cases[] = {
        {"syntax error", R"({ "Balancing": { "economyMultiplier": 2.0, })", "malformed remote config"},
        {"not an object", R"([ { "economyMultiplier": 2.0 } ])", "expected an object of record types"},
        {"empty file", "", "malformed remote config"},
        {"number too large for a double", R"({"Balancing": {"economyMultiplier": 1e309}})",
         "line 1, column 37: the number 1e309 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // The file is truncated on each write, so the empty case really leaves zero bytes and
        // nothing of the case before it.
        WriteFile(Sdk::REMOTE_CONFIG_FILE, c.text);
        // A new engine for each case keeps a service from answering with what it read for an
        // earlier one.
        Engine fresh;
        Sdk& sdk = fresh.AddService<Sdk>(fresh, SdkOptions{dir, {}, 0});
        EXPECT_TRUE(sdk.GetRemoteRecord("Balancing").empty());
        EXPECT_TRUE(Log::Contains(c.logged));
        fresh.Run(3, FRAME);  // still a working SDK
        EXPECT_TRUE(sdk.initialized());
    }
}

TEST_F(SdkTest, BadRemoteValuesKeepTheirDefaultsAndAreLogged) {
    WriteFile("tuning.json", R"({
        "Balancing":  { "economyMultiplier": "fast", "isNoFailZoneActive": 1, "magazineCount": 2.5 },
        "Balancing2": { "magazineCount": 3.0 },
        "Balancing3": 7
    })");
    SdkOptions options;
    options.remoteConfigFile = dir / "tuning.json";  // a file of its own, no data folder
    Sdk& sdk = MakeSdk(options);

    // Values are not converted between JSON types: 1 is no bool, and 2.5 is refused for an int
    // instead of being cut to 2.
    First bad = ReadFirst(sdk.GetRemoteRecord("Balancing"));
    EXPECT_FLOAT_EQ(bad.economyMultiplier, 1.0f);
    EXPECT_FALSE(bad.isNoFailZoneActive);
    EXPECT_EQ(bad.magazineCount, 4);
    EXPECT_TRUE(Log::Contains("Balancing.economyMultiplier is a string"));
    EXPECT_TRUE(Log::Contains("Balancing.isNoFailZoneActive is a number"));
    EXPECT_TRUE(Log::Contains("Balancing.magazineCount is a number (2.5)"));

    EXPECT_EQ(ReadFirst(sdk.GetRemoteRecord("Balancing2")).magazineCount, 3);  // 3.0 is a whole number
    EXPECT_TRUE(sdk.GetRemoteRecord("Balancing3").empty());
    EXPECT_TRUE(Log::Contains("Balancing3 is a number, expected an object"));
}

// Deep nesting anywhere (under a known field or an unknown one) would overflow the stack of anything
// that walks the value; such a file is refused whole before it is parsed.
TEST_F(SdkTest, DeeplyNestedConfigIsRefused) {
    // The brackets balance, so the text is well-formed JSON and depth is the only ground for
    // refusing it.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    for (const char* field : {"economyMultiplier", "someFutureField"}) {
        SCOPED_TRACE(field);
        for (const char* file : {Sdk::REMOTE_CONFIG_FILE, Sdk::ADS_FILE}) {
            Log::Clear();
            WriteFile(file, std::string(R"({"Balancing": {")") + field + "\": " + deep + "}}");
            Engine fresh;
            Sdk& sdk = fresh.AddService<Sdk>(fresh, SdkOptions{dir, {}, 0});
            EXPECT_TRUE(sdk.GetRemoteRecord("Balancing").empty());
            EXPECT_TRUE(Log::Contains("nested deeper than")) << file;
            // Only one bad file may exist at a time, or the message could come from the other file
            // and the check would prove nothing.
            std::filesystem::remove(dir / file);
        }
    }
}

// Something other than a file where a settings file belongs is refused at once, with the reason.
TEST_F(SdkTest, SettingsFilesMustBeRegularFilesOfBoundedSize) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* logged;
    };
    // Opening a pipe that has no writer can block and /dev/zero never ends, so a reader that did
    // not check the kind of file first would hang this test.
    const Case cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "is a folder"},
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"endless device",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a device"},
        {"huge file",
         [](const std::filesystem::path& p) {
             // The filler alone equals the limit and the JSON around it adds 24 bytes, so the file
             // is just over. It is valid JSON, which leaves size as the only reason to refuse it.
             std::ofstream(p) << "{\"Balancing\": {\"x\": \"" << std::string(MAX_SDK_FILE_BYTES, 'x')
                              << "\"}}";
         },
         "more than the limit"},
    };
    for (const Case& c : cases) {
        for (const char* file : {Sdk::REMOTE_CONFIG_FILE, Sdk::ADS_FILE}) {
            SCOPED_TRACE(std::string(c.name) + " as " + file);
            Log::Clear();
            // Works for each kind of entry made here; for the symlink it removes the link and not
            // the device behind it.
            std::filesystem::remove_all(dir / file);
            c.make(dir / file);
            Engine fresh;
            Sdk& sdk = fresh.AddService<Sdk>(fresh, SdkOptions{dir, {}, 0});
            EXPECT_TRUE(sdk.GetRemoteRecord("Balancing").empty());
            // A refused ads file must not switch rewarded videos off.
            EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
            EXPECT_TRUE(Log::Contains(c.logged));
            std::filesystem::remove_all(dir / file);
        }
    }
}

// Builds the inside of a JSON array: 3 gives "1,1,1", and anything below 2 still gives a single
// "1".
std::string ManyOnes(int n) {
    std::string out = "1";
    for (int i = 1; i < n; ++i) out += ",1";
    return out;
}

// A rejected value is quoted in part: a huge one must not become a huge log line.
TEST_F(SdkTest, RejectedValuesAreQuotedInPart) {
    const std::string huge(200000, 'z');
    // Each field fails for its own reason: a string of 200000 characters, an array of 20000
    // numbers, 1e39, which fits a double but not a float (about 3.4e38 at most), and -2, which
    // fails only when a lower limit is passed.
    WriteFile(Sdk::REMOTE_CONFIG_FILE, R"({"Balancing": {"economyMultiplier": ")" + huge +
                                           R"(", "magazineCount": [)" +
                                           ManyOnes(20000) +
                                           R"(], "enemyHPMultiplier": 1e39, "bossHPMultiplier": -2}})");
    Sdk& sdk = MakeSdkInDataDir();
    RemoteRecord r = sdk.GetRemoteRecord("Balancing");
    float f = 1;
    int n = 4;
    EXPECT_FALSE(r.Read("economyMultiplier", f));
    EXPECT_FALSE(r.Read("magazineCount", n));
    EXPECT_FALSE(r.Read("enemyHPMultiplier", f));
    EXPECT_FALSE(r.Read("bossHPMultiplier", f, 0));
    EXPECT_TRUE(r.Read("bossHPMultiplier", f));  // no lower limit asked for
    EXPECT_FLOAT_EQ(f, -2);
    for (const LogEntry& e : Log::Recent()) EXPECT_LT(e.text.size(), 600u) << e.text.substr(0, 100);
    EXPECT_TRUE(Log::Contains("economyMultiplier is a string (\"zzzz"));
    EXPECT_TRUE(Log::Contains("more bytes"));
    EXPECT_TRUE(Log::Contains("expected a number within the float range"));
    EXPECT_TRUE(Log::Contains("bossHPMultiplier is -2, expected at least 0"));
}

TEST_F(SdkTest, NoDataFolderMeansNoFiles) {
    Sdk& sdk = MakeSdk(SdkOptions{});
    EXPECT_TRUE(sdk.GetRemoteRecord("Balancing").empty());
    sdk.TrackCustomEvent("Quiet_Run");
    sdk.analytics().Flush();
    EXPECT_EQ(sdk.analytics().recorded().size(), 1u);
    // The folder exists from SetUp but was never given to the SDK, so even after a flush it has to
    // stay empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}
