#pragma once
// Polygons in the xy plane and boolean operations on the areas they enclose (Clipper underneath). The
// level generator cuts its corridors out of a solid block with these, then triangulates and extrudes
// the result (triangulate.h, extrude.h).
//
// Coordinates are snapped to 0.1 mm for the booleans, so results are exact at that grid. Results are
// cleaned: no ring touches itself, corners in a straight line (within about a grid step) and repeated
// corners are dropped.
#include <vector>

#include "engine/core/math.h"

namespace engine::geom {

// A simple closed polygon: its corners in order, the last joined to the first (not repeated).
using Polygon = std::vector<Vec2>;

// An area with holes: the outer boundary runs counter-clockwise (with y up), each hole clockwise and
// inside the outer boundary. Booleans always return shapes in this form.
struct Shape {
    Polygon outer;
    std::vector<Polygon> holes;
};

// The signed area, positive when the corners run counter-clockwise.
float SignedArea(const Polygon& polygon);
// The axis-aligned rectangle of `size` around `centre`, counter-clockwise.
Polygon Rectangle(Vec2 centre, Vec2 size);

// The area covered by any of `polygons` (each polygon's own area, whatever its orientation; overlaps
// count once). Every separate piece is one shape; an island inside a hole is a shape of its own.
std::vector<Shape> Union(const std::vector<Polygon>& polygons);
// The area of `subject` (their union) that none of `clip` covers.
std::vector<Shape> Difference(const std::vector<Polygon>& subject, const std::vector<Polygon>& clip);

}  // namespace engine::geom
