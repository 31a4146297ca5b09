// uiart: draws the sprites of the screens (menu strip, coin counter, tap hint, buttons, end-level screen)
// into <assets>/Canvas, and an icon per weapon skin from its material. Every sprite is a few flat shapes in
// the game's palette with a dark outline, painted the same way on every run, so the committed PNGs can be
// made again at any time.
//
//   uiart [--assets DIR]     (default: assets)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/image.h"
#include "tools/uiart/sprite_out.h"

namespace {

using namespace uiart;

// Set once in main after the arguments are read and before any painter runs; both save helpers
// write below it.
std::filesystem::path gOut;
// Counts sprites that could not be saved, skin materials that do not parse and the counts returned
// by the shop and arena painters. main turns it into the exit code.
int gFailures = 0;

void Save(const Raster& r, const std::string& name) {
    SaveSprite(gOut, r, name, gFailures);
}

// `border` is the width in pixels of the edge strips that keep their size when the image is
// stretched, so it should cover the rounded corners of the shape.
void SaveSliced(const Raster& r, const std::string& name, int border) {
    SaveSlicedSprite(gOut, r, name, border, gFailures);
}

// A disc badge with a drop shadow, a top-lit gradient and a light rim: the level strip's boxes.
void LevelDisc(const std::string& name, Rgba top, Rgba bottom, Rgba rim) {
    Raster r(112, 112);
    // The disc's centre sits 2 pixels above the raster's middle to leave room for the shadow,
    // which is 5 pixels lower and ends at row 109 of 112.
    P c{56, 54};
    r.Fill(Circle({56, 59}, 50), {INK.r, INK.g, INK.b, 0.35f});
    r.Fill(Circle(c, 50), INK);
    r.FillGradient(Circle(c, 46), top, bottom, 10, 100);
    r.Stroke(Circle(c, 46), 5, rim);
    // A soft highlight on the upper half.
    r.Fill(Intersect(Circle(c, 38), Circle({56, 8}, 46)), {1, 1, 1, 0.18f});
    Save(r, name);
}

void Key() {
    Raster r(64, 64);
    // The hole is part of the shape, so the outline grows inward as well and leaves an opening of
    // radius 3 inside a dark ring.
    Sdf bow = Subtract(Circle({21, 21}, 14), Circle({21, 21}, 6));
    Sdf shaft = Capsule({30, 30}, {52, 52}, 4.5f);
    // The shaft runs down to the right at 45 degrees; the teeth leave it toward the lower left,
    // square or nearly square to it.
    Sdf teeth = Union(Capsule({44, 44}, {37, 51}, 4), Capsule({51, 51}, {45, 57}, 3.5f));
    Sdf key = Union(bow, Union(shaft, teeth));
    r.Fill(Offset(key, 3), INK);
    r.FillGradient(key, GOLD_LIGHT, GOLD_DARK, 6, 58);
    Save(r, "Menu/Key");
}

// All offsets are multiples of `s` around `c`, so the skull scales as a whole.
Sdf SkullShape(P c, float s) {
    Sdf cranium = Circle({c.x, c.y - 3 * s}, 19 * s);
    Sdf jaw = Box({c.x, c.y + 14 * s}, {11 * s, 8 * s}, 4 * s);
    Sdf eyes = Union(Circle({c.x - 8 * s, c.y - 2 * s}, 6 * s), Circle({c.x + 8 * s, c.y - 2 * s}, 6 * s));
    Sdf nose = Polygon({{c.x, c.y + 4 * s}, {c.x - 3 * s, c.y + 10 * s}, {c.x + 3 * s, c.y + 10 * s}});
    Sdf teeth = Union(Box({c.x - 4 * s, c.y + 18 * s}, {1 * s, 4 * s}),
                      Box({c.x + 4 * s, c.y + 18 * s}, {1 * s, 4 * s}));
    // Eyes, nose and tooth gaps are real holes, so whatever was painted before shows through them.
    // On the menu's badge that is the red disc.
    return Subtract(Subtract(Subtract(Union(cranium, jaw), eyes), nose), teeth);
}

void Skull() {
    Raster r(80, 80);
    r.Fill(Circle({40, 43}, 36), {INK.r, INK.g, INK.b, 0.35f});
    r.Fill(Circle({40, 40}, 36), INK);
    r.FillGradient(Circle({40, 40}, 32), RED, RED_DARK, 8, 72);
    r.Stroke(Circle({40, 40}, 32), 3, {1, 1, 1, 0.9f});
    r.Fill(SkullShape({40, 41}, 1), WHITE);
    Save(r, "Menu/Skull");
}

void Chest() {
    Raster r(128, 112);
    Sdf body = Box({64, 74}, {52, 28}, 8);
    // The first box gives the lid its round top; the second fills the lower corners so that it
    // sits flat on the body.
    Sdf lid = Union(Box({64, 42}, {54, 16}, 14), Box({64, 50}, {54, 8}, 2));
    Sdf whole = Union(body, lid);
    // The shadow is the outlined shape moved down by 4 pixels. It ends at row 110 of 112, so
    // moving it further would cut it off.
    r.Fill(Move(Offset(whole, 4), {0, 4}), {INK.r, INK.g, INK.b, 0.35f});
    r.Fill(Offset(whole, 4), INK);
    r.FillGradient(body, BROWN, BROWN_DARK, 50, 100);
    r.FillGradient(lid, Hex(0xD8843F), BROWN, 26, 58);
    // Gold bands and rim.
    r.Fill(Intersect(whole, Union(Box({28, 64}, {7, 60}), Box({100, 64}, {7, 60}))), GOLD);
    // This dark seam covers the joint where the lid ends at row 58. It comes after the gold bands
    // so that it crosses them too.
    r.Fill(Intersect(whole, Box({64, 58}, {60, 3})), INK);
    // The lock.
    Sdf lock = Box({64, 62}, {12, 14}, 4);
    r.Fill(Offset(lock, 3), INK);
    r.FillGradient(lock, GOLD_LIGHT, GOLD_DARK, 48, 76);
    // The keyhole reuses the outline colour and must follow the lock's gradient, which would
    // otherwise cover it.
    r.Fill(Union(Circle({64, 59}, 3.5f), Box({64, 66}, {1.6f, 5})), INK);
    r.Fill(Box({64, 33}, {40, 2.5f}, 2.5f), {1, 1, 1, 0.25f});
    Save(r, "Menu/Chest");
}

void Shine() {
    Raster r(256, 256);
    // The light is computed per pixel: twelve rays that fade outward plus a round core.
    r.Paint([](P p) {
        float dx = p.x - 128, dy = p.y - 128;
        float d = std::sqrt(dx * dx + dy * dy) / 128;
        float a = std::atan2(dy, dx);
        // Twelve whole periods fit into a full turn, so the rays meet without a seam where atan2
        // jumps from pi to -pi.
        float rays = 0.5f + 0.5f * std::cos(a * 12);
        // Steepens the cosine into separate rays: nothing below 0.45, full strength from 0.7 on,
        // with soft sides between.
        float ray = std::clamp((rays - 0.45f) * 4, 0.0f, 1.0f);
        float fall = std::clamp(1 - d, 0.0f, 1.0f);
        float core = std::clamp(1 - d * 2.2f, 0.0f, 1.0f);
        // The rays fade with the square of the distance and vanish at the image's edge, so the
        // square raster never shows. The core ends at about 58 pixels from the centre; halfway
        // out, the middle of a ray has alpha 0.25 * 0.9 = 0.225.
        float alpha = std::clamp(ray * fall * fall * 0.9f + core * core * 0.8f, 0.0f, 1.0f);
        return Rgba{1, 0.97f, 0.85f, alpha};
    });
    Save(r, "Menu/Shine");
}

void FunStar() {
    Raster r(56, 56);
    Sdf star = Star({28, 30}, 24, 11, 5);
    r.Fill(Offset(star, 3), INK);
    r.FillGradient(star, GOLD_LIGHT, GOLD_DARK, 6, 52);
    Save(r, "Menu/Star");
}

void Coin() {
    Raster r(80, 80);
    P c{40, 40};
    r.Fill(Circle(c, 37), INK);
    r.FillGradient(Circle(c, 34), GOLD_LIGHT, GOLD_DARK, 6, 74);
    r.Stroke(Circle(c, 25), 3, GOLD_DARK);
    r.Fill(Star(c, 14, 6.5f, 5), {1, 1, 1, 0.85f});
    // The overlap of two circles gives a lens-shaped shine on rows 10 to 32.
    r.Fill(Intersect(Circle(c, 30), Circle({40, 2}, 30)), {1, 1, 1, 0.25f});
    Save(r, "Menu/Coin");
}

void Pill() {
    Raster r(64, 64);
    r.Fill(Box({32, 32}, {32, 32}, 31.5f), WHITE);
    // Borders of 30 on a 64-pixel image leave 4 pixels in the middle to stretch, so the round ends
    // keep their shape at any length.
    SaveSliced(r, "Menu/Pill", 30);
}

void Panel() {
    Raster r(96, 96);
    r.Fill(Box({48, 48}, {48, 48}, 30), WHITE);
    // The corner radius of 30 lies inside the 34-pixel border, so stretching affects only the
    // straight edges and the plain middle, 28 pixels across.
    SaveSliced(r, "Menu/Panel", 34);
}

// A button face: white with a darker lip along its bottom, tinted by the image's colour.
void ButtonFace() {
    Raster r(96, 96);
    // The grey shape fills the full height and the white one above it stops 8 pixels short, which
    // leaves the lip.
    r.Fill(Box({48, 48}, {48, 48}, 30), Hex(0xB9BED1));
    r.Fill(Box({48, 44}, {48, 44}, 30), WHITE);
    r.Fill(Box({48, 24}, {40, 14}, 14), {1, 1, 1, 0.35f});
    SaveSliced(r, "Menu/Button", 34);
}

void Round() {
    Raster r(96, 96);
    // Half a pixel short of the edge, which leaves room for a smooth rim.
    r.Fill(Circle({48, 48}, 47.5f), WHITE);
    Save(r, "Menu/Round");
}

void Finger() {
    Raster r(128, 168);
    Sdf index = Capsule({58, 22}, {58, 92}, 15);
    Sdf palm = Box({68, 120}, {38, 34}, 22);
    Sdf knuckles = Union(Capsule({84, 84}, {84, 100}, 13),
                         Union(Capsule({104, 92}, {104, 108}, 11), Capsule({44, 104}, {26, 86}, 12)));
    Sdf hand = Union(index, Union(palm, knuckles));
    Sdf cuff = Box({70, 160}, {34, 12}, 6);
    // All parts are outlined as one shape, so no dark lines appear between finger, palm and cuff.
    r.Fill(Offset(Union(hand, cuff), 5), INK);
    r.Fill(hand, WHITE);
    // The part of the hand not covered by a copy moved up and to the left is a strip along its
    // right and lower edges: the shaded side.
    r.Fill(Subtract(hand, Move(hand, {-7, -5})), SKIN_SHADE);
    r.Fill(Intersect(index, Box({58, 24}, {8, 6}, 4)), Hex(0xF1F3F8));
    // The cuff reaches to row 172 while the raster ends at 168, so the arm runs off the image
    // instead of ending in an outline. It is filled after the palm and covers its lower rows.
    r.FillGradient(cuff, TEAL_LIGHT, TEAL_DARK, 148, 172);
    Save(r, "Menu/Finger");
}

void RingSprite() {
    Raster r(160, 160);
    r.Fill(Ring({80, 80}, 68, 12), WHITE);
    Save(r, "Menu/Ring");
}

void Arrow() {
    Raster r(64, 64);
    // The triangle's base on row 34 overlaps the stem, which starts at row 28, so the two join
    // without a gap.
    Sdf arrow = Union(Polygon({{32, 6}, {58, 34}, {6, 34}}), Box({32, 44}, {9, 16}, 3));
    r.Fill(arrow, WHITE);
    Save(r, "Menu/Arrow");
}

void Infinity() {
    Raster r(96, 48);
    r.Fill(Union(Ring({28, 24}, 15, 7), Ring({68, 24}, 15, 7)), WHITE);
    Save(r, "Menu/Infinity");
}

void Gear() {
    Raster r(96, 96);
    P c{48, 48};
    Sdf gear = Circle(c, 28);
    // Eight teeth 45 degrees apart, each a thick capsule from the centre, with the rounded tip 42
    // pixels out.
    for (int i = 0; i < 8; ++i) {
        float a = i * PI / 4;
        P tip{c.x + 34 * std::cos(a), c.y + 34 * std::sin(a)};
        gear = Union(gear, Capsule(c, tip, 8));
    }
    // The hole is cut after the loop because each capsule starts at the centre and would fill it
    // again.
    gear = Subtract(gear, Circle(c, 12));
    r.Fill(gear, WHITE);
    Save(r, "Menu/Gear");
}

void Restart() {
    Raster r(96, 96);
    P c{48, 50};
    // Angles grow clockwise on screen, since rows count downward. The arc runs from -40 through
    // right, bottom and left to 230 degrees, leaving a gap of 90 degrees at the top.
    Sdf arc = Arc(c, 26, 11, -40, 230);
    float a = -40 * PI / 180;
    // The arc's starting end, at about (67.9, 33.3), where the arrow head goes. The angle is
    // written twice: -40 here must match the start passed to Arc.
    P e{c.x + 26 * std::cos(a), c.y + 26 * std::sin(a)};
    Sdf head = Polygon({{e.x - 16, e.y - 4}, {e.x + 14, e.y - 10}, {e.x + 4, e.y + 18}});
    r.Fill(Union(arc, head), WHITE);
    Save(r, "Menu/Restart");
}

void Glow() {
    Raster r(128, 128);
    r.Paint([](P p) {
        float dx = (p.x - 64) / 64, dy = (p.y - 64) / 64;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1 - d, 0.0f, 1.0f);
        // Squaring softens the falloff: halfway to the edge the alpha is 0.25, not 0.5. The
        // corners lie beyond distance 1 and stay clear.
        return Rgba{1, 1, 1, a * a};
    });
    Save(r, "Menu/Glow");
}

// The screen pulse: stretched over the whole screen and tinted by each flash, it colours the edges and
// leaves the middle, where the gun is, clear.
void PulseVignette() {
    Raster r(128, 256);
    r.Paint([](P p) {
        // Each axis is scaled by its own half-size, so the middle of every edge is at distance 1
        // although the raster is twice as high as wide.
        float dx = std::fabs(p.x - 64) / 64, dy = std::fabs(p.y - 128) / 128;
        float d = std::pow(std::pow(dx, 4.0f) + std::pow(dy, 4.0f), 0.25f);  // a rounded rectangle
        // Clear up to half the distance, then rising to full at the edge. At d = 0.75, t is 0.5
        // and the smooth curve below gives an alpha of 0.5. Corners reach about 1.19 and are
        // clamped.
        float t = std::clamp((d - 0.5f) / 0.5f, 0.0f, 1.0f);
        return Rgba{1, 1, 1, t * t * (3 - 2 * t)};
    });
    Save(r, "Hud/Pulse");
}

Sdf Face(P c, float r) {
    // A face is a plain disc; both emblems draw it at two radii, 104 for the outline and 96 for
    // the coloured area.
    return Circle(c, r);
}

void Emblems() {
    // The win emblem: a beaming face on a gold medal.
    {
        Raster r(240, 240);
        P c{120, 120};
        r.Fill(Circle({120, 128}, 104), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Face(c, 104), INK);
        r.FillGradient(Face(c, 96), GOLD_LIGHT, GOLD_DARK, 24, 216);
        r.Stroke(Face(c, 96), 8, {1, 1, 1, 0.8f});
        // From 190 to 350 degrees the arc passes 270, which is up in image rows, so each eye is an
        // arch: closed and smiling.
        Sdf eyes = Union(Arc({86, 104}, 16, 11, 190, 350), Arc({154, 104}, 16, 11, 190, 350));
        r.Fill(eyes, INK);
        // The box begins at the circle's centre row, so only the lower half of the disc remains:
        // an open smile.
        Sdf mouth = Intersect(Circle({120, 132}, 52), Box({120, 164}, {60, 32}));
        r.Fill(mouth, INK);
        // The tongue is cut with the mouth's own circle, so it cannot stick out over the chin.
        r.Fill(Intersect(Circle({120, 132}, 52), Box({120, 176}, {30, 10}, 10)), RED);
        r.Fill(Circle({72, 146}, 12), {1, 0.45f, 0.4f, 0.5f});
        r.Fill(Circle({168, 146}, 12), {1, 0.45f, 0.4f, 0.5f});
        Save(r, "EndLevel/Happy");
    }
    // The fail emblem: a glum face in cool blue.
    {
        Raster r(240, 240);
        P c{120, 120};
        r.Fill(Circle({120, 128}, 104), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Face(c, 104), INK);
        r.FillGradient(Face(c, 96), BLUE, BLUE_DARK, 24, 216);
        r.Stroke(Face(c, 96), 8, {1, 1, 1, 0.6f});
        r.Fill(Union(Circle({88, 104}, 12), Circle({152, 104}, 12)), INK);
        // The brows rise toward the middle of the face, which makes it look sad.
        r.Fill(Union(Capsule({70, 86}, {100, 74}, 5), Capsule({170, 86}, {140, 74}, 5)), INK);
        // The arc's centre is far below the mouth and only its upper part is drawn, around row
        // 150, so the corners turn down.
        r.Fill(Arc({120, 190}, 40, 12, 215, 325), INK);
        // A tear: a circle with a triangle on top, whose point is at row 108.
        r.Fill(Union(Circle({150, 128}, 9), Polygon({{142, 126}, {158, 126}, {150, 108}})), Hex(0x9ED8FF));
        Save(r, "EndLevel/Sad");
    }
}

void Video() {
    Raster r(64, 48);
    Sdf body = Box({32, 24}, {30, 22}, 9);
    Sdf play = Polygon({{25, 13}, {44, 24}, {25, 35}});
    // The play sign is cut out, so the background shows through it.
    r.Fill(Subtract(body, play), WHITE);
    Save(r, "EndLevel/Video");
}

void Heart() {
    Raster r(64, 64);
    // Two discs form the lobes, and the triangle below them closes the heart to its point at row
    // 56.
    Sdf heart = Union(Union(Circle({21, 24}, 14), Circle({43, 24}, 14)),
                      Polygon({{8.5f, 30}, {55.5f, 30}, {32, 56}}));
    r.Fill(Offset(heart, 3), INK);
    r.FillGradient(heart, Hex(0xFF7A87), RED_DARK, 10, 56);
    r.Fill(Circle({20, 21}, 5), {1, 1, 1, 0.5f});
    Save(r, "EndLevel/Heart");
}

void Cup() {
    Raster r(64, 64);
    // The box cuts the disc at row 12, so only its lower part is left as the bowl.
    Sdf bowl = Intersect(Circle({32, 14}, 24), Box({32, 26}, {24, 14}));
    Sdf handles = Union(Ring({10, 22}, 8, 5), Ring({54, 22}, 8, 5));
    Sdf stem = Union(Box({32, 44}, {4, 6}), Box({32, 54}, {13, 5}, 3));
    Sdf cup = Union(Union(Union(bowl, Box({32, 14}, {24, 3})), handles), stem);
    r.Fill(Offset(cup, 3), INK);
    r.FillGradient(cup, GOLD_LIGHT, GOLD_DARK, 8, 60);
    Save(r, "EndLevel/Cup");
}

void SliderArrow() {
    Raster r(56, 72);
    // The triangle's tip is at the bottom, row 66, so the pointer points down.
    Sdf arrow = Union(Polygon({{28, 66}, {6, 30}, {50, 30}}), Box({28, 20}, {12, 16}, 6));
    r.Fill(Offset(arrow, 4), INK);
    r.Fill(arrow, WHITE);
    Save(r, "EndLevel/Pointer");
}

void Check() {
    Raster r(64, 64);
    Sdf check = Union(Capsule({14, 34}, {27, 47}, 6), Capsule({27, 47}, {51, 18}, 6));
    // The outline goes around both strokes as one, so no dark line crosses the bend of the tick.
    r.Fill(Offset(check, 3), INK);
    r.Fill(check, WHITE);
    Save(r, "Menu/Check");
}

// ---- Skin icons: a pistol in each skin's colour and pattern, for the skin catalogue.

Sdf PistolShape() {
    Sdf slide = Box({62, 34}, {46, 12}, 5);
    Sdf barrel = Box({104, 38}, {8, 6}, 2);
    Sdf grip = Polygon({{34, 40}, {62, 40}, {54, 84}, {26, 84}});
    // The hole is shifted up and breaks through the top of the outer box, so the guard hangs below
    // the slide as an open loop.
    Sdf guard = Subtract(Box({72, 54}, {12, 10}, 8), Box({72, 50}, {8, 8}, 5));
    return Union(Union(slide, barrel), Union(grip, guard));
}

Rgba ColorOf(const nlohmann::json& v) {
    // Three numbers give an opaque colour and a fourth sets the alpha. Anything else, such as null
    // for a missing entry or a shorter array, falls through to white, which leaves a pattern
    // untinted.
    if (v.is_array() && v.size() >= 3)
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() > 3 ? v[3].get<float>() : 1};
    return WHITE;
}

void SkinIcons(const std::filesystem::path& assets) {
    std::filesystem::path folder = assets / "Mats-Shader" / "Skins";
    // A project without a skins folder is not an error: no icons are made and no failure is
    // counted.
    if (!std::filesystem::is_directory(folder)) return;
    // Built once, since every icon has the same outline and only the fill differs. The directory's
    // order does not matter, as each material writes an icon of its own name.
    Sdf pistol = PistolShape();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The arguments after the stream mean no callback, no exceptions and comments allowed. Bad
        // JSON thus comes back as a discarded value, which the next check reports before going on
        // to the next skin.
        nlohmann::json material = nlohmann::json::parse(in, nullptr, false, true);
        if (material.is_discarded()) {
            std::fprintf(stderr, "uiart: %s does not parse\n", entry.path().string().c_str());
            ++gFailures;
            continue;
        }
        // A colour list without _BaseColor yields null here, which ColorOf turns into white.
        Rgba base = ColorOf(material["colors"].value("_BaseColor", nlohmann::json()));
        engine::Image pattern;
        if (material.contains("textures") && material["textures"].contains("_BaseMap")) {
            std::string path = material["textures"]["_BaseMap"].value("path", "");
            // The material stores the texture's path relative to the assets folder and without its
            // extension.
            std::ifstream png(assets / (path + ".png"), std::ios::binary);
            // The extra parentheses around the first iterator are needed; without them C++ would
            // read this line as a function declaration.
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)),
                                            std::istreambuf_iterator<char>());
            // A file that cannot be opened leaves `bytes` empty. Decoding is skipped, and the icon
            // shows the base colour alone.
            if (!bytes.empty()) engine::DecodePng(bytes.data(), bytes.size(), pattern);
        }
        Raster r(128, 96);
        r.Fill(Move(Offset(pistol, 4), {0, 3}), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Offset(pistol, 4), INK);
        r.FillShaded(pistol, [&](P p) {
            Rgba c = base;
            if (!pattern.empty()) {
                // The whole texture is laid over the 128 by 96 icon: with a texture 512 wide, x =
                // 64 reads column 256. The remainder keeps a point on the far edge inside the
                // image.
                int tx = static_cast<int>(p.x / 128 * pattern.width) % pattern.width;
                int ty = static_cast<int>(p.y / 96 * pattern.height) % pattern.height;
                // Four bytes per pixel, row by row. The row is widened before the multiplication
                // so that a large texture cannot overflow int.
                const std::uint8_t* t =
                    &pattern.rgba[(static_cast<std::size_t>(ty) * pattern.width + tx) * 4];
                // The texture multiplies the base colour: a byte of 255 keeps it, 0 makes it
                // black. The texture's own alpha is ignored.
                c = {c.r * t[0] / 255.0f, c.g * t[1] / 255.0f, c.b * t[2] / 255.0f, 1};
            }
            // Lit from above.
            float light = 1.15f - 0.35f * std::clamp((p.y - 20) / 70, 0.0f, 1.0f);
            // The light falls from 1.15 at row 20 to 0.8 at row 90. Bright colours would pass 1
            // near the top, for example 0.9 * 1.15 = 1.035, hence the cap.
            return Rgba{std::min(1.0f, c.r * light), std::min(1.0f, c.g * light), std::min(1.0f, c.b * light),
                        1};
        });
        r.Fill(Box({60, 27}, {38, 3}, 3), {1, 1, 1, 0.35f});
        // The icon takes the material's file name without extension, so renaming a material
        // renames its icon.
        Save(r, "SkinIcons/" + entry.path().stem().string());
    }
}

// ---- Pop-ups, the first-level tutorial and the settings screen.

// A tracer round with its tip toward `tipAngleDeg` (0: right, 90: down in image rows).
void Tracer(const std::string& name, float tipAngleDeg) {
    Raster r(72, 72);
    float a = tipAngleDeg * PI / 180;
    // A unit vector along the flight; the points below are all placed along it, so any angle
    // works. At 180 degrees the tip is at (14, 36) and the tail at (66, 36).
    P dir{std::cos(a), std::sin(a)};
    P c{36, 36};
    P tip{c.x + dir.x * 22, c.y + dir.y * 22};
    P tail{c.x - dir.x * 30, c.y - dir.y * 30};
    // The glow starts 30 pixels behind the centre but the round only 6, so the rest shows as a
    // trail. It is painted first to stay behind the round.
    r.Glow(Capsule(tail, tip, 5), 10, {GOLD_LIGHT.r, GOLD_LIGHT.g, GOLD_LIGHT.b, 0.55f});
    // The same segment twice, with radius 8 and then 5.5, leaves a dark rim of 2.5 pixels.
    r.Fill(Capsule({c.x - dir.x * 6, c.y - dir.y * 6}, tip, 8), INK);
    r.Fill(Capsule({c.x - dir.x * 6, c.y - dir.y * 6}, tip, 5.5f), GOLD);
    r.Fill(Circle({tip.x - dir.x * 2, tip.y - dir.y * 2}, 4), GOLD_LIGHT);
    Save(r, name);
}

void TutorialSprites() {
    // Bullets of the two scenes: out of the muzzle along the gun's barrel, and up out of the second gun.
    Tracer("Tutorial/BulletLeft", 180);
    // Rows count downward, so -90 degrees points up.
    Tracer("Tutorial/BulletUp", -90);
    // The block the gun jumps over: a slab of the levels' platform stone.
    {
        Raster r(120, 120);
        Sdf block = Box({60, 60}, {52, 52}, 12);
        r.Fill(Move(Offset(block, 4), {0, 5}), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Offset(block, 4), INK);
        r.FillGradient(block, SLATE_LIGHT, SLATE, 8, 112);
        r.Fill(Box({60, 20}, {40, 5}, 5), {1, 1, 1, 0.22f});
        r.Stroke(block, 4, {1, 1, 1, 0.15f});
        Save(r, "Tutorial/Block");
    }
    // The enemy of the second scene: a red mannequin like the levels' enemies.
    {
        Raster r(120, 200);
        Sdf head = Circle({60, 32}, 22);
        Sdf torso = Box({60, 96}, {24, 36}, 14);
        Sdf arms = Union(Capsule({36, 70}, {20, 122}, 9), Capsule({84, 70}, {100, 122}, 9));
        Sdf legs = Union(Capsule({48, 126}, {42, 186}, 10), Capsule({72, 126}, {78, 186}, 10));
        // Head, torso and limbs overlap and are joined before painting, so one outline and one
        // gradient run over the whole figure.
        Sdf body = Union(Union(head, torso), Union(arms, legs));
        r.Fill(Offset(body, 4), INK);
        r.FillGradient(body, Hex(0xFF6B78), RED_DARK, 10, 190);
        r.Fill(Union(Circle({52, 30}, 3.5f), Circle({68, 30}, 3.5f)), INK);
        r.Fill(Circle({52, 24}, 7), {1, 1, 1, 0.25f});
        Save(r, "Tutorial/Enemy");
    }
}

void UnlockSprites() {
    // Weapon upgrades: a green badge with a double chevron going up.
    {
        Raster r(200, 200);
        P c{100, 100};
        r.Fill(Circle({100, 108}, 88), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Circle(c, 88), INK);
        r.FillGradient(Circle(c, 80), Hex(0x6EF0A8), Hex(0x1FA562), 20, 180);
        r.Stroke(Circle(c, 80), 7, {1, 1, 1, 0.8f});
        // The points run along the upper edge and back along the lower one, 24 rows below it at
        // the apex.
        Sdf chevron = Polygon({{100, 44}, {148, 92}, {124, 92}, {100, 68}, {76, 92}, {52, 92}});
        // The copy is 46 rows lower and each chevron is 24 rows thick, so 22 rows stay free
        // between them, enough to keep the two outlines apart.
        Sdf chevrons = Union(chevron, Move(chevron, {0, 46}));
        r.Fill(Offset(chevrons, 4), INK);
        r.Fill(chevrons, WHITE);
        r.Fill(Intersect(Circle(c, 72), Circle({100, 22}, 70)), {1, 1, 1, 0.18f});
        Save(r, "Unlock/Upgrades");
    }
    // Anything else that opens: a star-struck face.
    {
        Raster r(200, 200);
        P c{100, 100};
        r.Fill(Circle({100, 108}, 88), {INK.r, INK.g, INK.b, 0.35f});
        r.Fill(Circle(c, 88), INK);
        r.FillGradient(Circle(c, 80), GOLD_LIGHT, GOLD_DARK, 20, 180);
        r.Stroke(Circle(c, 80), 7, {1, 1, 1, 0.8f});
        Sdf eyes = Union(Star({70, 84}, 22, 10, 5), Star({130, 84}, 22, 10, 5));
        r.Fill(Offset(eyes, 3), INK);
        r.FillGradient(eyes, Hex(0xFF8A95), RED_DARK, 62, 104);
        // The lower half of a disc, cut at its centre row, as in the win emblem's mouth.
        Sdf mouth = Intersect(Circle({100, 112}, 42), Box({100, 138}, {48, 26}));
        r.Fill(mouth, INK);
        r.Fill(Intersect(Circle({100, 112}, 42), Box({100, 150}, {24, 8}, 8)), RED);
        r.Fill(Intersect(Circle(c, 72), Circle({100, 22}, 70)), {1, 1, 1, 0.18f});
        Save(r, "Unlock/StarStruck");
    }
}

void BonusSprites() {
    // The bonus room's portal: a violet swirl.
    Raster r(220, 220);
    r.Paint([](P p) {
        float dx = p.x - 110, dy = p.y - 110;
        float d = std::sqrt(dx * dx + dy * dy) / 100;
        // Everything outside the 100-pixel circle is fully transparent. The clamps below do not
        // have to deal with larger distances.
        if (d > 1) return Rgba{0, 0, 0, 0};
        float a = std::atan2(dy, dx);
        // Three arms, since the sine repeats three times per turn; the whole number also hides the
        // jump of atan2 at the left. The distance term turns them by 9 / 3 = 3 radians from centre
        // to rim.
        float swirl = 0.5f + 0.5f * std::sin(a * 3 + d * 9);
        Rgba inner = Hex(0xF4E1FF), outer = Hex(0x7B2FF7), dark = Hex(0x3A1478);
        // The outer violet is reached at about 77% of the radius. The dark share grows with the
        // distance, so the centre stays bright and the arms show up toward the rim.
        Rgba c = Mix(Mix(inner, outer, std::clamp(d * 1.3f, 0.0f, 1.0f)), dark, swirl * d * 0.6f);
        // Fades the last 1/14 of the radius, about 7 pixels, which softens the edge under the
        // strokes drawn next.
        float edge = std::clamp((1 - d) * 14, 0.0f, 1.0f);
        return Rgba{c.r, c.g, c.b, edge};
    });
    r.Stroke(Circle({110, 110}, 100), 6, INK);
    r.Stroke(Circle({110, 110}, 94), 4, {1, 1, 1, 0.5f});
    Save(r, "Bonus/Portal");
}

void SettingsSprites() {
    // Switch faces: a green pill when on, a slate one when off (the caption sits on it).
    {
        Raster r(96, 64);
        // The darker pill lies 4 pixels lower than the bright one, and the part that stays visible
        // is the lip along the bottom.
        r.Fill(Box({48, 34}, {46, 28}, 28), Hex(0x1FA562));
        r.Fill(Box({48, 30}, {46, 28}, 28), Hex(0x3DDC84));
        r.Fill(Box({48, 16}, {36, 6}, 6), {1, 1, 1, 0.3f});
        SaveSliced(r, "Settings/SwitchOn", 30);
    }
    {
        Raster r(96, 64);
        // Same geometry and border as the switch that is on, so swapping the two images does not
        // move the edges.
        r.Fill(Box({48, 34}, {46, 28}, 28), Hex(0x262A45));
        r.Fill(Box({48, 30}, {46, 28}, 28), SLATE);
        r.Fill(Box({48, 16}, {36, 6}, 6), {1, 1, 1, 0.12f});
        SaveSliced(r, "Settings/SwitchOff", 30);
    }
    // Icons, white, tinted by the screen.
    {
        Raster r(96, 96);
        Sdf note = Union(Union(Circle({30, 72}, 13), Circle({70, 64}, 13)),
                         Union(Box({41, 44}, {3.5f, 28}), Box({81, 36}, {3.5f, 28})));
        // The slanted beam joins the tops of both stems and makes the icon a pair of notes.
        note = Union(note, Polygon({{38, 16}, {85, 8}, {85, 24}, {38, 32}}));
        r.Fill(note, WHITE);
        Save(r, "Settings/Music");
    }
    {
        Raster r(96, 96);
        Sdf speaker = Union(Box({24, 48}, {10, 14}, 2), Polygon({{30, 36}, {54, 14}, {54, 82}, {30, 60}}));
        // Zero degrees points right, so both waves open away from the speaker, 50 degrees up and
        // down.
        Sdf waves = Union(Arc({54, 48}, 16, 6, -50, 50), Arc({54, 48}, 30, 6, -50, 50));
        r.Fill(Union(speaker, waves), WHITE);
        Save(r, "Settings/Sound");
    }
    {
        Raster r(96, 96);
        Sdf phone = Subtract(Box({48, 48}, {18, 32}, 6), Box({48, 46}, {12, 22}, 2));
        Sdf buzz = Union(Union(Capsule({16, 34}, {16, 62}, 3.5f), Capsule({80, 34}, {80, 62}, 3.5f)),
                         Union(Capsule({6, 40}, {6, 56}, 3), Capsule({90, 40}, {90, 56}, 3)));
        r.Fill(Union(phone, Union(buzz, Circle({48, 74}, 3))), WHITE);
        Save(r, "Settings/Vibration");
    }
    {
        Raster r(96, 96);
        Sdf shield = Polygon({{48, 8}, {82, 20}, {80, 52}, {48, 88}, {16, 52}, {14, 20}});
        Sdf check = Union(Capsule({32, 48}, {44, 60}, 5), Capsule({44, 60}, {66, 34}, 5));
        // The tick is a hole in the shield and takes whatever colour lies behind the icon.
        r.Fill(Subtract(shield, check), WHITE);
        Save(r, "Settings/Privacy");
    }
    {
        Raster r(96, 96);
        P c{48, 48};
        Sdf globe = Ring(c, 34, 6);
        // The inner box is 6 pixels smaller on every side, which leaves a line of the same width
        // as the globe's ring.
        Sdf meridian = Subtract(Box(c, {16, 34}, 16), Box(c, {10, 28}, 10));
        Sdf lines = Union(Union(Box(c, {34, 3}), Box({48, 30}, {28, 3})), Box({48, 66}, {28, 3}));
        Sdf axis = Box(c, {3, 34});
        // The circle keeps the grid lines within the globe's outline.
        r.Fill(Intersect(Union(Union(globe, meridian), Union(lines, axis)), Circle(c, 37)), WHITE);
        Save(r, "Settings/Language");
    }
}

}  // namespace

namespace uiart {
// Both painters live in other source files and are declared here by hand, outside the unnamed
// namespace so that the linker finds them. A changed signature must be changed here as well.
int PaintShopSprites(const std::filesystem::path& canvasFolder);
int PaintArenaSprites(const std::filesystem::path& canvasFolder);
}  // namespace uiart

int main(int argc, char** argv) {
    std::filesystem::path assets = "assets";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The test on i + 1 makes a trailing --assets without a folder end in the usage message,
        // like an unknown argument. That returns 2 before anything is painted.
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: uiart [--assets DIR]\n");
            return 2;
        }
    }
    // Must come before the first painter, since the save helpers read it.
    gOut = assets / "Canvas";
    LevelDisc("levelCompleted", TEAL_LIGHT, TEAL_DARK, {1, 1, 1, 0.55f});
    LevelDisc("levelNext", SLATE_LIGHT, SLATE, {1, 1, 1, 0.18f});
    LevelDisc("levelCurrent", GOLD_LIGHT, GOLD_DARK, WHITE);
    Key();
    Skull();
    Chest();
    Shine();
    FunStar();
    Coin();
    Pill();
    Panel();
    ButtonFace();
    Round();
    Finger();
    RingSprite();
    Arrow();
    Infinity();
    Gear();
    Restart();
    Glow();
    PulseVignette();
    Check();
    Emblems();
    Video();
    Heart();
    Cup();
    SliderArrow();
    // Takes the assets folder itself, because it reads materials and textures from there; the
    // icons still go through Save into the canvas folder.
    SkinIcons(assets);
    // The shop and arena painters keep their own counts and return them. Adding them here lets one
    // total decide the result.
    gFailures += uiart::PaintShopSprites(gOut);
    gFailures += uiart::PaintArenaSprites(gOut);
    TutorialSprites();
    UnlockSprites();
    BonusSprites();
    SettingsSprites();
    if (gFailures) std::fprintf(stderr, "uiart: %d files could not be written\n", gFailures);
    // Exit code 0 means no failure was counted and 1 means at least one was. A failed skin does
    // not stop the remaining sprites, so a run with code 1 may still have written most of them.
    return gFailures ? 1 : 0;
}
