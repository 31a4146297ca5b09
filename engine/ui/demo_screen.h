#pragma once
// The UI demo screen (assets/Prefabs/UI/Demo.json): a canvas with a button that counts taps, a filled
// bar, a slider, toggles, a drop-down, a text field and rich text. `make play` can open it.
namespace engine {

class Engine;
class SceneObject;

// Builds the demo screen from its template; null (logged) when the template cannot be loaded.
SceneObject* OpenDemoScreen(Engine& engine);

}  // namespace engine
