#!/usr/bin/env python3
"""Writes the enemies' content into the resource tree (see README.md beside this file)."""
import argparse
import json
import math
import os
import random
import struct
import zlib

# ---------------------------------------------------------------- looks of the groups

# Each group: colours (body, trim, skin, dark) and a build. Builds scale the humanoid: legs, torso,
# arms, width, limb thickness and head size. Accessories: "helmet" and "chest" are armour (they stop
# damage), the rest only dress the model.
GROUPS = [
    # Group 1: street thugs in orange, slim, no armour.
    dict(key="1", body="#E8652B", trim="#FFC043", skin="#F2C29B", dark="#2B2230",
         build=dict(legs=1.0, torso=1.0, arms=1.0, width=1.0, thick=1.0, head=1.0),
         variants=[dict(), dict(hat="cap"), dict(body="#D94B3B"), dict(hat="beanie", body="#F07A2A"),
                   dict(hat="cap", trim="#FFE066", width=1.08)]),
    # Group 2: green brutes, broad and thick.
    dict(key="2", body="#3E9B4F", trim="#A8D672", skin="#C99A72", dark="#1F2A1F",
         build=dict(legs=0.95, torso=1.05, arms=1.05, width=1.3, thick=1.35, head=0.95),
         variants=[dict(helmet=True), dict(hat="beanie"), dict(helmet=True, body="#2F8A5E")]),
    # Group 3: tall blue guards with chest plates.
    dict(key="3", body="#2E64C8", trim="#8FC1FF", skin="#E6B48D", dark="#151B33",
         build=dict(legs=1.12, torso=1.08, arms=1.08, width=1.0, thick=1.0, head=1.0),
         variants=[dict(chest=True), dict(chest=True, hat="cap"), dict(chest=True, helmet=True)]),
    # Group 4: short, stocky purple raiders in helmets.
    dict(key="4", body="#7D3FC4", trim="#E36BD8", skin="#F0C7A0", dark="#24123A",
         build=dict(legs=0.82, torso=0.95, arms=0.95, width=1.2, thick=1.25, head=1.12),
         variants=[dict(helmet=True), dict(helmet=True, trim="#FF9F1C"), dict(hat="horns", helmet=True)]),
    # Group 5: lean teal agents, long limbs.
    dict(key="5", body="#13998F", trim="#F4F1DE", skin="#D9A47E", dark="#0B2B2A",
         build=dict(legs=1.1, torso=0.95, arms=1.15, width=0.9, thick=0.85, head=0.95),
         variants=[dict(hat="visor"), dict(hat="visor", chest=True), dict(body="#0E7C86", hat="cap")]),
    # Group 6: heavy grey-and-yellow wardens, armoured head and chest.
    dict(key="6", body="#4A4E5A", trim="#F2C12E", skin="#C58F6A", dark="#111318",
         build=dict(legs=1.0, torso=1.1, arms=1.05, width=1.25, thick=1.3, head=1.0),
         variants=[dict(helmet=True, chest=True), dict(chest=True, hat="horns"),
                   dict(helmet=True, chest=True, trim="#FF6B35")]),
]

# Bosses: bigger and heavier than any group, crowned, most of them armoured.
BOSSES = [
    dict(body="#B3202A", trim="#FFD23F", skin="#E8B48A", dark="#2A0A0E", scale=1.22,
         build=dict(legs=1.0, torso=1.1, arms=1.1, width=1.35, thick=1.4, head=1.05), chest=True),
    dict(body="#1B998B", trim="#FFD23F", skin="#D39A74", dark="#08322E", scale=1.25,
         build=dict(legs=0.95, torso=1.15, arms=1.15, width=1.45, thick=1.5, head=1.0), helmet=True),
    dict(body="#3D348B", trim="#F7B801", skin="#EDC29A", dark="#120F2E", scale=1.25,
         build=dict(legs=1.05, torso=1.1, arms=1.1, width=1.3, thick=1.35, head=1.0), chest=True,
         helmet=True),
    dict(body="#2D3142", trim="#EF8354", skin="#C98C66", dark="#0D0F16", scale=1.28,
         build=dict(legs=0.95, torso=1.15, arms=1.2, width=1.5, thick=1.55, head=0.95), chest=True,
         hat="horns"),
    dict(body="#6A040F", trim="#FFBA08", skin="#E2A57C", dark="#1A0004", scale=1.3,
         build=dict(legs=1.0, torso=1.15, arms=1.15, width=1.45, thick=1.5, head=1.05), chest=True,
         helmet=True),
]

ENEMY_LAYER = "Enemy"
PART_LAYER = "EnemyPart"


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return [round(int(text[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [alpha]


def darker(c, t):
    return [round(c[0] * (1 - t), 4), round(c[1] * (1 - t), 4), round(c[2] * (1 - t), 4), c[3]]


# ---------------------------------------------------------------- writing

class Out:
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

    def text(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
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
        layer=None, active=None, template=None):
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
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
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


def look(name, primitive, position, scale, material, rotation=None):
    return obj(name, position=position, scale=scale, rotation=rotation,
               components=[comp("MeshFilter", primitive=primitive), comp("MeshRenderer", materials=[material])])


# ---------------------------------------------------------------- materials

def toon(out, path, color, outline=0.02):
    c = hex_color(color) if isinstance(color, str) else color
    out.json(path, {"kind": "material", "shader": "Toon",
                    "colors": {"_BaseColor": c, "_ColorDimCurve": darker(c, 0.18), "_ColorDim": darker(c, 0.38),
                               "_OutlineColor": darker(c, 0.75)},
                    "floats": {"_OutlineWidth": outline, "_TextureImpact": 0}})
    return path


# ---------------------------------------------------------------- the humanoid

def skeleton(b, s):
    """Bone layout of a build `b` at overall scale `s`: name -> (parent, local position, collider)."""
    L, S, A, W, T, H = (b[k] for k in ("legs", "torso", "arms", "width", "thick", "head"))
    thigh, shin = 0.40 * L * s, 0.44 * L * s
    hip_y = 0.12 * s + thigh + shin + 0.04 * s
    torso = 0.42 * S * s
    upper, fore = 0.30 * A * s, 0.28 * A * s
    head_r = 0.155 * H * s
    return {
        "Hip": (None, (0, hip_y, 0), ("box", (0, 0, 0), (0.34 * W * s, 0.2 * s, 0.2 * T * s))),
        "Spine": ("Hip", (0, 0.12 * s, 0), ("box", (0, torso / 2 + 0.02 * s, 0), (0.36 * W * s, torso, 0.22 * T * s))),
        "Head": ("Spine", (0, torso + 0.035 * s, 0), ("sphere", (0, head_r + 0.01 * s, 0), head_r)),
        "UpperArmL": ("Spine", (-(0.18 * W + 0.08 * T) * s, torso * 0.98, 0),
                      ("capsule", (0, -upper / 2, 0), 0.06 * T * s, upper)),
        "ForearmL": ("UpperArmL", (0, -upper - 0.02 * s, 0), ("capsule", (0, -fore / 2, 0), 0.05 * T * s, fore)),
        "UpperArmR": ("Spine", ((0.18 * W + 0.08 * T) * s, torso * 0.98, 0),
                      ("capsule", (0, -upper / 2, 0), 0.06 * T * s, upper)),
        "ForearmR": ("UpperArmR", (0, -upper - 0.02 * s, 0), ("capsule", (0, -fore / 2, 0), 0.05 * T * s, fore)),
        "ThighL": ("Hip", (-0.1 * W * s, -0.12 * s, 0), ("capsule", (0, -thigh / 2, 0), 0.075 * T * s, thigh)),
        "ShinL": ("ThighL", (0, -thigh - 0.01 * s, 0), ("capsule", (0, -shin / 2, 0), 0.065 * T * s, shin)),
        "ThighR": ("Hip", (0.1 * W * s, -0.12 * s, 0), ("capsule", (0, -thigh / 2, 0), 0.075 * T * s, thigh)),
        "ShinR": ("ThighR", (0, -thigh - 0.01 * s, 0), ("capsule", (0, -shin / 2, 0), 0.065 * T * s, shin)),
    }


BONE_ORDER = ["Hip", "Spine", "Head", "UpperArmL", "ForearmL", "UpperArmR", "ForearmR", "ThighL", "ShinL",
              "ThighR", "ShinR"]
MASS = {"Hip": 3.0, "Spine": 3.0, "Head": 1.0, "UpperArmL": 0.6, "ForearmL": 0.5, "UpperArmR": 0.6,
        "ForearmR": 0.5, "ThighL": 1.2, "ShinL": 0.8, "ThighR": 1.2, "ShinR": 0.8}
JOINTS = {
    "Spine": dict(type="ConeTwist", axis=[0, 1, 0], swingLimit=25, twistLimit=20),
    "Head": dict(type="ConeTwist", axis=[0, 1, 0], swingLimit=35, twistLimit=40),
    "UpperArmL": dict(type="ConeTwist", axis=[0, -1, 0], swingLimit=80, twistLimit=45),
    "UpperArmR": dict(type="ConeTwist", axis=[0, -1, 0], swingLimit=80, twistLimit=45),
    "ForearmL": dict(type="Hinge", axis=[1, 0, 0], lowLimit=-120, highLimit=0),
    "ForearmR": dict(type="Hinge", axis=[1, 0, 0], lowLimit=-120, highLimit=0),
    "ThighL": dict(type="ConeTwist", axis=[0, -1, 0], swingLimit=60, twistLimit=20),
    "ThighR": dict(type="ConeTwist", axis=[0, -1, 0], swingLimit=60, twistLimit=20),
    "ShinL": dict(type="Hinge", axis=[1, 0, 0], lowLimit=0, highLimit=120),
    "ShinR": dict(type="Hinge", axis=[1, 0, 0], lowLimit=0, highLimit=120),
}


def bone_path(bones, name):
    parts = []
    while name:
        parts.append(name)
        name = bones[name][0]
    return "/".join(reversed(parts))


def collider_comp(shape):
    if shape[0] == "box":
        return comp("BoxCollider", center=list(shape[1]), size=[round(v, 4) for v in shape[2]])
    if shape[0] == "sphere":
        return comp("SphereCollider", center=[round(v, 4) for v in shape[1]], radius=round(shape[2], 4))
    return comp("CapsuleCollider", center=[round(v, 4) for v in shape[1]], radius=round(shape[2], 4),
                height=round(shape[3], 4))


def shape_look(shape, material):
    if shape[0] == "box":
        return look("Look", "Cube", shape[1], shape[2], material)
    if shape[0] == "sphere":
        d = shape[2] * 2
        return look("Look", "Sphere", shape[1], (d, d, d), material)
    r, h = shape[2], shape[3]
    return look("Look", "Capsule", shape[1], (r * 2, h / 2, r * 2), material)


def build_character(name, look_spec, mats, scale, boss=False):
    """The template of one enemy or boss."""
    b = look_spec["build"]
    bones = skeleton(b, scale)
    s = scale
    head = bones["Head"][2]
    head_r = head[2]
    head_c = head[1]
    renderers = []
    pointers = []

    def bone_node(bname, pose):
        parent, pos, shape = bones[bname]
        kids = [c for c in BONE_ORDER if bones[c][0] == bname]
        if pose:
            children = [bone_node(k, True) for k in kids]
            for extra in pose_extras.get(bname, []):
                children.append(extra)
            return obj(bname, position=pos, children=children)
        # Interpolated: in slow motion the physics steps only a few times a second, and a struck enemy
        # must still fly smoothly between them.
        comps = [comp("Body", mass=MASS[bname] * (1.6 if boss else 1.0), drag=0.5, angularDrag=0.5,
                      interpolate=True),
                 collider_comp(shape)]
        if bname in JOINTS:
            comps.append(comp("Joint", **JOINTS[bname]))
        comps.append(comp("EnemyPointer", pointTo=":Enemy", isHeadShot=(bname == "Head")))
        material = mats["skin"] if bname in ("Head",) else (
            mats["trim"] if bname in ("ForearmL", "ForearmR") else (
                mats["dark"] if bname in ("ShinL", "ShinR") else mats["body"]))
        children = [shape_look(shape, material)]
        path = bone_path(bones, bname)
        renderers.append(path + "/Look")
        children += [bone_node(k, False) for k in kids]
        for extra in body_extras.get(bname, []):
            children.append(extra)
        return obj(bname, position=pos, tag="Enemy", layer=PART_LAYER, components=comps, children=children)

    # Dressing that is only looked at: eyes, belt, hats. Armour: helmet and chest plate with colliders.
    body_extras = {}
    pose_extras = {}
    eye_y = head_c[1] + head_r * 0.15
    eye_z = head_r * 0.86
    eye_x = head_r * 0.38
    eyes = [look("EyeL", "Cube", (-eye_x, eye_y, eye_z), (head_r * 0.3, head_r * 0.42, head_r * 0.2), mats["eye"]),
            look("EyeR", "Cube", (eye_x, eye_y, eye_z), (head_r * 0.3, head_r * 0.42, head_r * 0.2), mats["eye"])]
    head_extras = list(eyes)
    head_path = bone_path(bones, "Head")
    renderers += [head_path + "/EyeL", head_path + "/EyeR"]

    hat = look_spec.get("hat")
    if hat == "cap":
        head_extras.append(look("Cap", "Cylinder", (0, head_c[1] + head_r * 0.75, 0),
                                (head_r * 2.05, head_r * 0.22, head_r * 2.05), mats["trim"]))
        head_extras.append(look("Brim", "Cube", (0, head_c[1] + head_r * 0.6, head_r * 0.95),
                                (head_r * 1.6, head_r * 0.12, head_r * 0.8), mats["trim"]))
        renderers += [head_path + "/Cap", head_path + "/Brim"]
    elif hat == "beanie":
        head_extras.append(look("Beanie", "Sphere", (0, head_c[1] + head_r * 0.45, 0),
                                (head_r * 2.1, head_r * 1.5, head_r * 2.1), mats["trim"]))
        renderers.append(head_path + "/Beanie")
    elif hat == "visor":
        head_extras.append(look("Visor", "Cube", (0, eye_y, head_r * 0.8),
                                (head_r * 1.9, head_r * 0.5, head_r * 0.5), mats["eye"]))
        renderers.append(head_path + "/Visor")
    elif hat == "horns":
        for side, x in (("L", -1), ("R", 1)):
            head_extras.append(look("Horn" + side, "Capsule", (x * head_r * 0.75, head_c[1] + head_r * 0.95, 0),
                                    (head_r * 0.35, head_r * 0.5, head_r * 0.35), mats["trim"],
                                    rotation=[0, 0, -x * 30]))
            renderers.append(head_path + "/Horn" + side)
    if boss:
        crown_y = head_c[1] + head_r * (1.25 if look_spec.get("helmet") else 1.0)
        head_extras.append(look("Crown", "Cylinder", (0, crown_y, 0), (head_r * 1.5, head_r * 0.3, head_r * 1.5),
                                mats["gold"]))
        renderers.append(head_path + "/Crown")
        for i in range(5):
            a = math.radians(i * 72)
            head_extras.append(look("Spike%d" % i, "Cube",
                                    (math.sin(a) * head_r * 0.62, crown_y + head_r * 0.4, math.cos(a) * head_r * 0.62),
                                    (head_r * 0.22, head_r * 0.5, head_r * 0.22), mats["gold"],
                                    rotation=[0, i * 72, 0]))
            renderers.append(head_path + "/Spike%d" % i)

    def armour(piece, bone, center, size, primitive):
        """A plate on `bone` with its own body, so bullets see it apart from the part it covers."""
        parent_path = bone_path(bones, bone)
        node = obj(piece, position=center, tag="Armor", layer=PART_LAYER,
                   components=[comp("Body", mass=0.3, drag=0.5, angularDrag=0.5, interpolate=True),
                               comp("BoxCollider" if primitive == "Cube" else "SphereCollider",
                                    **({"size": [round(v, 4) for v in size]} if primitive == "Cube"
                                       else {"radius": round(size[0] / 2, 4)})),
                               comp("Joint", type="Hinge", axis=[1, 0, 0], lowLimit=0, highLimit=0),
                               comp("Armor", attachedPart=parent_path)],
                   children=[look("Look", primitive, (0, 0, 0), size, mats["armor"])])
        renderers.append(parent_path + "/" + piece + "/Look")
        pose_extras.setdefault(bone, []).append(obj(piece, position=center))
        return node

    if look_spec.get("helmet"):
        d = head_r * 2.3
        head_extras.append(armour("Helmet", "Head", (0, head_c[1] + head_r * 0.22, -head_r * 0.08),
                                  (d, d * 0.82, d), "Sphere"))
    body_extras["Head"] = head_extras
    spine_shape = bones["Spine"][2]
    spine_extras = []
    if look_spec.get("chest"):
        c = spine_shape[1]
        sz = spine_shape[2]
        spine_extras.append(armour("ChestPlate", "Spine", (0, c[1] + sz[1] * 0.08, sz[2] * 0.5 + 0.03 * s),
                                   (sz[0] * 0.92, sz[1] * 0.72, 0.06 * s), "Cube"))
    # A belt on the hip in the trim colour; a darker collar line on the spine.
    hip_shape = bones["Hip"][2]
    body_extras["Hip"] = [look("Belt", "Cube", (0, hip_shape[2][1] * 0.3, 0),
                               (hip_shape[2][0] * 1.04, hip_shape[2][1] * 0.3, hip_shape[2][2] * 1.06), mats["dark"])]
    renderers.append("Hip/Belt")
    body_extras["Spine"] = spine_extras

    hip_node = bone_node("Hip", False)
    pose_hip = bone_node("Hip", True)
    torso = bones["Spine"][1][1] + bones["Spine"][2][1][1]
    centre_y = bones["Hip"][1][1] + torso

    # The body renderer (the torso) comes first: its colour is what hits flash back to.
    spine_look = bone_path(bones, "Spine") + "/Look"
    renderers.remove(spine_look)
    renderers.insert(0, spine_look)

    enemy_fields = dict(renderer=renderers, enemyCenterTransform="Center", ragdoll=":Ragdoll", extraParts=True,
                        cacheColorsForEverything=True)
    root = obj(name, layer=ENEMY_LAYER,
               components=[comp("Enemy", **enemy_fields),
                           comp("Ragdoll", mode="Kinematic", state="Alive", pinWeight=1, muscleWeight=1,
                                targetRoot="Pose"),
                           comp("EyeBlink", eye1=head_path + "/EyeL", eye2=head_path + "/EyeR")],
               children=[hip_node,
                         obj("Pose", components=[comp("Animator", controller="Animations/Enemy/Enemy"),
                                                 comp("CharAnimator")],
                             children=[pose_hip]),
                         obj("Center", position=(0, centre_y, 0))])
    root["kind"] = "template"
    return root


# ---------------------------------------------------------------- animation

POSE_PATHS = {
    "Root": "", "Hip": "Hip", "Spine": "Hip/Spine", "Head": "Hip/Spine/Head",
    "UpperArmL": "Hip/Spine/UpperArmL", "ForearmL": "Hip/Spine/UpperArmL/ForearmL",
    "UpperArmR": "Hip/Spine/UpperArmR", "ForearmR": "Hip/Spine/UpperArmR/ForearmR",
    "ThighL": "Hip/ThighL", "ShinL": "Hip/ThighL/ShinL", "ThighR": "Hip/ThighR", "ShinR": "Hip/ThighR/ShinR",
}


def track(bone, prop, keys, interpolation="smooth"):
    return {"path": POSE_PATHS[bone], "property": prop, "interpolation": interpolation,
            "keys": [{"time": round(t, 4), "value": [round(v, 4) for v in value]} for t, value in keys]}


def rot(bone, keys, **kw):
    return track(bone, "rotation", keys, **kw)


def clip(length, loop, tracks, events=None):
    c = {"kind": "animclip", "length": length, "loop": loop, "interpolation": "smooth", "tracks": tracks}
    if events:
        c["events"] = events
    return c


# About x a positive angle tips a bone's far end toward +z, the way the character faces: a hanging arm
# or leg swings back, the upright spine and head lean forward.
def x(a):
    return (a, 0, 0)


def z(a):
    return (0, 0, a)


def clips():
    out = {}
    out["Idle"] = clip(2.0, True, [
        rot("Spine", [(0, x(0)), (1, x(3)), (2, x(0))]),
        rot("Head", [(0, (0, -4, 0)), (1, (2, 4, 0)), (2, (0, -4, 0))]),
        rot("UpperArmL", [(0, z(-7)), (1, z(-11)), (2, z(-7))]),
        rot("UpperArmR", [(0, z(7)), (1, z(11)), (2, z(7))]),
        rot("ForearmL", [(0, x(-12)), (1, x(-18)), (2, x(-12))]),
        rot("ForearmR", [(0, x(-12)), (1, x(-18)), (2, x(-12))]),
        track("Root", "position", [(0, (0, 0, 0)), (1, (0, -0.015, 0)), (2, (0, 0, 0))]),
    ])
    T = 0.6
    out["Run"] = clip(T, True, [
        rot("ThighL", [(0, x(-38)), (T / 2, x(30)), (T, x(-38))]),
        rot("ThighR", [(0, x(30)), (T / 2, x(-38)), (T, x(30))]),
        rot("ShinL", [(0, x(12)), (T * 0.3, x(28)), (T * 0.6, x(75)), (T * 0.8, x(40)), (T, x(12))]),
        rot("ShinR", [(0, x(75)), (T * 0.3, x(40)), (T * 0.5, x(12)), (T * 0.8, x(28)), (T, x(75))]),
        rot("UpperArmL", [(0, (32, 0, -8)), (T / 2, (-38, 0, -8)), (T, (32, 0, -8))]),
        rot("UpperArmR", [(0, (-38, 0, 8)), (T / 2, (32, 0, 8)), (T, (-38, 0, 8))]),
        rot("ForearmL", [(0, x(-70)), (T, x(-70))]),
        rot("ForearmR", [(0, x(-70)), (T, x(-70))]),
        rot("Spine", [(0, (9, 4, 0)), (T / 2, (9, -4, 0)), (T, (9, 4, 0))]),
        track("Root", "position", [(0, (0, 0, 0)), (T / 4, (0, 0.045, 0)), (T / 2, (0, 0, 0)),
                                   (T * 3 / 4, (0, 0.045, 0)), (T, (0, 0, 0))]),
    ], events=[{"time": 0.0, "method": "FeetTouch", "int": 1}, {"time": T / 2, "method": "FeetTouch", "int": 2}])
    # The attack: the right arm winds back and hurls; the projectile leaves at the top of the swing.
    out["Hook"] = clip(0.8, False, [
        rot("UpperArmR", [(0, z(8)), (0.2, (45, 0, 25)), (0.32, (-150, 0, 10)), (0.5, (-80, 0, 10)), (0.8, z(8))]),
        rot("ForearmR", [(0, x(-12)), (0.2, x(-100)), (0.32, x(-8)), (0.5, x(-30)), (0.8, x(-12))]),
        rot("UpperArmL", [(0, z(-8)), (0.2, (-30, 0, -20)), (0.32, (20, 0, -15)), (0.8, z(-8))]),
        rot("Spine", [(0, x(0)), (0.2, (-6, 22, 0)), (0.32, (12, -18, 0)), (0.5, (6, -8, 0)), (0.8, x(0))]),
        rot("Head", [(0, x(0)), (0.2, (0, -15, 0)), (0.32, (5, 12, 0)), (0.8, x(0))]),
    ], events=[{"time": 0.32, "method": "Shoot"}])
    out["Injured"] = clip(0.5, False, [
        rot("Spine", [(0, x(0)), (0.08, x(-22)), (0.5, x(0))]),
        rot("Head", [(0, x(0)), (0.08, x(-28)), (0.5, x(0))]),
        rot("UpperArmL", [(0, z(-8)), (0.1, z(-45)), (0.5, z(-8))]),
        rot("UpperArmR", [(0, z(8)), (0.1, z(45)), (0.5, z(8))]),
        track("Root", "position", [(0, (0, 0, 0)), (0.08, (0, 0, -0.06)), (0.5, (0, 0, 0))]),
    ])
    out["Win"] = clip(1.0, True, [
        rot("UpperArmL", [(0, z(-150)), (0.5, z(-165)), (1, z(-150))]),
        rot("UpperArmR", [(0, z(150)), (0.5, z(165)), (1, z(150))]),
        rot("ForearmL", [(0, x(-20)), (1, x(-20))]),
        rot("ForearmR", [(0, x(-20)), (1, x(-20))]),
        track("Root", "position", [(0, (0, 0, 0)), (0.5, (0, 0.09, 0)), (1, (0, 0, 0))]),
    ])
    out["Block"] = clip(1.0, True, [
        rot("UpperArmL", [(0, (-75, 0, 12)), (1, (-75, 0, 12))]),
        rot("UpperArmR", [(0, (-75, 0, -12)), (1, (-75, 0, -12))]),
        rot("ForearmL", [(0, x(-105)), (1, x(-105))]),
        rot("ForearmR", [(0, x(-105)), (1, x(-105))]),
        rot("Spine", [(0, x(10)), (1, x(10))]),
    ])
    falls = [x(55), x(-65), z(55), z(-55)]
    for i, lean in enumerate(falls, 1):
        out["Death%d" % i] = clip(1.0, False, [
            rot("Spine", [(0, x(0)), (0.6, lean)]),
            rot("Head", [(0, x(0)), (0.6, (lean[0] * 0.5, 0, lean[2] * 0.5))]),
            rot("ThighL", [(0, x(0)), (0.6, x(-50))]),
            rot("ThighR", [(0, x(0)), (0.6, x(-30))]),
            rot("ShinL", [(0, x(0)), (0.6, x(80))]),
            rot("ShinR", [(0, x(0)), (0.6, x(60))]),
            track("Root", "position", [(0, (0, 0, 0)), (0.6, (0, -0.5, 0))]),
        ])
    # Dance 1: arms waving overhead, hips swaying.
    out["Dance1"] = clip(1.0, True, [
        rot("UpperArmL", [(0, z(-140)), (0.5, z(-165)), (1, z(-140))]),
        rot("UpperArmR", [(0, z(165)), (0.5, z(140)), (1, z(165))]),
        rot("ForearmL", [(0, x(-30)), (0.5, x(-5)), (1, x(-30))]),
        rot("ForearmR", [(0, x(-5)), (0.5, x(-30)), (1, x(-5))]),
        rot("Hip", [(0, z(8)), (0.5, z(-8)), (1, z(8))]),
        rot("Spine", [(0, z(-10)), (0.5, z(10)), (1, z(-10))]),
        rot("Head", [(0, z(-8)), (0.5, z(8)), (1, z(-8))]),
    ])
    # Dance 2: knees bouncing, fists pumping.
    out["Dance2"] = clip(0.8, True, [
        track("Root", "position", [(0, (0, 0, 0)), (0.4, (0, -0.13, 0)), (0.8, (0, 0, 0))]),
        rot("ThighL", [(0, x(-5)), (0.4, x(-45)), (0.8, x(-5))]),
        rot("ThighR", [(0, x(-5)), (0.4, x(-45)), (0.8, x(-5))]),
        rot("ShinL", [(0, x(5)), (0.4, x(80)), (0.8, x(5))]),
        rot("ShinR", [(0, x(5)), (0.4, x(80)), (0.8, x(5))]),
        rot("UpperArmL", [(0, (-40, 0, -10)), (0.2, (-150, 0, -10)), (0.4, (-40, 0, -10)), (0.6, (-150, 0, -10)),
                          (0.8, (-40, 0, -10))]),
        rot("UpperArmR", [(0, (-150, 0, 10)), (0.2, (-40, 0, 10)), (0.4, (-150, 0, 10)), (0.6, (-40, 0, 10)),
                          (0.8, (-150, 0, 10))]),
        rot("ForearmL", [(0, x(-90)), (0.8, x(-90))]),
        rot("ForearmR", [(0, x(-90)), (0.8, x(-90))]),
    ])
    # Dance 3: a slow spin with the arms out.
    out["Dance3"] = clip(2.0, True, [
        rot("Root", [(0, (0, 0, 0)), (1, (0, 180, 0)), (2, (0, 360, 0))], interpolation="linear"),
        rot("UpperArmL", [(0, z(-85)), (1, z(-95)), (2, z(-85))]),
        rot("UpperArmR", [(0, z(85)), (1, z(95)), (2, z(85))]),
        rot("Head", [(0, x(-10)), (1, x(5)), (2, x(-10))]),
        track("Root", "position", [(0, (0, 0, 0)), (0.5, (0, 0.05, 0)), (1, (0, 0, 0)), (1.5, (0, 0.05, 0)),
                                   (2, (0, 0, 0))]),
    ])
    # Dance 4: stiff robot arms and a turning head.
    out["Dance4"] = clip(1.2, True, [
        rot("UpperArmL", [(0, x(-90)), (0.3, x(-90)), (0.6, x(0)), (0.9, x(0)), (1.2, x(-90))], interpolation="linear"),
        rot("UpperArmR", [(0, x(0)), (0.3, x(0)), (0.6, x(-90)), (0.9, x(-90)), (1.2, x(0))], interpolation="linear"),
        rot("ForearmL", [(0, x(-90)), (1.2, x(-90))]),
        rot("ForearmR", [(0, x(-90)), (1.2, x(-90))]),
        rot("Head", [(0, (0, 30, 0)), (0.3, (0, 30, 0)), (0.6, (0, -30, 0)), (0.9, (0, -30, 0)), (1.2, (0, 30, 0))],
            interpolation="linear"),
        rot("Hip", [(0, (0, 10, 0)), (0.6, (0, -10, 0)), (1.2, (0, 10, 0))]),
    ])
    return out


def controller():
    triggers = ["Idle", "Running", "Injured", "Win"] + ["Death%d" % i for i in range(1, 5)] + \
               ["Dance%d" % i for i in range(1, 5)]
    params = [{"name": t, "type": "trigger"} for t in triggers] + \
             [{"name": "Hook", "type": "bool"}, {"name": "Block", "type": "bool"}]
    path = "Animations/Enemy/"
    states = [{"name": "Idle", "clip": path + "Idle"}, {"name": "Run", "clip": path + "Run"},
              {"name": "Injured", "clip": path + "Injured"}, {"name": "Win", "clip": path + "Win"},
              {"name": "Hook", "clip": path + "Hook", "resetOnEnter": ["Hook"]},
              {"name": "Block", "clip": path + "Block"}]
    states += [{"name": "Death%d" % i, "clip": path + "Death%d" % i} for i in range(1, 5)]
    states += [{"name": "Dance%d" % i, "clip": path + "Dance%d" % i} for i in range(1, 5)]

    def cond(p, mode=None):
        c = {"parameter": p}
        if mode:
            c["mode"] = mode
        return c

    tr = []
    for i in range(1, 5):
        tr.append({"from": "any", "to": "Death%d" % i, "conditions": [cond("Death%d" % i)]})
    tr.append({"from": "any", "to": "Hook", "conditions": [cond("Hook", "if")]})
    tr.append({"from": "any", "to": "Injured", "conditions": [cond("Injured")]})
    for i in range(1, 5):
        tr.append({"from": "any", "to": "Dance%d" % i, "conditions": [cond("Dance%d" % i)]})
    tr.append({"from": "any", "to": "Win", "conditions": [cond("Win")]})
    tr.append({"from": "any", "to": "Block", "conditions": [cond("Block", "if")]})
    tr.append({"from": "any", "to": "Idle", "conditions": [cond("Idle")]})
    # Running: at once from a standing state; after a hit or a throw only once it is nearly done, so the
    # patrol's steady requests do not cut the throw before its projectile leaves.
    tr.append({"from": "Idle", "to": "Run", "conditions": [cond("Running")]})
    tr.append({"from": "Win", "to": "Run", "conditions": [cond("Running")]})
    for i in range(1, 5):
        tr.append({"from": "Dance%d" % i, "to": "Run", "conditions": [cond("Running")]})
    tr.append({"from": "Injured", "to": "Run", "conditions": [cond("Running")], "exitTime": 0.9})
    tr.append({"from": "Hook", "to": "Run", "conditions": [cond("Running")], "exitTime": 0.95})
    tr.append({"from": "Block", "to": "Run", "conditions": [cond("Running"), cond("Block", "ifNot")]})
    tr.append({"from": "Injured", "to": "Idle", "exitTime": 1})
    tr.append({"from": "Hook", "to": "Idle", "exitTime": 1})
    tr.append({"from": "Block", "to": "Idle", "conditions": [cond("Block", "ifNot")]})
    return {"kind": "animcontroller", "parameters": params, "defaultState": "Idle", "states": states,
            "transitions": tr}


# ---------------------------------------------------------------- small templates

def projectile():
    return {"kind": "template", "name": "EnemyProjectile1", "tag": "EnemyProjectile", "layer": "Projectile",
            "components": [comp("Body", isKinematic=True, useGravity=False),
                           comp("SphereCollider", isTrigger=True, radius=0.2), comp("Projectile", damage=70)],
            "children": [look("Core", "Sphere", (0, 0, 0), (0.3, 0.3, 0.3), "Mats-Shader/Enemy/Projectile"),
                         look("Glow", "Sphere", (0, 0, 0), (0.46, 0.46, 0.46), "Mats-Shader/Enemy/ProjectileGlow"),
                         obj("Trail", components=[comp("TrailRenderer", time=0.25, startWidth=0.28, endWidth=0.0,
                                                       startColor=[1, 0.45, 0.1, 0.85], endColor=[1, 0.1, 0.05, 0],
                                                       minVertexDistance=0.05)])]}


def footprint():
    return {"kind": "template", "name": "fPrefab",
            "children": [look("Print", "Cube", (0, 0.005, 0), (0.11, 0.01, 0.2), "Mats-Shader/Enemy/Footprint")]}


def enemy_text():
    # Above the hit-point bar and the headshot pop over it, so the three never cover one another; a
    # drop shadow keeps it readable over light walls.
    return {"kind": "template", "name": "EnemyText", "position": [0, 3.7, 0], "rotation": [0, 180, 0],
            "components": [comp("InFrontOfLevel", keepInView=True),
                           comp("WorldText", text="", fontSize=3.2, color=[1, 1, 1, 1], alignment="Center",
                                rectSize=[2.4, 0.6], autoSize=True, fontSizeMin=1.2, fontSizeMax=3.0,
                                shadowColor=[0, 0, 0, 0.7], shadowOffset=[0.03, -0.03]),
                           comp("FaceCamera")]}


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(color, sprite=None, **extra):
    fields = dict(color=color, raycastTarget=False)
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return comp("UIImage", **fields)


def name_tag():
    return {"kind": "template", "name": "NameController",
            "components": [comp("InFrontOfLevel"),
                           comp("NameController", flagIcon="Flag", textName="Name", randomizeFlag=True)],
            # The flag's centre goes 0.15 left of the name: at 0.28 the 96-pixel flag clears the first letter.
            "children": [obj("Flag", position=(-0.5, 0, 0), scale=(0.28, 0.28, 1),
                             components=[comp("SpriteRenderer", sortingOrder=2)]),
                         obj("Name", position=(0, 0, 0),
                             components=[comp("WorldText", text="", fontSize=2.6, color=[1, 1, 1, 1],
                                              alignment="Center", rectSize=[3, 0.5], sortingOrder=2)])]}


def hp_bar():
    W, H = 150, 26
    bar = [obj("Shadow", layer="UI", components=[rect(pos=(0, -4), size=(W + 10, H + 10)),
                                                 image([0, 0, 0, 0.6], "Canvas/Hud/Rounded", type="Sliced")]),
           obj("Stroke", layer="UI", components=[rect(size=(W + 8, H + 8)),
                                                 image([0.2, 0, 0, 1], "Canvas/Hud/Rounded", type="Sliced")]),
           obj("Back", layer="UI", components=[rect(size=(W, H)), image([0.08, 0.08, 0.1, 1])]),
           obj("HitEffect", layer="UI", components=[rect(size=(W, H)),
                                                    image([1, 1, 1, 1], type="Filled", fillMethod="Horizontal")]),
           obj("Actual", layer="UI", components=[rect(size=(W, H)),
                                                 image([1, 0, 0, 1], type="Filled", fillMethod="Horizontal")]),
           obj("Shine", layer="UI", components=[rect(pos=(0, H * 0.28), size=(W, H * 0.22)),
                                                image([1, 1, 1, 0.22])]),
           obj("HpText", layer="UI", components=[rect(size=(W, H + 14)),
                                                 comp("Label", text="0", fontSize=24, alignment="Center",
                                                      color=[1, 1, 1, 1], outlineWidth=3, wordWrap=False)]),
           obj("BossDesign", layer="UI", active=False,
               components=[rect(pos=(0, 34), size=(W + 60, 40))],
               children=[obj("Plate", layer="UI", components=[rect(size=(W + 40, 34)),
                                                              image([0.1, 0.05, 0.02, 0.85], "Canvas/Hud/Rounded",
                                                                    type="Sliced")]),
                         obj("GemL", layer="UI", components=[rect(pos=(-(W + 40) / 2, 0), size=(26, 26)),
                                                             image([1, 0.8, 0.2, 1], "Canvas/Hud/Circle")]),
                         obj("GemR", layer="UI", components=[rect(pos=((W + 40) / 2, 0), size=(26, 26)),
                                                             image([1, 0.8, 0.2, 1], "Canvas/Hud/Circle")]),
                         obj("Title", layer="UI", components=[rect(size=(W + 30, 34)),
                                                              comp("Label", text="", fontSize=22, alignment="Center",
                                                                   color=[1, 0.86, 0.3, 1], outlineWidth=2,
                                                                   outlineColor=[0.2, 0.08, 0, 1], autoSize=True,
                                                                   fontSizeMin=10, fontSizeMax=22,
                                                                   wordWrap=False)])])]
    canvas = obj("Canvas", layer="UI", scale=(0.0065, 0.0065, 0.0065),
                 components=[comp("Canvas", renderMode="WorldSpace"), rect(size=(W + 80, 120))], children=bar)
    return {"kind": "template", "name": "HpBar", "layer": "UI", "position": [0, 2.65, 0], "rotation": [0, 180, 0],
            "components": [comp("InFrontOfLevel"),
                           comp("HPBarController", hpBarHitEffect="Canvas/HitEffect:UIImage",
                                hpBarActual="Canvas/Actual:UIImage", hpBarBehindShadow="Canvas/Shadow:UIImage",
                                hpBarBehindStroke="Canvas/Stroke:UIImage", hpText="Canvas/HpText:Label",
                                textName="Canvas/BossDesign/Title:Label", bossDesign="Canvas/BossDesign",
                                warningSign="Warning", faceCamera=False, nameController="NameTag:NameController")],
            "children": [canvas,
                         obj("Warning", position=(0, 0.36, 0), scale=(0.4, 0.4, 1), active=False,
                             components=[comp("SpriteRenderer", sprite="Canvas/Hud/WarningSign",
                                              color=[1, 1, 1, 0], sortingOrder=3)]),
                         obj("NameTag", template="Prefabs/Player/PlayerAssets/NameController", position=(0, 0.3, 0),
                             active=False)]}


def pill():
    return {"kind": "template", "name": "Pill", "layer": "UI",
            "components": [rect(size=(0.15, 0.24)), image([1, 1, 1, 1])],
            "children": [obj("Shine", layer="UI", components=[rect(pos=(0, 0.07), size=(0.11, 0.04)),
                                                             image([1, 1, 1, 0.35])])]}


def pill_bar():
    return {"kind": "template", "name": "PillHpBar", "position": [0, 0.95, 0], "rotation": [0, 90, 0],
            "components": [comp("InFrontOfLevel"),
                           comp("PillHPBarController", fillColor=[0.3, 0.95, 0.35, 1],
                                depletedColor=[0.22, 0.22, 0.25, 1], container="Visual/Canvas/Container",
                                hpPillTemplate="Mats-Shader/HPBarPillsStyle/Pill")],
            "children": [obj("Visual", children=[
                obj("Canvas", layer="UI", components=[comp("Canvas", renderMode="WorldSpace"), rect(size=(1.2, 0.4))],
                    children=[obj("Back", layer="UI", components=[rect(size=(0.9, 0.34)),
                                                                  image([0, 0, 0, 0.45])]),
                              obj("Container", layer="UI",
                                  components=[rect(size=(1.2, 0.3)),
                                              comp("HorizontalLayoutGroup", childAlignment="Center",
                                                   spacing=0.055)])])])]}


def arrow_panel():
    return {"kind": "template", "name": "PointerArrowsPanel", "layer": "UI",
            "components": [comp("Canvas", sortingOrder=4), rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                           comp("PointerPanel", pointerArrowTemplate="Prefabs/UI/PointerArrow/PointerArrow",
                                bannerOffset=0)]}


def arrow():
    return {"kind": "template", "name": "PointerArrow", "layer": "UI",
            "components": [rect(anchor_min=(0, 0), anchor_max=(0, 0), size=(96, 96)),
                           comp("PointerArrow", rotatingArrow="Head", score="Score:Label", bgImage="Bg:UIImage",
                                stroke="Stroke:UIImage")],
            "children": [obj("Head", layer="UI", components=[rect(size=(96, 96))],
                             children=[obj("TipStroke", layer="UI", components=[rect(pos=(0, 56), size=(54, 40)),
                                                                                 image([0, 0, 0, 0.35],
                                                                                       "Canvas/Hud/ArrowTip")]),
                                       obj("Tip", layer="UI", components=[rect(pos=(0, 54), size=(44, 32)),
                                                                          image([1, 1, 1, 1], "Canvas/Hud/ArrowTip")])]),
                         obj("Stroke", layer="UI", components=[rect(size=(80, 80)), image([0.3, 0, 0, 1],
                                                                                          "Canvas/Hud/Circle")]),
                         obj("Bg", layer="UI", components=[rect(size=(66, 66)), image([1, 0, 0, 1], "Canvas/Hud/Circle")]),
                         obj("Icon", layer="UI", components=[rect(size=(34, 34)), image([1, 1, 1, 0.9],
                                                                                        "Canvas/Hud/Skull")]),
                         obj("Score", layer="UI", components=[rect(size=(80, 40)),
                                                              comp("Label", text="", fontSize=26, alignment="Center",
                                                                   outlineWidth=2, wordWrap=False)])]}


# ---------------------------------------------------------------- sprites

def sprites(out):
    def aa(d):  # coverage from a signed distance in pixels (negative inside)
        return max(0.0, min(1.0, 0.5 - d))

    def circle(px, py, size=96):
        r = size / 2 - 2
        d = math.hypot(px - size / 2, py - size / 2) - r
        return (1, 1, 1, aa(d))

    out.png("Canvas/Hud/Circle", 96, 96, circle)

    def rounded(px, py, size=32, radius=10):
        qx = max(abs(px - size / 2) - (size / 2 - radius), 0)
        qy = max(abs(py - size / 2) - (size / 2 - radius), 0)
        d = math.hypot(qx, qy) - radius
        return (1, 1, 1, aa(d))

    out.png("Canvas/Hud/Images/Rounded", 32, 32, rounded)
    out.json("Canvas/Hud/Rounded", {"kind": "sprite", "image": "Canvas/Hud/Images/Rounded", "rect": [0, 0, 32, 32],
                                    "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [11, 11, 11, 11]})

    def tri_distance(px, py, pts):
        # signed distance to a convex polygon (negative inside)
        best = -1e9
        for i in range(len(pts)):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % len(pts)]
            ex, ey = bx - ax, by - ay
            nx, ny = ey, -ex
            ln = math.hypot(nx, ny)
            best = max(best, ((px - ax) * nx + (py - ay) * ny) / ln)
        return best

    # Corners in image coordinates (y down) listed so that the edge normals point outwards.
    tip = [(32, 4), (60, 44), (4, 44)]
    out.png("Canvas/Hud/ArrowTip", 64, 48, lambda px, py: (1, 1, 1, aa(tri_distance(px, py, tip))))

    warn = [(48, 6), (90, 84), (6, 84)]

    def warning(px, py):
        d = tri_distance(px, py, warn)
        outer = aa(d - 0)
        inner = aa(d + 7)
        # The exclamation mark: a bar and a dot.
        bar = aa(max(abs(px - 48) - 5, abs(py - 46) - 17))
        dot = aa(math.hypot(px - 48, py - 72) - 6)
        mark = max(bar, dot)
        if outer <= 0:
            return (0, 0, 0, 0)
        r, g, b = (0.35, 0.02, 0.02)  # rim
        r = r * (1 - inner) + 1.0 * inner
        g = g * (1 - inner) + 0.78 * inner
        b = b * (1 - inner) + 0.1 * inner
        r, g, b = r * (1 - mark) + 0.25 * mark, g * (1 - mark) + 0.02 * mark, b * (1 - mark) + 0.02 * mark
        return (r, g, b, outer)

    out.png("Canvas/Hud/WarningSign", 96, 90, warning)

    def skull(px, py, size=64):
        cx = size / 2
        head = aa(math.hypot(px - cx, py - 26) - 20)
        jaw = aa(max(abs(px - cx) - 12, abs(py - 48) - 8))
        shape = max(head, jaw)
        eyes = max(aa(math.hypot(px - (cx - 9), py - 28) - 6), aa(math.hypot(px - (cx + 9), py - 28) - 6))
        teeth = aa(max(abs(px - cx) - 1.2, abs(py - 50) - 5)) + aa(max(abs(px - cx - 6) - 1.2, abs(py - 50) - 5)) \
            + aa(max(abs(px - cx + 6) - 1.2, abs(py - 50) - 5))
        a = shape * (1 - max(eyes, min(1, teeth)))
        return (1, 1, 1, a)

    out.png("Canvas/Hud/Skull", 64, 64, skull)


# ---------------------------------------------------------------- names

def names(out, count=320):
    rng = random.Random(20240611)
    starts = ["Ka", "Zor", "Mi", "Lu", "Dra", "Vel", "Ta", "Bro", "Ni", "Quo", "Sha", "Rex", "Ju", "Fen", "Ori",
              "Pax", "Gri", "Tho", "Ela", "Yo", "Cru", "Mar", "Bel", "Ska", "Ve", "Ruk", "Sel", "Ty", "Ho", "Ari",
              "Dex", "Ino", "Kal", "Lo", "Nym", "Zu", "Vor", "Pim", "Ga", "Wex"]
    middles = ["", "", "", "ra", "lo", "ni", "ve", "ta", "rin", "mo", "sha", "ku", "de", "li", "zo"]
    ends = ["x", "n", "ra", "mo", "to", "ka", "vin", "zar", "lia", "dor", "by", "o", "ne", "rik", "sa", "ley",
            "th", "ko", "mi", "ron", "ix", "us", "ette", "wyn"]
    tails = ["", "", "", "", "", "", "99", "X", "Pro", "_GG", "77", "Jr", "007", "HD", "2k", "_YT", "Ace"]
    seen = set()
    result = []
    while len(result) < count:
        n = rng.choice(starts) + rng.choice(middles) + rng.choice(ends)
        n = n[0].upper() + n[1:]
        n += rng.choice(tails)
        if n in seen:
            continue
        seen.add(n)
        result.append(n)
    out.text("Util/EnemyNames.txt", "\n".join(result) + "\n")


# ---------------------------------------------------------------- main

def materials_for(out, folder, spec):
    mats = {}
    mats["body"] = toon(out, folder + "/Body", spec["body"])
    mats["trim"] = toon(out, folder + "/Trim", spec["trim"])
    mats["skin"] = toon(out, folder + "/Skin", spec["skin"])
    mats["dark"] = toon(out, folder + "/Dark", spec["dark"])
    mats["eye"] = toon(out, folder + "/Eye", "#15131A", outline=0)
    mats["armor"] = toon(out, folder + "/Armor", darker(hex_color(spec["trim"]), 0.1) if not spec.get("metal")
                         else spec["metal"], outline=0.025)
    mats["gold"] = toon(out, folder + "/Gold", "#FFCC33", outline=0.02)
    return mats


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = parser.parse_args()
    out = Out(os.path.abspath(args.assets))

    header = ("A {what}, made by tools/enemygen: a ragdoll of simple shapes that follows the animated pose\n"
              "skeleton \"Pose\"; bones tagged \"Enemy\" on layer \"EnemyPart\", armour tagged \"Armor\".")
    for group in GROUPS:
        for n, variant in enumerate(group["variants"], 1):
            spec = dict(group)
            spec.update(variant)
            b = dict(group["build"])
            for k in ("width",):
                if k in variant:
                    b[k] = variant[k]
            spec["build"] = b
            mats = materials_for(out, "Mats-Shader/Enemy/Enemy-%s-%d" % (group["key"], n), spec)
            name = "Enemy-%s-%d" % (group["key"], n)
            out.json("Prefabs/Enemy/" + name, build_character(name, spec, mats, 1.0),
                     comment=header.format(what="level enemy of group " + group["key"]))
    for i, boss in enumerate(BOSSES, 1):
        mats = materials_for(out, "Mats-Shader/Enemy/Boss%d" % i, boss)
        out.json("Prefabs/Enemy/Boss%d" % i, build_character("Boss%d" % i, boss, mats, boss["scale"], boss=True),
                 comment=header.format(what="boss"))

    for name, c in clips().items():
        out.json("Animations/Enemy/" + name, c)
    out.json("Animations/Enemy/Enemy", controller(),
             comment="The enemies' animation controller, made by tools/enemygen. Hook (the attack) is entered on\n"
                     "its bool and puts it back, so each request throws once.")

    toon(out, "Mats-Shader/Enemy/Projectile", "#FF6A1A", outline=0)
    out.json("Mats-Shader/Enemy/ProjectileGlow", {"kind": "material", "shader": "Unlit/Transparent",
                                                  "colors": {"_BaseColor": [1, 0.55, 0.15, 0.35]}})
    out.json("Mats-Shader/Enemy/Footprint", {"kind": "material", "shader": "Unlit/Transparent",
                                             "colors": {"_BaseColor": [0.05, 0.04, 0.04, 0.45]}})
    out.json("Prefabs/Entities/EnemyProjectile1", projectile())
    out.json("Prefabs/Player/PlayerAssets/fPrefab", footprint())
    out.json("Prefabs/Enemy/malzeme/EnemyText", enemy_text())
    out.json("Prefabs/Player/PlayerAssets/NameController", name_tag())
    out.json("Mats-Shader/NewHpBar/HealthBar", hp_bar())
    out.json("Mats-Shader/HPBarPillsStyle/Pill", pill())
    out.json("Mats-Shader/HPBarPillsStyle/HealthBarPills", pill_bar())
    out.json("Prefabs/UI/PointerArrow/PointerArrowsPanel", arrow_panel())
    out.json("Prefabs/UI/PointerArrow/PointerArrow", arrow())
    sprites(out)
    names(out)
    print("enemygen: wrote %d files under %s" % (out.count, out.root))


if __name__ == "__main__":
    main()
