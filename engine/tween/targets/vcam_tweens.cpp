#include "engine/tween/targets/vcam_tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {

Tween& OrthoSizeTo(VirtualCamera& camera, float to, float duration) {
    VirtualCamera* c = &camera;  // the tween's target: never called once the camera is gone
    return Tweens::Of(camera.engine())
        .To<float>([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, to,
                   duration)
        .SetTarget(&camera);
}

}  // namespace engine
