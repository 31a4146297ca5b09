#pragma once
// RemoteConfigsLoader: holds the six tuning records for the whole run. The start-up scene has it fetch
// them once, after the SDK has initialised and before the game scene loads. Until then every reader
// sees the built-in defaults.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/configs/balancing.h"

namespace game {

class RemoteConfigsLoader : public engine::Component {
public:
    static inline Balancing balanceConfig{};
    static inline Balancing2 balance2Config{};
    static inline Balancing3 balance3Config{};
    static inline Balancing4 balance4Config{};
    static inline Balancing5 balance5Config{};
    static inline Balancing6 balance6Config{};

    // The held loader; when none is held yet, the first one found in the loaded scenes is taken.
    static RemoteConfigsLoader* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Replaces the six records, in order, with the fetched values (or their defaults).
    void Initialize();

    // Back to the built-in defaults with no loader held (a fresh run, for tests).
    static void ResetForNewRun();

private:
    static inline engine::Ref<RemoteConfigsLoader> _instance;
};

}  // namespace game
