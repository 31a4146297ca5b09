#pragma once
// Triangulation of a polygon with holes by ear clipping: each hole is first joined to the outer
// boundary by a bridge to a corner it can see, then ears are cut from the one boundary that results.
// Quadratic in the corner count, which suits level outlines and other shapes of tens of corners.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geom/polygon.h"

namespace engine::geom {

struct Triangulation {
    std::vector<Vec2> points;            // the outer boundary's corners, then each hole's, in order
    std::vector<std::uint32_t> indices;  // three per triangle, each counter-clockwise
};

// Triangulates `shape` (either orientation of its rings is accepted). Holes with fewer than three
// corners, no area or no corner inside the outer boundary are left out; a hole may touch the outer
// boundary or another hole at a corner. False, with the reason in `error`, when the outer boundary has
// no area or rings cross or touch along edges so that the triangles could not cover the shape exactly
// (checked by area); `out` is then empty.
bool Triangulate(const Shape& shape, Triangulation& out, std::string* error = nullptr);

}  // namespace engine::geom
