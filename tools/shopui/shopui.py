#!/usr/bin/env python3
"""shopui: writes the templates of the shops, the upgrades panel, the menu entries that open them and the
prize wheel under assets/Prefabs/UI/Shop. The sprites come from tools/uiart (Canvas/Shop, Canvas/Wheel).

    python3 tools/shopui/shopui.py [--assets DIR]      (default: assets)

The output is committed; run it again after changing a layout here."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui import (BOLD, GOLD, INK, MUTED, PANEL, WHITE, button, comp, image, instance, label, node, rect,  # noqa: E402
                shadow, stretch, template, write)

SHOP = "Canvas/Shop/"
FOLDER = "Prefabs/UI/Shop/"


# ---------------------------------------------------------------- the upgrades panel of the main menu

UPGRADES = [
    # name, UpgradeType, title key, icon, x
    ("Damage", "Damage", "upgrade_damage", "IconDamage", -232),
    ("Ammo", "MaxAmmo", "upgrade_ammo", "IconAmmo", 0),
    ("Reload", "Reload", "upgrade_reload", "IconReload", 232),
    ("Health", "HP", "upgrade_hp", "IconHP", 232),
]


def upgrade_card(name, upgrade_type, icon, x, root):
    """One UpgradeButton: a white frame (the flashing bgColor) around a dark card, with the title, the icon
    and its arrow, the value, the level and the price button, and the pop text above."""
    here = root + name + "/"
    return node(
        name,
        rect((x, 0), (216, 286), (0.5, 0), pivot=(0.5, 0)),
        image("Canvas/Menu/Panel", WHITE, raycast=True, sliced=True),
        shadow((0, -8)),
        button(),
        comp("UpgradeButton",
             activeSprite=SHOP + "ButtonGreen", disabledSprite=SHOP + "ButtonGrey",
             rewardedSprite=SHOP + "ButtonViolet",
             upgradeText=here + "Title", priceText=here + "PriceButton/Price", levelText=here + "Level",
             popText=here + "PopText", progressText=here + "Progress", bgColor=here[:-1],
             arrow=here + "Arrow", upgradeType=upgrade_type, rewardedVisuals=here + "PriceButton/Rewarded"),
        children=[
            node("Inner", stretch(6), image("Canvas/Menu/Panel", PANEL, sliced=True)),
            node("Title", rect((0, -30), (200, 44), (0.5, 1)), label("", 28, auto=True)),
            node("Glow", rect((0, 62), (150, 150), (0.5, 0.5)), image("Canvas/Menu/Glow", "#FFFFFF30")),
            node("Icon", rect((0, 60), (96, 96)), image(SHOP + icon)),
            node("Arrow", rect((50, 34), (40, 40)), image(SHOP + "UpArrow")),
            node("Progress", rect((0, 0), (200, 44)), label("", 34, GOLD)),
            node("Level", rect((0, -36), (200, 34)), label("", 22, MUTED, outline=0)),
            node("PriceButton", rect((0, 12), (192, 74), (0.5, 0), pivot=(0.5, 0)),
                 image(SHOP + "ButtonGreen", WHITE, sliced=True),
                 children=[
                     node("Price", rect((0, 3), (180, 60)), label("", 34, auto=True)),
                     node("Rewarded", rect((0, 3), (180, 60)), active=False, children=[
                         node("Video", rect((-46, 0), (50, 38)), image("Canvas/EndLevel/Video")),
                         node("Free", rect((22, 0), (110, 50)), label("", 30, auto=True)),
                     ]),
                 ]),
            node("PopText", rect((0, 60), (320, 60), (0.5, 1), pivot=(0.5, 0)),
                 label("", 36, extra={"color": "#FFFFFF00"})),
        ])


def upgrade_cards(prefix):
    cards = [upgrade_card(n, t, icon, x, prefix + "Cards/") for (n, t, _, icon, x) in UPGRADES]
    keys = [{"textUI": prefix + "Cards/%s/Title" % n, "key": key} for (n, _, key, _, _) in UPGRADES]
    keys += [{"textUI": prefix + "Cards/%s/PriceButton/Rewarded/Free" % n, "key": "free_text"}
             for (n, *_) in UPGRADES]
    controller = comp("WeaponUpgradesController", damageUpgradeButton=prefix + "Cards/Damage",
                      ammoUpgradeButton=prefix + "Cards/Ammo", reloadUpgradeButton=prefix + "Cards/Reload",
                      hpUpgradeButton=prefix + "Cards/Health")
    return cards, keys, controller


def upgrades_panel():
    cards, keys, controller = upgrade_cards("")
    return template(node(
        "UpgradesPanel", stretch(), controller, comp("LocalizationHelper", localizeObjects=keys),
        active=False,
        # The first child is what the banner offset moves (GUIManager::UpdateBannerOffsets).
        children=[node("Cards", rect((0, 60), (700, 300), (0.5, 0), pivot=(0.5, 0)), children=cards)]))


def close_button(method, pos=(-70, -70)):
    return node("Close", rect(pos, (100, 100), (1, 1)), image(SHOP + "Close", raycast=True),
                button([(".", "", method)]))


def upgrades_window():
    """The window form of the panel (GUIManager::OpenWeaponUpgrades): the same cards over a dim screen."""
    cards, keys, controller = upgrade_cards("Body/")
    keys.append({"textUI": "Body/Title", "key": "upgrades_title"})
    return template(node(
        "WeaponUpgradesWindow", stretch(), controller, comp("LocalizationHelper", localizeObjects=keys),
        children=[
            node("Dim", stretch(), image(None, "#0B0D1AC0", raycast=True)),
            node("Body", rect((0, 0), (720, 560)), children=[
                node("Title", rect((0, -40), (600, 80), (0.5, 1)), label("", 56, auto=True)),
                node("Cards", rect((0, 40), (700, 300), (0.5, 0), pivot=(0.5, 0)), children=cards),
            ]),
            close_button("CloseUpgradesPanel"),
        ]))


# ---------------------------------------------------------------- the menu entries of the shops and the wheel

def menu_button(name, icon, key, y, active=False, extra_children=(), calls=None):
    return node(
        name,
        rect((-86, y), (132, 132), (1, 0.5)),
        image("Canvas/Menu/Round", "#1B1E33C7", raycast=True),
        shadow((0, -6)),
        button(calls),
        active=active,
        children=[
            node("Ring", rect((0, 0), (132, 132)), image("Canvas/Menu/Ring", "#FFFFFF40")),
            node("Icon", rect((0, 10), (84, 84)), image(SHOP + icon)),
            node("Caption", rect((0, -44), (150, 40)), label("", 26, auto=True)),
        ] + list(extra_children))


def menu_buttons():
    badge = node("Badge", rect((48, 48), (48, 48)), image(SHOP + "Badge"), active=False)
    return template(node(
        "MenuButtons", stretch(),
        comp("LocalizationHelper", localizeObjects=[
            {"textUI": "WheelButton/Caption", "key": "menu_wheel"},
            {"textUI": "GunShopButton/Caption", "key": "menu_guns"}]),
        children=[
            menu_button("WheelButton", "IconWheel", "menu_wheel", 190, extra_children=[badge]),
            menu_button("GunShopButton", "IconGuns", "menu_guns", 20),
        ]))


def skin_shop_button():
    """The skin shop's entry, made by ShopManager under the main canvas (its click is bound in code)."""
    b = menu_button("SkinShopButton", "IconSkins", "menu_skins", -150, active=True)
    b["components"].append(comp("LocalizationHelper", localizeObjects=[{"textUI": "Caption", "key": "menu_skins"}]))
    return template(b)


# ---------------------------------------------------------------- pieces the full-screen shops share

def screen_root(name, components, children, sorting=20):
    """A full-screen modal screen: its own canvas over the (switched off) main canvas, a backdrop that
    takes every tap, and the content in a safe-area rectangle."""
    return node(name, comp("Canvas", sortingOrder=sorting), *components, children=[
        node("Backdrop", stretch(), image(None, "#161A2E", raycast=True)),
        node("Glow", rect((0, -380), (900, 900), (0.5, 1)), image("Canvas/Menu/Shine", "#5A63904D")),
    ] + children)


def screen_header():
    """The top of a shop screen: its title, the close button in the corner and the coin box."""
    return [title(""),
            node("Close", rect((82, -82), (100, 100), (0, 1)), image(SHOP + "Close", raycast=True),
                 button([(".", "", "Close")])),
            coin_box()]


def coin_box():
    """The balance in the top-right corner; its icon is also where the coin bursts fly."""
    return node("CoinBox", rect((-24, -44), (250, 76), (1, 1), pivot=(1, 1)), children=[
        node("Bg", rect((18, 0), (214, 64)), image("Canvas/Menu/Pill", "#0E1124D9", sliced=True)),
        node("Coin", rect((-88, 0), (76, 76)), image("Canvas/Menu/Coin")),
        node("CoinText", rect((28, 2), (150, 60)), label("0", 40, align="Right", auto=True)),
    ])


def title(key_text):
    """The screen's name in the header, between the close button and the balance."""
    return node("Title", rect((290, -82), (280, 80), (0, 1)), label(key_text, 50, auto=True))


def display(y):
    """The podium and the turning display weapon (a child of Gun, made in code), with its confetti."""
    confetti = comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.5,
                    bursts=[{"time": 0, "count": 90}], rateOverTime=0, shape="Cone", angle=40, radius=60,
                    startSpeedMin=700, startSpeedMax=1300, startSizeMin=14, startSizeMax=26,
                    startLifetimeMin=1.2, startLifetimeMax=1.8, startColor="#FF4D7F", randomStartColor=True,
                    startColor2="#3DDCFF", gravityModifier=160, drag=0.6, endSize=0.6, endAlpha=0)
    return node("Display", rect((0, y), (600, 420), (0.5, 1), pivot=(0.5, 1)), children=[
        node("Podium", rect((0, -150), (520, 150)), image(SHOP + "Podium", "#5CE0D366")),
        # The gun's own units are metres; the display's scale of 600 makes them canvas pixels.
        node("Mount", rect((0, 10), (10, 10)), scale=0.32, children=[
            node("Gun", rect((0, 0), (10, 10)), scale=600, rotation=(0, 90, 0)),
        ]),
        node("Confetti", rect((0, -120), (10, 10)), confetti, rotation=(-90, 0, 0)),
    ])


def rewarded_button(pos, anchor, pivot):
    return node("RewardedButton", rect(pos, (236, 104), anchor, pivot=pivot),
                image(SHOP + "ButtonViolet", sliced=True, raycast=True), shadow((0, -6)),
                button([(".", "", "RewardedButtonOnClick")]),
                children=[
                    node("Video", rect((-72, 2), (58, 44)), image("Canvas/EndLevel/Video")),
                    node("Text", rect((30, 2), (150, 90)),
                         label("", 28, auto=True, extra={"lineSpacing": 0.9})),
                ])


# ---------------------------------------------------------------- the weapon shop

def gun_cell():
    stars = [node("Star%d" % (i + 1), rect((-34 + 34 * i, 18), (30, 30), (0.5, 0)),
                  image("Canvas/Menu/Star", "#1B1E3380")) for i in range(3)]
    return template(node(
        "GunCell", rect((0, 0), (150, 150)),
        comp("NewMenuGunHolder", button=".", border="Border", inner="Border/Inner", icon="Icon",
             stars=["Star1", "Star2", "Star3"]),
        button(target="Border"),
        children=[
            node("Border", stretch(), image(SHOP + "Cell", raycast=True, sliced=True), children=[
                node("Inner", stretch(8), image(SHOP + "CellInner", sliced=True)),
            ]),
            node("Icon", rect((0, 14), (124, 84)), image()),
        ] + stars))


def weapon_shop():
    fields = dict(
        notBoughtInner="#23284A", notBoughtBorder="#3A4063", boughtInner="#2F3A66", boughtBorder="#5A6390",
        selectedBorder="#FFC83D", equippedBorder="#3DDC84", starFull="#FFC83D",
        canvas=".", gunHolderPrefab=FOLDER + "GunCell", coinPrefab="SafeArea/CoinBox/Coin",
        gunDisplay="SafeArea/Display/Mount/Gun", itemContainer="SafeArea/Grid/Items",
        buyButton="SafeArea/BuyButton", rewardedButton="SafeArea/RewardedButton",
        buyButtonText="SafeArea/BuyButton/Price", rewardedButtonText="SafeArea/RewardedButton/Text",
        coinText="SafeArea/CoinBox/CoinText", statusText="SafeArea/Status",
        buyButtonCoinIcon="SafeArea/BuyButton/Coin", confetti="SafeArea/Display/Confetti")
    grid = node("Grid", rect((0, 176), (688, 556), (0.5, 0), pivot=(0.5, 0)),
                image("Canvas/Menu/Panel", "#0E1124B3", sliced=True),
                children=[node("Items", stretch(20),
                               comp("GridLayoutGroup", cellSize=[150, 150], spacing=[12, 12],
                                    constraint="FixedColumnCount", constraintCount=4,
                                    childAlignment="Top"))])
    return template(screen_root("WeaponShop", [
        comp("NewShopMenu", **fields),
        comp("LocalizationHelper", localizeObjects=[{"textUI": "SafeArea/Title", "key": "weapon_shop_title"}]),
    ], [
        node("SafeArea", stretch(), children=[
            *screen_header(),
            rewarded_button((24, -190), (0, 1), (0, 1)),
            display(-160),
            node("Status", rect((0, -640), (600, 110), (0.5, 1)), label("", 40, auto=True)),
            node("BuyButton", rect((0, -640), (300, 112), (0.5, 1)), active=False,
                 *[image(SHOP + "ButtonGreen", sliced=True, raycast=True), shadow((0, -8)), button()],
                 children=[
                     node("Coin", rect((-64, 4), (70, 70)), image("Canvas/Menu/Coin")),
                     node("Price", rect((34, 4), (150, 80)), label("", 56, align="Left", auto=True)),
                 ]),
            grid,
        ]),
    ]))


# ---------------------------------------------------------------- the skin shop

def skin_cell():
    return template(node(
        "SkinCell", rect((0, 0), (150, 150)),
        comp("NewMenuSkinHolder", button=".", border="Border", inner="Border/Inner", icon="Icon"),
        button(target="Border"),
        children=[
            node("Border", stretch(), image(SHOP + "Cell", raycast=True, sliced=True), children=[
                node("Inner", stretch(8), image(SHOP + "CellInner", sliced=True)),
            ]),
            node("Icon", rect((0, 0), (124, 93)), image()),
        ]))


TABS = [("RareTab", "tab_rare", "#00CCCC", -234), ("EpicTab", "tab_epic", "#D500D5", 0),
        ("LegendTab", "tab_legend", "#FFA000", 234)]


def tab_button(name, colour, x):
    return node(name, rect((x, 0), (186, 84)), image(SHOP + "TabNormal", sliced=True, raycast=True),
                shadow((0, -5)), button(),
                children=[node("Label", rect((0, 6), (180, 60)),
                               label("", 36, colour, auto=True, outline=4))])


def skin_shop():
    fields = dict(
        buttonNormal=SHOP + "TabNormal", buttonClicked=SHOP + "TabSelected", canvas=".",
        skinHolderPrefab=FOLDER + "SkinCell", coinPrefab="SafeArea/CoinBox/Coin",
        gunDisplay="SafeArea/Display/Mount/Gun", freeBadge="SafeArea/BuyButton/FreeBadge",
        itemContainer="SafeArea/Grid/Items", buyButton="SafeArea/BuyButton",
        rewardedButton="SafeArea/RewardedButton", rareTabButton="SafeArea/Tabs/RareTab",
        epicTabButton="SafeArea/Tabs/EpicTab", legendTabButton="SafeArea/Tabs/LegendTab",
        defaultSkinButton="SafeArea/DefaultSkinButton", buyButtonText="SafeArea/BuyButton/Text",
        rewardedButtonText="SafeArea/RewardedButton/Text", coinText="SafeArea/CoinBox/CoinText",
        buyButtonCoinIcon="SafeArea/BuyButton/Coin", confetti="SafeArea/Display/Confetti")
    keys = [{"textUI": "SafeArea/Title", "key": "skin_shop_title"},
            {"textUI": "SafeArea/DefaultSkinButton/Text", "key": "no_skin_text"},
            {"textUI": "SafeArea/BuyButton/FreeBadge/Text", "key": "free_text"}]
    keys += [{"textUI": "SafeArea/Tabs/%s/Label" % n, "key": k} for (n, k, _, _) in TABS]
    grid = node("Grid", rect((0, -720), (688, 352), (0.5, 1), pivot=(0.5, 1)),
                image("Canvas/Menu/Panel", "#0E1124B3", sliced=True),
                children=[node("Items", stretch(20),
                               comp("GridLayoutGroup", cellSize=[150, 150], spacing=[12, 12],
                                    constraint="FixedColumnCount", constraintCount=4, childAlignment="Top"))])
    buy = node("BuyButton", rect((0, -1090), (340, 124), (0.5, 1), pivot=(0.5, 1)),
               image(SHOP + "ButtonGold", sliced=True, raycast=True), shadow((0, -8)),
               button([(".", "", "BuyButtonOnClick")]), active=False,
               children=[
                   node("Coin", rect((-120, 2), (64, 64)), image("Canvas/Menu/Coin")),
                   node("Text", rect((34, 4), (240, 104)),
                        label("", 34, auto=True, extra={"lineSpacing": 0.85})),
                   node("FreeBadge", rect((-6, 16), (128, 64), (1, 1)), image(SHOP + "Ribbon"),
                        rotation=(0, 0, -12), children=[
                            node("Text", rect((0, 2), (100, 44)), label("", 28, auto=True))]),
               ])
    default_button = node(
        "DefaultSkinButton", rect((-24, -190), (200, 104), (1, 1), pivot=(1, 1)),
        image(SHOP + "ButtonBlue", sliced=True, raycast=True), shadow((0, -6)), button(), active=False,
        children=[
            node("Icon", rect((-58, 2), (76, 57)), image("Canvas/SkinIcons/Default")),
            node("Text", rect((30, 2), (120, 80)), label("", 28, auto=True, wrap=True)),
        ])
    return template(screen_root("SkinShop", [
        comp("NewSkinShopMenu", **fields),
        comp("LocalizationHelper", localizeObjects=keys),
    ], [
        node("SafeArea", stretch(), children=[
            *screen_header(),
            rewarded_button((24, -190), (0, 1), (0, 1)),
            default_button,
            display(-160),
            node("Tabs", rect((0, -640), (680, 100), (0.5, 1)),
                 children=[tab_button(n, colour, x) for (n, _, colour, x) in TABS]),
            grid,
            buy,
        ]),
    ]))


# ---------------------------------------------------------------- the prize wheel

WHEEL = "Canvas/Wheel/"
WHEEL_RADIUS = 280


def wheel_piece():
    """One sector: drawn pointing left from the wheel's centre (the wheel's code turns each by 45 degrees;
    at the wheel's rest angle for it, the sector points up at the pointer). The prize reads upright when
    its sector is at the top; its "PinPoint" trigger sits in the middle of the rim."""
    k = WHEEL_RADIUS / 300.0
    return template(node(
        "WheelPiece", rect((0, 0), (10, 10)),
        comp("PieceObject", backgroundImage="Background", rewardIcon="Icon", rewardAmount="Amount"),
        children=[
            node("Background", rect((0, 0), (round(256 * k), round(320 * k)), pivot=(0.5, 8 / 320)),
                 image(WHEEL + "Sector1"), rotation=(0, 0, 90)),
            node("Icon", rect((-210, 0), (92, 92)), image(), rotation=(0, 0, -90)),
            node("Amount", rect((-128, 0), (150, 48)), label("", 32, auto=True), rotation=(0, 0, -90)),
            {"name": "Pin", "layer": "UI", "tag": "PinPoint", "components": [
                rect((-WHEEL_RADIUS + 12, 0), (24, 24)), comp("Collider2D", isTrigger=True)]},
        ]))


def spin_button(name, sprite, x, icon, method, text_path_name):
    return node(name, rect((x, 0), (300, 112), (0.5, 0.5)), image(SHOP + sprite, sliced=True, raycast=True),
                shadow((0, -8)), button([(".", "", method)]),
                children=[
                    node("Icon", rect((-90, 2), (62, 48)), image(icon)),
                    node(text_path_name, rect((36, 2), (190, 80)), label("", 40, auto=True)),
                    node("Badge", rect((-8, -8), (52, 52), (1, 1)), image(SHOP + "Badge")),
                ])


def lucky_wheel():
    wheel_y = -700
    fields = dict(
        moneySpawn="SafeArea/Wheel/Hub", scaler="SafeArea/Scaler", canvas=".",
        coinObject="SafeArea/CoinBox/Coin", coinText="SafeArea/CoinBox/CoinText",
        spinToWinText="SafeArea/Scaler/SpinToWin",
        paidSpinButton="SafeArea/Scaler/Buttons/FreeSpin", rewardedSpinButton="SafeArea/Scaler/Buttons/VideoSpin",
        paidButtonText="SafeArea/Scaler/Buttons/FreeSpin/Text",
        rewardedButtonText="SafeArea/Scaler/Buttons/VideoSpin/Text",
        paidButtonIcon="SafeArea/Scaler/Buttons/FreeSpin/Icon",
        rewardedButtonIcon="SafeArea/Scaler/Buttons/VideoSpin/Icon",
        spinsLeftText="SafeArea/Scaler/Buttons/FreeLeft", spinsLeftTextRewarded="SafeArea/Scaler/Buttons/VideoLeft",
        refreshAfterFreeText="SafeArea/Scaler/Buttons/FreeRefresh",
        refreshAfterRewardedText="SafeArea/Scaler/Buttons/VideoRefresh",
        badgeIconFree="SafeArea/Scaler/Buttons/FreeSpin/Badge",
        badgeIconRewarded="SafeArea/Scaler/Buttons/VideoSpin/Badge",
        wheelParent="SafeArea/Wheel/Spinner", piecePrefab=FOLDER + "WheelPiece",
        CustomBackgrounds=[WHEEL + "Sector%d" % i for i in range(1, 9)],
        popupPanel="SafeArea/Popup", rewardImageHeader="SafeArea/Header/Image",
        rewardTextHeader="SafeArea/Header/Text", rewardImagePopup="SafeArea/Popup/Panel/Prize",
        rewardTextPopup="SafeArea/Popup/Panel/Name", confetiEffect="SafeArea/Confetti",
        moneyIcon="Canvas/Menu/Coin", upgradeDamageIcon=SHOP + "IconDamage", upgradeAmmoIcon=SHOP + "IconAmmo",
        upgradeReloadIcon=SHOP + "IconReload", upgradeHealthIcon=SHOP + "IconHP")
    d = 2 * WHEEL_RADIUS
    wheel = node("Wheel", rect((0, wheel_y), (d, d), (0.5, 1)), children=[
        node("Rays", rect((0, 0), (980, 980)), image(WHEEL + "Rays", "#FFE27A40"),
             comp("Rotate", eulerAngles=[0, 0, -12])),
        node("Spinner", rect((0, 0), (d, d))),
        node("Rim", rect((0, 0), (d * 640 / 566.0, d * 640 / 566.0)), image(WHEEL + "Rim")),
        node("Hub", rect((0, 0), (130, 130)), image(WHEEL + "Hub")),
        node("Pointer", rect((0, WHEEL_RADIUS + 34), (80, 106)), image(WHEEL + "Pointer"),
             comp("Collider2D", isTrigger=True, offset=[0, -40], size=[24, 26]),
             comp("Animator", controller="Animations/Wheel/Pointer"), comp("Stopper")),
    ])
    header = node("Header", rect((0, -250), (300, 200), (0.5, 1)), children=[
        node("Image", rect((0, 37), (120, 120)), image(), active=False),
        node("Text", rect((0, 40), (300, 60)), label("", 46, "#FFE27A", auto=True)),
    ])
    buttons = node("Buttons", rect((0, 0), (700, 240), (0.5, 0.5)), children=[
        spin_button("FreeSpin", "ButtonGreen", -170, SHOP + "IconWheel", "SpinWheelPaidOnClick", "Text"),
        spin_button("VideoSpin", "ButtonViolet", 170, "Canvas/EndLevel/Video", "SpinWheelRewardedOnClick", "Text"),
        node("FreeLeft", rect((-170, -78), (200, 40)), label("", 30, "#B9BED1", outline=3)),
        node("VideoLeft", rect((170, -78), (200, 40)), label("", 30, "#B9BED1", outline=3)),
        node("FreeRefresh", rect((-170, -112), (320, 34)), label("", 24, "#FF8A95", outline=3, auto=True)),
        node("VideoRefresh", rect((170, -112), (320, 34)), label("", 24, "#FF8A95", outline=3, auto=True)),
    ])
    scaler = node("Scaler", rect((0, -1120), (720, 300), (0.5, 1)), children=[
        node("SpinToWin", rect((0, 118), (680, 110)),
             label("", 44, GOLD, auto=True, wrap=True, extra={"lineSpacing": 0.9})),
        buttons,
    ])
    popup = node("Popup", stretch(), active=False, children=[
        node("Dim", stretch(), image(None, "#0B0D1AD0", raycast=True)),
        node("Glow", rect((0, 120), (900, 900)), image("Canvas/Menu/Shine", "#FFE27A80"),
             comp("Rotate", eulerAngles=[0, 0, -20])),
        node("Panel", rect((0, 60), (560, 620)), image("Canvas/Menu/Panel", PANEL, sliced=True), shadow((0, -10)),
             children=[
                 node("Title", rect((0, -60), (500, 80), (0.5, 1)), label("", 52, GOLD, auto=True)),
                 node("Prize", rect((0, 40), (240, 240)), image()),
                 node("Name", rect((0, -130), (500, 70)), label("", 44, auto=True)),
                 node("Claim", rect((0, 40), (300, 110), (0.5, 0), pivot=(0.5, 0)),
                      image(SHOP + "ButtonGreen", sliced=True, raycast=True), shadow((0, -8)),
                      button([(".", "", "ClaimReward")]),
                      children=[node("Text", rect((0, 3), (260, 80)), label("", 48, auto=True))]),
             ]),
    ])
    confetti = comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.4,
                    bursts=[{"time": 0, "count": 60}], rateOverTime=0, shape="Cone", angle=55, radius=40,
                    startSpeedMin=800, startSpeedMax=1500, startSizeMin=40, startSizeMax=70,
                    startLifetimeMin=1.4, startLifetimeMax=2.2, gravityModifier=150, drag=0.5, endSize=0.7,
                    endAlpha=0)
    keys = [{"textUI": "SafeArea/Title", "key": "wheel_title"},
            {"textUI": "SafeArea/Scaler/Buttons/VideoSpin/Text", "key": "menu_wheel"},
            {"textUI": "SafeArea/Popup/Panel/Title", "key": "you_won_text"},
            {"textUI": "SafeArea/Popup/Panel/Claim/Text", "key": "claim_text"}]
    return template(screen_root("LuckyWheel", [
        comp("WheelController", **fields),
        comp("LocalizationHelper", localizeObjects=keys),
    ], [
        node("SafeArea", stretch(), children=[
            *screen_header(),
            header,
            wheel,
            scaler,
            popup,
            node("Confetti", rect((0, wheel_y), (10, 10), (0.5, 1)), confetti, rotation=(-90, 0, 0)),
        ]),
    ]))


def pointer_animation(assets):
    """The pointer's tick while a pin passes under it."""
    controller = {"kind": "animcontroller",
                  "parameters": [{"name": "isPlay", "type": "bool", "default": False}],
                  "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Animations/Wheel/PointerIdle"},
                             {"name": "Tick", "clip": "Animations/Wheel/PointerTick"}],
                  "transitions": [
                      {"from": "Idle", "to": "Tick", "conditions": [{"parameter": "isPlay", "mode": "if"}]},
                      {"from": "Tick", "to": "Idle", "conditions": [{"parameter": "isPlay", "mode": "ifNot"}],
                       "exitTime": 1}]}
    idle = {"kind": "animclip", "length": 0.1, "loop": True, "tracks": [
        {"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}
    tick = {"kind": "animclip", "length": 0.12, "loop": True, "interpolation": "smooth", "tracks": [
        {"path": "", "property": "rotation",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.04, "value": [0, 0, 22]},
                  {"time": 0.12, "value": [0, 0, 0]}]}]}
    write(assets, "Animations/Wheel/Pointer", controller)
    write(assets, "Animations/Wheel/PointerIdle", idle)
    write(assets, "Animations/Wheel/PointerTick", tick)


# ---------------------------------------------------------------- the older windows

def window(name, components, body_size, children, close_method):
    """A window over the menu (the main canvas stays on): a dim that takes taps, a panel with a title and
    a close button."""
    return node(name, stretch(), *components, children=[
        node("Dim", stretch(), image(None, "#0B0D1AB0", raycast=True)),
        node("Panel", rect((0, 0), body_size), image("Canvas/Menu/Panel", PANEL, sliced=True), shadow((0, -10)),
             children=[
                 node("Title", rect((0, -52), (400, 70), (0.5, 1)), label("", 46, auto=True)),
                 node("Close", rect((-10, -10), (90, 90), (1, 1), pivot=(1, 1)), image(SHOP + "Close", raycast=True),
                      button([(".", "", close_method)])),
             ] + children),
    ])


def skin_grid_cell():
    return template(node(
        "SkinGridCell", rect((0, 0), (112, 146)),
        comp("ItemHolderController", bgOutline="Outline", bgColor="Outline/Fill", itemIcon="Icon",
             collectibleIcon="Coin", legendVfx="LegendFx", qualityLabel="Quality", priceLabel="Price"),
        children=[
            node("Outline", stretch(), image(SHOP + "Cell", raycast=True, sliced=True), shadow((0, -5)), children=[
                node("Fill", stretch(6), image(SHOP + "CellInner", "#2A2F4F", sliced=True)),
            ]),
            node("LegendFx", rect((0, 8), (120, 120)), image("Canvas/Menu/Shine", "#FFB03BB0"),
                 comp("Rotate", eulerAngles=[0, 0, -40]), active=False),
            node("Quality", rect((0, -18), (100, 26), (0.5, 1)), label("", 20, auto=True, outline=2)),
            node("Icon", rect((0, 6), (92, 69)), image()),
            node("Price", rect((0, 20), (100, 28), (0.5, 0)), label("", 21, auto=True, outline=2)),
            node("Coin", rect((-40, 20), (22, 22), (0.5, 0)), image("Canvas/Menu/Coin")),
        ]))


def skin_grid_tab():
    return template(node("SkinGridTab", rect((0, 0), (200, 70)), image(SHOP + "TabSelected", sliced=True, raycast=True),
                         button(), children=[node("Label", rect((0, 4), (180, 50)),
                                                  label("", 32, "#2A2F4F", outline=0, auto=True))]))


def skin_grid_window():
    return template(window("SkinGridWindow", [
        comp("ShopUIController", itemHolderPrefab=FOLDER + "SkinGridCell", shopTabButton=FOLDER + "SkinGridTab",
             itemGridContainer="Panel/Grid", tabButtonContainer="Panel/Tabs", shopCoinText="Panel/Coins/Text"),
        comp("LocalizationHelper", localizeObjects=[{"textUI": "Panel/Title", "key": "skin_shop_title"}]),
    ], (660, 1000), [
        node("Tabs", rect((24, -140), (400, 70), (0, 1), pivot=(0, 0.5)),
             comp("HorizontalLayoutGroup", spacing=10)),
        node("Coins", rect((-30, -140), (220, 60), (1, 1), pivot=(1, 0.5)), children=[
            node("Icon", rect((-90, 0), (54, 54)), image("Canvas/Menu/Coin")),
            node("Text", rect((20, 0), (160, 54)),
                 label("0", 36, align="Right", auto=True, extra={"richText": False})),
        ]),
        node("Grid", rect((0, -190), (600, 900), (0.5, 1), pivot=(0.5, 1)),
             comp("GridLayoutGroup", cellSize=[112, 146], spacing=[10, 12], constraint="FixedColumnCount",
                  constraintCount=5, childAlignment="Top")),
    ], "CloseShop"))


def power_bar(name, y, caption):
    segments = [node("S%d" % (i + 1), rect((i * 8, 0), (6, 10), (0, 0.5), pivot=(0, 0.5)),
                     image(None, "#3A4063")) for i in range(15)]
    return node(name, rect((58, y), (120, 10), (0, 0), pivot=(0, 0.5)), children=segments + [
        node("Caption", rect((-6, 0), (60, 18), (0, 0.5), pivot=(1, 0.5)),
             label(caption, 15, "#5A6390", align="Right", outline=0)),
    ])


def weapon_list_row():
    return template(node(
        "WeaponListRow", rect((0, 0), (320, 168)),
        comp("WeaponShopItem", weaponIcon="Icon", bg="Bg", shadow="Bg:DropShadow", powerBarDamage="Bars/Damage",
             powerBarSpeed="Bars/Speed", powerBarAmmo="Bars/Ammo", weaponName="Name", buyText="Upper",
             priceText="Button/Price", interactButton="Button", activeText="InHand"),
        children=[
            node("Bg", stretch(), image("Canvas/Menu/Panel", WHITE, sliced=True), shadow((0, -5))),
            node("Name", rect((14, -24), (180, 34), (0, 1), pivot=(0, 0.5)),
                 label("", 26, align="Left", outline=0, auto=True)),
            node("Icon", rect((78, 10), (120, 62), (0, 0.5)), image()),
            node("Bars", rect((0, 0), (320, 168), (0, 0), pivot=(0, 0)), children=[
                power_bar("Damage", 44, "DMG"), power_bar("Speed", 30, "SPD"), power_bar("Ammo", 16, "AMMO"),
            ]),
            node("Upper", rect((-62, -24), (100, 30), (1, 1)), label("", 22, outline=0, auto=True)),
            node("Button", rect((-70, 50), (124, 58), (1, 0)), image(SHOP + "ButtonGreen", sliced=True, raycast=True),
                 button(), children=[node("Price", rect((0, 2), (110, 44)), label("", 26, auto=True, outline=3))]),
            node("InHand", rect((-70, 50), (124, 58), (1, 0)), active=False, children=[
                node("Text", stretch(), label("IN HAND", 26, "#F25626", auto=True, outline=0))]),
        ]))


def weapon_list_window():
    return template(window("WeaponListWindow", [
        comp("WeaponShopController", itemContainer="Panel/List", buttonPrefab=FOLDER + "WeaponListRow",
             buttonSpriteEquip=SHOP + "ButtonBlue", buttonSpriteBuy=SHOP + "ButtonGreen",
             buttonSpriteCantBuy=SHOP + "ButtonGrey", powerBarFilledColor="#FFC83D"),
        comp("LocalizationHelper", localizeObjects=[{"textUI": "Panel/Title", "key": "weapon_shop_title"}]),
    ], (700, 1180), [
        node("List", rect((0, -110), (660, 1050), (0.5, 1), pivot=(0.5, 1)),
             comp("GridLayoutGroup", cellSize=[320, 168], spacing=[16, 10], constraint="FixedColumnCount",
                  constraintCount=2, childAlignment="Top")),
    ], "CloseWeaponShop"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default="assets")
    args = parser.parse_args()
    a = args.assets
    write(a, FOLDER + "UpgradesPanel", upgrades_panel())
    write(a, FOLDER + "WeaponUpgradesWindow", upgrades_window())
    write(a, FOLDER + "MenuButtons", menu_buttons())
    write(a, FOLDER + "SkinShopButton", skin_shop_button())
    write(a, FOLDER + "GunCell", gun_cell())
    write(a, FOLDER + "WeaponShop", weapon_shop())
    write(a, FOLDER + "SkinCell", skin_cell())
    write(a, FOLDER + "SkinShop", skin_shop())
    write(a, FOLDER + "WheelPiece", wheel_piece())
    write(a, FOLDER + "LuckyWheel", lucky_wheel())
    pointer_animation(a)
    write(a, FOLDER + "SkinGridCell", skin_grid_cell())
    write(a, FOLDER + "SkinGridTab", skin_grid_tab())
    write(a, FOLDER + "SkinGridWindow", skin_grid_window())
    write(a, FOLDER + "WeaponListRow", weapon_list_row())
    write(a, FOLDER + "WeaponListWindow", weapon_list_window())
    return 0


if __name__ == "__main__":
    sys.exit(main())
