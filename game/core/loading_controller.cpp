/*
 * Holds the start-up scene until the SDK has reported and the minimum wait is over, then moves on
 * to the game scene. Awake subscribes to the SDK event, whose handler sets a flag that the routine
 * begun in Start polls. The routine unsubscribes when it finishes, and OnDestroy does so if it
 * never got that far.
 */
#include "game/core/loading_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/remote_configs_loader.h"

namespace game {

// Built afresh for each call, so subscribing and unsubscribing pass the same owner and method
// name.
TamrelKitInitHandler LoadingController::Handler() {
    return TamrelKitInitHandler{
        this, "OnTamrelKitInitFinished",
        [self = engine::Ref<LoadingController>(this)](const TamrelKitInitCallbackResult& r) {
            if (self) self->OnTamrelKitInitFinished(r);
        }};
}

void LoadingController::Awake() {
    // Cleared before subscribing, so a report delivered during the subscription is not lost.
    _tamrelKitLoaded = false;
    subscribed_ = true;
    TamrelKit::SubscribeOnInitFinishedEvent(Handler());
}

void LoadingController::Start() {
    StartRoutine(InitialLoad());
}

void LoadingController::OnDestroy() {
    if (subscribed_) TamrelKit::UnSubscribeOnInitFinishedEvent(Handler());
    subscribed_ = false;
}

void LoadingController::OnTamrelKitInitFinished(const TamrelKitInitCallbackResult&) {
    _tamrelKitLoaded = true;
}

engine::Routine LoadingController::InitialLoad() {
    engine::Log::Info("LOADING STARTED...");
    const auto now = [this] { return static_cast<float>(engine().time().time); };
    _startTime = now();
    _TKProgress = 0;
    float minimumWait = MINIMUM_WAIT;
    float elapsed = now() - _startTime;
    while (!_tamrelKitLoaded || elapsed < minimumWait) {
        co_await engine::WaitSeconds{STEP_SECONDS};
        elapsed = now() - _startTime;
        // One second is about ten steps, or 0.5 on the bar; a quick start then jumps to 1.
        if (_TKProgress <= 1.0f) _TKProgress += PERCENT_PER_STEP;
    }
    _TKProgress = 1.0f;
    TamrelKit::UnSubscribeOnInitFinishedEvent(Handler());
    subscribed_ = false;
    if (RemoteConfigsLoader* loader = RemoteConfigsLoader::Instance()) {
        loader->Initialize();
    } else {
        engine::Log::Error(
            "LoadingController: the start-up scene holds no RemoteConfigsLoader; using defaults");
    }
    engine().LoadScene(GAME_SCENE_INDEX);
}

}  // namespace game
