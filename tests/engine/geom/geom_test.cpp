// Polygon booleans, triangulation of polygons with holes and extrusion into closed slabs, checked by
// what the results must satisfy (areas, orientation, coverage, closed surfaces) rather than exact lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/geom/extrude.h"
#include "engine/geom/polygon.h"
#include "engine/geom/triangulate.h"

namespace {

using namespace engine;
using namespace engine::geom;

float Area(const Shape& s) {
    float a = std::fabs(SignedArea(s.outer));
    for (const Polygon& h : s.holes) a -= std::fabs(SignedArea(h));
    return a;
}

float Area(const std::vector<Shape>& shapes) {
    float a = 0;
    for (const Shape& s : shapes) a += Area(s);
    return a;
}

bool Inside(const Polygon& poly, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool Covers(const Shape& s, Vec2 p) {
    if (!Inside(s.outer, p)) return false;
    for (const Polygon& h : s.holes)
        if (Inside(h, p)) return false;
    return true;
}

// A corridor of the kind the level generator cuts: down, right, down, as boxes that touch.
std::vector<Polygon> Corridor() {
    return {Rectangle({0, 0}, {5, 6}), Rectangle({0, -8}, {5, 10}), Rectangle({1.5f, -15.5f}, {8, 5}),
            Rectangle({3, -25}, {5, 14})};
}

// Checks a triangulation of `s`: counter-clockwise triangles that add up to its area, each inside it,
// and the count a triangulation without extra corners has (corners + 2 × holes − 2, one less for each
// place where a hole touches the outer boundary: `touches`).
void ExpectGoodTriangulation(const Shape& s, const char* what, int touches = 0) {
    Triangulation t;
    std::string error;
    ASSERT_TRUE(Triangulate(s, t, &error)) << what << ": " << error;
    std::size_t corners = s.outer.size();
    for (const Polygon& h : s.holes) corners += h.size();
    EXPECT_EQ(t.points.size(), corners) << what;
    EXPECT_EQ(t.indices.size() / 3, corners + 2 * s.holes.size() - 2 - static_cast<std::size_t>(touches))
        << what;
    double sum = 0;
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vec2 a = t.points[t.indices[i]], b = t.points[t.indices[i + 1]], c = t.points[t.indices[i + 2]];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << what << ": triangle " << i / 3 << " is not counter-clockwise";
        sum += twice / 2;
        EXPECT_TRUE(Covers(s, (a + b + c) / 3.0f)) << what << ": triangle " << i / 3 << " lies outside";
    }
    EXPECT_NEAR(sum, Area(s), 1e-3 * std::max(1.0f, Area(s))) << what;
}

TEST(PolygonBooleans, UnionAndDifferenceGiveAreasWithTheirHoles) {
    // Overlapping squares, one of them clockwise: the union counts the overlap once.
    Polygon cw = Rectangle({1, 1}, {2, 2});
    std::reverse(cw.begin(), cw.end());
    auto u = Union({Rectangle({0, 0}, {2, 2}), cw});
    ASSERT_EQ(u.size(), 1u);
    EXPECT_NEAR(Area(u), 7, 1e-4);
    EXPECT_GT(SignedArea(u[0].outer), 0) << "outer boundaries run counter-clockwise";
    EXPECT_EQ(u[0].outer.size(), 8u);

    // A block with the corridor cut out: one shape with one hole, clockwise, of the corridor's area.
    const Polygon block = Rectangle({1.5f, -13}, {30, 45});
    auto level = Difference({block}, Corridor());
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(level[0].holes.size(), 1u);
    EXPECT_LT(SignedArea(level[0].holes[0]), 0);
    EXPECT_NEAR(Area(level), 30 * 45 - Area(Union(Corridor())), 1e-2);
    EXPECT_FALSE(Covers(level[0], {0, 0})) << "the corridor is empty";
    EXPECT_TRUE(Covers(level[0], {-12, 0})) << "the walls are solid";

    // A cut right through gives two pieces.
    EXPECT_EQ(Difference({Rectangle({0, 0}, {10, 4})}, {Rectangle({0, 0}, {1, 10})}).size(), 2u);
    // A frame of four bars around an island: the frame with its hole, and the island on its own.
    auto framed = Union({Rectangle({0, 4}, {10, 2}), Rectangle({0, -4}, {10, 2}), Rectangle({-4, 0}, {2, 10}),
                         Rectangle({4, 0}, {2, 10}), Rectangle({0, 0}, {2, 2})});
    ASSERT_EQ(framed.size(), 2u);
    std::sort(framed.begin(), framed.end(), [](const Shape& a, const Shape& b) { return Area(a) > Area(b); });
    EXPECT_EQ(framed[0].holes.size(), 1u);
    EXPECT_NEAR(Area(framed[0]), 64, 1e-4);
    EXPECT_TRUE(framed[1].holes.empty());
    EXPECT_NEAR(Area(framed[1]), 4, 1e-4);
    // Degenerate input covers nothing.
    EXPECT_TRUE(Union({{{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}}).empty());
    EXPECT_TRUE(Union({{{0, 0}, {NAN, 0}, {1, 1}}}).empty());
}

TEST(Triangulator, PolygonsWithAndWithoutHoles) {
    const Polygon square = Rectangle({0, 0}, {4, 4});
    Polygon cwSquare = square;
    std::reverse(cwSquare.begin(), cwSquare.end());
    const Polygon u = {{0, 0}, {6, 0}, {6, 5}, {4, 5}, {4, 2}, {2, 2}, {2, 5}, {0, 5}};
    const Polygon comb = {{0, 0}, {9, 0}, {9, 4}, {8, 4}, {8, 1}, {7, 1}, {7, 4}, {6, 4},
                          {6, 1}, {5, 1}, {5, 4}, {4, 4}, {4, 1}, {3, 1}, {3, 4}, {0, 4}};
    Polygon hole = Rectangle({0, 0}, {1, 1});
    std::reverse(hole.begin(), hole.end());
    const Polygon hole2 = Rectangle({1.2f, 1.2f}, {0.5f, 0.5f});  // counter-clockwise is accepted too
    const Polygon collinear = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}};
    // Two holes side by side on one row, so the second bridge has to pass the first one.
    const Polygon rowA = Rectangle({-1, 0}, {1, 1}), rowB = Rectangle({1, 0}, {1, 1});
    struct Case {
        const char* what;
        Shape shape;
        int touches = 0;
    };
    const std::vector<Case> cases = {
        {"square", {square, {}}},
        {"clockwise square", {cwSquare, {}}},
        {"u shape", {u, {}}},
        {"comb", {comb, {}}},
        {"corners in a line", {collinear, {}}},
        {"one hole", {square, {hole}}},
        {"two holes", {square, {hole, hole2}}},
        {"holes on one row", {Rectangle({0, 0}, {5, 3}), {rowA, rowB}}},
        {"hole touching the border at a corner", {square, {{{0, 2}, {1, 1}, {0, 0}, {-1, 1}}}}, 1},
    };
    for (const Case& c : cases) ExpectGoodTriangulation(c.shape, c.what, c.touches);

    // The generator's outline.
    const auto level = Difference({Rectangle({1.5f, -13}, {30, 45})}, Corridor());
    ASSERT_EQ(level.size(), 1u);
    ExpectGoodTriangulation(level[0], "level outline");
}

TEST(Triangulator, GeneratedLevelsAndRandomBlobsTriangulate) {
    // Corridors built the generator's way (down shafts with sideways steps) cut from a block, and unions
    // of random boxes (holes, touching corners, collinear runs), from a fixed seed.
    std::mt19937 rng(7);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int round = 0; round < 200; ++round) {
        std::vector<Polygon> pieces;
        Vec2 centre(0, 0), size(5, std::round(uniform(5, 6)));
        pieces.push_back(Rectangle(centre, size));
        int previous = 3;  // Down
        const int count = 4 + round % 3;
        for (int i = 1; i < count; ++i) {
            const int dir = (i == count - 1 || previous != 3) ? 3 : static_cast<int>(rng() % 3) + 1;
            const Vec2 newSize =
                dir == 3 ? Vec2(5, std::round(uniform(16, 25))) : Vec2(std::round(uniform(2, 6)), 5);
            Vec2 c;
            if (previous == 3 && dir == 3)
                c = {centre.x, centre.y - size.y / 2 - newSize.y / 2};
            else if (previous == 3)
                c = {centre.x + (dir == 2 ? 1 : -1) * (newSize.x / 2 - 2.5f), centre.y - size.y / 2 - 2.5f};
            else
                c = {centre.x + (previous == 2 ? 1 : -1) * (size.x / 2 + 2.5f),
                     centre.y - (newSize.y / 2 - 2.5f)};
            pieces.push_back(Rectangle(c, newSize));
            centre = c;
            size = newSize;
            previous = dir;
        }
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Polygon& p : pieces)
            for (Vec2 v : p) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        const auto level = Difference({Rectangle((lo + hi) * 0.5f, hi - lo + Vec2(16, 16))}, pieces);
        ASSERT_EQ(level.size(), 1u) << "round " << round;
        ExpectGoodTriangulation(level[0], "generated level");

        std::vector<Polygon> boxes;
        for (int k = 0; k < 12; ++k)
            boxes.push_back(Rectangle({std::round(uniform(-6, 6)), std::round(uniform(-6, 6))},
                                      {std::round(uniform(1, 5)), std::round(uniform(1, 5))}));
        for (const Shape& blob : Difference({Rectangle({0, 0}, {16, 16})}, boxes)) {
            Triangulation t;
            std::string error;
            ASSERT_TRUE(Triangulate(blob, t, &error)) << "round " << round << ": " << error;
            double sum = 0;
            for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
                const Vec2 a = t.points[t.indices[i]], b = t.points[t.indices[i + 1]],
                           c = t.points[t.indices[i + 2]];
                sum += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
            }
            EXPECT_NEAR(sum, Area(blob), 1e-3) << "round " << round;
        }
    }
}

TEST(Triangulator, RefusesWhatHasNoTriangulation) {
    struct Case {
        const char* what;
        Shape shape;
        const char* fault;
    };
    const Case cases[] = {
        {"no corners", {{}, {}}, "no area"},
        {"a line", {{{0, 0}, {1, 1}, {2, 2}}, {}}, "no area"},
        {"hole across the border", {Rectangle({0, 0}, {2, 2}), {Rectangle({1, 0}, {1, 1})}}, "cross"},
        {"not finite", {{{0, 0}, {1, 0}, {INFINITY, 1}}, {}}, "not finite"},
    };
    for (const Case& c : cases) {
        Triangulation t;
        std::string error;
        EXPECT_FALSE(Triangulate(c.shape, t, &error)) << c.what;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(t.points.empty() && t.indices.empty()) << c.what;
    }
    // Degenerate holes are left out, not fatal.
    Triangulation t;
    EXPECT_TRUE(Triangulate(
        {Rectangle({0, 0}, {2, 2}), {{{0, 0}, {0.5f, 0}}, {{0, 0}, {0.1f, 0.1f}, {0.2f, 0.2f}}}}, t));
    EXPECT_EQ(t.indices.size(), 6u);
}

TEST(Extrusion, SlabIsClosedFacesOutwardsAndHasTheRightVolume) {
    const auto level = Difference({Rectangle({1.5f, -13}, {30, 45})}, Corridor());
    std::string error;
    auto mesh = ExtrudeSlab(level, -0.5f, 0.5f, &error);
    ASSERT_TRUE(mesh) << error;
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& idx = mesh->triangles();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->uvs().size(), v.size());
    // Closed: every edge, by position, belongs to two triangles that run it in opposite directions.
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e3), std::lround(p.y * 1e3), std::lround(p.z * 1e3));
    };
    std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
    double volume = 0;
    bool frontCapFacesPlusZ = false;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
        for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, a}}) {
            edges[{key(p), key(q)}] += 1;
            edges[{key(q), key(p)}] -= 1;
        }
        // The winding rule of meshes: (b − a) × (c − a) points out of the front face.
        const Vec3 out = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(out, n[idx[i]]), 0) << "triangle " << i / 3 << " winds against its normal";
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        if (a.z == 0.5f && b.z == 0.5f && c.z == 0.5f && out.z > 0) frontCapFacesPlusZ = true;
    }
    for (auto& [edge, balance] : edges) EXPECT_EQ(balance, 0) << "an open or doubled edge";
    EXPECT_NEAR(volume, Area(level) * 1.0, 0.05) << "positive: the faces point out of the solid";
    EXPECT_TRUE(frontCapFacesPlusZ);

    // Nothing to triangulate: no mesh, and the reason.
    EXPECT_FALSE(ExtrudeSlab({Shape{{{0, 0}, {1, 1}, {2, 2}}, {}}}, 0, 1, &error));
    EXPECT_NE(error.find("no area"), std::string::npos);
}

}  // namespace
