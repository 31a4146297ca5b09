/*
 * Bends a mesh into an arc by recomputing its vertices from a stored copy of the unbent ones, so
 * repeated angle changes do not add up. LateUpdate compares the current settings with those last
 * used and calls Apply when one differs. Apply has Capture take the copy once, then refreshes the
 * mesh extent and object scale that Deform reads, so both must be set before the vertex loop.
 */
#include "engine/fx/bend_deformer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/fx/box_mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {
namespace {

constexpr float MIN_ANGLE_DEGREES = 1e-4f;
constexpr int MAX_SEGMENTS = 256;

}  // namespace

// A false result leaves captured_ unset, so a filter or vertices that turn up later are still
// picked up by the next Apply. After the first success `segments` is no longer read.
bool BendDeformer::Capture() {
    if (captured_) return true;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) return false;
    if (segments > 1 && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0) {
        const Bounds b = filter->sharedMesh()->bounds();
        filter->SetMesh(CreateSlicedBoxMesh(b.size(), b.center, static_cast<int>(axis),
                                            std::min(segments, MAX_SEGMENTS)));
    }
    Mesh& mesh = filter->mesh();
    original_ = mesh.vertices();
    originalNormals_ = mesh.normals();
    if (original_.empty()) return false;
    captured_ = true;
    return true;
}

Vec3 BendDeformer::Deform(Vec3 p) const {
    if (std::abs(angle) < MIN_ANGLE_DEGREES || axis == towards) return p;
    const int a = static_cast<int>(axis);
    const int d = static_cast<int>(towards);
    float lo = lowerBound, hi = upperBound;
    if (lo == hi) {
        lo = meshLo_;
        hi = meshHi_;
    }
    if (hi < lo) std::swap(lo, hi);
    // Bent at the object's scale, so the arc is circular however the object is stretched.
    const Vec3 scale = scale_;
    p *= scale;
    lo *= scale[a];
    hi *= scale[a];
    const float length = hi - lo;
    const float theta = glm::radians(angle);
    if (a == d || length <= 0 || std::abs(angle) < MIN_ANGLE_DEGREES) return p / scale;
    const float s = p[a] - lo;  // distance along the axis from the fixed end
    if (s <= 0) return p / scale;
    // The neutral line (offset 0 toward `towards`) becomes an arc of radius r about (r, lo).
    const float r = length / theta;
    const float x = p[d];
    // Clamping s stops the turn at the upper bound. With length 2, angle 90, scale 1 and x 0, r is
    // about 1.273, and a point at s = 2 lands 1.273 along and 1.273 across.
    const float phi = theta * std::min(s, length) / length;
    float along = lo + (r - x) * std::sin(phi);
    float across = r - (r - x) * std::cos(phi);
    if (s > length) {
        const float rest = s - length;
        along += rest * std::cos(theta);
        across += rest * std::sin(theta);
    }
    p[a] = along;
    p[d] = across;
    return p / scale;
}

void BendDeformer::Apply() {
    if (axis == towards) {
        // Nothing is recorded as applied on this path, so LateUpdate comes back here each frame;
        // the flag keeps that to one log line.
        if (!invalidReported_)
            Log::Error("BendDeformer: " + name() + " bends along and toward the same axis");
        invalidReported_ = true;
        return;
    }
    if (!Capture()) return;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    Mesh& mesh = filter->mesh();
    const int a = static_cast<int>(axis);
    meshLo_ = meshHi_ = original_[0][a];
    for (const Vec3& v : original_) {
        meshLo_ = std::min(meshLo_, v[a]);
        meshHi_ = std::max(meshHi_, v[a]);
    }
    const Vec3 lossy = transform().lossyScale();
    // Deform divides by this scale, so a component near zero becomes 1. Dropping the sign keeps lo
    // from passing hi once both are scaled.
    for (int i = 0; i < 3; ++i) scale_[i] = std::abs(lossy[i]) > 1e-6f ? std::abs(lossy[i]) : 1.0f;
    std::vector<Vec3>& vertices = mesh.editVertices();
    if (vertices.size() != original_.size()) vertices.resize(original_.size());
    for (std::size_t i = 0; i < original_.size(); ++i) vertices[i] = Deform(original_[i]);
    // Recalculated normals may differ from the mesh's own, so the stored ones are put back when
    // there is no bend.
    if (std::abs(angle) < MIN_ANGLE_DEGREES && !originalNormals_.empty())
        mesh.editNormals() = originalNormals_;
    else
        mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    applied_ = true;
    appliedAngle_ = angle;
    appliedAxis_ = axis;
    appliedTowards_ = towards;
    appliedLower_ = lowerBound;
    appliedUpper_ = upperBound;
}

void BendDeformer::LateUpdate() {
    if (applied_ && angle == appliedAngle_ && axis == appliedAxis_ && towards == appliedTowards_ &&
        lowerBound == appliedLower_ && upperBound == appliedUpper_)
        return;
    Apply();
}

}  // namespace engine
