// Microseconds per fixed step (the Time column) of a world of 200 bodies (boxes and spheres) dropped into a
// concave outline, through the engine's physics world and through bare Bullet stepping the same world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kBodies = 200;
constexpr float kDt = engine::Time::kFixedStep;

// An open-topped box outline of 10 x 10 m, as triangles.
void Outline(std::vector<engine::Vec3>& v, std::vector<int>& t) {
    const float h = 5, w = 5;
    v = {{-w, 0, -w}, {w, 0, -w}, {w, 0, w}, {-w, 0, w}, {-w, h, -w}, {w, h, -w}, {w, h, w}, {-w, h, w}};
    t = {0, 2, 1, 0, 3, 2,  // floor
         0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
}

engine::Vec3 Spot(int i) {
    return {static_cast<float>(i % 8) - 3.5f, 1.0f + static_cast<float>(i / 64) * 1.2f,
            static_cast<float>((i / 8) % 8) - 3.5f};
}

void BM_EngineStep(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e;
    auto& world = e.Get<engine::PhysicsWorld>();
    std::vector<engine::Vec3> v;
    std::vector<int> t;
    Outline(v, t);
    e.CreateObject("Outline")->AddComponent<engine::MeshCollider>()->SetMesh(v, t);
    for (int i = 0; i < kBodies; ++i) {
        engine::SceneObject* o = e.CreateObject("Body");
        o->transform().SetPosition(Spot(i));
        o->AddComponent<engine::Body>();
        if (i % 2)
            o->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        else
            o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    }
    for (int i = 0; i < 50; ++i) world.OnFixedStep(e, kDt);  // let the pile form
    for (auto _ : state) world.OnFixedStep(e, kDt);
    state.counters["pairs"] = static_cast<double>(world.contactPairCount());
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<engine::Vec3> v;
    std::vector<int> t;
    Outline(v, t);
    btTriangleMesh mesh;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        auto p = [&](int k) { return btVector3(v[k].x, v[k].y, v[k].z); };
        mesh.addTriangle(p(t[i]), p(t[i + 1]), p(t[i + 2]));
    }
    btBvhTriangleMeshShape outline(&mesh, true);
    btCollisionObject ground;
    ground.setCollisionShape(&outline);
    world.addCollisionObject(&ground);
    btSphereShape sphere(0.3f);
    btBoxShape box(btVector3(0.3f, 0.3f, 0.3f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&box) : &sphere;
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        const engine::Vec3 s = Spot(i);
        info.m_startWorldTransform.setOrigin(btVector3(s.x, s.y, s.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < 50; ++i) world.stepSimulation(kDt, 0, kDt);
    for (auto _ : state) world.stepSimulation(kDt, 0, kDt);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
