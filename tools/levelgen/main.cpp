// levelgen: the level generator without the game.
//
//   levelgen --seed N --out Prefabs/Levels/LevelK [--overlay FILE] [--assets DIR]
//       builds a level from seed N with the in-scene generator (key C, then V once it stands), lays the
//       overlay over it and writes the template and its outline mesh into the resource tree;
//   levelgen --level K [--plans DIR] [--assets DIR]     the same from the plan levels/LevelK.json
//   levelgen --all [--plans DIR] [--assets DIR]         every plan
//   levelgen --survey FIRST LAST                        one line per seed: pieces, size, enemies, coins
//   levelgen --layout SEED                              the pieces and markers of a seed, as JSON
//   levelgen --view [--seed N] [recoil's flags]         the generator in the window: C builds, V prepares
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/loop.h"
#include "app/options.h"
#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/geom/extrude.h"
#include "engine/geom/polygon.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/enemy_spawner.h"
#include "game/core/animation_manager.h"
#include "game/core/game_statics.h"
#include "game/play/generator/level_generator.h"
#include "game/play/level.h"
#include "tools/levelgen/level_plan.h"

namespace {

namespace fs = std::filesystem;
using game::LevelGenerator;

constexpr float STEP = 0.05f;
// Caps the wait for a build: 200 frames of 0.05 each, 10 in game time, after which the seed counts
// as having made no level.
constexpr int MAX_FRAMES = 200;

LevelGenerator* MakeGenerator(engine::Engine& e) {
    e.CreateObject("AnimationManager")->AddComponent<game::AnimationManager>();
    return e.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
}

// Presses C and waits for the level and its background, then presses V: what a developer does
// before saving. Null when no level came of it.
engine::SceneObject* Generate(engine::Engine& e, LevelGenerator& generator, unsigned seed) {
    // Seeding comes before the key press, so that the build draws its random numbers from this
    // seed.
    engine::Random::Seed(seed);
    engine::Input::Get().InjectKey(engine::Key::C);
    // One frame lets the generator see the key before the wait starts.
    e.Run(1, STEP);
    bool built = e.RunUntil(
        [&] {
            // Survey reuses one generator for many seeds, so `levelObject` may still hold the
            // previous level; the pending check keeps that one from being accepted while a rebuild
            // is due. The background must exist and be active as well, or V would come too early.
            return !generator.rebuildPending() && generator.levelObject && generator.level &&
                   generator.level->backgroundObject && generator.level->backgroundObject->activeSelf();
        },
        MAX_FRAMES, STEP);
    if (!built) return nullptr;
    engine::Input::Get().InjectKey(engine::Key::V);
    // V also needs a frame to be handled; only then is the level returned. The object stays with
    // the engine, so the pointer is good only while that engine lives.
    e.Run(1, STEP);
    return generator.levelObject.get();
}

// A thin edge on the walls' face all round the corridor, in the level's platform colour (it joins the
// platforms' list, so the level build dresses it): the way through reads at a glance.
constexpr float RIM_WIDTH = 0.16f;
constexpr float RIM_FRONT = 0.56f;  // just in front of the outline's face at z 0.5

// Cuts the corridor pieces out of a slightly larger copy of themselves, which leaves a band round
// the outside. A 4 by 10 piece grows to 4.32 by 10.32. Where two pieces meet, the band of one that
// falls inside the other is cut away too, so no rim crosses the passage.
void AddRim(engine::SceneObject& root, const LevelGenerator& generator) {
    using namespace engine::geom;
    std::vector<Polygon> holes, grown;
    for (const LevelGenerator::Box& b : generator.pieces) {
        holes.push_back(Rectangle(b.centre, b.size));
        grown.push_back(Rectangle(b.centre, b.size + engine::Vec2(2 * RIM_WIDTH)));
    }
    std::vector<Polygon> outer;
    // Only the outer contours are kept, so an area enclosed by the corridor is filled here before
    // the pieces are subtracted.
    for (const Shape& s : Union(grown)) outer.push_back(s.outer);
    std::string error;
    auto mesh = ExtrudeSlab(Difference(outer, holes), LevelGenerator::SLAB_HALF_DEPTH, RIM_FRONT, &error);
    if (!mesh) {
        // A failed mesh costs the level its rim only; WriteLevel carries on.
        std::fprintf(stderr, "levelgen: no rim: %s\n", error.c_str());
        return;
    }
    engine::SceneObject* rim = root.engine().CreateObject("OutlineRim", &root);
    rim->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    rim->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(generator.platformMaterial);
}

// Saves in two passes: the engine writes the live object as a template, then the file is read back
// and changed as JSON, the form ApplyOverlay works on. Everything that must be in the template,
// the rim included, has to be under `root` before the first write.
bool WriteLevel(engine::SceneObject& root, const LevelGenerator& generator, const fs::path& assetsDir,
                const std::string& out, const nlohmann::json& overlay) {
    const fs::path file = assetsDir / (out + ".json");
    // The root takes the last part of `out`: "Prefabs/Levels/Level3" is saved as Level3.json with
    // a root named "Level3".
    root.SetName(fs::path(out).filename().string());
    AddRim(root, generator);
    std::vector<std::string> warnings;
    if (!engine::WriteTemplateFile(root, file, &warnings)) return false;
    for (const std::string& w : warnings) std::fprintf(stderr, "levelgen: %s\n", w.c_str());

    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in);
    // Closed before the same file is opened again for writing.
    in.close();
    for (nlohmann::json& c : doc["components"]) {
        // The level lists its platforms by name, so this must match the name AddRim gives its
        // object.
        if (c.value("type", "") == "Level") c["fields"]["platformObjects"].push_back("OutlineRim");
    }
    // Kept in the generator's order, because a plan's "piece" is an index into this list; Layout
    // prints the pieces in the same order.
    std::vector<tools::PieceBox> pieces;
    for (const LevelGenerator::Box& b : generator.pieces)
        pieces.push_back({b.left(), b.right(), b.bottom(), b.top()});
    std::string error;
    if (!tools::ApplyOverlay(doc, overlay, pieces, error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", out.c_str(), error.c_str());
        return false;
    }
    std::ofstream rewrite(file, std::ios::trunc);
    rewrite << doc.dump(1) << "\n";
    return static_cast<bool>(rewrite);
}

// Holds the arguments not yet used. Take and Flag remove what they find, so whatever is left tells
// main which mode was asked for and whether there are unknown words.
struct Args {
    std::vector<std::string> rest;
    std::string Take(const std::string& flag, const std::string& fallback = "") {
        // The bound leaves out the last word: a flag at the very end has no value, so it is not
        // taken and stays in `rest`. With "--seed 12 --out X", taking "--seed" returns "12" and
        // leaves "--out X".
        for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
            if (rest[i] == flag) {
                std::string value = rest[i + 1];
                rest.erase(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(i) + 2);
                return value;
            }
        }
        return fallback;
    }
    bool Flag(const std::string& flag) {
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == flag) {
                rest.erase(rest.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    }
};

// Builds and writes one level in an engine of its own, so a run over several plans does not carry
// scene objects from one level into the next. Returns a process exit code: 0 when written, 1
// otherwise.
int Make(const fs::path& assetsDir, unsigned seed, const std::string& out, const nlohmann::json& overlay) {
    engine::Engine e;
    // The asset root is set before the generator exists, so nothing it loads can be looked up
    // under another root.
    e.Get<engine::Assets>().SetRoot(assetsDir);
    LevelGenerator* generator = MakeGenerator(e);
    engine::SceneObject* root = Generate(e, *generator, seed);
    if (!root) {
        std::fprintf(stderr, "levelgen: seed %u made no level\n", seed);
        return 1;
    }
    if (!WriteLevel(*root, *generator, assetsDir, out, overlay)) return 1;
    std::printf("levelgen: %s from seed %u: %d pieces, %zu zones\n", out.c_str(), seed, generator->numWalls,
                generator->zones.size());
    // Runs while the engine is still alive; `e` is destroyed only on return.
    game::ResetGameStatics();
    return 0;
}

// The number names both ends: level 3 reads Level3.json in `plans` and writes
// Prefabs/Levels/Level3 under the assets.
int MakeFromPlan(const fs::path& assetsDir, const fs::path& plans, int level) {
    std::string error;
    auto plan = tools::ReadLevelPlan(plans / ("Level" + std::to_string(level) + ".json"), error);
    if (!plan) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    return Make(assetsDir, plan->seed, "Prefabs/Levels/Level" + std::to_string(level), plan->overlay);
}

int Survey(const fs::path& assetsDir, unsigned first, unsigned last) {
    engine::Engine e;
    e.Get<engine::Assets>().SetRoot(assetsDir);
    LevelGenerator* generator = MakeGenerator(e);
    std::printf("seed pieces          height width enemies coins\n");
    for (unsigned seed = first; seed <= last; ++seed) {
        // A seed that makes no level gets no row, so gaps in the seed column mark the failures.
        if (!Generate(e, *generator, seed)) continue;
        std::string shape;
        // The direction's numeric value picks the letter: 0 is L, 1 R, 2 U, 3 D. Reordering that
        // enum would change the letters here and in Layout.
        for (const auto& w : generator->walls) shape += "LRUD"[static_cast<int>(w.direction)];
        // Starting from 0 makes the origin part of the measured box: pieces from y -30 to 0 give a
        // height of 30.
        float top = 0, bottom = 0, left = 0, right = 0;
        for (const auto& b : generator->pieces) {
            top = std::max(top, b.top());
            bottom = std::min(bottom, b.bottom());
            left = std::min(left, b.left());
            right = std::max(right, b.right());
        }
        int markers =
            static_cast<int>(generator->levelObject->GetComponentsInChildren<game::EnemySpawner>().size());
        int coins = 0;
        // Coins are counted among the level's direct children only, while the enemy count above
        // searches the whole tree.
        for (engine::Transform* child : generator->levelObject->transform().children())
            coins += child->object().CompareTag("Coin") ? 1 : 0;
        std::printf("%4u %-14s %6.1f %5.1f %7d %5d\n", seed, shape.c_str(), top - bottom, right - left,
                    markers, coins);
    }
    game::ResetGameStatics();
    return 0;
}

// The layout a seed makes, as JSON: pieces (left, right, bottom, top, direction) and markers (x, y), for
// writing plans.
int Layout(const fs::path& assetsDir, unsigned seed) {
    engine::Engine e;
    e.Get<engine::Assets>().SetRoot(assetsDir);
    LevelGenerator* generator = MakeGenerator(e);
    if (!Generate(e, *generator, seed)) return 1;
    nlohmann::json out;
    out["seed"] = seed;
    // `walls` is read with the same index as `pieces`, so the two lists must stay parallel. A
    // piece's place in the output is the number a plan uses for "piece".
    for (std::size_t i = 0; i < generator->pieces.size(); ++i) {
        const auto& b = generator->pieces[i];
        out["pieces"].push_back({b.left(), b.right(), b.bottom(), b.top(),
                                 std::string(1, "LRUD"[static_cast<int>(generator->walls[i].direction)])});
    }
    // Made an array at once, so that a level without enemies prints an empty list instead of
    // lacking the key.
    out["markers"] = nlohmann::json::array();
    for (auto* m : generator->levelObject->GetComponentsInChildren<game::EnemySpawner>()) {
        const engine::Vec3 p = m->transform().position();
        out["markers"].push_back({p.x, p.y});
    }
    std::printf("%s\n", out.dump().c_str());
    game::ResetGameStatics();
    return 0;
}

// Keeps the whole level in the picture.
class Framer : public engine::Component {
public:
    engine::Ref<LevelGenerator> generator;
    engine::Ref<engine::Camera> camera;

    // Measures the pieces afresh each frame, so the picture follows when C builds another level.
    // Until there are pieces it leaves the camera alone, since the starting bounds of 1e9 would
    // give a meaningless size.
    void LateUpdate() override {
        if (!generator || !camera || generator->pieces.empty()) return;
        float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
        for (const auto& b : generator->pieces) {
            top = std::max(top, b.top());
            bottom = std::min(bottom, b.bottom());
            left = std::min(left, b.left());
            right = std::max(right, b.right());
        }
        const float margin = generator->wallThickness / 2;
        const float halfHeight = (top - bottom) / 2 + margin;
        const float halfWidth = (right - left) / 2 + margin;
        // The size is half the visible height, so the half width is divided by the aspect to
        // compare. With a half height of 21 and a half width of 11, an aspect of 1.5 gives 21 and
        // one of 0.5 gives 22. The floor of 0.1 prevents a division by zero.
        camera->orthographicSize = std::max(halfHeight, halfWidth / std::max(0.1f, camera->aspect()));
        // Z 30 goes with the half turn View gives the camera: it looks back at the level from the
        // side the rim faces.
        camera->transform().SetPosition({(left + right) / 2, (top + bottom) / 2, 30});
    }
};

int View(Args& args) {
    // Taken out first, because all remaining arguments go to the application's own option parser.
    const std::string seedText = args.Take("--seed");
    std::string error;
    auto options = app::ParseOptions(args.rest, error);
    if (!options) {
        std::fprintf(stderr, "levelgen: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    engine::Engine e;
    e.Get<engine::Assets>().SetRoot(options->assetsDir.empty() ? RECOIL_ASSETS : options->assetsDir);
    return app::SetUpDisplayAndRun(e, *options, [&] {
        // The seed text is captured by value, so the scene builder holds its own copy.
        e.RegisterScene(0, "generator", [seedText](engine::Engine& en) {
            engine::SceneObject* camObj = en.CreateObject("Main Camera");
            camObj->SetTag("MainCamera");
            auto* cam = camObj->AddComponent<engine::Camera>();
            cam->orthographic = true;
            cam->backgroundColor = {0.12f, 0.12f, 0.16f, 1};
            camObj->transform().SetEulerAngles({0, 180, 0});
            engine::SceneObject* sun = en.CreateObject("Sun");
            auto* light = sun->AddComponent<engine::Light>();
            light->type = engine::LightType::Directional;
            sun->transform().SetEulerAngles({30, 160, 0});
            LevelGenerator* generator = MakeGenerator(en);
            auto* framer = en.CreateObject("Framer")->AddComponent<Framer>();
            framer->generator = generator;
            framer->camera = cam;
            // With a seed the first build starts by itself; otherwise it waits for C. V is left to
            // the user in both cases.
            if (!seedText.empty()) {
                engine::Random::Seed(static_cast<std::uint32_t>(std::stoul(seedText)));
                engine::Input::Get().InjectKey(engine::Key::C);
            }
        });
        e.LoadSceneNow(0);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    Args args{std::vector<std::string>(argv + 1, argv + argc)};
    // Handled before the log is silenced and before the other flags are taken, so the window mode
    // gets its arguments untouched.
    if (args.Flag("--view")) return View(args);
    engine::Log::SetQuiet(true);
    // All flags with values are taken before a mode is chosen, so the tests on `rest` below can go
    // by position: "--survey 1 50 --assets X" has become "--survey 1 50".
    const fs::path assetsDir = args.Take("--assets", RECOIL_ASSETS);
    const fs::path plans = args.Take("--plans", RECOIL_LEVEL_PLANS);
    const std::string seed = args.Take("--seed");
    const std::string out = args.Take("--out");
    const std::string overlayFile = args.Take("--overlay");
    const std::string level = args.Take("--level");
    // Catches what the number conversions and JSON lookups throw, such as "--level abc", and turns
    // it into a message and exit code 1.
    try {
        if (args.Flag("--all")) {
            int failures = 0;
            for (int k = 1; k <= 999; ++k) {
                // Plan numbers may have gaps. A plan that returns an error is counted and the next
                // one still runs; any failure makes the exit code 1.
                if (!fs::exists(plans / ("Level" + std::to_string(k) + ".json"))) continue;
                failures += MakeFromPlan(assetsDir, plans, k) != 0;
            }
            return failures == 0 ? 0 : 1;
        }
        if (!level.empty()) return MakeFromPlan(assetsDir, plans, std::stoi(level));
        if (args.rest.size() == 2 && args.rest[0] == "--layout")
            return Layout(assetsDir, static_cast<unsigned>(std::stoul(args.rest[1])));
        if (args.rest.size() == 3 && args.rest[0] == "--survey")
            return Survey(assetsDir, static_cast<unsigned>(std::stoul(args.rest[1])),
                          static_cast<unsigned>(std::stoul(args.rest[2])));
        // `rest` must be empty, so a mistyped or leftover word leads to the usage text instead of
        // being ignored.
        if (!seed.empty() && !out.empty() && args.rest.empty()) {
            nlohmann::json overlay = nlohmann::json::object();
            if (!overlayFile.empty()) {
                std::string error;
                // The overlay file goes through the plan reader, so it needs a valid "kind" and
                // "seed" too, but the level is built from the seed on the command line.
                auto plan = tools::ReadLevelPlan(overlayFile, error);
                if (!plan) {
                    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
                    return 1;
                }
                overlay = plan->overlay;
            }
            return Make(assetsDir, static_cast<unsigned>(std::stoul(seed)), out, overlay);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "levelgen: %s\n", ex.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: levelgen --seed N --out Prefabs/Levels/LevelK [--overlay FILE] [--assets DIR]\n"
                 "       levelgen --level K | --all [--plans DIR] [--assets DIR]\n"
                 "       levelgen --survey FIRST LAST | --layout SEED\n"
                 "       levelgen --view [--seed N] [recoil's flags]\n");
    // Code 2 means the command line was not understood; 1 is kept for work that failed.
    return 2;
}
