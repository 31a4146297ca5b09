// PelkoExtensions' colour tweens on the toon materials of characters and weapons.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/pelko_extensions.h"

namespace game {

namespace {

constexpr const char* BASE_COLOR = "_BaseColor";
constexpr const char* COLOR_DIM_CURVE = "_ColorDimCurve";
constexpr const char* COLOR_DIM = "_ColorDim";
constexpr const char* OUTLINE_COLOR = "_OutlineColor";
constexpr const char* TEXTURE_IMPACT = "_TextureImpact";
// How much darker the shade colours are than the main colour.
constexpr float SHADE_DARKENING = 0.25f;

// A tween of one colour property of the renderer's own material, from `from` to `to`. It reaches the
// material through the renderer on every update and dies with the renderer.
engine::Tween& ColorTween(engine::MeshRenderer& renderer, const char* property, engine::Color from,
                          engine::Color to, float duration, engine::Clock clock) {
    // The lambdas run long after this call returns, so they hold copies of the handle and the name
    // and no reference to the parameters. They use r unchecked, which is why SetTarget has to tie
    // the tween to the renderer.
    engine::Ref<engine::MeshRenderer> r(&renderer);
    std::string name = property;
    return engine::Tweens::Of(renderer.engine())
        .To<engine::Color>([r, name] { return r->material().GetColor(name); },
                           [r, name](engine::Color c) { r->material().SetColor(name, c); }, to, duration)
        .From(from)
        .SetClock(clock)
        .SetTarget(&renderer);
}

// The counterpart of ColorTween for a number; both callers use it to run the texture impact from 0
// to 1.
engine::Tween& FloatTween(engine::MeshRenderer& renderer, const char* property, float from, float to,
                          float duration, engine::Clock clock) {
    engine::Ref<engine::MeshRenderer> r(&renderer);
    std::string name = property;
    return engine::Tweens::Of(renderer.engine())
        .To<float>([r, name] { return r->material().GetFloat(name); },
                   [r, name](float v) { r->material().SetFloat(name, v); }, to, duration)
        .From(from)
        .SetClock(clock)
        .SetTarget(&renderer);
}

// Starts three tweens side by side from the same colour. The main colour ends at desiredColor and
// both shades end a quarter darker: a channel of 0.8 gives a shade of 0.6. The outline is left
// alone.
void SkinColorTweens(engine::MeshRenderer& renderer, engine::Color desiredColor, engine::Color colorFrom,
                     float duration, engine::Clock clock) {
    engine::Color shade = PelkoExtensions::Darker(desiredColor, SHADE_DARKENING);
    ColorTween(renderer, BASE_COLOR, colorFrom, desiredColor, duration, clock);
    ColorTween(renderer, COLOR_DIM_CURVE, colorFrom, shade, duration, clock);
    ColorTween(renderer, COLOR_DIM, colorFrom, shade, duration, clock);
}

}  // namespace

// The id is made from the material's address, so it tells materials apart only while they are
// alive.
std::string PelkoExtensions::ColorFlashId(const void* material) {
    char text[48];
    std::snprintf(text, sizeof text, "ColorFlash@%p", material);
    return text;
}

// Does not complete tweens already running on the renderer, unlike AnimateColorFrom.
void PelkoExtensions::AnimateSkinColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                           engine::Color colorFrom, float duration) {
    SkinColorTweens(renderer, desiredColor, colorFrom, duration, engine::Clock::Game);
}

void PelkoExtensions::UnscaledAnimateSkinColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                                   engine::Color colorFrom, float duration) {
    SkinColorTweens(renderer, desiredColor, colorFrom, duration, engine::Clock::Real);
    // Added on the real-time variant only; the game-time one leaves the texture impact as it is.
    FloatTween(renderer, TEXTURE_IMPACT, 0, 1, duration, engine::Clock::Real);
}

void PelkoExtensions::AnimateColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                       engine::Color colorFrom, float duration, int repeat,
                                       bool useOriginalColor) {
    engine::Material& material = renderer.material();
    std::string id = ColorFlashId(&material);
    // Any colour tween still running on this renderer (an earlier flash, a skin fade) would otherwise be
    // read back as the original colours.
    engine::Tweens::Of(renderer.engine()).CompleteTarget(&renderer);

    // Read after CompleteTarget above, because the material's current colour becomes the end point
    // of the flash.
    engine::Color target = useOriginalColor ? material.GetColor(BASE_COLOR) : desiredColor;
    // The shades are computed from the target and not read from the material, so even with
    // useOriginalColor a flash replaces them with the darkened main colour.
    engine::Color shade = Darker(target, SHADE_DARKENING);
    // The outline goes back to its own present colour, whatever useOriginalColor says.
    engine::Color outline = material.GetColor(OUTLINE_COLOR);
    // With Yoyo each pass reverses the one before. Three passes of 0.1 s run to the target, back
    // and to the target again in 0.3 s; an even count ends on colorFrom, so pass an odd count to
    // finish on the target. All five tweens share the id and the loop count, which keeps them in
    // step.
    auto flash = [&](engine::Tween& t) { t.SetLoops(repeat, engine::LoopType::Yoyo).SetId(id); };
    constexpr engine::Clock real = engine::Clock::Real;
    flash(ColorTween(renderer, BASE_COLOR, colorFrom, target, duration, real));
    flash(ColorTween(renderer, COLOR_DIM_CURVE, colorFrom, shade, duration, real));
    flash(ColorTween(renderer, COLOR_DIM, colorFrom, shade, duration, real));
    flash(ColorTween(renderer, OUTLINE_COLOR, colorFrom, outline, duration, real));
    flash(FloatTween(renderer, TEXTURE_IMPACT, 0, 1, duration, real));
}

}  // namespace game
