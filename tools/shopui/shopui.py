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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default="assets")
    args = parser.parse_args()
    a = args.assets
    write(a, FOLDER + "UpgradesPanel", upgrades_panel())
    write(a, FOLDER + "WeaponUpgradesWindow", upgrades_window())
    write(a, FOLDER + "MenuButtons", menu_buttons())
    write(a, FOLDER + "SkinShopButton", skin_shop_button())
    return 0


if __name__ == "__main__":
    sys.exit(main())
