#pragma once
// Template: an object tree loaded from the resource tree, immutable after load, instantiated any number
// of times (instantiate.h). SceneFile: the same format with a list of root objects.
//
// Template file (the root object itself; every key optional):
//   {"kind": "template", "name": "FailZone", "tag": "FailZone", "layer": "Default", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//    "components": [{"type": "Collider", "enabled": true, "fields": {"isTrigger": true}}],
//    "children": [
//      {"name": "Label", "components": [...]},
//      {"template": "Prefabs/Entities/Spikes", "name": "Spikes2", "position": [1, 0, 0],
//       "overrides": [{"target": "Blade", "active": false},
//                     {"target": "", "type": "Body", "fields": {"mass": 2}}]}]}
// Scene file: {"kind": "scene", "objects": [ <object>, ... ]}
// References in fields are paths from the root of the file's tree (in a scene: starting with the name
// of a root object); see registry.h for the field formats.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace engine {

class Assets;
struct ComponentType;

// Object properties a node sets; an instance node sets only what it overrides.
struct NodeProps {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

struct TemplateComponent {
    const ComponentType* type = nullptr;
    const nlohmann::json* fields = nullptr;  // an object, or null when the entry has no fields
    std::optional<bool> enabled;
    std::string jsonPath;  // of the component entry
};

// Changes to an object inside a nested template instance.
struct TemplateOverride {
    std::string target;  // object path inside the instance; empty for the instance root
    NodeProps props;
    const ComponentType* type = nullptr;  // component whose fields change (optional)
    int index = 0;                        // which component of that type on the target
    const nlohmann::json* fields = nullptr;
    std::optional<bool> enabled;
    std::string jsonPath;
};

class Template;

struct TemplateNode {
    NodeProps props;
    std::vector<TemplateComponent> components;  // added to the object (also to an instance)
    std::vector<TemplateNode> children;         // added below the object (also to an instance)
    std::shared_ptr<const Template> instance;   // set when the node is an instance of another template
    std::string instancePath;
    std::vector<TemplateOverride> overrides;
    std::string jsonPath;
};

class Template {
public:
    // Parses a template document. Nested templates load through `assets`. Throws AssetFormatError.
    static std::shared_ptr<Template> Parse(nlohmann::json document, std::string path, std::string file,
                                           Assets& assets);
    ~Template();

    const std::string& path() const { return path_; }  // resource path
    const std::string& file() const { return file_; }  // file name relative to the root
    const TemplateNode& root() const { return root_; }
    // Name the root object gets.
    const std::string& name() const;

private:
    Template() = default;
    std::unique_ptr<nlohmann::json> document_;  // owns the field values the nodes point at
    std::string path_;
    std::string file_;
    TemplateNode root_;
};

class SceneFile {
public:
    static std::shared_ptr<SceneFile> Parse(nlohmann::json document, std::string path, std::string file,
                                            Assets& assets);
    ~SceneFile();

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const std::vector<TemplateNode>& objects() const { return objects_; }

private:
    SceneFile() = default;
    std::unique_ptr<nlohmann::json> document_;
    std::string path_;
    std::string file_;
    std::vector<TemplateNode> objects_;
};

}  // namespace engine
