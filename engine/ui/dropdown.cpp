/*
 * Keeps a chosen index, its caption and an open list in step. Changes pass through Set, which
 * clamps the index, rewrites the caption and tells the listeners when asked; LateUpdate sends
 * direct writes to the public field down the same path. Show builds the list as plain scene
 * objects under the canvas, each item a button that calls SetValue and then Hide. The Refs to the
 * list and its cover are the only record of being open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Dropdown::Awake() {
    Selectable::Awake();
    value = Clamp(value);
    // Awake sets both copies, so the first LateUpdate finds no difference and a starting value
    // notifies nobody.
    shown_ = value;
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    if (value != shown_) Set(value, true);
}

int Dropdown::Clamp(int v) const {
    int last = static_cast<int>(options.size()) - 1;
    // With three options 7 becomes 2 and -5 becomes -1; with no options both bounds are -1, so
    // nothing is chosen.
    return std::clamp(v, -1, std::max(-1, last));
}

void Dropdown::Set(int v, bool notify) {
    v = Clamp(v);
    // Compared with shown_, not value, because code that writes the field directly has already
    // changed value by the time LateUpdate calls this.
    bool changed = v != shown_;
    value = shown_ = v;
    RefreshShownValue();
    if (changed && notify) {
        onValueChanged.Invoke(v);
        InvokeAll(onValueChangedCalls, *this, v);
    }
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The list is empty here, so this gives -1, and options added later stay unchosen until
    // someone picks one. Listeners are not told.
    value = shown_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = captionText.get()) {
        caption->text = value >= 0 && value < static_cast<int>(options.size())
                            ? options[static_cast<std::size_t>(value)]
                            : "";
    }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ShowPressed();
    if (isOpen())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    // Closing first means a second call rebuilds the list from the current options instead of
    // stacking another one.
    Hide();
    RectTransform* rt = rectTransform();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    SceneObject* root = &canvas->object();
    Engine& e = engine();
    int layer = object().layer();

    // A see-through cover over the canvas: a tap outside the list closes it.
    SceneObject* blocker = e.CreateObject("Dropdown Blocker", root);
    blocker->SetLayer(layer);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<UIImage>()->color = Color::Clear();
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    UIRect at = rt->canvasRect();
    Vec2 canvasSize = canvas->size();
    float height = itemHeight * static_cast<float>(options.size());
    SceneObject* list = e.CreateObject("Dropdown List", root);
    list->SetLayer(layer);
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->sizeDelta = {at.width, height};
    // The list hangs below if it fits there, or if it fits on neither side. Three options of 64
    // need 192: with the bottom edge at 300 it goes below; with the edges at 100 and 160 on a
    // canvas 720 high it opens upward, since 100 - 192 is negative and 160 + 192 fits.
    bool below = at.y - height >= 0 || at.yMax() + height > canvasSize.y;
    lrt->pivot = below ? Vec2(0, 1) : Vec2(0, 0);
    lrt->anchoredPosition = below ? Vec2(at.x, at.y) : Vec2(at.x, at.yMax());
    list->AddComponent<UIImage>()->color = listColor;
    for (std::size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = e.CreateObject("Item " + std::to_string(i) + ": " + options[i], list);
        item->SetLayer(layer);
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        irt->sizeDelta = {0, itemHeight};
        irt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        auto* bg = item->AddComponent<UIImage>();
        bg->color = static_cast<int>(i) == value ? Color(1, 1, 1, 0.18f) : Color(1, 1, 1, 0.0f);
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        SceneObject* text = e.CreateObject("Text", item);
        text->SetLayer(layer);
        auto* trt = text->AddComponent<RectTransform>();
        trt->Stretch();
        trt->SetOffsetMin({16, 0});
        trt->SetOffsetMax({-16, 0});
        auto* label = text->AddComponent<Label>();
        label->text = options[i];
        label->richText = false;
        label->fontSize = itemFontSize;
        label->color = itemTextColor;
        label->alignment = TextAnchor::Left;
        label->wordWrap = false;
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (SceneObject* l = list_.get()) engine().Destroy(l);
    if (SceneObject* b = blocker_.get()) engine().Destroy(b);
    // Resetting the Refs makes isOpen() false at once, whenever the destruction takes effect, and
    // lets Hide be called again without harm.
    list_.reset();
    blocker_.reset();
}

}  // namespace engine
