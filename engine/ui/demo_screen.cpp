/*
 * Opens a demo screen from a template and answers its widgets. The methods and fields registered
 * by name below let the template refer to the controller, whose handlers write their results to
 * the labels and the bar.
 */
#include "engine/ui/demo_screen.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Answers the demo screen's widgets: counts button taps and reports the other widgets' values.
class UIDemoController : public Component {
public:
    // Each reference is tested before use, so a template may leave any of them unset.
    Ref<Label> counter;
    Ref<Label> status;
    Ref<UIImage> bar;
    int taps = 0;

    void CountTap() {
        ++taps;
        if (counter) counter->text = "<b>Taps:</b> <color=yellow>" + std::to_string(taps) + "</color>";
        // The bar fills in tenths and starts over: 10 taps give 1.0, the 11th gives 0.
        if (bar) bar->fillAmount = static_cast<float>(taps % 11) / 10.0f;
    }
    void OnToggle(int on) { Say(std::string("Toggle ") + (on ? "on" : "off")); }
    void OnSlider(float value) {
        // Rounded, not cut off: 0.456 reads 46%.
        Say("Slider " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
    }
    void OnChoice(int index) { Say("Choice " + std::to_string(index)); }
    void OnName(const std::string& name) { Say("Name: " + name); }

private:
    void Say(const std::string& text) {
        if (status) status->text = text;
    }
};

// The names here are what a template's calls use, so renaming a method breaks templates that name
// it.
RECOIL_METHOD(UIDemoController, CountTap);
RECOIL_METHOD(UIDemoController, OnToggle);
RECOIL_METHOD(UIDemoController, OnSlider);
RECOIL_METHOD(UIDemoController, OnChoice);
RECOIL_METHOD(UIDemoController, OnName);

RECOIL_COMPONENT(UIDemoController, "UIDemoController", t) {
    t.Field("counter", &UIDemoController::counter);
    t.Field("status", &UIDemoController::status);
    t.Field("bar", &UIDemoController::bar);
}

}  // namespace

SceneObject* OpenDemoScreen(Engine& engine) {
    try {
        auto tmpl = engine.Get<Assets>().LoadTemplate("Prefabs/UI/Demo");
        return InstantiateIn(engine, *tmpl);
    } catch (const std::exception& e) {
        // A failure while loading or instantiating is logged and becomes null, so callers must
        // check the result.
        Log::Error(std::string("UI: the demo screen cannot be opened: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
