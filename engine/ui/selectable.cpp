/*
 * Keeps a widget's graphic tinted by state. The tint is worked out anew in LateUpdate, so a plain
 * write to `interactable` shows without a call, and a press ends by itself once the unscaled clock
 * passes its deadline.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::LateUpdate() {
    RefreshTint();
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Selectable::ShowPressed() {
    pressedUntil_ = engine().time().unscaledTime + pressedDuration;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled is tested first, so it hides a press still running.
    if (!interactable)
        g->tint = disabledColor;
    else if (engine().time().unscaledTime < pressedUntil_)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

}  // namespace engine
