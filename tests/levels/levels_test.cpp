// Every level of the campaign can be won: its recorded play (Prefabs/Levels/LevelK.taps, found by the
// solver) takes the player from the start to the finish line in the whole game, as a player with the
// campaign's reference upgrades. The recorded taps are played first; when the game has changed under
// them, the plan that made them plays again (its controller reacts to what it sees). When neither wins
// any more, run `levelsolve --write K` and commit the new play with the change.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/levels/controller.h"
#include "tests/levels/level_run.h"

namespace {

class CampaignLevel : public ::testing::TestWithParam<int> {};

TEST_P(CampaignLevel, RecordedTapsReachTheFinishLine) {
    const int level = GetParam();
    test::TapSequence taps;
    std::string error;
    ASSERT_TRUE(test::ReadTapFile(test::TapFilePath(level), taps, error)) << error;
    ASSERT_EQ(taps.delta, test::LevelRun::PLAY_DELTA)
        << "recorded at another frame rate: solve the level again";
    const test::ReplayResult result = test::Replay(level, taps);
    EXPECT_TRUE(result.won) << "level " << level << " was lost after " << result.frames << " frames ("
                            << result.death << "); find a new sequence with levelsolve --write " << level;
    std::printf("level %d: %zu taps, finished after %.2f s of play\n", level, taps.taps.size(),
                result.seconds);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::Range(1, 46),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
