/*
 * Holds the toggles that have joined and turns the others off when one goes on. Toggle::Set calls
 * NotifyToggleOn, which calls Set(false) on the rest; turning off does not call back into the
 * group, so the exchange ends there. While forcingOff_ is raised, Set skips its rule that the last
 * one stays on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Start() {
    // Without switching off, one toggle is on from the start; with several on, the first one wins.
    Toggle* first = GetFirstActiveToggle();
    if (first) {
        NotifyToggleOn(first, false);
    } else if (!allowSwitchOff) {
        for (const Ref<Toggle>& t : toggles_) {
            if (t) {
                // This one notifies, unlike the branch above. Leaving the loop at once also means
                // that listeners may change toggles_ without upsetting the walk.
                t->SetIsOn(true);
                break;
            }
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == toggle) return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy is walked because listeners run by Set may register or unregister toggles.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (!t || t.get() == toggle || !t->isOn) continue;
        forcingOff_ = true;
        t->Set(false, notify);
        forcingOff_ = false;
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    forcingOff_ = true;
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (t) t->Set(false, notify);
    }
    forcingOff_ = false;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t.get() != toggle && t->isOn) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn) out.push_back(t.get());
    }
    return out;
}

// Active means on here, and first means earliest registered, which decides the winner in Start.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn) return t.get();
    }
    return nullptr;
}

}  // namespace engine
