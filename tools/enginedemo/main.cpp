// enginedemo: opens one of the engine's own demo scenes without the game:
//   enginedemo [render|fx|follow|ui] [recoil's flags]
// render (the default): lit cubes, a sprite, a line, a trail, world text, particles on taps; a sound
//         and looping music from the resource tree.
// fx:     a pane shattering, a rope cut, a bending wall and a ragdoll falling, on a loop.
// follow: a virtual camera following a bouncing ball with damping and noise; taps kick the ball.
// ui:     the UI toolkit's demo screen (a template in assets/), reacting to taps.
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/assets/assets.h"
#include "engine/audio/startup_sounds.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/fx/fx_demo.h"
#include "engine/render/camera.h"
#include "engine/ui/demo_screen.h"
#include "tools/enginedemo/follow_scene.h"
#include "tools/enginedemo/test_scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string demo = "render";
    if (!args.empty() && args[0].rfind("--", 0) != 0) {
        demo = args[0];
        args.erase(args.begin());
    }
    if (demo != "render" && demo != "fx" && demo != "follow" && demo != "ui") {
        std::fprintf(stderr, "enginedemo: unknown demo %s (render, fx, follow or ui)\n", demo.c_str());
        return 2;
    }
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "enginedemo: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->seed) engine::Random::Seed(*options->seed);
    engine::Engine engine;
    if (!options->assetsDir.empty()) engine.Get<engine::Assets>().SetRoot(options->assetsDir);
    return app::SetUpDisplayAndRun(engine, *options, [&] {
        if (demo != "render") {
            engine.RegisterScene(0, demo, [&demo](engine::Engine& e) {
                if (demo == "fx") {
                    engine::BuildFxDemo(e);
                } else if (demo == "follow") {
                    app::BuildFollowDemo(e);
                } else {
                    auto* cam = e.CreateObject("Main Camera")->AddComponent<engine::Camera>();
                    cam->object().SetTag("MainCamera");
                    engine::OpenDemoScreen(e);
                }
            });
            engine.LoadSceneNow(0);
            return true;
        }
        engine::PlayStartupSounds(engine, engine.Get<engine::Assets>().root() / "Audio");
        app::RegisterEngineTestScene(engine);
        engine.LoadSceneNow(app::TEST_SCENE_INDEX);
        return true;
    });
}
