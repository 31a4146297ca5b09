#pragma once
// Tweens of an audio source's volume (kept in 0..1 by the source) and pitch. Each tween has the source as
// its target and dies with it. Sound plays on real time: use SetClock(Clock::Real) for fades that must go
// on while the game is paused.
//
//   VolumeTo(*music, 0, 1.5f).SetClock(Clock::Real);
#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

Tween& VolumeTo(AudioSource& source, float to, float duration);
Tween& PitchTo(AudioSource& source, float to, float duration);

}  // namespace engine
