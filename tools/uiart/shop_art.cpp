// The sprites of the shops, the upgrades panel and the prize wheel, painted like the menu's: flat shapes
// in the game's palette with a dark outline. Written under <assets>/Canvas/Shop and Canvas/Wheel.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/uiart/sprite_out.h"

namespace uiart {

namespace {

std::filesystem::path gOut;
int gFailures = 0;

void Save(const Raster& r, const std::string& name) {
    SaveSprite(gOut, r, name, gFailures);
}

void SaveSliced(const Raster& r, const std::string& name, int border) {
    SaveSlicedSprite(gOut, r, name, border, gFailures);
}

// A pill-shaped button in a colour, lit from above, with a darker lip under it.
void ColouredButton(const std::string& name, Rgba top, Rgba bottom, Rgba lip) {
    Raster r(96, 96);
    r.Fill(Box({48, 50}, {47, 45}, 28), lip);
    r.FillGradient(Box({48, 45}, {47, 44}, 28), top, bottom, 2, 88);
    r.Fill(Box({48, 22}, {38, 12}, 12), {1, 1, 1, 0.22f});
    SaveSliced(r, name, 34);
}

// A square cell with rounded corners: the shops' grid cells (tinted by the image colour).
void Cell() {
    Raster r(96, 96);
    r.Fill(Box({48, 48}, {47.5f, 47.5f}, 22), WHITE);
    SaveSliced(r, "Shop/Cell", 30);
    Raster inner(96, 96);
    inner.Fill(Box({48, 48}, {47.5f, 47.5f}, 18), WHITE);
    inner.Fill(Box({48, 30}, {40, 20}, 16), {1, 1, 1, 0.0f});
    SaveSliced(inner, "Shop/CellInner", 26);
}

// The tabs of the skin shop: a rounded top, normal (flat) and selected (lit).
void Tabs() {
    Raster normal(96, 96);
    normal.Fill(Box({48, 52}, {46, 42}, 24), Hex(0x2A2F4F));
    normal.Fill(Box({48, 48}, {46, 42}, 24), SLATE);
    SaveSliced(normal, "Shop/TabNormal", 32);
    Raster selected(96, 96);
    selected.Fill(Box({48, 52}, {46, 42}, 24), Hex(0xB9BED1));
    selected.FillGradient(Box({48, 48}, {46, 42}, 24), WHITE, Hex(0xE3E7F2), 6, 90);
    SaveSliced(selected, "Shop/TabSelected", 32);
}

void UpgradeIcons() {
    // Damage: a bullet breaking through a star burst.
    {
        Raster r(96, 96);
        Sdf burst = Star({48, 48}, 42, 26, 8, -90);
        r.Fill(Offset(burst, 3), INK);
        r.FillGradient(burst, Hex(0xFF9A3D), RED_DARK, 8, 90);
        Sdf bullet = Union(Box({48, 56}, {10, 20}, 3), Circle({48, 36}, 10));
        r.Fill(Offset(bullet, 3), INK);
        r.FillGradient(bullet, GOLD_LIGHT, GOLD_DARK, 24, 78);
        r.Fill(Box({48, 70}, {11, 4}, 2), Hex(0xB8692E));
        Save(r, "Shop/IconDamage");
    }
    // Ammunition: three cartridges side by side.
    {
        Raster r(96, 96);
        Sdf shells;
        for (int i = 0; i < 3; ++i) {
            float x = 26 + 22.0f * i;
            Sdf shell = Union(Box({x, 58}, {8, 24}, 2), Circle({x, 34}, 8));
            shells = shells ? Union(shells, shell) : shell;
        }
        r.Fill(Offset(shells, 3), INK);
        r.FillGradient(shells, GOLD_LIGHT, GOLD_DARK, 24, 84);
        for (int i = 0; i < 3; ++i) {
            float x = 26 + 22.0f * i;
            r.Fill(Box({x, 74}, {9, 6}, 2), Hex(0xB8692E));
            r.Fill(Box({x - 3, 50}, {2, 18}, 2), {1, 1, 1, 0.35f});
        }
        Save(r, "Shop/IconAmmo");
    }
    // Reload: a stopwatch.
    {
        Raster r(96, 96);
        P c{48, 54};
        Sdf body = Union(Circle(c, 32), Box({48, 16}, {8, 6}, 2));
        r.Fill(Offset(body, 3), INK);
        r.FillGradient(Circle(c, 32), TEAL_LIGHT, TEAL_DARK, 22, 86);
        r.Fill(Box({48, 16}, {8, 6}, 2), TEAL_DARK);
        r.Fill(Circle(c, 24), WHITE);
        r.Fill(Union(Capsule(c, {48, 36}, 3.5f), Capsule(c, {62, 60}, 3.5f)), INK);
        r.Fill(Circle(c, 4), RED);
        Save(r, "Shop/IconReload");
    }
    // Hit points: a heart with a plus.
    {
        Raster r(96, 96);
        Sdf heart = Union(Union(Circle({32, 38}, 20), Circle({64, 38}, 20)),
                          Polygon({{13.5f, 46}, {82.5f, 46}, {48, 84}}));
        r.Fill(Offset(heart, 3), INK);
        r.FillGradient(heart, Hex(0xFF7A87), RED_DARK, 16, 84);
        r.Fill(Union(Box({48, 50}, {4.5f, 15}, 2), Box({48, 50}, {15, 4.5f}, 2)), WHITE);
        Save(r, "Shop/IconHP");
    }
    // The green up arrow of an affordable upgrade (tinted by the button).
    {
        Raster r(64, 64);
        Sdf arrow = Union(Polygon({{32, 4}, {60, 32}, {4, 32}}), Box({32, 44}, {11, 16}, 3));
        r.Fill(Offset(arrow, 3), INK);
        r.Fill(arrow, WHITE);
        Save(r, "Shop/UpArrow");
    }
}

// The menu entries: a gun for the weapon shop, a paint brush for the skins, a small wheel.
void MenuIcons() {
    {
        Raster r(112, 96);
        Sdf slide = Box({56, 32}, {44, 13}, 5);
        Sdf grip = Polygon({{26, 40}, {56, 40}, {46, 88}, {16, 88}});
        Sdf guard = Subtract(Box({66, 54}, {12, 11}, 8), Box({66, 50}, {8, 8}, 5));
        Sdf gun = Union(Union(slide, grip), guard);
        r.Fill(Offset(gun, 4), INK);
        r.FillGradient(gun, Hex(0xE9ECF5), Hex(0x9AA3C2), 18, 90);
        r.Fill(Box({56, 25}, {36, 3}, 3), {1, 1, 1, 0.6f});
        Save(r, "Shop/IconGuns");
    }
    {
        Raster r(96, 96);
        Sdf handle = Capsule({70, 22}, {46, 50}, 7);
        Sdf ferrule = Capsule({46, 50}, {38, 60}, 10);
        Sdf tip = Polygon({{30, 56}, {44, 68}, {22, 88}, {14, 82}});
        Sdf brush = Union(Union(handle, ferrule), tip);
        r.Fill(Offset(brush, 4), INK);
        r.FillGradient(handle, Hex(0xFFB15C), Hex(0xD96B1E), 14, 56);
        r.Fill(ferrule, Hex(0xC9CEDD));
        r.FillGradient(tip, Hex(0xFF6FD8), Hex(0x9B3DF2), 56, 88);
        r.Fill(Circle({76, 74}, 10), Hex(0x4DA3FF));
        r.Fill(Circle({60, 84}, 7), GOLD);
        r.Fill(Circle({84, 54}, 7), Hex(0x3DDC84));
        Save(r, "Shop/IconSkins");
    }
    {
        Raster r(96, 96);
        P c{48, 50};
        r.Fill(Circle(c, 42), INK);
        const Rgba sectors[] = {RED, GOLD, Hex(0x4DA3FF), Hex(0x3DDC84), Hex(0xB56CFF), Hex(0xFF9A3D)};
        for (int i = 0; i < 6; ++i) {
            float a0 = i * PI / 3, a1 = a0 + PI / 3;
            Sdf wedge = Polygon({c,
                                 {c.x + 60 * std::cos(a0), c.y + 60 * std::sin(a0)},
                                 {c.x + 60 * std::cos((a0 + a1) / 2), c.y + 60 * std::sin((a0 + a1) / 2)},
                                 {c.x + 60 * std::cos(a1), c.y + 60 * std::sin(a1)}});
            r.Fill(Intersect(wedge, Circle(c, 38)), sectors[i]);
        }
        r.Stroke(Circle(c, 38), 4, WHITE);
        r.Fill(Circle(c, 9), WHITE);
        r.Fill(Offset(Polygon({{40, 2}, {56, 2}, {48, 18}}), 2), INK);
        r.Fill(Polygon({{40, 2}, {56, 2}, {48, 18}}), RED);
        Save(r, "Shop/IconWheel");
    }
}

// Cell looks of the skin shop: a lock over a question mark for a skin not yet won; a film frame for a
// skin a video unlocks.
void LockAndVideo() {
    {
        Raster r(96, 96);
        Sdf shackle = Arc({48, 40}, 18, 9, 180, 360);
        Sdf body = Box({48, 60}, {26, 22}, 6);
        Sdf lock = Union(Union(shackle, Box({30, 44}, {4.5f, 6})), Union(Box({66, 44}, {4.5f, 6}), body));
        r.Fill(Offset(lock, 4), INK);
        r.FillGradient(Union(shackle, Union(Box({30, 44}, {4.5f, 6}), Box({66, 44}, {4.5f, 6}))),
                       Hex(0xE9ECF5), Hex(0x9AA3C2), 20, 52);
        r.FillGradient(body, GOLD_LIGHT, GOLD_DARK, 38, 82);
        r.Fill(Union(Circle({48, 56}, 5), Box({48, 66}, {2.5f, 7})), INK);
        Save(r, "Shop/Lock");
    }
    {
        Raster r(96, 96);
        Sdf body = Box({48, 48}, {38, 28}, 10);
        Sdf play = Polygon({{40, 34}, {62, 48}, {40, 62}});
        r.Fill(Offset(body, 4), INK);
        r.FillGradient(body, Hex(0xFF7AB6), Hex(0xD0306F), 20, 76);
        r.Fill(play, WHITE);
        Save(r, "Shop/VideoCell");
    }
}

void CloseAndBadges() {
    {
        Raster r(96, 96);
        r.Fill(Circle({48, 50}, 44), {INK.r, INK.g, INK.b, 0.4f});
        r.Fill(Circle({48, 46}, 44), INK);
        r.FillGradient(Circle({48, 46}, 39), RED, RED_DARK, 8, 86);
        r.Fill(Union(Capsule({34, 32}, {62, 60}, 6), Capsule({62, 32}, {34, 60}, 6)), WHITE);
        Save(r, "Shop/Close");
    }
    {
        Raster r(64, 64);
        r.Fill(Circle({32, 32}, 30), INK);
        r.FillGradient(Circle({32, 32}, 26), RED, RED_DARK, 6, 58);
        r.Fill(Union(Capsule({32, 18}, {32, 36}, 4.5f), Circle({32, 46}, 4.5f)), WHITE);
        Save(r, "Shop/Badge");
    }
    {
        // The free badge of the skin shop: a gold ribbon.
        Raster r(128, 64);
        Sdf ribbon = Polygon({{6, 8}, {122, 8}, {110, 32}, {122, 56}, {6, 56}, {18, 32}});
        r.Fill(Offset(ribbon, 3), INK);
        r.FillGradient(ribbon, GOLD_LIGHT, GOLD_DARK, 8, 56);
        Save(r, "Shop/Ribbon");
    }
}

// A soft round spot for the display podium and the wheel's shine.
void Podium() {
    Raster r(256, 96);
    r.Paint([](P p) {
        float dx = (p.x - 128) / 128, dy = (p.y - 48) / 48;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1 - d, 0.0f, 1.0f);
        return Rgba{1, 1, 1, a * a * 0.9f};
    });
    Save(r, "Shop/Podium");
}

// ---- The prize wheel

// One sector of 45 degrees, pointing up from the wheel's centre at the bottom middle of the sprite, in a
// white that the sector's background colour tints; its rim is lighter.
void WheelSector(const std::string& name, Rgba inner, Rgba outer) {
    const int w = 256, h = 320;
    Raster r(w, h);
    P c{128, 312};
    float radius = 300;
    r.FillShaded(
        [c, radius](P p) {
            float dx = p.x - c.x, dy = c.y - p.y;
            float d = std::sqrt(dx * dx + dy * dy) - radius;
            float a = std::atan2(dx, dy) * 180 / PI;  // 0 straight up
            float edge = (std::abs(a) - 22.5f) * (PI / 180) * std::max(1.0f, std::sqrt(dx * dx + dy * dy));
            return std::max(d, edge);
        },
        [c, radius, inner, outer](P p) {
            float dx = p.x - c.x, dy = c.y - p.y;
            float t = std::clamp(std::sqrt(dx * dx + dy * dy) / radius, 0.0f, 1.0f);
            return Mix(inner, outer, t * t);
        });
    Save(r, name);
}

void Wheel() {
    const Rgba colours[8][2] = {{Hex(0xFF4D5E), Hex(0xFF8A95)}, {Hex(0xFFC83D), Hex(0xFFE27A)},
                                {Hex(0x2EC4B6), Hex(0x7FEBE0)}, {Hex(0x4DA3FF), Hex(0x99CCFF)},
                                {Hex(0xB56CFF), Hex(0xD6A8FF)}, {Hex(0xFF9A3D), Hex(0xFFC08A)},
                                {Hex(0x3DDC84), Hex(0x8DF0B8)}, {Hex(0xFF6FD8), Hex(0xFFAEEA)}};
    for (int i = 0; i < 8; ++i)
        WheelSector("Wheel/Sector" + std::to_string(i + 1), colours[i][0], colours[i][1]);
    // The rim with its bulbs, drawn over the sectors.
    {
        Raster r(640, 640);
        P c{320, 320};
        r.Fill(Circle({320, 330}, 318), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Ring(c, 300, 36), INK);
        r.FillGradient(Ring(c, 300, 26), GOLD_LIGHT, GOLD_DARK, 0, 640);
        for (int i = 0; i < 16; ++i) {
            float a = i * PI / 8 + PI / 16;
            P b{c.x + 300 * std::cos(a), c.y + 300 * std::sin(a)};
            r.Fill(Circle(b, 9), INK);
            r.Fill(Circle(b, 6.5f), i % 2 ? WHITE : Hex(0xFFF3B0));
        }
        r.Stroke(Circle(c, 283), 3, {1, 1, 1, 0.55f});
        Save(r, "Wheel/Rim");
    }
    // The hub in the middle.
    {
        Raster r(160, 160);
        P c{80, 80};
        r.Fill(Circle({80, 86}, 70), {INK.r, INK.g, INK.b, 0.4f});
        r.Fill(Circle(c, 70), INK);
        r.FillGradient(Circle(c, 64), GOLD_LIGHT, GOLD_DARK, 16, 144);
        r.Fill(Star(c, 34, 15, 5), {1, 1, 1, 0.9f});
        Save(r, "Wheel/Hub");
    }
    // The pointer at the top, its tip down.
    {
        Raster r(96, 128);
        Sdf pin = Union(Circle({48, 38}, 34), Polygon({{20, 56}, {76, 56}, {48, 122}}));
        r.Fill(Offset(pin, 4), INK);
        r.FillGradient(pin, Hex(0xFF7A87), RED_DARK, 4, 122);
        r.Fill(Circle({48, 38}, 13), WHITE);
        Save(r, "Wheel/Pointer");
    }
    // A confetti flake: the particle's fallback picture (the won icon replaces it).
    {
        Raster r(32, 32);
        r.Fill(Box({16, 16}, {13, 8}, 3), WHITE);
        Save(r, "Wheel/Confetti");
    }
    // Rays behind the wheel.
    {
        Raster r(256, 256);
        r.Paint([](P p) {
            float dx = p.x - 128, dy = p.y - 128;
            float d = std::sqrt(dx * dx + dy * dy) / 128;
            float a = std::atan2(dy, dx);
            float ray = std::clamp((0.5f + 0.5f * std::cos(a * 10) - 0.5f) * 4, 0.0f, 1.0f);
            float fall = std::clamp(1 - d, 0.0f, 1.0f);
            return Rgba{1, 1, 1, std::clamp(ray * fall * 0.7f, 0.0f, 1.0f)};
        });
        Save(r, "Wheel/Rays");
    }
}

}  // namespace

int PaintShopSprites(const std::filesystem::path& canvasFolder) {
    gOut = canvasFolder;
    gFailures = 0;
    ColouredButton("Shop/ButtonGreen", Hex(0x5BEA9C), Hex(0x27B865), Hex(0x1B7F47));
    ColouredButton("Shop/ButtonGrey", Hex(0x9AA3C2), Hex(0x6E7799), Hex(0x4A5170));
    ColouredButton("Shop/ButtonViolet", Hex(0xC58BFF), Hex(0x8B4BE8), Hex(0x5E2BAA));
    ColouredButton("Shop/ButtonGold", GOLD_LIGHT, GOLD_DARK, Hex(0xA9650A));
    ColouredButton("Shop/ButtonBlue", Hex(0x80BFFF), BLUE_DARK, Hex(0x1F4D96));
    Cell();
    Tabs();
    UpgradeIcons();
    MenuIcons();
    LockAndVideo();
    CloseAndBadges();
    Podium();
    Wheel();
    return gFailures;
}

}  // namespace uiart
