/*
 * Holds the table of skins and paints their textures in code. SkinTexture picks a pattern by name
 * and hands Paint a function that gives the colour at a point of the tile, with u and v running
 * from 0 to 1. The patterns are mixed from wrapping noise, wrapping dots and periodic stripes.
 * Random numbers come from fixed seeds, so a repeated run of the same build paints the same
 * picture; changing a seed or the order of draws changes the skin.
 */
#include "tools/weaponart/skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

namespace weaponart {

namespace {

using engine::Color;
using engine::Image;

constexpr float TAU = 6.2831853f;

// Value noise that wraps every `period` cells, so the texture tiles.
class TileNoise {
public:
    TileNoise(int period, unsigned seed) : period_(period), values_(period * period) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> d(0, 1);
        for (float& v : values_) v = d(rng);
    }
    // u, v in [0, 1).
    float At(float u, float v) const {
        // Blends the four surrounding grid values. The eased fractions flatten the slope at every
        // grid line, which hides the creases that plain linear blending would show.
        float x = u * period_, y = v * period_;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - x0, fy = y - y0;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        float a = Cell(x0, y0), b = Cell(x0 + 1, y0), c = Cell(x0, y0 + 1), d = Cell(x0 + 1, y0 + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    float Cell(int x, int y) const {
        // The wrap makes the right neighbour of the last column the first one: with period 4 and u
        // = 0.95, x is 3.8 and the blend is between columns 3 and 0. Adding the period before the
        // second remainder keeps negative indices in range as well.
        x = ((x % period_) + period_) % period_;
        y = ((y % period_) + period_) % period_;
        return values_[y * period_ + x];
    }
    int period_;
    std::vector<float> values_;
};

// Sum of octaves 4, 8, 16, 32 cells, in [0, 1].
float Fbm(const std::vector<TileNoise>& octaves, float u, float v) {
    // The weights are 1, 0.5, 0.25 and 0.125, and dividing by their sum of 1.875 keeps the result
    // in range. Averaging gathers values around 0.5, so the extremes are rare and many patterns
    // below stretch the middle. The list must not be empty.
    float sum = 0, weight = 0, w = 1;
    for (const TileNoise& n : octaves) {
        sum += n.At(u, v) * w;
        weight += w;
        w *= 0.5f;
    }
    return sum / weight;
}

// Each layer has its own seed, so the finer grids don't start with the same random values as the
// coarser ones.
std::vector<TileNoise> Octaves(unsigned seed) {
    return {TileNoise(4, seed), TileNoise(8, seed + 1), TileNoise(16, seed + 2), TileNoise(32, seed + 3)};
}

// The result is opaque whatever the alpha of the inputs, and t outside 0 to 1 gives one of the two
// colours unchanged.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Reads 0xRRGGBB, so 0xffc93a becomes about (1, 0.79, 0.23).
Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// An eased step from 0 at e0 to 1 at e1. The two edges must differ, as their difference is the
// divisor. Smooth(0.2, 0.8, 0.35) has t = 0.25 and returns about 0.16.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance to the nearest of `count` random points on the torus (wrapping), in texture units.
struct Dots {
    // Each entry holds x, y and radius. The braces guarantee that the three draws happen in that
    // order, so a seed gives the same layout.
    Dots(int count, unsigned seed, float minR, float maxR) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> d(0, 1), r(minR, maxR);
        for (int i = 0; i < count; ++i) points.push_back({d(rng), d(rng), r(rng)});
    }
    // The largest coverage (1 inside a dot, fading at its rim) at (u, v).
    float Cover(float u, float v, float softness = 0.004f) const {
        float best = 0;
        for (const auto& p : points) {
            float dx = std::fabs(u - p[0]), dy = std::fabs(v - p[1]);
            // No two points on a wrapping tile are more than half a tile apart on either axis. A
            // dot at 0.03 seen from 0.98 is 0.95 away directly but 0.05 across the edge, so dots
            // cut by one side continue on the other.
            dx = std::min(dx, 1 - dx);
            dy = std::min(dy, 1 - dy);
            float dist = std::sqrt(dx * dx + dy * dy);
            // Coverage is exactly one half at the dot's radius and fades over softness on both
            // sides, which must be above zero. Taking the maximum instead of a sum keeps
            // overlapping dots at full coverage.
            best = std::max(best, 1 - Smooth(p[2] - softness, p[2] + softness, dist));
        }
        return best;
    }
    std::vector<std::array<float, 3>> points;
};

Image Paint(int size, const std::function<Color(float, float)>& pixel) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, so u and v never reach 0 or 1 and the first and last columns
            // aren't the same sample twice when the tile repeats.
            Color c = pixel((x + 0.5f) / size, (y + 0.5f) / size);
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // Adding 0.5 before the cast rounds to the nearest step instead of down. The clamp
            // comes first, since patterns may go slightly over 1.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = 255;
        }
    }
    return img;
}

Color Camo(float n, std::initializer_list<std::uint32_t> colours) {
    std::vector<std::uint32_t> c(colours);
    // Splits 0 to 1 into equal bands, one per colour: with four colours, 0.6 gives 2.4 and so the
    // third. The clamp is for n = 1, which would otherwise index one past the end.
    int i = std::clamp(static_cast<int>(n * c.size()), 0, static_cast<int>(c.size()) - 1);
    return Hex(c[i]);
}

// Hue runs once around the colour circle per unit, with red at 0, green at a third and blue at two
// thirds. The last line lifts every channel to at least 0.15, so no hue is fully saturated.
Color HueColor(float h) {
    h = h - std::floor(h);
    float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    return {r * 0.85f + 0.15f, g * 0.85f + 0.15f, b * 0.85f + 0.15f, 1};
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. The name of a
// textured entry has to match a branch in SkinTexture, or its picture comes out plain white.
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks = {
        {"Default", Hex(0x545b66)},
        {"Gold", Hex(0xffc93a), true},
        {"Frozen", Color::White(), true},
        {"Lava", Color::White(), true},
        {"Toxic", Color::White(), true},
        {"Snowy", Color::White(), true},
        {"BubbleGum", Color::White(), true},
        {"DeepNight", Color::White(), true},
        {"Galaxy", Color::White(), true},
        {"Fire", Color::White(), true},
        {"Candy", Color::White(), true, {2, 2}},
        {"Platinum", Hex(0xe4e9ef), true},
        {"Red", Hex(0xe5393b)},
        {"Blue", Hex(0x2f7cf0)},
        {"Yellow", Hex(0xffd22e)},
        {"Green", Hex(0x3cc65a)},
        {"Ivy", Color::White(), true},
        {"Urban", Color::White(), true},
        {"Arty", Color::White(), true},
        {"Classy", Color::White(), true},
        {"Military", Color::White(), true},
        {"Zebra", Color::White(), true},
        {"Caution", Color::White(), true, {2, 2}},
        {"Lux", Color::White(), true},
        {"Rainbow", Color::White(), true},
    };
    return looks;
}

// The pattern functions capture their noise and dots by reference. That works because Paint
// finishes calling them before the branch returns.
Image SkinTexture(const std::string& name, int size) {
    if (name == "Gold" || name == "Platinum") {
        // A soft sheen: bright bands that run across the part.
        auto n = Octaves(name == "Gold" ? 11 : 12);
        // The picture is grey, so the hue of these two skins comes from their tint alone. The sine
        // makes two whole cycles across the tile in each direction, which is what lets the bands
        // meet at the edges.
        return Paint(size, [&](float u, float v) {
            float band = 0.5f + 0.5f * std::sin((u + v) * TAU * 2);
            float s = 0.82f + 0.18f * band + 0.06f * (Fbm(n, u, v) - 0.5f);
            return Color{s, s, s, 1};
        });
    }
    if (name == "Frozen") {
        auto n = Octaves(21);
        auto m = Octaves(22);
        return Paint(size, [&](float u, float v) {
            float f = Fbm(n, u, v);
            // Cracks follow the lines where the second noise passes through 0.5, and fade out once
            // it is 0.035 away.
            float crack = 1 - Smooth(0.0f, 0.035f, std::fabs(Fbm(m, u, v) - 0.5f));
            Color ice = Mix(Hex(0x5fb7f2), Hex(0xd8f3ff), f);
            return Mix(ice, Color::White(), crack * 0.9f);
        });
    }
    if (name == "Lava") {
        auto n = Octaves(31);
        return Paint(size, [&](float u, float v) {
            float f = Fbm(n, u, v);
            // The veins use the same contour idea, but on the noise that also shades the rock. The
            // inner mix below uses vein again, so a vein is yellow at its core and orange towards
            // its rim.
            float vein = 1 - Smooth(0.0f, 0.06f, std::fabs(f - 0.5f));
            Color rock = Mix(Hex(0x1b0a07), Hex(0x4a1a0c), f);
            return Mix(rock, Mix(Hex(0xff4a10), Hex(0xffd040), vein), vein);
        });
    }
    if (name == "Toxic") {
        auto n = Octaves(41);
        Dots bubbles(22, 42, 0.02f, 0.07f);
        return Paint(size, [&](float u, float v) {
            Color slime = Mix(Hex(0x2f8f12), Hex(0x9dff3a), Fbm(n, u, v));
            float b = bubbles.Cover(u, v);
            return Mix(slime, Hex(0xd9ff8a), b * 0.8f);
        });
    }
    if (name == "Snowy") {
        Dots flakes(60, 51, 0.006f, 0.018f);
        auto n = Octaves(52);
        return Paint(size, [&](float u, float v) {
            Color base = Mix(Hex(0x8ec8ef), Hex(0xc9e7fb), Fbm(n, u, v));
            return Mix(base, Color::White(), flakes.Cover(u, v, 0.003f));
        });
    }
    if (name == "BubbleGum") {
        Dots bubbles(16, 61, 0.04f, 0.1f);
        return Paint(size, [&](float u, float v) {
            return Mix(Hex(0xff7fc6), Hex(0xffc3e4), bubbles.Cover(u, v, 0.006f));
        });
    }
    if (name == "DeepNight" || name == "Galaxy") {
        bool galaxy = name == "Galaxy";
        auto n = Octaves(galaxy ? 71 : 81);
        Dots stars(galaxy ? 70 : 45, galaxy ? 72 : 82, 0.003f, 0.009f);
        return Paint(size, [&](float u, float v) {
            // For Galaxy, violet comes in between 0.4 and 0.7 and cyan is laid over it from 0.65,
            // so cyan appears only in the brightest patches. Noise of 0.55 gives an even mix of
            // the two darker colours.
            float f = Fbm(n, u, v);
            Color sky = galaxy ? Mix(Mix(Hex(0x120a3a), Hex(0x6a1f9a), Smooth(0.4f, 0.7f, f)), Hex(0x1fb3d9),
                                     Smooth(0.65f, 0.9f, f))
                               : Mix(Hex(0x070c24), Hex(0x1a2a66), f);
            return Mix(sky, Color::White(), stars.Cover(u, v, 0.003f));
        });
    }
    if (name == "Fire") {
        auto n = Octaves(91);
        return Paint(size, [&](float u, float v) {
            // Flames rise from the bottom of each tile; the noise keeps the tongues uneven.
            float h = 1 - v + 0.35f * (Fbm(n, u, v) - 0.5f);
            // Since h falls as v grows, yellow lies at small v and dark red near v = 1. The noise
            // shifts h by at most 0.175 either way.
            Color c = Mix(Hex(0x9e1205), Hex(0xff5a0a), Smooth(0.1f, 0.5f, h));
            return Mix(c, Hex(0xffe15a), Smooth(0.55f, 0.95f, h));
        });
    }
    if (name == "Candy") {
        return Paint(size, [&](float u, float v) {
            // Diagonal stripes, two pairs per tile: u = 0.3 and v = 0.4 give 0.2 / 0.5 = 0.4, the
            // first colour. The period has to divide 1 evenly for the stripes to meet at the
            // tile's edges.
            float s = std::fmod(u + v, 0.5f) / 0.5f;
            return s < 0.5f ? Hex(0xff5c8d) : Hex(0xfff2f6);
        });
    }
    if (name == "Ivy") {
        Dots leaves(26, 101, 0.04f, 0.08f);
        auto n = Octaves(102);
        return Paint(size, [&](float u, float v) {
            Color base = Mix(Hex(0x173d19), Hex(0x2f6b2a), Fbm(n, u, v));
            float l = leaves.Cover(u, v, 0.01f);
            // Swapping u and v reuses the noise in a mirrored layout, so the leaves' shading
            // doesn't follow the shading of the ground beneath them.
            return Mix(base, Mix(Hex(0x4fa63c), Hex(0x8fd45c), Fbm(n, v, u)), l);
        });
    }
    if (name == "Urban") {
        auto n = Octaves(111);
        return Paint(size, [&](float u, float v) {
            // Stretching 0.3 to 0.7 over the full range gives the first and last colours a fair
            // share of the area.
            return Camo(Smooth(0.3f, 0.7f, Fbm(n, u, v)), {0x3b3f45, 0x6b7079, 0x9ea3aa, 0xd4d7db});
        });
    }
    if (name == "Military") {
        auto n = Octaves(121);
        return Paint(size, [&](float u, float v) {
            return Camo(Smooth(0.3f, 0.7f, Fbm(n, u, v)), {0x2e3a1c, 0x56602e, 0x7d6a3f, 0xa89c6a});
        });
    }
    if (name == "Arty") {
        const std::uint32_t paints[] = {0xff3b3b, 0x2f8cff, 0xffd21f, 0x22c55e, 0xb14cff};
        std::vector<Dots> splashes;
        for (int i = 0; i < 5; ++i) splashes.emplace_back(6, 131 + i, 0.03f, 0.09f);
        return Paint(size, [&](float u, float v) {
            Color c = Hex(0xf7f3ea);
            // Paints are laid on in list order, so a later colour covers an earlier one where
            // splashes overlap.
            for (int i = 0; i < 5; ++i) c = Mix(c, Hex(paints[i]), splashes[i].Cover(u, v, 0.008f));
            return c;
        });
    }
    if (name == "Classy") {
        return Paint(size, [&](float u, float) {
            // The shifted remainder is the distance to the nearest multiple of 0.25, which puts
            // lines at 0, 0.25, 0.5 and 0.75. The line at 0 is half on each side of the tile's
            // edge and joins up when repeated.
            float line = 1 - Smooth(0.006f, 0.016f, std::fabs(std::fmod(u + 0.125f, 0.25f) - 0.125f));
            return Mix(Hex(0x141414), Hex(0xd8b15a), line);
        });
    }
    if (name == "Zebra") {
        auto n = Octaves(141);
        return Paint(size, [&](float u, float v) {
            // Four whole cycles across the tile, pushed sideways by up to 0.3 of a cycle to make
            // the stripes wavy. The narrow range in the next step turns the sine into nearly hard
            // edges.
            float w = std::sin((u * 4 + 0.6f * (Fbm(n, u, v) - 0.5f)) * TAU);
            return Mix(Hex(0x111111), Hex(0xf4f4f4), Smooth(-0.12f, 0.12f, w));
        });
    }
    if (name == "Caution") {
        return Paint(size, [&](float u, float v) {
            float s = std::fmod(u + v, 0.5f) / 0.5f;
            return s < 0.5f ? Hex(0xffcc00) : Hex(0x1a1a1a);
        });
    }
    if (name == "Lux") {
        auto n = Octaves(151);
        return Paint(size, [&](float u, float v) {
            // One cycle along v, bent by noise. Both parts repeat after a whole tile, so the bands
            // stay seamless.
            float w = 0.5f + 0.5f * std::sin((v + 0.15f * Fbm(n, u, v)) * TAU);
            return Mix(Hex(0x3a0f5c), Hex(0xf2c14e), Smooth(0.2f, 0.8f, w));
        });
    }
    if (name == "Rainbow") {
        return Paint(size, [&](float u, float) { return HueColor(u); });
    }
    // Names without a pattern, the single-colour skins among them, get plain white and no error.
    return Paint(size, [](float, float) { return Color::White(); });
}

}  // namespace weaponart
