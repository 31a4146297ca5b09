#include "engine/tween/targets/render_tweens.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"

// Components are captured by pointer: each is its tween's target, and the service never runs a tween
// whose target has been destroyed.

namespace engine {

namespace {

// Components that draw in one tint, kept in a `color` field.
template <class C>
Tween& TintTo(C& component, Color to, float duration) {
    C* c = &component;
    return Tweens::Of(component.engine())
        .template To<Color>([c] { return c->color; }, [c](Color v) { c->color = v; }, to, duration)
        .SetTarget(&component);
}

template <class C>
Tween& TintAlphaTo(C& component, float alpha, float duration) {
    C* c = &component;
    return Tweens::Of(component.engine())
        .template To<float>([c] { return c->color.a; }, [c](float a) { c->color.a = a; }, alpha, duration)
        .SetTarget(&component);
}

}  // namespace

Tween& ColorTo(SpriteRenderer& sprite, Color to, float duration) {
    return TintTo(sprite, to, duration);
}

Tween& FadeTo(SpriteRenderer& sprite, float alpha, float duration) {
    return TintAlphaTo(sprite, alpha, duration);
}

Tween& ColorTo(WorldText& text, Color to, float duration) {
    return TintTo(text, to, duration);
}

Tween& FadeTo(WorldText& text, float alpha, float duration) {
    return TintAlphaTo(text, alpha, duration);
}

Tween& ColorTo(Light& light, Color to, float duration) {
    Light* l = &light;
    return Tweens::Of(light.engine())
        .To<Color>([l] { return l->color; }, [l](Color c) { l->color = c; }, to, duration)
        .SetTarget(&light);
}

Tween& IntensityTo(Light& light, float to, float duration) {
    Light* l = &light;
    return Tweens::Of(light.engine())
        .To<float>([l] { return l->intensity; }, [l](float v) { l->intensity = v; }, to, duration)
        .SetTarget(&light);
}

Tween& OrthoSizeTo(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Tweens::Of(camera.engine())
        .To<float>([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, to,
                   duration)
        .SetTarget(&camera);
}

Tween& GradientTo(LineRenderer& line, Color start, Color end, float duration) {
    // Eight channels do not fit one tween value: the tween runs the fraction of the way, and the colours
    // it leaves from are read when the tween reads its start value. Colours the tween itself wrote (a
    // From, a restart) are no new start: it keeps leaving from the colours it read before.
    struct Gradient {
        LineRenderer* line;
        Color fromStart, fromEnd, toStart, toEnd;
        bool wrote = false;
        Color wroteStart, wroteEnd;
    };
    auto g = std::make_shared<Gradient>(
        Gradient{&line, line.startColor, line.endColor, start, end, false, Color::White(), Color::White()});
    return Tweens::Of(line.engine())
        .To<float>(
            [g] {
                LineRenderer* l = g->line;
                if (!g->wrote || l->startColor != g->wroteStart || l->endColor != g->wroteEnd) {
                    g->fromStart = l->startColor;
                    g->fromEnd = l->endColor;
                }
                return 0.0f;
            },
            [g](float f) {
                g->line->startColor = g->wroteStart = Lerp(g->fromStart, g->toStart, f);
                g->line->endColor = g->wroteEnd = Lerp(g->fromEnd, g->toEnd, f);
                g->wrote = true;
            },
            1.0f, duration)
        .SetTarget(&line);
}

}  // namespace engine
