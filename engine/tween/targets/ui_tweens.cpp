/*
 * Builds tweens for UI widgets by pairing a getter and a setter over one widget member and handing
 * them to the tween service of the widget's engine. Most setters write a public field directly;
 * graphic alpha and slider value go through the widget's own methods. The path tween also reshapes
 * the tween after it is created, turning a plain move into one that follows points.
 */
#include "engine/tween/targets/ui_tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

// The widget is captured by pointer: it is the tween's target, and the service never runs a tween whose
// target has been destroyed.

namespace engine {

Tween& ColorTo(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Tweens::Of(graphic.engine())
        .To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration)
        .SetTarget(&graphic);
}

Tween& FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::Of(graphic.engine())
        .To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(&graphic);
}

Tween& FillTo(UIImage& image, float amount, float duration) {
    UIImage* i = &image;
    return Tweens::Of(image.engine())
        .To<float>([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, amount, duration)
        .SetTarget(&image);
}

Tween& AnchorPosTo(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return Tweens::Of(rect.engine())
        .To<Vec2>([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to, duration)
        .SetTarget(&rect);
}

// Reads and writes the y component alone, so a separate tween or other code can drive x during the
// same time.
Tween& AnchorPosYTo(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Tweens::Of(rect.engine())
        .To<float>([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, to,
                   duration)
        .SetTarget(&rect);
}

// MakePath is given Vec3 points, so the 2D anchors are lifted to z = 0 here, the getter does the
// same, and the setter drops z again.
Tween& AnchorPathTo(RectTransform& rect, std::vector<Vec2> points, float duration, PathType type,
                    int resolution) {
    RectTransform* r = &rect;
    std::vector<Vec3> path;
    path.reserve(points.size());
    for (Vec2 p : points) path.emplace_back(p.x, p.y, 0);
    // The end value is copied out before the vector is moved into MakePath below. An empty list
    // has no last point, so it falls back to zero.
    Vec3 end = path.empty() ? Vec3(0) : path.back();
    Tween& tween = Tweens::Of(rect.engine())
                       .To<Vec3>([r] { return Vec3(r->anchoredPosition, 0); },
                                 [r](Vec3 v) { r->anchoredPosition = Vec2(v.x, v.y); }, end, duration)
                       .SetTarget(&rect);
    tween.MakePath(std::move(path), type, resolution);
    return tween;
}

// The start is read from the field but written through SetValue, so what the slider holds after an
// update can differ from the tweened number, for example when it rounds to whole numbers.
Tween& ValueTo(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return Tweens::Of(slider.engine())
        .To<float>([s] { return s->value; }, [s](float v) { s->SetValue(v); }, to, duration)
        .SetTarget(&slider);
}

}  // namespace engine
