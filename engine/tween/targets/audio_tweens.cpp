#include "engine/tween/targets/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

// The source is captured by pointer: it is the tween's target, and the service never runs a tween whose
// target has been destroyed.

namespace engine {

Tween& VolumeTo(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return Tweens::Of(source.engine())
        .To<float>([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, to, duration)
        .SetTarget(&source);
}

Tween& PitchTo(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return Tweens::Of(source.engine())
        .To<float>([s] { return s->pitch(); }, [s](float v) { s->SetPitch(v); }, to, duration)
        .SetTarget(&source);
}

}  // namespace engine
