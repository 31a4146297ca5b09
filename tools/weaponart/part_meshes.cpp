/*
 * Builds the part meshes out of flat facets and smooth rings collected in a Builder, which turns
 * them into an engine mesh at the end. The box is put together from separate facets, so its edges
 * stay hard, while the cylinder and ellipsoid share vertices between neighbouring segments and
 * look round. All three shapes are centred on the origin. The shape functions may list corners in
 * either direction, because triangle winding is settled in one place, from the vertex normals.
 */
#include "tools/weaponart/part_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace weaponart {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float PI = 3.14159265358979f;
constexpr float TILE = 0.5f;  // metres per texture tile

// Vertices, normals and texture coordinates are parallel arrays. Only Add appends to them, which
// keeps them the same length and makes the index it returns valid for all three.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    std::uint32_t Add(Vec3 p, Vec3 normal, Vec2 t) {
        v.push_back(p);
        n.push_back(glm::normalize(normal));
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Planar coordinates along the face's two widest axes.
    std::uint32_t AddPlanar(Vec3 p, Vec3 normal) {
        // The axis the normal leans on most is dropped and the other two become the coordinates.
        // Ties go to x, then y, so a chamfer with normal (0, 1, 1) is mapped like a y face. A
        // point 0.25 m along an axis lands at 0.5 tiles.
        Vec3 a = glm::abs(normal);
        Vec2 t = a.x >= a.y && a.x >= a.z ? Vec2(p.z, p.y) : a.y >= a.z ? Vec2(p.z, p.x) : Vec2(p.x, p.y);
        return Add(p, normal, t / TILE);
    }
    // A triangle turned so that its front (clockwise) side faces along its vertices' normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product flips sign when two corners are exchanged, so a negative dot product
        // means the triangle faces inwards and one swap cures it. The normals must therefore be
        // right before any triangle is added.
        Vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // The corners go around the outline, and the split runs from a to c. Corners given in a
    // crossed order would make the two halves overlap.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat facet through the given corners (in order around it), with one normal.
    void Facet(std::initializer_list<Vec3> corners, Vec3 normal) {
        // Every facet gets vertices of its own, even where corners coincide with a neighbour's,
        // since a shared vertex could hold only one normal. The fan from the first corner needs a
        // convex outline: four corners give triangles 0-1-2 and 0-2-3.
        std::vector<std::uint32_t> ids;
        for (Vec3 c : corners) ids.push_back(AddPlanar(c, normal));
        for (std::size_t i = 1; i + 1 < ids.size(); ++i) Tri(ids[0], ids[i], ids[i + 1]);
    }
    std::shared_ptr<engine::Mesh> Make(const char* name) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name;
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetUVs(uv);
        mesh->SetTriangles(idx);
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

float ChamferFor(Vec3 size) {
    // A smallest side of 0.05 m gives a chamfer of 0.015 m, and one of 0.2 m would give 0.06 m but
    // is held at 0.04 m.
    float smallest = std::min({size.x, size.y, size.z});
    return std::min(0.3f * smallest, 0.04f);
}

std::shared_ptr<engine::Mesh> ChamferedBox(Vec3 size, float chamfer) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Stopping at 90% of the smallest half side leaves every face some width. A box 0.1 m thick
    // has a half side of 0.05 m, so its chamfer can't exceed 0.045 m.
    float c = std::clamp(chamfer, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    Vec3 in = h - Vec3(c);  // the inner box the chamfers start from
    // Six faces, each inset by the chamfer.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            Vec3 normal(0);
            normal[axis] = s;
            auto corner = [&](float su, float sw) {
                Vec3 p;
                p[axis] = s * h[axis];
                p[u] = su * in[u];
                p[w] = sw * in[w];
                return p;
            };
            b.Facet({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}, normal);
        }
    }
    // Twelve edge strips: between the faces of two axes, running along the third.
    for (int run = 0; run < 3; ++run) {
        int a1 = (run + 1) % 3, a2 = (run + 2) % 3;
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                auto point = [&](float along, bool onFirst) {
                    Vec3 p;
                    p[run] = along * in[run];
                    p[a1] = s1 * (onFirst ? h[a1] : in[a1]);
                    p[a2] = s2 * (onFirst ? in[a2] : h[a2]);
                    return p;
                };
                // The chamfer takes the same width off both axes, so the strip lies at 45 degrees
                // and equal components give its exact direction. Add scales it to unit length.
                Vec3 normal(0);
                normal[a1] = s1;
                normal[a2] = s2;
                b.Facet({point(-1, true), point(1, true), point(1, false), point(-1, false)}, normal);
            }
        }
    }
    // Eight corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                Vec3 s(sx, sy, sz);
                // Each corner of the triangle reaches the full half size on one axis only, which
                // is where the three adjoining faces and strips end, so the surface closes without
                // gaps.
                b.Facet({s * Vec3(h.x, in.y, in.z), s * Vec3(in.x, h.y, in.z), s * Vec3(in.x, in.y, h.z)}, s);
            }
    return b.Make("ChamferedBox");
}

std::shared_ptr<engine::Mesh> ChamferedCylinder(Vec3 size, float chamfer, int segments) {
    Builder b;
    float rx = size.x / 2, ry = size.y / 2, hz = size.z / 2;
    float c = std::clamp(chamfer, 0.0f, std::min({rx, ry, hz}) * 0.9f);
    float zIn = hz - c;
    // Rings: the side between -zIn and zIn, then the chamfer up to the cap's rim, smooth all round.
    auto ring = [&](float z, float inset, Vec3 normalZ) {
        std::vector<std::uint32_t> ids;
        // The loop runs one step past the last segment, so the first point is stored twice: once
        // with angle 0 and once with a full turn. Without the second copy the last segment would
        // run the texture backwards over the whole circumference.
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 dir(std::cos(a), std::sin(a), 0);
            Vec3 p((rx - inset) * dir.x, (ry - inset) * dir.y, z);
            Vec3 normal = Vec3(dir.x / rx * ry, dir.y / ry * rx, 0) + normalZ;
            // Angle times mean radius gives the distance around in metres, to match z.
            float around = a * (rx + ry) / 2;
            ids.push_back(b.Add(p, normal, Vec2(around, z) / TILE));
        }
        return ids;
    };
    auto strip = [&](const std::vector<std::uint32_t>& r0, const std::vector<std::uint32_t>& r1) {
        for (int i = 0; i < segments; ++i) b.Quad(r0[i], r0[i + 1], r1[i + 1], r1[i]);
    };
    auto sideBack = ring(-zIn, 0, Vec3(0));
    auto sideFront = ring(zIn, 0, Vec3(0));
    strip(sideBack, sideFront);
    // This ring repeats the positions of the side's back ring with a normal tilted towards the
    // end, which keeps a crease between side and chamfer. The front does the same.
    auto bevelBack0 = ring(-zIn, 0, Vec3(0, 0, -1));
    auto bevelBack1 = ring(-hz, c, Vec3(0, 0, -1));
    strip(bevelBack0, bevelBack1);
    auto bevelFront0 = ring(zIn, 0, Vec3(0, 0, 1));
    auto bevelFront1 = ring(hz, c, Vec3(0, 0, 1));
    strip(bevelFront0, bevelFront1);
    for (float s : {-1.0f, 1.0f}) {
        Vec3 normal(0, 0, s);
        // The caps need their own vertices too, as their normals point straight along z and their
        // texture is laid flat rather than wrapped around.
        std::uint32_t centre = b.AddPlanar({0, 0, s * hz}, normal);
        std::vector<std::uint32_t> rim;
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
            rim.push_back(b.AddPlanar({(rx - c) * std::cos(a), (ry - c) * std::sin(a), s * hz}, normal));
        }
        for (int i = 0; i < segments; ++i) b.Tri(centre, rim[i], rim[i + 1]);
    }
    return b.Make("ChamferedCylinder");
}

std::shared_ptr<engine::Mesh> Ellipsoid(Vec3 size, int segments, int stacks) {
    Builder b;
    Vec3 r = size * 0.5f;
    std::vector<std::vector<std::uint32_t>> rows;
    for (int j = 0; j <= stacks; ++j) {
        float lat = PI * static_cast<float>(j) / static_cast<float>(stacks) - PI / 2;
        std::vector<std::uint32_t> row;
        for (int i = 0; i <= segments; ++i) {
            float lon = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 unit(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            Vec3 p = unit * r;
            Vec3 normal = unit / r;  // the gradient of the ellipsoid
            row.push_back(b.Add(p, normal, Vec2(lon * (r.x + r.z) / 2, lat * r.y) / TILE));
        }
        rows.push_back(std::move(row));
    }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < segments; ++i) {
            // Each pole row is a single point repeated, so one triangle of each cell touching it
            // would have no area and is left out. At least two stacks are needed for any triangles
            // to remain.
            if (j > 0) b.Tri(rows[j][i], rows[j][i + 1], rows[j + 1][i + 1]);
            if (j + 1 < stacks) b.Tri(rows[j][i], rows[j + 1][i + 1], rows[j + 1][i]);
        }
    return b.Make("Ellipsoid");
}

}  // namespace weaponart
