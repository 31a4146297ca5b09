#pragma once
// BreakableGoldController: a gold block (tagged "BreakableGold") that a shot bursts into coins: a gold
// flash of the gun and the screen, the coins in quick bursts that fly to the player, the block in pieces.
// It bursts once, however many pellets strike it in the same moment.
//
// Template: the block with a collider, this component and its Fracturable (`shatterBody`).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Fracturable;
}

namespace game {

class BreakableGoldController : public engine::Component {
public:
    engine::Ref<engine::Fracturable> shatterBody;

    // goldAmount coins in goldBurstCount bursts spread over goldBurstTime seconds of game time; each
    // burst has goldAmount / goldBurstCount coins (the remainder is lost).
    void OnHit(int goldAmount, int goldBurstCount, float goldBurstTime);

    bool isBurst() const { return burst_; }

    static constexpr engine::Color GOLD{1, 0.92156863f, 0.015686275f, 1};
    static constexpr float FLASH_DURATION = 0.5f;
    static constexpr float PULSE_INTENSITY = 0.5f;
    static constexpr float BURST_FORCE_MIN = 3;
    static constexpr float BURST_FORCE_MAX = 6;

private:
    bool burst_ = false;
};

}  // namespace game
