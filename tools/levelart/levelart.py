#!/usr/bin/env python3
"""Writes the level walls' and backgrounds' textures and puts them on the nine material sets.

Each block of five levels has its own wall pattern (bricks, panels, tiles, ...), drawn in light greys
so that the material's colour tints it, and a background that darkens towards the bottom of the level.
The wall meshes carry UVs in metres, so a wall texture repeats every TILE_METRES; the background is a
box whose face spans the whole level, so its texture is a gradient that reads at any size.

    python3 tools/levelart/levelart.py [--assets assets]

The output is committed; the build never runs this.
"""
import argparse
import json
import math
import os
import random
import struct
import zlib

SIZE = 128
TILE_METRES = 2.0
SETS = ["lv1-5", "lv6-10", "lv11-15", "lv16-20", "lv21-25", "lv26-30", "lv31-35", "lv36-40", "lv41-45"]


def write_png(path, width, height, grey):
    """A greyscale PNG from rows of 0..255 values."""
    raw = b"".join(b"\x00" + bytes(row) for row in grey)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def canvas(value=255):
    return [[value] * SIZE for _ in range(SIZE)]


def line_h(img, y, value, width=3):
    for dy in range(width):
        img[(y + dy) % SIZE] = [min(v, value) for v in img[(y + dy) % SIZE]]


def line_v(img, x, y0, y1, value, width=3):
    for y in range(y0, y1):
        for dx in range(width):
            img[y % SIZE][(x + dx) % SIZE] = min(img[y % SIZE][(x + dx) % SIZE], value)


def speckle(img, rng, amount=10):
    for y in range(SIZE):
        for x in range(SIZE):
            img[y][x] = max(0, img[y][x] - rng.randint(0, amount))


def bricks(rng):
    img = canvas()
    rows = 4
    h = SIZE // rows
    for r in range(rows):
        line_h(img, r * h, 205)
        offset = (h if r % 2 else 0)
        for c in range(2):
            line_v(img, offset + c * SIZE // 2, r * h, (r + 1) * h, 205)
    speckle(img, rng)
    return img


def panels(rng):
    img = canvas()
    line_h(img, 0, 200, 4)
    line_v(img, 0, 0, SIZE, 200, 4)
    for y in range(8, SIZE - 4):
        for x in range(8, 12):
            img[y][x] = min(img[y][x], 240)
    for (x, y) in ((14, 14), (SIZE - 18, 14), (14, SIZE - 18), (SIZE - 18, SIZE - 18)):
        for dy in range(4):
            for dx in range(4):
                img[y + dy][x + dx] = 190
    speckle(img, rng, 6)
    return img


def tiles(rng):
    img = canvas()
    for k in range(4):
        line_h(img, k * SIZE // 4, 212, 2)
        line_v(img, k * SIZE // 4, 0, SIZE, 212, 2)
    for ty in range(4):
        for tx in range(4):
            shade = 255 - rng.randint(0, 14)
            for y in range(ty * 32 + 2, ty * 32 + 32):
                for x in range(tx * 32 + 2, tx * 32 + 32):
                    img[y][x] = min(img[y][x], shade)
    return img


def stripes(rng):
    img = canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x + y) // 16) % 2 == 0:
                img[y][x] = 236
    speckle(img, rng, 6)
    return img


def stones(rng):
    img = canvas()
    # Rows of stones of random widths, with rounded-looking darker joints.
    y = 0
    for h in (40, 44, 44):
        x = rng.randint(0, 20)
        line_h(img, y, 200, 3)
        while x < SIZE + 20:
            line_v(img, x, y, y + h, 200, 3)
            x += rng.randint(26, 48)
        y += h
    speckle(img, rng, 14)
    return img


def dots(rng):
    img = canvas()
    for cy in range(0, SIZE, 32):
        for cx in range(0, SIZE, 32):
            ox = cx + (16 if (cy // 32) % 2 else 0)
            for y in range(SIZE):
                for x in range(SIZE):
                    dx = min(abs(x - ox), SIZE - abs(x - ox))
                    dy = min(abs(y - cy - 16), SIZE - abs(y - cy - 16))
                    if dx * dx + dy * dy < 36:
                        img[y][x] = min(img[y][x], 218)
    speckle(img, rng, 5)
    return img


def planks(rng):
    img = canvas()
    for k in range(4):
        line_v(img, k * SIZE // 4, 0, SIZE, 205, 3)
        cut = rng.randint(0, SIZE - 1)
        for dx in range(3, SIZE // 4):
            img[cut][(k * SIZE // 4 + dx) % SIZE] = 205
    for y in range(SIZE):
        for x in range(SIZE):
            img[y][x] = max(0, img[y][x] - int(6 * (1 + math.sin((x * 0.9 + y * 0.05)))))
    return img


def chevrons(rng):
    img = canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            if ((y + abs((x % 32) - 16)) // 16) % 2 == 0:
                img[y][x] = 234
    speckle(img, rng, 5)
    return img


def grid(rng):
    img = canvas()
    for k in range(8):
        line_h(img, k * 16, 230, 1)
        line_v(img, k * 16, 0, SIZE, 230, 1)
    line_h(img, 0, 200, 3)
    line_v(img, 0, 0, SIZE, 200, 3)
    speckle(img, rng, 5)
    return img


PATTERNS = [bricks, panels, tiles, stripes, stones, dots, planks, chevrons, grid]


def gradient():
    """Light at the top of the level, darker at its bottom, lighter towards the middle of the width."""
    img = []
    for y in range(SIZE):
        t = y / (SIZE - 1)
        row = []
        for x in range(SIZE):
            side = abs(x / (SIZE - 1) - 0.5) * 2
            row.append(int(255 - 70 * t - 25 * side * side))
        img.append(row)
    return img


def set_texture(material_path, texture, tiling):
    with open(material_path) as f:
        doc = json.load(f)
    doc.setdefault("textures", {})["_MainTex"] = {"path": texture, "tiling": tiling}
    with open(material_path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = ap.parse_args()
    mats = os.path.join(args.assets, "Mats-Shader", "LevelMats")
    textures = os.path.join(mats, "Textures")
    os.makedirs(textures, exist_ok=True)
    write_png(os.path.join(textures, "Background.png"), SIZE, SIZE, gradient())
    for i, (name, pattern) in enumerate(zip(SETS, PATTERNS)):
        rng = random.Random(i + 1)
        wall = "Wall" + pattern.__name__.capitalize()
        write_png(os.path.join(textures, wall + ".png"), SIZE, SIZE, pattern(rng))
        repeat = 1 / TILE_METRES
        set_texture(os.path.join(mats, name, "wall.json"), "Mats-Shader/LevelMats/Textures/" + wall, [repeat, repeat])
        set_texture(os.path.join(mats, name, "background.json"), "Mats-Shader/LevelMats/Textures/Background", [1, 1])


if __name__ == "__main__":
    main()
