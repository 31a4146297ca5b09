// enginedemo: opens the engine's own demo scenes (rendering, input) without the game. Takes the same
// flags as `recoil`.
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "tools/enginedemo/test_scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "enginedemo: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->seed) engine::Random::Seed(*options->seed);
    engine::Engine engine;
    return app::SetUpDisplayAndRun(engine, *options, [&] {
        app::RegisterEngineTestScene(engine);
        engine.LoadSceneNow(app::TEST_SCENE_INDEX);
        return true;
    });
}
