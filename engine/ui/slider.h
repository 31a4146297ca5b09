#pragma once
// Slider: a value between minValue and maxValue shown by a fill rectangle (stretched from the start to
// the value) and a handle (anchored at the value). A tap sets the value at the tapped point.
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;

    void Awake() override;
    void LateUpdate() override;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }
    void OnPointerClick(const PointerEvent& e) override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void Set(float v, bool notify);
    float shown_ = 0;  // the value last set through Set (a changed field is picked up and notified)
};

}  // namespace engine
