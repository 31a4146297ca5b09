/*
 * Runs the listeners added by code before the template's calls.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
    if (!IsInteractable()) return;
    ShowPressed();
    onClick.Invoke();
    InvokeAll(onClickCalls, *this);
}

}  // namespace engine
