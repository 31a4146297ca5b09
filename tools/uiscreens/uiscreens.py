#!/usr/bin/env python3
"""Writes the templates of the small screens into the resource tree: the first-level tutorial, the
bonus-room offer, the settings screen, the message window, the name entry and the "feature unlocked"
pop-up of the main menu. Their sprites come from tools/uiart; the look follows the menu and the
end-level screen (dark ink panels, white bold type with an ink outline, green action buttons).

    tools/uiscreens/uiscreens.py [--assets DIR]    (default: assets)
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shopui"))

from ui import (GOLD, GREEN, INK, WHITE, button, comp, image, label, node, rect, shadow, stretch,  # noqa: E402
                template, write)

MUTED = "#C9CEE0"
SHADOW = shadow((0, -8))


# ---------------------------------------------------------------- building blocks beside the shared ones

def text(words, size=40, color=WHITE, align="Center", outline=5, auto=False, wrap=False, min_size=20):
    """The screens' type: bold, outlined in ink; autosized ones shrink to `min_size` at the least."""
    extra = {"fontSizeMin": min_size} if auto else None
    return label(words, size, color, align, outline=outline, auto=auto, wrap=wrap, extra=extra)


def call(method, target="."):
    return (target, "", method)


def localize(*pairs):
    return comp("LocalizationHelper", localizeObjects=[{"textUI": path, "key": key} for path, key in pairs])


def green_button(name, pos, size, caption, icon=None, calls=None):
    """A green action button with an optional icon left of its caption."""
    children = []
    if icon:
        children.append(node("Icon", rect((-size[0] / 2 + 62, 4), (64, 48)), image(icon)))
    caption_x = 30 if icon else 0
    children.append(node("Caption", rect((caption_x, 4), (size[0] - 60, size[1] - 20)), text(caption, 48, auto=True)))
    return node(name, rect(pos, size), image("Canvas/Menu/Button", GREEN, raycast=True, sliced=True), SHADOW,
                button(calls), children=children)


def part(name, components, children=(), **keys):
    """A UI object from its list of components and its children."""
    return node(name, *components, children=children, **keys)


def screen(name, components, children):
    return template(node(name, *components, children=children))


# ---------------------------------------------------------------- the first-level tutorial

def tutorial():
    # Two little scenes on a card at the bottom of the screen: left, the gun fires and its recoil throws
    # it over the block; right, the gun shoots an enemy. A finger taps in time under each.
    jump_scene = part("JumpScene", [rect((-160, 40), (300, 300))], [
        part("Floor", [rect((0, -70), (290, 6)), image(color="#FFFFFF30")]),
        part("Block", [rect((90, -32), (72, 72)), image("Canvas/Tutorial/Block", WHITE)]),
        # The gun's sprite is drawn large and shown at a third: its bullet is spawned at that scale.
        part("Pistol", [rect((-90, 30), (340, 340)), image("Canvas/WeaponIcons/PistolColored", WHITE)], [
            part("Bullet", [rect((160, 70), (150, 150)), image("Canvas/Tutorial/BulletLeft", "#FFFFFF00")],
                 rotation=(0, 0, 180)),
        ], scale=(0.32, 0.32, 1)),
        part("Glow", [rect((86, -137), (110, 110)), image("Canvas/Menu/Glow", "#FFE27A00")]),
        part("Finger", [rect((86, -150), (64, 84), pivot=(0.45, 0.85)), image("Canvas/Menu/Finger", WHITE)]),
    ])
    shoot_scene = part("ShootScene", [rect((160, 40), (300, 300))], [
        part("Floor", [rect((0, -70), (290, 6)), image(color="#FFFFFF30")]),
        part("Enemy", [rect((88, -67), (72, 120), pivot=(0.5, 0.0)), image("Canvas/Tutorial/Enemy", WHITE)]),
        part("ShootPistol", [rect((-70, 20), (340, 340)), image("Canvas/WeaponIcons/PistolColored", WHITE)], [
            part("Bullet", [rect((165, 70), (150, 150)), image("Canvas/Tutorial/BulletUp", "#FFFFFF00")],
                 rotation=(0, 0, -90)),
        ], scale=(0.32, 0.32, 1)),
        part("Glow", [rect((-44, -137), (110, 110)), image("Canvas/Menu/Glow", "#FFE27A00")]),
        part("Finger", [rect((-44, -150), (64, 84), pivot=(0.45, 0.85)), image("Canvas/Menu/Finger", WHITE)]),
    ])
    card = part("Card", [rect((0, 150), (680, 600), (0.5, 0), pivot=(0.5, 0)),
                         image("Canvas/Menu/Panel", "#1B1E33D9", sliced=True), SHADOW], [
        part("JumpCaption", [rect((-160, -50), (310, 60), (0.5, 1)), text("THE RECOIL MOVES YOU", 30, auto=True)]),
        part("ShootCaption", [rect((160, -50), (310, 60), (0.5, 1)), text("TAP TO SHOOT", 30, auto=True)]),
        part("Divider", [rect((0, 30), (4, 380)), image(color="#FFFFFF20")]),
        jump_scene,
        shoot_scene,
        part("Hint", [rect((0, 48), (600, 64), (0.5, 0)), text("TAP TO START", 44, GOLD, auto=True)]),
    ])
    # The whole screen but the settings button's corner is the overlay's control: a tap (after its first
    # second) closes it and starts the level, while the settings stay within reach.
    corner = (200, 220)
    catchers = [
        part("TapArea", [rect((0, -corner[1] / 2), (0, -corner[1]), (0, 0), (1, 1)),
                         image(color="#00000000", raycast=True), button([call("CloseTutorial")])]),
        part("TapAreaTop", [rect((corner[0] / 2, -corner[1] / 2), (-corner[0], corner[1]), (0, 1), (1, 1)),
                            image(color="#00000000", raycast=True), button([call("CloseTutorial")])]),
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
    return screen("Tutorial", root, catchers + [card])


# ---------------------------------------------------------------- the bonus-room offer

def pop_up_bonus():
    carousel = part("Carousel", [rect((0, 130), (150, 150)), {
        "type": "IconAnimationController", "fields": {
            "icon": "SafeArea/Card/Carousel/Icon",
            "availableIcons": ["Canvas/Menu/Coin", "Canvas/Menu/Chest", "Canvas/Menu/Star"]}}], [
        part("Icon", [rect((0, 0), (150, 150)), image("Canvas/Menu/Chest", WHITE)], scale=(0.56, 0.56, 1)),
    ])
    card = part("Card", [rect((0, 40), (640, 860)), image("Canvas/Menu/Panel", "#1B1E33F2", sliced=True), SHADOW], [
        part("Title", [rect((0, -80), (600, 90), (0.5, 1)), text("BONUS ROOM!", 64, GOLD, outline=6, auto=True)]),
        part("Shine", [rect((0, 130), (560, 560)), image("Canvas/Menu/Shine", "#FFE27A80"),
                       {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, -25]}}]),
        part("Portal", [rect((0, 130), (300, 300)), image("Canvas/Bonus/Portal", WHITE),
                        {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, 90]}}]),
        carousel,
        part("Text", [rect((0, -140), (560, 110)), text("A room full of coins is waiting behind the portal!",
                                                         34, MUTED, outline=0, wrap=True)]),
        green_button("EnterButton", (0, -260), (440, 130), "ENTER", icon="Canvas/EndLevel/Video"),
        part("TapHint", [rect((215, -315), (160, 160)), {"type": "TapTapController", "fields": {
            "text": "SafeArea/Card/TapHint/Text", "fingerImg": "SafeArea/Card/TapHint/Finger",
            "fingerFxImg": "SafeArea/Card/TapHint/Fx"}}], [
            part("Fx", [rect((-30, 50), (90, 90)), image("Canvas/Menu/Ring", "#FFFFFF00")]),
            part("Finger", [rect((0, 0), (84, 110), pivot=(0.45, 0.85)), image("Canvas/Menu/Finger", WHITE)],
                 rotation=(0, 0, -45)),
            part("Text", [rect((-10, -80), (160, 40)), text("", 26)]),
        ]),
        part("LoseItButton", [rect((0, -370), (300, 70)), image(color="#00000000", raycast=True), button()], [
            part("Caption", [rect((0, 0), (300, 70)), text("LOSE IT", 34, MUTED, outline=3)]),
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
    return screen("PopUpBonus", root, [
        part("Dim", [stretch(), image(color="#10121FD9", raycast=True)]),
        part("SafeArea", [stretch()], [card]),
    ])


# ---------------------------------------------------------------- the settings screen

def setting_row(name, y, icon, caption):
    """An icon, a caption and an on/off switch."""
    return part(name + "Row", [rect((0, y), (540, 110))], [
        part("Icon", [rect((-225, 0), (72, 72)), image(icon)]),
        part("Caption", [rect((-40, 0), (260, 70)), text(caption, 40, align="Left", outline=4, auto=True)]),
        part("Switch", [rect((180, 0), (170, 84)), image("Canvas/Settings/SwitchOn", WHITE, raycast=True, sliced=True),
                        button()], [
            part("State", [rect((0, 3), (150, 60)), text("ON", 38, outline=4)]),
        ]),
    ])


def settings_ui():
    card = part("Card", [rect((0, 0), (620, 980)), image("Canvas/Menu/Panel", "#1B1E33F5", sliced=True), SHADOW], [
        part("Title", [rect((0, -80), (560, 90), (0.5, 1)), text("SETTINGS", 64, outline=6, auto=True)]),
        setting_row("Music", 250, "Canvas/Settings/Music", "MUSIC"),
        setting_row("Sfx", 130, "Canvas/Settings/Sound", "SOUND"),
        setting_row("Haptic", 10, "Canvas/Settings/Vibration", "VIBRATION"),
        part("LanguageRow", [rect((0, -120), (540, 110))], [
            part("Icon", [rect((-225, 0), (72, 72)), image("Canvas/Settings/Language", WHITE)]),
            part("DropDown", [rect((45, 0), (400, 84)), image("Canvas/Menu/Pill", "#3A4063", raycast=True, sliced=True),
                              {"type": "Dropdown", "fields": {
                                  "captionText": "Card/LanguageRow/DropDown/Caption", "itemHeight": 84,
                                  "itemFontSize": 36, "listColor": [0.23, 0.25, 0.39, 0.98]}}], [
                part("Caption", [rect((-20, 2), (320, 64)), text("", 36, outline=0)]),
                part("Arrow", [rect((160, 0), (36, 36)), image("Canvas/Menu/Arrow", WHITE)], rotation=(0, 0, 180)),
            ]),
        ]),
        part("PrivacyButton", [rect((0, -250), (420, 80)), image(color="#00000000", raycast=True),
                               button([call("Privacy", ".")])], [
            part("Icon", [rect((-170, 0), (52, 52)), image("Canvas/Settings/Privacy", MUTED)]),
            part("Caption", [rect((30, 0), (340, 60)), text("PRIVACY POLICY", 32, MUTED, outline=3, auto=True)]),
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
    return screen("SettingsUI", root, [part("Dim", [stretch(-400), image(color="#10121FCC", raycast=True)]), card])


# ---------------------------------------------------------------- the message window

def pop_up_window():
    body = part("Body", [rect((0, 40), (600, 520)), image("Canvas/Menu/Panel", "#1B1E33F5", sliced=True), SHADOW], [
        part("Title", [rect((0, -80), (540, 90), (0.5, 1)), text("", 56, outline=6, auto=True)]),
        part("Text", [rect((0, 30), (520, 200)), text("", 34, MUTED, outline=0, wrap=True)]),
        part("Button", [rect((0, -170), (320, 110)), image("Canvas/Menu/Button", "#3DDC8400", raycast=True, sliced=True),
                        button([call("Close")])], [
            part("Caption", [rect((0, 4), (280, 80)), text("", 46, "#FFFFFF00", auto=True)]),
        ]),
    ], scale=(0, 0, 1))
    root = [
        stretch(),
        {"type": "PopUpWindowController", "fields": {
            "title": "Body/Title", "text": "Body/Text", "buttonText": "Body/Button/Caption",
            "doScaleTransform": "Body", "buttonImage": "Body/Button", "bgDim": "Dim"}},
    ]
    return screen("PopUpWindow", root, [part("Dim", [stretch(), image(color="#10121F00", raycast=True)]), body])


# ---------------------------------------------------------------- the name entry

def enter_name():
    # A white pill just above the first level's tutorial card and below the gun, its placeholder saying
    # what it is for.
    field = part("Input", [rect((0, 0), (460, 84)), image("Canvas/Menu/Pill", "#FFFFFF", raycast=True, sliced=True),
                           shadow((0, -6)),
                           {"type": "InputField", "fields": {
                               "characterLimit": 16, "textComponent": "Input/Text",
                               "placeholder": "Input/Placeholder", "caretColor": INK}}], [
        part("Placeholder", [rect((0, 0), (400, 64)), text("YOUR NAME", 34, "#9EA5C0", outline=0)]),
        part("Text", [rect((0, 0), (400, 64)), text("", 36, INK, outline=0)]),
    ])
    root = [rect((0, 800), (460, 84), (0.5, 0)), localize(("Input/Placeholder", "enter_name_text"))]
    return screen("EnterName", root, [field])


# ---------------------------------------------------------------- the "feature unlocked" pop-up

def unlock_panel():
    # The menu entry an announcement reveals is drawn above the pop-up (the upgrade cards along the
    # bottom, the shops' buttons down the right edge, the arena's on the left), so the words go above
    # the picture and the hint just below it, clear of all three on short screens too.
    def emoji(name, sprite):
        # The picture bounces in with its shine behind it and the hint below.
        return part(name, [rect((0, 40), (260, 260))], [
            part("Shine", [rect((0, 0), (620, 620)), image("Canvas/Menu/Shine", "#FFE27A70"),
                           {"type": "Rotate", "fields": {"speed": 1, "eulerAngles": [0, 0, -25]}}]),
            part("Face", [rect((0, 0), (260, 260)), image(sprite)]),
            part("Hint", [rect((0, -210), (600, 60)), text("TAP TO CONTINUE", 32, MUTED, outline=3)]),
        ], active=False)

    def arrow(name, pos, anchor, angle):
        return part(name, [rect(pos, (96, 96), anchor), image("Canvas/Menu/Arrow", GOLD)], active=False,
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
        part("DimBg", [stretch(-400), image(color="#10121F00", raycast=True), button([call("ClosePanel")])]),
        emoji("Emoji0", "Canvas/Unlock/Upgrades"),
        emoji("Emoji1", "Canvas/Unlock/StarStruck"),
        part("Text", [rect((0, 330), (660, 220)), text("", 54, outline=6, wrap=True, auto=True, min_size=28)]),
        # The arrows point at the menu entries they announce: the weapon shop's button on the right edge,
        # the upgrade cards along the bottom.
        arrow("ArrowForShop", (-190, 20), (1, 0.5), -90),
        arrow("ArrowForUpgrades", (0, 420), (0.5, 0), 180),
    ]
    return screen("UnlockPanel", root, children)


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
    for name, build in SCREENS.items():
        write(args.assets, "Prefabs/UI/" + name, build())


if __name__ == "__main__":
    main()
