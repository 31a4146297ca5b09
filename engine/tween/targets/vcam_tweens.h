#pragma once
// Tweens of virtual cameras. The lens size is the one the brain copies to the real camera while this
// virtual camera is live, so a zoom tweened here survives cuts and shows on whichever camera films it.
//
//   OrthoSizeTo(*defaultCam, 5.25f, 0.15f).SetEase(Ease::Linear).SetId("CamFov1");
#include "engine/tween/tween.h"

namespace engine {

class VirtualCamera;

// Half the view height in metres.
Tween& OrthoSizeTo(VirtualCamera& camera, float to, float duration);

}  // namespace engine
