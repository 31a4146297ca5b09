#pragma once
// Fracturable: a body that breaks. Demolish() swaps it for prepared fragments; SliceAt() cuts a long
// body (a rope) in two across its axis. Either way the source is hidden, the pieces become bodies of
// their own (each a Fracturable that cannot be demolished again), and one demolition event goes out on
// the engine-wide FractureEvents signal.
//
// Fragments are prepared once, before the first frame of the body (or on demand): the children of
// `fragmentRoot` when the template authors them (each should carry a collider; a Body is added when it
// has none), otherwise a grid of `cellsX` x `cellsY` x `cellsZ` boxes that tile the body's box (its box
// collider, else its mesh's bounds) exactly, with the inner cuts shifted at random by up to `jitter`
// of a cell. Prepared fragments wait inactive below the body.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"

namespace engine {

class Body;
class Engine;
class Fracturable;
class SliceBlade;

// How the body moves before it breaks. Kinematic bodies stay where their transform puts them.
enum class FractureSimulation { Dynamic = 0, Kinematic = 1 };

// A local axis of an object.
enum class LocalAxis { X = 0, Y = 1, Z = 2 };

// One demolition or slice. `body` is the source (hidden, not destroyed); its tag and position are
// copied as they were at the break.
struct DemolitionEvent {
    Ref<Fracturable> body;
    std::string tag;
    Vec3 position{0, 0, 0};
    std::vector<Ref<Fracturable>> fragments;
};

// Engine-wide: one event per demolition or slice, whoever caused it. Subscribe with
// `FractureEvents::Of(engine).demolished.Connect(owner, handler)` so the subscription ends with its owner.
class FractureEvents : public Service {
public:
    static FractureEvents& Of(Engine& engine);
    Signal<const DemolitionEvent&> demolished;
};

// The body's kinematic flag and gravity follow `simulation` and `useGravity` (applied when the component
// wakes and again when it starts, and by the setters).
class Fracturable : public Component {
public:
    // ---- Fields
    FractureSimulation simulation = FractureSimulation::Dynamic;
    bool useGravity = true;         // this body's gravity; fragments start with the source's value
    bool canDemolish = true;        // false on fragments
    Ref<SceneObject> fragmentRoot;  // authored fragments: its children; none: a generated grid
    int cellsX = 3;
    int cellsY = 3;
    int cellsZ = 1;
    float jitter = 0.3f;                 // 0 .. 0.45 of a cell
    float pushSpeed = 1.0f;              // outward speed (m/s) added to each fragment at a demolition
    LocalAxis sliceAxis = LocalAxis::Y;  // the long axis that SliceAt cuts across

    // ---- Operations
    // Breaks the body into its fragments: the source is hidden; the fragments are placed where they were
    // in it, made dynamic with its velocity (and spin) plus `pushSpeed` outwards, listed in
    // fragments(), and announced. False (and nothing happens) when already broken or not demolishable.
    bool Demolish();
    // Cuts the body in two across `sliceAxis` at the point nearest to `point` (kept at least the blade's
    // minimum piece length from either end). The pieces keep the source's simulation type and velocity.
    // False when already broken or too short to cut.
    bool SliceAt(Vec3 point, const SliceBlade* blade = nullptr);
    void SetSimulation(FractureSimulation type);
    void SetDynamic() { SetSimulation(FractureSimulation::Dynamic); }
    void SetUseGravity(bool use);

    bool demolished() const { return demolished_; }
    const std::vector<Ref<Fracturable>>& fragments() const { return fragments_; }
    // The prepared fragments still waiting (before a demolition).
    std::size_t preparedCount() const { return prepared_.size(); }
    Body* body() const;

    // Prepares the fragments now if that has not happened yet.
    void Prepare();

    void Awake() override;
    void Start() override;

private:
    void ApplyBodySettings();
    void GenerateGrid();
    void Announce();

    bool demolished_ = false;
    bool preparedDone_ = false;
    std::vector<Ref<SceneObject>> prepared_;
    std::vector<Ref<Fracturable>> fragments_;
};

// A cutting edge for SliceAt. Its object is placed at the cut by the caller.
class SliceBlade : public Component {
public:
    float minPieceLength = 0.05f;  // neither piece of a cut is shorter than this (m, in the body's units)
};

}  // namespace engine
