/*
 * Shows hit points as a row of pill images whose child order mirrors the counters: full pills in
 * front, depleted ones behind. AddHp puts new pills at the front, OnGetHit empties the last full
 * pill and OnHeal refills the first depleted one, or all at once. The counters carry the state and
 * the colours only follow by tween, so the methods work even when there is no pill to show.
 */
#include "game/ui/pill_hp_bar_controller.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_image.h"

namespace game {

namespace {

void TweenPill(engine::SceneObject* pill, engine::Color from, engine::Color to, float duration) {
    if (!pill) return;
    if (auto* image = pill->GetComponent<engine::UIImage>()) engine::ColorTo(*image, to, duration).From(from);
}

}  // namespace

float PillHPBarController::SpacingFor(int pills) {
    // Three pills give 0.085 - 0.0225 = 0.0625. One pill would give 0.0775 and is held at 0.075;
    // eight would give 0.025 and are held at 0.03.
    return std::clamp(SPACING_BASE - SPACING_PER_PILL * static_cast<float>(pills), SPACING_MIN, SPACING_MAX);
}

void PillHPBarController::AddHp(int amount) {
    for (int i = 0; i < amount; ++i) {
        if (container && hpPillTemplate) {
            engine::SceneObject* pill = engine::Instantiate(hpPillTemplate, container.get());
            if (auto* image = pill->GetComponent<engine::UIImage>()) image->color = fillColor;
            // A new pill is full, so it goes in front of the depleted ones; at the end of the row
            // it would break the rule that pills 0 to curHp - 1 are full.
            pill->transform().SetAsFirstSibling();
        }
        ++maxHp;
        ++curHp;
    }
    ReOrder();
}

void PillHPBarController::ReOrder() {
    if (!container) return;
    if (maxHp > curHp) {
        // Works on the last maxHp - curHp children, one for each depleted pill, so these stay
        // behind the full ones.
        for (int k = 1; k <= maxHp - curHp; ++k) {
            if (engine::SceneObject* pill = Pill(container->childCount() - k))
                pill->transform().SetAsLastSibling();
        }
    }
    if (auto* layout = container->GetComponent<engine::LinearLayoutGroup>())
        layout->SetSpacing(SpacingFor(maxHp));
}

bool PillHPBarController::OnGetHit() {
    if (!isActive) {
        isActive = true;
        if (engine::SceneObject* shown = object().GetChild(0)) shown->SetActive(true);
    }
    if (curHp <= 0) return true;
    // The index is taken before the count drops: with curHp 3, pill 2 fades from white to the
    // depleted colour and curHp becomes 2.
    TweenPill(Pill(curHp - 1), engine::Color::White(), depletedColor, PILL_TWEEN_DURATION);
    --curHp;
    return curHp <= 0;
}

void PillHPBarController::OnHeal(bool isFill) {
    // At full health there is no depleted pill, and a single heal would push curHp above maxHp.
    if (maxHp == curHp) return;
    const engine::Color green{0, 1, 0, 1};
    if (isFill) {
        for (int i = 0; container && i < container->childCount(); ++i)
            TweenPill(Pill(i), green, fillColor, PILL_TWEEN_DURATION);
        curHp = maxHp;
    } else {
        // Pill curHp is the first depleted one, so it must be looked up before the increment.
        TweenPill(Pill(curHp), green, fillColor, PILL_TWEEN_DURATION);
        ++curHp;
    }
}

engine::SceneObject* PillHPBarController::Pill(int index) const {
    if (!container || index < 0 || index >= container->childCount()) return nullptr;
    return container->GetChild(index);
}

}  // namespace game

RECOIL_COMPONENT(game::PillHPBarController, "PillHPBarController", t) {
    t.Field("fillColor", &game::PillHPBarController::fillColor);
    t.Field("depletedColor", &game::PillHPBarController::depletedColor);
    t.Field("container", &game::PillHPBarController::container);
    t.Field("hpPillTemplate", &game::PillHPBarController::hpPillTemplate);
}
