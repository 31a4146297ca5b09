#pragma once
// A small scene that shows the engine working (lit cubes, a sprite, a line, a trail, world text and
// particle bursts on taps), for the engine demo tool.
namespace engine {
class Engine;
}

namespace app {

constexpr int TEST_SCENE_INDEX = 0;
void RegisterEngineTestScene(engine::Engine& engine);

}  // namespace app
