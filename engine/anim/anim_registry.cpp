// Animation assets and the Animator component for templates:
//   {"type": "Animator", "fields": {"controller": "Animations/Enemy/Enemy", "speed": 1}}
#include "engine/anim/animator.h"
#include "engine/assets/registry.h"

namespace engine {

namespace {

std::shared_ptr<const AnimationClip> LoadClip(AssetLoadContext& ctx) {
    // Read outside the try, so the handler below covers only what FromJson rejects in the parsed
    // document.
    nlohmann::json doc = ctx.ReadJson("animclip");
    try {
        auto clip = AnimationClip::FromJson(doc, ctx.FileName("json"));
        clip->name = ctx.path();
        return clip;
    } catch (const AnimFormatError& e) {
        // Must not return: no value follows it, so control would run off the end of a non-void
        // function.
        ctx.Fail(e.jsonPath(), e.detail());
    }
}

std::shared_ptr<const AnimatorController> LoadController(AssetLoadContext& ctx) {
    nlohmann::json doc = ctx.ReadJson("animcontroller");
    Assets& assets = ctx.assets();
    try {
        // Each clip path the parser hands to the callback goes through Assets::Load; a format
        // error inside such a clip is caught in LoadClip and reported against the clip's own file,
        // not the controller's.
        auto controller = AnimatorController::FromJson(
            doc, ctx.FileName("json"),
            [&assets](const std::string& path) { return assets.Load<const AnimationClip>(path); });
        controller->name = ctx.path();
        return controller;
    } catch (const AnimFormatError& e) {
        ctx.Fail(e.jsonPath(), e.detail());
    }
}

}  // namespace

// The kind string matches the one LoadClip gives ReadJson; change both together.
RECOIL_ASSET_KIND(AnimationClip, "animclip", &LoadClip);
RECOIL_ASSET_KIND(AnimatorController, "animcontroller", &LoadController);

RECOIL_COMPONENT(Animator, "Animator", t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
}

}  // namespace engine
