#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_util.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++revision_;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool c) {
    convex = c;
    ShapeChanged();
}

Collider::ShapeParams MeshCollider::Params() const {
    return {
        {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), convex ? 1.0f : 0.0f, 0},
        revision_};
}

bool MeshCollider::Valid() const {
    if (vertices.empty()) return false;
    if (triangles.size() % 3 != 0) {
        Log::Error("MeshCollider on " + name() + ": " + std::to_string(triangles.size()) +
                   " indices is not a whole number of triangles; no shape");
        return false;
    }
    const int count = static_cast<int>(vertices.size());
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
    if (!Valid()) return nullptr;
    bool useHull = convex || triangles.empty();
    if (!useHull && partOfBody) {
        if (!warnedConcave_) {
            Log::Warning("MeshCollider on " + name() +
                         ": a concave mesh on a body is used as its convex hull");
            warnedConcave_ = true;
        }
        useHull = true;
    }
    if (useHull) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices) hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    triangleData_ = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec3 a = vertices[static_cast<std::size_t>(triangles[i])] * scale;
        Vec3 b = vertices[static_cast<std::size_t>(triangles[i + 1])] * scale;
        Vec3 c = vertices[static_cast<std::size_t>(triangles[i + 2])] * scale;
        triangleData_->addTriangle(ToBt(a), ToBt(b), ToBt(c), false);
    }
    if (triangleData_->getNumTriangles() == 0) {
        triangleData_.reset();
        return nullptr;
    }
    return std::make_unique<btBvhTriangleMeshShape>(triangleData_.get(), true, true);
}

float MeshCollider::Volume(Vec3 scale) const {
    if (vertices.empty()) return 0;
    Vec3 lo = vertices[0] * scale, hi = lo;
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    Vec3 d = hi - lo;
    return std::max(d.x, 1e-3f) * std::max(d.y, 1e-3f) * std::max(d.z, 1e-3f);
}

}  // namespace engine
