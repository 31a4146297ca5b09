// The effects show runs whole cycles headless: every prop breaks, nothing is logged as an error.
#include "engine/assets/assets.h"
#include "engine/fx/fracturable.h"
#include "engine/fx/fx_demo.h"
#include "tests/engine/fx/fx_fixture.h"

namespace fx_test {
namespace {

TEST_F(FxTest, TheShowBreaksEveryPropEachCycle) {
    engine.Get<Assets>().SetRoot(RECOIL_ASSETS);
    Log::Clear();
    int pane = 0, rope = 0, wall = 0;
    FractureEvents::Of(engine).demolished.Connect([&](const DemolitionEvent& e) {
        pane += e.tag == "Glass";
        rope += e.tag == "Rope" && e.fragments.size() == 2;
        wall += e.tag == "BendWall";
    });
    ASSERT_NE(BuildFxDemo(engine), nullptr);
    engine.Run(60 * 19, 1.0f / 60);  // two cycles of 9 s
    EXPECT_EQ(pane, 2);
    EXPECT_EQ(rope, 2);
    EXPECT_EQ(wall, 2);
    for (const auto& entry : Log::Recent()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

}  // namespace
}  // namespace fx_test
