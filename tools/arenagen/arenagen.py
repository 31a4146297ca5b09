#!/usr/bin/env python3
"""Writes the arena's world content into the resource tree (see README.md beside this file)."""
import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "enemygen"))
from enemygen import Out, comp, hex_color, obj, toon  # noqa: E402

MATS = "Mats-Shader/Arena/"
LEVEL_MATS = "Mats-Shader/LevelMats/lv1-5/"
TARGET_MESH = "Meshes/Arena/Target"
FACING_CAMERA = [0, 180, 0]  # sprites and texts read from their -z side; the camera looks along -z

# ---------------------------------------------------------------- the room

# Inside of the room: x from -ROOM_HALF_WIDTH to +ROOM_HALF_WIDTH, y from 0 to ROOM_HEIGHT.
ROOM_HALF_WIDTH = 4.2
ROOM_HEIGHT = 12.0
WALL = 10.0  # thickness of the walls, so the camera never sees past them

# The two spawn platforms (the fighter appears at the marker and drops onto the platform below it).
SPAWN_AREAS = [(2.9, 4.9), (-2.9, 4.9)]
SPAWN_PLATFORM_DROP = 0.7

# Where power-ups and race targets appear: mid-air, clear of every platform layout.
POWER_UP_POINTS = [(0.0, 6.0), (2.8, 10.6), (-2.8, 10.6), (0.0, 10.9), (3.0, 1.6), (-3.0, 1.6), (1.6, 8.3),
                   (-1.6, 8.3)]

# Platform layouts (centre x, centre y, width); one is switched on per match.
LAYOUTS = [
    [(0.0, 3.8, 2.2), (2.6, 8.6, 1.6), (-2.6, 8.6, 1.6)],
    [(1.6, 2.8, 1.4), (-1.6, 2.8, 1.4), (0.0, 7.4, 2.4)],
    [(0.0, 2.5, 1.4), (2.7, 7.0, 1.3), (-2.7, 7.0, 1.3), (0.0, 9.6, 1.4)],
]
PLATFORM_THICKNESS = 0.4
PLATFORM_DEPTH = 1.5


def template(root):
    return {"kind": "template", **root}


def box(name, position, scale, material, tag=None, layer=None, collider=True, rotation=None, active=None):
    comps = [comp("MeshFilter", primitive="Cube"), comp("MeshRenderer", materials=[material])]
    if collider:
        comps.append(comp("BoxCollider"))
    return obj(name, position=position, scale=scale, rotation=rotation, components=comps, tag=tag, layer=layer,
               active=active)


def platform(name, x, y, width, material):
    return box(name, (x, y, 0), (width, PLATFORM_THICKNESS, PLATFORM_DEPTH), material, tag="GunBlock")


def battle_arena():
    w, h = ROOM_HALF_WIDTH, ROOM_HEIGHT
    span = 2 * (w + WALL)
    walls = [
        box("Floor", (0, -WALL / 2, 0), (span, WALL, 2), LEVEL_MATS + "wall", tag="GunBlock", layer="OuterWall"),
        box("Ceiling", (0, h + WALL / 2, 0), (span, WALL, 2), LEVEL_MATS + "wall", tag="GunBlock",
            layer="OuterWall"),
        box("WallLeft", (-(w + WALL / 2), h / 2, 0), (WALL, h + 2 * WALL, 2), LEVEL_MATS + "wall", tag="GunBlock",
            layer="OuterWall"),
        box("WallRight", (w + WALL / 2, h / 2, 0), (WALL, h + 2 * WALL, 2), LEVEL_MATS + "wall", tag="GunBlock",
            layer="OuterWall"),
    ]
    areas = []
    for i, (x, y) in enumerate(SPAWN_AREAS, start=1):
        areas.append(obj("SpawnArea%d" % i, position=(x, y, 0), children=[
            platform("Platform", 0, -SPAWN_PLATFORM_DROP, 2.2, LEVEL_MATS + "platform")]))
    points = [obj("Point%d" % i, position=(x, y, 0)) for i, (x, y) in enumerate(POWER_UP_POINTS, start=1)]
    layouts = []
    for i, layout in enumerate(LAYOUTS, start=1):
        layouts.append(obj("Layout%d" % i, active=False, children=[
            platform("Platform%d" % j, x, y, width, LEVEL_MATS + "platform")
            for j, (x, y, width) in enumerate(layout, start=1)]))
    arena = comp("Arena",
                 bgWall="Background",
                 walls=["Walls/" + o["name"] for o in walls],
                 playerSpawnAreas=["SpawnAreas/" + o["name"] for o in areas],
                 powerUpSpawnPoints=["PowerUpPoints/" + o["name"] for o in points],
                 mapObjects=["MapObjects/" + o["name"] for o in layouts],
                 dunkTankSpawnPoint="DunkTankPoint")
    # Trims along the inner edges keep their own colour whatever material set the walls take.
    trims = obj("Trims", children=[
        box("FloorTrim", (0, -0.14, 1.02), (2 * w, 0.28, 0.06), MATS + "Trim", collider=False),
        box("FloorStripe", (0, -0.75, 1.02), (2 * w, 0.1, 0.06), MATS + "TrimDark", collider=False),
        box("CeilingTrim", (0, h + 0.14, 1.02), (2 * w, 0.28, 0.06), MATS + "Trim", collider=False),
        box("LeftTrim", (-w - 0.14, h / 2, 1.02), (0.28, h, 0.06), MATS + "Trim", collider=False),
        box("RightTrim", (w + 0.14, h / 2, 1.02), (0.28, h, 0.06), MATS + "Trim", collider=False),
    ] + [box("FloorLight%d" % i, (x, -1.6, 1.02), (0.5, 0.5, 0.06), MATS + "TrimDark", collider=False,
             rotation=[0, 0, 45]) for i, x in enumerate((-2.8, -1.4, 0.0, 1.4, 2.8), start=1)]
      # Below the floor the stands of the arena: rows that darken as they go down.
      + [box("Stand%d" % i, (0, -3.0 - 1.4 * i, 1.02), (2 * w, 0.7, 0.06), MATS + "TrimDark", collider=False)
         for i in range(5)])
    root = obj("BattleArena", components=[arena], children=[
        box("Background", (0, h / 2, -1.5), (span + 6, h + 2 * WALL + 6, 1), LEVEL_MATS + "background",
            collider=False),
        obj("Walls", children=walls),
        trims,
        obj("SpawnAreas", children=areas),
        obj("PowerUpPoints", children=points),
        obj("MapObjects", children=layouts),
        obj("DunkTankPoint", position=(0, 0, 0)),
    ])
    return template(root)


# ---------------------------------------------------------------- the target's mesh

TARGET_RADIUS = 0.6
TARGET_THICKNESS = 0.12
# Rings from the outside in: the outer ring and the bullseye show the hit colour (material slots 0
# and 2), the ring between them stays white.
TARGET_RINGS = [(0.42, 0.6), (0.22, 0.42), (0.0, 0.22)]
SEGMENTS = 48


def target_mesh():
    """Positions, normals and one index list per ring: a thick disc facing +z and -z."""
    positions, normals, subs = [], [], []

    def vertex(p, n):
        positions.append(p)
        normals.append(n)
        return len(positions) - 1

    def quad(tris, a, b, c, d):
        # Both windings: the disc is seen from either side whatever the culling.
        tris += [a, b, c, a, c, d, a, c, b, a, d, c]

    z = TARGET_THICKNESS / 2
    for inner, outer in TARGET_RINGS:
        tris = []
        for side in (1, -1):
            for i in range(SEGMENTS):
                a0 = 2 * math.pi * i / SEGMENTS
                a1 = 2 * math.pi * (i + 1) / SEGMENTS
                p = [(r * math.cos(a), r * math.sin(a)) for r, a in ((inner, a0), (outer, a0), (outer, a1),
                                                                     (inner, a1))]
                idx = [vertex((x, y, side * z), (0, 0, side)) for x, y in p]
                quad(tris, *idx)
        if outer == TARGET_RADIUS:
            for i in range(SEGMENTS):
                a0 = 2 * math.pi * i / SEGMENTS
                a1 = 2 * math.pi * (i + 1) / SEGMENTS
                n0 = (math.cos(a0), math.sin(a0), 0)
                n1 = (math.cos(a1), math.sin(a1), 0)
                idx = [vertex((outer * n0[0], outer * n0[1], -z), n0), vertex((outer * n0[0], outer * n0[1], z), n0),
                       vertex((outer * n1[0], outer * n1[1], z), n1), vertex((outer * n1[0], outer * n1[1], -z), n1)]
                quad(tris, *idx)
        subs.append(tris)
    return positions, normals, subs


def write_mesh(out, path, name, positions, normals, subs):
    data = bytearray(b"RMSH")
    data += struct.pack("<IIII", 1, 1, len(positions), len(subs))
    encoded = name.encode("utf-8")
    data += struct.pack("<I", len(encoded)) + encoded
    for s in subs:
        data += struct.pack("<I", len(s))
    for p in positions:
        data += struct.pack("<3f", *p)
    for n in normals:
        data += struct.pack("<3f", *n)
    for s in subs:
        data += struct.pack("<%dI" % len(s), *s)
    full = os.path.join(out.root, path + ".mesh")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    out.count += 1


def target_face(name, position=None, rotation=None):
    """The ringed disc with its collider (tagged "TriggerTarget": the hit table calls the target)."""
    return obj(name, position=position, rotation=rotation, tag="TriggerTarget", components=[
        comp("MeshFilter", mesh=TARGET_MESH),
        comp("MeshRenderer", materials=[MATS + "TargetRed", MATS + "TargetWhite", MATS + "TargetRed"]),
        comp("BoxCollider", size=[2 * TARGET_RADIUS, 2 * TARGET_RADIUS, TARGET_THICKNESS * 2])])


def hp_text(position, size):
    return obj("Text", position=position, rotation=FACING_CAMERA, components=[
        comp("WorldText", text="2", fontSize=size, color="#FFFFFF", alignment="Center", rectSize=[1.2, 0.6],
             font="DejaVu Sans:bold")])


def race_target():
    """A target hanging from a bar by two handles; the whole of it swings on the bar when hit."""
    face_y = -0.8
    root = obj("Target", components=[
        comp("TargetController", targetType="WithHandles", targetHp=2,
             targetHandles=["HandleL", "HandleR"], targetRenderer="Face:MeshRenderer", text="Plate/Text")],
        children=[
            box("Bar", (0, 0, 0), (1.7, 0.12, 0.12), MATS + "Wood", collider=False),
            box("CapL", (-0.85, 0, 0), (0.16, 0.22, 0.22), MATS + "Metal", collider=False),
            box("CapR", (0.85, 0, 0), (0.16, 0.22, 0.22), MATS + "Metal", collider=False),
            box("HandleL", (-0.42, -0.14, 0), (0.07, 0.3, 0.07), MATS + "Metal", collider=False, active=False),
            box("HandleR", (0.42, -0.14, 0), (0.07, 0.3, 0.07), MATS + "Metal", collider=False, active=False),
            obj("Plate", position=(0, 0.33, 0), children=[
                box("Board", (0, 0, 0), (0.62, 0.42, 0.06), MATS + "Ink", collider=False),
                hp_text((0, 0, 0.08), 3.2)]),
            target_face("Face", position=(0, face_y, 0)),
        ])
    return template(root)


# ---------------------------------------------------------------- the dunk tank

TANK_HALF_WIDTH = 1.5
TANK_HEIGHT = 2.6
TANK_DEPTH = 1.6
SEAT_Y = 3.1


def ragdoll_dummy():
    """The character over the water: the humanoid ragdoll in a clown's colours, off the enemies' tags."""
    bones = ["Hip", "Hip/Spine", "Hip/Spine/Head", "Hip/Spine/UpperArmL", "Hip/Spine/UpperArmL/ForearmL",
             "Hip/Spine/UpperArmR", "Hip/Spine/UpperArmR/ForearmR", "Hip/ThighL", "Hip/ThighL/ShinL", "Hip/ThighR",
             "Hip/ThighR/ShinR"]
    looks = {"Hip": "Pants", "Hip/Spine": "Shirt", "Hip/Spine/Head": "Skin", "Hip/Spine/UpperArmL": "Shirt",
             "Hip/Spine/UpperArmL/ForearmL": "Skin", "Hip/Spine/UpperArmR": "Shirt",
             "Hip/Spine/UpperArmR/ForearmR": "Skin", "Hip/ThighL": "Pants", "Hip/ThighL/ShinL": "Pants",
             "Hip/ThighR": "Pants", "Hip/ThighR/ShinR": "Pants"}
    overrides = []
    for bone in bones:
        overrides.append({"target": bone, "tag": "Untagged", "layer": "Ragdoll"})
        # Dunked, the bones fall freely: interpolated, they glide between physics steps.
        overrides.append({"target": bone, "type": "Body", "fields": {"interpolate": True}})
        overrides.append({"target": bone + "/Look", "type": "MeshRenderer",
                          "fields": {"materials": [MATS + "Dummy" + looks[bone]]}})
    node = obj("Dummy", position=(-0.55, SEAT_Y + 0.08, 0), rotation=[0, 180, 0], layer="Ragdoll",
               template="Prefabs/Enemy/RagdollHumanoid")
    node["overrides"] = overrides
    return node


def dunk_tank():
    w, h, d = TANK_HALF_WIDTH, TANK_HEIGHT, TANK_DEPTH
    tank = obj("Tank", children=[
        box("Floor", (0, 0.15, 0), (2 * w + 0.2, 0.3, d), MATS + "TankFrame", tag="GunBlock"),
        box("WallL", (-w, h / 2, 0), (0.2, h, d), MATS + "TankFrame", tag="GunBlock"),
        box("WallR", (w, h / 2, 0), (0.2, h, d), MATS + "TankFrame", tag="GunBlock"),
        box("RimFront", (0, h - 0.06, d / 2 - 0.05), (2 * w, 0.12, 0.1), MATS + "TankFrame", collider=False),
        box("RimBack", (0, h - 0.06, -d / 2 + 0.05), (2 * w, 0.12, 0.1), MATS + "TankFrame", collider=False),
        box("Water", (0, 1.1, 0), (2 * w - 0.2, 1.6, d - 0.2), MATS + "Water", collider=False),
        box("GlassFront", (0, h / 2 + 0.1, d / 2 - 0.02), (2 * w - 0.2, h - 0.3, 0.04), MATS + "Glass",
            collider=False),
        box("GlassBack", (0, h / 2 + 0.1, -d / 2 + 0.02), (2 * w - 0.2, h - 0.3, 0.04), MATS + "Glass",
            collider=False),
        box("Post", (-w, SEAT_Y / 2 + 0.2, -0.55), (0.16, SEAT_Y + 0.4, 0.16), MATS + "Metal", collider=False),
    ])
    seat = box("Seat", (-0.55, SEAT_Y, 0), (1.7, 0.14, 1.0), MATS + "Wood", tag="GunBlock")
    # The tank's target sits on an arm over the right wall; only its part turns when hit.
    target = obj("Target", position=(w, 4.6, 0), components=[
        comp("TargetController", targetType="JustTarget", targetHp=8, target="TargetArm/Target/Part",
             targetRenderer="TargetArm/Target/Part/Face:MeshRenderer", text="TargetArm/Target/Text")],
        children=[
            obj("Part", rotation=[0, 90, 0], children=[target_face("Face", rotation=[0, -90, 0])]),
            hp_text((0, 0.95, 0.1), 3.6),
        ])
    arm = obj("TargetArm", children=[
        box("Pole", (w, (h + 4.6 - 0.6) / 2, -0.2), (0.16, 4.6 - 0.6 - h + 0.1, 0.16), MATS + "Metal",
            collider=False),
        target,
    ])
    splash = obj("Splash", position=(0, 1.9, 0.3), rotation=[-90, 0, 0], components=[
        comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.8, rateOverTime=0,
             bursts=[{"time": 0, "count": 45}], shape="Cone", radius=0.9, angle=35, startSpeedMin=3,
             startSpeedMax=7, startSizeMin=0.12, startSizeMax=0.3, startLifetimeMin=0.6, startLifetimeMax=1.1,
             startColor="#9ED8FF", randomStartColor=True, startColor2="#FFFFFF", gravityModifier=1.2,
             endSize=0.1, endAlpha=0, maxParticles=80)])
    root = obj("DunkTank", components=[
        comp("DunkTankController", topPart="Seat", dunkedRagdoll="Dummy:Ragdoll", particle="Splash:ParticleSystem",
             target="TargetArm/Target:TargetController")],
        children=[tank, seat, ragdoll_dummy(), arm, splash])
    return template(root)


# ---------------------------------------------------------------- pickups and the ice

def pickup(name, tag, orb, icon, icon_scale=0.5, power_up=None):
    comps = [comp("SphereCollider", isTrigger=True, radius=0.55)]
    if power_up:
        comps.append(comp("CollectiblePowerUp", type=power_up))
    glow = hex_color(orb["glow"], 0.75)
    root = obj(name, tag=tag, components=comps, children=[
        obj("Rays", position=(0, 0, -0.35), rotation=FACING_CAMERA, scale=(0.62, 0.62, 1), components=[
            comp("SpriteRenderer", sprite="Canvas/Menu/Shine", color=glow),
            comp("Rotate", speed=1, eulerAngles=[0, 0, 45])]),
        obj("Orb", scale=(0.78, 0.78, 0.78), components=[
            comp("MeshFilter", primitive="Sphere"), comp("MeshRenderer", materials=[MATS + orb["mat"]])]),
        obj("Icon", position=(0, 0, 0.42), rotation=FACING_CAMERA, scale=(icon_scale, icon_scale, 1),
            components=[comp("SpriteRenderer", sprite=icon)]),
    ])
    return template(root)


def ice():
    root = obj("IcePrefab", children=[
        box("Block", (0, -0.05, 0.2), (0.75, 0.8, 1.55), MATS + "Ice", collider=False),
        box("ShardA", (0.18, 0.38, 0.7), (0.32, 0.32, 0.32), MATS + "IceLight", collider=False,
            rotation=[25, 40, 15]),
        box("ShardB", (-0.2, -0.42, -0.3), (0.28, 0.28, 0.28), MATS + "IceLight", collider=False,
            rotation=[-20, 30, 35]),
    ])
    return template(root)


# ---------------------------------------------------------------- materials

def transparent(out, path, color):
    out.json(path, {"kind": "material", "shader": "Toon/Transparent", "colors": {"_BaseColor": color}})


def materials(out):
    toon(out, MATS + "TargetRed", "#E63946")
    toon(out, MATS + "Trim", "#FFE27A", outline=0)
    out.json(MATS + "TrimDark", {"kind": "material", "shader": "Unlit/Transparent",
                                 "colors": {"_BaseColor": [0.1, 0.12, 0.2, 0.35]}})
    toon(out, MATS + "TargetWhite", "#F8F9FA")
    toon(out, MATS + "Wood", "#B8692E")
    toon(out, MATS + "Metal", "#8D99AE")
    toon(out, MATS + "Ink", "#1B1E33", outline=0)
    toon(out, MATS + "TankFrame", "#FFB703")
    toon(out, MATS + "DummyShirt", "#FF595E")
    toon(out, MATS + "DummyPants", "#1982C4")
    toon(out, MATS + "DummySkin", "#FFCA99")
    toon(out, MATS + "FreezeOrb", "#7FDBFF")
    toon(out, MATS + "SlowOrb", "#B388FF")
    toon(out, MATS + "HpOrb", "#4CD964")
    toon(out, MATS + "AmmoOrb", "#FFC83D")
    transparent(out, MATS + "Water", [0.23, 0.53, 1.0, 0.55])
    transparent(out, MATS + "Glass", [0.75, 0.9, 1.0, 0.22])
    transparent(out, MATS + "Ice", [0.75, 0.94, 1.0, 0.6])
    transparent(out, MATS + "IceLight", [0.9, 0.98, 1.0, 0.75])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", default="assets")
    args = parser.parse_args()
    out = Out(args.assets)
    header = "{what}, made by tools/arenagen; run it again rather than editing this file."
    materials(out)
    positions, normals, subs = target_mesh()
    write_mesh(out, TARGET_MESH, "Target", positions, normals, subs)
    out.json("Prefabs/Levels/BattleArena", battle_arena(), comment=header.format(what="The arena room"))
    out.json("Prefabs/Entities/Arena/Target", race_target(), comment=header.format(what="The race's target"))
    out.json("Prefabs/Entities/Arena/DunkTank", dunk_tank(), comment=header.format(what="The dunk tank"))
    out.json("Prefabs/Entities/Arena/CollectibleFreeze",
             pickup("CollectibleFreeze", "CollectiblePowerUp", {"mat": "FreezeOrb", "glow": "#BFEFFF"},
                    "Canvas/Arena/Snowflake", power_up="Freeze"),
             comment=header.format(what="The freeze power-up"))
    out.json("Prefabs/Entities/Arena/CollectibleSlowDown",
             pickup("CollectibleSlowDown", "CollectiblePowerUp", {"mat": "SlowOrb", "glow": "#E0CCFF"},
                    "Canvas/Arena/Hourglass", power_up="SlowDown"),
             comment=header.format(what="The slow-down power-up"))
    out.json("Prefabs/Entities/CollectibleHP",
             pickup("CollectibleHP", "CollectibleHP", {"mat": "HpOrb", "glow": "#B8F5C4"},
                    "Canvas/EndLevel/Heart", icon_scale=0.85),
             comment=header.format(what="The heal pickup"))
    out.json("Prefabs/Entities/CollectibleAmmo",
             pickup("CollectibleAmmo", "CollectibleAmmo", {"mat": "AmmoOrb", "glow": "#FFE9A8"},
                    "Canvas/Arena/Ammo"),
             comment=header.format(what="The magazine pickup"))
    out.json("Prefabs/Entities/ice/IcePrefab", ice(), comment=header.format(what="The ice of a frozen fighter"))
    print("arenagen: wrote %d files under %s" % (out.count, out.root))


if __name__ == "__main__":
    main()
