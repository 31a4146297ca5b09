// loopshow: the level loop played in a window, the way a player meets it, with a picture of every
// screen on the way. The level is played by its recorded winning play (or lost by not tapping); the
// ads are the window's own overlays, watched to the end.
//   loopshow LEVEL --win  [--out DIR] [--size WxH]
//       the menu, play, slow motion, the finish, the win screen, its no-thanks choice, the
//       interstitial when the gates let one through, and the next level's menu
//   loopshow LEVEL --win --claim ...
//       the same with the progress bar one win from full: the win screen offers the weapon
//   loopshow LEVEL --menu [--out DIR] [--size WxH]
//       the level's menu as it comes in and a few seconds later (a feature's announcement, if any)
//   loopshow LEVEL --lose [--out DIR] [--size WxH]
//       the menu, the fall into the fail zone, the revive offer, the revive video, the revived play,
//       the second death's retry-only screen, its interstitial, and the level's menu again
// Pictures go to DIR/NN-name.png (default /tmp/loopshow), and all of them at half size to DIR/sheet.png. Run
// it under scripts/with-xvfb.sh.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/ui/window_ad_presenter.h"
#include "engine/sdk/ui/window_presenters.h"
#include "engine/ui/button.h"
#include "game/combat/char_movement.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"
#include "tests/levels/picture_sheet.h"
#include "tests/levels/recorded_play.h"

namespace {

using game::GameState;
using game::UIState;

game::GUIManager* Gui() {
    return game::RootManager::uiManager.get();
}
game::GameplayManager* Gameplay() {
    return game::RootManager::gameplayManager.get();
}

class Show {
public:
    Show(test::LevelRun& run, std::string dir) : run_(run), dir_(std::move(dir)) {}

    test::GameHarness& game() { return run_.harness(); }
    engine::Engine& engine() { return game().engine(); }

    void Shot(const std::string& name) {
        auto& renderer = engine().Get<engine::Renderer>();
        engine().Render();
        engine::Image image;
        char file[512];
        std::snprintf(file, sizeof file, "%s/%02d-%s.png", dir_.c_str(), ++shots_, name.c_str());
        if (renderer.ReadPixels(image) && engine::WritePng(file, image)) {
            std::printf("loopshow: %s\n", file);
            pictures_.push_back(std::move(image));
        } else {
            std::fprintf(stderr, "loopshow: could not take %s\n", file);
        }
    }
    // Every picture at half size, three to a row, in the order taken, into DIR/sheet.png.
    void WriteSheet() const {
        if (!pictures_.empty()) engine::WritePng(dir_ + "/sheet.png", test::HalfSizeSheet(pictures_, 3));
    }
    // Frames of a sixtieth of a second, as the window's loop runs them.
    bool Until(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        return game().RunUntil(done, maxFrames);
    }
    void Wait(float seconds) { game().Step(static_cast<int>(seconds * 60)); }

    game::EndLevelUIController* WaitForEndScreen() {
        game::EndLevelUIController* screen = nullptr;
        if (!Until([&] {
                screen = Gui()->endLevelUi.get();
                return screen && screen->UIContainer && screen->UIContainer->activeSelf();
            }))
            return nullptr;
        Wait(1.2f);  // the buttons grow in, the arrow swings
        return screen;
    }
    bool WaitForMenu() {
        return Until([] {
            game::GameplayManager* gm = Gameplay();
            return Gui()->guiActiveState == UIState::MainMenu && !Gui()->_isTransition && gm &&
                   gm->player.movement && gm->gameState == GameState::MainMenu && !Gui()->endLevelUi;
        });
    }
    engine::AdOverlay* Overlay() {
        auto* presenter = dynamic_cast<engine::WindowAdPresenter*>(&game().sdk().adPresenter());
        return presenter ? presenter->overlay() : nullptr;
    }
    // An ad on screen: its picture part-way through, then watched to the end and closed.
    bool WatchAd(const std::string& name) {
        if (!Until([&] { return Overlay() != nullptr; }, 120)) return false;
        Wait(1.5f);
        Shot(name);
        if (!Until([&] { return Overlay() && Overlay()->countdownFinished(); }, 60 * 40)) return false;
        game().Step(2);
        Shot(name + "-end");
        return game().TapButton(Overlay()->closeButton());
    }

private:
    test::LevelRun& run_;
    std::string dir_;
    int shots_ = 0;
    std::vector<engine::Image> pictures_;
};

int PlayToWin(test::LevelRun& run, Show& show, const test::RecordedPlay& play) {
    // Pictures of play: soon after the start, and once slow motion has settled in.
    int slowFrames = 0;
    bool slowShot = false;
    const test::LevelRun::Result result = play.Play(run, [&](test::LevelRun& r) {
        if (r.frame() == 40) show.Shot("play");
        slowFrames = r.inSlowMotion() ? slowFrames + 1 : 0;
        if (!slowShot && slowFrames == 12) {
            show.Shot("slow-motion");
            slowShot = true;
        }
    });
    if (!result.won) {
        std::fprintf(stderr, "loopshow: the level was lost after %d frames (%s)\n", result.frames,
                     result.death.c_str());
        return 1;
    }
    show.Wait(0.5f);
    show.Shot("finish");
    game::EndLevelUIController* screen = show.WaitForEndScreen();
    if (!screen) return 1;
    show.Shot("win-screen");
    show.Wait(2);
    show.Shot("win-screen-filled");
    const int level = game::RootManager::levelManager->currentLevel();
    show.game().TapButton(screen->interstitialButton.get());
    show.game().Step(1);
    if (show.Overlay() && !show.WatchAd("interstitial")) return 1;
    if (!show.WaitForMenu()) return 1;
    show.Wait(0.8f);
    show.Shot("level-" + std::to_string(level + 1) + "-menu");
    show.Wait(2);
    show.Shot("level-" + std::to_string(level + 1) + "-menu-later");
    return 0;
}

int FallToDeath(test::LevelRun& run) {
    for (int frame = 0; frame < 600 && !run.lost(); ++frame) run.Step(false);
    return run.lost() ? 0 : 1;
}

int LoseAndRetry(test::LevelRun& run, Show& show) {
    show.Wait(0.2f);
    if (FallToDeath(run) != 0) return 1;
    show.Wait(0.3f);
    show.Shot("death");
    game::EndLevelUIController* screen = show.WaitForEndScreen();
    if (!screen) return 1;
    show.Shot("revive-offer");
    show.game().TapButton(screen->rewardedButton.get());
    if (!show.WatchAd("revive-video")) return 1;
    if (!show.Until([] { return Gameplay()->gameState == GameState::InGame && !Gui()->endLevelUi; }, 240))
        return 1;
    show.Wait(0.5f);
    show.Shot("revived");
    run.Step(true);
    for (int i = 0; i < 15; ++i) run.Step(false);
    show.Shot("revived-falling");
    if (FallToDeath(run) != 0) return 1;
    screen = show.WaitForEndScreen();
    if (!screen) return 1;
    show.Shot("fail-screen");
    const int level = game::RootManager::levelManager->currentLevel();
    show.game().TapButton(screen->rewardedButton.get());  // the big button says retry now
    show.game().Step(1);
    if (show.Overlay() && !show.WatchAd("interstitial")) return 1;
    if (!show.WaitForMenu()) return 1;
    show.Wait(0.8f);
    show.Shot("level-" + std::to_string(level) + "-menu-again");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int level = 0, width = 450, height = 900;
    std::string out = "/tmp/loopshow", mode;
    bool claim = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&] { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--out")
            out = next();
        else if (a == "--size")
            std::sscanf(next().c_str(), "%dx%d", &width, &height);
        else if (a == "--claim")
            claim = true;
        else if (a == "--win" || a == "--lose" || a == "--menu")
            mode = a;
        else
            level = std::atoi(a.c_str());
    }
    if (level <= 0 || mode.empty()) {
        std::fprintf(stderr,
                     "usage: loopshow LEVEL --win [--claim]|--lose|--menu [--out DIR] [--size WxH]\n");
        return 2;
    }
    std::string error;
    test::RecordedPlay play;
    if (mode == "--win" && !play.Load(level, error)) {
        std::fprintf(stderr, "loopshow: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::create_directories(out);

    bool opened = false;
    test::LevelRun run(
        level, 1,
        [&](engine::Engine& e) {
            auto& renderer = e.Get<engine::Renderer>();
            renderer.SetScreenSize(width, height);
            engine::WindowOptions w;
            w.width = width;
            w.height = height;
            opened = renderer.OpenWindow(w, error);
        },
        [&](test::GameHarness& game) { engine::InstallWindowPresenters(game.engine(), game.sdk()); });
    if (!opened) {
        std::fprintf(stderr, "loopshow: %s\n", error.c_str());
        return 1;
    }
    if (!run.ready()) {
        std::fprintf(stderr, "loopshow: level %d never reached its menu\n", level);
        return 1;
    }
    // The bar stands one win's step from full.
    if (claim) game::RootManager::adManager->currentUnlockProgress = 80;
    engine::Log::SetQuiet(false);
    Show show(run, out);
    // The recorded play starts from the moment the menu is ready: time spent in the menu would change
    // what the level's bodies and enemies do before the first tap.
    show.Shot("level-" + std::to_string(level) + "-menu");
    if (mode == "--menu") {
        for (int k = 1; k <= 3; ++k) {
            show.Wait(1.5f);
            show.Shot("level-" + std::to_string(level) + "-menu-" + std::to_string(k));
        }
        show.WriteSheet();
        return 0;
    }
    if (!run.Start()) {
        std::fprintf(stderr, "loopshow: level %d did not start\n", level);
        return 1;
    }
    const int status = mode == "--win" ? PlayToWin(run, show, play) : LoseAndRetry(run, show);
    if (status != 0) std::fprintf(stderr, "loopshow: the loop stopped on the way\n");
    show.WriteSheet();
    return status;
}
