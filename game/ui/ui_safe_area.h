#pragma once
// UISafeArea: keeps a canvas's content inside the screen's safe area (the part of the display that no
// notch, rounded corner or system bar covers). It sits on a canvas object; that object's direct child
// "SafeArea" holds the content and is stretched to the safe area by its anchors alone (its offsets stay
// as the scene has them, normally zero).
//
// Every fitter of the scene shares one list and one record of the screen as last seen; the first fitter
// in the list watches the screen each frame for all of them, and refits every fitter when the safe area
// moves.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/display.h"

namespace engine {
class Canvas;
class RectTransform;
class Renderer;
}  // namespace engine

namespace game {

class UISafeArea : public engine::Component {
public:
    // ---- Shared by every fitter (they live for the whole run, across scene changes)
    static inline std::vector<engine::Ref<UISafeArea>> helpers;
    // Raised when the orientation (on phones) or the screen's size changes.
    static inline engine::Signal<> OnResolutionOrOrientationChanged;
    static inline bool screenChangeVarsInitialized = false;
    static inline engine::Orientation lastOrientation = engine::Orientation::Landscape;
    static inline engine::Vec2 lastResolution{0, 0};
    static inline engine::PixelRect lastSafeArea{0, 0, 0, 0};
    // Whether the game runs on a phone, where the screen can turn. A desktop window's shape is its size,
    // so there only a size change is reported.
    static inline bool mobilePlatform = false;

    // ---- Found when the fitter is created
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform>
        safeAreaTransform;  // the direct child "SafeArea", if it is a UI rectangle

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Sets the anchors of "SafeArea" from the screen's safe area (nothing without that child).
    void ApplySafeArea();
    // The per-frame check of the screen, run by the first fitter.
    static void CheckScreen(const engine::Renderer& renderer);
    // Anchors (min, max) that place a rectangle over `safeArea` inside the canvas's pixel rectangle
    // `canvasPixels` (both in window pixels from the bottom-left); kept inside the canvas.
    static void AnchorsFor(const engine::PixelRect& safeArea, const engine::PixelRect& canvasPixels,
                           engine::Vec2& anchorMin, engine::Vec2& anchorMax);
};

}  // namespace game
