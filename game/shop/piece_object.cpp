/*
 * Shows one prize on one wheel sector by writing the icon, amount and background into the UI
 * objects set in the scene. SetValues does all the work, skips any reference that is not set, and
 * takes the background from the live wheel controller.
 */
#include "game/shop/piece_object.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/pelko_extensions.h"

// The index and the offset flag are left out here because SetValues writes them at run time.
RECOIL_COMPONENT(game::FortuneWheel::PieceObject, "PieceObject", t) {
    using P = game::FortuneWheel::PieceObject;
    t.Field("backgroundImage", &P::backgroundImage);
    t.Field("rewardIcon", &P::rewardIcon);
    t.Field("rewardAmount", &P::rewardAmount);
}

namespace game::FortuneWheel {

namespace {

constexpr engine::Vec3 ICON_OFFSET_WITHOUT_AMOUNT{50, 0, 0};

}  // namespace

void PieceObject::SetValues(int pieceNo, const WheelController::PieceFeatures& features) {
    index = pieceNo;
    if (rewardIcon) rewardIcon->sprite = features.rewardIcon;
    if (rewardAmount) rewardAmount->SetText(std::to_string(features.rewardAmount));
    if (features.rewardAmount == 1) {
        if (rewardAmount) rewardAmount->SetText("");
        // The offset is added to the icon's present position, so without the flag a second prize
        // of 1 would leave the icon at 100 instead of 50.
        if (!alreadyOffsetted && rewardIcon) {
            // A UI object moves through its anchored position (the layout writes its x and y).
            if (auto* rect = rewardIcon->GetComponent<engine::RectTransform>())
                rect->anchoredPosition +=
                    engine::Vec2(ICON_OFFSET_WITHOUT_AMOUNT.x, ICON_OFFSET_WITHOUT_AMOUNT.y);
            else
                PelkoExtensions::LocalOffsetBy(rewardIcon->transform(), ICON_OFFSET_WITHOUT_AMOUNT);
            alreadyOffsetted = true;
        }
    }
    if (backgroundImage) {
        backgroundImage->color = engine::Color::White();
        WheelController* wheel = WheelController::ins.get();
        // A sector number outside the list keeps the sprite it already has.
        if (wheel && pieceNo >= 0 && pieceNo < static_cast<int>(wheel->CustomBackgrounds.size()))
            backgroundImage->sprite = wheel->CustomBackgrounds[static_cast<std::size_t>(pieceNo)];
    }
}

}  // namespace game::FortuneWheel
