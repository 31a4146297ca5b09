#pragma once
// InputField: editable one-line text. A tap focuses it (and starts the window's text input, so the
// system's keyboard and input methods deliver text); typed text goes in at the caret, Backspace
// deletes before it, Left/Right move it, Enter or Escape or a tap elsewhere ends the edit. The text is
// shown by `textComponent` (as plain text) and `placeholder` shows while it is empty.
#include <string>
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Label;
class Graphic;
class UIImage;

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // characters; 0: none
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    float caretWidth = 3;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    std::vector<MethodCall> onValueChangedCalls;
    std::vector<MethodCall> onEndEditCalls;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetText(std::string value);  // notifies value-changed when it differs
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    // Caret as a count of characters from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int characters);

    void Focus();
    // Ends the edit: end-edit listeners get the text.
    void EndEdit();
    void OnPointerClick(const PointerEvent&) override { Focus(); }

    // Editing (the UI calls these for the focused field).
    void InsertText(const std::string& utf8);
    void Backspace();
    void MoveCaret(int delta);

private:
    void Changed(bool notify);
    void Refresh();
    bool focused_ = false;
    int caret_ = 0;
    Ref<UIImage> caretImage_;
};

}  // namespace engine
