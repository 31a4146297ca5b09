/*
 * Turns geometry into closures that map a point to a distance, then samples them at pixel centres
 * to paint a float image. Closures hold their parameters and operand shapes by value, so combined
 * shapes nest freely and outlive the arguments they were built from. The painting methods visit
 * every pixel and hand a colour and a coverage to Blend, the one place that changes px_, so call
 * order is layer order. Save works on a copy, so painting can go on afterwards.
 */
#include "tools/uiart/raster.h"

#include "engine/assets/image.h"

namespace uiart {

namespace {

constexpr float PI = 3.14159265f;

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The edge ramp is one pixel wide and centred on the outline: d = -0.5 gives 1, d = 0 gives 0.5, d
// = 0.5 gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

Sdf Circle(P c, float r) {
    return [c, r](P p) { return Len(p.x - c.x, p.y - c.y) - r; };
}

Sdf Box(P c, P half, float radius) {
    return [c, half, radius](P p) {
        // The half size shrinks by the radius here and the radius is subtracted again at the end,
        // which rounds the corners without growing the box.
        float qx = std::fabs(p.x - c.x) - (half.x - radius);
        float qy = std::fabs(p.y - c.y) - (half.y - radius);
        float outside = Len(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term is zero inside the shrunken box and the second is zero outside it, so
        // just one of them contributes.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf Capsule(P a, P b, float r) {
    return [a, b, r](P p) {
        float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
        return Len(px - bx * h, py - by * h) - r;
    };
}

Sdf Polygon(std::vector<P> v) {
    return [v](P p) {
        float d = 1e9f;
        bool inside = false;
        std::size_t n = v.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = p.x - v[i].x, wy = p.y - v[i].y;
            // Clamping keeps the nearest point on the edge itself, not on the endless line through
            // it.
            float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            d = std::min(d, Len(wx - ex * h, wy - ey * h));
            // An edge toggles the parity when it spans p.y and the point lies on the proper side.
            // One end is tested with >= and the other with <, so a vertex shared by two edges
            // isn't counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf Star(P c, float outer, float inner, int points, float rotationDeg) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate outer and inner at half the tip spacing: 5 points give 10 vertices,
        // 36 degrees apart.
        float a = (rotationDeg + 180.0f * i / points) * PI / 180;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(v);
}

Sdf Ring(P c, float r, float width) {
    return [c, r, width](P p) { return std::fabs(Len(p.x - c.x, p.y - c.y) - r) - width / 2; };
}

Sdf Arc(P c, float r, float width, float a0Deg, float a1Deg) {
    float a0 = a0Deg * PI / 180, a1 = a1Deg * PI / 180;
    P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return [=](P p) {
        float a = std::atan2(p.y - c.y, p.x - c.x);
        // atan2 yields -180 to 180 degrees, so the angle is shifted by full turns to start at a0.
        // For an arc from 180 to 360, straight up (-90) becomes 270 and is on the arc, while
        // straight down (90) becomes 450 and is off it.
        float t = a;
        while (t < a0) t += 2 * PI;
        while (t > a0 + 2 * PI) t -= 2 * PI;
        if (t <= a1) return std::fabs(Len(p.x - c.x, p.y - c.y) - r) - width / 2;
        // Off the arc, the distance to the nearer end point gives round caps.
        return std::min(Len(p.x - e0.x, p.y - e0.y), Len(p.x - e1.x, p.y - e1.y)) - width / 2;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a, b](P p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so max keeps what is in a and not in b.
    return [a, b](P p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [a, b](P p) { return std::max(a(p), b(p)); };
}
Sdf Offset(Sdf a, float by) {
    return [a, by](P p) { return a(p) - by; };
}
Sdf Move(Sdf a, P by) {
    return [a, by](P p) { return a({p.x - by.x, p.y - by.y}); };
}

// Source-over with straight alpha, hence the division by the resulting alpha. On an empty pixel
// the colour is taken over unchanged; white at 0.5 over opaque black gives 0.5 grey at alpha 1.
// There is no bounds check: callers keep x and y within the raster.
void Raster::Blend(int x, int y, Rgba c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    Rgba& d = px_[static_cast<std::size_t>(y * w_ + x)];
    float out = a + d.a * (1 - a);
    if (out <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Raster::Fill(const Sdf& shape, Rgba color) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(x, y, color, Coverage(shape({x + 0.5f, y + 0.5f})));
}

void Raster::FillGradient(const Sdf& shape, Rgba top, Rgba bottom, float y0, float y1) {
    for (int y = 0; y < h_; ++y) {
        // Rows beyond y0..y1 hold the end colours, and the minimum span of 1 avoids dividing by
        // zero when y0 equals y1.
        float t = std::clamp((y + 0.5f - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        Rgba c = Mix(top, bottom, t);
        for (int x = 0; x < w_; ++x) Blend(x, y, c, Coverage(shape({x + 0.5f, y + 0.5f})));
    }
}

void Raster::FillShaded(const Sdf& shape, const std::function<Rgba(P)>& shader) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            P p{x + 0.5f, y + 0.5f};
            float cov = Coverage(shape(p));
            // The shader runs just for pixels the shape touches.
            if (cov > 0) Blend(x, y, shader(p), cov);
        }
}

void Raster::Stroke(const Sdf& shape, float width, Rgba color) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = shape({x + 0.5f, y + 0.5f});
            // Inside the edge by up to `width`.
            float cov = std::min(Coverage(d), Coverage(-d - width));
            Blend(x, y, color, cov);
        }
}

void Raster::Glow(const Sdf& shape, float softness, Rgba color) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = shape({x + 0.5f, y + 0.5f});
            // Squaring t softens the falloff: halfway through `softness` the coverage is 0.25, not
            // 0.5.
            float t = d <= 0 ? 1 : std::max(0.0f, 1 - d / softness);
            Blend(x, y, color, t * t);
        }
}

void Raster::Paint(const std::function<Rgba(P)>& shader) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba c = shader({x + 0.5f, y + 0.5f});
            Blend(x, y, c, 1);
        }
}

bool Raster::Save(const std::string& file) const {
    std::vector<Rgba> px = px_;
    std::vector<bool> known(px.size());
    // Any alpha above zero counts as known, even one that rounds to 0 in the file.
    for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0;
    for (int pass = 0; pass < 4; ++pass) {
        // Marks go into a copy, so pixels filled in this pass aren't sources until the next.
        // Colour thus spreads one pixel per pass, four at most.
        std::vector<bool> next = known;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                std::size_t i = static_cast<std::size_t>(y * w_ + x);
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        std::size_t j = static_cast<std::size_t>(ny * w_ + nx);
                        if (!known[j]) continue;
                        r += px[j].r, g += px[j].g, b += px[j].b, ++n;
                    }
                if (n == 0) continue;
                // Alpha stays 0, so the borrowed colour is invisible by itself and matters when
                // neighbouring pixels are interpolated.
                px[i] = {r / n, g / n, b / n, 0};
                next[i] = true;
            }
        known = next;
    }
    std::vector<std::uint8_t> bytes(px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        const Rgba& c = px[i];
        // Clamping comes first so that out-of-range channels can't wrap in the byte; lround takes
        // 0.5 to 128.
        bytes[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
    return engine::WritePng(file, w_, h_, bytes.data());
}

}  // namespace uiart
