// The screen manager: the display set-up, the UI states with the requests dropped during the menu's
// intro, the level strip, the coin counter, the pop text and the flash, the modal screens, and the rules
// that shape the level-end screens.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/core/root_manager.h"
#include "game/ui/gui_manager.h"
#include "screens_fixture.h"

using namespace game;

namespace {

AvailableWeapon Row(int uid, WeaponType type) {
    AvailableWeapon row;
    row.uid = uid;
    row.weaponType = type;
    return row;
}

// The manager puts itself into RootManager as soon as the component is added, with no step run in
// between. The lookup gives null for -1 and for an unknown uid rather than throwing, so a caller
// has to check the result before using it.
TEST(GUIManager, RegistersItselfAndLooksWeaponsUpByUid) {
    engine::Engine engine;
    auto* gui = engine.CreateObject("Canvas")->AddComponent<GUIManager>();
    EXPECT_EQ(RootManager::uiManager.get(), gui);
    // Two rows with one uid: the first in catalogue order wins.
    gui->shopWeapons = {Row(0, WeaponType::Pistol), Row(4, WeaponType::Shotgun), Row(4, WeaponType::Uzi)};
    EXPECT_EQ(gui->WeaponFrom(-1), nullptr);
    ASSERT_NE(gui->WeaponFrom(0), nullptr);
    EXPECT_EQ(gui->WeaponFrom(0)->weaponType, WeaponType::Pistol);
    EXPECT_EQ(gui->WeaponFrom(4)->weaponType, WeaponType::Shotgun);
    EXPECT_EQ(gui->WeaponFrom(9), nullptr);
    engine.Destroy(&gui->object());
    // The static reference is read after a step, so that the destroy has been carried out; it must
    // then be empty and not point at the dead canvas.
    engine.Step(0.016f);
    EXPECT_FALSE(RootManager::uiManager);
}

TEST(GUIManager, DrawsAt720WideWithTheHeightOfTheScreensAspectTruncated) {
    struct Case {
        int w, h, resW, resH;
    };
    for (const Case& c :
         {Case{1080, 2340, 720, 1560}, Case{1170, 2532, 720, 1558}, Case{720, 1280, 720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Engine engine;
        engine::Log::SetQuiet(true);
        engine::Renderer& renderer = engine.Get<engine::Renderer>();
        // The size has to be set first: the manager reads it while being added, and no step
        // follows before the checks. For 1170 x 2532 the height is 720 x 2532 / 1170 = 1558.15,
        // cut to 1558.
        renderer.SetScreenSize(c.w, c.h);
        engine.CreateObject("Canvas")->AddComponent<GUIManager>();
        EXPECT_EQ(renderer.resolution(), (engine::Size2{c.resW, c.resH}));
        EXPECT_FALSE(renderer.vsync());
        EXPECT_EQ(renderer.targetFrameRate(), 60);
        // The quiet flag is static and outlives this engine, so it is switched back for the tests
        // that follow.
        engine::Log::SetQuiet(false);
    }
}

TEST(GUIManager, WinFillShowsThisWinsStepOfTheUnlockBar) {
    struct Case {
        int uid, progress;
        bool hasItem;
        float start, end;
    };
    // A bar left full by the last win (claimed or declined) shows this win's step again from below full.
    for (const Case& c : {Case{4, 100, true, 0.8f, 1}, Case{4, 40, true, 0.4f, 0.6f},
                          Case{4, 80, true, 0.8f, 1}, Case{4, 0, true, 0, 0.2f}, Case{-1, 60, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.uid) + " at " + std::to_string(c.progress));
        // The step is 20 percent and the start is held at 80 at most, so a full bar of 100 replays
        // 0.8 to 1 while 40 gives 0.4 to 0.6. Without an item, uid -1, the saved 60 is ignored and
        // both ends are 0.
        GUIManager::WinFill fill = GUIManager::UnlockFillFor(c.uid, c.progress, 20);
        EXPECT_EQ(fill.hasItem, c.hasItem);
        EXPECT_FLOAT_EQ(fill.start, c.start);
        EXPECT_FLOAT_EQ(fill.end, c.end);
    }
}

TEST(GUIManager, AFailScreenOffersOnlyARetryOutsideTheCampaignOrWhenTheRevivesAreUsedUp) {
    struct Case {
        GameMode mode;
        int maxRevives, used;
        bool retryOnly;
    };
    for (const Case& c : {Case{GameMode::PvP, -1, 0, true}, Case{GameMode::DunkTank, 3, 0, true},
                          Case{GameMode::Leveling, -1, 7, false}, Case{GameMode::Leveling, 1, 0, false},
                          Case{GameMode::Leveling, 1, 1, true}, Case{GameMode::Leveling, 0, 0, true}}) {
        // A mode other than Leveling gives a retry at once, even with three revives unused. In the
        // campaign -1 means no limit, so 7 used still leaves the offer; otherwise it ends when
        // used reaches the maximum, as with 1 of 1 or 0 of 0.
        EXPECT_EQ(GUIManager::RetryOnly(c.mode, c.maxRevives, c.used), c.retryOnly)
            << ToString(c.mode) << " max " << c.maxRevives << " used " << c.used;
    }
}

class Screens : public test::ScreensFixture {};

TEST_F(Screens, TheMenusIntroDropsEveryRequestUntilItEnds) {
    Open(7);
    EXPECT_EQ(gui->guiActiveState, UIState::Preload);
    EXPECT_FALSE(gui->_levelsSectionUi->activeSelf()) << "the strip must start hidden";

    gui->SetUIState(UIState::MainMenu);
    EXPECT_TRUE(gui->_isTransition);
    EXPECT_TRUE(gui->_levelsSectionUi->activeSelf());
    EXPECT_TRUE(gui->_controllerUi->activeSelf());
    // Within the 0.25 s intro nothing is taken, not even a level end.
    RunSeconds(0.15f);
    // Requests made during the intro are lost, not queued: once 0.3 s have passed the state below
    // is MainMenu, with no trace of the fail screen. The active state is recorded when the intro
    // ends, hence still Preload here.
    gui->SetUIState(UIState::InGame);
    gui->SetUIState(UIState::FailLevel);
    EXPECT_TRUE(gui->_levelsSectionUi->activeSelf());
    EXPECT_FALSE(gui->endLevelUi);
    EXPECT_EQ(gui->guiActiveState, UIState::Preload);

    RunSeconds(0.15f);
    EXPECT_FALSE(gui->_isTransition);
    EXPECT_EQ(gui->guiActiveState, UIState::MainMenu);
    // A second menu entry while the strip shows starts no intro.
    gui->SetUIState(UIState::MainMenu);
    EXPECT_FALSE(gui->_isTransition);

    gui->SetUIState(UIState::InGame);
    RunSeconds(0.5f);
    EXPECT_FALSE(gui->_levelsSectionUi->activeSelf());
    EXPECT_FALSE(gui->_controllerUi->activeSelf());
    EXPECT_TRUE(gui->_collectibleUi->activeSelf());
    EXPECT_EQ(gui->levelText->text, "LEVEL 7");
    EXPECT_FLOAT_EQ(gui->levelText->alpha(), 1);
    EXPECT_TRUE(gui->endLevelButton->activeSelf());
    EXPECT_FALSE(gui->settingsButton->activeSelf());
    EXPECT_EQ(gui->guiActiveState, UIState::MainMenu) << "play is not a recorded state";

    gui->SetUIState(UIState::FailLevel, 12);
    ASSERT_TRUE(gui->endLevelUi);
    EXPECT_EQ(gui->guiActiveState, UIState::FailLevel);
    EXPECT_EQ(gui->endLevelUi->activeScreen, EndScreen::Fail);
    engine::SceneObject* screen = &gui->endLevelUi->object();
    EXPECT_EQ(screen->parent(), &gui->object());
    gui->SetUIState(UIState::MainMenu);
    // The destroy gets a frame to take effect. The three children left are the canvas's own, the
    // same count the coin test expects once its icons have gone.
    Frames(1);
    EXPECT_FALSE(gui->endLevelUi) << "the main menu destroys the end-level screen";
    EXPECT_EQ(gui->object().transform().childCount(), 3) << "nothing of the screen is left";

    try {
        // Play hid the strip, so this return to the menu started a new intro. It must finish
        // first, or the LevelMenu request would be dropped like the earlier ones and nothing would
        // be thrown.
        RunSeconds(0.3f);
        gui->SetUIState(UIState::LevelMenu);
        FAIL() << "LevelMenu is not a state the screens switch to";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("uiState"), std::string::npos);
    }
}

TEST(LevelStrip, ShowsTheBlockOfFiveAroundTheCurrentLevel) {
    struct Case {
        int level;
        // Levels come in blocks of five starting at 1, 6, 11 and so on. For 47 the block starts at
        // 46, so one box is completed and the current one is slot 2.
        int firstBox;
        int completed;    // boxes before the current one
        int firstKey;     // keys from this slot to slot 4; 5: none
        bool skullPulse;  // a boss level
    };
    for (const Case& c : {Case{1, 1, 0, 1, false}, Case{5, 1, 4, 5, true}, Case{6, 6, 0, 1, false},
                          Case{47, 46, 1, 2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        test::ScreensStage s;  // each case on its own engine
        s.Open(c.level);
        s.EnterMenu();
        GUIManager* g = s.gui;
        engine::Tweens& tweens = engine::Tweens::Of(s.engine());
        for (int i = 1; i <= 5; ++i) {
            engine::SceneObject* box = s.Strip("LevelBox" + std::to_string(i));
            ASSERT_NE(box, nullptr);
            auto* image = box->GetComponent<engine::UIImage>();
            auto* label = box->GetComponentInChildren<engine::Label>(true);
            int m = c.firstBox + i - 1;
            EXPECT_EQ(label->text, std::to_string(m));
            EXPECT_FLOAT_EQ(image->alpha(), 1);
            if (m < c.level) {
                EXPECT_EQ(image->sprite, g->_levelCompletedSprite) << m;
                EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.85f) << m;
            } else if (m > c.level) {
                EXPECT_EQ(image->sprite, g->_levelNextSprite) << m;
                EXPECT_FALSE(tweens.IsTweeningTarget(box)) << m;
            } else {
                EXPECT_EQ(image->sprite, g->_levelCurrentSprite) << m;
                EXPECT_TRUE(tweens.IsTweeningTarget(box)) << "the current box pulses";
            }
            if (i < 5) {
                // Slots 1 to 4 have a key, shown from the current slot on: level 47 has keys at 2,
                // 3 and 4, while level 5, already in the last slot, has none.
                auto* key = s.Strip("Level" + std::to_string(i) + "KeyIcon")->GetComponent<engine::UIImage>();
                EXPECT_FLOAT_EQ(key->alpha(), i >= c.firstKey ? 1 : 0) << "key " << i;
            }
        }
        engine::SceneObject* skull = s.Strip("Level5SkullIcon");
        EXPECT_FLOAT_EQ(skull->GetComponent<engine::UIImage>()->alpha(), 1)
            << "the skull always marks slot 5";
        EXPECT_EQ(tweens.IsTweeningTarget(skull), c.skullPulse);
        // Each completed box is worth 20: 0 on levels 1 and 6, 20 on level 47 and 80 on level 5.
        EXPECT_FLOAT_EQ(s.Strip("LevelProgress")->GetComponent<engine::Slider>()->value, c.completed * 20.0f);
        EXPECT_FALSE(g->_controllerUi->activeSelf() && c.level == 1) << "level 1 shows its tutorial instead";
    }
}

TEST_F(Screens, TheCoinCounterShowsTheSavedCoinsAndEndsACountUpAtOnce) {
    Open(3, 450);
    gui->UpdateCoinText(999);
    EXPECT_FALSE(gui->_collectibleUi->activeSelf());
    gui->InitCollectibleSection();
    EXPECT_EQ(gui->_collectibleUiText->text, "450") << "a change while hidden leaves no trace";

    // A count-up of 100 coins ends at once when a new amount comes.
    gui->AddCollectibleToUI(100, 175, 1, true, false, {100, 100, 0}, 3, false, false, "");
    // The run stops partway on purpose. The strict bounds of 450 and 550 prove that the count-up
    // is still in progress; otherwise the next update would have nothing to interrupt, and the 700
    // a second later would prove little.
    RunSeconds(0.8f);
    int midway = gui->shownCoinCount();
    EXPECT_GT(midway, 450);
    EXPECT_LT(midway, 550);
    gui->UpdateCoinText(700);
    EXPECT_EQ(gui->_collectibleUiText->text, "700");
    RunSeconds(1);
    EXPECT_EQ(gui->_collectibleUiText->text, "700");

    // A big coin: one icon jumps to the counter and adds its value when it lands.
    gui->AddCollectibleToUI(1, 0, 1, true, true, {200, 300, 0}, 1, true, true, "25");
    EXPECT_EQ(gui->_collectibleUiText->text, "700");
    RunSeconds(0.5f);
    // The counter waits for the landing: it shows 700 until then and 725 afterwards, the added 25
    // matching the text passed in.
    EXPECT_EQ(gui->_collectibleUiText->text, "725");
    EXPECT_EQ(gui->object().transform().childCount(), 3) << "the flying icons are gone";
}

TEST_F(Screens, APopTextStaysTwoSecondsAfterTheLastRequest) {
    Open(3);
    gui->PopText();
    std::string word = gui->popupText->text;
    EXPECT_TRUE(word == "Great!" || word == "Awesome!" || word == "Perfect!" || word == "Success!") << word;
    RunSeconds(1);
    gui->PopText(std::string("HEADSHOT!"), false, "#FF0000");
    EXPECT_EQ(gui->popupText->text, "HEADSHOT!");
    EXPECT_FLOAT_EQ(gui->popupText->color.r, 1);
    EXPECT_FLOAT_EQ(gui->popupText->color.g, 0);
    // The second request restarts the wait. At 2.5 s after the first its own two seconds would be
    // over, yet the text stays; 2.1 s after the second it has gone.
    RunSeconds(1.5f);
    EXPECT_TRUE(gui->_popTextOnGoing) << "2.5 s after the first, 1.5 s after the second";
    RunSeconds(0.6f);
    EXPECT_FALSE(gui->_popTextOnGoing);
}

TEST_F(Screens, TheFlashRunsOnRealTimeAndIsSkippedWithoutItsImage) {
    Open(3);
    // Game time stands still, so the flash can only move on real time. Over its 0.5 s it peaks
    // halfway, where the alpha is the requested 0.6, and by 0.55 s it is back at 0. The tolerance
    // allows for frames that miss the exact peak.
    engine().SetTimeScale(0);
    gui->Pulse({1, 0, 0, 1}, 0.6f, 0.5f);
    RunSeconds(0.25f);
    EXPECT_NEAR(gui->pulseFx->alpha(), 0.6f, 0.05f) << "slow motion does not slow the flash";
    EXPECT_FLOAT_EQ(gui->pulseFx->color.r, 1);
    RunSeconds(0.3f);
    EXPECT_NEAR(gui->pulseFx->alpha(), 0, 1e-3f);
    engine().Destroy(&gui->pulseFx->object());
    Frames(1);
    gui->Pulse({1, 1, 1, 1}, 1, 0.5f);  // nothing to flash: nothing happens
    Frames(2);
}

TEST_F(Screens, AModalScreenOpensOnceClosesOnceAndTakesTheMainCanvasWithIt) {
    Open(3);
    // Until the shop's own screen exists, any template stands for it.
    gui->weaponShopNew =
        engine().Get<engine::Assets>().LoadTemplate("Prefabs/UI/PointerArrow/PointerArrowsPanel");
    gui->OpenNewWeaponShop();
    gui->OpenNewWeaponShop();
    EXPECT_TRUE(gui->isWeaponShopOpen());
    EXPECT_FALSE(gui->canvas->enabled());
    // The screen is looked for among the root objects, outside the canvas that is switched off.
    // Two open calls must leave one copy, and two close calls none.
    int copies = 0;
    for (engine::Transform* root : engine().roots()) copies += root->object().name() == "PointerArrowsPanel";
    EXPECT_EQ(copies, 1);
    gui->CloseWeaponShop();
    gui->CloseWeaponShop();
    Frames(1);
    EXPECT_FALSE(gui->isWeaponShopOpen());
    EXPECT_TRUE(gui->canvas->enabled());
    copies = 0;
    for (engine::Transform* root : engine().roots()) copies += root->object().name() == "PointerArrowsPanel";
    EXPECT_EQ(copies, 0);
    // A screen without its template does not open and leaves the canvas on.
    gui->skinShopNew = nullptr;
    gui->OpenNewSkinShop();
    // Without a template the canvas must stay on, or the menu would be off with no screen to close
    // and bring it back.
    EXPECT_FALSE(gui->isSkinShopOpen());
    EXPECT_TRUE(gui->canvas->enabled());
}

}  // namespace
