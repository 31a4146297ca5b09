#pragma once
// Dropdown: a choice among text options. `value` is the chosen index, -1 for nothing chosen; the
// caption label shows the chosen option's text. A tap opens a list of the options above everything on
// its canvas; a tap on an option chooses it, a tap anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Label;
class SceneObject;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Label> captionText;
    float itemHeight = 64;  // canvas pixels per option in the open list
    float itemFontSize = 32;
    Color listColor{0.15f, 0.15f, 0.18f, 0.95f};
    Color itemTextColor = Color::White();
    UIEvent<int> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Clamped to [-1, options - 1].
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isOpen() const { return static_cast<bool>(list_); }
    // The open list's object (null when closed), for tests and styling.
    SceneObject* listObject() const { return list_.get(); }
    void OnPointerClick(const PointerEvent&) override;

private:
    void Set(int v, bool notify);
    int Clamp(int v) const;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
    int shown_ = 0;
};

}  // namespace engine
