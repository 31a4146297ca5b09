#pragma once
// A ball bouncing down a run of steps, filmed by a virtual camera that follows it with damping and a
// little noise; a tap kicks the ball up and shakes the camera harder for a moment.
namespace engine {
class Engine;
}

namespace app {

void BuildFollowDemo(engine::Engine& engine);

}  // namespace app
