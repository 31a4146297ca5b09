// The arena lobby's rules: how a mode's requirement locks it, the simulated world rank and the
// opponent's shown rating.
#include <gtest/gtest.h>

#include "game/ui/arena_ui_controller.h"
#include "screens_fixture.h"

namespace {

using game::ArenaUiController;

TEST(ArenaLobbyRules, RequirementsAreLevelsUpToFiftyAndRatingsAbove) {
    test::ScreensStage stage;  // the string tables
    struct Case {
        int requirement, level, rating;
        bool locked;
        const char* text;
    };
    // A requirement of zero or less locks nothing and has no text. From 1 to 50 it is compared
    // with the level, so a rating of 999 does not open level 50 at level 49; from 51 on only the
    // rating counts. Meeting the number exactly unlocks, and the text stays after that.
    for (const Case& c : {Case{0, 1, 0, false, ""}, Case{-3, 1, 0, false, ""},
                          Case{21, 1, 0, true, "LEVEL 21"}, Case{21, 21, 0, false, "LEVEL 21"},
                          Case{50, 49, 999, true, "LEVEL 50"}, Case{51, 99, 50, true, "51 RATING"},
                          Case{400, 1, 400, false, "400 RATING"}, Case{400, 45, 399, true, "400 RATING"}}) {
        SCOPED_TRACE(c.requirement);
        ArenaUiController::Requirement r =
            ArenaUiController::RequirementFor(c.requirement, c.level, c.rating);
        EXPECT_EQ(r.locked, c.locked);
        EXPECT_EQ(r.lockText, c.text);
    }
}

TEST(ArenaLobbyRules, TheWorldRankFallsWithTheRatingAndMovesWithTheHour) {
    struct Case {
        int rating, hour, rank;
    };
    // A smaller rank is better. At rating 0 the rank goes from 195252 at hour 12 to 190951 at hour
    // 23, and a rating of 1000 reaches 10.
    for (const Case& c : {Case{0, 12, 195252}, Case{1000, 0, 10}, Case{600, 9, 30594}, Case{0, 23, 190951},
                          Case{995, 10, 30}}) {
        EXPECT_EQ(ArenaUiController::WorldRank(c.rating, c.hour), c.rank) << c.rating << " at " << c.hour;
    }
}

// The second argument is an offset added to the rating, and the sum is held between 0 and 1000:
// 1000 + 29 stays 1000, and 0 - 30 stays 0.
TEST(ArenaLobbyRules, TheOpponentsRatingStaysWithinTheScale) {
    EXPECT_EQ(ArenaUiController::EnemyScoreFor(1000, 29), 1000);
    EXPECT_EQ(ArenaUiController::EnemyScoreFor(1000, -30), 970);
    EXPECT_EQ(ArenaUiController::EnemyScoreFor(0, -30), 0);
    EXPECT_EQ(ArenaUiController::EnemyScoreFor(0, 29), 29);
    EXPECT_EQ(ArenaUiController::EnemyScoreFor(500, -7), 493);
}

}  // namespace
