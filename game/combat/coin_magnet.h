#pragma once
// CoinMagnet: the coin-attracting trigger of a fighter (tagged "CoinMagnet"). A coin that stays inside
// it flies to the player and is gained when it arrives; the small coins of a burst are handed to the
// player's magnet directly. The arena and the bonus room change the capsule's radius.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class CharMovement;

class CoinMagnet : public engine::Component {
public:
    float travelDuration = 0.65f;        // seconds of game time a coin needs to reach the player
    engine::Ref<CharMovement> movement;  // the fighter that carries the magnet

    // Takes the coin once: it is untagged, made a trigger and flown, homing, to the player's position
    // over travelDuration +- 0.1 s; when it arrives GameplayManager::GainCoin counts it at the magnet.
    void AbsorbCoin(engine::SceneObject* coinObject, bool isSmallCoin);

    void OnTriggerStay(engine::Collider& other) override;

    // Random spread of the flight time, seconds either way.
    static constexpr float TRAVEL_SPREAD = 0.1f;
    // A leg of the flight this far done ends it at once.
    static constexpr float FINISH_FRACTION = 0.95f;
};

}  // namespace game
