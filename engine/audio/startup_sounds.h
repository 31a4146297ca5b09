#pragma once
// Plays one sound effect and a looping music track from a folder of clips laid out as
// <folder>/Sfx/*.ogg|wav and <folder>/Music/Music-N.ogg|wav, so a fresh build has something to hear
// before the game's own audio takes over. Uses the engine's Audio service (the null one unless the
// app added a device backend first).
#include <filesystem>

namespace engine {

class Engine;
class SceneObject;

// Returns the object holding the two sources ("StartupSounds"), or null when the folder has no
// clip that decodes (logged).
SceneObject* PlayStartupSounds(Engine& engine, const std::filesystem::path& audioFolder);

}  // namespace engine
