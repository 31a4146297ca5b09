/*
 * Steers one arrow on the screen towards a target in the world. SetOwner gives it the target and
 * colours, and from then on Update projects the target, clamps the point to the screen margins,
 * places the arrow there and turns its head. Show and Hide change only the scale, with isActive
 * recording which was asked for last. Without an owner or a camera the arrow is hidden.
 */
#include "game/ui/pointer_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/pelko_extensions.h"
#include "game/ui/ui_colors.h"

namespace game {

namespace {

constexpr float TINY = 0.00001f;
// A point behind the camera is moved this far past the camera's plane, relative to its depth.
constexpr float BEHIND_PUSH = 1.01f;

engine::Vec3 SafeNormalized(engine::Vec3 v) {
    float length = glm::length(v);
    return length <= TINY ? engine::Vec3(0, 0, 0) : v / length;
}

}  // namespace

void PointerArrow::SetOwner(engine::Transform* owner, engine::Color color) {
    // With a null owner ownerObject stays unset, so Update keeps the arrow hidden and the
    // template's colours remain.
    if (!owner) return;
    ownerObject = &owner->object();
    if (bgImage) bgImage->color = color;
    if (stroke) stroke->color = PelkoExtensions::Darker(color, STROKE_SHADE);
    if (score) {
        score->color = Lighter(color, TEXT_TINT);
        score->outlineColor = Color32Rounded(PelkoExtensions::Darker(color, TEXT_OUTLINE_SHADE));
        score->SetText("");
    }
}

void PointerArrow::Start() {
    mainCam = engine::Camera::Main();
    engine::Size2 size = engine::RenderResolutionFor(450, 900);
    if (auto* renderer = engine().FindService<engine::Renderer>()) size = renderer->resolution();
    screenSizeX = size.width;
    screenSizeY = size.height;
    // Scale zero matches isActive being false, so the first Show grows the arrow from nothing.
    transform().SetLocalScale(engine::Vec3(0, 0, 0));
}

void PointerArrow::Update() {
    if (!ownerObject) {
        Hide();
        return;
    }
    Track();
}

engine::Vec3 PointerArrow::ScreenPointFor(const engine::Camera& camera, engine::Vec3 worldPoint) {
    const engine::Vec3 k = camera.transform().position();
    const engine::Vec3 f = camera.transform().forward();
    const engine::Vec3 d = worldPoint - k;
    engine::Vec3 p = worldPoint;
    // Projecting a point behind the camera would mirror it to the wrong side. The shift runs along
    // the view direction only, so the sideways offset is kept: at depth -10 the point moves
    // forward by 10.1 and ends at depth 0.1.
    if (glm::dot(f, SafeNormalized(d)) <= 0) p = k + d - f * (glm::dot(f, d) * BEHIND_PUSH);
    return camera.WorldToScreenPoint(p);
}

engine::Vec3 PointerArrow::ClampedPosition(engine::Vec3 s, int screenX, int screenY, float banner) {
    // The std::max calls keep each upper bound from falling below its lower one on a very small
    // screen. On 450 x 900 with a banner of 50, x stays within 65 to 385 and y within 115 to 835.
    const float maxX = std::max(EDGE_MARGIN, static_cast<float>(screenX) - EDGE_MARGIN);
    const float minY = banner + EDGE_MARGIN;
    const float maxY = std::max(minY, static_cast<float>(screenY) - EDGE_MARGIN);
    return {std::clamp(s.x, EDGE_MARGIN, maxX), std::clamp(s.y, minY, maxY), 0};
}

float PointerArrow::PointingAngle(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 v = SafeNormalized(to - from);
    // Rounding can take the dot product slightly past 1, where acos has no result. The angle is
    // measured from straight up and is negative to the right, since positive z turns are
    // counter-clockwise: a direction of (1, 0, 0) gives -90.
    const float cosine = std::clamp(glm::dot(v, engine::Vec3(0, 1, 0)), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return v.x >= 0 ? -angle : angle;
}

void PointerArrow::Track() {
    if (!mainCam) mainCam = engine::Camera::Main();
    const engine::Camera* cam = mainCam.get();
    if (!cam) {
        Hide();
        return;
    }
    const engine::Vec3 target = ownerObject->transform().position();
    const engine::Vec3 viewport = cam->WorldToViewportPoint(target);
    // The depth test is needed because a point behind the camera can also land between 0 and 1 in
    // x and y.
    const bool visible =
        viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1 && viewport.z > 0;

    const engine::Vec3 s = ScreenPointFor(*cam, target);
    const engine::Vec3 place = ClampedPosition(s, screenSizeX, screenSizeY, bannerOffset);
    // The arrow is placed even while the target is visible, so that it keeps following during the
    // 0.25 seconds it takes to shrink.
    PlaceAt(place);
    if (rotatingArrow) {
        engine::Transform& head = rotatingArrow->transform();
        const engine::Vec3 own = head.localEulerAngles();
        head.SetLocalEulerAngles(engine::Vec3(own.x, own.y, PointingAngle(place, s)));
    }
    if (visible)
        Hide();
    else
        Show();
}

void PointerArrow::PlaceAt(engine::Vec3 screenPoint) {
    // The panel's layout places its children from their anchors, so the arrow moves by its anchored
    // position; the screen point is where its pivot must land.
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !object().parent()) {
        transform().SetPosition(screenPoint);
        return;
    }
    // The first Apply brings layoutPosition up to date before the difference is taken, and the
    // second makes the move count in this frame. From layout position (100, 40) to local point
    // (130, 35) the anchored position changes by (30, -5).
    rect->Apply();
    const engine::Vec3 local = object().parent()->transform().InverseTransformPoint(screenPoint);
    rect->anchoredPosition += engine::Vec2(local.x, local.y) - rect->layoutPosition();
    rect->Apply();
}

void PointerArrow::Show() {
    if (isActive) return;
    // Ends a shrink still running, which would otherwise compete with this tween for the scale.
    // The isActive test above keeps the per-frame calls from restarting the growth.
    engine::Tweens::Of(engine()).KillTarget(&object());
    engine::ScaleTo(object(), SHOWN_SCALE, SHOW_DURATION).SetClock(engine::Clock::Real);
    isActive = true;
}

void PointerArrow::Hide() {
    if (!isActive) return;
    engine::Tweens::Of(engine()).KillTarget(&object());
    engine::ScaleTo(object(), 0, HIDE_DURATION).SetClock(engine::Clock::Real);
    isActive = false;
}

}  // namespace game

RECOIL_COMPONENT(game::PointerArrow, "PointerArrow", t) {
    t.Field("rotatingArrow", &game::PointerArrow::rotatingArrow);
    t.Field("score", &game::PointerArrow::score);
    t.Field("bgImage", &game::PointerArrow::bgImage);
    t.Field("stroke", &game::PointerArrow::stroke);
}
