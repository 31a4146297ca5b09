#pragma once
// The whole game booted headless on the real scenes (tests/e2e/game_harness.h), waiting in the main menu
// of a saved level, with shortcuts to the managers, the saves and the SDK's records that the shop tests
// read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"

namespace test {

class ShopGame : public ::testing::Test {
protected:
    game::GUIManager* gui() { return game::RootManager::uiManager.get(); }
    game::GameplayManager* gm() { return game::RootManager::gameplayManager.get(); }
    game::ShopManager* shop() { return game::RootManager::shopManager.get(); }
    game::BestAdManager* ads() { return game::RootManager::adManager.get(); }
    game::PlayerPreferences& prefs() { return game::PlayerPreferences::Instance(); }
    game::CharMovement* fighter() { return gm()->player.movement.get(); }
    game::Weapon* weapon() { return fighter() ? fighter()->weapon.get() : nullptr; }
    engine::HeadlessAdPresenter& adPresenter() { return *game::TamrelKit::Service().headlessAds(); }

    int CountEvents(const std::string& name) {
        const auto& recorded = game::TamrelKit::Service().analytics().recorded();
        return static_cast<int>(
            std::count_if(recorded.begin(), recorded.end(),
                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
    }
    // Boots with `coins` saved and waits for level 1's main menu. Interstitials are let through from the
    // first level on, so a test sees every request the shops make.
    void BootWith(int coins) {
        ASSERT_TRUE(game.booted());
        game.saves().SetInt(game::PlayerPreferences::COIN, coins);
        game::PlayerPreferences::ResetInstance();
        ASSERT_TRUE(game.RunToGameScene());
        ASSERT_TRUE(game.RunUntil([&] {
            return gui() && gui()->guiActiveState == game::UIState::MainMenu && !gui()->_isTransition &&
                   gm()->player.movement;
        }));
        ads()->interstitialSafeLevelCount = 0;
        engine::AdSettings settings;
        settings.interstitialGamesBeforeFirst = 0;
        settings.interstitialMinSecondsBetween = 0;
        game::TamrelKit::Service().SetAdSettings(settings);
    }
    void SetCoins(int coins) { prefs().UpdateCoins(coins); }
    void TapButton(engine::Button* button) { ASSERT_TRUE(game.TapButton(button)); }
    void Seconds(float seconds) { game.Step(static_cast<int>(seconds / GameHarness::FRAME + 0.5f)); }

    GameHarness game;
};

}  // namespace test
