#pragma once
// Animation: the engine service that advances every enabled Animator once per frame, on game time,
// after the components' Update (Service::OnAfterUpdate). Animators join and leave it by themselves
// when they are enabled and disabled.
#include <cstddef>
#include <vector>

#include "engine/core/service.h"

namespace engine {

class Animator;

class Animation : public Service {
public:
    // The current engine's service (added on first use).
    static Animation& Get();

    int order() const override { return 20; }
    void OnAfterUpdate(Engine& engine) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;

private:
    std::vector<Animator*> animators_;  // null slots are left by removals during a step
    bool stepping_ = false;
};

}  // namespace engine
