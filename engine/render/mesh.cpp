/*
 * Keeps a mesh's vertex arrays, index lists and bounds in step while they are replaced, and picks
 * the version to draw at a given size. The array setters drop the coarser levels, which no longer
 * match, and raise the version that tells the backend to upload again. Handing out a list through
 * editTriangles drops the levels but leaves the version alone, so the caller ends such an edit
 * with MarkChanged. Vertices go in before triangles, because SetTriangles checks indices against
 * the vertices present at that moment.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::Contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Mesh::Clear() {
    details_.clear();
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::ClearForRebuild() {
    details_.clear();
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    // Clearing each list rather than subMeshes_ itself keeps the slots and the memory they own.
    for (auto& sub : subMeshes_) sub.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    details_.clear();
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    details_.clear();
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uvs) {
    details_.clear();
    uvs_ = std::move(uvs);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    details_.clear();
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    details_.clear();
    // Setting sub-mesh 2 on a mesh with none also creates slots 0 and 1, as empty lists.
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    // Indices past the vertex array would read outside the buffers on the GPU: drop those triangles.
    std::size_t n = indices.size() - indices.size() % 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(n);
    for (std::size_t i = 0; i < n; i += 3) {
        if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() &&
            indices[i + 2] < vertices_.size()) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(kept);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    details_.clear();
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, count)));
    ++version_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    static const std::vector<std::uint32_t> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// A negative index is treated as slot 0. A later call that resizes the sub-mesh list can
// invalidate the returned reference.
std::vector<std::uint32_t>& Mesh::editTriangles(int subMesh) {
    details_.clear();
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(std::max(0, subMesh)) + 1);
    return subMeshes_[static_cast<std::size_t>(std::max(0, subMesh))];
}

void Mesh::RecalculateNormals() {
    details_.clear();
    normals_.assign(vertices_.size(), Vec3(0));
    for (auto& sub : subMeshes_) {
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outwards.
            Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product's length is twice the triangle's area, so adding it unscaled lets
            // large triangles weigh more.
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (auto& n : normals_) {
        float len = glm::length(n);
        // A vertex in no triangle, or only in degenerate ones, sums to zero and gets up instead of
        // a division by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::SetLowerDetails(std::vector<MeshDetail> levels) {
    // Written as !(x > 0) so that a NaN limit is dropped too.
    std::erase_if(levels, [](const MeshDetail& d) { return !d.mesh || !(d.maxPixels > 0); });
    std::stable_sort(levels.begin(), levels.end(),
                     [](const MeshDetail& a, const MeshDetail& b) { return a.maxPixels < b.maxPixels; });
    details_ = std::move(levels);
}

// With levels at 50 and 200 pixels, 120 skips the first and returns the second, while 300 returns
// this mesh. This relies on the ascending order made by SetLowerDetails.
const Mesh& Mesh::ForScreenSize(float pixels) const {
    for (const MeshDetail& d : details_) {
        if (pixels <= d.maxPixels) return *d.mesh;
    }
    return *this;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
