#include "engine/geom/polygon.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace engine::geom {
namespace {

namespace cl = ClipperLib;

// Clipper works on integers: 1 unit = 0.1 mm.
constexpr double kScale = 10000.0;

cl::Path ToPath(const Polygon& polygon) {
    cl::Path path;
    path.reserve(polygon.size());
    for (const Vec2& p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};  // a broken polygon covers nothing
        path.push_back({static_cast<cl::cInt>(std::llround(p.x * kScale)),
                        static_cast<cl::cInt>(std::llround(p.y * kScale))});
    }
    return path;
}

cl::Paths ToPaths(const std::vector<Polygon>& polygons) {
    cl::Paths paths;
    for (const Polygon& p : polygons) {
        cl::Path path = ToPath(p);
        if (path.size() < 3) continue;
        // Every polygon counts as its own area: with one orientation for all, non-zero filling is
        // the plain union of them.
        if (cl::Area(path) < 0) cl::ReversePath(path);
        paths.push_back(std::move(path));
    }
    return paths;
}

Polygon FromPath(cl::Path path, bool counterClockwise) {
    // Corners closer than about a grid step to the line of their neighbours, and repeated corners,
    // only make slivers for the triangulator.
    cl::CleanPolygon(path);
    Polygon out;
    out.reserve(path.size());
    for (const cl::IntPoint& p : path)
        out.emplace_back(static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale));
    if ((SignedArea(out) > 0) != counterClockwise) std::reverse(out.begin(), out.end());
    return out;
}

// Outer nodes of the tree become shapes with their holes; islands inside holes are found below them.
void Collect(const cl::PolyNode& node, std::vector<Shape>& out) {
    for (const cl::PolyNode* child : node.Childs) {
        if (child->IsHole()) {
            Collect(*child, out);
            continue;
        }
        Shape shape;
        shape.outer = FromPath(child->Contour, true);
        for (const cl::PolyNode* hole : child->Childs) {
            Polygon ring = FromPath(hole->Contour, false);
            if (ring.size() >= 3) shape.holes.push_back(std::move(ring));
            Collect(*hole, out);
        }
        if (shape.outer.size() >= 3) out.push_back(std::move(shape));
    }
}

std::vector<Shape> Run(cl::ClipType type, const std::vector<Polygon>& subject,
                       const std::vector<Polygon>& clip) {
    cl::Clipper clipper;
    clipper.StrictlySimple(true);  // no ring touches itself: the triangulator relies on it
    clipper.AddPaths(ToPaths(subject), cl::ptSubject, true);
    clipper.AddPaths(ToPaths(clip), cl::ptClip, true);
    cl::PolyTree tree;
    std::vector<Shape> out;
    if (!clipper.Execute(type, tree, cl::pftNonZero, cl::pftNonZero)) return out;
    Collect(tree, out);
    return out;
}

}  // namespace

float SignedArea(const Polygon& polygon) {
    double twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

Polygon Rectangle(Vec2 centre, Vec2 size) {
    const Vec2 h = glm::abs(size) * 0.5f;
    return {{centre.x - h.x, centre.y - h.y},
            {centre.x + h.x, centre.y - h.y},
            {centre.x + h.x, centre.y + h.y},
            {centre.x - h.x, centre.y + h.y}};
}

std::vector<Shape> Union(const std::vector<Polygon>& polygons) {
    return Run(cl::ctUnion, polygons, {});
}

std::vector<Shape> Difference(const std::vector<Polygon>& subject, const std::vector<Polygon>& clip) {
    return Run(cl::ctDifference, subject, clip);
}

}  // namespace engine::geom
