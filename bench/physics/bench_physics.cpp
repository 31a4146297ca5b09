// The physics world against bare Bullet stepping the same world, side by side in one run, and the cost of
// sleeping bodies against moving ones.
//
// The same world: 200 boxes and spheres in a concave open-topped outline, stirred by a kinematic paddle,
// and the same pile once it has come to rest. The bare world does what the engine's does around each
// step: the drag law v <- v * max(0, 1 - drag * dt) and the angular speed limit on every awake body, a
// compound wrapper around the static outline, per-body gravity, a broadphase filter that rejects static
// pairs and reads a layer matrix, and the same sleeping thresholds. Both are timed after the pile has
// settled (the first seconds of the drop are not measured).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBodies = 200;
constexpr float kDt = engine::Time::kFixedStep;
constexpr int kSettleSteps = 400;  // 8 s: the drop is over and resting bodies have gone to sleep
constexpr int kRounds = 7;
constexpr int kStepsPerRound = 150;
constexpr double kBudgetRatio = 1.3;  // the engine's step at most 1.3x the bare world's
constexpr float kDrag = 0.5f, kAngularDrag = 0.05f, kMaxAngularVelocity = 7;
constexpr float kSleepLinearSpeed = 0.2f, kSleepAngularSpeed = 0.3f;
constexpr int kFragments = 2000;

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

// Where the paddle is at step `n`: a slow circle through the lower part of the pile.
engine::Vec3 Paddle(long n) {
    const float a = static_cast<float>(n) * kDt * 1.5f;
    return {2.5f * std::cos(a), 0.6f, 2.5f * std::sin(a)};
}

// One world behind a common face, so both are timed by the same loop.
struct World {
    virtual ~World() = default;
    virtual void Step(bool stir) = 0;
    virtual int Asleep() const = 0;
};

class EngineWorld : public World {
public:
    EngineWorld() {
        std::vector<engine::Vec3> v;
        std::vector<int> t;
        Outline(v, t);
        e_.CreateObject("Outline")->AddComponent<engine::MeshCollider>()->SetMesh(v, t);
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject* o = e_.CreateObject("Body");
            o->transform().SetPosition(Spot(i));
            bodies_.push_back(o->AddComponent<engine::Body>());
            if (i % 2)
                o->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            else
                o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        }
        paddle_ = e_.CreateObject("Paddle");
        paddle_->transform().SetPosition(Paddle(0));
        paddle_->AddComponent<engine::Body>()->SetKinematic(true);
        paddle_->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 0.4f});
        for (int i = 0; i < kSettleSteps; ++i) world_.OnFixedStep(e_, kDt);
    }
    int Asleep() const override {
        int n = 0;
        for (const engine::Body* b : bodies_) n += b->isSleeping() ? 1 : 0;
        return n;
    }
    void Step(bool stir) override {
        if (stir) paddle_->transform().SetPosition(Paddle(++n_));
        world_.OnFixedStep(e_, kDt);
    }

private:
    engine::Engine e_;
    engine::PhysicsWorld& world_ = e_.Get<engine::PhysicsWorld>();
    engine::SceneObject* paddle_ = nullptr;
    std::vector<engine::Body*> bodies_;
    long n_ = 0;
};

// Rejects static pairs and reads the layer matrix, as the engine's broadphase filter does.
struct BareFilter : btOverlapFilterCallback {
    std::array<std::uint32_t, 32> matrix{};
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
        const int l0 = o0->getUserIndex2() & 31, l1 = o1->getUserIndex2() & 31;
        return (matrix[static_cast<std::size_t>(l0)] >> l1) & 1u;
    }
};

class BareWorld : public World {
public:
    BareWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, 0, 0));
        filter_.matrix.fill(0xFFFFFFFFu);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        std::vector<engine::Vec3> v;
        std::vector<int> t;
        Outline(v, t);
        for (std::size_t i = 0; i < t.size(); i += 3) {
            auto p = [&](int k) {
                const engine::Vec3& q = v[static_cast<std::size_t>(k)];
                return btVector3(q.x, q.y, q.z);
            };
            mesh_.addTriangle(p(t[i]), p(t[i + 1]), p(t[i + 2]));
        }
        outline_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true, true);
        btTransform id;
        id.setIdentity();
        wrapper_.addChildShape(id, outline_.get());  // static colliders sit in a compound of their own
        ground_.setCollisionShape(&wrapper_);
        ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground_.setActivationState(DISABLE_DEACTIVATION);
        world_.addCollisionObject(&ground_);
        for (int i = 0; i < kBodies; ++i) {
            btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&box_) : &sphere_;
            Add(shape, 1, Spot(i), false);
        }
        paddle_ = Add(&paddleShape_, 0, Paddle(0), true);
        for (int i = 0; i < kSettleSteps; ++i) Step(false);
    }
    ~BareWorld() override {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&ground_);
    }
    int Asleep() const override {
        int n = 0;
        for (const auto& b : bodies_) n += !b->isStaticOrKinematicObject() && !b->isActive() ? 1 : 0;
        return n;
    }
    void Step(bool stir) override {
        if (stir) {
            btTransform pose;
            pose.setIdentity();
            const engine::Vec3 p = Paddle(++n_);
            pose.setOrigin(btVector3(p.x, p.y, p.z));
            paddle_->setWorldTransform(pose);
        }
        for (auto& b : bodies_) {
            if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
            b->setAngularVelocity(Limit(b->getAngularVelocity()));
        }
        world_.stepSimulation(kDt, 0, kDt);
        for (auto& b : bodies_) {
            if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
            b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1 - kDrag * kDt));
            b->setAngularVelocity(Limit(b->getAngularVelocity() * std::max(0.0f, 1 - kAngularDrag * kDt)));
        }
    }

private:
    static btVector3 Limit(btVector3 w) {
        const btScalar speed = w.length();
        return speed > kMaxAngularVelocity ? w * (kMaxAngularVelocity / speed) : w;
    }
    btRigidBody* Add(btCollisionShape* shape, float mass, engine::Vec3 at, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_linearSleepingThreshold = kSleepLinearSpeed;
        info.m_angularSleepingThreshold = kSleepAngularSpeed;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies_.back().get();
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (kinematic) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        world_.addRigidBody(b);
        b->setGravity(kinematic ? btVector3(0, 0, 0) : btVector3(0, -9.81f, 0));
        return b;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    BareFilter filter_;
    btTriangleMesh mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> outline_;
    btCompoundShape wrapper_{true, 1};
    btCollisionObject ground_;
    btSphereShape sphere_{0.3f};
    btBoxShape box_{btVector3(0.3f, 0.3f, 0.3f)};
    btBoxShape paddleShape_{btVector3(1.5f, 0.5f, 0.2f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* paddle_ = nullptr;
    long n_ = 0;
};

struct Timing {
    std::vector<double> us;  // per step
    double Median() {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[us.size() / 2];
    }
    double P99() {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
};

void TimeRound(const std::function<void()>& step, Timing& into) {
    for (int i = 0; i < kStepsPerRound; ++i) {
        const auto t0 = Clock::now();
        step();
        into.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
}

// Rounds of the two alternate, so that a busy machine slows both alike.
void SideBySide(const char* what, World& engineWorld, World& bareWorld, bool stir) {
    Timing e, b;
    for (int r = 0; r < kRounds; ++r) {
        TimeRound([&] { engineWorld.Step(stir); }, e);
        TimeRound([&] { bareWorld.Step(stir); }, b);
    }
    const double em = e.Median(), bm = b.Median();
    std::printf(
        "physics, %s: engine %.1f us per step (p99 %.1f, %d asleep), bare Bullet %.1f us (p99 %.1f, %d "
        "asleep): "
        "%.2fx (budget %.1fx)\n",
        what, em, e.P99(), engineWorld.Asleep(), bm, b.P99(), bareWorld.Asleep(), bm > 0 ? em / bm : 0.0,
        kBudgetRatio);
}

// Small fragments spread over a wide floor, one per square metre, resting or kept sliding.
class Fragments {
public:
    Fragments() {
        engine::SceneObject* floor = e_.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kFragments))));
        for (int i = 0; i < kFragments; ++i) {
            engine::SceneObject* o = e_.CreateObject("Fragment");
            o->transform().SetPosition({static_cast<float>(i % side) - side / 2.0f, 0.1f,
                                        static_cast<float>(i / side) - side / 2.0f});
            bodies_.push_back(o->AddComponent<engine::Body>());
            o->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        }
        for (int i = 0; i < kSettleSteps; ++i) world_.OnFixedStep(e_, kDt);
    }
    int Asleep() const {
        int n = 0;
        for (const engine::Body* b : bodies_) n += b->isSleeping() ? 1 : 0;
        return n;
    }
    void Step(bool slide) {
        if (slide) {
            ++n_;
            for (std::size_t i = 0; i < bodies_.size(); ++i)
                bodies_[i]->SetVelocity({(i + static_cast<std::size_t>(n_ / 50)) % 2 ? 1.0f : -1.0f, 0, 0});
        }
        world_.OnFixedStep(e_, kDt);
    }

private:
    engine::Engine e_;
    engine::PhysicsWorld& world_ = e_.Get<engine::PhysicsWorld>();
    std::vector<engine::Body*> bodies_;
    long n_ = 0;
};

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    {
        EngineWorld engineWorld;
        BareWorld bareWorld;
        SideBySide("200 bodies in an outline, stirred by a kinematic paddle", engineWorld, bareWorld, true);
    }
    {
        EngineWorld engineWorld;
        BareWorld bareWorld;
        SideBySide("the same pile left to settle (spheres keep rolling)", engineWorld, bareWorld, false);
    }
    Fragments resting, moving;
    Timing r, m;
    for (int round = 0; round < kRounds; ++round) {
        TimeRound([&] { resting.Step(false); }, r);
        TimeRound([&] { moving.Step(true); }, m);
    }
    const double rm = r.Median(), mm = m.Median();
    std::printf(
        "sleeping: %d fragments at rest (%d asleep) %.1f us per step, %d sliding %.1f us: %.2fx the cost\n",
        kFragments, resting.Asleep(), rm, kFragments, mm, mm > 0 ? rm / mm : 0.0);
    return 0;
}
