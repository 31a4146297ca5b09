// The game's music: one seamless loop per block of five levels.
#pragma once

#include "tools/sfxgen/dsp.h"

namespace sfxgen {

// Numbered tracks are 1 .. MUSIC_TRACKS; "Music-0" (the block after the last) reuses the last track.
constexpr int MUSIC_TRACKS = 9;

// Renders track `number` (1 .. MUSIC_TRACKS; 0 means the last one) as an exact loop: a whole number of bars,
// with every tail, echo and reverb wrapped from the end onto the start, normalised.
Buffer RenderMusic(int number);

}  // namespace sfxgen
