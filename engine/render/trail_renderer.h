#pragma once
// TrailRenderer: a strip left behind by its moving object. While emitting, the object's position is
// recorded whenever it has moved minVertexDistance; points older than `time` seconds (game time)
// fade out of the tail. Colour and width run from the start values at the object to the end values
// at the oldest point.
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class TrailRenderer : public Drawable {
public:
    bool emitting = true;
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    std::shared_ptr<const Material> material;  // null: the default sprite material

    void OnEnable() override;
    void LateUpdate() override;
    // Forgets every recorded point.
    void Clear();
    int pointCount() const { return static_cast<int>(points_.size()); }

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
    std::vector<Vec3> strip_;
    Mesh mesh_;
};

}  // namespace engine
