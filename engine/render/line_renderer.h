#pragma once
// LineRenderer: a camera-facing strip through a list of points, its width and colour running from
// the start values at the first point to the end values at the last (a two-colour gradient, alpha
// included). Points are world positions, or local to the object when useWorldSpace is false.
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class LineRenderer : public Drawable {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<const Material> material;  // null: the default sprite material

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;
    const Mesh& builtMesh() const { return mesh_; }

private:
    Mesh mesh_;
    std::vector<Vec3> world_;
};

}  // namespace engine
