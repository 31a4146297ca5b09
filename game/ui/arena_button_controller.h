#pragma once
// ArenaButtonController: the main menu's arena button. Below the arena's unlock level it shows the
// level it opens at and, when tapped, flashes a lock alert instead of opening the lobby.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace game {

class ArenaButtonController : public engine::Component {
public:
    static constexpr float ALERT_FADE = 1.5f;

    engine::Ref<engine::Label> unlockTextAbove;
    engine::Ref<engine::UIImage> alertBg;
    engine::Ref<engine::UIImage> alertArrow;
    engine::Ref<engine::Label> alertText;

    // The level the arena opens at, above the button and in the alert.
    void Setup(int level);
    void Unlock();
    // The alert shows and fades out.
    void Alert();
};

}  // namespace game
