/*
 * Edits UTF-8 text at a caret counted in characters and mirrors the result into a label, a
 * placeholder and a caret image. Edits change text and caret_ first, then go through Changed,
 * which refreshes the display before telling listeners. Refresh also runs every LateUpdate, so
 * direct writes to the text field show up, without a notification. Focus and EndEdit pair up the
 * UI's focus, SDL text input and the focused_ flag.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other
    // bytes counts code points.
    return (c & 0xC0) == 0x80;
}

int CountChars(const std::string& s) {
    int n = 0;
    for (char c : s) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// Byte offset of the character at `index` (the end for index >= count).
std::size_t ByteOf(const std::string& s, int index) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // In "aéb" index 2 gives byte 3, because é takes two bytes.
        if (n == index) return i;
        ++n;
    }
    return s.size();
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (Label* l = textComponent.get()) l->richText = false;
    SceneObject* caret = engine().CreateObject("Caret", &object());
    caret->SetLayer(object().layer());
    auto* crt = caret->AddComponent<RectTransform>();
    crt->sizeDelta = {caretWidth, 10};
    auto* img = caret->AddComponent<UIImage>();
    img->raycastTarget = false;
    img->color = caretColor;
    img->SetEnabled(false);
    caretImage_ = img;
    caret_ = CountChars(text);
    Refresh();
}

void InputField::OnDisable() {
    EndEdit();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    // A shorter text pulls the caret back to its end; a longer one leaves it where it was.
    caret_ = std::min(caret_, CountChars(text));
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    caret_ = std::min(caret_, CountChars(text));
    Changed(false);
}

void InputField::SetCaretPosition(int characters) {
    caret_ = std::clamp(characters, 0, CountChars(text));
    Refresh();
}

void InputField::Focus() {
    if (!IsInteractable() || focused_) return;
    UI& ui = engine().Get<UI>();
    ui.SetFocus(this);
    focused_ = true;
    caret_ = CountChars(text);
    // Without SDL video the field can still be focused and edited through its methods.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    ShowPressed();
    Refresh();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the calls below, so if one of them leads back here it returns at once and
    // end-edit is reported once.
    focused_ = false;
    // Focus is given up only while this field still holds it, so another field that has taken it
    // keeps it.
    if (auto* ui = engine().FindService<UI>(); ui && ui->focusedField() == this) ui->SetFocus(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
    onEndEdit.Invoke(text);
    InvokeAll(onEndEditCalls, *this, text);
}

void InputField::InsertText(const std::string& utf8) {
    std::string clean;
    for (char c : utf8) {
        // This also drops line breaks: "a\nb" goes in as "ab". Bytes from 0x80 up pass, as they
        // belong to multi-byte characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // no control characters
        clean.push_back(c);
    }
    if (clean.empty()) return;
    if (characterLimit > 0) {
        int room = characterLimit - CountChars(text);
        if (room <= 0) return;
        // With a limit of 10 and 8 characters present, "abc" is cut to "ab"; ByteOf makes the cut
        // fall between characters.
        clean.resize(ByteOf(clean, room));
    }
    text.insert(ByteOf(text, caret_), clean);
    caret_ += CountChars(clean);
    Changed(true);
}

void InputField::Backspace() {
    if (caret_ <= 0) return;
    // Erases all bytes of the character before the caret, so the text stays valid UTF-8.
    std::size_t from = ByteOf(text, caret_ - 1), to = ByteOf(text, caret_);
    text.erase(from, to - from);
    --caret_;
    Changed(true);
}

void InputField::MoveCaret(int delta) {
    SetCaretPosition(caret_ + delta);
}

void InputField::Changed(bool notify) {
    Refresh();
    if (!notify) return;
    onValueChanged.Invoke(text);
    InvokeAll(onValueChangedCalls, *this, text);
}

void InputField::Refresh() {
    Label* label = textComponent.get();
    if (label) {
        label->richText = false;  // typed text is shown as typed
        label->text = text;
    }
    if (Graphic* p = placeholder.get(); p && p->enabled() != text.empty()) p->SetEnabled(text.empty());
    UIImage* caret = caretImage_.get();
    if (!caret) return;
    // On for the first half of each second, in unscaled time.
    bool blinkOn = std::fmod(engine().time().unscaledTime, 1.0) < 0.5;
    bool show = focused_ && blinkOn && label;
    if (caret->enabled() != show) caret->SetEnabled(show);
    if (!show) return;
    RectTransform* mine = rectTransform();
    RectTransform* lrt = label->rectTransform();
    if (!mine || !lrt) return;
    // The caret stands at the caret character's origin (or after the last one) in the label's space.
    UIRect bounds = label->renderedBounds();
    float x = caret_ < label->characterCount() ? label->CharacterPosition(caret_).x : bounds.xMax();
    float height = label->shownFontSize() * 1.1f;
    float midY = text.empty() ? lrt->rect().center().y : bounds.center().y;
    lrt->ApplyChain();
    Vec3 world = lrt->LocalToWorld({x, midY});
    Vec2 local = mine->WorldToLocal(world);
    auto* crt = caret->rectTransform();
    crt->anchorMin = crt->anchorMax = {0.5f, 0.5f};
    crt->sizeDelta = {caretWidth, height};
    // The anchors sit at the centre of this field's rectangle, so the position is measured from
    // there.
    crt->anchoredPosition = local - mine->rect().center();
    caret->color = caretColor;
}

}  // namespace engine
