/*
 * Links the turning wheel to its pointer and header. Start finds the animator; a pin entering the
 * trigger switches the tick on and copies its sector's prize from the wheel's piecesOfWheel into
 * the header, and a pin leaving switches the tick off. The header keeps the last prize until
 * another pin enters.
 */
#include "game/shop/stopper.h"

#include "engine/anim/animator.h"
#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/shop/piece_object.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/wheel_controller.h"

RECOIL_COMPONENT(game::FortuneWheel::Stopper, "Stopper", t) {}

namespace game::FortuneWheel {

namespace {

constexpr const char* PIN_TAG = "PinPoint";
constexpr const char* PLAY_PARAMETER = "isPlay";

}  // namespace

void Stopper::Start() {
    anim = GetComponentInChildren<engine::Animator>(true);
}

void Stopper::OnTriggerEnter2D(engine::Collider2D& other) {
    WheelController* wheel = WheelController::ins.get();
    if (!wheel || other.object().tag() != PIN_TAG) return;
    // Set before the sector is looked up, so the pointer ticks even for a pin whose parent has no
    // usable piece.
    if (anim) anim->SetBool(PLAY_PARAMETER, true);
    engine::SceneObject* sector = other.object().parent();
    PieceObject* piece = sector ? sector->GetComponent<PieceObject>() : nullptr;
    // Both ends are checked before the cast below, where an index of -1 would become a huge
    // std::size_t.
    if (!piece || piece->index < 0 || piece->index >= static_cast<int>(wheel->piecesOfWheel.size())) return;
    const WheelController::PieceFeatures& prize =
        wheel->piecesOfWheel[static_cast<std::size_t>(piece->index)];
    // Without an amount the picture stands in the middle of the header on its own.
    if (prize.rewardAmount == 1) {
        if (wheel->rewardImageHeader) shop::SetLocalPlace(wheel->rewardImageHeader->object(), 0.0f, 37.0f);
        if (wheel->rewardTextHeader) wheel->rewardTextHeader->SetText("");
    } else {
        // An amount of 50 puts the picture at y 133 and "50" in the text.
        if (wheel->rewardImageHeader) shop::SetLocalPlace(wheel->rewardImageHeader->object(), 0.0f, 133.0f);
        if (wheel->rewardTextHeader) wheel->rewardTextHeader->SetText(std::to_string(prize.rewardAmount));
    }
    if (wheel->rewardImageHeader) wheel->rewardImageHeader->sprite = prize.rewardIcon;
}

void Stopper::OnTriggerExit2D(engine::Collider2D& other) {
    if (!WheelController::ins || other.object().tag() != PIN_TAG) return;
    if (anim) anim->SetBool(PLAY_PARAMETER, false);
}

}  // namespace game::FortuneWheel
