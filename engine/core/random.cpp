/*
 * Draws integers, floats, points and rotations from one shared Mersenne Twister, which starts from
 * random_device on first use. Seed restarts that sequence for every later draw, so adding or
 * removing a draw shifts the results of all that follow.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

// Uniform in [0, 1] with both ends reachable.
float Unit() {
    // A float holds 24 bits exactly, so the largest draw, 16777215, divides to exactly 1.
    std::uint32_t bits = Generator()() >> 8;  // 24 bits
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Unit();
}

float Random::Value() {
    return Unit();
}

Vec2 Random::InsideUnitCircle() {
    float angle = Unit() * 6.2831853f;
    // Area grows with the square of the radius: a draw of 0.25 gives r = 0.5, which encloses a
    // quarter of the disc. Without the root, points would crowd the centre.
    float r = std::sqrt(Unit());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z gives a uniform surface
    // point.
    float z = Range(-1.0f, 1.0f);
    float angle = Unit() * 6.2831853f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Unit());
}

Quat Random::Rotation() {
    // Shoemake's uniform random rotation.
    float u1 = Unit(), u2 = Unit() * 6.2831853f, u3 = Unit() * 6.2831853f;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
