#pragma once
// CameraManager: owns the game scene's virtual cameras. It knows which camera films which state, picks
// the live one by priority, binds them to what they follow, sets the lens for levels and arena
// matches, and plays the short slow-motion zoom and the camera shake. One component of the game scene,
// reached through RootManager::cameraManager; it also fills HapticManager::cameraShake.
//
// The game only ever asks for the Default state, which is also where it starts, so the priorities the
// scene gives its cameras stand during play; cameras of the other states follow the same target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/combat/camera_state.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraManager : public engine::Component {
public:
    struct CameraClass {
        CameraState state = CameraState::Default;
        engine::Ref<engine::VirtualCamera> camera;
    };

    // Tween ids of the two halves of the slow-motion zoom.
    static constexpr const char* CAM_FOV_IN = "CamFov1";
    static constexpr const char* CAM_FOV_OUT = "CamFov2";
    static constexpr float CAM_FOV_HALF_DURATION = 0.15f;  // game seconds per half
    // Real seconds over which a cancelled zoom glides back to the game mode's size (no pop).
    static constexpr float CAM_FOV_RESTORE_DURATION = 0.25f;
    static constexpr const char* CAM_FOV_RESTORE = "CamFovRestore";
    // The shake's rise takes this share of its duration, the fall the rest.
    static constexpr float SHAKE_RISE_SHARE = 0.1f;
    // Noise frequency gain per unit of shake speed.
    static constexpr float SHAKE_SPEED_SCALE = 1.0f / 50.0f;
    // With a slow-motion amplitude factor above 1, shakes are shorter and stronger.
    static constexpr float SLOW_MO_SHAKE_DURATION_FACTOR = 0.75f;
    static constexpr float SLOW_MO_SHAKE_POWER_FACTOR = 1.2f;
    // Follow damping of the live camera in play, as the seconds it takes to close all but 1 % of the
    // distance to its target along each axis (EnableDamping); see FollowDampingFor.
    static constexpr float FOLLOW_X_SETTLE_TIME = 0.25f;
    static constexpr float FOLLOW_Y_SETTLE_TIME = 0.5f;

    // The virtual camera's damping value (a time constant) that settles to 1 % in `settleSeconds`.
    static float FollowDampingFor(float settleSeconds);

    // ---- Engine callbacks
    void Awake() override;
    void OnDestroy() override;

    // ---- Cameras and what they follow
    // The first camera of `cameras` filming that state; null (with a logged error) when the scene has none.
    engine::VirtualCamera* Camera(CameraState cameraState) const;
    // Every camera follows `cameraOwner`; switches to `switchToState` when it is not the live state;
    // the Default camera's lens becomes the size of the game mode.
    void BindAllCameras(engine::Transform* cameraOwner, CameraState switchToState);
    // Priority 1 for the cameras of `desiredState`, 0 for the others.
    void SwitchCameraTo(CameraState desiredState);
    // Only the live state's camera follows `cameraOwner` (slow motion's aim point and back).
    void BindActiveCameraTo(engine::Transform* cameraOwner);

    // ---- Zoom and shake
    // The slow-motion zoom: the live lens goes from the play state's base size to base x zoom rate and
    // back, each half in 0.15 s of game time.
    void CameraFov();
    // Stops the zoom where it is and puts the live lens back to the game mode's size.
    void CancelCameraFov();
    // One shake of the live camera: noise frequency from `shakeSpeed`, amplitude rising to `shakePower`
    // in the first tenth of `shakeDuration` and falling back to 0 in the rest, on real time. A shake
    // asked for while one runs is dropped.
    void CameraShake(float shakePower, float shakeDuration, float shakeSpeed);
    // Silences a running shake (its envelope still runs out and ends it).
    void CancelShake();

    // ---- Follow damping of the live camera
    void CancelDamping();  // rigid follow (a jump of the target shows at once)
    void EnableDamping();

    // The lens size of the current game mode: levelling or arena match.
    float GameModeCamSize() const;

    // Fixed lens sizes of the Default camera (not scene data).
    float levelingCamSize = 6;
    float arenaCamSize = 7.5f;

    // ---- State
    std::vector<CameraClass> cameras;  // every virtual camera of the scene, in the engine's order
    CameraState currentCameraState = CameraState::Default;
    bool camShaking = false;  // a shake envelope runs

private:
    engine::VirtualCamera* Find(CameraState state) const;
    void SetLiveLens(float size) const;
};

}  // namespace game
