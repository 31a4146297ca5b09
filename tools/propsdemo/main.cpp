// propsdemo: the game's scenes with a showroom of the level props in place of the first level:
//   propsdemo [recoil's flags]      e.g. --frames 150 --screenshot props.png --seed 3
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/core/boot.h"
#include "tools/propsdemo/prop_showroom.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "propsdemo: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->seed) engine::Random::Seed(*options->seed);
    engine::Engine engine;
    if (!options->headless) engine.AddService<engine::Audio>(engine::AudioBackendKind::Device);
    return app::SetUpDisplayAndRun(engine, *options, [&] {
        game::BootOptions boot;
        boot.dataDir = options->dataDir;
        boot.assetsDir = options->assetsDir;
        boot.remoteConfig = options->remoteConfig;
        if (!game::Boot(engine, boot)) return false;
        engine.sceneLoaded.Connect([&engine](int index) {
            if (index == 1) engine.CreateObject("PropShowroom")->AddComponent<tools::PropShowroom>();
        });
        return true;
    });
}
