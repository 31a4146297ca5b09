#pragma once
// A small vector painter for the screens' sprites: shapes are signed distance functions in pixels
// (negative inside), painted with anti-aliased edges, optional outlines and vertical gradients, and
// composed over one another like layers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uiart {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

constexpr Rgba Hex(unsigned v, float a = 1) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a};
}

inline Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

struct P {
    float x = 0, y = 0;
};

// A shape: signed distance in pixels from a point (x right, y down, pixel centres at +0.5).
using Sdf = std::function<float(P)>;

// ---- Primitives
Sdf Circle(P c, float r);
Sdf Box(P c, P halfSize, float radius = 0);
Sdf Capsule(P a, P b, float r);
// A closed polygon (points in order, either winding).
Sdf Polygon(std::vector<P> points);
// A regular star with `points` tips.
Sdf Star(P c, float outer, float inner, int points, float rotationDeg = -90);
// A ring (annulus) between r - width/2 and r + width/2.
Sdf Ring(P c, float r, float width);
// A ring's arc from a0 to a1 degrees (0 = right, clockwise as y points down).
Sdf Arc(P c, float r, float width, float a0Deg, float a1Deg);

// ---- Composition
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);  // grows by `by` pixels (negative shrinks)
Sdf Move(Sdf a, P by);

class Raster {
public:
    Raster(int width, int height)
        : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints the inside of `shape` in `color` (alpha blended over what is there).
    void Fill(const Sdf& shape, Rgba color);
    // The same with a vertical gradient from `top` to `bottom` over the rows y0..y1.
    void FillGradient(const Sdf& shape, Rgba top, Rgba bottom, float y0, float y1);
    // The inside of `shape` coloured per pixel by `shader` (alpha blended).
    void FillShaded(const Sdf& shape, const std::function<Rgba(P)>& shader);
    // A band of `width` pixels inside the shape's edge.
    void Stroke(const Sdf& shape, float width, Rgba color);
    // A soft blob: alpha falls from the shape's edge outward over `softness` pixels.
    void Glow(const Sdf& shape, float softness, Rgba color);
    // Per pixel: colour from a function of the point (alpha blended).
    void Paint(const std::function<Rgba(P)>& shader);

    // Writes a PNG. Transparent pixels take the colour of their visible neighbours first, so filtered
    // edges do not darken.
    bool Save(const std::string& file) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int w_, h_;
    std::vector<Rgba> px_;  // straight alpha
};

}  // namespace uiart
