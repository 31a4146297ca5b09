#pragma once
// Light: a directional key light (shines along its object's forward axis) or a point light with a
// range. The renderer lights with the brightest directional light and up to MAX_POINT_LIGHTS point
// lights nearest to each camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // point lights: no light beyond this distance

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
