#include "engine/geom/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geom {
namespace {

using P = glm::dvec2;

double Cross(P u, P v) {
    return u.x * v.y - u.y * v.x;
}

// Inside or on the edges of the counter-clockwise or clockwise triangle abc.
bool InTriangle(P a, P b, P c, P q) {
    const double d1 = Cross(b - a, q - a), d2 = Cross(c - b, q - b), d3 = Cross(a - c, q - c);
    const bool anyNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool anyPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(anyNegative && anyPositive);
}

class EarClipper {
public:
    EarClipper(std::vector<P> points, double eps) : pts_(std::move(points)), eps_(eps) {}

    std::vector<std::uint32_t> ring;  // point indices, counter-clockwise

    P At(std::size_t pos) const { return pts_[ring[pos % ring.size()]]; }
    std::size_t Prev(std::size_t pos) const { return (pos + ring.size() - 1) % ring.size(); }
    std::size_t Next(std::size_t pos) const { return (pos + 1) % ring.size(); }

    // Whether the direction from the corner at `pos` towards `h` lies inside the polygon's angle there.
    bool LocallyInside(std::size_t pos, P h) const {
        return InsideAngle(At(Prev(pos)), At(pos), At(Next(pos)), h);
    }

    // Joins a clockwise hole to the ring by the shortest bridge between a hole corner and a ring corner
    // that leaves both into the solid and crosses nothing (`others`: the holes not joined yet). A hole
    // that touches the ring at a corner is joined there without a bridge.
    bool Bridge(const std::vector<std::uint32_t>& hole,
                const std::vector<std::vector<std::uint32_t>>& others) {
        const std::size_t k = hole.size();
        candidates_.clear();
        for (std::size_t hm = 0; hm < k; ++hm)
            for (std::size_t pos = 0; pos < ring.size(); ++pos) {
                const P d = pts_[hole[hm]] - At(pos);
                candidates_.push_back({glm::dot(d, d), hm, pos});
            }
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
        for (const Candidate& c : candidates_) {
            const P m = pts_[hole[c.hm]];
            const P before = pts_[hole[(c.hm + k - 1) % k]], after = pts_[hole[(c.hm + 1) % k]];
            if (c.distance == 0) {
                // Touching: the hole's angle at the shared corner must lie in the ring's there.
                if (!LocallyInside(c.pos, before) || !LocallyInside(c.pos, after)) continue;
                std::vector<std::uint32_t> inserted;
                for (std::size_t step = 1; step <= k; ++step) inserted.push_back(hole[(c.hm + step) % k]);
                ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(c.pos) + 1, inserted.begin(),
                            inserted.end());
                return true;
            }
            const P p = At(c.pos);
            if (!LocallyInside(c.pos, m) || !InsideAngle(before, m, after, p)) continue;
            if (!InSolid((m + p) * 0.5))
                continue;  // along an edge, or through a hole that touches another ring
            if (Blocked(m, p, ring, true) || Blocked(m, p, hole, false)) continue;
            bool blocked = false;
            for (const auto& other : others) blocked = blocked || Blocked(m, p, other, false);
            if (blocked) continue;
            // ..., p, m, hole..., m, p, ...
            std::vector<std::uint32_t> inserted;
            for (std::size_t step = 0; step <= k; ++step) inserted.push_back(hole[(c.hm + step) % k]);
            inserted.push_back(ring[c.pos]);
            ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(c.pos) + 1, inserted.begin(),
                        inserted.end());
            return true;
        }
        return false;
    }

    // Whether segment mp crosses an edge of `loop` (point indices, or ring positions when `isRing`) or
    // passes through one of its corners.
    bool Blocked(P m, P p, const std::vector<std::uint32_t>& loop, bool isRing) const {
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const P q = isRing ? At(i) : pts_[loop[i]];
            const P r = isRing ? At(Next(i)) : pts_[loop[(i + 1) % n]];
            if (ProperlyCross(m, p, q, r)) return true;
            if (q != m && q != p && Cross(p - m, q - m) == 0 && glm::dot(q - m, q - p) < 0) return true;
        }
        return false;
    }

    // Strictly inside the outer boundary and outside every hole (not on any boundary).
    bool InSolid(P q) const {
        bool inside = false;
        for (const auto& loop : loops) {
            bool in = false;
            for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
                const P a = pts_[loop[i]], b = pts_[loop[(i + 1) % n]];
                if (Cross(b - a, q - a) == 0 && glm::dot(q - a, q - b) <= 0) return false;  // on the edge
                if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            inside = inside != in;
        }
        return inside;
    }

    // The outer boundary and the holes as given, to tell the solid from the empty.
    std::vector<std::vector<std::uint32_t>> loops;

    // Whether direction h - p lies inside the angle at p of the corners a, p, c (the region on the left
    // of a -> p -> c).
    static bool InsideAngle(P a, P p, P c, P h) {
        const P d = h - p;
        if (Cross(p - a, c - p) >= 0) return Cross(c - p, d) >= 0 && Cross(d, a - p) >= 0;
        return Cross(c - p, d) >= 0 || Cross(d, a - p) >= 0;
    }

    // A convex corner whose triangle holds no other corner and whose cut (the diagonal from its
    // previous to its next corner) crosses no edge. Bridges and holes that touch the boundary repeat
    // corners; copies of the triangle's own corners are judged by the edges they start.
    bool IsEar(std::size_t pos) const {
        const std::size_t ia = Prev(pos), ic = Next(pos);
        const P a = At(ia), b = At(pos), c = At(ic);
        if (Cross(b - a, c - b) <= eps_) return false;
        if (!LocallyInside(ia, c)) return false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const P q = At(i), r = At(Next(i));
            if (!(q == a || q == b || q == c) && InTriangle(a, b, c, q)) return false;
            if (ProperlyCross(a, c, q, r)) return false;
        }
        return true;
    }

    // Whether segments ab and cd cross at a point inside both.
    static bool ProperlyCross(P a, P b, P c, P d) {
        const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
        const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    }

    bool Clip(std::vector<std::uint32_t>& out) {
        std::size_t pos = 0;
        while (ring.size() > 3) {
            bool cut = false;
            for (std::size_t tried = 0; tried < ring.size(); ++tried, pos = Next(pos)) {
                if (!IsEar(pos)) continue;
                out.insert(out.end(), {ring[Prev(pos)], ring[pos], ring[Next(pos)]});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(pos));
                pos = pos == 0 ? 0 : pos - 1;
                if (pos >= ring.size()) pos = 0;
                cut = true;
                break;
            }
            if (cut) continue;
            // No ear: drop a corner with no area (on a straight line, or the tip of a zero-width spike).
            bool dropped = false;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                if (std::fabs(Cross(At(i) - At(Prev(i)), At(Next(i)) - At(i))) <= eps_) {
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    pos = 0;
                    dropped = true;
                    break;
                }
            }
            if (!dropped) return false;
        }
        if (ring.size() == 3 && Cross(At(1) - At(0), At(2) - At(1)) > eps_)
            out.insert(out.end(), {ring[0], ring[1], ring[2]});
        return true;
    }

private:
    struct Candidate {
        double distance;
        std::size_t hm, pos;
    };
    std::vector<P> pts_;
    double eps_;
    std::vector<Candidate> candidates_;
};

double Area(const std::vector<P>& pts, std::uint32_t first, std::uint32_t count) {
    double twice = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const P a = pts[first + i], b = pts[first + (i + 1) % count];
        twice += Cross(a, b);
    }
    return twice / 2;
}

double Area(const std::vector<P>& pts, const std::vector<std::uint32_t>& ring) {
    double twice = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) twice += Cross(pts[ring[i]], pts[ring[(i + 1) % n]]);
    return twice / 2;
}

// Inside the ring (first point, count), not on it.
bool StrictlyInside(const std::vector<P>& pts, std::pair<std::uint32_t, std::uint32_t> ring, P q) {
    bool in = false;
    for (std::uint32_t i = 0; i < ring.second; ++i) {
        const P a = pts[ring.first + i], b = pts[ring.first + (i + 1) % ring.second];
        if (Cross(b - a, q - a) == 0 && glm::dot(q - a, q - b) <= 0) return false;
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool Failed(Triangulation& out, std::string* error, const char* why) {
    out.points.clear();
    out.indices.clear();
    if (error) *error = why;
    return false;
}

}  // namespace

bool Triangulate(const Shape& shape, Triangulation& out, std::string* error) {
    out.points.clear();
    out.indices.clear();
    std::vector<P> pts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rings;  // first point, count
    auto add = [&](const Polygon& polygon) {
        rings.emplace_back(static_cast<std::uint32_t>(pts.size()),
                           static_cast<std::uint32_t>(polygon.size()));
        for (const Vec2& v : polygon) {
            out.points.push_back(v);
            pts.emplace_back(v.x, v.y);
        }
    };
    add(shape.outer);
    for (const Polygon& hole : shape.holes) add(hole);
    for (const P& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Failed(out, error, "a corner is not finite");

    P lo(std::numeric_limits<double>::infinity()), hi(-std::numeric_limits<double>::infinity());
    for (const P& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const double span = pts.empty() ? 0 : glm::length(hi - lo);
    const double eps = 1e-12 * span * span;
    const double outerArea = rings[0].second >= 3 ? Area(pts, rings[0].first, rings[0].second) : 0;
    if (!(std::fabs(outerArea) > eps)) return Failed(out, error, "the outer boundary has no area");

    EarClipper clipper(pts, eps);
    for (std::uint32_t i = 0; i < rings[0].second; ++i)
        clipper.ring.push_back(outerArea > 0 ? i : rings[0].second - 1 - i);
    clipper.loops.push_back(clipper.ring);
    // Holes clockwise, the one reaching furthest right first (short bridges to the outer boundary).
    std::vector<std::vector<std::uint32_t>> holes;
    for (std::size_t r = 1; r < rings.size(); ++r) {
        const auto [first, count] = rings[r];
        if (count < 3) continue;
        const double area = Area(pts, first, count);
        if (!(std::fabs(area) > eps)) continue;
        // A hole with no corner inside the outer boundary covers none of it.
        bool anyInside = false;
        for (std::uint32_t i = 0; i < count && !anyInside; ++i)
            anyInside = StrictlyInside(pts, rings[0], pts[first + i]);
        if (!anyInside) continue;
        std::vector<std::uint32_t> ring;
        for (std::uint32_t i = 0; i < count; ++i) ring.push_back(first + (area < 0 ? i : count - 1 - i));
        holes.push_back(std::move(ring));
        clipper.loops.push_back(holes.back());
    }
    auto maxX = [&pts](const std::vector<std::uint32_t>& ring) {
        double x = -std::numeric_limits<double>::infinity();
        for (std::uint32_t i : ring) x = std::max(x, pts[i].x);
        return x;
    };
    std::sort(holes.begin(), holes.end(), [&](const auto& a, const auto& b) { return maxX(a) > maxX(b); });
    for (std::size_t h = 0; h < holes.size(); ++h) {
        const std::vector<std::vector<std::uint32_t>> later(
            holes.begin() + static_cast<std::ptrdiff_t>(h) + 1, holes.end());
        if (!clipper.Bridge(holes[h], later))
            return Failed(out, error, "a hole lies outside the outer boundary or crosses it");
    }
    if (!clipper.Clip(out.indices)) return Failed(out, error, "the boundaries cross each other");
    // Rings that touch or cross themselves can fool the ear test; the areas tell.
    double covered = 0, expected = std::fabs(outerArea);
    for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3)
        covered += Cross(pts[out.indices[i + 1]] - pts[out.indices[i]],
                         pts[out.indices[i + 2]] - pts[out.indices[i]]) /
                   2;
    for (const auto& hole : holes) expected -= std::fabs(Area(pts, hole));
    if (std::fabs(covered - expected) > 1e-6 * std::max(1.0, std::fabs(outerArea)))
        return Failed(out, error, "the boundaries touch or cross each other");
    return true;
}

}  // namespace engine::geom
