#pragma once
// A small scene that shows the engine working (lit cubes, a sprite, a line, a trail, world text and
// particle bursts on taps). `recoil` opens it until the game registers its own scenes; remove this
// file pair and its call in main.cpp when that happens.
namespace engine {
class Engine;
}

namespace app {

constexpr int TEST_SCENE_INDEX = 0;
void RegisterEngineTestScene(engine::Engine& engine);

}  // namespace app
