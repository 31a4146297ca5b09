#pragma once
// PointerPanel: the screen-edge arrows that point at targets off the screen (enemies to kill, the win
// zone, arena power-ups). One panel for the whole run, reached through `control`; arrows stay in its
// list until ResetPointerArrows.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace game {

class PointerArrow;

class PointerPanel : public engine::Component {
public:
    static inline engine::Ref<PointerPanel> control;

    std::shared_ptr<const engine::Template> pointerArrowTemplate;
    std::vector<engine::Ref<PointerArrow>> pointerArrows;
    float bannerOffset = 0;  // screen pixels kept free at the bottom for the banner

    void Awake() override;
    void OnDestroy() override;

    // Nothing while the remote switch that hides the pointers is on. A null owner still adds an arrow,
    // which never shows.
    void RegisterArrowFor(engine::Transform* ownerObject, engine::Color color);
    void ResetPointerArrows();
    void UpdateArrowPosOffsetForBanner();
};

}  // namespace game
