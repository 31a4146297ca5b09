#pragma once
// MeshCollider: a collider from a triangle mesh. Convex uses the hull of the vertices; concave uses
// the triangles themselves and is for static colliders only: on a body it falls back to the hull (with
// a warning).
//
// The shape comes from the first of these that is set: the inline `vertices` and `triangles` (object
// space, three indices per triangle); the mesh `sharedMesh` (field "mesh": a mesh asset's path, or a
// mesh made by code, saved beside the template like a MeshFilter's); the MeshFilter on the same object
// (followed when its mesh changes). So `AddComponent<MeshCollider>(true)` on a part with a MeshFilter
// is a convex collider of that part's mesh, in one call.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"

class btTriangleMesh;

namespace engine {

class Mesh;
class MeshFilter;

class MeshCollider : public Collider {
public:
    MeshCollider();
    explicit MeshCollider(bool convex, std::shared_ptr<const Mesh> mesh = nullptr);
    ~MeshCollider() override;

    // ---- Fields
    bool convex = false;
    std::shared_ptr<const Mesh> sharedMesh;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    // Replaces the inline mesh. A malformed mesh (index count not a multiple of three, an index out of
    // range) is logged and gives no shape.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
    // Takes the shape from `mesh` (every sub-mesh's triangles); clears the inline mesh.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    void SetConvex(bool c);

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) override;
    float Volume(Vec3 scale) const override;

private:
    // The mesh the shape comes from when there is no inline mesh (the field's, else the filter's).
    const Mesh* SourceMesh() const;
    bool ValidInline() const;
    int revision_ = 0;
    bool warnedConcave_ = false;
    mutable Ref<MeshFilter> filter_;
    std::unique_ptr<btTriangleMesh> triangleData_;
};

}  // namespace engine
