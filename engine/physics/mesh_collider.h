#pragma once
// MeshCollider: a collider from a run-time triangle mesh (vertices in the object's local space, three
// indices per triangle). Convex uses the hull of the vertices; concave uses the triangles themselves
// and is for static colliders only: on a body it falls back to the hull (with a warning).
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    bool convex = false;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    // Replaces the mesh. A malformed mesh (index count not a multiple of three, an index out of
    // range) is logged and gives no shape.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
    void SetConvex(bool c);

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) override;
    float Volume(Vec3 scale) const override;

private:
    bool Valid() const;
    int revision_ = 0;
    bool warnedConcave_ = false;
    std::unique_ptr<btTriangleMesh> triangleData_;
};

}  // namespace engine
