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

TEST_P(CampaignLevel, RecordedPlayReachesTheFinishLine) {
    const int level = GetParam();
    test::TapSequence taps;
    std::string error;
    ASSERT_TRUE(test::ReadTapFile(test::TapFilePath(level), taps, error)) << error;
    ASSERT_EQ(taps.delta, test::LevelRun::PLAY_DELTA)
        << "recorded at another frame rate: solve the level again";
    const test::ReplayResult result = test::Replay(level, taps);
    if (result.won) {
        std::printf("level %d: %zu taps, finished after %.2f s of play\n", level, taps.taps.size(),
                    result.seconds);
        return;
    }
    test::Plan plan;
    ASSERT_TRUE(test::ParsePlan(taps.plan, plan, error)) << error;
    ASSERT_FALSE(plan.empty()) << "level " << level << ": the taps lost (" << result.death
                               << ") and no plan is kept";
    const int frames = (taps.taps.empty() ? 0 : taps.taps.back()) + 1500;
    const test::PlanRun again = test::PlayPlan(level, plan, frames);
    ASSERT_TRUE(again.won) << "level " << level << ": the recorded taps lost after " << result.frames
                           << " frames (" << result.death << ") and their plan after " << again.frames << " ("
                           << again.death << "); find a new play with levelsolve --write " << level;
    std::printf(
        "level %d: the game changed under its taps; its plan won with %zu taps after %.2f s of play\n", level,
        again.taps.size(), static_cast<float>(again.frames) * test::LevelRun::PLAY_DELTA);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::Range(1, 46),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
