#pragma once
// Engine services (physics, tweens, animation, audio, rendering, input...) hook into the frame here.
// Each has a real and a null backend; the hooks are the same for both.
namespace engine {

class Engine;

class Service {
public:
    virtual ~Service() = default;
    // Lower runs first within each hook.
    virtual int order() const { return 0; }
    virtual void OnFrameStart(Engine&) {}        // input is read here
    virtual void OnFixedStep(Engine&, float) {}  // after the components' FixedUpdate
    virtual void OnAfterUpdate(Engine&) {}       // after Update, before routines (tweens, animation)
    virtual void OnAfterLateUpdate(Engine&) {}   // after LateUpdate (camera rigs, audio)
    virtual void OnFrameEnd(Engine&) {}          // after destruction and scene loads
    virtual void OnRender(Engine&) {}            // Engine::Render, called by the app loop
};

}  // namespace engine
