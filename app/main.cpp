// recoil: the game binary. Parses the flags, sets up the engine and the game, and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/core/boot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "recoil: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->seed) engine::Random::Seed(*options->seed);

    engine::Engine engine;
    if (!options->headless) {
        // Real devices in a window; headless runs keep the null backends.
        engine.AddService<engine::Audio>(engine::AudioBackendKind::Device);
        engine.AddService<engine::Haptics>(engine::HapticsBackendKind::Device);
    }
    return app::SetUpDisplayAndRun(engine, *options, [&] {
        game::BootOptions boot;
        boot.dataDir = options->dataDir;
        boot.assetsDir = options->assetsDir;
        boot.remoteConfig = options->remoteConfig;
        return game::Boot(engine, boot);
    });
}
