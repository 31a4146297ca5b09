/*
 * Holds a value inside its range and turns it into anchors for the fill and the handle. Taps and
 * setters end in Set, which clamps, stores, redraws and then notifies. LateUpdate sends a value
 * written straight into the field the same way, while Awake takes the starting value without
 * notifying.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    value = Clamp(value);
    shown_ = value;
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // A value written straight into the field counts as set.
    if (value != shown_) Set(value, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits may come in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN must not get through: it never equals shown_, so LateUpdate would notify again on each
    // frame.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared with shown_, because `value` may already hold the new number when LateUpdate calls.
    bool changed = v != shown_;
    // Both are stored before the listeners run, so they read the new value and LateUpdate sees no
    // second change.
    value = shown_ = v;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(v);
        InvokeAll(onValueChangedCalls, *this, v);
    }
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Swapped limits work too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis =
        (direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom) ? 1 : 0;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        Vec2 lo(0, 0), hi(1, 1);
        // At n = 0.25 a reversed fill spans 0.75 to 1.
        if (reverse)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 lo(0, 0), hi(1, 1);
        lo[axis] = hi[axis] = reverse ? 1 - n : n;
        h->anchorMin = lo;
        h->anchorMax = hi;
    }
}

void Slider::OnPointerClick(const PointerEvent& e) {
    if (!IsInteractable()) return;
    RectTransform* rt = rectTransform();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(e.screenPosition, local)) return;
    UIRect r = rt->rect();
    int axis =
        (direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom) ? 1 : 0;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // With a left edge of -50 and a width of 200, a tap at local 0 gives 50 / 200 = 0.25, or 0.75
    // when reversed.
    float n = std::clamp((local[axis] - r.min()[axis]) / len, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    ShowPressed();
    SetNormalizedValue(n);
}

}  // namespace engine
