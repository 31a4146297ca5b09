#pragma once
// Making objects from templates and copying live objects. Every call builds the whole tree, sets every
// field, resolves references inside the tree, and only then runs Awake/OnEnable for the active part
// of the new tree (parents before children), before it returns. Start comes before the first update.
//
// A template that cannot be built (a reference that does not resolve, an asset it names is missing)
// throws AssetFormatError naming the file and the JSON path; nothing of the half-built tree remains.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/template.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class SceneObject;

// Keeps the template root's local position, rotation and scale (relative to `parent`, or the world).
// The engine is the parent's, or the current one.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
// Places the new root at a world position and rotation.
SceneObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<const Template>& tmpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<const Template>& tmpl, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);
SceneObject* InstantiateIn(Engine& engine, const Template& tmpl, SceneObject* parent = nullptr);

// Copies a live object and its children with every registered component and reflected field (fields of
// unregistered component types are not known; such components are left out, with a warning). References
// into the copied tree point at the copies; references elsewhere are kept. Without a parent the copy
// has the original's world pose; with one it keeps the original's local pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);

// Builds every root object of a scene file into `engine` (references may cross root objects).
std::vector<SceneObject*> InstantiateScene(const SceneFile& scene, Engine& engine);

// Builds a template tree without waking it: the returned root stays under construction. Tools end it
// with Engine::EndConstruction (wakes it) or Engine::DestroyImmediate (never woken).
SceneObject* BuildUnwoken(Engine& engine, const Template& tmpl, SceneObject* parent = nullptr);
std::vector<SceneObject*> BuildSceneUnwoken(Engine& engine, const SceneFile& scene);

struct RuntimeAssetFolder;

// Writes a live tree in the template format (the level generator saves its levels this way).
// References outside the tree are written as null, with a warning. Assets that code made at run time
// (a generated mesh) are written as files of their own into `runtimeAssets` when it is given (each
// once), else as null with a warning.
nlohmann::json SaveTemplate(const SceneObject& root, std::vector<std::string>* warnings = nullptr,
                            RuntimeAssetFolder* runtimeAssets = nullptr);
// Same, to a file (pretty-printed), with the run-time assets beside it ("Level3.json" and
// "Level3_Outline.mesh"); false with a logged error when it cannot be written.
bool WriteTemplateFile(const SceneObject& root, const std::filesystem::path& file,
                       std::vector<std::string>* warnings = nullptr);

}  // namespace engine
