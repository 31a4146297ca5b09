/*
 * Fills six static tuning records from the SDK and keeps one loader component alive across scene
 * loads. Awake claims the static handle or destroys the newcomer's object, and OnDestroy gives the
 * handle up. The records are static, so they outlast the component and change only through
 * Initialize, a reset or a direct write.
 */
#include "game/core/remote_configs_loader.h"

#include "engine/core/engine.h"
#include "game/core/game_statics.h"
#include "game/core/sdk/tamrel_kit.h"

// Fetched balancing values belong to one run.
RECOIL_GAME_STATIC_RESET {
    game::RemoteConfigsLoader::ResetForNewRun();
}

namespace game {

// Searches only while the handle is empty and an engine exists; the result can be null.
RemoteConfigsLoader* RemoteConfigsLoader::Instance() {
    if (!_instance && engine::Engine::HasCurrent()) {
        _instance = engine::Engine::Current().FindComponent<RemoteConfigsLoader>(true);
    }
    return _instance.get();
}

void RemoteConfigsLoader::Awake() {
    if (!_instance) {
        _instance = this;
        object().MarkSurviveSceneLoad();
    } else if (_instance.get() != this) {
        // A second start-up scene brought another loader: the held one stays.
        engine::Destroy(&object());
    } else {
        // Instance() can store this loader before its Awake runs, so the mark is still needed
        // here.
        object().MarkSurviveSceneLoad();
    }
}

void RemoteConfigsLoader::OnDestroy() {
    // A rejected duplicate also ends up here and must not clear the handle of the loader that
    // stays.
    if (_instance.get() == this) _instance = nullptr;
}

void RemoteConfigsLoader::Initialize() {
    balanceConfig = TamrelKit::GetItemOrDefault<Balancing>();
    balance2Config = TamrelKit::GetItemOrDefault<Balancing2>();
    balance3Config = TamrelKit::GetItemOrDefault<Balancing3>();
    balance4Config = TamrelKit::GetItemOrDefault<Balancing4>();
    balance5Config = TamrelKit::GetItemOrDefault<Balancing5>();
    balance6Config = TamrelKit::GetItemOrDefault<Balancing6>();
    // This list has to match the records fetched above: a fetched record left out of it would be
    // reported as ignored.
    TamrelKit::WarnAboutUnknownRecords({RecordName<Balancing>(), RecordName<Balancing2>(),
                                        RecordName<Balancing3>(), RecordName<Balancing4>(),
                                        RecordName<Balancing5>(), RecordName<Balancing6>()});
}

void RemoteConfigsLoader::ResetForNewRun() {
    balanceConfig = {};
    balance2Config = {};
    balance3Config = {};
    balance4Config = {};
    balance5Config = {};
    balance6Config = {};
    _instance = nullptr;
}

}  // namespace game
