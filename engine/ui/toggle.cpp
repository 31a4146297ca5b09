/*
 * Switches a flag on and off, shows it through the graphic and keeps it in step with an optional
 * group. Clicks and setters go through Set, which may refuse, then stores, lets the group turn the
 * others off, and notifies last. Membership follows enabling and disabling, with joined_ recording
 * the group actually entered.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    RefreshGraphic();
}

void Toggle::OnEnable() {
    if (group) {
        group->RegisterToggle(this);
        joined_ = group.get();
    }
}

void Toggle::OnDisable() {
    // joined_ is a raw pointer, so it is followed only while `group` still yields the same object.
    if (joined_ && group.get() == joined_) joined_->UnregisterToggle(this);
    joined_ = nullptr;
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    RefreshGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (joined_ && group.get() == joined_) joined_->UnregisterToggle(this);
    joined_ = nullptr;
    group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        joined_ = g;
        // Joining while on turns off the members that were on, and they notify.
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.get();
    bool inGroup = g && isActiveAndEnabled();
    // The last one on stays on unless the group allows all off (or is turning them all off).
    if (inGroup && isOn && !on && !g->allowSwitchOff && !g->forcingOff_ && !g->AnyOtherOn(this)) return;
    if (isOn == on) return;
    isOn = on;
    RefreshGraphic();
    // isOn is already set here, so listeners of the toggles going off find this one on.
    if (inGroup && on) g->NotifyToggleOn(this, notify);
    if (notify) Notify();
}

void Toggle::Notify() {
    onValueChanged.Invoke(isOn);
    InvokeAll(onValueChangedCalls, *this, isOn ? 1 : 0);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ShowPressed();
    SetIsOn(!isOn);
}

}  // namespace engine
