#pragma once
// DropShadow: draws a copy of the graphic on the same object, offset and in the shadow colour, under
// it. Switch it on and off with the component's enabled flag.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class DropShadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{4, -4};  // canvas pixels
    // The shadow takes the graphic's alpha too.
    bool useGraphicAlpha = true;
};

}  // namespace engine
