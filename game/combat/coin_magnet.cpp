#include "game/combat/coin_magnet.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/combat/char_movement.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

using engine::Vec3;

namespace {

// The flight of one absorbed coin, riding on the coin so that it ends with it (and outlives the magnet:
// a revive replaces the player and its magnet while coins are on their way). Each frame the coin moves
// along its current leg; a leg more than 95 % done ends the flight at the leg's end, otherwise a new leg
// starts from where the coin is to where the player is now, with the time the old leg had left. The
// flight thus homes on the player and still ends after the time drawn at its start.
class CoinFlight : public engine::Component {
public:
    engine::Ref<CoinMagnet> magnet;
    bool isSmallCoin = false;
    Vec3 legStart{0, 0, 0};
    Vec3 legEnd{0, 0, 0};
    float legDuration = 0;
    float legElapsed = 0;

    void Update() override {
        legElapsed += engine().time().deltaTime;
        const float t = legDuration > 0 ? std::min(1.0f, legElapsed / legDuration) : 1.0f;
        transform().SetPosition(legStart + (legEnd - legStart) * t);
        const engine::Transform* player = PlayerTransform();
        if (legElapsed > CoinMagnet::FINISH_FRACTION * legDuration || !player) {
            Arrive();
            return;
        }
        legDuration -= legElapsed;
        legElapsed = 0;
        legStart = transform().position();
        legEnd = player->position();
    }

    static engine::Transform* PlayerTransform() {
        GameplayManager* gm = RootManager::gameplayManager.get();
        return gm ? gm->player.transform() : nullptr;
    }

private:
    void Arrive() {
        transform().SetPosition(legEnd);
        const Vec3 at = magnet ? magnet->transform().position() : transform().position();
        SetEnabled(false);
        engine::Destroy(&object());
        if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->GainCoin(at, isSmallCoin);
    }
};

}  // namespace

void CoinMagnet::OnTriggerStay(engine::Collider& other) {
    if (other.object().CompareTag("Coin")) AbsorbCoin(&other.object(), false);
}

void CoinMagnet::AbsorbCoin(engine::SceneObject* coinObject, bool isSmallCoin) {
    if (!coinObject || coinObject->GetComponent<CoinFlight>()) return;
    coinObject->SetTag("Untagged");
    if (auto* collider = coinObject->GetComponent<engine::Collider>()) collider->SetTrigger(true);
    // On its way through the plane of play the coin must not stop shots or catch the aim.
    coinObject->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));

    auto* flight = coinObject->AddComponent<CoinFlight>();
    flight->magnet = this;
    flight->isSmallCoin = isSmallCoin;
    // From where the coin is in the simulation, not where its picture lags between two steps, so that
    // how the coin is drawn never changes when it arrives.
    const auto* body = coinObject->GetComponent<engine::Body>();
    flight->legStart = body && body->inWorld() ? body->position() : coinObject->transform().position();
    const engine::Transform* player = CoinFlight::PlayerTransform();
    flight->legEnd = player ? player->position() : flight->legStart;
    flight->legDuration = travelDuration + engine::Random::Range(-TRAVEL_SPREAD, TRAVEL_SPREAD);
}

}  // namespace game

RECOIL_COMPONENT(game::CoinMagnet, "CoinMagnet", t) {
    t.Field("travelDuration", &game::CoinMagnet::travelDuration);
    t.Field("movement", &game::CoinMagnet::movement);
}
