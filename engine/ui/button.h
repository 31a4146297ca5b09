#pragma once
// Button: calls its click listeners when tapped while interactable. Listeners come from code
// (onClick.AddListener) and from the template (`onClickCalls`, methods by name). RemoveAllListeners
// removes the ones added by code; the template's calls stay unless `onClickCalls` is cleared.
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    std::vector<MethodCall> onClickCalls;

    // A tap, as the UI routes it; also callable from code.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace engine
