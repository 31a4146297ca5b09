// flaggen: draws the invented country flags the name tags and the arena lobby show, one PNG per
// two-letter code, into <assets>/Canvas/Flags. The designs are simple and our own: stripes, crosses,
// discs, stars, chevrons and diagonals in a few palettes, picked deterministically per code, so a run
// always writes the same files.
//
//   flaggen [--assets DIR]     (default: assets)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/image.h"

namespace {

constexpr int W = 96;
constexpr int H = 64;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb Hex(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

class Canvas {
public:
    Canvas() : pixels_(W * H * 4, 255) {}
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        std::uint8_t* p = &pixels_[(y * W + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }
    template <class Inside>
    void Fill(Rgb c, Inside inside) {
        // 4x4 supersampling keeps the edges of discs, stars and diagonals smooth.
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside((x + (sx + 0.5f) / 4) / W, (y + (sy + 0.5f) / 4) / H)) ++hits;
                if (hits == 0) continue;
                std::uint8_t* p = &pixels_[(y * W + x) * 4];
                float a = hits / 16.0f;
                p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - a) + c.r * a));
                p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - a) + c.g * a));
                p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - a) + c.b * a));
            }
        }
    }
    void Border() {
        Rgb edge = Hex(0x2B2B2B);
        for (int x = 0; x < W; ++x) {
            Set(x, 0, edge);
            Set(x, H - 1, edge);
        }
        for (int y = 0; y < H; ++y) {
            Set(0, y, edge);
            Set(W - 1, y, edge);
        }
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

// Five-pointed star (a ten-corner polygon, one tip up) centred at (cx, cy) with outer radius r, in
// flag heights; x is in flag widths and scaled by the aspect.
bool InStar(float x, float y, float cx, float cy, float r) {
    constexpr float PI = 3.14159265f;
    float aspect = static_cast<float>(W) / H;
    float px = (x - cx) * aspect, py = y - cy;
    std::array<float, 20> corner{};
    for (int i = 0; i < 10; ++i) {
        float radius = (i % 2 == 0) ? r : r * 0.4f;
        float a = -PI / 2 + i * PI / 5;
        corner[i * 2] = std::cos(a) * radius;
        corner[i * 2 + 1] = std::sin(a) * radius;
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        float xi = corner[i * 2], yi = corner[i * 2 + 1], xj = corner[j * 2], yj = corner[j * 2 + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

const std::array<std::array<Rgb, 3>, 12> PALETTES{{
    {Hex(0xD62828), Hex(0xFFFFFF), Hex(0x003049)},
    {Hex(0x2A9D8F), Hex(0xE9C46A), Hex(0xE76F51)},
    {Hex(0x1D3557), Hex(0xF1FAEE), Hex(0xE63946)},
    {Hex(0x006D77), Hex(0xFFDDD2), Hex(0xE29578)},
    {Hex(0x3A0CA3), Hex(0xF72585), Hex(0x4CC9F0)},
    {Hex(0x2B9348), Hex(0xFFFFFF), Hex(0xF9C80E)},
    {Hex(0xFFB703), Hex(0x023047), Hex(0x219EBC)},
    {Hex(0x9D0208), Hex(0xFFBA08), Hex(0x03071E)},
    {Hex(0x118AB2), Hex(0xFFFFFF), Hex(0x06D6A0)},
    {Hex(0x6A4C93), Hex(0xFFCA3A), Hex(0xFFFFFF)},
    {Hex(0x000000), Hex(0xFFD60A), Hex(0xC1121F)},
    {Hex(0x0077B6), Hex(0xFFFFFF), Hex(0xFB8500)},
}};

void Draw(Canvas& c, int design, const std::array<Rgb, 3>& p) {
    switch (design) {
        case 0:  // horizontal tricolour
            c.Fill(p[0], [](float, float y) { return y < 1.0f / 3; });
            c.Fill(p[1], [](float, float y) { return y >= 1.0f / 3 && y < 2.0f / 3; });
            c.Fill(p[2], [](float, float y) { return y >= 2.0f / 3; });
            c.Fill(p[2], [](float x, float y) { return InStar(x, y, 0.2f, 0.5f, 0.14f); });
            break;
        case 1:  // vertical tricolour
            c.Fill(p[0], [](float x, float) { return x < 1.0f / 3; });
            c.Fill(p[1], [](float x, float) { return x >= 1.0f / 3 && x < 2.0f / 3; });
            c.Fill(p[2], [](float x, float) { return x >= 2.0f / 3; });
            c.Fill(p[0], [](float x, float y) {
                float dx = (x - 0.5f) * 1.5f, dy = y - 0.5f;
                return dx * dx + dy * dy < 0.016f;
            });
            break;
        case 2:  // offset cross
            c.Fill(p[0], [](float, float) { return true; });
            c.Fill(p[1], [](float x, float y) {
                return std::fabs(x - 0.36f) < 0.09f || std::fabs(y - 0.5f) < 0.13f;
            });
            c.Fill(p[2], [](float x, float y) {
                return std::fabs(x - 0.36f) < 0.045f || std::fabs(y - 0.5f) < 0.065f;
            });
            break;
        case 3:  // ring on a field with a band at the foot
            c.Fill(p[1], [](float, float) { return true; });
            c.Fill(p[2], [](float, float y) { return y > 0.82f; });
            c.Fill(p[0], [](float x, float y) {
                float dx = (x - 0.5f) * 1.5f, dy = y - 0.45f;
                float d2 = dx * dx + dy * dy;
                return d2 < 0.07f && d2 > 0.03f;
            });
            break;
        case 4:  // star in a canton over stripes
            c.Fill(p[1], [](float, float) { return true; });
            c.Fill(p[0], [](float, float y) { return static_cast<int>(y * 5) % 2 == 0; });
            c.Fill(p[2], [](float x, float y) { return x < 0.42f && y < 0.6f; });
            c.Fill(p[1], [](float x, float y) { return InStar(x, y, 0.21f, 0.3f, 0.2f); });
            break;
        case 5:  // chevron at the hoist
            c.Fill(p[1], [](float, float y) { return y < 0.5f; });
            c.Fill(p[2], [](float, float y) { return y >= 0.5f; });
            c.Fill(p[0], [](float x, float y) { return x < 0.45f * (1 - std::fabs(y - 0.5f) * 2); });
            break;
        case 6:  // diagonal split with a band
            c.Fill(p[0], [](float x, float y) { return x + y < 1; });
            c.Fill(p[2], [](float x, float y) { return x + y >= 1; });
            c.Fill(p[1], [](float x, float y) { return std::fabs(x + y - 1) < 0.12f; });
            break;
        default:  // single star on a field with a stripe at the fly
            c.Fill(p[0], [](float, float) { return true; });
            c.Fill(p[2], [](float x, float) { return x > 0.8f; });
            c.Fill(p[1], [](float x, float y) { return InStar(x, y, 0.4f, 0.5f, 0.32f); });
            break;
    }
    c.Border();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = "assets";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--assets") assets = argv[i + 1];
    }
    // Invented two-letter codes; none needs to name a real country.
    const std::vector<std::string> codes{"ab", "ar", "bk", "bz", "cr", "dv", "el", "fa", "fn",
                                         "gr", "hl", "iv", "jo", "ka", "kl", "lu", "mr", "ne",
                                         "ns", "ol", "pa", "qu", "ri", "sa", "sv", "ta", "tr",
                                         "ul", "va", "ve", "wo", "xe", "ya", "za", "zo", "mo"};
    std::filesystem::path folder = assets / "Canvas" / "Flags";
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        Canvas canvas;
        Draw(canvas, static_cast<int>(i % 8), PALETTES[(i * 5 + i / 8) % PALETTES.size()]);
        std::string file = (folder / (codes[i] + ".png")).string();
        if (!engine::WritePng(file, W, H, canvas.pixels().data())) return 1;
    }
    std::printf("flaggen: %zu flags in %s\n", codes.size(), folder.string().c_str());
    return 0;
}
