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
#include "engine/sdk/sdk.h"
#include "engine/sdk/ui/window_presenters.h"
#include "game/core/boot.h"
#include "game/core/sdk/sdk_debug_screen.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "recoil: %s\n%s", error.c_str(), app::Usage());
        return app::EXIT_USAGE;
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
        if (!game::Boot(engine, boot)) return false;
        // In a window, ads and the privacy screen are real overlays; headless they stay scripted.
        if (!options->headless) {
            engine::InstallWindowPresenters(engine, *engine.FindService<engine::Sdk>());
            // Recent log messages on an overlay, toggled with Tab.
            engine.CreateObject("SdkDebugScreen")->AddComponent<game::SdkDebugScreen>();
        }
        return true;
    });
}
