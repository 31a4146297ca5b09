/*
 * Keeps a duplicate-free list of raw Animator pointers and ticks them in list order each frame.
 * Removing one while that loop runs just nulls its slot, so no index shifts; the nulls are erased
 * after the loop.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

Animation& Animation::Get() {
    return Engine::Current().Get<Animation>();
}

void Animation::Add(Animator* animator) {
    // An animator disabled and re-enabled during a step no longer matches its nulled slot, so it
    // gets a new one at the end and is ticked from the next frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void Animation::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (stepping_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

std::size_t Animation::count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void Animation::OnAfterUpdate(Engine& engine) {
    float dt = engine.time().deltaTime;
    stepping_ = true;
    // Index loop: animators enabled by an event join now and are stepped from the next frame.
    std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        Engine::Guard("Animator", a, [a, dt] { a->Tick(dt); });
    }
    stepping_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
