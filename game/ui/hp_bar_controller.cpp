/*
 * Drives a health bar made of two stacked fills, a number and optional boss and flag parts.
 * SetUpHpBar sets the colours and the starting health and has to run first, because hits and heals
 * work out their fill as a share of maxHp. GetHit and OnHeal change currentHp, then pass the new
 * share to RunFills and the number to ShowHp. Apart from that, Update turns the bar towards the
 * main camera each frame if faceCamera is set.
 */
#include "game/ui/hp_bar_controller.h"

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/targets/render_tweens.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/pelko_extensions.h"
#include "game/ui/name_controller.h"
#include "game/ui/ui_colors.h"

namespace game {

// Outline, stroke and shadow are darker shades of the one bar colour, so a caller chooses only
// that. Both fills start full, and the bar returns itself so that calls can be chained.
HPBarController* HPBarController::SetUpHpBar(int hp, engine::Color hpBarColor, float offset, bool isBoss,
                                             const std::string& name, bool addFlag) {
    if (hpBarHitEffect) hpBarHitEffect->color = engine::Color::White();
    if (hpText)
        hpText->outlineColor = Color32Rounded(PelkoExtensions::Darker(hpBarColor, TEXT_OUTLINE_SHADE));
    if (hpBarBehindStroke) hpBarBehindStroke->color = PelkoExtensions::Darker(hpBarColor, STROKE_SHADE);
    if (hpBarBehindShadow) hpBarBehindShadow->color = PelkoExtensions::Darker(hpBarColor, SHADOW_SHADE);
    if (hpBarActual) hpBarActual->color = hpBarColor;

    posOffset = offset;
    currentHp = maxHp = hp;
    ShowHp(hp);
    if (hpBarActual) hpBarActual->fillAmount = 1;
    if (hpBarHitEffect) hpBarHitEffect->fillAmount = 1;

    if (isBoss) {
        if (textName) textName->SetText(name);
        if (bossDesign) bossDesign->SetActive(true);
    }
    if (addFlag && nameController) {
        nameController->object().SetActive(true);
        nameController->RandomizeFlag();
    }
    return this;
}

bool HPBarController::GetHit(int damage) {
    currentHp -= damage;
    // With maxHp 200 and 50 left, a hit of 80 takes currentHp to -30; the fill and the shown
    // number stop at 0 and the method returns true. The float casts matter, as integer division
    // would give 0 for any partial health.
    const float fill = currentHp <= 0 ? 0.0f : static_cast<float>(currentHp) / static_cast<float>(maxHp);
    RunFills(fill, HIT_FILL_DURATION, HIT_EFFECT_DELAY, HIT_EFFECT_DURATION);
    ShowHp(currentHp <= 0 ? 0 : currentHp);
    return fill <= 0;
}

void HPBarController::OnHeal(float percent) {
    // The percentage is of the maximum, not of what is left, and fractions are dropped: 25 percent
    // of 150 is 37. A heal past the maximum stops there.
    const int gain = static_cast<int>(percent / 100.0f * static_cast<float>(maxHp));
    const bool full = currentHp + gain >= maxHp;
    currentHp = full ? maxHp : currentHp + gain;
    const float fill = full ? 1.0f : static_cast<float>(currentHp) / static_cast<float>(maxHp);
    RunFills(fill, HEAL_FILL_DURATION, HEAL_FILL_DURATION, HEAL_FILL_DURATION);
    ShowHp(currentHp);
}

void HPBarController::UpdateMaxHp(int newMaxHp, bool alsoHeal) {
    maxHp = newMaxHp;
    // Without alsoHeal neither bar nor number changes now; the next hit or heal measures its share
    // against the new maximum.
    if (!alsoHeal) return;
    currentHp = maxHp;
    ShowHp(currentHp);
}

void HPBarController::WarningSign() {
    if (!warningSign) return;
    warningSign->SetActive(true);
    auto* sprite = warningSign->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // A blink still running is ended first, so that two do not drive the same sprite's alpha.
    engine::Tweens::Of(engine()).KillTarget(sprite, true);
    engine::FadeTo(*sprite, 1, WARNING_BLINK_DURATION)
        .SetEase(engine::Ease::InOutElastic)
        .SetLoops(WARNING_BLINK_LOOPS, engine::LoopType::Yoyo)
        .SetClock(engine::Clock::Real);
}

void HPBarController::Update() {
    if (!faceCamera) return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    transform().LookAt(cam->transform().position());
    // LookAt points the bar's forward axis at the camera, so half a turn is added to make it face
    // the other way.
    transform().Rotate(engine::Vec3(0, 180, 0), engine::Space::Self);
}

// The second fill trails the first by effectDelay. For a heal the delay equals the first fill's
// duration, so it starts when the first is done.
void HPBarController::RunFills(float fill, float actualDuration, float effectDelay, float effectDuration) {
    if (hpBarActual) engine::FillTo(*hpBarActual, fill, actualDuration).SetClock(engine::Clock::Real);
    if (hpBarHitEffect) {
        engine::FillTo(*hpBarHitEffect, fill, effectDuration)
            .SetDelay(effectDelay)
            .SetClock(engine::Clock::Real);
    }
}

void HPBarController::ShowHp(int hp) {
    // Prints the value as given; GetHit has already raised a negative one to 0.
    if (hpText) hpText->SetText(std::to_string(hp));
}

}  // namespace game

RECOIL_COMPONENT(game::HPBarController, "HPBarController", t) {
    t.Field("hpBarHitEffect", &game::HPBarController::hpBarHitEffect);
    t.Field("hpBarActual", &game::HPBarController::hpBarActual);
    t.Field("hpBarBehindShadow", &game::HPBarController::hpBarBehindShadow);
    t.Field("hpBarBehindStroke", &game::HPBarController::hpBarBehindStroke);
    t.Field("hpText", &game::HPBarController::hpText);
    t.Field("textName", &game::HPBarController::textName);
    t.Field("bossDesign", &game::HPBarController::bossDesign);
    t.Field("warningSign", &game::HPBarController::warningSign);
    t.Field("faceCamera", &game::HPBarController::faceCamera);
    t.Field("nameController", &game::HPBarController::nameController);
}
