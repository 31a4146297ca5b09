#pragma once
// PointerArrow: one screen-edge arrow. While its target is off the screen the arrow sits at the
// screen edge nearest to it (kept 65 pixels from the sides and the top, and above the banner) and
// turns towards it; on the screen, or once the target is gone, it shrinks away. Real time throughout.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Label;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class PointerArrow : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::SceneObject> rotatingArrow;
    engine::Ref<engine::Label> score;  // emptied
    engine::Ref<engine::SceneObject> ownerObject;
    int screenSizeX = 0;
    int screenSizeY = 0;
    engine::Ref<engine::UIImage> bgImage;
    engine::Ref<engine::UIImage> stroke;
    bool isActive = false;  // shown
    int armyCount = 0;
    int lastArmyCount = 0;
    float bannerOffset = 0;

    static constexpr float EDGE_MARGIN = 65;
    static constexpr float SHOWN_SCALE = 0.8f;
    static constexpr float SHOW_DURATION = 0.5f;
    static constexpr float HIDE_DURATION = 0.25f;
    static constexpr float STROKE_SHADE = 0.65f;
    static constexpr float TEXT_TINT = 0.975f;
    static constexpr float TEXT_OUTLINE_SHADE = 0.775f;

    void SetOwner(engine::Transform* owner, engine::Color color);

    void Start() override;
    void Update() override;

    // Where a world point lands on the screen for the arrow: a point behind the camera is first
    // brought just in front of it, so the arrow points to the target's side and not away from it.
    static engine::Vec3 ScreenPointFor(const engine::Camera& camera, engine::Vec3 worldPoint);
    // The arrow's place for screen point `s`: inside the margins of a screen of the given size.
    static engine::Vec3 ClampedPosition(engine::Vec3 s, int screenX, int screenY, float bannerOffset);
    // The arrow head's turn (degrees about z) to point from `from` to `to`.
    static float PointingAngle(engine::Vec3 from, engine::Vec3 to);

private:
    void Track();
    // Puts the arrow's pivot on a screen point (render pixels).
    void PlaceAt(engine::Vec3 screenPoint);
    void Show();
    void Hide();
};

}  // namespace game
