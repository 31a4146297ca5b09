/*
 * Breaks a body into pieces or cuts it in two, and hands its motion on to them. Start, or a
 * Demolish that comes first, calls Prepare, which fills prepared_ with inactive pieces; Demolish
 * moves them out of the source, wakes them and gives them velocity. SliceAt leaves prepared_ alone
 * and builds its two pieces on the spot. Both routes check and set demolished_, so a body breaks
 * at most once, and both end in Announce. The source's velocity is read before the source is
 * switched off, and the pieces go live after that.
 */
#include "engine/fx/fracturable.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace engine {
namespace {

// Below half a cell, so neighbouring cuts cannot cross: two inner cuts moved 0.45 towards each
// other still leave 0.1 of a cell between them.
constexpr float MAX_JITTER = 0.45f;
constexpr int MAX_CELLS_PER_AXIS = 16;

// The body's box in its object's local space: its box collider, else the box around its other
// primitive collider, else its mesh's bounds, else the unit cube.
void ShapeBox(const SceneObject& o, Vec3& centre, Vec3& size) {
    // Sizes here are without the object's scale; callers apply the transform themselves. A box
    // collider wins over the mesh, so grids and cuts follow the collider.
    if (auto* box = o.GetComponent<BoxCollider>()) {
        centre = box->center;
        size = box->size;
        return;
    }
    if (auto* capsule = o.GetComponent<CapsuleCollider>()) {
        centre = capsule->center;
        // The height runs along local y and counts as at least one diameter: radius 0.5 with
        // height 0.6 gives a box of 1 x 1 x 1.
        size = Vec3(2 * capsule->radius, std::max(capsule->height, 2 * capsule->radius), 2 * capsule->radius);
        return;
    }
    if (auto* sphere = o.GetComponent<SphereCollider>()) {
        centre = sphere->center;
        size = Vec3(2 * sphere->radius);
        return;
    }
    if (auto* filter = o.GetComponent<MeshFilter>();
        filter && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0) {
        centre = filter->sharedMesh()->bounds().center;
        size = filter->sharedMesh()->bounds().size();
        return;
    }
    centre = Vec3(0, 0, 0);
    size = Vec3(1, 1, 1);
}

// A renderer on `to` drawing `mesh` with the materials `from` draws now (its own copies included).
void CopyLook(const SceneObject& from, SceneObject& to, std::shared_ptr<const Mesh> mesh) {
    auto* source = from.GetComponent<MeshRenderer>();
    if (!source) return;
    auto* filter = to.AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::move(mesh));
    auto* renderer = to.AddComponent<MeshRenderer>();
    renderer->sharedMaterials = source->sharedMaterials;
    renderer->sortingOrder = source->sortingOrder;
    for (int i = 0; i < source->materialCount(); ++i) {
        if (!source->hasOwnMaterial(i)) continue;
        if (const Material* m = source->DrawnMaterial(i))
            renderer->SetMaterial(i, std::make_shared<Material>(*m));
    }
}

// Own material copies of `from` put into the renderer of a fragment made before they existed.
void RefreshOwnMaterials(const SceneObject& from, SceneObject& to) {
    // Grid pieces are usually made at start, so a material the source got for itself later would
    // be missing from them; Demolish calls this just before they appear.
    auto* source = from.GetComponent<MeshRenderer>();
    auto* target = to.GetComponent<MeshRenderer>();
    if (!source || !target) return;
    for (int i = 0; i < source->materialCount(); ++i) {
        if (!source->hasOwnMaterial(i)) continue;
        if (const Material* m = source->DrawnMaterial(i))
            target->SetMaterial(i, std::make_shared<Material>(*m));
    }
}

// A body for a piece of `source` holding `fraction` of its volume.
Body* AddPieceBody(SceneObject& piece, const Body* source, float fraction) {
    auto* b = piece.AddComponent<Body>();
    if (source) {
        // The floor keeps a sliver from ending up with almost no mass. A 2 kg source and a
        // fraction of 0.25 give 0.5 kg.
        b->mass = std::max(1e-3f, source->mass * fraction);
        b->drag = source->drag;
        b->angularDrag = source->angularDrag;
        b->constraints = source->constraints;
        b->interpolate = source->interpolate;
        b->continuousCollision = source->continuousCollision;
        b->maxAngularVelocity = source->maxAngularVelocity;
    } else {
        // Without a source body the whole counts as mass 1, so a twelfth weighs about 0.083.
        b->mass = std::max(1e-3f, fraction);
    }
    return b;
}

// AddPieceBody does not copy gravity; the piece's own Fracturable applies it from the value set
// here. With canDemolish false its Prepare returns at once, so a fragment builds no fragments of
// its own. SliceAt does not look at canDemolish, so a piece can still be sliced.
Fracturable* AddPieceFracture(SceneObject& piece, const Fracturable& source, FractureSimulation simulation) {
    auto* f = piece.AddComponent<Fracturable>();
    f->canDemolish = false;
    f->simulation = simulation;
    f->useGravity = source.useGravity;
    f->sliceAxis = source.sliceAxis;
    f->pushSpeed = source.pushSpeed;
    return f;
}

// Cut positions from lo to hi in n cells, the inner ones shifted by up to jitter of a cell.
std::vector<float> Cuts(float lo, float hi, int n, float jitter) {
    std::vector<float> cuts(static_cast<std::size_t>(n) + 1);
    const float cell = (hi - lo) / static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
        float c = lo + cell * static_cast<float>(i);
        // The outer cuts stay put, so the pieces end flush with the box. From -0.5 to 0.5 in 4
        // cells the cell is 0.25, and jitter 0.3 moves an inner cut by at most 0.075.
        if (i > 0 && i < n && jitter > 0) c += Random::Range(-jitter, jitter) * cell;
        cuts[static_cast<std::size_t>(i)] = c;
    }
    // lo + cell * n can miss hi by a rounding error.
    cuts.back() = hi;
    return cuts;
}

}  // namespace

FractureEvents& FractureEvents::Of(Engine& engine) {
    return engine.Get<FractureEvents>();
}

Body* Fracturable::body() const {
    return GetComponent<Body>();
}

void Fracturable::Awake() {
    ApplyBodySettings();
}

void Fracturable::Start() {
    ApplyBodySettings();  // fields set in code after the component was added
    Prepare();
}

void Fracturable::ApplyBodySettings() {
    if (Body* b = body()) {
        b->SetKinematic(simulation == FractureSimulation::Kinematic);
        b->SetUseGravity(useGravity);
    }
}

// The field is kept in step with the body because Start applies it again and SliceAt hands it on
// to both pieces.
void Fracturable::SetSimulation(FractureSimulation type) {
    simulation = type;
    if (Body* b = body()) b->SetKinematic(type == FractureSimulation::Kinematic);
}

void Fracturable::SetUseGravity(bool use) {
    useGravity = use;
    if (Body* b = body()) b->SetUseGravity(use);
}

void Fracturable::Prepare() {
    // The flag is set before the work, so the later call from Demolish does not add a second set
    // of pieces.
    if (preparedDone_ || !canDemolish || demolished_) return;
    preparedDone_ = true;
    if (fragmentRoot) {
        // Authored pieces: every child of the root, kept inactive until the break.
        std::vector<SceneObject*> pieces;
        for (Transform* child : fragmentRoot->transform().children()) pieces.push_back(&child->object());
        const Body* source = body();
        // Authored pieces share the mass equally whatever their size: 4 pieces get a quarter each.
        // A root without children leaves prepared_ empty, and a demolition then yields no
        // fragments.
        const float fraction = pieces.empty() ? 1.0f : 1.0f / static_cast<float>(pieces.size());
        for (SceneObject* piece : pieces) {
            piece->SetActive(false);
            if (!piece->GetComponent<Body>()) AddPieceBody(*piece, source, fraction);
            if (!piece->GetComponent<Fracturable>())
                AddPieceFracture(*piece, *this, FractureSimulation::Dynamic);
            prepared_.emplace_back(piece);
        }
        return;
    }
    GenerateGrid();
}

void Fracturable::GenerateGrid() {
    const int nx = std::clamp(cellsX, 1, MAX_CELLS_PER_AXIS);
    const int ny = std::clamp(cellsY, 1, MAX_CELLS_PER_AXIS);
    const int nz = std::clamp(cellsZ, 1, MAX_CELLS_PER_AXIS);
    const float j = std::clamp(jitter, 0.0f, MAX_JITTER);
    Vec3 centre, size;
    ShapeBox(object(), centre, size);
    const Vec3 lo = centre - size * 0.5f;
    const Vec3 hi = centre + size * 0.5f;
    // The floor avoids dividing by zero for a flat box. Cell and box are both measured in local
    // space, so the object's scale cancels out of the mass share.
    const float volume = std::max(1e-9f, size.x * size.y * size.z);
    const Body* source = body();
    auto cube = PrimitiveMesh(PrimitiveType::Cube);

    SceneObject* holder = engine().CreateObject(name() + "_Fragments", &object());
    holder->SetActive(false);  // pieces stay out of the world and out of sight until the break
    int index = 0;
    // Slabs along x; each slab has its own y cuts, each column its own z cuts: the cells tile the box.
    const std::vector<float> xs = Cuts(lo.x, hi.x, nx, j);
    for (int ix = 0; ix < nx; ++ix) {
        const std::vector<float> ys = Cuts(lo.y, hi.y, ny, j);
        for (int iy = 0; iy < ny; ++iy) {
            const std::vector<float> zs = Cuts(lo.z, hi.z, nz, j);
            for (int iz = 0; iz < nz; ++iz) {
                const Vec3 a(xs[static_cast<std::size_t>(ix)], ys[static_cast<std::size_t>(iy)],
                             zs[static_cast<std::size_t>(iz)]);
                const Vec3 b(xs[static_cast<std::size_t>(ix) + 1], ys[static_cast<std::size_t>(iy) + 1],
                             zs[static_cast<std::size_t>(iz) + 1]);
                const Vec3 cell = b - a;
                SceneObject* piece =
                    engine().CreateObject(name() + "_Fragment" + std::to_string(index++), holder);
                // The holder being inactive is not enough: Demolish takes the piece out of the
                // holder before it is ready to go live.
                piece->SetActive(false);
                piece->SetTag(object().tag());
                piece->SetLayer(object().layer());
                piece->transform().SetLocalPosition((a + b) * 0.5f);
                // The piece is a cube scaled to its cell, whatever shape the source's mesh has.
                piece->transform().SetLocalScale(cell);
                CopyLook(object(), *piece, cube);
                AddPieceBody(*piece, source, cell.x * cell.y * cell.z / volume);
                piece->AddComponent<BoxCollider>();
                AddPieceFracture(*piece, *this, FractureSimulation::Dynamic);
                prepared_.emplace_back(piece);
            }
        }
    }
}

bool Fracturable::Demolish() {
    if (demolished_ || !canDemolish) return false;
    // Covers a demolition before Start. It has to come before demolished_ is set, because Prepare
    // does nothing on a broken body.
    Prepare();
    demolished_ = true;

    Body* source = body();
    const Vec3 v = source ? source->velocity() : Vec3(0, 0, 0);
    const Vec3 w = source ? source->angularVelocity() : Vec3(0, 0, 0);
    const Vec3 com = source ? source->worldCenterOfMass() : transform().position();
    Vec3 boxCentre, boxSize;
    ShapeBox(object(), boxCentre, boxSize);
    const Vec3 centre = transform().TransformPoint(boxCentre);
    Transform* parent = transform().parent();

    // The source leaves the world before its pieces join it.
    object().SetActive(false);
    fragments_.clear();
    for (Ref<SceneObject>& ref : prepared_) {
        SceneObject* piece = ref.get();
        if (!piece) continue;
        // The piece has to leave the inactive source to be active itself; it keeps its world pose.
        piece->transform().SetParent(parent, true);
        if (!fragmentRoot) RefreshOwnMaterials(object(), *piece);
        auto* fracture = piece->GetComponent<Fracturable>();
        // Set before the piece wakes: its Start copies this field to the body, and Kinematic would
        // freeze the piece again.
        if (fracture) fracture->simulation = FractureSimulation::Dynamic;
        piece->SetActive(true);
        if (Body* b = piece->GetComponent<Body>()) {
            b->SetKinematic(false);
            const Vec3 p = b->worldCenterOfMass();
            Vec3 out = p - centre;
            const float len = glm::length(out);
            // A piece right at the middle, such as the centre cell of a 3 x 3 x 1 grid without
            // jitter, has no outward direction and goes up instead.
            out = len > 1e-5f ? out / len : kUp;
            // The velocity of that point of the turning body, plus the push. With v = 0, w = (0,
            // 0, 2), a piece 1 m along x from both centres and pushSpeed 1, the cross product is
            // (0, 2, 0) and the result (1, 2, 0).
            b->SetVelocity(v + glm::cross(w, p - com) + out * pushSpeed);
            b->SetAngularVelocity(w);
        }
        if (fracture) fragments_.emplace_back(fracture);
    }
    prepared_.clear();
    // Comes last, so handlers find the pieces active and fragments() filled.
    Announce();
    return true;
}

bool Fracturable::SliceAt(Vec3 point, const SliceBlade* blade) {
    if (demolished_) return false;
    const int a = static_cast<int>(sliceAxis);
    Vec3 boxCentre, boxSize;
    ShapeBox(object(), boxCentre, boxSize);
    const float lo = boxCentre[a] - boxSize[a] * 0.5f;
    const float hi = boxCentre[a] + boxSize[a] * 0.5f;
    const float scale = std::abs(transform().lossyScale()[a]);
    // The minimum is a world length, hence the scale; without a blade it is 1% of the body, 0.024
    // for a length of 2.4.
    const float minWorld = blade ? std::max(0.0f, blade->minPieceLength) : 0.01f * (hi - lo) * scale;
    // A scale of almost zero makes the minimum the whole length, which the next test rejects.
    const float minLocal = scale > 1e-6f ? minWorld / scale : hi - lo;
    // Past this test lo + minLocal is below hi - minLocal, as std::clamp needs. demolished_ is not
    // set yet, so a refused cut leaves the body whole.
    if (hi - lo <= 2 * minLocal || hi - lo <= 1e-6f) {
        Log::Warning("Fracturable: " + name() + " is too short to slice");
        return false;
    }
    const float cut = std::clamp(transform().InverseTransformPoint(point)[a], lo + minLocal, hi - minLocal);
    demolished_ = true;

    Body* source = body();
    const Vec3 v = source ? source->velocity() : Vec3(0, 0, 0);
    const Vec3 w = source ? source->angularVelocity() : Vec3(0, 0, 0);
    const Vec3 com = source ? source->worldCenterOfMass() : transform().position();
    auto* filter = GetComponent<MeshFilter>();
    std::shared_ptr<const Mesh> mesh = PrimitiveMesh(PrimitiveType::Cube);
    if (filter && filter->sharedMesh())
        mesh = std::shared_ptr<const Mesh>(std::make_shared<Mesh>(*filter->sharedMesh()));
    Transform* parent = transform().parent();

    std::vector<SceneObject*> pieces;
    const float ranges[2][2] = {{lo, cut}, {cut, hi}};
    for (int k = 0; k < 2; ++k) {
        // The piece is the source stretched along the axis by f and moved so [lo, hi] maps onto its range.
        const float f = (ranges[k][1] - ranges[k][0]) / (hi - lo);
        // Solves origin + f * lo = start of the range. Cutting [-0.5, 0.5] at -0.1 gives the lower
        // piece f = 0.4 and origin -0.5 + 0.2 = -0.3, so -0.5 stays put and 0.5 lands on -0.1.
        const float origin = ranges[k][0] - f * lo;
        // Created below the source so that position and scale can be given in its local space; the
        // piece then moves to the source's parent.
        SceneObject* piece = engine().CreateObject(name() + "_Slice" + std::to_string(k), &object());
        piece->SetActive(false);
        piece->SetTag(object().tag());
        piece->SetLayer(object().layer());
        Vec3 pos(0, 0, 0);
        pos[a] = origin;
        Vec3 stretch(1, 1, 1);
        stretch[a] = f;
        piece->transform().SetLocalPosition(pos);
        piece->transform().SetLocalScale(stretch);
        piece->transform().SetParent(parent, true);
        CopyLook(object(), *piece, mesh);
        Body* b = AddPieceBody(*piece, source, f);
        b->isKinematic = simulation == FractureSimulation::Kinematic;
        auto* box = piece->AddComponent<BoxCollider>();
        box->center = boxCentre;
        // The full box, not the cut one: the piece's scale already shortens it.
        box->size = boxSize;
        AddPieceFracture(*piece, *this, simulation);
        pieces.push_back(piece);
    }

    object().SetActive(false);
    fragments_.clear();
    for (SceneObject* piece : pieces) {
        piece->SetActive(true);
        // Pieces of a kinematic source stay where they are. A cut adds no outward push; dynamic
        // pieces just carry on the source's motion.
        if (Body* b = piece->GetComponent<Body>(); b && simulation == FractureSimulation::Dynamic) {
            b->SetVelocity(v + glm::cross(w, b->worldCenterOfMass() - com));
            b->SetAngularVelocity(w);
        }
        fragments_.emplace_back(piece->GetComponent<Fracturable>());
    }
    Announce();
    return true;
}

// The source is inactive by now but still exists, so its tag and position can be read and handlers
// can reach it through the event.
void Fracturable::Announce() {
    DemolitionEvent event;
    event.body = this;
    event.tag = object().tag();
    event.position = transform().position();
    event.fragments = fragments_;
    FractureEvents::Of(engine()).demolished.Emit(event);
}

}  // namespace engine
