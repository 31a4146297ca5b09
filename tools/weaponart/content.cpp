/*
 * Turns the palette, skin looks and gun models into asset files under one folder: materials, skin
 * textures, part meshes, a template per gun and the crossbow's animation. The files refer to one
 * another by path strings, relative to that folder and without extension, so a changed name or
 * folder must be changed wherever it is spelled. A gun's mounts are walked from the roots down,
 * and a part's mesh is written while the JSON of that part is being built. A JSON file that cannot
 * be opened throws, which stops the run and leaves the earlier files in place.
 */
#include "tools/weaponart/content.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/image.h"
#include "engine/render/mesh_file.h"
#include "tools/weaponart/gun_models.h"
#include "tools/weaponart/part_meshes.h"
#include "tools/weaponart/skins.h"

namespace weaponart {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// These folders serve twice, as the place on disk below the assets folder and as the start of the
// references stored in JSON. The final slash is needed because names are appended as plain text.
constexpr const char* PALETTE_FOLDER = "Mats-Shader/Weapons/";
constexpr const char* SKIN_FOLDER = "Mats-Shader/Skins/";
constexpr int SKIN_TEXTURE_SIZE = 128;
constexpr const char* MESH_FOLDER = "Meshes/Weapons/";

// Rounds to four decimals in double. A float put straight into JSON would show its widening error:
// 0.1f comes out as 0.10000000149011612, while this gives 1000 / 10000 = 0.1.
double R(float x) {
    return std::round(x * 10000.0) / 10000.0;
}
json V(Vec3 v) {
    return json::array({R(v.x), R(v.y), R(v.z)});
}
// Colours keep three decimals where vectors keep four, so 0.12345 is stored as 0.123. Alpha is
// written even when it is 1.
json C(Color c) {
    auto r = [](float x) { return std::round(x * 1000.0) / 1000.0; };
    return json::array({r(c.r), r(c.g), r(c.b), r(c.a)});
}
// Alpha is left alone, so a translucent colour keeps its opacity in its shades. Nothing is
// clamped; the callers here pass factors below 1, for example 0.8 * 0.55 = 0.44.
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// An output stream does not create missing folders, so they are made first. An existing file is
// replaced. The json type sorts object keys, so the order in which this code lists fields does not
// reach the file.
void WriteJson(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out << j.dump(2) << "\n";
}

// The caller works out the shade colours; the outline width and texture impact are the same for
// every material built here.
json ToonMaterial(Color base, Color dim, Color curve, Color outline) {
    return {{"kind", "material"},
            {"shader", "Toon"},
            {"colors",
             {{"_BaseColor", C(base)},
              {"_ColorDim", C(dim)},
              {"_ColorDimCurve", C(curve)},
              {"_OutlineColor", C(outline)}}},
            {"floats", {{"_OutlineWidth", 0.02}, {"_TextureImpact", 0}}}};
}

// Derives the shades as 0.55, 0.78 and 0.25 of the entry's colour. PartObject builds its reference
// from the same folder and the part's material, so that string has to equal an entry's name.
void WritePalette(const fs::path& assets) {
    for (const PaletteEntry& e : WeaponPalette()) {
        json m =
            ToonMaterial(e.color, Scaled(e.color, 0.55f), Scaled(e.color, 0.78f), Scaled(e.color, 0.25f));
        WriteJson(assets / (std::string(PALETTE_FOLDER) + e.name + ".json"), m);
    }
}

void WriteSkins(const fs::path& assets) {
    for (const SkinLook& s : SkinLooks()) {
        json m;
        if (s.textured) {
            // The texture carries the colours; the shade colours darken it evenly.
            m = ToonMaterial(s.tint, Scaled(s.tint, 0.58f), Scaled(s.tint, 0.8f), {0.08f, 0.08f, 0.1f, 1});
            // The material stores this path without an extension; ".png" is added only for the
            // file on disk.
            std::string texture = std::string(SKIN_FOLDER) + "Textures/" + s.name;
            m["textures"] = {{"_BaseMap", {{"path", texture}, {"tiling", {s.tiling.x, s.tiling.y}}}}};
            fs::path png = assets / (texture + ".png");
            fs::create_directories(png.parent_path());
            // A picture that cannot be saved throws before its material is written, so this run
            // leaves no new material pointing at it.
            if (!engine::WritePng(png.string(), SkinTexture(s.name, SKIN_TEXTURE_SIZE)))
                throw std::runtime_error("cannot write " + png.string());
        } else {
            // Without a texture the tint is the only colour, so the outline is a quarter of it;
            // the textured branch uses a fixed near-black instead.
            m = ToonMaterial(s.tint, Scaled(s.tint, 0.55f), Scaled(s.tint, 0.78f), Scaled(s.tint, 0.25f));
        }
        WriteJson(assets / (std::string(SKIN_FOLDER) + s.name + ".json"), m);
    }
}

// The part's mesh at its true size, written beside the other parts of its gun.
std::string WritePartMesh(const fs::path& assets, const std::string& gun, const Part& p) {
    // Stays null until the switch fills it, and it is dereferenced right after. A new Shape
    // therefore needs its own case here.
    std::shared_ptr<engine::Mesh> mesh;
    switch (p.shape) {
        case Shape::Box:
            mesh = ChamferedBox(p.size, ChamferFor(p.size));
            break;
        case Shape::Cylinder:
            mesh = ChamferedCylinder(p.size, ChamferFor(p.size), 14);
            break;
        case Shape::Sphere:
            mesh = Ellipsoid(p.size, 14, 9);
            break;
    }
    // Gun and part name alone identify the mesh; the mount is not in the path. Two parts of one
    // gun with the same name would share one file, even on different mounts.
    mesh->name = gun + "/" + p.name;
    std::string path = std::string(MESH_FOLDER) + gun + "/" + p.name;
    fs::path file = assets / (path + ".mesh");
    fs::create_directories(file.parent_path());
    engine::WriteMeshFile(*mesh, file);
    return path;
}

// Building the object also writes the part's mesh to disk, so this is more than a conversion. The
// position goes out as the model holds it, with no adjustment for the mount the object is nested
// in.
json PartObject(const fs::path& assets, const std::string& gun, const Part& p) {
    json o = {{"name", p.name}, {"layer", "Player"}, {"position", V(p.position)}};
    if (p.rotation != Vec3(0)) o["rotation"] = V(p.rotation);
    // json::array is spelled out because a braced list whose items are all pairs starting with a
    // string becomes an object, and the components must stay a list even with one entry.
    o["components"] =
        json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", WritePartMesh(assets, gun, p)}}}},
                     {{"type", "MeshRenderer"},
                      {"fields", {{"materials", {std::string(PALETTE_FOLDER) + p.material}}}}}});
    return o;
}

// Wraps the given fields in a ParticleSystem component. With a rate of 0 and looping off by
// default, the effects here get their particles from the bursts they list.
json Particles(json fields) {
    json base = {{"playOnAwake", false},
                 {"looping", false},
                 {"duration", 0.1},
                 {"rateOverTime", 0},
                 {"worldSpace", true}};
    // The caller's fields win over the defaults: the muzzle effects pass worldSpace false, which
    // replaces the true above, while the shell effects leave it out and keep true.
    base.update(fields);
    return {{"type", "ParticleSystem"}, {"fields", base}};
}

// Two effects are nested: MuzzleFlash throws 7 particles, and its child Core adds a single one
// that lives 0.05. GunTemplate refers to "Muzzle" and "Muzzle/MuzzleFlash", so these names and
// their nesting must match the strings there.
json MuzzleObject(const GunModel& g) {
    json core = {{"name", "Core"},
                 {"components", json::array({Particles({{"bursts", {{{"time", 0}, {"count", 1}}}},
                                                        {"startLifetimeMin", 0.05},
                                                        {"startLifetimeMax", 0.05},
                                                        {"startSpeedMin", 0},
                                                        {"startSpeedMax", 0},
                                                        {"startSizeMin", 0.5},
                                                        {"startSizeMax", 0.6},
                                                        {"startColor", C({1, 1, 0.9f, 1})},
                                                        {"shape", "Sphere"},
                                                        {"radius", 0.01},
                                                        {"worldSpace", false},
                                                        {"endSize", 0.6},
                                                        {"endAlpha", 0}})})}};
    json flash = {{"name", "MuzzleFlash"},
                  {"components", json::array({Particles({{"bursts", {{{"time", 0}, {"count", 7}}}},
                                                         {"startLifetimeMin", 0.06},
                                                         {"startLifetimeMax", 0.12},
                                                         {"startSpeedMin", 1.5},
                                                         {"startSpeedMax", 4},
                                                         {"startSizeMin", 0.16},
                                                         {"startSizeMax", 0.3},
                                                         {"startColor", C(g.flash)},
                                                         {"randomStartColor", true},
                                                         {"startColor2", C({1, 0.45f, 0.1f, 1})},
                                                         {"shape", "Cone"},
                                                         {"radius", 0.03},
                                                         {"angle", 18},
                                                         {"worldSpace", false},
                                                         {"endSize", 0.35},
                                                         {"endAlpha", 0}})})},
                  {"children", json::array({core})}};
    return {{"name", "Muzzle"},
            {"layer", "Player"},
            {"position", V(g.muzzle)},
            {"children", json::array({flash})}};
}

json ShellObject(const GunModel& g) {
    // A ShellLook without a case would leave this null, and update() in Particles throws on
    // anything that is not an object. A new look needs its own case.
    json f;
    Vec3 rotation{-110, 0, 0};  // up and a little back
    switch (g.shell) {
        case ShellLook::Brass:
        case ShellLook::RedShell: {
            // Both casings share one set of fields and differ in size and colour: a red shell is
            // 0.1 to 0.11, a brass one 0.075 to 0.085.
            bool red = g.shell == ShellLook::RedShell;
            f = {{"bursts", {{{"time", 0}, {"count", 1}}}},
                 {"startLifetimeMin", 0.6},
                 {"startLifetimeMax", 0.7},
                 {"startSpeedMin", 2.5},
                 {"startSpeedMax", 3.5},
                 {"startSizeMin", red ? 0.1 : 0.075},
                 {"startSizeMax", red ? 0.11 : 0.085},
                 {"startColor", C(red ? Color{0.9f, 0.2f, 0.15f, 1} : Color{1, 0.78f, 0.3f, 1})},
                 {"gravityModifier", 1.2},
                 {"shape", "Cone"},
                 {"radius", 0.01},
                 {"angle", 15},
                 {"endSize", 1},
                 {"endAlpha", 0.4}};
            break;
        }
        case ShellLook::Spark:
            f = {{"bursts", {{{"time", 0}, {"count", 8}}}},
                 {"startLifetimeMin", 0.15},
                 {"startLifetimeMax", 0.3},
                 {"startSpeedMin", 1},
                 {"startSpeedMax", 3},
                 {"startSizeMin", 0.05},
                 {"startSizeMax", 0.1},
                 {"startColor", C({0.5f, 1, 1, 1})},
                 {"shape", "Sphere"},
                 {"radius", 0.05},
                 {"endSize", 0.2},
                 {"endAlpha", 0}};
            break;
        case ShellLook::Smoke:
            // The half turn about y depends on the gun's name, so renaming that model would
            // silently drop it. Other smoking guns use no rotation, in place of the upward
            // default.
            rotation = g.name == "RocketLauncher" ? Vec3{0, 180, 0} : Vec3{0, 0, 0};
            f = {{"bursts", {{{"time", 0}, {"count", 6}}}},
                 {"startLifetimeMin", 0.4},
                 {"startLifetimeMax", 0.6},
                 {"startSpeedMin", 0.6},
                 {"startSpeedMax", 1.8},
                 {"startSizeMin", 0.25},
                 {"startSizeMax", 0.4},
                 {"startColor", C({0.85f, 0.85f, 0.85f, 0.7f})},
                 {"drag", 2},
                 {"shape", "Cone"},
                 {"radius", 0.08},
                 {"angle", 30},
                 {"endSize", 2.2},
                 {"endAlpha", 0}};
            break;
        case ShellLook::Puff:
            rotation = {0, 0, 0};
            f = {{"bursts", {{{"time", 0}, {"count", 5}}}},
                 {"startLifetimeMin", 0.25},
                 {"startLifetimeMax", 0.4},
                 {"startSpeedMin", 0.5},
                 {"startSpeedMax", 1.5},
                 {"startSizeMin", 0.15},
                 {"startSizeMax", 0.25},
                 {"startColor", C({1, 1, 1, 0.8f})},
                 {"drag", 3},
                 {"shape", "Cone"},
                 {"radius", 0.1},
                 {"angle", 40},
                 {"endSize", 2},
                 {"endAlpha", 0}};
            break;
        case ShellLook::Chips:
            f = {{"bursts", {{{"time", 0}, {"count", 3}}}},
                 {"startLifetimeMin", 0.3},
                 {"startLifetimeMax", 0.5},
                 {"startSpeedMin", 1},
                 {"startSpeedMax", 2},
                 {"startSizeMin", 0.03},
                 {"startSizeMax", 0.05},
                 {"startColor", C({0.92f, 0.88f, 0.76f, 1})},
                 {"gravityModifier", 1},
                 {"shape", "Cone"},
                 {"radius", 0.02},
                 {"angle", 35},
                 {"endSize", 1},
                 {"endAlpha", 0}};
            break;
    }
    return {{"name", "ShellPort"},
            {"layer", "Player"},
            {"position", V(g.shellPort)},
            {"rotation", V(rotation)},
            {"components", json::array({Particles(f)})}};
}

// The end colour is the start colour with alpha 0, so the trail fades out without changing hue. It
// sits 0.1 behind the muzzle along z: a muzzle at z 0.6 puts it at 0.5.
json TrailObject(const GunModel& g) {
    Color end = g.trail;
    end.a = 0;
    return {{"name", "Trail"},
            {"layer", "Player"},
            {"position", V(g.muzzle - Vec3(0, 0, 0.1f))},
            {"components", json::array({{{"type", "TrailRenderer"},
                                         {"fields",
                                          {{"time", 0.18},
                                           {"startWidth", 0.12},
                                           {"endWidth", 0},
                                           {"startColor", C(g.trail)},
                                           {"endColor", C(end)},
                                           {"minVertexDistance", 0.04}}}}})}};
}

// Builds the path from the gun's root by following parents upward: a mount "Bolt" whose parent is
// "Slide" gives "Slide/Bolt". The first mount with a matching name is used, so names must be
// unique within a gun. A chain of parents must end at an empty one, or the recursion would not
// stop.
std::string PathOf(const GunModel& g, const std::string& mount) {
    for (const Mount& m : g.mounts) {
        if (m.name == mount) return m.parent.empty() ? m.name : PathOf(g, m.parent) + "/" + m.name;
    }
    // Reached when no mount has that name.
    return "";
}

// Recurses through the mounts that name this one as parent, then adds the parts fixed to it, so
// one call yields the whole subtree and writes its meshes.
json MountObject(const fs::path& assets, const GunModel& g, const Mount& m) {
    json o = {{"name", m.name}, {"layer", "Player"}, {"position", V(m.position)}};
    // One factor is spread over all three axes, and a scale of 1 is left out of the file.
    if (m.scale != 1) o["scale"] = V(Vec3(m.scale));
    if (!m.animator.empty())
        o["components"] = json::array({{{"type", "Animator"}, {"fields", {{"controller", m.animator}}}}});
    json children = json::array();
    for (const Mount& child : g.mounts)
        if (child.parent == m.name) children.push_back(MountObject(assets, g, child));
    for (const Part& p : g.parts)
        if (p.mount == m.name) children.push_back(PartObject(assets, g.name, p));
    if (!children.empty()) o["children"] = children;
    return o;
}

// The gun collides as a capsule along its barrel, over the length of the box it fills, rather than as
// that box: a flat butt lets a gun that lands muzzle up stand on it (where a shot's kick up and kick
// back cancel), and flat sides and a grip corner jam it in a corner or against a head, where no tap
// can turn it. A round hull always rolls over when it spins. The fighter's own sphere covers the grip.
json HullObject(const GunModel& g) {
    // Upper face of the collider box: a centre at y 0.05 and a height of 0.5 give 0.3.
    const float top = g.colliderCenter.y + g.colliderSize.y / 2;
    const float axis = g.muzzle.y - 0.02f;
    // The radius reaches from the axis to the top of the box, within limits. With the top at 0.3
    // and the muzzle at y 0.14, the axis is 0.12 and the radius 0.18. A top below the axis gives a
    // negative difference, which becomes 0.15.
    const float radius = std::clamp(top - axis, 0.15f, 0.25f);
    // The weapon's collider reference is "Hull:CapsuleCollider", so the object's name and the
    // component's type both have to match it. Of the box's centre only z is used here; x is fixed
    // at 0.
    return {{"name", "Hull"},
            {"layer", "Player"},
            {"position", V(Vec3(0, axis, g.colliderCenter.z))},
            {"rotation", V(Vec3(90, 0, 0))},  // the capsule's own axis (y) along the barrel (z)
            {"components",
             json::array({{{"type", "CapsuleCollider"},
                           {"fields", {{"radius", R(radius)}, {"height", R(g.colliderSize.z)}}}}})}};
}

// Starts from mounts without a parent and parts without a mount; MountObject reaches the others.
// The objects for muzzle, shells, trail and hull are then added to every gun.
json GunTemplate(const fs::path& assets, const GunModel& g) {
    json children = json::array();
    for (const Mount& m : g.mounts)
        if (m.parent.empty()) children.push_back(MountObject(assets, g, m));
    for (const Part& p : g.parts)
        if (p.mount.empty()) children.push_back(PartObject(assets, g.name, p));
    children.push_back(MuzzleObject(g));
    children.push_back(ShellObject(g));
    children.push_back(TrailObject(g));
    children.push_back(HullObject(g));

    // Lists each part by its path in the tree built above: "Grip" for a loose part, "Slide/Rail"
    // for one on a root mount. A part's mount must exist in the model, since otherwise it is
    // listed here but gets no object.
    json parts = json::array();
    for (const Part& p : g.parts)
        parts.push_back(p.mount.empty() ? p.name : PathOf(g, p.mount) + "/" + p.name);

    // A model whose settings are not an object, such as a null value, gets an empty one, so
    // gunSettings has the same type in every template.
    json settings = g.settings.is_object() ? g.settings : json::object();
    // Several of these strings name child objects made above, so renaming such an object means
    // changing its string here too. The slide, trigger and magazine values are taken from the
    // model unchanged.
    json weapon = {{"gunSettings", settings},
                   {"weaponLaserColor", C(g.laser)},
                   {"weaponCollider", "Hull:CapsuleCollider"},
                   {"muzzleTransform", "Muzzle"},
                   {"muzzleVfx", "Muzzle/MuzzleFlash"},
                   {"shellVfx", "ShellPort"},
                   {"slide", g.slide},
                   {"trigger", g.trigger},
                   {"magazine", g.magazine},
                   {"disassemblyParts", parts},
                   {"trail", "Trail"},
                   {"weaponType", g.name}};
    return {{"kind", "template"},
            {"name", g.name},
            {"layer", "Player"},
            {"components", json::array({{{"type", "Weapon"}, {"fields", weapon}}})},
            {"children", children}};
}

void WriteCrossbowAnimation(const fs::path& assets) {
    // The bolt flies off, then the next one is laid on the rail and slides into place.
    Vec3 rest{0, 0.16f, 0.08f};
    // The bolt goes from z 0.08 to 0.53 by 0.05, then jumps to -0.12 within 0.0001 and returns to
    // 0.08 by 0.4. The scale falls to 0 over that same tiny gap, which hides the jump, and grows
    // back between 0.15 and 0.3. Move the paired keys in both tracks together, or the bolt would
    // be seen flying backwards.
    json clip = {{"kind", "animclip"},
                 {"length", 0.5},  // the last key is held a moment, so the last pose written is the rest
                 {"tracks",
                  {{{"path", ""},
                    {"property", "position"},
                    {"keys",
                     {{{"time", 0}, {"value", V(rest)}},
                      {{"time", 0.05}, {"value", V(rest + Vec3(0, 0, 0.45f))}},
                      {{"time", 0.0501}, {"value", V(rest + Vec3(0, 0, -0.2f))}},
                      {{"time", 0.4}, {"value", V(rest)}}}}},
                   {{"path", ""},
                    {"property", "scale"},
                    {"keys",
                     {{{"time", 0}, {"value", V(Vec3(1))}},
                      {{"time", 0.05}, {"value", V(Vec3(1))}},
                      {{"time", 0.0501}, {"value", V(Vec3(0))}},
                      {{"time", 0.15}, {"value", V(Vec3(0))}},
                      {{"time", 0.3}, {"value", V(Vec3(1))}}}}}}}};
    // Idle has no clip. The transition from "any" may also re-enter Shoot, so a new shot need not
    // wait for the return to Idle. The clip reference must match the file name written below.
    json controller = {
        {"kind", "animcontroller"},
        {"parameters", {{{"name", "Shoot"}, {"type", "trigger"}}}},
        {"defaultState", "Idle"},
        {"states", {{{"name", "Idle"}}, {{"name", "Shoot"}, {"clip", "Animations/Weapons/CrossbowShoot"}}}},
        {"transitions",
         {{{"from", "any"},
           {"to", "Shoot"},
           {"conditions", {{{"parameter", "Shoot"}}}},
           {"canTransitionToSelf", true}},
          {{"from", "Shoot"}, {"to", "Idle"}, {"exitTime", 1}}}}};
    WriteJson(assets / "Animations/Weapons/CrossbowShoot.json", clip);
    WriteJson(assets / "Animations/Weapons/CrossbowSlide.json", controller);
}

}  // namespace

// The steps use no results of one another, so their order is free. Files are overwritten but not
// removed: after a gun or skin is renamed, the files under its old name stay on disk.
void WriteContent(const fs::path& assets) {
    WritePalette(assets);
    WriteSkins(assets);
    for (const GunModel& g : GunModels())
        WriteJson(assets / ("Prefabs/Player/Guns/" + g.name + ".json"), GunTemplate(assets, g));
    WriteCrossbowAnimation(assets);
}

}  // namespace weaponart
