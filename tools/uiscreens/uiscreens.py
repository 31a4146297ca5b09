#!/usr/bin/env python3
"""Writes the templates of the small screens into the resource tree: the first-level tutorial, the
bonus-room offer, the settings screen, the message window, the name entry and the "feature unlocked"
pop-up of the main menu. Their sprites come from tools/uiart; the look follows the menu and the
end-level screen (dark ink panels, white bold type with an ink outline, green action buttons).

    tools/uiscreens/uiscreens.py [--assets DIR]    (default: assets)
"""
import argparse
import json
import os

INK = "#1B1E33"
DIM = "#10121F"
GREEN = "#3DDC84"
GOLD = "#FFC83D"
WHITE = "#FFFFFF"
MUTED = "#C9CEE0"
BOLD = "DejaVu Sans:bold"
SHADOW = {"type": "DropShadow", "fields": {"effectDistance": [0, -8], "effectColor": [0.105, 0.118, 0.2, 0.45]}}


# ---------------------------------------------------------------- building blocks

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    """Fills the parent; a negative inset reaches past its edges."""
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def node(name, components, children=None, active=True, scale=None, rotation=None):
    n = {"name": name, "layer": "UI", "components": components}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else list(scale)
    if rotation is not None:
        n["rotation"] = list(rotation)
    if children:
        n["children"] = children
    return n


def image(color=WHITE, sprite=None, raycast=False, sliced=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    return {"type": "UIImage", "fields": fields}


def label(text, size=40, color=WHITE, align="Center", outline=5, auto=False, wrap=False, min_size=20):
    fields = {"text": text, "fontSize": size, "color": color, "alignment": align, "font": BOLD,
              "wordWrap": wrap, "richText": True}
    if outline:
        fields["outlineWidth"] = outline
        fields["outlineColor"] = INK
    if auto:
        fields.update({"autoSize": True, "fontSizeMin": min_size, "fontSizeMax": size})
    return {"type": "Label", "fields": fields}


def button(calls=None, target=None):
    fields = {"interactable": True}
    if calls:
        fields["onClick"] = calls
    if target:
        fields["targetGraphic"] = target
    return {"type": "Button", "fields": fields}


def call(method, target="."):
    return {"target": target, "component": "", "method": method}


def localize(*pairs):
    return {"type": "LocalizationHelper",
            "fields": {"localizeObjects": [{"textUI": path, "key": key} for path, key in pairs]}}


def green_button(name, pos, size, caption_key_text, icon=None, calls=None):
    """A green action button with an optional icon left of its caption."""
    children = []
    if icon:
        children.append(node("Icon", [rect((-size[0] / 2 + 62, 4), (64, 48)), image(WHITE, icon)]))
    caption_x = 30 if icon else 0
    children.append(node("Caption", [rect((caption_x, 4), (size[0] - 60, size[1] - 20)),
                                     label(caption_key_text, 48, auto=True)]))
    return node(name, [rect(pos, size), image(GREEN, "Canvas/Menu/Button", raycast=True, sliced=True),
                       SHADOW, button(calls)], children)


def template(name, components, children):
    return {"kind": "template", "name": name, "layer": "UI", "components": components, "children": children}


# ---------------------------------------------------------------- the first-level tutorial

def tutorial():
    # Two little scenes on a card at the bottom of the screen: left, the gun fires and its recoil throws
    # it over the block; right, the gun shoots an enemy. A finger taps in time under each.
    jump_scene = node("JumpScene", [rect((-160, 40), (300, 300))], [
        node("Floor", [rect((0, -70), (290, 6)), image("#FFFFFF30")]),
        node("Block", [rect((90, -32), (72, 72)), image(WHITE, "Canvas/Tutorial/Block")]),
        # The gun's sprite is drawn large and shown at a third: its bullet is spawned at that scale.
        node("Pistol", [rect((-90, 30), (340, 340)), image(WHITE, "Canvas/WeaponIcons/PistolColored")], [
            node("Bullet", [rect((160, 70), (150, 150)), image("#FFFFFF00", "Canvas/Tutorial/BulletLeft")],
                 rotation=(0, 0, 180)),
        ], scale=(0.32, 0.32, 1)),
        node("Glow", [rect((86, -137), (110, 110)), image("#FFE27A00", "Canvas/Menu/Glow")]),
        node("Finger", [rect((86, -150), (64, 84), pivot=(0.45, 0.85)), image(WHITE, "Canvas/Menu/Finger")]),
    ])
    shoot_scene = node("ShootScene", [rect((160, 40), (300, 300))], [
        node("Floor", [rect((0, -70), (290, 6)), image("#FFFFFF30")]),
        node("Enemy", [rect((88, -67), (72, 120), pivot=(0.5, 0.0)), image(WHITE, "Canvas/Tutorial/Enemy")]),
        node("ShootPistol", [rect((-70, 20), (340, 340)), image(WHITE, "Canvas/WeaponIcons/PistolColored")], [
            node("Bullet", [rect((165, 70), (150, 150)), image("#FFFFFF00", "Canvas/Tutorial/BulletUp")],
                 rotation=(0, 0, -90)),
        ], scale=(0.32, 0.32, 1)),
        node("Glow", [rect((-44, -137), (110, 110)), image("#FFE27A00", "Canvas/Menu/Glow")]),
        node("Finger", [rect((-44, -150), (64, 84), pivot=(0.45, 0.85)), image(WHITE, "Canvas/Menu/Finger")]),
    ])
    card = node("Card", [rect((0, 150), (680, 600), (0.5, 0), pivot=(0.5, 0)),
                         image("#1B1E33D9", "Canvas/Menu/Panel", sliced=True), SHADOW], [
        node("JumpCaption", [rect((-160, -50), (310, 60), (0.5, 1)), label("THE RECOIL MOVES YOU", 30, auto=True)]),
        node("ShootCaption", [rect((160, -50), (310, 60), (0.5, 1)), label("TAP TO SHOOT", 30, auto=True)]),
        node("Divider", [rect((0, 30), (4, 380)), image("#FFFFFF20")]),
        jump_scene,
        shoot_scene,
        node("Hint", [rect((0, 48), (600, 64), (0.5, 0)), label("TAP TO START", 44, GOLD, auto=True)]),
    ])
    # The whole screen but the settings button's corner is the overlay's control: a tap (after its first
    # second) closes it and starts the level, while the settings stay within reach.
    corner = (200, 220)
    catchers = [
        node("TapArea", [rect((0, -corner[1] / 2), (0, -corner[1]), (0, 0), (1, 1)),
                         image("#00000000", raycast=True), button([call("CloseTutorial")])]),
        node("TapAreaTop", [rect((corner[0] / 2, -corner[1] / 2), (-corner[0], corner[1]), (0, 1), (1, 1)),
                            image("#00000000", raycast=True), button([call("CloseTutorial")])]),
    ]
    root = [
        stretch(),
        {"type": "AnimatedTutorialController", "fields": {
            "pistol": "Card/JumpScene/Pistol", "block": "Card/JumpScene/Block",
            "finger": "Card/JumpScene/Finger", "glow": "Card/JumpScene/Glow",
            "shootpistol": "Card/ShootScene/ShootPistol", "shootenemy": "Card/ShootScene/Enemy",
            "shootfinger": "Card/ShootScene/Finger", "shootglow": "Card/ShootScene/Glow",
            "startLevelOnClose": True}},
        localize(("Card/JumpCaption", "tutorial_jump_text"), ("Card/ShootCaption", "tutorial_shoot_text"),
                 ("Card/Hint", "tap_to_start")),
    ]
    return template("Tutorial", root, catchers + [card])


# ---------------------------------------------------------------- the bonus-room offer

def pop_up_bonus():
    carousel = node("Carousel", [rect((0, 130), (150, 150)), {
        "type": "IconAnimationController", "fields": {
            "icon": "SafeArea/Card/Carousel/Icon",
            "availableIcons": ["Canvas/Menu/Coin", "Canvas/Menu/Chest", "Canvas/Menu/Star"]}}], [
        node("Icon", [rect((0, 0), (150, 150)), image(WHITE, "Canvas/Menu/Chest")], scale=0.56),
    ])
    card = node("Card", [rect((0, 40), (640, 860)), image("#1B1E33F2", "Canvas/Menu/Panel", sliced=True), SHADOW], [
        node("Title", [rect((0, -80), (600, 90), (0.5, 1)), label("BONUS ROOM!", 64, GOLD, outline=6, auto=True)]),
        node("Shine", [rect((0, 130), (560, 560)), image("#FFE27A80", "Canvas/Menu/Shine"),
                       {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, -25]}}]),
        node("Portal", [rect((0, 130), (300, 300)), image(WHITE, "Canvas/Bonus/Portal"),
                        {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, 90]}}]),
        carousel,
        node("Text", [rect((0, -140), (560, 110)), label("A room full of coins is waiting behind the portal!",
                                                         34, MUTED, outline=0, wrap=True)]),
        green_button("EnterButton", (0, -260), (440, 130), "ENTER", icon="Canvas/EndLevel/Video"),
        node("TapHint", [rect((215, -315), (160, 160)), {"type": "TapTapController", "fields": {
            "text": "SafeArea/Card/TapHint/Text", "fingerImg": "SafeArea/Card/TapHint/Finger",
            "fingerFxImg": "SafeArea/Card/TapHint/Fx"}}], [
            node("Fx", [rect((-30, 50), (90, 90)), image("#FFFFFF00", "Canvas/Menu/Ring")]),
            node("Finger", [rect((0, 0), (84, 110), pivot=(0.45, 0.85)), image(WHITE, "Canvas/Menu/Finger")],
                 rotation=(0, 0, -45)),
            node("Text", [rect((-10, -80), (160, 40)), label("", 26)]),
        ]),
        node("LoseItButton", [rect((0, -370), (300, 70)), image("#00000000", raycast=True), button()], [
            node("Caption", [rect((0, 0), (300, 70)), label("LOSE IT", 34, MUTED, outline=3)]),
        ]),
    ])
    root = [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "UISafeArea"},
        {"type": "BonusPopupController", "fields": {
            "buttonLoseIt": "SafeArea/Card/LoseItButton", "buttonEnter": "SafeArea/Card/EnterButton"}},
        localize(("SafeArea/Card/Title", "bonus_room_title"), ("SafeArea/Card/Text", "bonus_room_desc"),
                 ("SafeArea/Card/EnterButton/Caption", "enter_text"),
                 ("SafeArea/Card/LoseItButton/Caption", "lose_it_text")),
    ]
    return template("PopUpBonus", root, [
        node("Dim", [stretch(), image("#10121FD9", raycast=True)]),
        node("SafeArea", [stretch()], [card]),
    ])


# ---------------------------------------------------------------- the settings screen

def setting_row(name, y, icon, caption):
    """An icon, a caption and an on/off switch."""
    return node(name + "Row", [rect((0, y), (540, 110))], [
        node("Icon", [rect((-225, 0), (72, 72)), image(WHITE, icon)]),
        node("Caption", [rect((-40, 0), (260, 70)), label(caption, 40, align="Left", outline=4, auto=True)]),
        node("Switch", [rect((180, 0), (170, 84)), image(WHITE, "Canvas/Settings/SwitchOn", raycast=True, sliced=True),
                        button()], [
            node("State", [rect((0, 3), (150, 60)), label("ON", 38, outline=4)]),
        ]),
    ])


def settings_ui():
    card = node("Card", [rect((0, 0), (620, 980)), image("#1B1E33F5", "Canvas/Menu/Panel", sliced=True), SHADOW], [
        node("Title", [rect((0, -80), (560, 90), (0.5, 1)), label("SETTINGS", 64, outline=6, auto=True)]),
        setting_row("Music", 250, "Canvas/Settings/Music", "MUSIC"),
        setting_row("Sfx", 130, "Canvas/Settings/Sound", "SOUND"),
        setting_row("Haptic", 10, "Canvas/Settings/Vibration", "VIBRATION"),
        node("LanguageRow", [rect((0, -120), (540, 110))], [
            node("Icon", [rect((-225, 0), (72, 72)), image(WHITE, "Canvas/Settings/Language")]),
            node("DropDown", [rect((45, 0), (400, 84)), image("#3A4063", "Canvas/Menu/Pill", raycast=True, sliced=True),
                              {"type": "Dropdown", "fields": {
                                  "captionText": "Card/LanguageRow/DropDown/Caption", "itemHeight": 84,
                                  "itemFontSize": 36, "listColor": [0.23, 0.25, 0.39, 0.98]}}], [
                node("Caption", [rect((-20, 2), (320, 64)), label("", 36, outline=0)]),
                node("Arrow", [rect((160, 0), (36, 36)), image(WHITE, "Canvas/Menu/Arrow")], rotation=(0, 0, 180)),
            ]),
        ]),
        node("PrivacyButton", [rect((0, -250), (420, 80)), image("#00000000", raycast=True),
                               button([call("Privacy", ".")])], [
            node("Icon", [rect((-170, 0), (52, 52)), image(MUTED, "Canvas/Settings/Privacy")]),
            node("Caption", [rect((30, 0), (340, 60)), label("PRIVACY POLICY", 32, MUTED, outline=3, auto=True)]),
        ]),
        green_button("DoneButton", (0, -380), (380, 120), "DONE"),
    ])
    fields = {
        "availableLanguages": [{"langName": "English"}, {"langName": "简体中文"}],
        "dropDown": "Card/LanguageRow/DropDown",
        "onButtonSprite": "Canvas/Settings/SwitchOn", "offButtonSprite": "Canvas/Settings/SwitchOff",
        "onColor": WHITE, "offColor": "#6B7290",
        "titleText": "Card/Title", "musicText": "Card/MusicRow/Caption", "sfxText": "Card/SfxRow/Caption",
        "hapticText": "Card/HapticRow/Caption", "privacyPolicyText": "Card/PrivacyButton/Caption",
        "doneButtonText": "Card/DoneButton/Caption",
        "musicButtonText": "Card/MusicRow/Switch/State", "sfxButtonText": "Card/SfxRow/Switch/State",
        "hapticButtonText": "Card/HapticRow/Switch/State",
        "musicButton": "Card/MusicRow/Switch", "sfxButton": "Card/SfxRow/Switch",
        "hapticButton": "Card/HapticRow/Switch", "doneButton": "Card/DoneButton",
        "musicIcon": "Card/MusicRow/Icon", "sfxIcon": "Card/SfxRow/Icon", "hapticIcon": "Card/HapticRow/Icon",
    }
    root = [
        stretch(),
        {"type": "SettingsController", "fields": fields},
        localize(("Card/Title", "settings_title"), ("Card/MusicRow/Caption", "music_text"),
                 ("Card/SfxRow/Caption", "sound_text"), ("Card/HapticRow/Caption", "haptic_text"),
                 ("Card/PrivacyButton/Caption", "privacy_text"), ("Card/DoneButton/Caption", "done_button_text")),
    ]
    # The dim reaches past the safe area's edges and takes every tap meant for the menu behind.
    return template("SettingsUI", root, [node("Dim", [stretch(-400), image("#10121FCC", raycast=True)]), card])


# ---------------------------------------------------------------- the message window

def pop_up_window():
    body = node("Body", [rect((0, 40), (600, 520)), image("#1B1E33F5", "Canvas/Menu/Panel", sliced=True), SHADOW], [
        node("Title", [rect((0, -80), (540, 90), (0.5, 1)), label("", 56, outline=6, auto=True)]),
        node("Text", [rect((0, 30), (520, 200)), label("", 34, MUTED, outline=0, wrap=True)]),
        node("Button", [rect((0, -170), (320, 110)), image("#3DDC8400", "Canvas/Menu/Button", raycast=True, sliced=True),
                        button([call("Close")])], [
            node("Caption", [rect((0, 4), (280, 80)), label("", 46, "#FFFFFF00", auto=True)]),
        ]),
    ], scale=0)
    root = [
        stretch(),
        {"type": "PopUpWindowController", "fields": {
            "title": "Body/Title", "text": "Body/Text", "buttonText": "Body/Button/Caption",
            "doScaleTransform": "Body", "buttonImage": "Body/Button", "bgDim": "Dim"}},
    ]
    return template("PopUpWindow", root, [node("Dim", [stretch(), image("#10121F00", raycast=True)]), body])


# ---------------------------------------------------------------- the name entry

def enter_name():
    field = node("Input", [rect((0, -20), (460, 84)), image("#FFFFFF", "Canvas/Menu/Pill", raycast=True, sliced=True),
                           {"type": "InputField", "fields": {
                               "characterLimit": 16, "textComponent": "Input/Text",
                               "placeholder": "Input/Placeholder", "caretColor": INK}}], [
        node("Placeholder", [rect((0, 0), (400, 64)), label("YOUR NAME", 34, "#9EA5C0", outline=0)]),
        node("Text", [rect((0, 0), (400, 64)), label("", 36, INK, outline=0)]),
    ])
    root = [rect((0, 430), (520, 160), (0.5, 0)), localize(("Caption", "enter_name_text"))]
    return template("EnterName", root, [
        node("Caption", [rect((0, 50), (460, 50)), label("YOUR NAME", 30, MUTED, outline=3)]),
        field,
    ])


# ---------------------------------------------------------------- the "feature unlocked" pop-up

def unlock_panel():
    def emoji(name, sprite):
        # The picture bounces in with its shine behind it and the hint below.
        return node(name, [rect((0, 170), (260, 260))], [
            node("Shine", [rect((0, 0), (620, 620)), image("#FFE27A70", "Canvas/Menu/Shine"),
                           {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, -25]}}]),
            node("Face", [rect((0, 0), (260, 260)), image(WHITE, sprite)]),
            node("Hint", [rect((0, -470), (600, 60)), label("TAP TO CONTINUE", 32, MUTED, outline=3)]),
        ], active=False)

    def arrow(name, pos, angle):
        return node(name, [rect(pos, (96, 96)), image(GOLD, "Canvas/Menu/Arrow")], active=False,
                    rotation=(0, 0, angle))

    root = [
        stretch(),
        {"type": "UnlockPanelController", "fields": {
            "emojis": ["Emoji0", "Emoji1"], "text": "Text", "dimBg": "DimBg",
            "arrowForShop": "ArrowForShop", "arrowForUpgrades": "ArrowForUpgrades"}},
        localize(("Emoji0/Hint", "tap_to_continue"), ("Emoji1/Hint", "tap_to_continue")),
    ]
    children = [
        # Past the safe area, so the notch's strip darkens too; a tap on it closes the pop-up.
        node("DimBg", [stretch(-400), image("#10121F00", raycast=True), button([call("ClosePanel")])]),
        emoji("Emoji0", "Canvas/Unlock/Upgrades"),
        emoji("Emoji1", "Canvas/Unlock/StarStruck"),
        node("Text", [rect((0, -110), (660, 220)), label("", 54, outline=6, wrap=True, auto=True, min_size=28)]),
        # The arrows point at the menu entries they announce (the shop's on the right, the upgrades below).
        arrow("ArrowForShop", (250, 330), -90),
        arrow("ArrowForUpgrades", (0, -420), 180),
    ]
    return template("UnlockPanel", root, children)


SCREENS = {
    "Tutorial": tutorial,
    "PopUpBonus": pop_up_bonus,
    "SettingsUI": settings_ui,
    "PopUpWindow": pop_up_window,
    "EnterName": enter_name,
    "UnlockPanel": unlock_panel,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default="assets")
    args = parser.parse_args()
    folder = os.path.join(args.assets, "Prefabs", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, build in SCREENS.items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(build(), out, indent=1, ensure_ascii=False)
            out.write("\n")


if __name__ == "__main__":
    main()
