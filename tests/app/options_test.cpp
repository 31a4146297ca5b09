/*
 * Checks ParseOptions in both directions: a well-formed command line comes back as the matching
 * option values, and a malformed one comes back empty with a reason in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

using app::ParseOptions;

TEST(Options, FlagsAndTheirValues) {
    std::string error;
    auto o = ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/d", "--assets",
                           "a", "--remote-config", "r.json", "--input", "taps.txt", "--size", "720x1440",
                           "--safe-area", "0,10,720,1400"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->remoteConfig, "r.json");
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1440);
    EXPECT_TRUE(o->hasSafeArea);
    EXPECT_EQ(o->safeH, 1400);
}

// Each is a usage error with a reason, never a run with a default in its place.
TEST(Options, UsageErrors) {
    // Among the bad values are a seed one past the largest 32-bit unsigned number (4294967295), a
    // size whose width is 0, and a safe area with three numbers instead of four.
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", ""},  // would be the player's real save folder
        {"--assets", ""},    {"--remote-config", ""},  {"--input", ""},     {"--screenshot", ""},
        {"--data-dir"},      {"--frames", "-1"},       {"--frames", "12x"}, {"--seed", "4294967296"},
        {"--size", "0x100"}, {"--safe-area", "1,2,3"}, {"--fullscreen"},
    };
    for (const auto& args : cases) {
        std::string error;
        // The label is the flag alone, so both --data-dir cases would fail under the same name.
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
