// The level generator: its rules over many seeds, its slot table, the keys C and V, and a generated
// level saved as a template and built by the level loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/world_text.h"
#include "engine/store/preferences.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_spawner.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/play/gameplay_manager.h"
#include "game/play/generator/level_generator.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "play_fixture.h"

namespace {

using game::LevelGenerator;
using Direction = LevelGenerator::Direction;
using Box = LevelGenerator::Box;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Builds levels from fixed random seeds and measures the result against the generator's rules. The
// fixture starts a generator in a scene, and a build seeds the global random source, requests a
// rebuild and runs frames until the delayed steps are done; the tests then read the generator's
// walls, pieces, zones and outline mesh. Slot and placement arithmetic is checked on a bare
// generator without a scene. The last fixture works on a copy of the resource tree, writes a
// generated level into it as a template and lets the game's managers load it.
constexpr float STEP = 0.05f;
// Tolerance for comparing positions and lengths. It also lets a point exactly on an edge count as
// inside, and two boxes sharing an edge count as not overlapping.
constexpr float EPS = 1e-3f;

class Generator : public test::PlayFixture {
protected:
    // The generator in the scene, started (its resources load from the tree in use).
    void SetUp() override {
        Make<game::AnimationManager>("AnimationManager");
        generator = Make<LevelGenerator>("LevelGenerator");
        engine().Run(1, STEP);
    }
    // A new level from `seed`, with its background shown.
    void Build(unsigned seed) {
        // Seeding comes before the request so that every draw of the build follows from the seed,
        // and a failing seed can be repeated alone.
        engine::Random::Seed(seed);
        generator->RequestRebuild();
        // 12 frames of 0.05 s make 0.6 s, enough for the delayed rebuild and for the background,
        // which appears after 0.5 s.
        engine().Run(12, STEP);
    }
    // The margin narrows the box at the left and right only. A box 5 wide around x = 0 with margin
    // 1 accepts x from -1.5 to 1.5 at its full height.
    static bool Inside(const Box& b, Vec2 p, float margin = 0) {
        return p.x >= b.left() + margin - EPS && p.x <= b.right() - margin + EPS && p.y >= b.bottom() - EPS &&
               p.y <= b.top() + EPS;
    }
    // The pieces are the corridors cut out of the block, so a point in at least one of them is in
    // open space and not in the wall.
    bool InsideHole(Vec2 p) const {
        return std::any_of(generator->pieces.begin(), generator->pieces.end(),
                           [&](const Box& b) { return Inside(b, p); });
    }
    std::vector<SceneObject*> Children(const std::string& tag) {
        std::vector<SceneObject*> out;
        // Looks at direct children only. Objects already marked for destruction still hang in the
        // tree until they are removed and must not be counted.
        for (engine::Transform* t : generator->levelObject->transform().children())
            if (t->object().CompareTag(tag) && !t->object().destroyPending()) out.push_back(&t->object());
        return out;
    }
    // Area of the outline's front face, the one the level camera sees.
    static float FrontArea(const engine::Mesh& mesh) {
        float area = 0;
        const auto& v = mesh.vertices();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tris = mesh.triangles(s);
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                Vec3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
                // The cross product is twice the triangle's area, pointing along its normal: legs
                // of 2 and 3 in the front plane give n.z = 6 and an area of 3.
                Vec3 n = glm::cross(b - a, c - a);
                // Positive n.z drops faces turned the other way and the side walls, whose normals
                // have no z part; the test against 0.5 keeps the front plane only.
                if (n.z > 0 && std::fabs(a.z - 0.5f) < EPS && std::fabs(b.z - 0.5f) < EPS) area += n.z / 2;
            }
        }
        return area;
    }

    // Belongs to the scene, not the fixture. The saved-level test destroys its object midway and
    // must not use the pointer after that.
    LevelGenerator* generator = nullptr;
};

TEST_F(Generator, RulesHoldOverAThousandSeeds) {
    // Totals over all seeds. They show at the end that the checks inside the loop really met these
    // shapes and did not pass for lack of them.
    int shafts = 0, sideways = 0, coinRows = 0, allDown = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Build(seed);
        ASSERT_TRUE(generator->levelObject);
        const auto& walls = generator->walls;
        const auto& pieces = generator->pieces;
        ASSERT_GE(generator->numWalls, 4);
        ASSERT_LE(generator->numWalls, 6);
        ASSERT_EQ(walls.size(), static_cast<std::size_t>(generator->numWalls));
        ASSERT_EQ(pieces.size(), walls.size());

        // Directions: down at both ends, down after every sideways step, never up.
        EXPECT_EQ(walls.front().direction, Direction::Down);
        EXPECT_EQ(walls.back().direction, Direction::Down);
        int downs = 0;
        bool everyDown = true;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            EXPECT_NE(walls[i].direction, Direction::Up);
            if (walls[i].direction == Direction::Down) {
                ++downs;
            } else {
                everyDown = false;
                ++sideways;
            }
            // Down, Left, Down, Right, Down is allowed; Down, Left, Right, Down is not.
            if (i > 0 && walls[i - 1].direction != Direction::Down) {
                EXPECT_EQ(walls[i].direction, Direction::Down);
            }
        }
        allDown += everyDown;

        // Pieces: each touches the one before along an edge, and no two overlap.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Box &a = pieces[i], &b = pieces[j];
                // Length of the common stretch on one axis, negative for a gap. Spans 0 to 5 and 5
                // to 9 give 0, which is contact; spans 0 to 5 and 4 to 9 give 1.
                float ox = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
                float oy = std::min(a.top(), b.top()) - std::max(a.bottom(), b.bottom());
                EXPECT_FALSE(ox > EPS && oy > EPS) << "pieces " << i << " and " << j << " overlap";
                if (j == i + 1) {
                    // One axis must just meet while the other truly overlaps. Boxes meeting at a
                    // corner have 0 on both axes and fail, since there would be no way through.
                    bool touch = (std::fabs(ox) < EPS && oy > EPS) || (std::fabs(oy) < EPS && ox > EPS);
                    EXPECT_TRUE(touch) << "pieces " << i << " and " << j << " do not share an edge";
                }
            }
        }

        // One fail zone per shaft after the start, each inside its own shaft; the win zone in the last.
        const auto& zones = generator->level->failZoneObjects;
        // Down, Left, Down, Down has three shafts and so two zones, the start having none. The
        // ASSERT also protects the indexing below, which takes one zone per later shaft.
        ASSERT_EQ(static_cast<int>(zones.size()), downs - 1);
        std::size_t zone = 0;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (walls[i].direction != Direction::Down) continue;
            // Zones are stored in the order of the shafts, so one running index pairs them. It has
            // already moved on when the message prints it, which makes the printed number count
            // from 1.
            Vec3 p = zones[zone++]->transform().position();
            EXPECT_TRUE(Inside(pieces[i], {p.x, p.y})) << "fail zone " << zone;
            EXPECT_NEAR(p.y, pieces[i].bottom() + generator->zoneBottomOffset, EPS);
            ++shafts;
        }
        Vec3 win = generator->level->winZoneObject->transform().position();
        EXPECT_TRUE(Inside(pieces.back(), {win.x, win.y}));

        // Slots: markers and coins stand in the corridors; the first slot of a shaft is an enemy.
        auto markers = generator->levelObject->GetComponentsInChildren<game::EnemySpawner>();
        for (auto* m : markers) {
            Vec3 p = m->transform().position();
            EXPECT_TRUE(InsideHole({p.x, p.y})) << "marker at " << p.x << ", " << p.y;
        }
        for (SceneObject* coin : Children("Coin")) {
            Vec3 p = coin->transform().position();
            EXPECT_TRUE(InsideHole({p.x, p.y})) << "coin at " << p.x << ", " << p.y;
        }
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (walls[i].direction != Direction::Down) continue;
            float firstSlot = pieces[i].bottom() + generator->distBetweenCorners;
            // The marker stands 0.2 above its slot. With the first slot 4 above the shaft's
            // bottom, as in the slot table test, that is a height of 4.2.
            bool enemy = std::any_of(markers.begin(), markers.end(), [&](auto* m) {
                Vec3 p = m->transform().position();
                return Inside(pieces[i], {p.x, p.y}) && std::fabs(p.y - firstSlot - 0.2f) < EPS;
            });
            EXPECT_TRUE(enemy) << "shaft " << i << " opens without an enemy";
        }
        // Adds one for each level that has coins at all, however many rows it holds.
        coinRows += !Children("Coin").empty();

        // The outline is the block less the pieces: its face is the block's area less theirs.
        ASSERT_TRUE(generator->outlineMesh);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, holes = 0;
        for (const Box& b : pieces) {
            left = std::min(left, b.left());
            right = std::max(right, b.right());
            bottom = std::min(bottom, b.bottom());
            top = std::max(top, b.top());
            // Plain addition is right only because the pieces were shown above not to overlap.
            holes += b.size.x * b.size.y;
        }
        const float t = generator->wallThickness;
        // The block is the bounding box of all pieces with a wall on both sides, hence twice the
        // thickness. Pieces spanning 9 by 40 with walls of 2 would give 13 by 44.
        const float block = (right - left + 2 * t) * (top - bottom + 2 * t);
        // A wider tolerance than EPS, because the rounding of many triangles adds up in the area.
        EXPECT_NEAR(FrontArea(*generator->outlineMesh), block - holes, 0.05f);
    }
    // The seeds cover the shapes the rules allow.
    EXPECT_GT(allDown, 0);
    EXPECT_GT(sideways, 0);
    EXPECT_GT(coinRows, 0);
    EXPECT_GT(shafts, 1000);
}

TEST(GeneratorSlots, SlotTableAndCoinRows) {
    // A plain object outside any scene: the functions called here need only the generator's own
    // default values.
    LevelGenerator g;
    struct Case {
        float length;
        std::vector<float> slots;  // above the bottom
    };
    // Slots start 4 above the bottom and follow every 7. Lengths 22 and 22.5 mark the limit at the
    // top: slot 18 leaves exactly 4 in the first and is dropped, but 4.5 in the second and is
    // kept.
    for (const Case& c :
         {Case{16, {4, 11}}, Case{25, {4, 11, 18}}, Case{22, {4, 11}}, Case{22.5f, {4, 11, 18}}}) {
        // Placed off the origin so that slots must follow the shaft. At length 16 the bottom is
        // -48, the slots are -44 and -37, and taking off the bottom gives 4 and 11.
        Box shaft{{3, -40}, {5, c.length}};
        std::vector<float> got = g.DownSlots(shaft);
        for (float& y : got) y -= shaft.bottom();
        ASSERT_EQ(got.size(), c.slots.size()) << "length " << c.length;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.slots[i], EPS);
    }
    // Sideways pieces carry nothing at the lengths the generator makes; a long one runs with travel.
    for (float length : {2.0f, 6.0f})
        EXPECT_TRUE(g.SideSlots({{0, 0}, {length, 5}}, Direction::Right).empty());
    // Measured from the end where the player enters: going right, -10 + 4 = -6 and then 1; going
    // left the same distances count down from 10. A third slot would leave only 2 and is dropped.
    EXPECT_EQ(g.SideSlots({{0, 0}, {20, 5}}, Direction::Right), (std::vector<float>{-6, 1}));
    EXPECT_EQ(g.SideSlots({{0, 0}, {20, 5}}, Direction::Left), (std::vector<float>{6, -1}));

    // Coins are 1.25 apart and centred on the slot, so an even number leaves the middle free and
    // an odd one has a coin at 0.
    EXPECT_EQ(g.CoinOffsets(2), (std::vector<float>{-0.625f, 0.625f}));
    EXPECT_EQ(g.CoinOffsets(3), (std::vector<float>{-1.25f, 0, 1.25f}));
    EXPECT_EQ(g.CoinOffsets(4), (std::vector<float>{-1.875f, -0.625f, 0.625f, 1.875f}));

    // Placement after each kind of piece (g = 5): flush with the shaft's side, tops level.
    Box shaft{{0, 0}, {5, 20}};
    struct Place {
        Direction previous, next;
        Vec2 size, centre;
    };
    // The shaft's bottom is at -10, so a piece 16 high centres at -18 and one 5 high at -12.5. The
    // step to the left spans x from -1.5 to 2.5, its right edge flush with the shaft's; the step
    // to the right mirrors it.
    for (const Place& p : {Place{Direction::Down, Direction::Down, {5, 16}, {0, -18}},
                           Place{Direction::Down, Direction::Left, {4, 5}, {0.5f, -12.5f}},
                           Place{Direction::Down, Direction::Right, {4, 5}, {-0.5f, -12.5f}}}) {
        Box b = g.PlaceAfter(&shaft, p.previous, p.next, p.size);
        EXPECT_NEAR(b.centre.x, p.centre.x, EPS);
        EXPECT_NEAR(b.centre.y, p.centre.y, EPS);
    }
    Box step{{0.5f, -12.5f}, {4, 5}};
    Box after = g.PlaceAfter(&step, Direction::Left, Direction::Down, {5, 16});
    // The step's left edge is at -1.5, so a shaft 5 wide beside it spans -6.5 to -1.5 and centres
    // at -4.
    EXPECT_NEAR(after.centre.x, -4, EPS);
    EXPECT_NEAR(after.top(), step.top(), EPS);
}

TEST_F(Generator, KeysBuildPrepareAndIgnoreARepeatedRebuild) {
    engine::Input& input = engine::Input::Get();
    input.InjectKey(engine::Key::V);  // nothing to prepare yet
    engine().Run(1, STEP);
    EXPECT_FALSE(generator->levelObject);

    engine::Random::Seed(4);
    input.InjectKey(engine::Key::C);
    engine().Run(1, STEP);
    ASSERT_TRUE(generator->rebuildPending());
    // Five frames after the key, 0.25 s, the level must stand while its background is still
    // hidden. The ten frames further down pass the 0.5 s mark.
    engine().Run(4, STEP);
    ASSERT_TRUE(generator->levelObject);
    ASSERT_FALSE(generator->level->backgroundObject->activeSelf()) << "the background shows after 0.5 s";
    engine().Run(10, STEP);
    EXPECT_TRUE(generator->level->backgroundObject->activeSelf());
    EXPECT_FALSE(generator->enemies.empty());
    for (const auto& zone : generator->zones) EXPECT_TRUE(zone->activeSelf());

    // Two presses in a row: the second waits for nothing, and one level stands afterwards.
    SceneObject* first = generator->levelObject.get();
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be asked.
    engine::Ref<SceneObject> old(first);
    generator->RequestRebuild();
    engine().Run(1, STEP);
    // Comes one frame after the first request, while that rebuild is still waiting.
    generator->RequestRebuild();
    engine().Run(6, STEP);
    EXPECT_FALSE(old);
    int levels = 0;
    for (engine::Transform* root : engine().roots()) levels += root->object().name() == "Level";
    EXPECT_EQ(levels, 1);
    // Lists left uncleared between two builds would hold more walls than the level has.
    EXPECT_EQ(generator->walls.size(), static_cast<std::size_t>(generator->numWalls));

    // V: the previews go, only the first zone stays on.
    std::vector<engine::Ref<game::Enemy>> previews = generator->enemies;
    input.InjectKey(engine::Key::V);
    engine().Run(1, STEP);
    EXPECT_TRUE(generator->enemies.empty());
    // The list was copied before the key press because the generator empties its own; the copied
    // references show that the enemies themselves are gone too.
    for (const auto& e : previews) EXPECT_FALSE(e);
    // The rules guarantee this: with four or more pieces and no two sideways in a row, at least
    // two shafts follow the start. Fewer zones would leave the loop below with nothing to check.
    ASSERT_GE(generator->zones.size(), 2u);
    EXPECT_TRUE(generator->zones.front()->activeSelf());
    for (std::size_t i = 1; i < generator->zones.size(); ++i) EXPECT_FALSE(generator->zones[i]->activeSelf());
    EXPECT_FALSE(generator->level->winZoneObject->activeSelf());
}

class SavedLevel : public Generator {
protected:
    void SetUp() override {
        tree = CopyOfTree();
        // The root changes before the base set-up, since the generator loads its resources as it
        // starts. From here on, written templates also land in the copy and not in the real tree.
        engine().Get<engine::Assets>().SetRoot(tree);
        Generator::SetUp();
    }
    std::filesystem::path tree;
};

TEST_F(SavedLevel, IsBuiltByTheLevelLoader) {
    namespace fs = std::filesystem;
    Build(6);
    generator->PrepareForSaving();
    // Gives the removal of the preview enemies a frame to finish, so that none of them is written
    // into the template.
    engine().Run(1, STEP);
    SceneObject* root = generator->levelObject.get();
    // Root and file are named after level 3, the level the saved preferences ask for further down.
    root->SetName("Level3");
    // The expected numbers are taken as values now, because the generated level and the generator
    // are destroyed before the comparison.
    const auto zoneCount = generator->level->failZoneObjects.size();
    const auto platformCount = generator->level->platformObjects.size();
    const auto markerCount = root->GetComponentsInChildren<game::EnemySpawner>().size();
    const Box start = generator->pieces.front();
    std::vector<std::string> warnings;
    ASSERT_TRUE(engine::WriteTemplateFile(*root, tree / "Prefabs/Levels/Level3.json", &warnings));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(fs::exists(tree / "Prefabs/Levels/Level3_Outline.mesh"));
    engine::Destroy(root);
    // The generator goes as well as its level, so whatever is found later can only have come from
    // the template.
    engine::Destroy(&generator->object());
    engine().Run(1, STEP);

    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, 3);
    Make<game::LevelManager>("LevelManager");
    auto* gm = Make<game::GameplayManager>("GameplayManager");
    // The level is built one frame after the managers start, hence two frames.
    engine().Run(2, 1.0f / 60);
    ASSERT_TRUE(gm->newLevelSettings);
    const game::Level& level = *gm->newLevelSettings;
    EXPECT_EQ(level.failZoneObjects.size(), zoneCount);
    EXPECT_EQ(level.platformObjects.size(), platformCount);
    ASSERT_TRUE(level.outlineObject && level.backgroundObject && level.winZoneObject &&
                level.playerPlatformObject);
    // Each entry is a reference to another object of the template; equal counts alone would not
    // show that it was resolved on loading.
    for (const auto& p : level.platformObjects) ASSERT_TRUE(p);

    // As saved: only the first fail zone on; then the build labels and collects them in order.
    ASSERT_EQ(gm->failZones.size(), zoneCount);
    EXPECT_TRUE(gm->failZones[0]->activeSelf());
    for (std::size_t i = 1; i < zoneCount; ++i) EXPECT_FALSE(gm->failZones[i]->activeSelf());
    EXPECT_FALSE(level.winZoneObject->activeSelf());
    EXPECT_EQ(gm->failZones[0]->tag(), "FailZone");
    EXPECT_EQ(level.winZoneObject->tag(), "FinishLine");
    EXPECT_FALSE(level.winZoneObject->GetComponentInChildren<engine::WorldText>(true)->text.empty());

    // The level's own enemies stand at the markers; the player above the start platform.
    EXPECT_EQ(gm->activeEnemies.size(), markerCount);
    Vec3 spawn = level.playerPlatformObject->transform().position();
    EXPECT_NEAR(spawn.y, start.top() - 2.5f, EPS);
    EXPECT_NEAR(gm->player.transform()->position().y, spawn.y + 0.2f, EPS);

    // The outline is a wall on its layer: a ray from the start across the corridor meets it.
    EXPECT_EQ(level.outlineObject->layer(), engine::Layers::NameToLayer("OuterWall"));
    EXPECT_EQ(level.outlineObject->tag(), "GunBlock");
    auto* collider = level.outlineObject->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // Both components must share one loaded mesh, so that what is drawn and what is hit cannot
    // differ.
    EXPECT_EQ(collider->sharedMesh.get(),
              level.outlineObject->GetComponent<engine::MeshFilter>()->sharedMesh());
    engine::RaycastHit hit;
    // The layer mask keeps the player, enemies and zones on other layers from stopping the ray.
    // From the centre of a shaft 5 wide the wall is 2.5 away, well within the reach of 20.
    ASSERT_TRUE(engine::PhysicsWorld::Get().Raycast({start.centre.x, start.centre.y, 0}, {1, 0, 0}, hit, 20,
                                                    engine::Layers::GetMask({"OuterWall"})));
    EXPECT_NEAR(hit.distance, start.size.x / 2, 0.01f);
}

}  // namespace
