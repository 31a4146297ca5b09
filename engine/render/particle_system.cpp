/*
 * Runs a particle effect in two halves that share particles_. Update feeds the frame's delta to
 * Simulate, which ages and moves the particles that are out, then emits new ones from the rate and
 * the bursts. CollectDraws turns the particles into one mesh of quads facing the given camera.
 * Play resets the cycle's clock, the emission debt and the burst flags, but leaves living
 * particles alone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr float GRAVITY = 9.81f;

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    const Time& t = engine().time();
    Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play(bool withChildren) {
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    burstDone_.assign(bursts.size(), false);
    if (withChildren) {
        // Children get false so that they don't walk their own subtrees again.
        for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    // playing_ stays true, so isPlaying() holds until the last particle dies.
    emitting_ = false;
    if (clear) particles_.clear();
    if (withChildren) {
        for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Stop(false, clear);
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) {
        for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Clear(false);
        }
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a particle is dropped, not postponed: the debt or burst it came from is already
    // spent.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Vec3 pos(0), dir(0, 0, 1);
    switch (shape) {
        case ParticleShape::Sphere:
            dir = Random::OnUnitSphere();
            pos = dir * (radius * Random::Value());
            break;
        case ParticleShape::Hemisphere:
            dir = Random::OnUnitSphere();
            dir.z = std::abs(dir.z);
            pos = dir * (radius * Random::Value());
            break;
        case ParticleShape::Cone: {
            Vec2 disc = Random::InsideUnitCircle();
            pos = Vec3(disc * radius, 0);
            // Directions spread with the start point: the rim flies out at `angle`.
            float a = std::clamp(angle, 0.0f, 90.0f) * kDegToRad;
            // At angle 25 the rim leans by tan 25°, about 0.47, and a point halfway out by 0.23,
            // about 13 degrees off the axis.
            Vec2 lean = disc * std::tan(a);
            dir = glm::normalize(Vec3(lean, 1));
            break;
        }
        case ParticleShape::Circle: {
            Vec2 disc = Random::InsideUnitCircle();
            pos = Vec3(disc * radius, 0);
            float l = glm::length(disc);
            // A point at the centre has no outward direction, so it takes +x instead of dividing
            // by zero.
            Vec2 out = l > 1e-6f ? disc / l : Vec2(1, 0);
            dir = Vec3(out, 0);
            break;
        }
        case ParticleShape::Box:
            pos = Vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) *
                  boxSize;
            dir = {0, 0, 1};
            break;
    }
    Particle p;
    float speed = Random::Range(startSpeedMin, startSpeedMax);
    if (worldSpace) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.color = randomStartColor ? Lerp(startColor, startColor2, Random::Value()) : startColor;
    p.size = Random::Range(startSizeMin, startSizeMax);
    // The floor keeps age / lifetime in CollectDraws from dividing by zero.
    p.lifetime = std::max(1e-3f, Random::Range(startLifetimeMin, startLifetimeMax));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is out.
    Vec3 gravity(0, -GRAVITY * gravityModifier, 0);
    // Local particles store local velocities, so world-down is turned into the emitter's frame.
    if (!worldSpace) gravity = transform().InverseTransformDirection(gravity);
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The floor of 0 stops a long frame from
    // reversing it.
    float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to process it too. Removal is cheap,
            // but the order of particles_ changes.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    // Checked after the movement above, so particles already out live on once emission ends.
    if (!playing_ || !emitting_) return;

    float cycle = std::max(1e-3f, duration);
    float remaining = dt;
    // Steps through cycle ends so bursts of every cycle fire, even on long frames.
    while (remaining > 0 && emitting_) {
        float before = time_;
        // Stops at the cycle's end: with duration 1, no delay, time_ 0.9 and dt 0.3, the steps are
        // 0.1 and then 0.2 in the next cycle.
        float step = std::min(remaining, cycle + startDelay - time_);
        // time_ can already be past the end if duration was shortened during play; the rest is
        // then taken at once.
        if (step <= 0) step = remaining;
        time_ += step;
        remaining -= step;
        // Counts just the part of the step after the delay: going from 0.9 to 1.1 with a delay of
        // 1 gives 0.1.
        float active = std::max(0.0f, time_ - startDelay) - std::max(0.0f, before - startDelay);
        emitDebt_ += active * std::max(0.0f, rateOverTime);
        int whole = static_cast<int>(emitDebt_);
        // The fraction carries over, so low rates still emit: 10 per second at 0.016 s adds 0.16 a
        // frame, giving one particle on the seventh and leaving 0.12.
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        // bursts is public and may change size during play; the flags must match before they are
        // indexed.
        if (burstDone_.size() != bursts.size()) burstDone_.resize(bursts.size(), false);
        for (std::size_t b = 0; b < bursts.size(); ++b) {
            if (!burstDone_[b] && time_ - startDelay >= bursts[b].time) {
                burstDone_[b] = true;
                Emit(bursts[b].count);
            }
        }
        if (time_ - startDelay >= cycle) {
            if (looping) {
                // Restarting at startDelay rather than 0 means the delay is waited out once per
                // Play, not in each cycle.
                time_ = startDelay;
                burstDone_.assign(bursts.size(), false);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    mesh_.ClearForRebuild();
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& uv = mesh_.editUVs();
    auto& col = mesh_.editColors();
    auto& tri = mesh_.editTriangles(0);
    const Mat4& toWorld = transform().localToWorld();
    Vec3 right = context.cameraRight, up = context.cameraUp, normal = -context.cameraForward;
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        // With size 0.1 and endSize 3, a particle at half its life is 0.2 wide, so half is 0.1.
        float half = p.size * (1 + (endSize - 1) * life) * 0.5f;
        Color c = p.color;
        c.a *= 1 + (endAlpha - 1) * life;
        Vec3 at = worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
        // Taken before the insert, so k is the index of this quad's first corner. Corners, UVs and
        // triangles below rely on the same order: bottom left, top left, top right, bottom right.
        auto k = static_cast<std::uint32_t>(v.size());
        v.insert(v.end(), {at - right * half - up * half, at - right * half + up * half,
                           at + right * half + up * half, at + right * half - up * half});
        n.insert(n.end(), 4, normal);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        col.insert(col.end(), 4, c);
        tri.insert(tri.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
    DrawItem item;
    // The item points at mesh_, which the next call rebuilds. Its model stays identity because the
    // vertices are already in world space.
    item.mesh = &mesh_;
    item.material = material ? material.get() : Material::DefaultParticle().get();
    // The whole system is placed as one item by its centre; its particles are not sorted among
    // themselves.
    Place(item, context, mesh_.bounds().center);
    out.push_back(item);
}

}  // namespace engine
