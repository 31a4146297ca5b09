#pragma once
// The main canvas of the game scene on a bare engine over the real resource tree, with the level
// bookkeeping at a saved level and the scheduler, the sound and the ads rules beside it. Tests drive the
// screen manager's operations directly.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/boot.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"

namespace test {

// One engine per stage, so a table of cases can build a fresh one per row.
class ScreensStage {
public:
    static constexpr float FRAME = 1.0f / 60;

    ScreensStage() {
        engine::Log::SetQuiet(true);
        game::ResetGameStatics();
        engine_.AddService<engine::Preferences>();
        engine_.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    ~ScreensStage() { game::ResetGameStatics(); }
    ScreensStage(const ScreensStage&) = delete;
    ScreensStage& operator=(const ScreensStage&) = delete;

    engine::Engine& engine() { return engine_; }
    template <class T>
    T* Make(const char* name) {
        return engine_.CreateObject(name)->AddComponent<T>();
    }

    // The canvas at `savedLevel` with `coins` saved; the scene has started.
    game::GUIManager* Open(int savedLevel, int coins = 0) {
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, savedLevel);
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::COIN, coins);
        game::PlayerPreferences::ResetInstance();
        Make<game::AnimationManager>("AnimationManager");
        levels = Make<game::LevelManager>("LevelManager");
        ads = Make<game::BestAdManager>("BestAdManager");
        auto tmpl = engine().Get<engine::Assets>().LoadTemplate("Prefabs/UI/MainCanvas");
        engine::SceneObject* canvas = engine::InstantiateIn(engine(), *tmpl);
        gui = canvas->GetComponent<game::GUIManager>();
        Frames(1);
        return gui;
    }
    void Frames(int frames, float delta = FRAME) { engine().Run(frames, delta); }
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    // The main menu with its intro played.
    void EnterMenu() {
        gui->SetUIState(game::UIState::MainMenu);
        RunSeconds(0.4f);
    }
    engine::SceneObject* Strip(const std::string& child) { return gui->_levelsSectionUi->Find(child); }

    game::GUIManager* gui = nullptr;
    game::LevelManager* levels = nullptr;
    game::BestAdManager* ads = nullptr;

private:
    engine::Engine engine_;
};

class ScreensFixture : public ::testing::Test, public ScreensStage {};

}  // namespace test
