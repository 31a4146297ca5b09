#pragma once
// Mesh: triangles on the CPU side, uploaded by the GPU backend when its version changes. Winding is
// clockwise seen from the front (left-handed frame). Each sub-mesh is an index list drawn with the
// material of the same slot of its renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool Contains(Vec3 p) const;
};

class Mesh;

// A coarser version of a mesh, drawn in its place while the mesh spans at most `maxPixels` on screen
// (its longest side).
struct MeshDetail {
    float maxPixels = 0;
    std::shared_ptr<const Mesh> mesh;
};

// Whatever the GPU backend keeps for a mesh or an image; freed with its owner.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

class Mesh {
public:
    std::string name;

    void Clear();
    // Empties every array but keeps their capacity and the sub-mesh slots, for meshes rebuilt each frame
    // (particles, text, ribbons) so that rebuilding allocates nothing once they have grown.
    void ClearForRebuild();
    // Arrays of one vertex each; normals, uvs and colours may be empty (defaults: computed on upload as
    // up, zero and white).
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUVs(std::vector<Vec2> uvs);
    void SetColors(std::vector<Color> colors);
    // Indices of sub-mesh `subMesh` (three per triangle); grows the sub-mesh count as needed.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    void SetSubMeshCount(int count);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Flat-shading-free smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Editing in place for meshes rebuilt every frame (lines, particles, text): fill the arrays, then
    // call RecalculateBounds (cameras leave out meshes whose bounds they cannot see) and MarkChanged.
    // Indices of every sub-mesh live in `subMeshes`.
    std::vector<Vec3>& editVertices() {
        details_.clear();
        return vertices_;
    }
    std::vector<Vec3>& editNormals() {
        details_.clear();
        return normals_;
    }
    std::vector<Vec2>& editUVs() {
        details_.clear();
        return uvs_;
    }
    std::vector<Color>& editColors() {
        details_.clear();
        return colors_;
    }
    std::vector<std::uint32_t>& editTriangles(int subMesh = 0);
    void MarkChanged() { ++version_; }

    // ---- Level of detail (the built-in round primitives have it). Coarser versions by the size the
    // mesh is drawn at; any edit of the mesh drops them, since they no longer show the same shape.
    void SetLowerDetails(std::vector<MeshDetail> levels);
    const std::vector<MeshDetail>& lowerDetails() const { return details_; }
    // What to draw when the mesh spans `pixels` on screen: the coarsest level that still serves at
    // that size, else the mesh itself (also for a size that is not a number).
    const Mesh& ForScreenSize(float pixels) const;

    std::uint64_t version() const { return version_; }
    // Backend state; the backend re-uploads when `gpuVersion` differs from version().
    mutable std::shared_ptr<GpuResource> gpu;
    mutable std::uint64_t gpuVersion = ~0ull;

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::vector<MeshDetail> details_;  // by maxPixels, smallest first
    std::uint64_t version_ = 1;
};

}  // namespace engine
