// The arena's sprites: the power-up icons shown in the world and the lobby's mode, lock, rank and
// boost icons, painted like the menu's. Written under <assets>/Canvas/Arena.
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/uiart/sprite_out.h"

namespace uiart {

namespace {

// PaintArenaSprites sets this before the first painter runs, and `save` reads it. It is local to
// this source file and separate from the variable of the same name in the tool's main source.
std::filesystem::path gOut;
// Passed by reference into SaveSprite through `save`, and reset at the start of each
// PaintArenaSprites call.
int gFailures = 0;

void save(const Raster& r, const std::string& name) {
    SaveSprite(gOut, r, name, gFailures);
}

constexpr Rgba ICE = Hex(0xBFEFFF);
constexpr Rgba ICE_DARK = Hex(0x4DA3FF);
constexpr Rgba PURPLE_LIGHT = Hex(0xE0CCFF);
constexpr Rgba PURPLE = Hex(0x8E5CF7);
constexpr Rgba SAND = Hex(0xFFD166);
constexpr Rgba BRASS = Hex(0xC98A1B);

// Paints a shape with the screens' dark outline under it.
void Outlined(Raster& r, const Sdf& shape, float outline, Rgba top, Rgba bottom, float y0, float y1) {
    // The grown shape must go first: the gradient then covers its middle and leaves a dark rim
    // `outline` pixels wide.
    r.Fill(Offset(shape, outline), INK);
    r.FillGradient(shape, top, bottom, y0, y1);
}

void Snowflake() {
    Raster r(128, 128);
    P c{64, 64};
    Sdf flake = Circle(c, 10);
    // Six arms 60 degrees apart, the first pointing right. An arm reaches 50 + 6 pixels from the
    // centre and the outline adds 5, so 61 of the 64 available pixels are used.
    for (int i = 0; i < 6; ++i) {
        float a = i * PI / 3;
        P tip{c.x + 50 * std::cos(a), c.y + 50 * std::sin(a)};
        flake = Union(flake, Capsule(c, tip, 6));
        // Two little branches on each arm.
        P mid{c.x + 30 * std::cos(a), c.y + 30 * std::sin(a)};
        for (float side : {-1.0f, 1.0f}) {
            float b = a + side * PI / 4;
            flake = Union(flake, Capsule(mid, {mid.x + 15 * std::cos(b), mid.y + 15 * std::sin(b)}, 4.5f));
        }
    }
    Outlined(r, flake, 5, WHITE, ICE, 10, 118);
    save(r, "Arena/Snowflake");
}

void Hourglass() {
    Raster r(128, 128);
    // The caps cover rows 8 to 24 and 104 to 120, and the glass fills the 80 rows between them.
    Sdf caps = Union(Box({64, 16}, {40, 8}, 4), Box({64, 112}, {40, 8}, 4));
    Sdf glass = Union(Polygon({{34, 24}, {94, 24}, {68, 64}, {60, 64}}),
                      Polygon({{60, 64}, {68, 64}, {94, 104}, {34, 104}}));
    r.Fill(Offset(Union(caps, glass), 5), INK);
    r.Fill(glass, PURPLE_LIGHT);
    r.Fill(Intersect(glass, Polygon({{46, 40}, {82, 40}, {66, 62}, {62, 62}})), SAND);
    // The pile is a circle centred below the glass; the intersection cuts it at the glass floor
    // and walls, leaving a mound whose top is at row 86. The thin box is the falling stream.
    r.Fill(Intersect(glass, Union(Circle({64, 112}, 26), Box({64, 75}, {2, 10}))), SAND);
    // One gradient runs over both caps, so the upper one comes out light and the lower one dark.
    r.FillGradient(caps, PURPLE, Hex(0x5B3CC4), 8, 120);
    save(r, "Arena/Hourglass");
}

void Ammo() {
    Raster r(128, 128);
    // Three cartridges standing side by side.
    for (int i = 0; i < 3; ++i) {
        // Centres at 32, 64 and 96. Each round is 20 wide plus 4 of outline on both sides, which
        // leaves a gap of 4 pixels between neighbours.
        float x = 32 + 32.0f * i;
        Sdf casing = Box({x, 80}, {10, 30}, 3);
        Sdf tip = Union(Circle({x, 40}, 10), Box({x, 48}, {10, 8}));
        Sdf round = Union(casing, tip);
        r.Fill(Offset(round, 4), INK);
        r.FillGradient(casing, GOLD_LIGHT, GOLD_DARK, 50, 110);
        // The bullet overlaps the casing on rows 50 to 56 and is filled after it, so it hides the
        // casing's upper edge.
        r.FillGradient(tip, Hex(0xE8A25C), BRASS, 28, 56);
        r.Fill(Box({x, 104}, {10, 3}), {0, 0, 0, 0.25f});
    }
    save(r, "Arena/Ammo");
}

// A pistol outline pointing right, the size of a 160-pixel icon.
Sdf Pistol(P at, float s) {
    Sdf slide = Box({at.x, at.y}, {34 * s, 9 * s}, 4 * s);
    Sdf grip = Polygon({{at.x - 30 * s, at.y + 5 * s},
                        {at.x - 10 * s, at.y + 5 * s},
                        {at.x - 16 * s, at.y + 38 * s},
                        {at.x - 36 * s, at.y + 38 * s}});
    // The hole sits 3 units higher than the outer box and breaks through its top, so the guard
    // becomes a U that hangs from the slide.
    Sdf guard = Subtract(Box({at.x - 2 * s, at.y + 16 * s}, {10 * s, 8 * s}, 6 * s),
                         Box({at.x - 2 * s, at.y + 13 * s}, {6 * s, 6 * s}, 4 * s));
    return Union(Union(slide, grip), guard);
}

void ModeIcons() {
    // The duel: two pistols facing each other.
    {
        Raster r(160, 160);
        Sdf a = Pistol({62, 50}, 1.0f);
        Sdf right = Pistol({62, 88}, 1.0f);
        // Mirrors by reading the shape at 160 - x, which turns the muzzle to the left. `right` is
        // captured by value, so the mirrored shape owns its copy.
        Sdf b = [right](P p) { return right({160 - p.x, p.y}); };
        r.Fill(Offset(Union(a, b), 5), INK);
        r.FillGradient(a, Hex(0xDDE3F0), SLATE_LIGHT, 36, 92);
        r.FillGradient(b, GOLD_LIGHT, GOLD_DARK, 74, 130);
        save(r, "Arena/ModeDuel");
    }
    // The target race: a target with an arrow in its heart.
    {
        Raster r(160, 160);
        P c{72, 86};
        r.Fill(Circle(c, 60), INK);
        // The discs go from large to small, each covering the middle of the one before, which
        // leaves coloured rings 14 pixels wide.
        r.Fill(Circle(c, 55), RED);
        r.Fill(Circle(c, 41), WHITE);
        r.Fill(Circle(c, 27), RED);
        r.Fill(Circle(c, 13), WHITE);
        P tail{140, 18};
        Sdf shaft = Capsule(c, tail, 4.5f);
        // Feathers on both sides of the shaft near its tail, swept back.
        float dx = tail.x - c.x, dy = tail.y - c.y, len = std::sqrt(dx * dx + dy * dy);
        dx /= len;
        dy /= len;
        // A zero-radius circle gives the loop something to union with; the first feathers start at
        // the same point and cover it.
        Sdf fletch = Circle(tail, 0);
        for (float t : {0.0f, 12.0f}) {
            P at{tail.x - dx * t, tail.y - dy * t};
            for (float side : {-1.0f, 1.0f}) {
                // (-dy, dx) is the shaft's direction turned by 90 degrees, so `side` picks the
                // side of the shaft. Each feather goes 12 pixels outward and 8 toward the tail
                // end.
                P end{at.x + side * -dy * 12 + dx * 8, at.y + side * dx * 12 + dy * 8};
                fletch = Union(fletch, Capsule(at, end, 3.5f));
            }
        }
        r.Fill(Offset(Union(shaft, fletch), 4), INK);
        r.Fill(shaft, Hex(0xB8692E));
        r.Fill(fletch, GOLD_LIGHT);
        save(r, "Arena/ModeTargets");
    }
    // The dunk tank: a splash of water over a tank.
    {
        Raster r(160, 160);
        Sdf tank = Box({80, 112}, {56, 34}, 8);
        Sdf drop = Union(Circle({80, 56}, 22), Polygon({{60, 48}, {100, 48}, {80, 12}}));
        r.Fill(Offset(Union(tank, drop), 5), INK);
        r.FillGradient(tank, BLUE, BLUE_DARK, 78, 146);
        r.Fill(Intersect(tank, Box({80, 88}, {56, 6})), {1, 1, 1, 0.4f});
        r.FillGradient(drop, ICE, ICE_DARK, 12, 80);
        r.Fill(Circle({72, 56}, 6), {1, 1, 1, 0.7f});
        save(r, "Arena/ModeDunkTank");
    }
}

void Lock() {
    Raster r(96, 96);
    // The inner box reaches below the outer one, so the shackle is open at the bottom with two
    // legs 10 pixels wide. The body is painted later and hides their ends.
    Sdf shackle = Subtract(Box({48, 34}, {22, 26}, 22), Box({48, 40}, {12, 26}, 12));
    Sdf body = Box({48, 64}, {30, 24}, 7);
    r.Fill(Offset(Union(shackle, body), 4), INK);
    r.FillGradient(shackle, Hex(0xDDE3F0), SLATE_LIGHT, 8, 50);
    r.FillGradient(body, GOLD_LIGHT, GOLD_DARK, 40, 88);
    r.Fill(Union(Circle({48, 60}, 6), Box({48, 70}, {2.5f, 8})), INK);
    save(r, "Arena/Lock");
}

void Globe() {
    Raster r(96, 96);
    P c{48, 48};
    r.Fill(Circle(c, 42), INK);
    r.FillGradient(Circle(c, 38), TEAL_LIGHT, TEAL_DARK, 10, 86);
    // The meridian as an ellipse outline, 18 wide and 38 tall.
    Sdf meridian = [c](P p) {
        float dx = (p.x - c.x) / 18.0f, dy = (p.y - c.y) / 38.0f;
        // Scaling by the ellipse's half-width turns the ratio into pixels at the sides: at x = 68
        // it gives (20/18 - 1) * 18 - 2 = 0, the line's outer edge. Near the poles the same line
        // grows to about 4 pixels on each side.
        return std::fabs((std::sqrt(dx * dx + dy * dy) - 1) * 18) - 2;
    };
    Sdf lines = Union(Union(Box(c, {38, 2}), Box(c, {2, 38})),
                      Union(meridian, Union(Box({48, 29}, {33, 2}), Box({48, 67}, {33, 2}))));
    // The circle trims the line ends to the globe, so the dark rim around it stays unbroken.
    r.Fill(Intersect(Circle(c, 38), lines), {1, 1, 1, 0.85f});
    save(r, "Arena/Globe");
}

void Pencil() {
    Raster r(64, 64);
    Sdf body = Polygon({{14, 42}, {42, 14}, {50, 22}, {22, 50}});
    Sdf tip = Polygon({{14, 42}, {22, 50}, {8, 56}});
    r.Fill(Union(body, tip), WHITE);
    r.Fill(Polygon({{42, 14}, {46, 10}, {54, 18}, {50, 22}}), WHITE);
    save(r, "Arena/Pencil");
}

void Cross() {
    Raster r(64, 64);
    Sdf x = Union(Capsule({16, 16}, {48, 48}, 6), Capsule({48, 16}, {16, 48}, 6));
    r.Fill(x, WHITE);
    save(r, "Arena/Cross");
}

void Swords() {
    // The battle button's emblem: two blades crossed, hilts down.
    Raster r(96, 96);
    auto blade = [](bool mirrored) {
        Sdf b = Union(Polygon({{18, 14}, {26, 10}, {70, 62}, {62, 70}}), Capsule({58, 78}, {78, 58}, 4));
        // The hilt continues the blade's diagonal beyond the crossguard, which is the capsule
        // lying across it.
        Sdf hilt = Capsule({70, 70}, {84, 84}, 5);
        Sdf sword = Union(b, hilt);
        if (!mirrored) return sword;
        // The explicit Sdf is needed: both returns of a lambda with a deduced type must agree, and
        // a bare lambda here would not match `sword`.
        return Sdf([sword](P p) { return sword({96 - p.x, p.y}); });
    };
    Sdf a = blade(false), b = blade(true);
    // One outline around both swords, then both in white, so no dark line shows where the blades
    // cross.
    r.Fill(Offset(Union(a, b), 4), INK);
    r.Fill(a, WHITE);
    r.Fill(b, WHITE);
    save(r, "Arena/Swords");
}

void Stripe() {
    // The matchmaking panels' diagonal stripes, tiled by the image's colour.
    Raster r(128, 128);
    r.Paint([](P p) {
        // The pattern repeats every 64 pixels along both axes and the raster is 128 wide and high,
        // so copies join without a seam. Half of each period is painted, which gives stripes about
        // 23 pixels thick.
        float t = std::fmod(p.x + p.y, 64.0f);
        float a = t < 32 ? 0.10f : 0.0f;
        return Rgba{1, 1, 1, a};
    });
    save(r, "Arena/Stripes");
}

}  // namespace

int PaintArenaSprites(const std::filesystem::path& canvasFolder) {
    // The folder and the counter must be set before the first painter, as every `save` uses them.
    // The count goes back to the caller, which adds it to its own total.
    gOut = canvasFolder;
    gFailures = 0;
    Snowflake();
    Hourglass();
    Ammo();
    ModeIcons();
    Lock();
    Globe();
    Pencil();
    Cross();
    Swords();
    Stripe();
    return gFailures;
}

}  // namespace uiart
