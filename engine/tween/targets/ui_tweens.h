#pragma once
// Tweens of UI widgets: colour and alpha of any graphic (images, labels), an image's fill amount and a
// slider's value. Each tween has the widget as its target and dies with it.
//
//   FadeTo(*hintLabel, 0, 0.3f).SetClock(Clock::Real);
//   FillTo(*timerImage, 0, 5).SetEase(Ease::Linear);
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class RectTransform;
class Slider;
class UIImage;

// Colour (alpha included) and alpha alone of a UIImage, a Label or any other graphic.
Tween& ColorTo(Graphic& graphic, Color to, float duration);
Tween& FadeTo(Graphic& graphic, float alpha, float duration);
// fillAmount (0..1) of a filled image.
Tween& FillTo(UIImage& image, float amount, float duration);
// A UI object's anchored position (the layout rewrites its transform's x and y every frame, so UI objects
// move through this rather than through the transform tweens); the Y form leaves x free.
Tween& AnchorPosTo(RectTransform& rect, Vec2 to, float duration);
Tween& AnchorPosYTo(RectTransform& rect, float to, float duration);
// The anchored position along a path through `points` from where it is when the tween starts, at an even
// speed (Catmull-Rom curves sampled `resolution` times per segment), like MovePath for transforms.
Tween& AnchorPathTo(RectTransform& rect, std::vector<Vec2> points, float duration,
                    PathType type = PathType::CatmullRom, int resolution = 10);
// The slider's value through SetValue: clamped to its range (and whole numbers when it says so), and
// onValueChanged runs as it changes, as when the player drags it.
Tween& ValueTo(Slider& slider, float to, float duration);

}  // namespace engine
