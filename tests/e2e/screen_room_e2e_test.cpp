// The screens on a tall phone (1:2) and a short one (16:9), headless, through the real scenes: what a
// screen says is never covered by what it reveals or by the banner. The words of a "feature unlocked"
// pop-up stay clear of the menu entries it brings out above itself, the tap-to-start hint clear of the
// upgrade cards and the arena button, and the end-level screen's buttons above the room the screens
// leave for the banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/combat/char_movement.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/arena_button_controller.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/unlock_panel_controller.h"
#include "tests/e2e/game_harness.h"

namespace {

using engine::UIRect;
using game::GameState;
using game::UIState;

struct Phone {
    const char* name;
    int width, height;  // window pixels
};

std::string PhoneName(const ::testing::TestParamInfo<Phone>& info) {
    return info.param.name;
}

std::string Describe(const UIRect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

class ScreenRoom : public ::testing::TestWithParam<Phone> {
protected:
    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }

    // A fresh game on this phone, standing in the main menu of `level`.
    void BootAt(int level) {
        game.reset();
        game = std::make_unique<test::GameHarness>(1, 0.0f, std::filesystem::path(), [](engine::Engine& e) {
            e.Get<engine::Renderer>().SetScreenSize(GetParam().width, GetParam().height);
        });
        ASSERT_TRUE(game->booted());
        game->saves().SetInt(game::PlayerPreferences::LEVEL, level);
        game::PlayerPreferences::ResetInstance();
        ASSERT_TRUE(game->RunToGameScene());
        ASSERT_TRUE(game->RunUntil([&] {
            return gui() && gui()->guiActiveState == UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement;
        }));
        game->engine().Get<engine::UI>().UpdateLayout();
    }
    // Where a label's letters are, in render pixels.
    static UIRect Letters(engine::Label& label) {
        auto* rt = label.GetComponent<engine::RectTransform>();
        const UIRect own = rt->rect(), screen = rt->screenRect(), text = label.renderedBounds();
        const float sx = screen.width / own.width, sy = screen.height / own.height;
        return {screen.x + (text.x - own.x) * sx, screen.y + (text.y - own.y) * sy, text.width * sx,
                text.height * sy};
    }
    // The buttons under `root` that show.
    static std::vector<engine::Button*> ShownButtons(engine::SceneObject& root) {
        std::vector<engine::Button*> out;
        for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
            if (b->object().activeInHierarchy()) out.push_back(b);
        return out;
    }
    static UIRect ScreenRect(engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->screenRect();
    }
    void ExpectClear(const std::string& what, const UIRect& words, const std::string& other,
                     const UIRect& r) {
        EXPECT_FALSE(words.Overlaps(r))
            << what << " " << Describe(words) << " is covered by " << other << " " << Describe(r);
    }

    std::unique_ptr<test::GameHarness> game;
};

// The second level announces the upgrades (the cards along the bottom come out above the pop-up),
// the third the shops (their buttons down the right edge), the eleventh the arena (its button on the
// left). Only the announced entry comes out: the rest of the menu stays beneath the dark background.
TEST_P(ScreenRoom, AnAnnouncementBringsOutItsEntryAndKeepsItsWordsClearOfIt) {
    for (int level : {2, 3, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(BootAt(level));
        engine::SceneObject* announced = level == 2   ? gui()->upgradesPanel.get()
                                         : level == 3 ? gui()->gunShopPanelButton->parent()
                                                      : &gui()->arenaButton->object();
        ASSERT_NE(announced, nullptr);
        game::UnlockPanelController* panel = gui()->unlockPanel.get();
        ASSERT_TRUE(panel && panel->isShowing());
        ASSERT_TRUE(game->RunUntil([&] { return !panel->isLoading; }));
        game->Step(90);  // the words fade in, the picture bounces in, the entry comes to the front
        game->engine().Get<engine::UI>().UpdateLayout();

        std::vector<std::pair<std::string, UIRect>> words{{"the announcement", Letters(*panel->text)}};
        for (engine::Label* label : panel->object().GetComponentsInChildren<engine::Label>())
            if (label != panel->text.get() && label->object().activeInHierarchy())
                words.emplace_back("\"" + label->text + "\"", Letters(*label));
        // Whatever is drawn after the pop-up, over it.
        std::vector<engine::Button*> above;
        bool past = false;
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (&o == &panel->object()) {
                past = true;
                return;
            }
            if (auto* b = o.GetComponent<engine::Button>(); b && past) above.push_back(b);
            for (engine::Transform* child : o.transform().children()) walk(child->object());
        };
        walk(gui()->object());
        int entries = 0;
        for (engine::Button* entry : above) {
            ++entries;
            EXPECT_TRUE(entry->transform().IsChildOf(&announced->transform()))
                << entry->object().name() << " shows over the pop-up but is not what it announces";
            for (const auto& [what, rect] : words)
                ExpectClear(what, rect, entry->object().name(), ScreenRect(*entry));
        }
        EXPECT_GT(entries, 0) << "the pop-up brings out the entry it announces";
    }
}

TEST_P(ScreenRoom, TheTapToStartHintStandsClearOfTheMenusEntries) {
    ASSERT_NO_FATAL_FAILURE(BootAt(11));  // the upgrade cards and the arena button both show
    engine::Label* hint = nullptr;
    for (engine::Label* label : gui()->_controllerUi->GetComponentsInChildren<engine::Label>())
        if (label->object().activeInHierarchy()) hint = label;
    ASSERT_NE(hint, nullptr);
    const UIRect words = Letters(*hint);
    std::vector<engine::Button*> entries = ShownButtons(*gui()->upgradesPanel);
    ASSERT_FALSE(entries.empty());
    for (engine::Button* b : ShownButtons(gui()->arenaButton->object())) entries.push_back(b);
    for (engine::Button* entry : entries)
        ExpectClear("the hint", words, entry->object().name(), ScreenRect(*entry));
}

TEST_P(ScreenRoom, TheEndScreensButtonsStandAboveTheBannersRoom) {
    // A win, a win whose progress bar fills (the claim offer), a loss.
    for (const char* ending : {"win", "claim", "fail"}) {
        SCOPED_TRACE(ending);
        const bool win = std::string(ending) != "fail";
        ASSERT_NO_FATAL_FAILURE(BootAt(2));
        if (std::string(ending) == "claim") game::RootManager::adManager->currentUnlockProgress = 80;
        const engine::Size2 res = game->engine().Get<engine::Renderer>().resolution();
        const float banner = game::GUIManager::BANNER_OFFSET * static_cast<float>(res.width) / 720.0f;
        // The menu's pop-up aside, the level goes into play and ends at once.
        if (gui()->unlockPanel) gui()->unlockPanel->object().SetActive(false);
        gm()->StartGame();
        ASSERT_EQ(gm()->gameState, GameState::InGame);
        if (win)
            gm()->PlayerWin();
        else
            gm()->player.movement->Die(game::DeathType::FailZone);
        game::EndLevelUIController* screen = nullptr;
        ASSERT_TRUE(game->RunUntil([&] {
            screen = gui()->endLevelUi.get();
            return screen && screen->UIContainer && screen->UIContainer->activeSelf();
        }));
        game->Step(240);  // everything has grown in, the bar has filled
        EXPECT_EQ(screen->fillItemUnlocked, std::string(ending) == "claim");
        game->engine().Get<engine::UI>().UpdateLayout();
        int shown = 0;
        for (engine::Button* b : {screen->rewardedButton.get(), screen->interstitialButton.get()}) {
            if (!b->object().activeInHierarchy()) continue;
            ++shown;
            const UIRect r = ScreenRect(*b);
            EXPECT_GE(r.yMin(), banner) << b->object().name() << " " << Describe(r);
        }
        EXPECT_EQ(shown, 2);
        // On the buttons, no caption or amount runs into the icons beside it.
        for (engine::Button* b : {screen->rewardedButton.get(), screen->interstitialButton.get()}) {
            for (engine::Label* label : b->object().GetComponentsInChildren<engine::Label>()) {
                if (!label->object().activeInHierarchy() || label->text.empty()) continue;
                engine::SceneObject* row = label->object().parent();
                for (engine::Transform* t : row->transform().children()) {
                    engine::SceneObject& icon = t->object();
                    if (!icon.activeInHierarchy() || icon.GetComponent<engine::Label>() ||
                        (icon.name() != "Video" && icon.name() != "Coin" && icon.name() != "ReviveIcon"))
                        continue;
                    ExpectClear("\"" + label->text + "\"", Letters(*label), icon.name(),
                                icon.GetComponent<engine::RectTransform>()->screenRect());
                }
            }
        }
        EXPECT_LE(ScreenRect(*screen->titleText).yMax(), static_cast<float>(res.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenRoom,
                         ::testing::Values(Phone{"Tall", 450, 900}, Phone{"Short", 405, 720}), PhoneName);

}  // namespace
