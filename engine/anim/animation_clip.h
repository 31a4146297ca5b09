#pragma once
// AnimationClip: keyframed local position, rotation and scale of named descendants of an animator's
// object, with events that call a method by name at marked times. Loaded from JSON (format in
// engine/anim/README.md); immutable once loaded and shared between animators.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A malformed clip or controller: names the source and the place in it ("states[2].clip").
class AnimFormatError : public std::runtime_error {
public:
    AnimFormatError(std::string source, std::string jsonPath, const std::string& message);
    const std::string& source() const { return source_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& detail() const { return detail_; }

private:
    std::string source_;
    std::string jsonPath_;
    std::string detail_;
};

enum class Interpolation { Linear, Smooth };
enum class ClipProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vec3 value{0, 0, 0};  // rotation keys are Euler degrees, interpolated per component
};

struct ClipTrack {
    std::string path;  // "/"-separated child names from the animator's object; "" is the object itself
    ClipProperty property = ClipProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // at least one, times non-decreasing

    // Value at `time` seconds; holds the first and last key outside their range.
    Vec3 Sample(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    MethodArg arg;  // empty, or an int
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time

    // Parses a clip; throws AnimFormatError naming `source` and the place in the JSON.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& source,
                                                   const std::string& jsonPath = {});
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& source);
    // As Parse, but logs the error and returns null instead of throwing.
    static std::shared_ptr<AnimationClip> TryParse(std::string_view text, const std::string& source);
};

}  // namespace engine
