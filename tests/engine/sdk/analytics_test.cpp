/*
 * Checks that tracked events are held in memory and reach the analytics file as one JSON object
 * per line, in the order they were tracked. The first test follows five events from the tracking
 * calls into recorded() and on into the file, then lets a second engine add to that same file. The
 * second test blocks the file and expects recording to go on.
 */
#include <fstream>
#include <string>
#include <vector>

#include "sdk_fixture.h"

using namespace engine;

namespace {

// A line that is not complete JSON makes parse throw, which fails the test; a file that cannot be
// opened gives an empty list, which the size checks catch.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST_F(SdkTest, AnalyticsEventsAreRecordedAndAppendedAsJsonLines) {
    {
        Sdk& sdk = MakeSdkInDataDir();
        Frames(2);
        sdk.OnGameStarted("3");
        sdk.TrackCustomEvent("Interstitial_Watched_Level_Win");
        sdk.TrackCustomEvent("Named", nlohmann::json{{"who", "Jürgen \"J\""}});
        sdk.OnGameFinished(true, 1, "3");
        sdk.OnGameFinished(false, 0, "4");

        const auto& rec = sdk.analytics().recorded();
        ASSERT_EQ(rec.size(), 5u);
        EXPECT_EQ(rec[0].kind, AnalyticsKind::LevelStarted);
        EXPECT_EQ(rec[0].level, "3");
        EXPECT_EQ(rec[1].kind, AnalyticsKind::Custom);
        EXPECT_EQ(rec[1].name, "Interstitial_Watched_Level_Win");
        EXPECT_TRUE(rec[1].properties.is_null());
        EXPECT_EQ(rec[2].properties["who"], "Jürgen \"J\"");
        EXPECT_EQ(rec[3].kind, AnalyticsKind::LevelFinished);
        EXPECT_TRUE(rec[3].complete);
        EXPECT_FLOAT_EQ(rec[3].score, 1);
        EXPECT_FALSE(rec[4].complete);
        EXPECT_EQ(sdk.gamesFinished(), 2);

        sdk.analytics().Flush();
        auto lines = ReadLines(dir / Sdk::ANALYTICS_FILE);
        ASSERT_EQ(lines.size(), 5u);
        // The reference was taken before Flush and must still hold all five events, so writing may
        // not empty the in-memory list.
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], rec[i].ToJson()) << i;
        EXPECT_EQ(lines[0]["kind"], "level_started");
        EXPECT_EQ(lines[0]["level"], "3");
        EXPECT_EQ(lines[1]["kind"], "custom");
        EXPECT_EQ(lines[1]["name"], "Interstitial_Watched_Level_Win");
        EXPECT_EQ(lines[2]["properties"]["who"], "Jürgen \"J\"");
        EXPECT_EQ(lines[3]["kind"], "level_finished");
        EXPECT_EQ(lines[3]["complete"], true);
        // No frame runs between tracking and this check, so the engine clock still shows the time
        // the events were stamped with.
        EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), engine.time().unscaledTime);
    }
    // The next run appends; destroying the service writes what was still queued.
    {
        Engine next;
        Sdk& sdk = next.AddService<Sdk>(next, SdkOptions{dir, {}, 0.3f});
        for (int i = 0; i < 100; ++i) sdk.TrackCustomEvent("Burst_" + std::to_string(i));
    }
    auto lines = ReadLines(dir / Sdk::ANALYTICS_FILE);
    // Five lines from the first engine plus 100 bursts make 105, so the last index, 104, holds
    // Burst_99.
    ASSERT_EQ(lines.size(), 105u);
    EXPECT_EQ(lines[104]["name"], "Burst_99");
}

TEST_F(SdkTest, UnwritableAnalyticsFileKeepsRecordingInMemory) {
    std::filesystem::create_directory(dir / Sdk::ANALYTICS_FILE);  // a folder where the file should be
    Sdk& sdk = MakeSdkInDataDir();
    sdk.TrackCustomEvent("Still_Recorded");
    sdk.analytics().Flush();
    EXPECT_EQ(sdk.analytics().recorded().size(), 1u);
    EXPECT_TRUE(Log::Contains("cannot open the analytics file"));
}
