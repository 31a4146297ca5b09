#pragma once
// Selectable: the base of the widgets that react to taps (buttons, toggles, sliders, drop-downs,
// input fields). A tap routed by the UI calls OnPointerClick; a widget that is not interactable
// still takes the tap (it is not passed on) but does nothing. The target graphic is tinted by state.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Graphic;
class RectTransform;

struct PointerEvent {
    Vec2 screenPosition{0, 0};  // render pixels from the bottom-left
};

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on this object when unset
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedDuration = 0.12f;  // real seconds the pressed tint shows after a tap

    void Awake() override;
    void LateUpdate() override;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void SetInteractable(bool on) { interactable = on; }
    RectTransform* rectTransform() const;

    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    // Shows the pressed tint for a moment.
    void ShowPressed();
    void RefreshTint();

private:
    double pressedUntil_ = -1;
};

}  // namespace engine
