#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"

namespace {

TEST(ProjectSettingsTest, LayerCollisionMatrixComesFromTheResourceTree) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    engine.Get<engine::Assets>().SetRoot(RECOIL_FIXTURES);
    auto& world = engine.Get<engine::PhysicsWorld>();
    int player = engine::Layers::NameToLayer("Player"), enemy = engine::Layers::NameToLayer("Enemy");
    ASSERT_GE(player, 0);
    ASSERT_GE(enemy, 0);
    EXPECT_FALSE(world.GetLayerCollision(player, enemy));
    EXPECT_FALSE(world.GetLayerCollision(enemy, player));
    EXPECT_TRUE(world.GetLayerCollision(player, player));
    EXPECT_TRUE(world.GetLayerCollision(0, enemy));
    engine::Layers::Reset();
}

TEST(ProjectSettingsTest, UnknownLayerInTheMatrixIsAnErrorNamingThePlace) {
    engine::Log::SetQuiet(true);
    auto dir = std::filesystem::temp_directory_path() / "recoil-project-settings";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ProjectSettings.json")
        << R"({"kind": "project", "layers": {"8": "Player"}, "ignoreLayerCollisions": [["Player", "Ghost"]]})";
    engine::Engine engine;
    auto& assets = engine.Get<engine::Assets>();
    assets.SetRoot(dir);
    std::string error;
    EXPECT_FALSE(assets.ApplyProjectSettings(&error));
    EXPECT_NE(error.find("ignoreLayerCollisions[0]"), std::string::npos) << error;
    EXPECT_TRUE(assets.ignoredLayerPairs().empty());
    std::filesystem::remove_all(dir);
    engine::Layers::Reset();
}

}  // namespace
