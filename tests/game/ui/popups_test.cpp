// The main menu's pop-ups on the real canvas: the "feature unlocked" announcement and the menu entries
// it reveals, which levels announce what, the message window, the first level's tutorial and the
// bonus-room offer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/arena_button_controller.h"
#include "game/ui/bonus_popup_controller.h"
#include "game/ui/pop_up_window_controller.h"
#include "game/ui/unlock_panel_controller.h"
#include "screens_fixture.h"

using namespace game;

namespace {

// The tests compare with the localized text looked up here, so a change of wording in the language
// data does not break them.
std::string Text(const char* key) {
    return engine::Localization::Get().Text(key);
}

// The canvas at a level, with a play state that builds no level.
class MenuStage : public test::ScreensStage {
public:
    // The stage must be opened first, since the panel comes from its gui. The gameplay manager is
    // disabled so that it does not run on its own; a test calls HandleTutorialUnlocks when it
    // wants the unlocks handled.
    explicit MenuStage(int level) {
        Open(level);
        panel = gui->unlockPanel.get();
        gm = Make<GameplayManager>("GameplayManager");
        gm->SetEnabled(false);
    }
    template <class T>
    T* Find() {
        auto all = engine().FindComponents<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Whether `o` draws above the pop-up: it, or its group beside the pop-up, comes last there.
    bool DrawnOnTop(engine::SceneObject* o) {
        while (o->parent() && o->parent() != panel->object().parent()) o = o->parent();
        // The loop has climbed from o to the ancestor that is a sibling of the pop-up. Later
        // siblings draw on top, so being last means uncovered. As a precondition, o must lie below
        // the pop-up's parent: from a separate root the climb ends with no parent to ask here.
        return o->transform().GetSiblingIndex() == o->parent()->childCount() - 1;
    }

    UnlockPanelController* panel = nullptr;
    GameplayManager* gm = nullptr;
};

// A null or destroyed reference counts as hidden, so callers need no check of their own. The
// answer comes from the object's own flag, not from its parents'.
bool Shows(const engine::Ref<engine::SceneObject>& o) {
    return o && o->activeSelf();
}
bool Shows(const engine::Ref<engine::UIImage>& o) {
    return o && o->object().activeSelf();
}

TEST(FeatureUnlocks, AnAnnouncementComesInOverASecondThenShowsItsFeatureAndEntry) {
    struct Case {
        GameFeature feature;
        const char* key;
        int emoji;
        bool shopArrow, shopEntry, upgradesEntry;
    };
    for (const Case& c : {Case{GameFeature::WeaponUpgrades, "unlocked_gun_upgrades", 0, false, false, true},
                          Case{GameFeature::WeaponShop, "unlocked_shops", 1, true, true, false},
                          Case{GameFeature::Arena, "unlocked_arena", 1, false, false, false}}) {
        SCOPED_TRACE(c.key);
        MenuStage stage(5);
        UnlockPanelController* panel = stage.panel;
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(stage.gui->upgradesPanel && stage.gui->gunShopPanelButton);
        EXPECT_EQ(panel->shopButton.get(), stage.gui->gunShopPanelButton.get())
            << "the scene wires the entries";
        ASSERT_FALSE(panel->isShowing());
        // The unlock is called directly, without HandleTutorialUnlocks, so an entry shows here
        // because of its announcement and not because of the stage's level. The checks further
        // down rely on that: the shop entry stays hidden for the other two features.
        stage.gui->UnlockFeature(c.feature);
        ASSERT_TRUE(panel->isShowing());
        EXPECT_TRUE(panel->isLoading);

        // Within the first second the pop-up cannot be closed.
        stage.RunSeconds(0.5f);
        panel->ClosePanel();
        EXPECT_TRUE(panel->isShowing());
        // The announced entry is drawn above the pop-up's dark background.
        engine::SceneObject* top = c.upgradesEntry ? stage.gui->upgradesPanel.get()
                                   : c.shopEntry   ? stage.gui->gunShopPanelButton.get()
                                                   : &stage.gui->arenaButton->object();
        // Arena sets neither entry flag, so its case checks the arena button.
        EXPECT_TRUE(stage.DrawnOnTop(top));

        // That makes 1.2 s in all, past the second in which closing is refused, so the dimming has
        // reached its full alpha and the ClosePanel call at the end takes effect.
        stage.RunSeconds(0.7f);
        EXPECT_FALSE(panel->isLoading);
        EXPECT_NE(panel->text->text.find(Text(c.key)), std::string::npos);
        EXPECT_NE(panel->text->text.find("<color=green>" + Text("unlocked_text") + "</color>"),
                  std::string::npos);
        EXPECT_NEAR(panel->dimBg->alpha(), UnlockPanelController::DIM_ALPHA, 1e-3f);
        for (int i = 0; i < static_cast<int>(panel->emojis.size()); ++i)
            EXPECT_EQ(Shows(panel->emojis[static_cast<std::size_t>(i)]), i == c.emoji) << "emoji " << i;
        EXPECT_EQ(Shows(panel->arrowForShop), c.shopArrow);
        EXPECT_EQ(Shows(stage.gui->gunShopPanelButton), c.shopEntry);
        EXPECT_EQ(Shows(stage.gui->upgradesPanel), c.upgradesEntry);

        panel->ClosePanel();
        EXPECT_FALSE(panel->isShowing());
        EXPECT_FALSE(Shows(panel->arrowForShop));
    }
}

TEST(FeatureUnlocks, EachFeatureIsAnnouncedOnceOnItsLevelAndShownAfterIt) {
    struct Case {
        int level;
        const char* announced;  // the key of the announcement, or none
    };
    // From its level on a feature's entry shows, with the announcement on that level itself.
    for (const Case& c : {Case{1, nullptr}, Case{2, "unlocked_gun_upgrades"}, Case{3, "unlocked_shops"},
                          Case{4, nullptr}, Case{11, "unlocked_arena"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuStage stage(c.level);
        // The same stage is built twice: the second round must stay silent although the level
        // still matches, while the entries remain shown.
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build == 0 ? "first build" : "the level built again in this run");
            stage.gm->HandleTutorialUnlocks();
            // Waiting past the loading second also matters for the ClosePanel at the end of the
            // round; a refused close would leave the pop-up showing into the second build.
            stage.RunSeconds(1.2f);
            bool announced = build == 0 && c.announced;
            ASSERT_EQ(stage.panel->isShowing(), announced);
            if (announced) {
                EXPECT_NE(stage.panel->text->text.find(Text(c.announced)), std::string::npos);
            }
            EXPECT_EQ(Shows(stage.gui->upgradesPanel), c.level >= 2);
            EXPECT_EQ(Shows(stage.gui->gunShopPanelButton), c.level >= 3);
            stage.panel->ClosePanel();
        }
    }
    // A feature open from the first level is never announced, only shown.
    MenuStage stage(1);
    stage.gm->shopUnlockLevel = 1;
    stage.gm->HandleTutorialUnlocks();
    stage.RunSeconds(1.2f);
    EXPECT_FALSE(stage.panel->isShowing());
    EXPECT_TRUE(Shows(stage.gui->gunShopPanelButton));
}

TEST(FeatureUnlocks, OpeningAScreenPutsTheAnnouncementAway) {
    MenuStage stage(3);
    stage.gui->UnlockFeature(GameFeature::WeaponShop);
    stage.RunSeconds(1.2f);
    ASSERT_TRUE(Shows(stage.panel->arrowForShop));
    // The older weapon list has no template here: the pop-up goes all the same.
    stage.gui->OpenWeaponShop();
    EXPECT_FALSE(stage.panel->isShowing());
    EXPECT_FALSE(Shows(stage.panel->arrowForShop));

    // The upgrades' announcement goes with the first upgrade bought from the panel it brought up.
    stage.gui->UnlockFeature(GameFeature::WeaponUpgrades);
    stage.RunSeconds(1.2f);
    ASSERT_TRUE(stage.panel->isShowing());
    ASSERT_TRUE(Shows(stage.gui->upgradesPanel));
    // The first button found under the panel is clicked. Buying an upgrade there has to reach the
    // announcement, which has had 1.2 s to become closable.
    auto* upgrade = stage.gui->upgradesPanel->GetComponentInChildren<engine::Button>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->Click();
    EXPECT_FALSE(stage.panel->isShowing());
}

TEST(MessageWindow, OpensWithItsDoneButtonAndClosesOnce) {
    test::ScreensStage stage;
    stage.Open(4);
    // The third text does not become the caption: the button shows the localized done text. The
    // last argument asks for a button, and without one the window cannot be closed.
    stage.gui->PopUpWindow("Title", "Body", "ignored", true);
    auto windows = stage.engine().FindComponents<PopUpWindowController>(true);
    ASSERT_EQ(windows.size(), 1u);
    PopUpWindowController* window = windows.front();
    EXPECT_EQ(window->title->text, "Title");
    EXPECT_EQ(window->text->text, "Body");
    EXPECT_EQ(window->buttonText->text, Text("done_button_text")) << "every window's button says the same";
    EXPECT_FALSE(window->cantClose);

    stage.RunSeconds(1.1f);
    EXPECT_NEAR(window->bgDim->alpha(), PopUpWindowController::DIM_ALPHA, 1e-3f);
    EXPECT_NEAR(window->doScaleTransform->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(window->buttonImage->alpha(), 1, 1e-3f);

    // The reference turns empty when the object is destroyed, which the raw window pointer cannot
    // do, so after the last wait the test looks at the reference alone.
    engine::Ref<engine::SceneObject> object(&window->object());
    window->Close();
    stage.RunSeconds(0.1f);
    window->Close();  // during the closing animation: nothing more
    EXPECT_TRUE(object);
    stage.RunSeconds(0.2f);
    EXPECT_FALSE(object);
}

TEST(MessageWindow, AWindowWithoutAButtonCanNeverBeClosed) {
    test::ScreensStage stage;
    stage.Open(4);
    stage.gui->PopUpWindow("Done", "Restart", "", false);
    auto windows = stage.engine().FindComponents<PopUpWindowController>(true);
    ASSERT_EQ(windows.size(), 1u);
    PopUpWindowController* window = windows.front();
    EXPECT_TRUE(window->cantClose);
    EXPECT_FALSE(window->buttonImage->object().activeSelf());
    engine::Ref<engine::SceneObject> object(&window->object());
    window->Close();
    stage.RunSeconds(2);
    EXPECT_TRUE(object);
    // The close was refused before it marked the window as closing, so two seconds later nothing
    // has begun that could end in its removal.
    EXPECT_FALSE(window->isClosing);
}

TEST(Tutorial, TheFirstLevelsOverlayWaitsASecondBeforeItCanBeClosed) {
    MenuStage stage(1);
    stage.gui->SetUIState(UIState::MainMenu);
    auto* tutorial = stage.Find<AnimatedTutorialController>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->object().parent(), &stage.gui->object());
    engine::Ref<engine::SceneObject> overlay(&tutorial->object());

    // A close at 0.5 s must leave the overlay alive, one at 1.5 s must remove it. The frame after
    // each call gives a destroy time to take effect, so the first check cannot pass merely because
    // a removal was still pending.
    stage.RunSeconds(0.5f);
    tutorial->CloseTutorial();
    stage.Frames(1);
    ASSERT_TRUE(overlay);
    // Both scenes run meanwhile: the first gun has hopped over the block.
    EXPECT_TRUE(tutorial->direction);
    EXPECT_NE(tutorial->pistol->GetComponent<engine::RectTransform>()->anchoredPosition.x, -90);

    stage.RunSeconds(1);
    tutorial->CloseTutorial();
    stage.Frames(1);
    EXPECT_FALSE(overlay);
}

TEST(Tutorial, ComesOnlyWithTheFirstLevelOfTheCampaign) {
    struct Case {
        int level;
        GameMode mode;
        bool tutorial;
    };
    for (const Case& c : {Case{1, GameMode::Leveling, true}, Case{1, GameMode::PvP, false},
                          Case{2, GameMode::Leveling, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + ToString(c.mode));
        MenuStage stage(c.level);
        // The mode is set before the menu is entered, as the choice is made on that entry. Both
        // conditions have to hold: level 1 in PvP gets no tutorial, nor does level 2 in the
        // campaign.
        stage.levels->gameMode = c.mode;
        stage.gui->SetUIState(UIState::MainMenu);
        EXPECT_EQ(stage.Find<AnimatedTutorialController>() != nullptr, c.tutorial);
    }
}

TEST(Tutorial, ALongWaitInTheMenuReusesTheFlyingBullets) {
    MenuStage stage(1);
    stage.gui->SetUIState(UIState::MainMenu);
    auto* tutorial = stage.Find<AnimatedTutorialController>();
    ASSERT_NE(tutorial, nullptr);
    // Three seconds let the bullets reach their full number. Another minute must leave the
    // overlay's child count unchanged; it would climb if each shot went on adding objects.
    stage.RunSeconds(3);
    const int early = tutorial->object().childCount();
    stage.RunSeconds(60);
    EXPECT_EQ(tutorial->object().childCount(), early);
}

TEST(BonusOffer, LosingItClosesTheOfferAndTurnsTheMenuBackOn) {
    test::ScreensStage stage;
    stage.Open(2);
    stage.gui->PopUpBonus();
    auto offers = stage.engine().FindComponents<BonusPopupController>(true);
    ASSERT_EQ(offers.size(), 1u);
    BonusPopupController* offer = offers.front();
    stage.Frames(1);
    EXPECT_TRUE(stage.gui->isBonusPopupOpen());
    EXPECT_FALSE(stage.gui->canvas->enabled()) << "the menu is off behind it";

    // The button has to undo both effects of the offer, the open flag and the disabled canvas. The
    // offer pointer is not used after the click, since its object may be gone a frame later.
    offer->buttonLoseIt->Click();
    stage.Frames(1);
    EXPECT_FALSE(stage.gui->isBonusPopupOpen());
    EXPECT_TRUE(stage.gui->canvas->enabled());
}

}  // namespace
