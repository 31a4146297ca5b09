#pragma once
// AnimationManager: delayed calls on game time or real time for the whole game. A call may carry an
// integer tag: a new call with a tag replaces the pending one, a tagged call can be stopped, and
// IsCallActive tells whether one is pending. An exception thrown by an action is logged and swallowed.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace game {

class AnimationManager : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override;
    void OnDestroy() override;

    // Runs `callThis` after `delayTime` seconds of game time (stretched by slow motion).
    void CallAfter(Action callThis, float delayTime, std::optional<int> callTag = std::nullopt);
    // The same on real time.
    void CallAfterNonScaled(Action callThis, float delayTime, std::optional<int> callTag = std::nullopt);
    void StopCall(int callTag);
    bool IsCallActive(int callTag) const;

    // Tag -> the engine's id of the pending delayed call entered under it.
    std::map<int, int> activeCalls;

private:
    void Schedule(Action callThis, float delayTime, std::optional<int> callTag, engine::Clock clock);
    static void RunSafely(const Action& action);
};

}  // namespace game
