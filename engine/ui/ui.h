#pragma once
// UI: the service that runs every canvas. Each frame, right after the input is read, it lays out every
// canvas and routes the frame's taps: a tap goes to the topmost raycast-target graphic under it
// (canvas order, then tree order: later siblings are on top), and the nearest widget at or above that
// graphic reacts. A tap that hits any UI graphic is taken by the UI: gameplay code asks
// `UI::TapConsumedThisFrame()` and ignores the frame's tap when it is true. After LateUpdate the
// canvases are laid out again, and the renderer draws them after its cameras (see ui_renderer.h).
// Fixed steps also find the 2D trigger contacts of UI colliders.
//
// Text for a focused input field comes from SDL text input (the app hands its events to HandleEvent)
// or from InjectText in tests; Backspace, Enter, Escape, Left and Right come through the Input service.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/service.h"

union SDL_Event;

namespace engine {

class Canvas;
class Component;
class Collider2D;
class Drawable;
class Engine;
class Graphic;
class InputField;
class Selectable;
class SceneObject;
class UIRenderer;
struct UIRect;

class UI : public Service {
public:
    UI();
    ~UI() override;

    // The UI of the current engine (added on first use).
    static UI& Get();
    // Whether a tap of this frame was taken by the UI (false when there is no UI).
    static bool TapConsumedThisFrame();

    int order() const override { return -90; }  // just after the input
    void OnFrameStart(Engine& engine) override;
    void OnFixedStep(Engine& engine, float dt) override;
    void OnAfterLateUpdate(Engine& engine) override;

    // ---- Canvases
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled root canvases in drawing order (the last is on top); valid until the next call.
    const std::vector<Canvas*>& canvases();
    // Lays out every canvas now (done each frame; call it after changing rectangles to read them).
    void UpdateLayout();

    // ---- Taps
    // The topmost raycast target under a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    // Routes a tap now; true when the UI took it.
    bool Tap(Vec2 screenPoint);
    bool tapConsumed() const { return tapConsumed_; }

    // ---- Text input
    void HandleEvent(const SDL_Event& event);
    void InjectText(std::string utf8);
    InputField* focusedField() const { return focused_.get(); }
    void SetFocus(InputField* field);

    // ---- 2D contacts
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void UpdateContacts();

    // ---- Drawing order (the renderer and tests read it)
    struct Entry {
        Graphic* graphic = nullptr;    // a UI graphic, or
        Drawable* drawable = nullptr;  // 3D content placed under the canvas
        Canvas* canvas = nullptr;
    };
    // Everything to draw, in order (rebuilt by each call).
    const std::vector<Entry>& CollectDrawList();

private:
    void EnsureRenderer(Engine& engine);
    void Collect(Canvas* canvas, SceneObject* object, std::vector<Entry>& out);
    // `parentRect`: the rectangle of the object's parent as its RectTransform would work it out (zero
    // without one), handed down so that no rectangle walks up the tree to find its parent's.
    void LayoutTree(SceneObject* object, const UIRect& parentRect);
    // What a component type is to the layout (kLayoutRect, kLayoutGroup bits), learnt once per type:
    // asking every component of every UI object twice a frame whether it is a rectangle or a group
    // cost more than the layout itself.
    static constexpr std::uint8_t kLayoutRect = 1, kLayoutGroup = 2;
    std::uint8_t LayoutKind(const Component& c);
    void ApplyTyping();

    Engine* engine_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sortedCanvases_;  // canvases()' result, rebuilt in place
    std::unordered_map<const std::type_info*, std::uint8_t> layoutKinds_;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> contacts_;
    std::vector<Entry> drawList_;
    std::vector<Entry> hitList_;
    std::vector<Ref<Drawable>> claimed_;
    std::unique_ptr<UIRenderer> renderer_;
    Ref<InputField> focused_;
    std::string pendingText_;
    int nextSequence_ = 1;
    bool tapConsumed_ = false;
    friend class UIRenderer;
    friend class Canvas;
};

}  // namespace engine
