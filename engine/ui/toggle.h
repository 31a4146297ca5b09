#pragma once
// Toggle: an on/off switch. Its `graphic` (a check mark) is shown while it is on. In a toggle group
// turning one on turns the others off; the group decides whether the last one may be turned off.
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;
class Graphic;

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(const PointerEvent&) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Notify();
    void RefreshGraphic();
    ToggleGroup* joined_ = nullptr;
};

}  // namespace engine
