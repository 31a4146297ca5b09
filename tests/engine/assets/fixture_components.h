#pragma once
// Components, enums and records used by the asset tests. Header-only classes: their registration lives
// in fixture_registry.cpp, which nothing refers to.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/material_data.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace fixture {

enum class Shape { Box, Sphere, Capsule };
enum class Freeze : int { None = 0, PositionX = 1, PositionY = 2, RotationZ = 4 };

// Names of objects in the order their components woke, across all fixture components.
inline std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}

class Counter : public engine::Component {
public:
    int value = 0;
    int awakeCount = 0;
    int startCount = 0;
    void Awake() override {
        ++awakeCount;
        AwakeLog().push_back(name());
    }
    void Start() override { ++startCount; }
};

class LabelledCounter : public Counter {
public:
    std::string label;
};

struct SoundRow {
    std::string clipName;
    float volume = 1;
    std::vector<int> ids;
    engine::Ref<engine::SceneObject> source;
};

// One field of every supported kind.
class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Shape shape = Shape::Box;
    Freeze freeze = Freeze::None;
    engine::Vec2 v2{0, 0};
    engine::Vec3 v3{0, 0, 0};
    engine::Vec4 v4{0, 0, 0, 0};
    engine::Quat turn{1, 0, 0, 0};
    engine::Color tint;
    engine::Color html;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<bool> bits;
    std::vector<engine::Color> palette;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Counter> counter;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::shared_ptr<const engine::Template> prefab;
    std::shared_ptr<const engine::Sprite> icon;
    std::shared_ptr<const engine::MaterialData> material;
    std::shared_ptr<const engine::TextAsset> names;
    SoundRow row;
    std::vector<SoundRow> rows;

    // What Awake saw: references are already resolved then.
    std::string targetAtAwake;
    std::string counterAtAwake;
    void Awake() override {
        AwakeLog().push_back(name());
        targetAtAwake = target ? target->name() : "<none>";
        counterAtAwake = counter ? counter->name() + "=" + std::to_string(counter->value) : "<none>";
    }
};

}  // namespace fixture
