/*
 * Turns each shape into a front cap, a back cap and walls, all gathered in one Builder whose
 * arrays then move into a single mesh. Triangulate supplies the cap triangles, and the rings are
 * re-oriented before Walls because its normals depend on their direction. Equal depths leave just
 * the front cap.
 */
#include "engine/geom/extrude.h"

#include <algorithm>

#include "engine/geom/triangulate.h"

namespace engine::geom {
namespace {

struct Builder {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // Walls of one ring between the depths. The solid lies left of each edge when the outer boundary
    // runs counter-clockwise and holes clockwise, so outwards is to the right: (dy, -dx).
    void Walls(const Polygon& ring, float zMin, float zMax) {
        float along = 0;
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const Vec2 a = ring[i], b = ring[(i + 1) % n];
            const Vec2 d = b - a;
            const float length = glm::length(d);
            // A repeated corner has no direction, and dividing by its zero length would spoil the
            // normal.
            if (length <= 0) continue;
            // An edge from (0, 0) to (2, 0) with the solid above it gives (0, -1, 0), pointing
            // away from the solid.
            const Vec3 normal(d.y / length, -d.x / length, 0);
            const std::uint32_t a0 = Add({a, zMin}, normal, {along, zMin});
            const std::uint32_t b0 = Add({b, zMin}, normal, {along + length, zMin});
            const std::uint32_t b1 = Add({b, zMax}, normal, {along + length, zMax});
            const std::uint32_t a1 = Add({a, zMax}, normal, {along, zMax});
            // Both triangles run counter-clockwise seen from the side the normal points to, in
            // step with the caps.
            indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
            along += length;
        }
    }
};

// Counter-clockwise outer boundary, clockwise holes.
Polygon Oriented(const Polygon& ring, bool counterClockwise) {
    Polygon out = ring;
    if ((SignedArea(out) > 0) != counterClockwise) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

std::shared_ptr<Mesh> ExtrudeSlab(const std::vector<Shape>& shapes, float zMin, float zMax,
                                  std::string* error) {
    if (zMin > zMax) std::swap(zMin, zMax);
    Builder b;
    Triangulation t;
    for (const Shape& shape : shapes) {
        // One shape that fails discards the whole mesh, including shapes already added.
        // Triangulate clears t first, so it can be reused.
        if (!Triangulate(shape, t, error)) return nullptr;
        // Triangles run counter-clockwise seen from +z, which is the front of the +z cap.
        for (const float z : {zMax, zMin}) {
            const Vec3 normal(0, 0, z == zMax ? 1.0f : -1.0f);
            // Triangle indices start at 0 for each shape, so they are shifted past the vertices
            // already stored. For a lone square the front cap uses 0 to 3 and the back cap starts
            // at 4.
            const std::uint32_t base = static_cast<std::uint32_t>(b.vertices.size());
            for (const Vec2& p : t.points) b.Add({p, z}, normal, p);
            for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
                const std::uint32_t i0 = base + t.indices[i], i1 = base + t.indices[i + 1],
                                    i2 = base + t.indices[i + 2];
                // The back cap swaps two corners so that its triangles face -z.
                if (z == zMax)
                    b.indices.insert(b.indices.end(), {i0, i1, i2});
                else
                    b.indices.insert(b.indices.end(), {i0, i2, i1});
            }
            if (zMin == zMax) break;  // a flat shape: one cap
        }
        if (zMin == zMax) continue;
        b.Walls(Oriented(shape.outer, true), zMin, zMax);
        for (const Polygon& hole : shape.holes)
            if (hole.size() >= 3) b.Walls(Oriented(hole, false), zMin, zMax);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUVs(std::move(b.uvs));
    mesh->SetTriangles(std::move(b.indices));
    return mesh;
}

}  // namespace engine::geom
