#pragma once
// GameHarness: the whole game, headless, on the real scenes and templates of assets/. It boots with an
// in-memory save store and the SDK stand-in recording, seeds the random generator, and steps frames
// with a chosen real delta. Tests drive it with taps and read the engine, the SDK and the saves.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/boot.h"

namespace test {

class GameHarness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // `remoteConfig`: a remote-values file for the SDK stand-in (none: every record keeps its defaults).
    // `beforeBoot` runs on the engine before the game boots (a tool opens its window there).
    explicit GameHarness(unsigned seed = 1, float sdkInitDelay = 0.0f, std::filesystem::path remoteConfig = {},
                         const std::function<void(engine::Engine&)>& beforeBoot = {}) {
        engine::Log::SetQuiet(std::getenv("RECOIL_LOG") == nullptr);
        engine::Random::Seed(seed);
        if (beforeBoot) beforeBoot(engine_);
        game::BootOptions options;
        options.assetsDir = RECOIL_ASSETS;
        options.inMemoryStore = true;
        options.sdkInitDelay = sdkInitDelay;
        options.remoteConfig = std::move(remoteConfig);
        booted_ = game::Boot(engine_, options);
    }
    ~GameHarness() { game::ResetGameStatics(); }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool booted() const { return booted_; }
    engine::Engine& engine() { return engine_; }
    engine::Sdk& sdk() { return *engine_.FindService<engine::Sdk>(); }
    engine::Preferences& saves() { return engine_.Get<engine::Preferences>(); }

    void Step(int frames = 1, float delta = FRAME) { engine_.Run(frames, delta); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        return engine_.RunUntil(done, maxFrames, FRAME);
    }
    // Boots through the start-up scene into the game scene.
    bool RunToGameScene() {
        return RunUntil([&] { return engine_.activeScene() == 1; });
    }
    // A tap at a point in render-resolution pixels, seen by the next frame.
    void Tap(engine::Vec2 renderPoint) { engine_.Get<engine::Input>().InjectTap(renderPoint); }
    // Taps the middle of a button the way a finger would and lets two frames pass; false when the button
    // is missing or not showing.
    bool TapButton(engine::Button* button) {
        if (!button || !button->object().activeInHierarchy()) return false;
        engine_.Get<engine::UI>().UpdateLayout();
        Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
        Step(2);
        return true;
    }
    // How many custom events of this name the SDK has recorded.
    int CountEvents(const std::string& name) {
        const auto& recorded = sdk().analytics().recorded();
        return static_cast<int>(
            std::count_if(recorded.begin(), recorded.end(),
                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
    }

private:
    engine::Engine engine_;
    bool booted_ = false;
};

}  // namespace test
