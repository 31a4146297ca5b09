// The shops, the upgrades panel and the prize wheel in a real window (Mesa under Xvfb): the game booted
// through its real scenes, each screen drawn and its pixels checked. RECOIL_SHOTS=DIR also writes each
// picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/image.h"
#include "engine/assets/instantiate.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/new_shop_menu.h"
#include "game/shop/new_skin_shop_menu.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_ui_controller.h"
#include "game/shop/upgrade_button.h"
#include "game/shop/weapon_shop_controller.h"
#include "game/shop/weapon_shop_item.h"
#include "game/shop/weapon_upgrades_controller.h"
#include "game/shop/wheel_controller.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"
#include "tests/support/rendered_pixels.h"
#include "tests/support/rendered_window.h"

namespace {

using test::CountIn;
using test::Rgb;
using test::ScreenRect;
using test::Shoot;

// Saturated green wins on all three limits: (90, 200, 60) counts, while white and light grey fail
// because their red is 140 or more. The tests use it for buttons the player can press.
bool Green(Rgb c) {
    return c.g > 150 && c.r < 140 && c.b < 150;
}
// The upper limit on green and the low blue keep white and pale yellow out: (250, 190, 40) counts,
// (250, 240, 200) does not.
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.g < 235 && c.b < 120;
}
// Blue may stray further from green than red may, so a bluish grey such as (120, 130, 160) still
// counts. The range on red leaves out near-black and near-white.
bool Grey(Rgb c) {
    return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 45 && c.r > 90 && c.r < 200;
}

// Each test opens its window, boots with a balance, brings one screen up, steps the game until its
// animations reach the wanted moment, then draws and counts pixels. Stages that are drawn without
// a count only have to run and leave a picture.
class RenderedShops : public ::testing::Test {
protected:
    // The coins go into the save and the preferences instance is reset before the scenes run, so
    // the boot starts from this balance. The result is false as soon as one stage fails, so
    // callers must assert it before they touch a manager.
    bool BootWith(int coins) {
        if (!game.booted()) return false;
        game.saves().SetInt(game::PlayerPreferences::COIN, coins);
        game::PlayerPreferences::ResetInstance();
        if (!game.RunToGameScene()) return false;
        // The manager may not exist during the first frames, hence the null check. Waiting for the
        // transition to end as well keeps a test from opening its screen while the menu is still
        // moving in.
        return game.RunUntil([&] {
            game::GUIManager* gui = game::RootManager::uiManager.get();
            return gui && gui->guiActiveState == game::UIState::MainMenu && !gui->_isTransition;
        });
    }
    // Renders the current state without advancing the game, so a test has to step first for a
    // change to show. It uses EXPECT because a gtest ASSERT cannot leave a function that returns a
    // value; a failed read marks the test and lets it run on.
    engine::Image Draw() {
        engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
        game.engine().Render();
        engine::Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    }
    test::GameHarness game;
};

TEST_F(RenderedShops, TheUpgradesPanelShowsAffordableAndShortButtons) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil shops");
    ASSERT_TRUE(BootWith(1300));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    // The panel comes after the first level, whose tutorial lies over the bottom of the menu.
    for (auto* tutorial : game.engine().FindComponents<game::AnimatedTutorialController>())
        game.engine().Destroy(&tutorial->object());
    // The panel is switched on directly rather than through the menu, so its buttons have to be
    // brought up to date by hand.
    gui->upgradesPanel->SetActive(true);
    gui->UpdateUpgradesButtons();
    game::WeaponUpgradesController* panel = gui->upgradesController();
    ASSERT_NE(panel, nullptr);
    // One upgrade bought: the damage costs 1400 now, more than is left.
    panel->ButtonFor(game::UpgradeType::Damage)->GetComponent<engine::Button>()->Click();
    // Puts back what the purchase took. The balance is then 1300 against a damage price of 1400,
    // which makes that one button short of money, and the second update lets the buttons react to
    // it.
    game::PlayerPreferences::Instance().UpdateCoins(1300);
    gui->UpdateUpgradesButtons();
    game.Step(30);
    engine::Image img = Draw();
    Shoot(renderer, "upgrades_panel.png");
    // Measures the price button's own image, not the whole upgrade entry, so the share of coloured
    // pixels is not diluted by the icon and text around it.
    auto priceButton = [&](game::UpgradeType t) {
        return ScreenRect(&panel->ButtonFor(t)->buttonImage->object());
    };
    engine::UIRect ammo = priceButton(game::UpgradeType::MaxAmmo);
    engine::UIRect damage = priceButton(game::UpgradeType::Damage);
    // A quarter of the area is enough, since the label and the corners take up part of the button:
    // at 200 by 60 pixels, more than 3000 of the 12000 must be green.
    EXPECT_GT(CountIn(img, ammo, Green), ammo.width * ammo.height / 4);
    EXPECT_GT(CountIn(img, damage, Grey), damage.width * damage.height / 4);
}

}  // namespace

namespace {

TEST_F(RenderedShops, TheWeaponShopShowsItsGridAndTheTurningWeapon) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil shops");
    ASSERT_TRUE(BootWith(2600));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    gui->OpenNewWeaponShop();
    game.Step(50);
    game::NewShopMenu* shop = gui->activeWeaponShop.get();
    ASSERT_NE(shop, nullptr);
    engine::Image img = Draw();
    Shoot(renderer, "weapon_shop.png");
    // Pick a locked weapon the balance covers.
    ASSERT_GT(shop->shopItems.size(), 3u);
    // Calls the cell's handler directly, so this test does not depend on where the cell lies on
    // the screen. The 70 frames after it let the selection settle before the buy button is
    // measured.
    shop->InteractButtonClicked(*shop->shopItems[1]);
    game.Step(70);
    img = Draw();
    Shoot(renderer, "weapon_shop_selected.png");
    engine::UIRect buy = ScreenRect(&shop->buyButton->object());
    EXPECT_GT(CountIn(img, buy, Green), buy.width * buy.height / 4);

    // The coins of a video spring out of its button and fly to the balance.
    shop->RewardedSuccessful();
    game.Step(36);
    img = Draw();
    Shoot(renderer, "weapon_shop_coins.png");
    engine::UIRect around = ScreenRect(&shop->rewardedButton->object());
    // Widens the rectangle by 130 pixels on each side, so x 400 with width 200 becomes x 270 with
    // width 460. The coins have already left the button itself by then.
    around = {around.x - 130, around.y - 130, around.width + 260, around.height + 260};
    // A fixed count rather than a share of the area, because the coins are scattered over a mostly
    // empty region.
    EXPECT_GT(CountIn(img, around, Gold), 2000);
    // A purchase: confetti over the display.
    shop->buyButton->Click();
    game.Step(20);
    Draw();
    Shoot(renderer, "weapon_shop_bought.png");
}

}  // namespace

namespace {

TEST_F(RenderedShops, TheSkinShopDrawsItsTabsGridAndDraw) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil shops");
    ASSERT_TRUE(BootWith(12000));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    gui->OpenNewSkinShop();
    game.Step(50);
    game::NewSkinShopMenu* shop = gui->activeSkinShop.get();
    ASSERT_NE(shop, nullptr);
    engine::Image img = Draw();
    Shoot(renderer, "skin_shop.png");
    engine::UIRect buy = ScreenRect(&shop->buyButton->object());
    EXPECT_GT(CountIn(img, buy, Gold), buy.width * buy.height / 5);
    // Starts the draw, which is pictured twice: after 60 frames while it is still running, and
    // after 220 in all, when it has ended.
    shop->BuyButtonOnClick();
    game.Step(60);
    Draw();
    Shoot(renderer, "skin_shop_drawing.png");
    game.Step(160);
    Draw();
    Shoot(renderer, "skin_shop_won.png");
    // Has to come after the draw is over, since a tab change is ignored while one is running.
    shop->InitSkinShop(game::ItemQuality::Legendary);
    game.Step(30);
    Draw();
    Shoot(renderer, "skin_shop_legend.png");
}

}  // namespace

namespace {

TEST_F(RenderedShops, ThePrizeWheelSpinsLandsAndShowsItsPrize) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil shops");
    ASSERT_TRUE(BootWith(500));
    game::GUIManager* gui = game::RootManager::uiManager.get();
    gui->ShowLuckyWheel();
    game.Step(30);
    game::FortuneWheel::WheelController* wheel = gui->activeLuckyWheel.get();
    ASSERT_NE(wheel, nullptr);
    engine::Image img = Draw();
    Shoot(renderer, "wheel.png");
    // The first spin is free, yet it is offered on the same button as the paid ones, so that is
    // the button measured here.
    engine::UIRect free = ScreenRect(&wheel->paidSpinButton->object());
    EXPECT_GT(CountIn(img, free, Green), free.width * free.height / 4);
    wheel->SpinWheelPaidOnClick();
    game.Step(90);
    Draw();
    Shoot(renderer, "wheel_spinning.png");
    // The wheel's stopping time is not fixed in the test: it waits for the popup, for at most 420
    // frames. An ASSERT is needed because the claim button below is only worth measuring once the
    // popup is up.
    ASSERT_TRUE(game.RunUntil([&] { return wheel->popupPanel->activeSelf(); }, 60 * 7));
    game.Step(20);
    img = Draw();
    Shoot(renderer, "wheel_prize.png");
    engine::UIRect claim = ScreenRect(wheel->popupPanel->Find("Panel/Claim"));
    EXPECT_GT(CountIn(img, claim, Green), claim.width * claim.height / 4);
    wheel->ClaimReward();
    game.Step(40);
    Draw();
    Shoot(renderer, "wheel_claimed.png");
}

}  // namespace

namespace {

TEST_F(RenderedShops, TheOlderWindowsDrawTheirCellsAndRows) {
    engine::Renderer& renderer = game.engine().Get<engine::Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil shops");
    ASSERT_TRUE(BootWith(12500));
    game.saves().SetString(game::PlayerPreferences::ITEMS, "0-0,2-0,5-0");
    game::GUIManager* gui = game::RootManager::uiManager.get();
    for (auto* tutorial : game.engine().FindComponents<game::AnimatedTutorialController>())
        game.engine().Destroy(&tutorial->object());
    game::ShopManager* shop = game::RootManager::shopManager.get();
    // These grants mark both skins as owned in the catalogue that is already running. Passing true
    // keeps an interstitial from being asked for.
    for (int uid : {2, 5}) shop->ItemBought(game::ShopItem(uid, game::ItemType::WeaponSkin), true);
    engine::SceneObject* grid = engine::Instantiate(shop->shopUIPrefab, &gui->object());
    // The grid is created by hand here, so the manager has to be told about it; the closing call
    // below goes through this field.
    shop->activeUiController = grid->GetComponent<game::ShopUIController>();
    game.Step(30);
    Draw();
    Shoot(renderer, "skin_grid.png");
    // Closes the grid before the weapon list opens, so that the two windows do not overlap in the
    // next picture.
    shop->activeUiController->CloseShop();
    gui->OpenWeaponShop();
    game.Step(30);
    engine::Image img = Draw();
    Shoot(renderer, "weapon_list.png");
    auto* list = gui->object().GetComponentInChildren<game::WeaponShopController>();
    ASSERT_NE(list, nullptr);
    // Guards the access to the second row below, whose price the balance of 12500 covers, so its
    // button must be green.
    ASSERT_GT(list->shopItems.size(), 2u);
    engine::UIRect buy = ScreenRect(&list->shopItems[1]->interactButton->object());
    EXPECT_GT(CountIn(img, buy, Green), buy.width * buy.height / 4);
}

}  // namespace
