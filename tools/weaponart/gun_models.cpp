/*
 * Builds the weapon models as plain data, one function per gun, and hands them out through tables
 * that are filled on first use. Small helpers turn a few numbers into a Part; a gun function lists
 * its parts, adds the trigger group, then names the slide and magazine by path. Positions are
 * local to the mount a part hangs under, or to the gun's root, so a path reads "mount/part" or
 * just "part". Mounts, paths and materials are tied together by strings alone, so a rename has to
 * be repeated wherever the name is used.
 */
#include "tools/weaponart/gun_models.h"

#include <cmath>

namespace weaponart {

namespace {

// The mount comes after the rotation, so a part that is mounted but not turned has to pass {} for
// `rot`, as the pistol's slide does.
Part Box(std::string name, Vec3 pos, Vec3 size, std::string mat, Vec3 rot = {0, 0, 0},
         std::string mount = "") {
    // Filled by position: the values must follow the order of Part's fields, and a field inserted
    // in the middle of Part shifts the rest here and in Cyl and Ball.
    return {std::move(name), Shape::Box, pos, size, rot, std::move(mat), std::move(mount)};
}
// The diameter goes into both x and y, which keeps the section round, and the length into z. There
// is no rotation argument, so these cylinders always run parallel to the barrel.
Part Cyl(std::string name, Vec3 pos, float diameter, float length, std::string mat, std::string mount = "") {
    return {std::move(name), Shape::Cylinder, pos, {diameter, diameter, length}, {0, 0, 0},
            std::move(mat),  std::move(mount)};
}
// Takes a full size rather than a diameter, so a ball can be stretched: the rocket's warhead is
// 0.2 across and 0.32 long.
Part Ball(std::string name, Vec3 pos, Vec3 size, std::string mat, std::string mount = "") {
    return {std::move(name), Shape::Sphere, pos, size, {0, 0, 0}, std::move(mat), std::move(mount)};
}
// A thin box from a to b (both in the yz plane of the gun).
Part Rod(std::string name, Vec3 a, Vec3 b, float thickness, std::string mat) {
    Vec3 d = b - a;
    // Only y and z count. Two points that differ in x would give a rod that is too short and stays
    // in the plane x = their average.
    float length = std::sqrt(d.y * d.y + d.z * d.z);
    // For the crossbow's upper limb, d is 0.38 in y and -0.15 in z: the length is about 0.41,
    // atan2 gives about 111.5 degrees and the pitch is -111.5. The minus sign is needed because a
    // positive turn about x would tip the rod's +z end down instead of up.
    float pitch = -std::atan2(d.y, d.z) * 57.29578f;  // +x turns +z toward -y
    // A box is placed by its centre and turned about it, so the midpoint of a and b puts both ends
    // on the given points.
    return Box(std::move(name), (a + b) * 0.5f, {thickness, thickness, length}, std::move(mat),
               {pitch, 0, 0});
}

// Trigger guard and trigger below the frame, the trigger's centre at `at`.
void TriggerGroup(GunModel& g, Vec3 at, std::string guardMat = "Black", std::string triggerMat = "Steel") {
    // Offsets are taken from the trigger's centre. The trigger reaches 0.05 below `at` and the top
    // of this bar lies 0.06 below it, which leaves a gap of 0.01; the front post overlaps the bar
    // so the guard looks like one piece.
    g.parts.push_back(Box("GuardBottom", at + Vec3(0, -0.075f, 0.02f), {0.06f, 0.03f, 0.22f}, guardMat));
    g.parts.push_back(Box("GuardFront", at + Vec3(0, -0.03f, 0.12f), {0.06f, 0.1f, 0.03f}, guardMat));
    g.parts.push_back(Box("Trigger", at, {0.045f, 0.1f, 0.035f}, triggerMat));
    // A bare name, because the trigger is made without a mount and hangs at the root. Call this
    // after `g.parts` has been assigned: that assignment replaces the whole list and would drop
    // the three parts added here.
    g.trigger = "Trigger";
}

// The simplest gun in its tuning: colours and shell stay at GunModel's defaults, and only the
// shape, the paths and the collider are filled in.
GunModel Pistol() {
    GunModel g;
    g.name = "Pistol";
    // The mount carries the slide's height, so the slide itself keeps y = 0 and its travel can be
    // given in local values. To shift the slide on the gun, move the mount rather than the part.
    g.mounts = {{"SlideMount", "", {0, 0.13f, 0}}};
    // A positive turn about x swings a part's lower end back toward -z. Grip and magazine share
    // the same 12 degrees, so the magazine stays lined up inside the grip and shows only at its
    // foot.
    g.parts = {
        Box("Frame", {0, -0.02f, 0.12f}, {0.18f, 0.14f, 0.78f}, "Black"),
        Box("Slide", {0, 0, 0.207f}, {0.2f, 0.17f, 0.84f}, "Gunmetal", {}, "SlideMount"),
        Cyl("Barrel", {0, 0.12f, 0.64f}, 0.1f, 0.08f, "Black"),
        Box("Grip", {0, -0.27f, -0.13f}, {0.19f, 0.46f, 0.24f}, "Grip", {12, 0, 0}),
        Box("Magazine", {0, -0.33f, -0.145f}, {0.15f, 0.4f, 0.19f}, "Gunmetal", {12, 0, 0}),
        Box("RearSight", {0, 0.235f, -0.15f}, {0.09f, 0.045f, 0.1f}, "Black"),
        Box("FrontSight", {0, 0.235f, 0.56f}, {0.06f, 0.045f, 0.08f}, "Black"),
    };
    TriggerGroup(g, {0, -0.11f, 0.06f});
    // The path includes the mount, since the slide is its child; "Slide" alone would name
    // something at the root.
    g.slide = "SlideMount/Slide";
    g.magazine = "Magazine";
    // Slightly ahead of the metal: the barrel ends at 0.64 + 0.04 = 0.68 and the muzzle point is
    // at 0.7, at the barrel's height. Moving or lengthening a barrel means updating this by hand,
    // here and in the other guns.
    g.muzzle = {0, 0.12f, 0.7f};
    g.shellPort = {0.08f, 0.2f, 0.25f};
    g.colliderCenter = {0, -0.12f, 0.1f};
    g.colliderSize = {0.2f, 0.7f, 0.9f};
    // No overrides. It is set to an empty object because a default-constructed json value is null,
    // not an object.
    g.settings = nlohmann::json::object();
    return g;
}

GunModel Revolver() {
    GunModel g;
    g.name = "Revolver";
    // The hammer keeps the same local z of 0.207 as the pistol's slide, and the mount brings it to
    // the rear of the frame: -0.37 + 0.207 = -0.163.
    g.mounts = {{"HammerMount", "", {0, 0.16f, -0.37f}}};
    g.parts = {
        Box("Frame", {0, 0.04f, 0.02f}, {0.17f, 0.2f, 0.42f}, "Steel"),
        Cyl("Barrel", {0, 0.11f, 0.5f}, 0.12f, 0.6f, "Steel"),
        Box("Rib", {0, 0.18f, 0.5f}, {0.06f, 0.04f, 0.6f}, "Gunmetal"),
        Cyl("Drum", {0, 0.05f, 0.07f}, 0.27f, 0.26f, "Gunmetal"),
        Box("Hammer", {0, 0, 0.207f}, {0.06f, 0.1f, 0.08f}, "Black", {-20, 0, 0}, "HammerMount"),
        Box("Grip", {0, -0.19f, -0.2f}, {0.17f, 0.4f, 0.2f}, "Wood", {22, 0, 0}),
        Box("FrontSight", {0, 0.22f, 0.77f}, {0.04f, 0.05f, 0.05f}, "Black"),
    };
    TriggerGroup(g, {0, -0.07f, 0.0f}, "Steel", "Black");
    g.slide = "HammerMount/Hammer";
    // The drum stands in for a magazine, so whatever is done to the magazine part is done to the
    // whole cylinder. The shell port below shares its y and z and sits to its side.
    g.magazine = "Drum";
    g.muzzle = {0, 0.11f, 0.81f};
    g.shellPort = {0.1f, 0.05f, 0.07f};
    g.colliderCenter = {0, -0.05f, 0.2f};
    g.colliderSize = {0.2f, 0.6f, 1.1f};
    g.laser = {1, 0.3f, 0.2f, 1};
    // A list of pairs that each start with a string becomes a JSON object. One entry of another
    // form would turn the whole value into an array, so keep to key and value.
    g.settings = {{"reloadTime", 1.1},     {"ammoPerMagazine", 6}, {"rateOfFire", 0.3},
                  {"gunKickBackForce", 4}, {"gunKickUpForce", 4},  {"gunHitForce", 45},
                  {"gunBaseMaxDamage", 45}};
    return g;
}

GunModel Uzi() {
    GunModel g;
    g.name = "Uzi";
    // No mounts on this gun: all parts sit at the root and the paths below are plain names.
    g.parts = {
        Box("Receiver", {0, 0.1f, 0.05f}, {0.2f, 0.22f, 0.78f}, "Black"),
        Box("TopCover", {0, 0.23f, 0.0f}, {0.16f, 0.05f, 0.55f}, "Gunmetal"),
        Cyl("Barrel", {0, 0.11f, 0.52f}, 0.08f, 0.18f, "Gunmetal"),
        Box("Grip", {0, -0.18f, 0.02f}, {0.17f, 0.38f, 0.19f}, "Grip", {6, 0, 0}),
        Box("Magazine", {0, -0.42f, 0.04f}, {0.13f, 0.5f, 0.15f}, "Gunmetal", {6, 0, 0}),
        Box("Stock", {0, 0.06f, -0.42f}, {0.14f, 0.12f, 0.14f}, "Black"),
        Box("FrontSight", {0, 0.26f, 0.38f}, {0.05f, 0.06f, 0.04f}, "Black"),
    };
    TriggerGroup(g, {0, -0.06f, 0.18f});
    // The top cover plays the slide. It is a root part, so its travel starts from its own position
    // in the gun's space.
    g.slide = "TopCover";
    g.magazine = "Magazine";
    g.muzzle = {0, 0.11f, 0.62f};
    g.shellPort = {0.08f, 0.2f, 0.1f};
    g.colliderCenter = {0, -0.1f, 0.08f};
    g.colliderSize = {0.2f, 0.8f, 1.05f};
    g.settings = {{"reloadTime", 1.0},     {"ammoPerMagazine", 30}, {"rateOfFire", 0.08},
                  {"gunKickBackForce", 2}, {"gunKickUpForce", 2.2}, {"gunHitForce", 25},
                  {"gunBaseMaxDamage", 12}};
    return g;
}

GunModel Mp5() {
    GunModel g;
    g.name = "Mp5";
    // The cocking tube sits at z = 0.207 without a mount, the same local z as the pistol's slide.
    // The magazine's turn of -15 swings its foot forward, opposite to the grip's +15.
    g.parts = {
        Box("Receiver", {0, 0.1f, 0.0f}, {0.18f, 0.2f, 0.7f}, "Black"),
        Box("Handguard", {0, 0.07f, 0.45f}, {0.2f, 0.18f, 0.3f}, "Gunmetal"),
        Cyl("Barrel", {0, 0.11f, 0.68f}, 0.07f, 0.18f, "Black"),
        Box("CockingTube", {0, 0.22f, 0.207f}, {0.08f, 0.05f, 0.5f}, "Gunmetal"),
        Box("FrontSight", {0, 0.25f, 0.56f}, {0.07f, 0.08f, 0.1f}, "Black"),
        Box("RearSight", {0, 0.25f, -0.24f}, {0.09f, 0.08f, 0.12f}, "Black"),
        Box("Magazine", {0, -0.19f, 0.21f}, {0.12f, 0.38f, 0.14f}, "Gunmetal", {-15, 0, 0}),
        Box("Grip", {0, -0.14f, -0.16f}, {0.15f, 0.3f, 0.16f}, "Grip", {15, 0, 0}),
        Box("Stock", {0, 0.08f, -0.5f}, {0.12f, 0.14f, 0.32f}, "Black"),
        Box("Butt", {0, 0.0f, -0.67f}, {0.14f, 0.3f, 0.06f}, "Black"),
    };
    TriggerGroup(g, {0, -0.05f, 0.0f});
    g.slide = "CockingTube";
    g.magazine = "Magazine";
    g.muzzle = {0, 0.11f, 0.78f};
    g.shellPort = {0.08f, 0.18f, 0.1f};
    g.colliderCenter = {0, -0.05f, 0.05f};
    g.colliderSize = {0.2f, 0.6f, 1.45f};
    g.settings = {{"reloadTime", 1.0},       {"ammoPerMagazine", 30}, {"rateOfFire", 0.1},
                  {"gunKickBackForce", 2.2}, {"gunKickUpForce", 2.4}, {"gunHitForce", 28},
                  {"gunBaseMaxDamage", 15}};
    return g;
}

GunModel Ak47() {
    GunModel g;
    g.name = "Ak47";
    // The curved magazine hangs under a mount drawn at 2.5 times scale; its dropped copy is scaled back up.
    g.mounts = {{"MagWell", "", {0, 0, 0}, 2.5f}};
    // Undoes the mount's scale for position and size alike: y is -0.23 * 0.4 = -0.092 under the
    // mount and comes out at -0.23 on the gun, and the height goes 0.42 to 0.168 and back. Change
    // this together with the 2.5 above, or the magazine changes size and drifts, because the mount
    // scales about the root.
    const float k = 1 / 2.5f;
    g.parts = {
        Box("Receiver", {0, 0.1f, 0.0f}, {0.18f, 0.2f, 0.7f}, "Gunmetal"),
        Box("DustCover", {0, 0.215f, -0.05f}, {0.15f, 0.04f, 0.55f}, "Black"),
        Box("Handguard", {0, 0.08f, 0.5f}, {0.2f, 0.16f, 0.35f}, "Wood"),
        Cyl("GasTube", {0, 0.2f, 0.52f}, 0.07f, 0.4f, "Gunmetal"),
        Cyl("Barrel", {0, 0.1f, 0.85f}, 0.06f, 0.36f, "Black"),
        Box("FrontSight", {0, 0.2f, 0.98f}, {0.04f, 0.12f, 0.04f}, "Black"),
        Box("Stock", {0, 0.02f, -0.56f}, {0.14f, 0.2f, 0.45f}, "Wood", {-8, 0, 0}),
        Box("Grip", {0, -0.14f, -0.2f}, {0.14f, 0.28f, 0.15f}, "DarkWood", {15, 0, 0}),
        Box("Magazine", Vec3(0, -0.23f, 0.2f) * k, Vec3(0.14f, 0.42f, 0.17f) * k, "Bakelite", {-22, 0, 0},
            "MagWell"),
    };
    TriggerGroup(g, {0, -0.05f, -0.02f});
    g.slide = "DustCover";
    // The magazine is named below its scaled mount; the mount itself is not the magazine.
    g.magazine = "MagWell/Magazine";
    g.muzzle = {0, 0.1f, 1.04f};
    g.shellPort = {0.08f, 0.18f, 0.05f};
    g.colliderCenter = {0, -0.05f, 0.2f};
    g.colliderSize = {0.2f, 0.65f, 1.7f};
    g.settings = {{"reloadTime", 1.2},       {"ammoPerMagazine", 30}, {"rateOfFire", 0.12},
                  {"gunKickBackForce", 2.8}, {"gunKickUpForce", 2.8}, {"gunHitForce", 40},
                  {"gunBaseMaxDamage", 22}};
    return g;
}

GunModel Shotgun() {
    GunModel g;
    g.name = "Shotgun";
    // The pump's local z of -0.275 is measured from this mount, which puts its centre at 0.75 -
    // 0.275 = 0.475, around the magazine tube.
    g.mounts = {{"PumpMount", "", {0, 0.02f, 0.75f}}};
    // The part called Magazine is a small red block under the receiver; the long tube below the
    // barrel is a fixed part and belongs to no path.
    g.parts = {
        Box("Receiver", {0, 0.08f, -0.05f}, {0.18f, 0.22f, 0.5f}, "Black"),
        Cyl("Barrel", {0, 0.15f, 0.55f}, 0.1f, 0.9f, "Gunmetal"),
        Cyl("MagTube", {0, 0.03f, 0.45f}, 0.09f, 0.62f, "Black"),
        Box("Pump", {0, 0, -0.275f}, {0.17f, 0.15f, 0.3f}, "Wood", {}, "PumpMount"),
        Box("Stock", {0, -0.01f, -0.6f}, {0.14f, 0.22f, 0.55f}, "Wood", {-6, 0, 0}),
        Box("Wrist", {0, -0.06f, -0.3f}, {0.13f, 0.18f, 0.16f}, "Wood", {10, 0, 0}),
        Box("Magazine", {0, -0.06f, 0.0f}, {0.1f, 0.08f, 0.18f}, "ShellRed"),
        Ball("Bead", {0, 0.22f, 0.98f}, {0.04f, 0.04f, 0.04f}, "Steel"),
    };
    TriggerGroup(g, {0, -0.07f, -0.12f});
    g.slide = "PumpMount/Pump";
    g.magazine = "Magazine";
    g.muzzle = {0, 0.15f, 1.01f};
    g.shellPort = {0.09f, 0.14f, 0.0f};
    g.shell = ShellLook::RedShell;
    g.colliderCenter = {0, 0.0f, 0.15f};
    g.colliderSize = {0.2f, 0.45f, 1.75f};
    g.laser = {1, 0.55f, 0.1f, 1};
    // Sets gunRotationSpeed as well, which most of the guns leave out. A key that is absent here
    // is simply not overridden.
    g.settings = {{"reloadTime", 1.4},     {"ammoPerMagazine", 6},  {"rateOfFire", 0.45},
                  {"gunKickBackForce", 5}, {"gunKickUpForce", 5},   {"gunRotationSpeed", 6},
                  {"gunHitForce", 50},     {"gunBaseMaxDamage", 18}};
    return g;
}

GunModel Sniper() {
    GunModel g;
    g.name = "Sniper";
    g.mounts = {{"BoltMount", "", {0, 0.14f, 0.0f}}};
    // The lens reaches from 0.475 to 0.495 while the scope's front ring ends at 0.48, so a thin
    // disc of glass stands proud of it; further back it would be hidden inside. The stock's -5
    // degrees lower its rear end by about 0.03, and the butt pad takes the same angle and a y of
    // -0.03 to continue that line.
    g.parts = {
        Box("Receiver", {0, 0.08f, 0.0f}, {0.17f, 0.18f, 0.55f}, "Olive"),
        Cyl("Barrel", {0, 0.1f, 0.65f}, 0.08f, 0.9f, "Black"),
        Box("MuzzleBrake", {0, 0.1f, 1.12f}, {0.12f, 0.12f, 0.1f}, "Black"),
        Cyl("Scope", {0, 0.32f, 0.05f}, 0.12f, 0.7f, "Black"),
        Cyl("ScopeFront", {0, 0.32f, 0.42f}, 0.18f, 0.12f, "Black"),
        Cyl("ScopeRear", {0, 0.32f, -0.3f}, 0.16f, 0.1f, "Black"),
        Cyl("Lens", {0, 0.32f, 0.485f}, 0.13f, 0.02f, "Glass"),
        Box("MountFront", {0, 0.21f, 0.2f}, {0.06f, 0.1f, 0.06f}, "Gunmetal"),
        Box("MountRear", {0, 0.21f, -0.14f}, {0.06f, 0.1f, 0.06f}, "Gunmetal"),
        Cyl("Bolt", {0, 0, -0.321f}, 0.07f, 0.2f, "Steel", "BoltMount"),
        Box("Stock", {0, 0.0f, -0.6f}, {0.15f, 0.24f, 0.62f}, "Olive", {-5, 0, 0}),
        Box("ButtPad", {0, -0.03f, -0.93f}, {0.16f, 0.3f, 0.05f}, "Black", {-5, 0, 0}),
        Box("Grip", {0, -0.12f, -0.22f}, {0.13f, 0.26f, 0.14f}, "Olive", {18, 0, 0}),
        Box("Magazine", {0, -0.1f, 0.1f}, {0.12f, 0.2f, 0.16f}, "Black"),
    };
    TriggerGroup(g, {0, -0.04f, -0.06f});
    // Only the bolt moves, along the height set by BoltMount; the receiver around it stays.
    g.slide = "BoltMount/Bolt";
    g.magazine = "Magazine";
    // Measured from the brake, not the barrel: the barrel ends at 1.1, the brake at 1.17, and the
    // muzzle point lies at 1.18.
    g.muzzle = {0, 0.1f, 1.18f};
    g.shellPort = {0.08f, 0.16f, -0.05f};
    g.colliderCenter = {0, 0.05f, 0.1f};
    g.colliderSize = {0.2f, 0.55f, 2.1f};
    g.settings = {{"reloadTime", 1.6},       {"ammoPerMagazine", 5},   {"rateOfFire", 0.6},
                  {"gunKickBackForce", 5.5}, {"gunKickUpForce", 5},    {"gunRotationSpeed", 5.5},
                  {"gunHitForce", 70},       {"gunBaseMaxDamage", 100}};
    return g;
}

GunModel Crossbow() {
    GunModel g;
    g.name = "Crossbow";
    // The bolt carrier is the slide: its animator looses the bolt and lays the next one on the rail.
    g.mounts = {{"BoltCarrier", "", {0, 0.16f, 0.08f}, 1, "Animations/Weapons/CrossbowSlide"}};
    // Shared points, so that limbs and strings meet: each tip ends a limb and starts a string, and
    // both strings end at the nut. All have x = 0, as Rod needs. The tips lie 0.42 above and below
    // y = 0.1, so moving one alone makes the bow lopsided.
    Vec3 upperTip{0, 0.52f, 0.42f}, lowerTip{0, -0.32f, 0.42f}, nut{0, 0.14f, 0.02f};
    g.parts = {
        Box("Stock", {0, 0.0f, -0.2f}, {0.16f, 0.16f, 0.9f}, "Wood"),
        Box("Rail", {0, 0.1f, 0.25f}, {0.1f, 0.06f, 0.62f}, "DarkWood"),
        Box("Riser", {0, 0.08f, 0.56f}, {0.14f, 0.2f, 0.1f}, "Gunmetal"),
        Rod("UpperLimb", {0, 0.14f, 0.57f}, upperTip, 0.07f, "Black"),
        Rod("LowerLimb", {0, 0.02f, 0.57f}, lowerTip, 0.07f, "Black"),
        Rod("UpperString", upperTip, nut, 0.02f, "String"),
        Rod("LowerString", lowerTip, nut, 0.02f, "String"),
        Cyl("Bolt", {0, 0, 0.25f}, 0.04f, 0.55f, "Wood", "BoltCarrier"),
        Ball("BoltTip", {0, 0, 0.54f}, {0.07f, 0.07f, 0.1f}, "Steel", "BoltCarrier"),
        Box("Fletching", {0, 0.0f, 0.0f}, {0.02f, 0.09f, 0.1f}, "ShellRed", {}, "BoltCarrier"),
        Box("Grip", {0, -0.17f, -0.25f}, {0.13f, 0.28f, 0.14f}, "DarkWood", {15, 0, 0}),
        Box("Magazine", {0, -0.06f, -0.55f}, {0.1f, 0.08f, 0.3f}, "DarkWood"),
    };
    TriggerGroup(g, {0, -0.1f, -0.08f});
    // Names the mount, not a part, so bolt, tip and fletching move as one. The other guns with a
    // mounted slide name the part below the mount.
    g.slide = "BoltCarrier";
    g.magazine = "Magazine";
    g.muzzle = {0, 0.16f, 0.7f};
    g.shellPort = {0.06f, 0.2f, 0.1f};
    // The shell look and the flash colour replace the defaults, which are brass and a warm yellow.
    g.shell = ShellLook::Chips;
    g.flash = {1, 0.95f, 0.8f, 1};
    g.colliderCenter = {0, 0.08f, 0.0f};
    g.colliderSize = {0.2f, 0.9f, 1.3f};
    g.laser = {0.3f, 1, 0.35f, 1};
    g.settings = {{"reloadTime", 1.2},       {"ammoPerMagazine", 4},  {"rateOfFire", 0.5},
                  {"gunKickBackForce", 3.5}, {"gunKickUpForce", 3.8}, {"gunHitForce", 45},
                  {"gunBaseMaxDamage", 60}};
    return g;
}

GunModel RocketLauncher() {
    GunModel g;
    g.name = "RocketLauncher";
    // The warhead spans z from 0.74 to 1.06 and the front bell ends at 0.9, so its nose shows in
    // front of the tube while its back is hidden inside.
    g.parts = {
        Cyl("Tube", {0, 0.12f, 0.1f}, 0.26f, 1.5f, "Olive"),
        Cyl("FrontBell", {0, 0.12f, 0.84f}, 0.32f, 0.12f, "Black"),
        Cyl("RearBell", {0, 0.12f, -0.66f}, 0.34f, 0.14f, "Black"),
        Cyl("Band", {0, 0.12f, 0.25f}, 0.28f, 0.06f, "Black"),
        Ball("Warhead", {0, 0.12f, 0.9f}, {0.2f, 0.2f, 0.32f}, "ShellRed"),
        Box("Sight", {0, 0.32f, 0.3f}, {0.06f, 0.14f, 0.16f}, "Black"),
        Box("Latch", {0, 0.27f, -0.2f}, {0.08f, 0.05f, 0.2f}, "Black"),
        Box("Grip", {0, -0.13f, 0.12f}, {0.12f, 0.28f, 0.14f}, "Black", {12, 0, 0}),
        Box("FrontGrip", {0, -0.1f, 0.48f}, {0.1f, 0.22f, 0.12f}, "Black"),
    };
    TriggerGroup(g, {0, -0.04f, 0.28f});
    g.slide = "Latch";
    // The visible warhead is the magazine, so hiding or dropping the magazine part takes the
    // rocket out of the tube.
    g.magazine = "Warhead";
    g.muzzle = {0, 0.12f, 0.98f};
    // Behind the gun: the rear bell ends at -0.73 and this point is at -0.75, so with the smoke
    // look the effect starts at the back of the tube, on its axis.
    g.shellPort = {0, 0.12f, -0.75f};
    g.shell = ShellLook::Smoke;
    g.flash = {1, 0.6f, 0.2f, 1};
    g.colliderCenter = {0, 0.05f, 0.1f};
    g.colliderSize = {0.3f, 0.55f, 1.75f};
    g.laser = {1, 0.4f, 0.1f, 1};
    g.settings = {{"reloadTime", 2.0},     {"ammoPerMagazine", 3},  {"rateOfFire", 0.7},
                  {"gunKickBackForce", 6}, {"gunKickUpForce", 6},   {"gunRotationSpeed", 5.25},
                  {"gunHitForce", 80},     {"gunBaseMaxDamage", 80}};
    return g;
}

GunModel GrenadeLauncher() {
    GunModel g;
    g.name = "GrenadeLauncher";
    g.parts = {
        Cyl("Barrel", {0, 0.18f, 0.5f}, 0.2f, 0.56f, "Black"),
        Cyl("Drum", {0, 0.04f, 0.05f}, 0.42f, 0.4f, "Olive"),
        Cyl("DrumCap", {0, 0.04f, 0.27f}, 0.2f, 0.06f, "Black"),
        Box("Frame", {0, 0.1f, -0.22f}, {0.16f, 0.24f, 0.3f}, "Black"),
        Box("Stock", {0, 0.05f, -0.58f}, {0.12f, 0.18f, 0.42f}, "Black"),
        Box("Butt", {0, -0.02f, -0.8f}, {0.14f, 0.32f, 0.06f}, "Black"),
        Box("Grip", {0, -0.2f, -0.2f}, {0.13f, 0.28f, 0.14f}, "Grip", {15, 0, 0}),
        Box("FrontGrip", {0, -0.02f, 0.55f}, {0.1f, 0.24f, 0.1f}, "Black"),
        Box("Sight", {0, 0.34f, 0.1f}, {0.05f, 0.1f, 0.22f}, "Black"),
    };
    TriggerGroup(g, {0, -0.09f, -0.12f});
    g.slide = "Sight";
    // The drum is both the widest part and the magazine. Its diameter of 0.42 is why the collider
    // below is 0.45 thick where most guns use 0.2.
    g.magazine = "Drum";
    g.muzzle = {0, 0.18f, 0.8f};
    g.shellPort = {0.1f, 0.2f, 0.3f};
    g.shell = ShellLook::Smoke;
    g.colliderCenter = {0, 0.0f, -0.02f};
    g.colliderSize = {0.45f, 0.65f, 1.7f};
    g.laser = {1, 0.75f, 0.1f, 1};
    g.settings = {{"reloadTime", 1.8},     {"ammoPerMagazine", 6},  {"rateOfFire", 0.55},
                  {"gunKickBackForce", 5}, {"gunKickUpForce", 4.5}, {"gunHitForce", 60},
                  {"gunBaseMaxDamage", 60}};
    return g;
}

GunModel BallThrower() {
    GunModel g;
    g.name = "BallThrower";
    // The ball is centred on the body's front face at z = 0.5, so half of it shows, held by the
    // ring. It is decoration: the magazine is the hopper on top.
    g.parts = {
        Cyl("Body", {0, 0.1f, 0.1f}, 0.36f, 0.8f, "ToyOrange"),
        Cyl("MuzzleRing", {0, 0.1f, 0.52f}, 0.44f, 0.1f, "ToyBlue"),
        Ball("Ball", {0, 0.1f, 0.5f}, {0.26f, 0.26f, 0.26f}, "ToyYellow"),
        Ball("BackCap", {0, 0.1f, -0.3f}, {0.34f, 0.34f, 0.2f}, "ToyOrange"),
        Ball("Hopper", {0, 0.38f, -0.05f}, {0.3f, 0.3f, 0.3f}, "ToyBlue"),
        Cyl("HopperNeck", {0, 0.27f, -0.05f}, 0.12f, 0.12f, "ToyBlue"),
        Box("Grip", {0, -0.18f, -0.05f}, {0.14f, 0.32f, 0.16f}, "ToyBlue", {10, 0, 0}),
        Box("Handle", {0, -0.02f, 0.3f}, {0.1f, 0.2f, 0.1f}, "ToyBlue"),
    };
    TriggerGroup(g, {0, -0.09f, 0.09f}, "ToyBlue", "ToyYellow");
    g.slide = "HopperNeck";
    g.magazine = "Hopper";
    g.muzzle = {0, 0.1f, 0.6f};
    // The same point as the muzzle, so the puff appears where the ball leaves. Move both together.
    g.shellPort = {0, 0.1f, 0.6f};
    g.shell = ShellLook::Puff;
    g.flash = {1, 1, 1, 1};
    g.colliderCenter = {0, 0.05f, 0.12f};
    g.colliderSize = {0.45f, 0.75f, 1.05f};
    g.laser = {0.3f, 0.7f, 1, 1};
    g.settings = {{"reloadTime", 1.0},       {"ammoPerMagazine", 10}, {"rateOfFire", 0.3},
                  {"gunKickBackForce", 3.5}, {"gunKickUpForce", 3.5}, {"gunHitForce", 40},
                  {"gunBaseMaxDamage", 30}};
    return g;
}

GunModel LaserGun() {
    GunModel g;
    g.name = "LaserGun";
    // The cell is 0.22 thick and the body 0.2, so it stands out by 0.01 on both sides and can be
    // seen from the side, although it overlaps the body in height.
    g.parts = {
        Box("Body", {0, 0.1f, 0.05f}, {0.2f, 0.24f, 0.7f}, "White"),
        Cyl("Emitter", {0, 0.1f, 0.5f}, 0.14f, 0.3f, "LightGrey"),
        Cyl("RingBack", {0, 0.1f, 0.43f}, 0.22f, 0.05f, "Energy"),
        Cyl("RingFront", {0, 0.1f, 0.58f}, 0.22f, 0.05f, "Energy"),
        Ball("Tip", {0, 0.1f, 0.67f}, {0.1f, 0.1f, 0.1f}, "Energy"),
        Box("Fin", {0, 0.27f, -0.05f}, {0.06f, 0.1f, 0.42f}, "Energy"),
        Box("Cell", {0, -0.03f, 0.12f}, {0.22f, 0.08f, 0.3f}, "Energy"),
        Ball("Back", {0, 0.1f, -0.3f}, {0.2f, 0.24f, 0.16f}, "White"),
        Box("Grip", {0, -0.2f, -0.15f}, {0.15f, 0.34f, 0.17f}, "Grip", {15, 0, 0}),
    };
    TriggerGroup(g, {0, -0.07f, 0.02f}, "LightGrey", "Energy");
    g.slide = "Fin";
    g.magazine = "Cell";
    g.muzzle = {0, 0.1f, 0.72f};
    g.shellPort = {0, 0.1f, 0.7f};
    g.shell = ShellLook::Spark;
    g.flash = {0.45f, 1, 1, 1};
    g.colliderCenter = {0, -0.05f, 0.12f};
    g.colliderSize = {0.25f, 0.7f, 1.1f};
    g.laser = {0.2f, 1, 1, 1};
    // The only gun that replaces the trail colour; its alpha of 0.45 is a little stronger than the
    // default 0.35.
    g.trail = {0.4f, 1, 1, 0.45f};
    g.settings = {{"reloadTime", 1.0},       {"ammoPerMagazine", 20}, {"rateOfFire", 0.15},
                  {"gunKickBackForce", 2.5}, {"gunKickUpForce", 3},   {"gunHitForce", 35},
                  {"gunBaseMaxDamage", 25}};
    return g;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held. Parts
// refer to these entries by name, and the compiler does not notice a misspelled one: a new
// material needs its entry here before a part uses it.
const std::vector<PaletteEntry>& WeaponPalette() {
    static const std::vector<PaletteEntry> palette = {
        {"Black", {0.16f, 0.17f, 0.2f, 1}},    {"Gunmetal", {0.33f, 0.36f, 0.41f, 1}},
        {"Steel", {0.66f, 0.7f, 0.75f, 1}},    {"Grip", {0.22f, 0.2f, 0.2f, 1}},
        {"Wood", {0.62f, 0.38f, 0.2f, 1}},     {"DarkWood", {0.4f, 0.23f, 0.13f, 1}},
        {"Bakelite", {0.55f, 0.2f, 0.1f, 1}},  {"Olive", {0.36f, 0.42f, 0.22f, 1}},
        {"ShellRed", {0.85f, 0.2f, 0.18f, 1}}, {"Glass", {0.4f, 0.8f, 1, 1}},
        {"String", {0.92f, 0.88f, 0.76f, 1}},  {"ToyOrange", {1, 0.55f, 0.15f, 1}},
        {"ToyBlue", {0.2f, 0.55f, 1, 1}},      {"ToyYellow", {1, 0.88f, 0.2f, 1}},
        {"White", {0.92f, 0.94f, 0.97f, 1}},   {"LightGrey", {0.68f, 0.72f, 0.78f, 1}},
        {"Energy", {0.2f, 0.95f, 1, 1}},
    };
    return palette;
}

const std::vector<GunModel>& GunModels() {
    // The order is visible outside: the contact sheet in icons.cpp fills its rows of four by
    // index, so pistol, uzi, ak47 and ball thrower form the top row. All models are built once, on
    // the first call.
    static const std::vector<GunModel> models = {
        Pistol(), Uzi(),      Ak47(),           BallThrower(),     Mp5(),     Revolver(), Shotgun(),
        Sniper(), Crossbow(), RocketLauncher(), GrenadeLauncher(), LaserGun()};
    return models;
}

}  // namespace weaponart
