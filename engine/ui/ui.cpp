/*
 * Runs layout, taps, typing and 2D contacts for the whole interface. A frame starts with layout,
 * since hit testing reads the rectangles, then routes taps, then gives the typed text to whichever
 * field the taps left focused. Drawing and hit testing use the same ordered list, walked in
 * opposite directions. Fixed steps compare the overlapping pairs with those of the step before to
 * send enters and exits. Handlers may destroy objects, so canvases, colliders and the focused
 * field are held through Ref and tested before use.
 */
#include "engine/ui/ui.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

UI::UI() = default;
UI::~UI() = default;

UI& UI::Get() {
    return Engine::Current().Get<UI>();
}

bool UI::TapConsumedThisFrame() {
    // Asking must not create a UI, so FindService is used here instead of Get.
    if (!Engine::HasCurrent()) return false;
    UI* ui = Engine::Current().FindService<UI>();
    return ui && ui->tapConsumed_;
}

void UI::EnsureRenderer(Engine& engine) {
    engine_ = &engine;
    // The overlay is added once; renderer_ being set marks that as done.
    if (renderer_) return;
    renderer_ = std::make_unique<UIRenderer>(*this);
    engine.Get<Renderer>().AddOverlay(renderer_.get());
}

void UI::Register(Canvas* canvas) {
    EnsureRenderer(canvas->engine());
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == canvas) return;
    }
    canvases_.emplace_back(canvas);
}

void UI::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

const std::vector<Canvas*>& UI::canvases() {
    // Asked for several times a frame: the list is rebuilt in its own buffer and put in order by
    // insertion (a handful of canvases, nearly always in order already), so it allocates nothing.
    std::vector<Canvas*>& out = sortedCanvases_;
    out.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // Nested canvases are left out because the tree walks reach them through their root.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    auto before = [](const Canvas* a, const Canvas* b) {
        bool wa = a->renderMode == CanvasMode::WorldSpace, wb = b->renderMode == CanvasMode::WorldSpace;
        // World-space canvases sort first, so they are drawn beneath the others and hit last.
        // Among the rest, order 5 lies above order 0, and on a tie the higher enable sequence is
        // on top.
        if (wa != wb) return wa;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    };
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    }
    return out;
}

std::uint8_t UI::LayoutKind(const Component& c) {
    // typeid on a reference gives the object's real type. The key is an address, so a type that
    // had two type_info objects would merely be learnt twice.
    const std::type_info* type = &typeid(c);
    auto it = layoutKinds_.find(type);
    if (it != layoutKinds_.end()) return it->second;
    const std::uint8_t kind = (dynamic_cast<const RectTransform*>(&c) ? kLayoutRect : 0) |
                              (dynamic_cast<const LayoutGroup*>(&c) ? kLayoutGroup : 0);
    layoutKinds_.emplace(type, kind);
    return kind;
}

void UI::LayoutTree(SceneObject* object, const UIRect& parentRect) {
    // Skips the whole subtree, not just this object.
    if (!object->activeSelf() || object->destroyPending()) return;
    // The first rectangle and the first group, as GetComponent would find them.
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& owned : object->components()) {
        Component* c = owned.get();
        if (c->destroyed()) continue;
        const std::uint8_t kind = LayoutKind(*c);
        // The bits spare the casts that would fail; the cast itself is still needed to get the
        // typed pointer.
        if (!rt && (kind & kLayoutRect)) rt = dynamic_cast<RectTransform*>(c);
        if (!group && (kind & kLayoutGroup)) group = dynamic_cast<LayoutGroup*>(c);
    }
    // The object's own rectangle is applied before its group runs, as the group lays out the
    // children inside it.
    if (rt) rt->ApplyWithin(parentRect);
    if (group && group->enabled()) {
        Engine::Guard("UI layout", group, [group] { group->ApplyLayout(); });
    }
    // Worked out after the group has placed the children: a group changes its children, never itself.
    const UIRect own = rt ? rt->RectWithin(parentRect) : UIRect{};
    for (Transform* child : object->transform().children()) LayoutTree(&child->object(), own);
}

void UI::UpdateLayout() {
    for (Canvas* c : canvases()) {
        c->RefreshRoot();
        auto* rt = c->GetComponent<RectTransform>();
        LayoutTree(&c->object(), rt ? rt->parentRect() : UIRect{});
    }
}

void UI::Collect(Canvas* canvas, SceneObject* object, std::vector<Entry>& out) {
    if (!object->activeSelf() || object->destroyPending()) return;
    if (object != &canvas->object()) {
        // A disabled nested canvas hides everything below it. The root needs no such test, since
        // canvases() has already filtered it.
        if (auto* nested = object->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    for (const auto& owned : object->components()) {
        Component* c = owned.get();
        if (c->destroyed() || !c->enabled()) continue;
        // Parents are added before their children and earlier siblings before later ones, so later
        // entries cover earlier ones.
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            out.push_back({g, nullptr, canvas});
        } else if (auto* d = dynamic_cast<Drawable*>(c)) {
            out.push_back({nullptr, d, canvas});
        }
    }
    for (Transform* child : object->transform().children()) Collect(canvas, &child->object(), out);
}

const std::vector<UI::Entry>& UI::CollectDrawList() {
    drawList_.clear();
    for (Canvas* c : canvases()) Collect(c, &c->object(), drawList_);
    // 3D content under a canvas is drawn here, not by the cameras.
    for (const Ref<Drawable>& d : claimed_) {
        // Old claims are undone first, so a drawable that has left the canvases goes back to the
        // cameras; those still listed are claimed again below.
        if (d) d->drawnByOverlay = false;
    }
    claimed_.clear();
    for (const Entry& e : drawList_) {
        if (!e.drawable) continue;
        e.drawable->drawnByOverlay = true;
        claimed_.emplace_back(e.drawable);
    }
    return drawList_;
}

Graphic* UI::Raycast(Vec2 screenPoint) {
    // Walks its own copy, which a rebuild of drawList_ cannot disturb. Building the list also
    // renews the claims on drawables.
    hitList_ = CollectDrawList();
    // Goes backwards, from the topmost entry down.
    for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g || !g->raycastTarget) continue;
        RectTransform* rt = g->rectTransform();
        Vec2 local;
        if (rt && rt->ScreenPointToLocal(screenPoint, local) && g->HitsLocalPoint(local)) return g;
    }
    return nullptr;
}

bool UI::Tap(Vec2 screenPoint) {
    Graphic* hit = Raycast(screenPoint);
    if (!hit) {
        // A tap on empty space ends editing but is left for the game.
        if (InputField* f = focused_.get()) f->EndEdit();
        return false;
    }
    // The nearest enabled widget at or above the graphic takes the tap.
    Selectable* handler = nullptr;
    for (SceneObject* o = &hit->object(); o && !handler; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            if (s->enabled()) {
                handler = s;
                break;
            }
        }
        // The root canvas's own widgets have been tried by now; nothing above it may take the tap.
        if (o->GetComponent<Canvas>() && o->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    // Editing ends before the new widget reacts, so its handler runs after the old field has
    // finished. Tapping the focused field itself keeps it open, while a graphic without a widget
    // closes it, handler being null.
    if (InputField* f = focused_.get(); f && f != handler) f->EndEdit();
    if (handler) {
        PointerEvent e{screenPoint};
        Engine::Guard("UI tap", handler, [&] { handler->OnPointerClick(e); });
    }
    // True even without a handler: a plain panel still keeps the tap from the game.
    return true;
}

void UI::OnFrameStart(Engine& engine) {
    EnsureRenderer(engine);
    tapConsumed_ = false;
    UpdateLayout();
    Input* input = engine.FindService<Input>();
    if (input) {
        // The space bar is a tap too; while a field is being typed in, it only types.
        bool typingSpace = focused_ && input->KeyPressed(Key::Space);
        // Handlers run inside this loop, so it walks a copy of the taps. With typingSpace set, the
        // taps count as taken without being routed.
        for (Vec2 tap : std::vector<Vec2>(input->taps())) {
            if (typingSpace || Tap(tap)) tapConsumed_ = true;
        }
    }
    ApplyTyping();
}

void UI::ApplyTyping() {
    InputField* f = focused_.get();
    std::string text;
    // Emptied before the focus test, so text typed with no field focused is dropped and does not
    // turn up in the next field to gain focus.
    text.swap(pendingText_);
    if (!f || !f->isFocused()) return;
    // Text goes in before the keys act and EndEdit comes last, so letters arriving in the same
    // frame as Enter still reach the field.
    if (!text.empty()) f->InsertText(text);
    Input* input = engine_ ? engine_->FindService<Input>() : nullptr;
    if (!input) return;
    if (input->KeyPressed(Key::Backspace)) f->Backspace();
    if (input->KeyPressed(Key::Left)) f->MoveCaret(-1);
    if (input->KeyPressed(Key::Right)) f->MoveCaret(1);
    if (input->KeyPressed(Key::Enter) || input->KeyPressed(Key::Escape)) f->EndEdit();
}

void UI::OnAfterLateUpdate(Engine&) {
    UpdateLayout();
}

void UI::HandleEvent(const SDL_Event& event) {
    // Several events may come between two frames, so the text is appended.
    if (event.type == SDL_TEXTINPUT) pendingText_ += event.text.text;
}

void UI::InjectText(std::string utf8) {
    pendingText_ += utf8;
}

void UI::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    focused_ = field;
    // The new focus is stored first, so code run by EndEdit already finds it through
    // focusedField().
    if (old && old != field) old->EndEdit();
}

void UI::Register(Collider2D* collider) {
    for (const Ref<Collider2D>& c : colliders_) {
        if (c.get() == collider) return;
    }
    colliders_.emplace_back(collider);
}

void UI::Unregister(Collider2D* collider) {
    std::erase_if(colliders_, [&](const Ref<Collider2D>& c) { return !c || c.get() == collider; });
    // Its contacts end without an exit.
    std::erase_if(contacts_,
                  [&](const auto& p) { return p.first.get() == collider || p.second.get() == collider; });
}

void UI::OnFixedStep(Engine&, float) {
    UpdateContacts();
}

namespace {

void Deliver(Collider2D& to, Collider2D& other, bool enter) {
    // Handlers may add or destroy components, so the targets are copied as Refs first and each is
    // tested again before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : to.object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c || c->destroyed()) continue;
        Engine::Guard(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", c, [&] {
            if (enter)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        });
    }
}

}  // namespace

void UI::UpdateContacts() {
    std::vector<Collider2D*> live;
    for (const Ref<Collider2D>& c : colliders_) {
        if (c && c->isActiveAndEnabled()) live.push_back(c.get());
    }
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            // At least one of the two must be a trigger.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->Overlaps(*b)) {
                // Pairs are ordered by address, so the same two colliders always give the same
                // pair, whichever registered first. The lookup below compares in that order only.
                if (b < a) std::swap(a, b);
                now.emplace_back(a, b);
            }
        }
    }
    auto has = [](const auto& list, Collider2D* a, Collider2D* b) {
        for (const auto& p : list) {
            if (p.first.get() == a && p.second.get() == b) return true;
        }
        return false;
    };
    // The stored list is replaced before any handler runs. A handler that unregisters a collider
    // then edits contacts_, not the two lists walked here, which is also why `now` is copied and
    // not moved.
    auto before = std::move(contacts_);
    contacts_ = now;
    // With A-B and B-C before, and B-C and C-D now, A-B gets an exit, B-C gets nothing and C-D
    // gets an enter. Exits go out before enters.
    for (const auto& p : before) {
        Collider2D* a = p.first.get();
        Collider2D* b = p.second.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;  // ended without exit
        if (has(now, a, b)) continue;
        Deliver(*a, *b, false);
        // The first delivery may have destroyed either collider, so both are tested again before
        // the mirrored call.
        if (p.first && p.second) Deliver(*b, *a, false);
    }
    for (const auto& p : now) {
        Collider2D* a = p.first.get();
        Collider2D* b = p.second.get();
        if (!a || !b || has(before, a, b)) continue;
        Deliver(*a, *b, true);
        if (p.first && p.second) Deliver(*b, *a, true);
    }
}

}  // namespace engine
