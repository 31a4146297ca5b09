// The settings screen and the bonus-room offer end to end, headless, through the real scenes and taps:
// the gear stays within reach above the first level's tutorial, each switch is stored and applied at
// once, a language change is confirmed for good; the bonus offer holds the fighter until the player
// loses it or a video takes them into the bonus room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/loc/localization.h"
#include "engine/physics/body.h"
#include "engine/render/renderer.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/game_settings.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/animated_tutorial_controller.h"
#include "game/ui/bonus_popup_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pop_up_window_controller.h"
#include "game/ui/settings_controller.h"
#include "tests/e2e/game_harness.h"

namespace {

using game::GameState;
using game::UIState;

class SmallScreens : public ::testing::Test {
protected:
    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }
    engine::HeadlessAdPresenter& adPresenter() { return *game::TamrelKit::Service().headlessAds(); }
    game::PlayerPreferences& saves() { return game::PlayerPreferences::Instance(); }

    void BootAtFirstLevel() {
        ASSERT_TRUE(game.booted());
        ASSERT_TRUE(game.RunToGameScene());
        ASSERT_TRUE(game.RunUntil([&] {
            return gui() && gui()->guiActiveState == UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement;
        }));
    }
    template <class T>
    T* Find() {
        auto all = game.engine().FindComponents<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    void TapOn(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy());
        game.engine().Get<engine::UI>().UpdateLayout();
        game.Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
        game.Step(2);
    }
    bool Plays(const char* effect) {
        game::AudioManager::SfxClipsClass* sfx = game::RootManager::audioManager->FindSfx(effect);
        return sfx && sfx->mySource && sfx->mySource->isPlaying();
    }
    bool MusicPlays() {
        engine::AudioSource* music = game::RootManager::audioManager->mainMusicSource.get();
        return music && music->isPlaying();
    }
    std::string Loc(const char* key) { return engine::Localization::Get().Text(key); }

    test::GameHarness game;
};

TEST_F(SmallScreens, SettingsAreStoredAndAppliedAtOnceAndALanguageChangeIsConfirmed) {
    BootAtFirstLevel();
    ASSERT_NE(Find<game::AnimatedTutorialController>(), nullptr);
    // The gear is above the tutorial's corner: the settings open and the level waits.
    TapOn(gui()->settingsButton.get());
    game::SettingsController* settings = Find<game::SettingsController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(gm()->gameState, GameState::MainMenu);
    ASSERT_NE(Find<game::AnimatedTutorialController>(), nullptr);
    game.Step(2);

    // A first run: music and sound on, vibration off.
    EXPECT_EQ(settings->musicButtonText->text, Loc("on_text"));
    EXPECT_EQ(settings->sfxButtonText->text, Loc("on_text"));
    EXPECT_EQ(settings->hapticButtonText->text, Loc("off_text"));
    EXPECT_EQ(settings->hapticIcon->color, settings->offColor);
    EXPECT_EQ(settings->hapticButton->GetComponent<engine::UIImage>()->sprite, settings->offButtonSprite);
    ASSERT_TRUE(MusicPlays());

    // Music off stops it at once, on starts the menu's track again.
    TapOn(&settings->musicButton->object());
    EXPECT_TRUE(saves().IsMusicMuted());
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(settings->musicButtonText->text, Loc("off_text"));
    TapOn(&settings->musicButton->object());
    EXPECT_FALSE(saves().IsMusicMuted());
    EXPECT_TRUE(MusicPlays());

    // Switching sound off is silent; switching it back on is heard.
    game.Step(60);
    TapOn(&settings->sfxButton->object());
    EXPECT_TRUE(saves().IsSoundMuted());
    EXPECT_FALSE(Plays("Button"));
    TapOn(&settings->sfxButton->object());
    EXPECT_FALSE(saves().IsSoundMuted());
    EXPECT_TRUE(Plays("Button"));

    TapOn(&settings->hapticButton->object());
    EXPECT_FALSE(saves().IsHapticMuted());
    EXPECT_TRUE(game::RootManager::hapticManager->isHapticsEnabled);
    EXPECT_EQ(settings->hapticButtonText->text, Loc("on_text"));

    // Done closes the screen; the next one reads the stored switches again.
    TapOn(&settings->doneButton->object());
    EXPECT_EQ(Find<game::SettingsController>(), nullptr);
    TapOn(gui()->settingsButton.get());
    settings = Find<game::SettingsController>();
    ASSERT_NE(settings, nullptr);
    game.Step(2);
    EXPECT_EQ(settings->hapticButtonText->text, Loc("on_text"));

    // The list holds the languages in the order of the locales; picking one selects that locale.
    engine::Dropdown* list = settings->dropDown.get();
    ASSERT_NE(list, nullptr);
    const auto& locales = engine::Localization::Get().locales();
    ASSERT_EQ(list->options.size(), locales.size());
    for (std::size_t i = 0; i < locales.size(); ++i)
        EXPECT_EQ(list->options[i], settings->availableLanguages[i].langName);
    EXPECT_EQ(list->value, engine::Localization::Get().selectedIndex());
    list->SetValue(1);
    game.Step(2);
    EXPECT_EQ(engine::Localization::Get().selectedCode(), locales[1].code);
    EXPECT_EQ(saves().GetLocalizationLocale(), locales[1].code);
    game::PopUpWindowController* window = Find<game::PopUpWindowController>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title->text, Loc("success_text"));
    EXPECT_TRUE(window->cantClose);
    // The confirmation lies over everything until the game is started again.
    TapOn(&settings->doneButton->object());
    EXPECT_NE(Find<game::SettingsController>(), nullptr);
    EXPECT_NE(Find<game::PopUpWindowController>(), nullptr);
}

TEST_F(SmallScreens, TheBonusOfferHoldsTheFighterUntilItIsLostOrAVideoOpensTheRoom) {
    BootAtFirstLevel();
    ASSERT_TRUE(game.RunUntil([&] {
        auto* tutorial = Find<game::AnimatedTutorialController>();
        return tutorial && !tutorial->cantSkip;
    }));
    // The first tap after the tutorial's second closes it and starts the level.
    engine::Size2 res = game.engine().Get<engine::Renderer>().resolution();
    game.Tap({res.width * 0.5f, res.height * 0.45f});
    game.Step(2);
    ASSERT_EQ(gm()->gameState, GameState::InGame);
    EXPECT_EQ(Find<game::AnimatedTutorialController>(), nullptr);

    // The portal's offer, lost.
    gui()->PopUpBonus();
    game.Step(2);
    game::BonusPopupController* offer = Find<game::BonusPopupController>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(gm()->player.rigidBody->isKinematic);
    EXPECT_FALSE(gui()->canvas->enabled());
    TapOn(&offer->buttonLoseIt->object());
    EXPECT_FALSE(gui()->isBonusPopupOpen());
    EXPECT_FALSE(gm()->player.rigidBody->isKinematic);
    EXPECT_TRUE(gui()->canvas->enabled());
    EXPECT_FALSE(gm()->isInBonusScene);

    // Offered again: a video closed early leaves it open, one watched to the end opens the room.
    gui()->PopUpBonus();
    game.Step(2);
    offer = Find<game::BonusPopupController>();
    ASSERT_NE(offer, nullptr);
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::ClosedEarly);
    TapOn(&offer->buttonEnter->object());
    game.Step(120);
    EXPECT_TRUE(gui()->isBonusPopupOpen());
    EXPECT_FALSE(gm()->isInBonusScene);

    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::Completed);
    TapOn(&offer->buttonEnter->object());
    ASSERT_TRUE(game.RunUntil([&] { return gm()->isInBonusScene; }, 600));
    game.Step(2);
    EXPECT_FALSE(gui()->isBonusPopupOpen());
    EXPECT_FALSE(gm()->player.rigidBody->isKinematic);
    EXPECT_TRUE(gui()->canvas->enabled());
}

TEST_F(SmallScreens, ANameTypedInTheMenuIsKeptEvenWithoutATagOverTheFighter) {
    BootAtFirstLevel();
    // Player names switched on, as a game settings file may: the menu builds the name entry.
    auto settings = std::make_shared<game::GameSettings>(*gm()->GameSettings);
    settings->UsingPlayerNames = true;
    gm()->GameSettings = settings;
    gui()->UIModules["EnterPlayerName"] =
        game.engine().Get<engine::Assets>().LoadTemplate("Prefabs/UI/EnterName");
    gui()->MainMenuModules(true);
    ASSERT_TRUE(gui()->enterPlayerName);
    auto* input = gui()->enterPlayerName->GetComponentInChildren<engine::InputField>(true);
    ASSERT_NE(input, nullptr);
    // The first level's fighter wears pills, not a bar with a name tag.
    ASSERT_FALSE(gm()->player.name);
    input->SetText("Ada");
    EXPECT_EQ(saves().GetPlayerName(), "Ada");
}

}  // namespace
