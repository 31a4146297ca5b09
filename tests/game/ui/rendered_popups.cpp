// The small screens in a real window (Mesa under Xvfb): the first level's tutorial, the "feature unlocked"
// announcement, the bonus-room offer, the settings screen and the message window after a language change,
// each booted through the real scenes and checked on its pixels. RECOIL_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/loc/localization.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/bonus_popup_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pop_up_window_controller.h"
#include "game/ui/settings_controller.h"
#include "game/ui/unlock_panel_controller.h"
#include "tests/e2e/game_harness.h"
#include "tests/support/rendered_pixels.h"
#include "tests/support/rendered_window.h"

namespace {

using namespace test;

// Boots the game at a chosen saved level, opens one small screen through its controller or the GUI
// manager, lets some frames pass, then draws and counts pixels of a named colour inside a widget's
// screen rectangle. The fixture holds the harness and the GUI pointer that the tests share. A test
// opens the window first, then calls BootAt, and steps before Draw so that opening animations have
// time to run. Colour limits are loose ranges, so blended edges and shading still count.
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.g < 235 && c.b < 120;
}
bool White(Rgb c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}
bool Green(Rgb c) {
    return c.g > 170 && c.r < 140 && c.b < 170;
}
bool Red(Rgb c) {
    return c.r > 180 && c.g < 120 && c.b < 140;
}
// No pixel can pass two of these colour tests. A violet of (140, 60, 230), for instance, fails Red
// because its blue is not under 140, and fails Gold, White and Green because its green is too low.
bool Violet(Rgb c) {
    return c.r > 90 && c.b > 180 && c.g < 120;
}

// GoogleTest builds a new fixture for every test, so the harness and gui start afresh and one
// test's open screen does not carry over to the next.
class RenderedPopUps : public ::testing::Test {
protected:
    // The level is written to the saves and the preferences instance is reset before the scenes
    // run; a later write would come after the menu was built. Failure is returned, not asserted,
    // so callers wrap the call in ASSERT_TRUE. gui is usable once this has returned true.
    bool BootAt(int level) {
        if (!game.booted()) return false;
        game.saves().SetInt(game::PlayerPreferences::LEVEL, level);
        game::PlayerPreferences::ResetInstance();
        if (!game.RunToGameScene()) return false;
        gui = game::RootManager::uiManager.get();
        return gui && game.RunUntil([&] { return gui->guiActiveState == game::UIState::MainMenu; });
    }
    engine::Renderer& renderer() { return game.engine().Get<engine::Renderer>(); }
    // EXPECT is used because a fatal ASSERT needs a void function. After a failed read the test
    // goes on with whatever the image holds.
    engine::Image Draw() {
        game.engine().Render();
        engine::Image img;
        EXPECT_TRUE(renderer().ReadPixels(img));
        return img;
    }
    // Takes the first match and gives null when there is none, so a screen that never opened has
    // to be caught before its fields are read.
    template <class T>
    T* Find() {
        std::vector<T*> all = game.engine().FindComponents<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    test::GameHarness game;
    game::GUIManager* gui = nullptr;
};

TEST_F(RenderedPopUps, TheFirstLevelExplainsTheControlsUnderTheMenu) {
    RECOIL_OPEN_TEST_WINDOW(renderer(), "Recoil pop-ups");
    ASSERT_TRUE(BootAt(1));
    game.Step(45);
    auto* tutorial = Find<game::AnimatedTutorialController>();
    ASSERT_NE(tutorial, nullptr);
    engine::Image img = Draw();
    Shoot(renderer(), "tutorial.png");
    // The enemy of the second scene in red, the captions and the start hint on the dark card.
    EXPECT_GT(CountIn(img, ScreenRect(tutorial->shootenemy.get()), Red), 1500);
    EXPECT_GT(CountIn(img, ScreenRect(tutorial->object().Find("Card/Hint")), Gold), 1500);
    EXPECT_GT(CountIn(img, ScreenRect(tutorial->object().Find("Card/ShootCaption")), White), 400);
}

TEST_F(RenderedPopUps, AnUnlockedFeatureIsAnnouncedOverADarkenedMenu) {
    RECOIL_OPEN_TEST_WINDOW(renderer(), "Recoil pop-ups");
    ASSERT_TRUE(BootAt(1));
    game::UnlockPanelController* panel = gui->unlockPanel.get();
    ASSERT_NE(panel, nullptr);
    // Features unlock past the first level, where no tutorial covers the menu.
    if (auto* tutorial = Find<game::AnimatedTutorialController>()) game.engine().Destroy(&tutorial->object());
    gui->UnlockFeature(game::GameFeature::WeaponUpgrades);
    game.Step(100);
    // Checked before the pixels, so a panel that failed to open stops the test here and not at a
    // puzzling colour count.
    ASSERT_TRUE(panel->isShowing());
    engine::Image img = Draw();
    Shoot(renderer(), "unlock_upgrades.png");
    engine::SceneObject* face = panel->object().Find("Emoji0/Face");
    EXPECT_GT(CountIn(img, ScreenRect(face), Green), 8000);
    EXPECT_GT(CountIn(img, ScreenRect(&panel->text->object()), White), 1500);
    // The menu behind is all but black.
    Rgb corner = At(img, 20, 700);
    // The sum bounds all three channels together: (25, 30, 30) gives 85 and passes, (30, 30, 30)
    // gives 90 and fails.
    EXPECT_LT(corner.r + corner.g + corner.b, 90);

    // The weapon shop's announcement points at its button, which shows above the dark.
    panel->ClosePanel();
    gui->UnlockFeature(game::GameFeature::WeaponShop);
    game.Step(100);
    img = Draw();
    Shoot(renderer(), "unlock_shop.png");
    EXPECT_GT(CountIn(img, ScreenRect(&panel->arrowForShop->object()), Gold), 1000);
    engine::UIRect shop = ScreenRect(gui->gunShopPanelButton.get());
    // White needs more than 220 in every channel, so a button left under the dark layer would add
    // nothing to this count.
    EXPECT_GT(CountIn(img, shop, White), 800) << "its icon and caption, undimmed";
}

TEST_F(RenderedPopUps, TheBonusOfferShowsItsPortalAndItsEnterButton) {
    RECOIL_OPEN_TEST_WINDOW(renderer(), "Recoil pop-ups");
    ASSERT_TRUE(BootAt(1));
    gui->PopUpBonus();
    game.Step(40);
    auto* offer = Find<game::BonusPopupController>();
    ASSERT_NE(offer, nullptr);
    engine::Image img = Draw();
    Shoot(renderer(), "bonus_offer.png");
    engine::UIRect portal = ScreenRect(offer->object().Find("SafeArea/Card/Portal"));
    // The limit scales with the widget: a portal of 300 by 300 would need more than 18000 violet
    // pixels.
    EXPECT_GT(CountIn(img, portal, Violet), portal.width * portal.height / 5);
    engine::UIRect enter = ScreenRect(&offer->buttonEnter->object());
    EXPECT_GT(CountIn(img, enter, Green), enter.width * enter.height / 3);
}

TEST_F(RenderedPopUps, SettingsShowTheirSwitchesAndALanguageChangeIsConfirmed) {
    RECOIL_OPEN_TEST_WINDOW(renderer(), "Recoil pop-ups");
    ASSERT_TRUE(BootAt(1));
    gui->SettingsButtonOnClick();
    game.Step(20);
    auto* settings = Find<game::SettingsController>();
    ASSERT_NE(settings, nullptr);
    engine::Image img = Draw();
    Shoot(renderer(), "settings.png");
    // Music and sound on (green), vibration off on a first run.
    engine::UIRect music = ScreenRect(&settings->musicButton->object());
    engine::UIRect haptic = ScreenRect(&settings->hapticButton->object());
    EXPECT_GT(CountIn(img, music, Green), music.width * music.height / 3);
    // A twentieth leaves room for stray green pixels. For a 100 by 60 switch, "on" needs over 2000
    // green pixels and "off" must stay under 300.
    EXPECT_LT(CountIn(img, haptic, Green), haptic.width * haptic.height / 20);

    settings->ChangeLanguage(1);
    game.Step(50);
    auto* window = Find<game::PopUpWindowController>();
    ASSERT_NE(window, nullptr);
    img = Draw();
    Shoot(renderer(), "language_changed.png");
    EXPECT_GT(CountIn(img, ScreenRect(&window->title->object()), White), 800);
    // This reads the object's active flag, not the picture: the language message comes without its
    // button image.
    EXPECT_FALSE(window->buttonImage->object().activeSelf());
}

}  // namespace
