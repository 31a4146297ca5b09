#!/usr/bin/env python3
"""Writes the arena lobby and the main menu's arena button under assets/Prefabs/UI/Arena (see README.md
beside this file). The sprites come from tools/uiart (Canvas/Arena, Canvas/Shop, Canvas/Menu)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shopui"))
from ui import (GOLD, INK, MUTED, PANEL, WHITE, button, comp, image, label, node, rect, shadow,  # noqa: E402
                stretch, template, write)

ARENA = "Canvas/Arena/"
SHOP = "Canvas/Shop/"
FOLDER = "Prefabs/UI/Arena/"
ROOT = "."
BLUE_SIDE = "#2F6FD0"
RED_SIDE = "#C22F40"

# The three mode cards: toggle name, icon, localisation key of the caption, x.
MODES = [
    ("ModePvp", "ModeDuel", "arena_mode_duel", -228),
    ("ModeDunkTank", "ModeDunkTank", "arena_mode_dunk_tank", 0),
    ("ModeTargetRush", "ModeTargets", "arena_mode_target_rush", 228),
]


def call(method):
    return {"target": ROOT, "component": "ArenaUiController", "method": method}


def mode_card(name, icon, x):
    """A mode toggle: a white frame (the toggle's image, tinted red while chosen) round a dark card with the
    mode's icon and name, a check mark while it is on, and the lock that covers it below its requirement."""
    here = "SafeArea/Modes/" + name + "/"
    return node(
        name, rect((x, 0), (210, 250)),
        image("Canvas/Menu/Panel", WHITE, raycast=True, sliced=True), shadow((0, -8)),
        comp("Toggle", isOn=False, group="SafeArea/Modes", graphic=here + "Check", targetGraphic=here[:-1],
             onValueChanged=[call("ToggleOnChange")]),
        children=[
            node("Inner", stretch(7), image("Canvas/Menu/Panel", PANEL, sliced=True)),
            node("Glow", rect((0, 30), (180, 180)), image("Canvas/Menu/Glow", "#FFFFFF26")),
            node("Icon", rect((0, 28), (128, 128)), image(ARENA + icon)),
            node("Caption", rect((0, 22), (190, 50), (0.5, 0), pivot=(0.5, 0)), label("", 28, auto=True)),
            node("Check", rect((-18, -18), (56, 56), (1, 1), pivot=(1, 1)), image("Canvas/Menu/Check", GOLD)),
            node("Locked", stretch(7), image("Canvas/Menu/Panel", "#0B0D1AF5", raycast=True, sliced=True),
                 active=False, children=[
                     node("Lock", rect((0, 44), (84, 84)), image(ARENA + "Lock")),
                     node("Text", rect((0, -52), (190, 80)),
                          label("", 24, MUTED, auto=True, wrap=True, extra={"lineSpacing": 0.95})),
                 ]),
        ])


def boost_button(name, icon, method, x):
    return node(name, rect((x, 0), (300, 104)), active=False,
                *[image(SHOP + "ButtonViolet", sliced=True, raycast=True), shadow((0, -6)),
                  button([(ROOT, "ArenaUiController", method)])],
                children=[
                    node("Video", rect((-102, 2), (54, 40)), image("Canvas/EndLevel/Video")),
                    node("Icon", rect((-46, 2), (56, 56)), image(icon)),
                    node("Text", rect((54, 2), (150, 80)), label("", 34, auto=True)),
                ])


def gun_mount(name, y, turning, scale=0.32, facing=90):
    """A display gun's place: the gun's own units are metres, the place's scale of 600 makes them pixels.
    `facing` turns the gun about the vertical: 90 points it right, -90 left."""
    gun = node("Gun", rect((0, 0), (10, 10)), scale=600, rotation=(0, facing, 0))
    if turning:
        gun["components"].append(comp("Rotate", speed=1, eulerAngles=[0, 40, 0]))
    return node(name, rect((0, y), (10, 10)), scale=scale, children=[gun])


def lobby_content():
    modes = node("Modes", rect((0, -905), (700, 250), (0.5, 1), pivot=(0.5, 0.5)),
                 comp("ToggleGroup", allowSwitchOff=True),
                 children=[mode_card(n, icon, x) for (n, icon, _, x) in MODES])
    return node("SafeArea", stretch(), children=[
        node("Close", rect((82, -82), (100, 100), (0, 1)), image(SHOP + "Close", raycast=True),
             button([(ROOT, "ArenaUiController", "Close")])),
        node("Title", rect((290, -82), (280, 80), (0, 1)), label("", 50, auto=True)),
        node("RatingBox", rect((-24, -44), (250, 76), (1, 1), pivot=(1, 1)), children=[
            node("Bg", rect((18, 0), (214, 64)), image("Canvas/Menu/Pill", "#0E1124D9", sliced=True)),
            node("Cup", rect((-88, 0), (76, 76)), image("Canvas/EndLevel/Cup")),
            node("Score", rect((28, 2), (150, 60)), label("0", 40, GOLD, align="Right", auto=True)),
        ]),
        node("PlayerCard", rect((0, -160), (660, 150), (0.5, 1), pivot=(0.5, 1)),
             image("Canvas/Menu/Panel", "#0E1124B3", sliced=True), children=[
                 node("NameField", rect((0, -20), (600, 64), (0.5, 1), pivot=(0.5, 1)),
                      image("Canvas/Menu/Pill", "#262B4A", sliced=True, raycast=True),
                      comp("InputField", characterLimit=14, textComponent="SafeArea/PlayerCard/NameField/Text",
                           onEndEdit=[call("OnNameChange")]),
                      children=[
                          node("Text", rect((10, 0), (520, 56)), label("", 34, align="Left", auto=True)),
                          node("Pen", rect((-38, 0), (40, 40), (1, 0.5)), image(ARENA + "Pencil", "#FFFFFFB0")),
                      ]),
                 node("Globe", rect((-250, 36), (56, 56), (0.5, 0)), image(ARENA + "Globe")),
                 node("WorldRank", rect((30, 36), (480, 56), (0.5, 0)),
                      label("", 30, MUTED, align="Left", auto=True)),
             ]),
        node("Display", rect((0, -330), (600, 380), (0.5, 1), pivot=(0.5, 1)), children=[
            node("Rays", rect((0, -10), (640, 640)), image("Canvas/Menu/Shine", "#FFC83D40"),
                 comp("Rotate", speed=1, eulerAngles=[0, 0, -20])),
            node("Podium", rect((0, -140), (520, 150)), image(SHOP + "Podium", "#FF4D5E55")),
            gun_mount("Mount", 10, True),
        ]),
        node("ChooseMode", rect((0, -740), (600, 56), (0.5, 1)), label("", 34, MUTED, auto=True)),
        modes,
        node("Boosts", rect((0, 300), (700, 110), (0.5, 0)), children=[
            boost_button("RvHealthButton", "Canvas/EndLevel/Heart", "RewardedHealthButtonOnClick", -168),
            boost_button("RvAmmoButton", ARENA + "Ammo", "RewardedAmmoButtonOnClick", 168),
        ]),
        node("BattleButton", rect((0, 130), (440, 136), (0.5, 0)),
             *[image(SHOP + "ButtonGreen", sliced=True, raycast=True), shadow((0, -8)),
               button([(ROOT, "ArenaUiController", "BattleButtonOnClick")], interactable=False)],
             children=[
                 node("Swords", rect((-130, 4), (84, 84)), image(ARENA + "Swords")),
                 node("Text", rect((40, 4), (280, 90)), label("", 60, auto=True)),
             ]),
    ])


def side_panel(name, x, y_anchor, color, children):
    lo, hi = y_anchor
    return node(name, rect((x, 0), (0, 0), (0, lo), (1, hi)), image(None, color, raycast=True), children=[
        node("Stripes", stretch(), image(ARENA + "Stripes", "#FFFFFF")),
    ] + children)


def matchmaking():
    player_side = side_panel("LeftPanel", -720, (0.5, 1), BLUE_SIDE, [
        node("Glow", rect((0, 40), (560, 560)), image("Canvas/Menu/Glow", "#FFFFFF30")),
        gun_mount("PlayerPlace", 60, False, scale=0.42),
        node("Name", rect((0, 170), (620, 70), (0.5, 0)), label("", 48, auto=True)),
        node("Cup", rect((-60, 120), (52, 52), (0.5, 0)), image("Canvas/EndLevel/Cup")),
        node("Score", rect((54, 120), (160, 56), (0.5, 0)), label("", 40, GOLD, align="Left", auto=True)),
    ])
    enemy_side = side_panel("RightPanel", 720, (0, 0.5), RED_SIDE, [
        node("Searching", rect((0, 0), (620, 80)), label("", 40, auto=True)),
        node("HideParent", stretch(), active=False, children=[
            node("Glow", rect((0, -40), (560, 560)), image("Canvas/Menu/Glow", "#FFFFFF30")),
            gun_mount("EnemyPlace", -60, False, scale=0.42, facing=-90),
            node("Flag", rect((-250, -170), (88, 60), (0.5, 1)), image(None, WHITE)),
            node("Name", rect((40, -170), (480, 70), (0.5, 1)), label("", 48, align="Left", auto=True)),
            node("Cup", rect((-60, -240), (52, 52), (0.5, 1)), image("Canvas/EndLevel/Cup")),
            node("Score", rect((54, -240), (160, 56), (0.5, 1)), label("", 40, GOLD, align="Left", auto=True)),
        ]),
    ])
    rays = comp("ParticleSystem", playOnAwake=False, looping=True, duration=1, rateOverTime=70,
                shape="Circle", radius=40, startSpeedMin=500, startSpeedMax=950, startSizeMin=8, startSizeMax=18,
                startLifetimeMin=0.5, startLifetimeMax=0.9, startColor="#FFE27A", randomStartColor=True,
                startColor2="#FFFFFF", endSize=0.4, endAlpha=0, maxParticles=120)
    return node("MatchMaking", stretch(), children=[
        player_side,
        enemy_side,
        node("Rays", rect((0, 0), (10, 10)), rays),
        node("CenterBar", rect((0, 0), (0, 150), (0, 0.5), (1, 0.5)), image(None, "#0E1124"), scale=(0, 1, 1),
             children=[
                 node("EdgeTop", rect((0, 0), (0, 8), (0, 1), (1, 1), pivot=(0.5, 1)), image(None, GOLD)),
                 node("EdgeBottom", rect((0, 0), (0, 8), (0, 0), (1, 0), pivot=(0.5, 0)), image(None, GOLD)),
             ]),
        node("VsText", rect((0, 0), (680, 130)),
             label("VS", 92, GOLD, auto=True, outline=6, extra={"color": "#FFC83D00"})),
    ])


def lobby():
    mm = "MatchMaking/"
    fields = dict(
        modes="SafeArea/Modes",
        modePvp="SafeArea/Modes/ModePvp", modeDunkTank="SafeArea/Modes/ModeDunkTank",
        modeTargetRush="SafeArea/Modes/ModeTargetRush",
        toggles=["SafeArea/Modes/" + n for (n, *_) in MODES],
        findMatchButton="SafeArea/BattleButton",
        rvHealthButton="SafeArea/Boosts/RvHealthButton", rvAmmoButton="SafeArea/Boosts/RvAmmoButton",
        leftPanel=mm + "LeftPanel", rightPanel=mm + "RightPanel", centerBar=mm + "CenterBar",
        vsText=mm + "VsText", rays=[mm + "Rays"],
        mainWeaponPlace="SafeArea/Display/Mount/Gun",
        mmPlayerPlace=mm + "LeftPanel/PlayerPlace/Gun", mmEnemyPlace=mm + "RightPanel/HideParent/EnemyPlace/Gun",
        playerMainScore="SafeArea/RatingBox/Score", worldRank="SafeArea/PlayerCard/WorldRank",
        playerName=mm + "LeftPanel/Name", playerScore=mm + "LeftPanel/Score",
        enemyName=mm + "RightPanel/HideParent/Name", enemyScore=mm + "RightPanel/HideParent/Score",
        searchingOpponent=mm + "RightPanel/Searching", enemyFlag=mm + "RightPanel/HideParent/Flag",
        hideParent=mm + "RightPanel/HideParent", enterPlayerName="SafeArea/PlayerCard/NameField")
    keys = [("SafeArea/Title", "arena_title"), ("SafeArea/ChooseMode", "arena_choose_mode"),
            ("SafeArea/BattleButton/Text", "arena_battle"),
            ("SafeArea/Boosts/RvHealthButton/Text", "arena_extra_hp"),
            ("SafeArea/Boosts/RvAmmoButton/Text", "arena_extra_ammo"),
            (mm + "RightPanel/Searching", "arena_searching")]
    keys += [("SafeArea/Modes/%s/Caption" % n, key) for (n, _, key, _) in MODES]
    return template(node(
        "ArenaLobby", comp("Canvas", sortingOrder=20), comp("ArenaUiController", **fields),
        comp("LocalizationHelper", localizeObjects=[{"textUI": t, "key": k} for (t, k) in keys]),
        children=[
            node("Backdrop", stretch(), image(None, "#161A2E", raycast=True)),
            node("Glow", rect((0, -380), (900, 900), (0.5, 1)), image("Canvas/Menu/Shine", "#C22F4040")),
            lobby_content(),
            matchmaking(),
        ]))


def arena_button():
    """The main menu's entry to the lobby, on the left: the level it opens at above it and the lock alert
    beside it (both made visible by the screen manager)."""
    return template(node(
        "ArenaButton", rect((86, -150), (132, 132), (0, 0.5)),
        image("Canvas/Menu/Round", "#1B1E33C7", raycast=True), shadow((0, -6)), button(),
        comp("ArenaButtonController", unlockTextAbove="UnlockText", alertBg="Alert", alertArrow="Alert/Arrow",
             alertText="Alert/Text"),
        comp("LocalizationHelper", localizeObjects=[{"textUI": "Caption", "key": "menu_arena"}]),
        active=False,
        children=[
            node("Ring", rect((0, 0), (132, 132)), image("Canvas/Menu/Ring", "#FF4D5E80")),
            node("Icon", rect((0, 10), (88, 88)), image(ARENA + "ModeDuel")),
            node("Caption", rect((0, -44), (150, 40)), label("", 26, auto=True)),
            node("UnlockText", rect((0, 92), (150, 40)), label("", 28, GOLD, auto=True)),
            node("Alert", rect((96, 0), (300, 84), (1, 0.5), pivot=(0, 0.5)),
                 image("Canvas/Menu/Panel", "#0E1124F0", sliced=True), active=False, children=[
                     node("Arrow", rect((-10, 0), (34, 34), (0, 0.5)), image("Canvas/Menu/Arrow", "#0E1124F0"),
                          rotation=(0, 0, 90)),
                     node("Text", rect((0, 0), (270, 70)), label("", 28, auto=True)),
                 ]),
        ]))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", default="assets")
    args = parser.parse_args()
    write(args.assets, FOLDER + "ArenaLobby", lobby())
    write(args.assets, FOLDER + "ArenaButton", arena_button())
    print("lobby: wrote 2 templates under %s" % os.path.join(args.assets, FOLDER))
    return 0


if __name__ == "__main__":
    sys.exit(main())
