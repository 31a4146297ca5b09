#pragma once
// ToggleGroup: at most one of its toggles is on. Without `allowSwitchOff` one is always on once the
// group has started (the first one, when none was); with it all may be off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Start() override;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the others off (each notifying when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // Turns every toggle off, allowed or not, notifying each one that changes when `notify`.
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    bool AnyOtherOn(const Toggle* toggle) const;
    std::vector<Ref<Toggle>> toggles_;
    bool forcingOff_ = false;
};

}  // namespace engine
