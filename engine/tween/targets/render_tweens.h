#pragma once
// Tweens of render components: a sprite's and a world label's tint, a light's colour and intensity, a
// camera's orthographic size and a line's two gradient colours. Each tween has the component as its target
// and dies with it.
//
//   IntensityTo(*light, 0, 0.5f);
//   OrthoSizeTo(*camera, 7, 0.4f).SetId("CamFov1");
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class SpriteRenderer;
class WorldText;

Tween& ColorTo(SpriteRenderer& sprite, Color to, float duration);
Tween& FadeTo(SpriteRenderer& sprite, float alpha, float duration);
Tween& ColorTo(WorldText& text, Color to, float duration);
Tween& FadeTo(WorldText& text, float alpha, float duration);
Tween& ColorTo(Light& light, Color to, float duration);
Tween& IntensityTo(Light& light, float to, float duration);
// Half the view height in metres (the lens size of an orthographic camera).
Tween& OrthoSizeTo(Camera& camera, float to, float duration);
// Both ends of the line's gradient at once, from the colours they have when the tween starts. The tweened
// value is the fraction of the way (0..1): From(0.5f) starts half-way, From() runs back to the colours
// the line had when From() was called.
Tween& GradientTo(LineRenderer& line, Color start, Color end, float duration);

}  // namespace engine
