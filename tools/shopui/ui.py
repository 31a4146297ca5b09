"""Builders for UI templates: small functions that return the JSON objects of the engine's template format
(assets/README.md), so a screen reads as a tree of named parts rather than pages of fields."""

import json
import os

INK = "#1B1E33"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"
TEAL = "#2EC4B6"
SLATE = "#3A4063"
PANEL = "#262B4A"
MUTED = "#B9BED1"
RED = "#FF4D5E"
GREEN = "#3DDC84"
BOLD = "DejaVu Sans:bold"
SHADOW = [0.105, 0.118, 0.2, 0.45]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    """A rectangle that fills its parent, `inset` pixels in from every side."""
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def image(sprite=None, color=WHITE, raycast=False, sliced=False, extra=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    if extra:
        fields.update(extra)
    return {"type": "UIImage", "fields": fields}


def label(text, size, color=WHITE, align="Center", bold=True, outline=4, auto=False, wrap=False, extra=None):
    fields = {"text": text, "fontSize": size, "color": color, "alignment": align, "wordWrap": wrap,
              "richText": True}
    if bold:
        fields["font"] = BOLD
    if outline:
        fields["outlineWidth"] = outline
        fields["outlineColor"] = INK
    if auto:
        fields.update({"autoSize": True, "fontSizeMin": max(10, size // 2), "fontSizeMax": size})
    if extra:
        fields.update(extra)
    return {"type": "Label", "fields": fields}


def shadow(distance=(0, -6)):
    return {"type": "DropShadow", "fields": {"effectDistance": list(distance), "effectColor": SHADOW}}


def button(calls=None, target=None, interactable=True):
    fields = {"interactable": interactable}
    if calls:
        fields["onClick"] = [{"target": t, "component": c, "method": m} for (t, c, m) in calls]
    if target:
        fields["targetGraphic"] = target
    return {"type": "Button", "fields": fields}


def comp(type_name, **fields):
    return {"type": type_name, "fields": fields}


def node(name, *components, children=(), active=True, scale=None, rotation=None, layer="UI"):
    o = {"name": name, "layer": layer}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = [scale, scale, scale] if isinstance(scale, (int, float)) else list(scale)
    if rotation is not None:
        o["rotation"] = list(rotation)
    o["components"] = [c for c in components if c]
    kids = [c for c in children if c]
    if kids:
        o["children"] = kids
    return o


def instance(template, name, **keys):
    o = {"template": template, "name": name}
    o.update(keys)
    return o


def template(root):
    t = {"kind": "template"}
    t.update(root)
    return t


def write(assets, path, tree):
    file = os.path.join(assets, path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")
