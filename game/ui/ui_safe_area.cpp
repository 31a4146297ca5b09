/*
 * Fits a child named "SafeArea" to the usable part of the display by setting its anchors as
 * fractions of the render picture. Instances list themselves in the static helpers on Awake and
 * leave on OnDestroy. Only the first one listed polls the screen in Update, on behalf of the rest.
 * The last seen screen values are static too, so a change is handled once and not once per fitter.
 */
#include "game/ui/ui_safe_area.h"

#include <algorithm>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_statics.h"

RECOIL_COMPONENT(game::UISafeArea, "UISafeArea", t) {}

// Clearing the initialized flag makes the next Awake take a fresh baseline from the renderer in
// place of the zeros set here.
RECOIL_GAME_STATIC_RESET {
    game::UISafeArea::helpers.clear();
    game::UISafeArea::OnResolutionOrOrientationChanged.DisconnectAll();
    game::UISafeArea::screenChangeVarsInitialized = false;
    game::UISafeArea::lastOrientation = engine::Orientation::Landscape;
    game::UISafeArea::lastResolution = {0, 0};
    game::UISafeArea::lastSafeArea = {0, 0, 0, 0};
    game::UISafeArea::mobilePlatform = false;
}

namespace game {

namespace {

engine::Vec2 ScreenSize(const engine::Renderer& renderer) {
    engine::Size2 size = renderer.screenSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// Drops the fitters that are gone without an OnDestroy (their engine ended).
void PruneHelpers() {
    auto& list = UISafeArea::helpers;
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<UISafeArea>& h) { return !h; }),
               list.end());
}

}  // namespace

void UISafeArea::Awake() {
    PruneHelpers();
    // Keeps the list free of duplicates if Awake runs again on the same component.
    bool listed = std::any_of(helpers.begin(), helpers.end(),
                              [this](const engine::Ref<UISafeArea>& h) { return h.get() == this; });
    if (!listed) helpers.emplace_back(this);

    canvas = GetComponent<engine::Canvas>();
    rectTransform = GetComponent<engine::RectTransform>();
    safeAreaTransform = nullptr;
    // Only a direct child counts: a "SafeArea" deeper down belongs to something else.
    for (int i = 0; i < object().childCount(); ++i) {
        engine::SceneObject* child = object().GetChild(i);
        if (child->name() != "SafeArea") continue;
        // The search ends at the first child with that name. If it has no RectTransform the handle
        // stays empty and ApplySafeArea does nothing.
        safeAreaTransform = child->GetComponent<engine::RectTransform>();
        break;
    }

    // Only the first fitter records the baseline. A later one overwriting it could swallow a
    // change that has not been polled yet.
    if (!screenChangeVarsInitialized) {
        const engine::Renderer& renderer = engine().Get<engine::Renderer>();
        lastOrientation = renderer.orientation();
        lastResolution = ScreenSize(renderer);
        lastSafeArea = renderer.safeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void UISafeArea::Update() {
    // Has to come before the front test: a dead handle at the front equals no live fitter, and
    // polling would stop for everyone.
    PruneHelpers();
    if (helpers.empty() || helpers.front().get() != this) return;
    CheckScreen(engine().Get<engine::Renderer>());
}

void UISafeArea::OnDestroy() {
    auto& list = helpers;
    // When the polling fitter goes, the next one in the list moves to the front and takes over.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<UISafeArea>& h) { return !h || h.get() == this; }),
               list.end());
}

// Expects both rectangles in the same pixel space. For a 1000 x 2000 picture at the origin and a
// safe area at y 100 that is 1000 x 1800, the anchors become (0, 0.05) and (1, 0.95).
void UISafeArea::AnchorsFor(const engine::PixelRect& safeArea, const engine::PixelRect& canvasPixels,
                            engine::Vec2& anchorMin, engine::Vec2& anchorMax) {
    // A size of at least 1 keeps the divisions below defined when the picture is empty.
    const float w = static_cast<float>(std::max(1, canvasPixels.width));
    const float h = static_cast<float>(std::max(1, canvasPixels.height));
    // A safe area reaching past the picture (a window's letterbox bars) would push content off it.
    auto fraction = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // Measured from the picture's corner, not the window's: a picture starting at x = 200 with a
    // safe area from x = 0 gives -200, which is clamped to 0.
    const float x = static_cast<float>(safeArea.x - canvasPixels.x);
    const float y = static_cast<float>(safeArea.y - canvasPixels.y);
    anchorMin = {fraction(x / w), fraction(y / h)};
    anchorMax = {fraction((x + static_cast<float>(safeArea.width)) / w),
                 fraction((y + static_cast<float>(safeArea.height)) / h)};
}

void UISafeArea::ApplySafeArea() {
    engine::RectTransform* area = safeAreaTransform.get();
    if (!area) return;
    const engine::Renderer& renderer = engine().Get<engine::Renderer>();
    // The canvas covers the render picture, wherever that lands in the window.
    AnchorsFor(renderer.safeArea(), renderer.displayRect(), area->anchorMin, area->anchorMax);
}

void UISafeArea::CheckScreen(const engine::Renderer& renderer) {
    const engine::Vec2 size = ScreenSize(renderer);
    // Storing the size here as well keeps the size test at the end from reporting the same turn
    // again. Off mobile, a turn is noticed only through the size.
    if (mobilePlatform && renderer.orientation() != lastOrientation) {
        lastOrientation = renderer.orientation();
        lastResolution = size;
        OnResolutionOrOrientationChanged.Emit();
    }
    // A changed safe area refits the listed fitters directly and does not emit the signal.
    if (renderer.safeArea() != lastSafeArea) {
        lastSafeArea = renderer.safeArea();
        // A copy: a fitter made or destroyed by a listener must not disturb the walk.
        std::vector<engine::Ref<UISafeArea>> fitters = helpers;
        for (const engine::Ref<UISafeArea>& fitter : fitters) {
            if (fitter) fitter->ApplySafeArea();
        }
    }
    // Exact float comparison works because both sides are whole pixel counts converted the same
    // way.
    if (size.x != lastResolution.x || size.y != lastResolution.y) {
        lastResolution = size;
        OnResolutionOrOrientationChanged.Emit();
    }
}

}  // namespace game
