#pragma once
// HapticManager: turns a feedback request into a vibration (when the player has switched vibration on)
// and a camera shake, at most one accepted request per 0.05 s of real time; requests inside that window
// are dropped, not queued. One component of the game scene; it stores itself in RootManager.
#include <functional>

#include "engine/audio/haptics.h"
#include "engine/core/component.h"

namespace game {

using HapticKind = engine::HapticKind;

class HapticManager : public engine::Component {
public:
    // Real time after an accepted request during which further requests are dropped.
    static constexpr float HAPTIC_COOLDOWN = 0.05f;
    // The camera shake every accepted request asks for unless told not to.
    static constexpr float SHAKE_POWER = 3;
    static constexpr float SHAKE_DURATION = 0.4f;
    static constexpr float SHAKE_SPEED = 5.5f;

    // The camera rig's shake (CameraManager::CameraShake(power, duration, speed)); the camera code
    // sets it when it exists. Empty: no shake.
    static inline std::function<void(float shakePower, float shakeDuration, float shakeSpeed)> cameraShake;

    // Vibration on. Read from the save store when the scene starts; the settings screen writes it.
    bool isHapticsEnabled = false;
    // A request is accepted now.
    bool isHapticSuitable = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One feedback pulse: the camera shake unless `ignoreShake`, and the vibration when enabled.
    void Haptic(HapticKind hapticType, bool ignoreShake = false);
};

}  // namespace game
