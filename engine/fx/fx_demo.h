#pragma once
// A looping show of the effect components for the engine's test scene: a pane that shatters, a rope that
// is cut and drops its weight, a wall that bends further and further and then breaks, and a ragdoll
// that stands, takes a push and falls dead.
namespace engine {

class Engine;
class SceneObject;

// Framed for a portrait window. Builds the show in `engine` (camera, light, floor and the props; it rebuilds
// its props every cycle). Returns the show's root object.
SceneObject* BuildFxDemo(Engine& engine);

}  // namespace engine
