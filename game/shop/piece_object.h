#pragma once
// FortuneWheel::PieceObject: the view of one sector of the prize wheel (a component on the sector
// template): its background, prize icon and amount.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/shop/wheel_controller.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace game::FortuneWheel {

class PieceObject : public engine::Component {
public:
    // Shows a prize on sector `pieceNo`: an amount of 1 is not written, and the icon moves in to the
    // middle of the sector instead (once per object).
    void SetValues(int pieceNo, const WheelController::PieceFeatures& features);

    engine::Ref<engine::UIImage> backgroundImage;
    engine::Ref<engine::UIImage> rewardIcon;
    engine::Ref<engine::Label> rewardAmount;
    int index = 0;
    bool alreadyOffsetted = false;
};

}  // namespace game::FortuneWheel
