// recoil: the game binary. Parses the flags, sets up the engine and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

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
    constexpr float kFrame = 1.0f / 60.0f;
    int frames = options->frames < 0 ? 600 : options->frames;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.Step(kFrame);
        engine.Render();
    }
    engine::Log::Info("recoil: ran " + std::to_string(engine.time().frameCount) + " frames");
    return 0;
}
