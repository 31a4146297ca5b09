// fighterdemo: the game's scenes with a practice room in place of the first level, for trying the
// spinning gun in the window (or headless, with scripted taps and a screenshot):
//   fighterdemo [--weapon NAME] [recoil's flags]
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/core/boot.h"
#include "tools/fighterdemo/practice_room.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string weapon = "Pistol";
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--weapon") {
            weapon = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "fighterdemo: %s\n%s", error.c_str(), app::Usage());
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
        engine.sceneLoaded.Connect([&engine, weapon](int index) {
            if (index != 1) return;
            engine.CreateObject("PracticeRoom")->AddComponent<tools::PracticeRoom>()->weapon = weapon;
        });
        return true;
    });
}
