#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/assets/errors.h"
#include "engine/assets/template.h"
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

// The game's own table: every layer its templates and queries name, and the pairs that pass through
// each other.
TEST(ProjectSettingsTest, GameLayerTableNamesEveryLayerAndItsCollisionMatrix) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    auto& assets = engine.Get<engine::Assets>();
    assets.SetRoot(RECOIL_ASSETS);
    std::string error;
    ASSERT_TRUE(assets.ApplyProjectSettings(&error)) << error;

    std::vector<int> seen;
    for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Player", "Enemy",
                             "EnemyPart", "OuterWall", "Projectile", "Bullet", "Ragdoll"}) {
        int layer = engine::Layers::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), layer), 0) << name << " shares its index";
        seen.push_back(layer);
    }
    // Built-in indices stay where engine defaults expect them (the default ray mask skips layer 2, the UI
    // cameras cull layer 5).
    EXPECT_EQ(engine::Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);

    auto& world = engine.Get<engine::PhysicsWorld>();
    auto collide = [&](const char* a, const char* b) {
        return world.GetLayerCollision(engine::Layers::NameToLayer(a), engine::Layers::NameToLayer(b));
    };
    struct Pair {
        const char *a, *b;
        bool collide;
    };
    for (Pair p :
         {Pair{"Bullet", "Bullet", false}, Pair{"Projectile", "Projectile", false},
          Pair{"Projectile", "Enemy", false}, Pair{"EnemyPart", "Projectile", false},
          // A gun must never jam against a head or in a heap of bodies: fighters pass through ragdolls.
          Pair{"Player", "EnemyPart", false},
          // What must still meet: shots hit enemies, walls and fighters; enemy projectiles reach
          // the fighter's trigger and can be shot down; fighters and ragdolls land on walls.
          Pair{"Bullet", "EnemyPart", true}, Pair{"Bullet", "Enemy", true}, Pair{"Bullet", "OuterWall", true},
          Pair{"Bullet", "Player", true}, Pair{"Bullet", "Projectile", true},
          Pair{"Projectile", "Player", true}, Pair{"Projectile", "OuterWall", true},
          Pair{"Player", "OuterWall", true}, Pair{"Ragdoll", "Default", true},
          Pair{"EnemyPart", "Default", true}}) {
        SCOPED_TRACE(std::string(p.a) + " x " + p.b);
        EXPECT_EQ(collide(p.a, p.b), p.collide);
        EXPECT_EQ(collide(p.b, p.a), p.collide);
    }

    // Templates name layers from this table; a name outside it is an error, not layer 0.
    auto parsed = engine::Template::Parse(nlohmann::json::parse(R"({"kind": "template", "name": "Part",
        "layer": "EnemyPart"})"),
                                          "Prefabs/Part", "Prefabs/Part.json", assets);
    EXPECT_EQ(parsed->root().props.layer, engine::Layers::NameToLayer("EnemyPart"));
    try {
        engine::Template::Parse(nlohmann::json::parse(R"({"kind": "template", "name": "Part",
            "layer": "EnemyParts"})"),
                                "Prefabs/Part", "Prefabs/Part.json", assets);
        ADD_FAILURE() << "an unknown layer name was accepted";
    } catch (const engine::AssetFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("EnemyParts"), std::string::npos) << e.what();
    }
    engine::Layers::Reset();
}

}  // namespace
