/*
 * Keeps a list of the scene's virtual cameras by state and changes the live one's priority,
 * target, lens, damping and noise. Most calls look the camera up through currentCameraState, so
 * they act on whichever state is live at that moment. Zoom and shake run as tweens that outlast
 * the call that starts them: the zoom is tracked by tween ids, the shake by camShaking. Awake has
 * to fill the list before any other call can find a camera.
 */
#include "game/combat/camera_manager.h"

#include <cmath>
#include <string>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/vcam/virtual_camera.h"
#include "game/core/haptic_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"

// The lens sizes are fixed values of the rig, not scene data.
RECOIL_COMPONENT(game::CameraManager, "CameraManager", t) {}

namespace game {

namespace {

using engine::VirtualCamera;

// ln(100): an exponential approach leaves 1 % of the distance after this many time constants.
constexpr float SETTLE_TIME_CONSTANTS = 4.60517f;

}  // namespace

// An exponential approach has e^(-t/T) of the distance left after t seconds, so 1 % remains at t =
// 4.605 T. Settling in 0.25 s therefore needs a time constant of about 0.054.
float CameraManager::FollowDampingFor(float settleSeconds) {
    return settleSeconds / SETTLE_TIME_CONSTANTS;
}

void CameraManager::Awake() {
    RootManager::cameraManager = this;
    cameras.clear();
    for (VirtualCamera* camera : engine().FindComponents<VirtualCamera>()) {
        // Still until a shake; the shake's noise runs on real time so slow motion does not slow it.
        camera->noise.amplitudeGain = 0;
        // Set before the name is parsed, so a camera left out of the list is still as well.
        camera->noise.frequencyGain = 0;
        camera->noise.realTime = true;
        std::optional<CameraState> state = ParseCameraState(camera->object().name());
        if (!state) {
            engine::Log::Error(
                "CameraManager: the virtual camera \"" + camera->object().name() +
                "\" is not named after a camera state (Default, Win, Lose, Fight); it is left out");
            continue;
        }
        cameras.push_back({*state, camera});
    }
    if (!Find(CameraState::Default))
        engine::Log::Error("CameraManager: the scene has no virtual camera named \"Default\"");

    // The callback looks the manager up at call time instead of capturing this, so it does nothing
    // once no manager is registered.
    HapticManager::cameraShake = [](float shakePower, float shakeDuration, float shakeSpeed) {
        if (CameraManager* rig = RootManager::cameraManager.get())
            rig->CameraShake(shakePower, shakeDuration, shakeSpeed);
    };
}

void CameraManager::OnDestroy() {
    // If another manager has registered itself in the meantime, its pointer and shake callback
    // must survive the end of this one.
    if (RootManager::cameraManager == this) {
        RootManager::cameraManager = nullptr;
        HapticManager::cameraShake = nullptr;
    }
}

// Skips entries whose camera is gone and returns null without logging, for callers to whom a
// missing camera is no error; Camera is the variant that logs.
VirtualCamera* CameraManager::Find(CameraState state) const {
    for (const CameraClass& entry : cameras) {
        if (entry.state == state && entry.camera) return entry.camera.get();
    }
    return nullptr;
}

VirtualCamera* CameraManager::Camera(CameraState cameraState) const {
    VirtualCamera* camera = Find(cameraState);
    if (!camera)
        engine::Log::Error("CameraManager: the scene has no virtual camera for the state " +
                           ToString(cameraState));
    return camera;
}

float CameraManager::GameModeCamSize() const {
    LevelManager* levels = RootManager::levelManager.get();
    // Without a level manager the levelling size applies.
    const bool leveling = !levels || levels->gameMode == GameMode::Leveling;
    return leveling ? levelingCamSize : arenaCamSize;
}

void CameraManager::SetLiveLens(float size) const {
    if (VirtualCamera* camera = Find(currentCameraState)) camera->orthographicSize = size;
}

// ---------------------------------------------------------------- cameras

void CameraManager::BindAllCameras(engine::Transform* cameraOwner, CameraState switchToState) {
    // A null owner is allowed and leaves the cameras without a target.
    engine::SceneObject* owner = cameraOwner ? &cameraOwner->object() : nullptr;
    for (const CameraClass& entry : cameras) {
        VirtualCamera* camera = entry.camera.get();
        if (!camera) continue;
        // A camera whose target went with the last level starts on the new one; a change of target
        // within a level (the corridor follower and the fighter) glides with the damping.
        const bool targetGone = !camera->followTarget;
        // targetGone has to be read before this assignment, which overwrites what it tests.
        camera->followTarget = owner;
        if (targetGone && owner) camera->SnapToTarget();
    }
    if (switchToState != currentCameraState) SwitchCameraTo(switchToState);
    if (VirtualCamera* camera = Camera(CameraState::Default)) camera->orthographicSize = GameModeCamSize();
}

void CameraManager::SwitchCameraTo(CameraState desiredState) {
    bool matched = false;
    for (const CameraClass& entry : cameras) {
        VirtualCamera* camera = entry.camera.get();
        if (!camera) continue;
        const bool chosen = entry.state == desiredState;
        matched = matched || chosen;
        camera->SetPriority(chosen ? 1 : 0);
    }
    // An unmatched state is not recorded, so later lookups keep using the last state that had a
    // camera.
    if (matched) currentCameraState = desiredState;
}

void CameraManager::BindActiveCameraTo(engine::Transform* cameraOwner) {
    if (VirtualCamera* camera = Camera(currentCameraState))
        camera->followTarget = cameraOwner ? &cameraOwner->object() : nullptr;
}

// ---------------------------------------------------------------- zoom

void CameraManager::CameraFov() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    // A base size of zero or less means there is nothing to scale, so no zoom starts.
    if (!gm || gm->cameraBaseFov <= 0) return;
    const float base = gm->cameraBaseFov;
    const float zoomed = base * gm->slowMoZoomRate;
    auto& tweens = engine::Tweens::Of(engine());
    // A slow motion right after the last one catches the lens on its way back: zoom in from there.
    const VirtualCamera* live = Find(currentCameraState);
    // Kill comes first in the condition so that it runs even without a live camera; a restore left
    // running would write the lens against the new zoom.
    const float from = tweens.Kill(CAM_FOV_RESTORE) > 0 && live ? live->orthographicSize : base;
    // With a base of 6 and a rate of 0.8 the lens goes from 6 to 4.8 in 0.15 s and then back to 6.
    // Caught at 5.5 during a restore, it starts at 5.5 but still returns to 6.
    tweens.Value<float>(from, zoomed, CAM_FOV_HALF_DURATION, [this](float size) { SetLiveLens(size); })
        .SetEase(engine::Ease::Linear)
        .SetId(CAM_FOV_IN)
        .SetTarget(this)
        .OnComplete([this, base, zoomed] {
            engine::Tweens::Of(engine())
                .Value<float>(zoomed, base, CAM_FOV_HALF_DURATION, [this](float size) { SetLiveLens(size); })
                .SetEase(engine::Ease::Linear)
                .SetId(CAM_FOV_OUT)
                .SetTarget(this);
        });
}

// All three tweens are stopped before the lens is read, so nothing else writes it during the glide
// and a second cancel starts from the size reached so far.
void CameraManager::CancelCameraFov() {
    auto& tweens = engine::Tweens::Of(engine());
    tweens.Kill(CAM_FOV_IN);
    tweens.Kill(CAM_FOV_OUT);
    tweens.Kill(CAM_FOV_RESTORE);
    // Slow motion ends at once, but the lens eases back over a moment of real time rather than
    // jumping out from wherever the zoom was.
    const VirtualCamera* live = Find(currentCameraState);
    const float target = GameModeCamSize();
    // Already there, or no live camera: the exact size is written, which also removes a remainder
    // below 0.0001, and no tween is started.
    if (!live || std::fabs(live->orthographicSize - target) < 1e-4f) {
        SetLiveLens(target);
        return;
    }
    tweens
        .Value<float>(live->orthographicSize, target, CAM_FOV_RESTORE_DURATION,
                      [this](float size) { SetLiveLens(size); })
        .SetEase(engine::Ease::OutQuad)
        .SetId(CAM_FOV_RESTORE)
        .SetTarget(this)
        .SetClock(engine::Clock::Real);
}

// ---------------------------------------------------------------- shake

void CameraManager::CameraShake(float shakePower, float shakeDuration, float shakeSpeed) {
    // The early returns all come before camShaking is set. Only the end of the envelope clears
    // that flag, so setting it without starting a tween would block every later shake.
    if (camShaking) return;
    VirtualCamera* camera = Find(currentCameraState);
    if (!camera) return;
    GameplayManager* gm = RootManager::gameplayManager.get();
    const float amplitude = gm ? gm->slowMoCamShakeAmplitude : 1;
    // Power 2, duration 0.4 and speed 50 at amplitude 1 give a frequency gain of 1, a rise of 0.04
    // s and a fall of 0.36 s. At amplitude 2 the power becomes 2.4, the duration 0.3 and the
    // frequency gain 2.
    if (amplitude > 1) {
        shakeDuration *= SLOW_MO_SHAKE_DURATION_FACTOR;
        shakePower *= SLOW_MO_SHAKE_POWER_FACTOR;
    }
    camera->noise.frequencyGain = shakeSpeed * SHAKE_SPEED_SCALE * amplitude;
    camShaking = true;

    // The envelope belongs to the manager, so it always runs out and ends the shake; it keeps acting
    // on the camera it started on, while that camera lasts.
    const engine::Ref<VirtualCamera> shaken(camera);
    auto writeGain = [shaken](float gain) {
        if (VirtualCamera* c = shaken.get()) c->noise.amplitudeGain = gain;
    };
    const float rise = SHAKE_RISE_SHARE * shakeDuration;
    const float fall = shakeDuration - rise;
    engine::Tweens::Of(engine())
        .Value<float>(0.0f, shakePower, rise, writeGain)
        .SetEase(engine::Ease::Linear)
        .SetClock(engine::Clock::Real)
        .SetTarget(this)
        .OnComplete([this, shaken, writeGain, shakePower, fall] {
            engine::Tweens::Of(engine())
                .Value<float>(shakePower, 0.0f, fall, writeGain)
                .SetEase(engine::Ease::Linear)
                .SetClock(engine::Clock::Real)
                .SetTarget(this)
                .OnComplete([this, shaken] {
                    camShaking = false;
                    // The amplitude is already back at 0 here; this returns the noise to the still
                    // state Awake set.
                    if (VirtualCamera* c = shaken.get()) c->noise.frequencyGain = 0;
                });
        });
}

// Only the frequency is zeroed. The envelope goes on writing the amplitude and camShaking stays
// true, so a new shake is refused until the old one has run out.
void CameraManager::CancelShake() {
    if (!camShaking) return;
    if (VirtualCamera* camera = Camera(currentCameraState)) camera->noise.frequencyGain = 0;
}

// ---------------------------------------------------------------- damping

void CameraManager::CancelDamping() {
    if (VirtualCamera* camera = Camera(currentCameraState)) {
        camera->follow.xDamping = 0;
        camera->follow.yDamping = 0;
    }
}

// The time constants come to about 0.054 across and 0.109 upwards, so the camera trails more in
// height than sideways.
void CameraManager::EnableDamping() {
    if (VirtualCamera* camera = Camera(currentCameraState)) {
        camera->follow.xDamping = FollowDampingFor(FOLLOW_X_SETTLE_TIME);
        camera->follow.yDamping = FollowDampingFor(FOLLOW_Y_SETTLE_TIME);
    }
}

}  // namespace game
