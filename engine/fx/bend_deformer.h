#pragma once
// BendDeformer: bows the mesh of its object's MeshFilter. The part of the mesh between `lowerBound` and
// `upperBound` along `axis` is bent into a circular arc turning `angle` degrees in total toward
// `towards` (away from it for negative angles); below the lower bound the mesh is untouched, above the
// upper bound it goes on straight along the arc's end tangent. Lengths along the axis are kept on the
// mesh's own axis line (offset 0 toward `towards`). The bend is made at the object's scale, so the arc
// stays circular on a stretched object. Vertices are always computed from the mesh as it was first
// seen, and normals are recalculated (angle 0 gives back the original mesh exactly).
//
// The mesh needs vertices along its length to bow: `segments` > 1 replaces it, when the deformer first
// runs, by its bounding box cut into that many slices along the axis.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fx/fracturable.h"

namespace engine {

class BendDeformer : public Component {
public:
    // ---- Fields
    float angle = 0;                   // degrees
    LocalAxis axis = LocalAxis::Y;     // the mesh's length runs along this axis
    LocalAxis towards = LocalAxis::X;  // positive angles bend toward +towards
    float lowerBound = 0;              // along `axis`, in mesh units; equal bounds: the mesh's extent
    float upperBound = 0;
    int segments = 0;

    void SetAngle(float degrees) { angle = degrees; }
    // Deforms now (otherwise it happens in the late update after a field changes).
    void Apply();

    // Where the bend puts a point of the original mesh (mesh units), as of the last Apply's scale.
    Vec3 Deform(Vec3 p) const;

    void Start() override { Apply(); }
    void LateUpdate() override;

private:
    bool Capture();

    bool captured_ = false;
    bool invalidReported_ = false;
    std::vector<Vec3> original_;
    std::vector<Vec3> originalNormals_;
    Vec3 scale_{1, 1, 1};            // the object's scale, as of the last Apply
    float meshLo_ = 0, meshHi_ = 0;  // the original mesh's extent along the axis, as of the last Apply
    // What the mesh shows now.
    float appliedAngle_ = 0;
    LocalAxis appliedAxis_ = LocalAxis::Y, appliedTowards_ = LocalAxis::X;
    float appliedLower_ = 0, appliedUpper_ = 0;
    bool applied_ = false;
};

}  // namespace engine
