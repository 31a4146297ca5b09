/*
 * Turns triangle data into a Bullet shape: a convex hull of the points, or a static triangle mesh
 * with its own search tree. Params, BuildShape and Volume pick their source the same way, inline
 * vertices first and SourceMesh otherwise, so the fingerprint, the shape and its weight describe
 * the same geometry. The setters store the new data and call ShapeChanged, which reaches the world
 * only while the collider is registered. Params is what shows that a rebuild is due, so anything
 * that alters the shape has to show up in it.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_util.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {
namespace {

// Hulls of more points than this are reduced to their hull's own vertices: a render mesh repeats each
// corner once per face, and the collision test walks every point.
constexpr int kHullPointsKept = 24;

std::unique_ptr<btCollisionShape> Hull(const std::vector<Vec3>& points, Vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The scale is baked into the points. Passing false puts off the bounds, which recalcLocalAabb
    // then computes once for the whole set.
    for (const Vec3& v : points) hull->addPoint(ToBt(v * scale), false);
    // A box with four corners on each of six faces has 24 points and stays as it is; a 25th point
    // triggers the reduction.
    if (hull->getNumPoints() > kHullPointsKept) hull->optimizeConvexHull();
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(bool c, std::shared_ptr<const Mesh> mesh)
    : convex(c), sharedMesh(std::move(mesh)) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Params holds only the sizes of the inline lists, so replacing 8 vertices with 8 others would
    // look unchanged without a new revision.
    ++revision_;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    // Inline vertices win over sharedMesh, so they must go or the new mesh would be ignored. A
    // null mesh falls through to the MeshFilter.
    vertices.clear();
    triangles.clear();
    sharedMesh = std::move(mesh);
    ++revision_;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool c) {
    convex = c;
    ShapeChanged();
}

const Mesh* MeshCollider::SourceMesh() const {
    if (sharedMesh) return sharedMesh.get();
    // Looked up on first need and again while the handle is empty, so a filter added after this
    // collider is still found.
    if (!filter_) filter_ = object().GetComponent<MeshFilter>();
    return filter_ ? filter_->sharedMesh() : nullptr;
}

Collider::ShapeParams MeshCollider::Params() const {
    ShapeParams p{
        {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), convex ? 1.0f : 0.0f, 0},
        revision_};
    // With inline vertices the source stays null, so edits to a shared mesh cause no rebuild.
    // Otherwise the version reveals a mesh changed in place behind the same pointer.
    if (vertices.empty()) {
        const Mesh* m = SourceMesh();
        p.source = m;
        p.sourceVersion = m ? m->version() : 0;
    }
    return p;
}

bool MeshCollider::ValidInline() const {
    if (triangles.size() % 3 != 0) {
        Log::Error("MeshCollider on " + name() + ": " + std::to_string(triangles.size()) +
                   " indices is not a whole number of triangles; no shape");
        return false;
    }
    const int count = static_cast<int>(vertices.size());
    // BuildShape casts these indices to unsigned and reads points with them unchecked, so negative
    // ones must be caught here too. An empty list passes and leads to a hull.
    for (int i : triangles) {
        if (i < 0 || i >= count) {
            Log::Error("MeshCollider on " + name() + ": index " + std::to_string(i) + " outside " +
                       std::to_string(count) + " vertices; no shape");
            return false;
        }
    }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale, bool partOfBody) {
    triangleData_.reset();
    const Mesh* mesh = vertices.empty() ? SourceMesh() : nullptr;
    if (vertices.empty() && (!mesh || mesh->vertices().empty())) return nullptr;
    if (!mesh && !ValidInline()) return nullptr;
    const std::vector<Vec3>& points = mesh ? mesh->vertices() : vertices;
    bool anyTriangle = !triangles.empty();
    if (mesh) {
        anyTriangle = false;
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            anyTriangle = anyTriangle || !mesh->triangles(s).empty();
    }
    bool useHull = convex || !anyTriangle;
    if (!useHull && partOfBody) {
        if (!warnedConcave_) {
            Log::Warning("MeshCollider on " + name() +
                         ": a concave mesh on a body is used as its convex hull");
            warnedConcave_ = true;
        }
        useHull = true;
    }
    if (useHull) return Hull(points, scale);
    triangleData_ = std::make_unique<btTriangleMesh>(true, false);
    auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
        triangleData_->addTriangle(ToBt(points[a] * scale), ToBt(points[b] * scale), ToBt(points[c] * scale),
                                   false);
    };
    if (mesh) {
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& list = mesh->triangles(s);  // in range: Mesh drops triangles that are not
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) add(list[i], list[i + 1], list[i + 2]);
        }
    } else {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            add(static_cast<std::size_t>(triangles[i]), static_cast<std::size_t>(triangles[i + 1]),
                static_cast<std::size_t>(triangles[i + 2]));
    }
    // A sub-mesh list of one or two indices counts as anyTriangle yet adds no triangle.
    if (triangleData_->getNumTriangles() == 0) {
        triangleData_.reset();
        return nullptr;
    }
    // Bullet keeps a pointer to the triangle data, not a copy, which is why triangleData_ is a
    // member and not a local.
    return std::make_unique<btBvhTriangleMeshShape>(triangleData_.get(), true, true);
}

float MeshCollider::Volume(Vec3 scale) const {
    const Mesh* mesh = vertices.empty() ? SourceMesh() : nullptr;
    const std::vector<Vec3>& points = mesh ? mesh->vertices() : vertices;
    if (points.empty()) return 0;
    // This is the volume of the bounding box, not of the mesh. The 1e-3 floor keeps flat meshes
    // from weighing nothing: a 2 by 2 plane gives 2 * 2 * 0.001 = 0.004.
    Vec3 lo = points[0] * scale, hi = lo;
    for (const Vec3& v : points) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    Vec3 d = hi - lo;
    return std::max(d.x, 1e-3f) * std::max(d.y, 1e-3f) * std::max(d.z, 1e-3f);
}

}  // namespace engine
