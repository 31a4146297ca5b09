#pragma once
// Vector, quaternion and colour types shared by the whole engine (GLM underneath).
// Frame: left-handed, y up, x right, z away from the default camera. Angles at the API are degrees;
// Euler angles apply z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);
// Parses "#RRGGBB" or "#RRGGBBAA"; false on anything else.
bool ParseHtmlColor(const char* text, Color& out);

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler degrees, applied z, then x, then y.
Quat EulerToQuat(Vec3 degrees);
// Euler degrees (each in [0, 360)) of a rotation, inverse of EulerToQuat.
Vec3 QuatToEuler(Quat q);
// Rotation of `degrees` about `axis` (normalised here).
Quat AngleAxis(float degrees, Vec3 axis);
// Rotation that looks along `forward` (+z) with `up` as close to +y as possible.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);

// A half-line from `origin` along `direction` (unit length when made by the engine).
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace engine
