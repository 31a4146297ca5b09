#pragma once
// ParticleSystem: emits, moves and draws small camera-facing quads. The simulation runs in Update
// (game time, or real time when unscaledTime is set) with or without a window, so effects behave the
// same headless. A system plays for `duration` seconds, then starts over when looping or stops
// emitting when not; particles already out live their lifetime.
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Where particles start and which way they fly (in the emitter's local frame).
enum class ParticleShape {
    Sphere = 0,      // anywhere inside `radius`, outwards in every direction
    Hemisphere = 1,  // the +z half of a sphere
    Cone = 2,        // from a disc of `radius` in the xy plane, within `angle` degrees of +z
    Circle = 3,      // from a disc of `radius` in the xy plane, outwards within that plane
    Box = 4,         // anywhere inside `boxSize`, along +z
};

struct ParticleBurst {
    float time = 0;  // seconds after the cycle starts
    int count = 10;
    bool operator==(const ParticleBurst&) const = default;
};

struct Particle {
    Vec3 position{0, 0, 0};  // world space, or local when the system simulates in local space
    Vec3 velocity{0, 0, 0};
    Color color = Color::White();
    float size = 0.1f;
    float lifetime = 1;
    float age = 0;
};

class ParticleSystem : public Drawable {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;
    float startDelay = 0;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 5, startSpeedMax = 5;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;
    Color startColor = Color::White();
    // When set, each particle starts at a random mix of startColor and startColor2.
    bool randomStartColor = false;
    Color startColor2 = Color::White();
    float gravityModifier = 0;  // x 9.81 m/s^2 downwards
    float drag = 0;             // velocity loses this fraction per second
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    Vec3 boxSize{1, 1, 1};
    int maxParticles = 1000;
    bool worldSpace = true;
    bool unscaledTime = false;
    float endSize = 1;                         // size multiplier reached at the end of a particle's life
    float endAlpha = 1;                        // alpha multiplier reached at the end of a particle's life
    std::shared_ptr<const Material> material;  // null: the default particle material

    void Awake() override;
    void Update() override;

    // Starts (or restarts) emission; `withChildren` plays the systems below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; `clear` also removes the particles that are out.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Emitting, or particles still alive after a stop.
    bool isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return time_; }

    // Advances the simulation by `dt` seconds (Update calls it with the frame's delta).
    void Simulate(float dt);

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;

private:
    void EmitOne();
    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    Mesh mesh_;
};

}  // namespace engine
