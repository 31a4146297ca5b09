/*
 * Runs actions after a delay by handing them to the engine's scheduler, on the game or the real
 * clock. The map activeCalls links each tag to the id of its pending call, and replacing, stopping
 * and querying all work through it. When a call fires, it checks that its id is still the one
 * under its tag, runs the action with exceptions caught, then removes its own entry.
 */
#include "game/core/animation_manager.h"

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/root_manager.h"

namespace game {

namespace {
const char* const SAFE_MODE_PREFIX = "<color=#EED202><b>AnimManager Safe Mode: </b></color> ";
}

void AnimationManager::Awake() {
    RootManager::animManager = this;
}

void AnimationManager::OnDestroy() {
    // Clears the global handle only while it still points here, so a newer manager that has
    // registered itself is kept.
    if (RootManager::animManager.get() == this) RootManager::animManager = nullptr;
}

void AnimationManager::CallAfter(Action callThis, float delayTime, std::optional<int> callTag) {
    Schedule(std::move(callThis), delayTime, callTag, engine::Clock::Game);
}

void AnimationManager::CallAfterNonScaled(Action callThis, float delayTime, std::optional<int> callTag) {
    Schedule(std::move(callThis), delayTime, callTag, engine::Clock::Real);
}

void AnimationManager::StopCall(int callTag) {
    auto it = activeCalls.find(callTag);
    if (it == activeCalls.end()) return;
    engine().CancelScheduled(it->second);
    activeCalls.erase(it);
}

bool AnimationManager::IsCallActive(int callTag) const {
    return activeCalls.count(callTag) != 0;
}

void AnimationManager::RunSafely(const Action& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string(SAFE_MODE_PREFIX) + e.what());
    } catch (...) {
        engine::Log::Info(std::string(SAFE_MODE_PREFIX) + "unknown exception");
    }
}

void AnimationManager::Schedule(Action callThis, float delayTime, std::optional<int> callTag,
                                engine::Clock clock) {
    // Stopping comes before the delay test, so even an immediate call cancels the pending one
    // under its tag.
    if (callTag) StopCall(*callTag);
    // With no delay the action runs before Schedule returns and is not entered in activeCalls, so
    // IsCallActive does not report it.
    if (delayTime <= 0) {
        RunSafely(callThis);
        return;
    }
    // The id is known only after scheduling; the action reads it through this shared slot.
    auto self = std::make_shared<int>(0);
    std::optional<int> tag = callTag;
    int id = engine().Schedule(this, delayTime, clock, [this, action = std::move(callThis), tag, self] {
        if (tag) {
            auto it = activeCalls.find(*tag);
            // A call whose tag was stopped or taken over must do nothing. If call 7 was replaced
            // by call 9, the map holds 9 and call 7 leaves here.
            if (it == activeCalls.end() || it->second != *self) return;
        }
        // Exceptions end inside RunSafely, so the clean-up of the tag below is reached even when
        // the action throws. The tag still counts as active while the action runs.
        RunSafely(action);
        // The action may have entered a new call under its own tag: keep that one.
        if (tag) {
            auto it = activeCalls.find(*tag);
            if (it != activeCalls.end() && it->second == *self) activeCalls.erase(it);
        }
    });
    *self = id;
    if (tag) activeCalls[*tag] = id;
}

}  // namespace game
