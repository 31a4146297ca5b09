// The play state's enumerations and the custom event format.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/sdk/sdk.h"
#include "game/core/boot.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/play_enums.h"

namespace {

// Pins the text custom events are made of: enumerators convert to their exact names, and SendEvent
// joins word and parameter and records no properties.
TEST(PlayEnums, MemberNamesAreTheEventParameters) {
    EXPECT_EQ(game::ToString(game::GameMode::Leveling), "Leveling");
    EXPECT_EQ(game::ToString(game::GameMode::PvP), "PvP");
    EXPECT_EQ(game::ToString(game::GameMode::DunkTank), "DunkTank");
    EXPECT_EQ(game::ToString(game::GameMode::HitMultipleTargets), "HitMultipleTargets");
    EXPECT_EQ(game::ToString(game::GameState::LevelMenu), "LevelMenu");
    EXPECT_EQ(game::ToString(game::SlowMoType::ToObject), "ToObject");
    EXPECT_EQ(game::ToString(game::CameraStyle::OldStyle), "OldStyle");
    // A number that belongs to no mode converts to an empty string instead of failing.
    EXPECT_EQ(game::ToString(static_cast<game::GameMode>(7)), "");
}

TEST(SendEvent, JoinsWordAndParameterWithOneUnderscoreAndNothingElse) {
    engine::Engine engine;
    // The three recorded events are counted below, so none from an earlier test may remain.
    game::ResetGameStatics();
    game::GameplayManager::SendEvent("Death", "FailZone");
    game::GameplayManager::SendEvent("Weapon_Upgraded", "Damage_3");
    game::GameplayManager::SendEvent("World_Created", "");
    const auto& recorded = game::TamrelKit::Service().analytics().recorded();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].name, "Death_FailZone");
    // 5 letters, the underscore and 8 letters make 14, so a stray extra character would fail here.
    EXPECT_EQ(recorded[0].name.size(), 14u);
    EXPECT_TRUE(recorded[0].properties.is_null());
    EXPECT_TRUE(recorded[0].contextProperties.is_null());
    EXPECT_EQ(recorded[1].name, "Weapon_Upgraded_Damage_3");
    // An empty parameter still leaves the underscore at the end.
    EXPECT_EQ(recorded[2].name, "World_Created_");
    game::ResetGameStatics();
}

}  // namespace
