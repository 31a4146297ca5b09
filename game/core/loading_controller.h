#pragma once
// LoadingController: the start-up scene's routine. It waits until the SDK has reported that it is
// initialised and at least MINIMUM_WAIT seconds of game time have passed, filling the progress bar in
// steps meanwhile, then has the remote configuration fetched and loads the game scene.
#include "engine/core/component.h"
#include "game/core/sdk/tamrel_kit.h"

namespace game {

class LoadingController : public engine::Component {
public:
    static constexpr float MINIMUM_WAIT = 1.0f;
    static constexpr float PERCENT_PER_STEP = 0.05f;
    static constexpr float STEP_SECONDS = 0.1f;
    static constexpr int GAME_SCENE_INDEX = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTamrelKitInitFinished(const TamrelKitInitCallbackResult& result);
    engine::Routine InitialLoad();

    float LoadingProgress() const { return _TKProgress; }
    bool sdkReported() const { return _tamrelKitLoaded; }

private:
    TamrelKitInitHandler Handler();

    float _TKProgress = 0;
    bool _tamrelKitLoaded = false;
    float _startTime = 0;
    bool subscribed_ = false;
};

}  // namespace game
