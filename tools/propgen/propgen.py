#!/usr/bin/env python3
"""Writes the level props, pickups, coins and their looks into the resource tree (see README.md)."""
import argparse
import json
import math
import os
import struct
import zlib

# ---------------------------------------------------------------- palette

# Toon materials: name -> (shader, base colour, outline colour or None, outline width).
MATERIALS = {
    "Glass": ("Toon/Transparent", "#BDEBFF80", "#F2FDFF", 0.02),
    "Ice": ("Toon/Transparent", "#D8F6FFCC", "#FFFFFF", 0.02),
    "Rope": ("Toon", "#D6AE72", "#5A3D1C", 0.008),
    "Iron": ("Toon", "#444C5C", "#12161C", 0.02),
    "IronLight": ("Toon", "#7A8596", None, 0),
    "BendWall": ("Toon", "#FF3B30", "#4A0B06", 0.02),
    "Barrel": ("Toon", "#E4382F", "#3D0C0A", 0.02),
    "BarrelBand": ("Toon", "#FFC21A", None, 0),
    "Gold": ("Toon", "#FFC32E", "#7A5200", 0.02),
    "GoldShine": ("Toon", "#FFF0A6", None, 0),
    "Crate": ("Toon", "#C98A4B", "#4A2C10", 0.02),
    "CratePlank": ("Toon", "#9E6530", None, 0),
    "Cube": ("Toon", "#FF9F2E", "#5C2F00", 0.015),
    "CubeTile": ("Toon", "#FFC069", None, 0),
    "Shelf": ("Toon", "#5D6B78", "#1C2329", 0.015),
    "PadBase": ("Toon", "#37474F", "#10171A", 0.015),
    "Pad": ("Toon", "#7CFF3A", "#1F4D0A", 0.015),
    "Spike": ("Toon", "#C9D3DB", "#2B3338", 0.012),
    "Goo": ("Toon/Transparent", "#6BE31ACC", "#2C6B06", 0.02),
    "Coin": ("Toon", "#FFC52E", "#8A5A00", 0.012),
    "CoinFace": ("Toon", "#FFE27A", None, 0),
    "ChestWood": ("Toon", "#8E5A2C", "#33200C", 0.02),
    "ChestTrim": ("Toon", "#FFC83D", "#5E3F00", 0.012),
    "ChestDark": ("Toon", "#2C1806", None, 0),
    "TargetRed": ("Unlit", "#FF3D3D", None, 0),
    "TargetWhite": ("Unlit", "#FFFFFF", None, 0),
    "PortalRim": ("Unlit", "#9A3DFF", None, 0),
    "PortalCore": ("Unlit/Transparent", "#E7C9FFD9", None, 0),
    "PortalSpoke": ("Unlit/Transparent", "#FFFFFF99", None, 0),
    "Arrow": ("Unlit/Transparent", "#FFFFFF73", None, 0),
    "Rock": ("Toon", "#5B6B7A", "#1E252C", 0.012),
    "UpgradeGem": ("Toon", "#FFFFFF", "#FFFFFF", 0.03),
    "UpgradeBadge": ("Unlit", "#FFFFFF", None, 0),
    "PickupGlow": ("Unlit", "#FFF3B0", None, 0),
    "PickupRing": ("Unlit", "#FFB703", None, 0),
    "BonusWall": ("Toon", "#6A2FB8", "#220A45", 0.02),
    "BonusWallTrim": ("Toon", "#B57BFF", None, 0),
    "BonusBackground": ("Toon", "#1E0F3D", None, 0),
    "Piston": ("Toon", "#5A6472", "#161A20", 0.02),
    "PistonStripe": ("Toon", "#FFC21A", None, 0),
    "PistonStripeDark": ("Toon", "#20242A", None, 0),
}

# Upgrade pickups: the upgrade's name, its colour, and the icon drawn for it.
UPGRADES = [
    ("Damage", "#FF4A3D", "damage"),
    ("MaxAmmo", "#FFB300", "ammo"),
    ("Reload", "#3DA5FF", "reload"),
    ("HP", "#35D65B", "heart"),
]

WEAPONS = ["Pistol", "BallThrower", "Uzi", "Ak47", "Mp5", "Revolver", "Shotgun", "Sniper", "Crossbow",
           "RocketLauncher", "GrenadeLauncher", "LaserGun"]

ICON_SIZE = 128


# ---------------------------------------------------------------- writing

class Writer:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def json(self, path, data, comment=None):
        full = os.path.join(self.root, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            if comment:
                for line in comment.split("\n"):
                    f.write("// " + line + "\n")
            json.dump(data, f, indent=2)
            f.write("\n")
        self.count += 1

    def png(self, path, width, height, pixel):
        """pixel(x, y) -> (r, g, b, a) in 0..1, y from the top."""
        rows = bytearray()
        for y in range(height):
            rows.append(0)
            for x in range(width):
                r, g, b, a = pixel(x + 0.5, y + 0.5)
                rows.extend(int(max(0, min(1, v)) * 255 + 0.5) for v in (r, g, b, a))

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        full = os.path.join(self.root, path + ".png")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        self.count += 1


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None,
        layer=None, active=None, template=None, overrides=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position:
        o["position"] = [round(v, 4) for v in position]
    if rotation:
        o["rotation"] = [round(v, 4) for v in rotation]
    if scale:
        o["scale"] = [round(v, 4) for v in scale]
    if overrides:
        o["overrides"] = overrides
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mat(name):
    return "Mats-Shader/Props/" + name


def shape(primitive, material):
    return [comp("MeshFilter", primitive=primitive), comp("MeshRenderer", materials=[mat(material)])]


def part(name, primitive, material, position=None, rotation=None, scale=None, children=None, extra=None):
    return obj(name, position, rotation, scale, shape(primitive, material) + (extra or []), children)


def template(name, root, tag=None, layer=None, scale=None, rotation=None):
    t = {"kind": "template", "name": name}
    if tag:
        t["tag"] = tag
    if layer:
        t["layer"] = layer
    if rotation:
        t["rotation"] = rotation
    if scale:
        t["scale"] = scale
    t.update(root)
    return t


def label(name, text, position, size, color="#FFFFFF", rect=(4, 1.2), scale=None, active=None, order=20):
    """World text facing the level camera (it reads from its -z side)."""
    return obj(name, position, [0, 180, 0], scale,
               [comp("WorldText", text=text, fontSize=size, color=color, alignment="Center",
                     rectSize=list(rect), sortingOrder=order)], active=active)


def particles(name, position=None, rotation=None, **fields):
    return obj(name, position, rotation, None, [comp("ParticleSystem", **fields)])


def materials(w):
    for name, (shader, base, outline, width) in MATERIALS.items():
        m = {"kind": "material", "shader": shader, "colors": {"_BaseColor": base}}
        if outline:
            m["colors"]["_OutlineColor"] = outline
            m["floats"] = {"_OutlineWidth": width}
        w.json(mat(name), m)


# ---------------------------------------------------------------- icons

def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def inside_icon(kind, x, y):
    """Is the point (x, y in -1..1, y up) inside the icon's shape?"""
    if kind == "heart":
        # A heart: two discs over a turned square.
        if (x + 0.36) ** 2 + (y - 0.25) ** 2 < 0.42 ** 2 or (x - 0.36) ** 2 + (y - 0.25) ** 2 < 0.42 ** 2:
            return True
        u, v = (x + (y + 0.05)) / math.sqrt(2), (-(x) + (y + 0.05)) / math.sqrt(2)
        return abs(u) < 0.6 and abs(v) < 0.6 and y < 0.35
    if kind == "ammo":
        # Three rounds side by side: a body and a pointed tip each.
        for cx in (-0.5, 0, 0.5):
            if abs(x - cx) < 0.16 and -0.8 < y < 0.25:
                return True
            if y >= 0.25 and (x - cx) ** 2 / 0.16 ** 2 + (y - 0.25) ** 2 / 0.5 ** 2 < 1:
                return True
            if abs(x - cx) < 0.2 and -0.9 < y < -0.72:
                return True
        return False
    if kind == "reload":
        # A ring with a gap and an arrow head at one end.
        r = math.hypot(x, y)
        angle = math.degrees(math.atan2(y, x))
        if 0.5 < r < 0.78 and not (-15 < angle < 50):
            return True
        # The head: a triangle at the end of the ring (angle 50), pointing along the turn.
        px, py = x - 0.64 * math.cos(math.radians(50)), y - 0.64 * math.sin(math.radians(50))
        # Local frame: t along the tangent (clockwise), n outwards.
        t = px * math.sin(math.radians(50)) - py * math.cos(math.radians(50))
        n = px * math.cos(math.radians(50)) + py * math.sin(math.radians(50))
        return -0.05 < t < 0.42 and abs(n) < 0.36 * (1 - t / 0.42) + 0.0
    if kind == "damage":
        # A burst: a star of eight points.
        r = math.hypot(x, y)
        angle = math.atan2(y, x)
        reach = 0.5 + 0.42 * (0.5 + 0.5 * math.cos(8 * angle)) ** 2
        return r < reach
    return False


def icon(w, path, kind):
    samples = 4

    def pixel(px, py):
        hits = 0
        edge = 0
        for i in range(samples):
            for j in range(samples):
                x = ((px - 0.5 + (i + 0.5) / samples) / ICON_SIZE) * 2 - 1
                y = 1 - ((py - 0.5 + (j + 0.5) / samples) / ICON_SIZE) * 2
                x, y = x * 1.12, y * 1.12
                if inside_icon(kind, x, y):
                    hits += 1
                elif any(inside_icon(kind, x + dx, y + dy)
                         for dx, dy in ((0.07, 0), (-0.07, 0), (0, 0.07), (0, -0.07))):
                    edge += 1
        fill = hits / samples ** 2
        rim = edge / samples ** 2
        # White shape with a dark rim: it takes the pickup's tint and stays readable on the badge.
        alpha = min(1, fill + rim)
        shade = fill / alpha if alpha > 0 else 1
        v = 0.25 + 0.75 * shade
        return (v, v, v, alpha)

    w.png(path, ICON_SIZE, ICON_SIZE, pixel)


# ---------------------------------------------------------------- coins

def coin_animation(w):
    w.json("Animations/Coin/CoinAnimation", {
        "kind": "animclip", "length": 1.6, "loop": True, "interpolation": "linear",
        "tracks": [{"path": "Model", "property": "rotation",
                    "keys": [{"time": 0, "value": [90, 0, 0]}, {"time": 1.6, "value": [90, 360, 0]}]},
                   {"path": "Model", "property": "position", "interpolation": "smooth",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.8, "value": [0, 0.12, 0]},
                             {"time": 1.6, "value": [0, 0, 0]}]}]})
    w.json("Animations/Coin/Coin", {
        "kind": "animcontroller", "defaultState": "CoinAnimation",
        "states": [{"name": "CoinAnimation", "clip": "Animations/Coin/CoinAnimation"}]})


def coin_model(radius, thickness):
    return [
        part("Rim", "Cylinder", "Coin", scale=[radius * 2, thickness, radius * 2]),
        part("Face", "Cylinder", "CoinFace", scale=[radius * 1.4, thickness * 1.25, radius * 1.4]),
        part("Mark", "Cube", "Coin", position=[0, 0, 0], rotation=[0, 45, 0],
             scale=[radius * 0.55, thickness * 1.5, radius * 0.55]),
    ]


def coins(w):
    w.json("Prefabs/Entities/Money", template("Money", obj(
        "Money", components=[
            comp("Body", isKinematic=True, useGravity=False),
            comp("SphereCollider", isTrigger=True, radius=0.42),
            comp("Animator", controller="Animations/Coin/Coin"),
            comp("CoinAnimationController"),
        ],
        children=[obj("Model", rotation=[90, 0, 0], children=coin_model(0.34, 0.05))]),
        tag="Coin", layer="Ignore Raycast"),
        "A large coin (100): the coin magnet takes it when the player comes near. It turns in place,\n"
        "each coin at its own phase. On a layer that shots and casts do not see.")
    w.json("Prefabs/Collectible/new/CoinSmall", template("CoinSmall", obj(
        "CoinSmall", components=[
            comp("Body", mass=0.1, drag=0.4, angularDrag=0.05, maxAngularVelocity=40, interpolate=True),
            comp("SphereCollider", radius=0.14),
        ],
        children=[obj("Model", rotation=[90, 0, 0], children=coin_model(0.16, 0.025))]),
        tag="Coin", layer="Coin"),
        "A small coin of a burst (4 to 9): it is kicked out, spins, and is handed to the player's coin\n"
        "magnet. Its layer meets only the level, so bursts neither jam nor push the fighter.")


# ---------------------------------------------------------------- pickups

def upgrades(w):
    for name, color, kind in UPGRADES:
        icon(w, "Canvas/Pickups/" + name, kind)
        w.json("Prefabs/Entities/CollectibleUpgrades/CollectibleUpgrade" + name, template(
            "CollectibleUpgrade" + name, obj(
                "CollectibleUpgrade" + name,
                components=shape("Sphere", "UpgradeGem") + [
                    comp("SphereCollider", isTrigger=True, radius=0.62),
                    comp("CollectibleUpgrade", iconSprite="Canvas/Pickups/" + name, icons=["Icon"],
                         vfx="Sparkles", color=color, upgradeType=name),
                ],
                children=[
                    part("Badge", "Cylinder", "UpgradeBadge", position=[0, 0, 0.36], rotation=[90, 0, 0],
                         scale=[0.74, 0.06, 0.74]),
                    obj("Icon", [0, 0, 0.45], [0, 180, 0], [0.5, 0.5, 1],
                        [comp("SpriteRenderer", sortingOrder=6)]),
                    particles("Sparkles", playOnAwake=True, looping=True, duration=1, rateOverTime=7,
                              shape="Sphere", radius=0.55, startSpeedMin=0.2, startSpeedMax=0.6,
                              startSizeMin=0.07, startSizeMax=0.14, startLifetimeMin=0.6,
                              startLifetimeMax=1.0, endSize=0.2, endAlpha=0, sortingOrder=7),
                ]),
            tag="CollectibleUpgrade", layer="Ignore Raycast", scale=[0.9, 0.9, 0.9]),
            "Upgrade pickup: +1 " + name + " level. A gem in the upgrade's colour with its icon on a\n"
            "badge; chests throw it out, the player collects it by flying through.")


def weapon_pickups(w):
    for name in WEAPONS:
        w.json("Prefabs/Entities/CollectibleWeapons/" + name, template(
            "Collectible" + name, obj(
                "Collectible" + name,
                components=[
                    comp("SphereCollider", isTrigger=True, radius=0.9),
                    comp("CollectibleWeapon", weapon=name),
                    comp("Rotate", speed=1, eulerAngles=[0, 90, 0]),
                ],
                children=[
                    # The pickup turns about y; this holder turns back as fast, so the disc keeps facing
                    # the camera (the root's base turn puts the view axis on its local -x).
                    obj("Backing", components=[comp("Rotate", speed=1, eulerAngles=[0, -90, 0])], children=[
                        part("Disc", "Cylinder", "PickupGlow", [0.45, 0, 0], [0, 0, 90], [1.5, 0.02, 1.5]),
                        part("Ring", "Cylinder", "PickupRing", [0.46, 0, 0], [0, 0, 90], [1.7, 0.01, 1.7]),
                    ]),
                    particles("Sparkles", playOnAwake=True, looping=True, duration=1, rateOverTime=9,
                              shape="Sphere", radius=0.8, startSpeedMin=0.2, startSpeedMax=0.5,
                              startSizeMin=0.06, startSizeMax=0.13, startLifetimeMin=0.6,
                              startLifetimeMax=1.0, startColor="#FFE36B", randomStartColor=True,
                              startColor2="#FFFFFF", endSize=0.2, endAlpha=0, sortingOrder=7),
                ]),
            tag="CollectibleWeapon", layer="Ignore Raycast", rotation=[0, 90, 0]),
            "Weapon pickup: the player takes the " + name + " for the rest of the level. The model is a\n"
            "copy of the weapon made when the pickup starts; it turns slowly in a soft glow.")


# ---------------------------------------------------------------- chest, portal, loot

def chest(w):
    wood, trim, dark = "ChestWood", "ChestTrim", "ChestDark"
    # Local units: the root stands at scale 0.3. Depth along x (the front, with the lock, is -x: the
    # side the camera sees once the chest has turned), height along y, width along z.
    base = part("Base", "Cube", wood, [0, -0.35, 0], scale=[2.6, 1.7, 4])
    bands = [part("Band" + side, "Cube", trim, [0, -0.35, z], scale=[2.72, 1.78, 0.36])
             for side, z in (("L", -1.45), ("R", 1.45))]
    lock = part("Lock", "Cube", trim, [-1.36, 0.25, 0], scale=[0.16, 0.7, 0.6])
    lid = obj("Lid", [1.3, 0.5, 0], children=[
        part("Cover", "Cube", wood, [-1.3, 0.36, 0], scale=[2.6, 0.72, 4]),
        part("LidBandL", "Cube", trim, [-1.3, 0.36, -1.45], scale=[2.72, 0.8, 0.36]),
        part("LidBandR", "Cube", trim, [-1.3, 0.36, 1.45], scale=[2.72, 0.8, 0.36]),
        part("Inside", "Cube", dark, [-1.3, -0.02, 0], scale=[2.3, 0.06, 3.6]),
    ])
    marker = obj("Shoot", [-1.9, 2.4, 0], [0, 0, 90], children=[
        part("Ring", "Cylinder", "TargetRed", scale=[1.5, 0.05, 1.5]),
        part("White", "Cylinder", "TargetWhite", [0, -0.03, 0], scale=[1.0, 0.05, 1.0]),
        part("Centre", "Cylinder", "TargetRed", [0, -0.06, 0], scale=[0.45, 0.05, 0.45]),
    ])
    glow = particles("Glow", [0, 0.8, 0], [-90, 0, 0], playOnAwake=False, looping=False, duration=0.6,
                     rateOverTime=0, bursts=[{"time": 0, "count": 36}, {"time": 0.25, "count": 18}],
                     shape="Cone", angle=28, radius=0.3, startSpeedMin=3, startSpeedMax=6.5,
                     startSizeMin=0.1, startSizeMax=0.24, startLifetimeMin=0.7, startLifetimeMax=1.2,
                     startColor="#FFD54A", randomStartColor=True, startColor2="#FFFFFF",
                     gravityModifier=0.6, drag=0.6, endSize=0.3, endAlpha=0, sortingOrder=25)
    w.json("Prefabs/Entities/TreasureChest", template("TreasureChest", obj(
        "TreasureChest",
        components=[
            comp("BoxCollider", size=[2.8, 2.6, 4.2], center=[0, 0.1, 0]),
            comp("ChestController", chestTop="Lid", shoot="Shoot", openGlow="Glow",
                 loot="Prefabs/Entities/Money",
                 parts=["Base", "BandL", "BandR", "Lock", "Lid/Cover", "Lid/LidBandL", "Lid/LidBandR"]),
        ],
        children=[base] + bands + [lock, lid, marker, glow]), scale=[0.3, 0.3, 0.3]),
        "A treasure chest: grows in (shots open it only once it has, when it is tagged TreasureChest),\n"
        "bobs and turns; shot, it bursts open and throws out coins and, from a boss, an upgrade.")


def portal(w):
    spokes = [part("Spoke%d" % i, "Cube", "PortalSpoke", [0, 0, 0.06], [0, 0, a], [0.14, 1.5, 0.04])
              for i, a in enumerate((0, 60, 120))]
    w.json("Prefabs/Entities/BonusPortal", template("BonusPortal", obj(
        "BonusPortal",
        components=[comp("SphereCollider", isTrigger=True, radius=0.9)],
        children=[
            part("Rim", "Sphere", "PortalRim", scale=[1.9, 1.9, 0.2]),
            part("Core", "Sphere", "PortalCore", [0, 0, 0.05], scale=[1.5, 1.5, 0.25]),
            obj("Swirl", components=[comp("Rotate", speed=1, eulerAngles=[0, 0, -140])], children=spokes),
            particles("Sparks", playOnAwake=True, looping=True, duration=1, rateOverTime=16,
                      shape="Circle", radius=0.95, startSpeedMin=0.1, startSpeedMax=0.4,
                      startSizeMin=0.07, startSizeMax=0.15, startLifetimeMin=0.5, startLifetimeMax=0.9,
                      startColor="#D9A6FF", randomStartColor=True, startColor2="#FFFFFF",
                      endSize=0.1, endAlpha=0, sortingOrder=12),
        ]), tag="BonusPortal", layer="Ignore Raycast"),
        "The bonus portal the last enemy of a bonus level leaves: flying through it offers the bonus room.")


def bonus_loot(w):
    children = []
    for row in range(5):
        for col in range(5):
            x = (col - 2) * 1.0 + (0.5 if row % 2 else 0)
            if abs(x) > 2.2:
                continue
            children.append(obj("Money%d_%d" % (row, col), [x, (row - 2) * 1.0, 0],
                                template="Prefabs/Entities/Money"))
    w.json("Prefabs/Entities/BonusLoot", template("BonusLoot", obj("BonusLoot", children=children)),
           "The bonus room's loot: a honeycomb of large coins around the room's centre.")


# The bonus room: a shaft of its own, far from the levels, that the game moves the fighter into. Its
# coins (BonusLoot) are put at the root; the fighter arrives at the spawn point above them with twenty
# rounds and no reload, and the piston comes down from above (the game moves it from local y 61 to 38),
# so however the rounds are spent the fighter ends up on the exit pad on the floor.
BONUS_INNER_HALF_WIDTH = 3.5
BONUS_FLOOR_TOP = -5.0
BONUS_PISTON_HALF_HEIGHT = 40.0   # its face stands at 21 when it starts and at -2 when it stops
BONUS_SPAWN = [0, 4, 0]


def bonus_room(w):
    half = BONUS_INNER_HALF_WIDTH
    wall = 1.5
    top = 61 + BONUS_PISTON_HALF_HEIGHT + 2
    height = top - (BONUS_FLOOR_TOP - 2)
    middle = (top + BONUS_FLOOR_TOP - 2) / 2
    solid = [comp("BoxCollider")]
    walls = [
        part("WallLeft", "Cube", "BonusWall", [-half - wall / 2, middle, 0], scale=[wall, height, 1.5],
             extra=solid),
        part("WallRight", "Cube", "BonusWall", [half + wall / 2, middle, 0], scale=[wall, height, 1.5],
             extra=solid),
        part("Floor", "Cube", "BonusWall", [0, BONUS_FLOOR_TOP - 1, 0], scale=[2 * half + 2 * wall, 2, 1.5],
             extra=solid),
    ]
    for name, x in (("TrimLeft", -half - 0.05), ("TrimRight", half + 0.05)):
        walls.append(part(name, "Cube", "BonusWallTrim", [x, middle, 0.2], scale=[0.1, height, 1.2]))
    for w_ in walls:
        w_["tag"] = "GunBlock"
    # Wide and deep enough that the view, which follows the fighter here, never looks past it.
    backdrop_bottom = BONUS_FLOOR_TOP - 25
    background = part("Background", "Cube", "BonusBackground", [0, (top + backdrop_bottom) / 2, -1],
                      scale=[2 * half + 2 * wall + 30, top - backdrop_bottom, 1])
    stripes = []
    count = 7
    for i in range(count):
        x = -half + (i + 0.5) * (2 * half / count)
        stripes.append(part("Stripe%d" % i, "Cube", "PistonStripe" if i % 2 == 0 else "PistonStripeDark",
                            [x, -BONUS_PISTON_HALF_HEIGHT + 0.35, 0], scale=[2 * half / count, 0.7, 1.55]))
    piston = obj("piston", [0, 61, 0], tag="GunBlock", components=[
        comp("Body", isKinematic=True, useGravity=False),
        comp("BoxCollider", size=[2 * half - 0.1, 2 * BONUS_PISTON_HALF_HEIGHT, 1.5]),
    ], children=[
        part("Block", "Cube", "Piston", scale=[2 * half - 0.1, 2 * BONUS_PISTON_HALF_HEIGHT, 1.5]),
    ] + stripes)
    exit_pad = obj("Exit", [0, BONUS_FLOOR_TOP + 0.35, 0.4], tag="BonusExit",
                   components=[comp("Body", isKinematic=True, useGravity=False),
                               comp("BoxCollider", isTrigger=True, size=[2 * half, 0.7, 2])],
                   children=[
                       obj("Glow", scale=[2 * half, 0.5, 1.2], components=[
                           comp("MeshFilter", primitive="Cube"),
                           comp("MeshRenderer", materials=["Mats-Shader/Common/WinZone"])]),
                       obj("Edge", [0, 0.26, 0], scale=[2 * half, 0.06, 1.2], components=[
                           comp("MeshFilter", primitive="Cube"),
                           comp("MeshRenderer", materials=["Mats-Shader/Common/WinZoneEdge"])]),
                   ])
    spawn = obj("SpawnPoint", BONUS_SPAWN, tag="BonusSpawnPoint")
    # Everything with a body or a collider stands under "Room", switched off until the fighter comes in.
    contents = obj("Room", active=False, children=[background] + walls + [piston, exit_pad])
    w.json("Prefabs/Entities/BonusRoom", template("BonusRoom", obj(
        "BonusRoom", children=[contents, spawn]), tag="BonusLevel"),
        "The bonus room (placed once in the game scene, far above the levels): a shaft with the fighter's\n"
        "spawn point over the loot's place, a piston that comes down from above, and the exit pad on its floor.\n"
        "Its walls, piston and pad (\"Room\") are switched on only while the fighter is inside.")


# ---------------------------------------------------------------- level props

def glass(w):
    for name, material, note in (
            ("GlassPane", "Glass", "A pane of glass: leans back a little at a random angle; a shot or a blast shatters\n"
                                   "it and the shards hurt the enemies they land on (a fifth of their hit points)."),
            ("IcePane", "Ice", "A slab of ice: breaks like glass but keeps the angle it was placed at (its name\n"
                               "says Ice).")):
        w.json("Prefabs/Props/" + name, template(name, obj(
            name,
            components=shape("Cube", material) + [
                comp("BoxCollider"),
                comp("Body", isKinematic=True, useGravity=False, interpolate=True),
                comp("Fracturable", simulation="Kinematic", cellsX=3, cellsY=5, cellsZ=1, jitter=0.35,
                     pushSpeed=1.6),
                comp("Glass", tutorialText=None),
            ]), tag="Glass", scale=[0.25, 3, 1.4]),
            note + "\nScale it freely (x thickness, y height, z depth).")


def rope(w):
    w.json("Prefabs/Props/RopeWeight", template("RopeWeight", obj(
        "RopeWeight",
        children=[
            part("Anchor", "Cube", "Iron", [0, 0, 0], scale=[0.6, 0.24, 0.6]),
            obj("Rope", [0, -1.6, 0], None, [0.09, 1.45, 0.09], shape("Cylinder", "Rope") + [
                comp("BoxCollider", size=[3.4, 2, 3.4]),
                comp("Body", isKinematic=True, mass=0.2, interpolate=True),
                comp("Fracturable", simulation="Kinematic", sliceAxis="Y"),
                comp("RopeController", blade="Blade", bladeObject="Blade", weightObject="Weight",
                     slowMoStarterObject="SlowMoStarter", tutorialText=None),
            ], tag="Rope"),
            obj("SlowMoStarter", [0, -1.6, 0], components=[
                comp("BoxCollider", isTrigger=True, size=[0.7, 2.9, 0.7])], tag="RopeSlowMoStarter"),
            obj("Blade", active=False, components=[comp("SliceBlade", minPieceLength=0.3)]),
            obj("Weight", [0, -3.55, 0], None, None,
                [comp("Body", isKinematic=True, mass=3, constraints=["PositionZ", "Rotation"], interpolate=True),
                 comp("BoxCollider", size=[1.1, 1.0, 1.0])],
                [part("Block", "Cube", "Iron", scale=[1.1, 0.9, 1.0]),
                 part("Top", "Cube", "Iron", [0, 0.5, 0], scale=[0.7, 0.2, 0.8]),
                 part("Ring", "Cylinder", "IronLight", [0, 0.65, 0], rotation=[90, 0, 0],
                      scale=[0.32, 0.06, 0.32]),
                 label("Mark", "10t", [0, -0.05, 0.51], 4, rect=(1, 0.6))]),
            label("Hint", "SHOOT THE ROPE!", [0, -1.2, -0.3], 3, rect=(5, 1), active=False),
        ])),
        "A weight hanging on a rope from its anchor (the root). Shoot the rope: it is cut where the shot\n"
        "struck and the weight falls, killing the enemy it lands on near the rope or the player.\n"
        "The hint `Hint` shows when RopeController.tutorialText is set to it.")


def bend_wall(w):
    sx, sy, sz = 5, 0.5, 3.2
    w.json("Prefabs/Props/BendWall", template("BendWall", obj(
        "BendWall",
        components=shape("Cube", "BendWall") + [
            comp("BoxCollider"),
            comp("BendDeformer", angle=-3, axis="X", towards="Y", segments=20),
            comp("Fracturable", simulation="Kinematic", cellsX=6, cellsY=1, cellsZ=2, jitter=0.3,
                 pushSpeed=1.2),
            comp("BendWallController", bender=".", breakPoint=3),
        ],
        children=[label("Label", "3", [0, 0, 0.505], 4.5, rect=(1.6, 0.6),
                        scale=[1 / sx, 1 / sy, 1 / sz], order=21)]),
        tag="BendWall", scale=[sx, sy, sz]),
        "A ledge that bends under the weights that land on it (crushed cubes, debris, a rope's weight)\n"
        "and breaks at breakPoint. Built out from its left end (-x), which stays put; the label counts\n"
        "the weights still missing. Deep (z 3.2) so that crushed cubes, which fall in front of the\n"
        "plane, land on it. The label is scaled back to the default size: change breakPoint freely,\n"
        "change the scale only with the label's scale.")


def barrel(w):
    sx, sy, sz = 0.9, 0.6, 0.9
    w.json("Prefabs/Props/ExplosiveBarrel", template("ExplosiveBarrel", obj(
        "ExplosiveBarrel",
        components=shape("Cylinder", "Barrel") + [
            comp("BoxCollider", size=[1, 2, 1]),
            comp("Fracturable", simulation="Kinematic", cellsX=2, cellsY=3, cellsZ=2, jitter=0.3,
                 pushSpeed=5),
            comp("ExplosiveController"),
        ],
        children=[
            part("BandTop", "Cylinder", "BarrelBand", [0, 0.6, 0], scale=[1.04, 0.07, 1.04]),
            part("BandBottom", "Cylinder", "BarrelBand", [0, -0.6, 0], scale=[1.04, 0.07, 1.04]),
            part("Lid", "Cylinder", "Iron", [0, 1.0, 0], scale=[0.8, 0.04, 0.8]),
            label("Mark", "TNT", [0, 0, 0.53], 3.6, rect=(1.2, 0.6), scale=[1 / sx, 1 / sy, 1 / sz]),
        ]), tag="Explosive", scale=[sx, sy, sz]),
        "An explosive barrel: shot, it blows up once, shattering glass and killing enemies within 4.")


def gold(w):
    sx, sy, sz = 1.4, 0.8, 1.0
    w.json("Prefabs/Props/GoldBlock", template("GoldBlock", obj(
        "GoldBlock",
        components=shape("Cube", "Gold") + [
            comp("BoxCollider"),
            comp("Fracturable", simulation="Kinematic", cellsX=3, cellsY=2, cellsZ=1, jitter=0.3,
                 pushSpeed=2.5),
            comp("BreakableGoldController", shatterBody="."),
        ],
        children=[
            part("ShineA", "Cube", "GoldShine", [-0.28, 0, 0], scale=[0.07, 0.96, 1.01]),
            part("ShineB", "Cube", "GoldShine", [-0.16, 0, 0], scale=[0.03, 0.96, 1.01]),
            part("Top", "Cube", "GoldShine", [0, 0.5, 0], scale=[0.9, 0.05, 0.85]),
            particles("Twinkle", playOnAwake=True, looping=True, duration=1, rateOverTime=4, shape="Box",
                      boxSize=[1, 1, 1.05], startSpeedMin=0, startSpeedMax=0.05, startSizeMin=0.08,
                      startSizeMax=0.18, startLifetimeMin=0.35, startLifetimeMax=0.6, startColor="#FFFFFF",
                      endSize=0.1, endAlpha=0.2, sortingOrder=9),
        ]), tag="BreakableGold", scale=[sx, sy, sz]),
        "A gold block: shot, it bursts into 90 small coins in a flash of gold.")


def cubes(w):
    w.json("Prefabs/Props/CrushableCube", template("CrushableCube", obj(
        "CrushableCube",
        components=shape("Cube", "Cube") + [
            comp("BoxCollider", size=[0.92, 0.92, 0.92]),
            comp("Body", mass=1, drag=0.5, constraints=["PositionZ", "Rotation"], interpolate=True),
        ], children=[part("Tile", "Cube", "CubeTile", [0, 0, 0.46], scale=[0.74, 0.74, 0.1])]),
        tag="Crushable", scale=[0.7, 0.7, 0.7]),
        "A crushable cube: a shot knocks it out in front of the plane; it falls (loading the bend walls\n"
        "it lands on) and gives a coin. It rests on what is below it; stack them freely.")
    w.json("Prefabs/Props/CrushableColumn", template("CrushableColumn", obj(
        "CrushableColumn",
        children=[obj("Cube%d" % i, [0, 0.35 + 0.7 * i, 0], template="Prefabs/Props/CrushableCube")
                  for i in range(6)])),
        "Six crushable cubes stacked from the root upwards (the root is the bottom of the column).")
    w.json("Prefabs/Props/BendWallStack", template("BendWallStack", obj(
        "BendWallStack",
        children=[
            obj("BendWall", [0, 0, 0], template="Prefabs/Props/BendWall"),
            obj("Shelf", [-1.3, 1.9, 0], None, [1.2, 0.25, 1.1], shape("Cube", "Shelf") + [comp("BoxCollider")],
                tag="GunBlock"),
        ] + [obj("Cube%d" % i, [-1.3, 2.38 + 0.7 * i, 0], template="Prefabs/Props/CrushableCube")
             for i in range(4)])),
        "A bend wall (break point 3) with four crushable cubes on a shelf over it: each cube shot out\n"
        "falls in front of the shelf onto the wall. Cubes must not rest on the wall itself: a weight\n"
        "counts when it lands on the wall, and one lying there already never lands.")


def fallable(w):
    w.json("Prefabs/Props/FallableCrate", template("FallableCrate", obj(
        "FallableCrate",
        components=shape("Cube", "Crate") + [
            comp("BoxCollider"),
            comp("Body", isKinematic=True, mass=2, constraints=["RotationX", "RotationY"], interpolate=True),
        ],
        children=[
            part("PlankA", "Cube", "CratePlank", [0, 0.3, 0], scale=[1.02, 0.12, 1.02]),
            part("PlankB", "Cube", "CratePlank", [0, -0.3, 0], scale=[1.02, 0.12, 1.02]),
            part("Brace", "Cube", "CratePlank", [0, 0, 0], rotation=[0, 0, 45], scale=[1.2, 0.1, 1.03]),
        ]), tag="Fallable", scale=[0.9, 0.9, 0.9]),
        "A crate that stays where it is placed until it is shot; then it falls (and loads bend walls).")


def hazards(w):
    w.json("Prefabs/Props/JumpPad", template("JumpPad", obj(
        "JumpPad",
        components=[comp("BoxCollider", isTrigger=True, size=[1.6, 0.7, 1.2], center=[0, 0.35, 0])],
        children=[
            part("Base", "Cube", "PadBase", [0, 0.06, 0], scale=[1.7, 0.12, 1.2]),
            part("Spring", "Cylinder", "IronLight", [0, 0.2, 0], scale=[0.5, 0.1, 0.5]),
            part("Pad", "Cube", "Pad", [0, 0.34, 0], scale=[1.5, 0.12, 1.05]),
            part("ChevronL", "Cube", "Pad", [0.16, 0.72, 0.3], rotation=[0, 0, -40], scale=[0.5, 0.12, 0.08]),
            part("ChevronR", "Cube", "Pad", [-0.16, 0.72, 0.3], rotation=[0, 0, 40], scale=[0.5, 0.12, 0.08]),
            part("ChevronL2", "Cube", "Pad", [0.16, 1.02, 0.3], rotation=[0, 0, -40], scale=[0.5, 0.12, 0.08]),
            part("ChevronR2", "Cube", "Pad", [-0.16, 1.02, 0.3], rotation=[0, 0, 40], scale=[0.5, 0.12, 0.08]),
            particles("Lift", [0, 0.4, 0], [-90, 0, 0], playOnAwake=True, looping=True, duration=1,
                      rateOverTime=10, shape="Box", boxSize=[1.4, 0.9, 0.05], startSpeedMin=1.2,
                      startSpeedMax=2.2, startSizeMin=0.06, startSizeMax=0.12, startLifetimeMin=0.35,
                      startLifetimeMax=0.55, startColor="#B8FF8A", endSize=0.3, endAlpha=0, sortingOrder=8),
        ]), tag="Jumper", layer="Ignore Raycast"),
        "A jump pad: the fighter flying into it is thrown along the pad's up direction (turn the root\n"
        "to aim it).")
    spikes = []
    for i, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        spikes.append(obj("Spike%d" % i, [x, 0.35, 0], None, [0.6, 1.8, 1],
                          children=[part("Point", "Cube", "Spike", rotation=[0, 0, 45], scale=[0.28, 0.28, 0.6])]))
    w.json("Prefabs/Props/SpikeTrap", template("SpikeTrap", obj(
        "SpikeTrap",
        components=[comp("BoxCollider", isTrigger=True, size=[1.7, 0.9, 1.0], center=[0, 0.45, 0])],
        children=[part("Base", "Cube", "PadBase", [0, 0.07, 0], scale=[1.8, 0.14, 1.0])] + spikes),
        tag="Trap", layer="Ignore Raycast"),
        "Spikes: touching them costs the fighter a share of its hit points and throws it back.")
    w.json("Prefabs/Props/GooPuddle", template("GooPuddle", obj(
        "GooPuddle",
        components=[comp("BoxCollider", isTrigger=True, size=[2.4, 1.3, 1.2])],
        children=[
            part("Blob", "Sphere", "Goo", scale=[2.5, 1.4, 1.0]),
            part("BlobB", "Sphere", "Goo", [0.7, 0.35, 0.05], scale=[1.1, 0.9, 0.8]),
            particles("Bubbles", playOnAwake=True, looping=True, duration=1, rateOverTime=6, shape="Box",
                      boxSize=[2.0, 0.8, 0.6], startSpeedMin=0.2, startSpeedMax=0.5, startSizeMin=0.08,
                      startSizeMax=0.18, startLifetimeMin=0.6, startLifetimeMax=1.0, startColor="#C6FF8C",
                      endSize=1.4, endAlpha=0, sortingOrder=8),
        ]), tag="Goo", layer="Ignore Raycast"),
        "A blob of goo: the fighter sticks in it (heavy drag) until it flies out.")


def decoration(w):
    w.json("Prefabs/Props/DirectionArrow", template("DirectionArrow", obj(
        "DirectionArrow",
        components=[comp("DirectionArrowController", isLevelsGoUpArrow=False)],
        children=[
            part("Shaft", "Cube", "Arrow", [0, 0.55, 0], scale=[0.3, 1.1, 0.05]),
            part("HeadL", "Cube", "Arrow", [0.26, -0.1, 0], rotation=[0, 0, 45], scale=[0.8, 0.26, 0.05]),
            part("HeadR", "Cube", "Arrow", [-0.26, -0.1, 0], rotation=[0, 0, -45], scale=[0.8, 0.26, 0.05]),
        ])),
        "An arrow on the background pointing the way on (down as built; turn the root). Arrows marked\n"
        "isLevelsGoUpArrow hide themselves.")
    rocks = [("RockA", [-0.5, 0.25, 0], [0.9, 0.5, 0.6]), ("RockB", [0.2, 0.3, 0.05], [0.7, 0.6, 0.55]),
             ("RockC", [0.75, 0.18, -0.05], [0.5, 0.36, 0.5]), ("RockD", [-0.05, 0.68, 0], [0.45, 0.35, 0.4]),
             ("RockE", [-0.95, 0.12, 0.05], [0.3, 0.24, 0.35])]
    w.json("Prefabs/Props/RockCluster", template("RockCluster", obj(
        "RockCluster",
        components=[comp("ChildRandomizer")],
        children=[part(n, "Cube", "Rock", p, [0, 0, 8 * (i - 2)], s) for i, (n, p, s) in enumerate(rocks)])),
        "A heap of rocks to dress a platform; every copy is a little different.")


def goo_splat(w):
    common = dict(playOnAwake=True, looping=False, rateOverTime=0)
    w.json("vfx/GooSplat", {"kind": "template", "name": "GooSplat", "children": [
        particles("Blob", **common, duration=0.2, bursts=[{"time": 0, "count": 4}], shape="Sphere",
                  radius=0.15, startSpeedMin=0.2, startSpeedMax=0.6, startSizeMin=0.5, startSizeMax=0.8,
                  startLifetimeMin=0.25, startLifetimeMax=0.4, startColor="#7CFC00CC", endSize=1.8,
                  endAlpha=0, sortingOrder=30),
        particles("Drops", **common, duration=0.3, bursts=[{"time": 0, "count": 26}], shape="Sphere",
                  radius=0.12, startSpeedMin=2.5, startSpeedMax=6, startSizeMin=0.1, startSizeMax=0.24,
                  startLifetimeMin=0.45, startLifetimeMax=0.8, startColor="#8DFF2A", randomStartColor=True,
                  startColor2="#2E9B1F", gravityModifier=1.4, drag=1.2, endSize=0.4, endAlpha=0,
                  sortingOrder=31),
    ]}, "Where the fighter plunges into goo: a wet green splash of drops that fall back.")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = parser.parse_args()
    w = Writer(os.path.abspath(args.assets))
    materials(w)
    coin_animation(w)
    coins(w)
    upgrades(w)
    weapon_pickups(w)
    chest(w)
    portal(w)
    bonus_loot(w)
    bonus_room(w)
    glass(w)
    rope(w)
    bend_wall(w)
    barrel(w)
    gold(w)
    cubes(w)
    fallable(w)
    hazards(w)
    decoration(w)
    goo_splat(w)
    print("propgen: wrote %d files under %s" % (w.count, w.root))


if __name__ == "__main__":
    main()
