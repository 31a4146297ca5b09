/*
 * Builds the pickup's display model at start: the weapon's name is the key into the gameplay
 * manager's prefab table, and the copy found there becomes a child of the pickup. Without a
 * manager or a matching prefab the pickup simply shows no model.
 */
#include "game/combat/collectible_weapon.h"

#include <stdexcept>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/combat/weapon.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

void CollectibleWeapon::Start() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    std::string key;
    try {
        // A value that names no weapon kind makes this throw, so it is logged here instead of
        // escaping from Start.
        key = std::string(WeaponTypeName(weapon));
    } catch (const std::out_of_range&) {
        engine::Log::Error("CollectibleWeapon: " + object().name() + " names no weapon kind");
        return;
    }
    auto found = gm->prefabs.find(key);
    if (found == gm->prefabs.end() || !found->second) return;

    engine::SceneObject* model =
        engine::Instantiate(found->second, transform().position(), transform().rotation(), &object());
    // The copy is for show: it neither shoots, falls nor collides.
    if (auto* w = model->GetComponent<Weapon>()) engine::Destroy(w);
    if (auto* body = model->GetComponentInChildren<engine::Body>(true)) engine::Destroy(body);
    if (auto* collider = model->GetComponentInChildren<engine::Collider>(true)) {
        // Switched off before Destroy, so it is out of play whenever the destruction takes effect.
        collider->SetEnabled(false);
        engine::Destroy(collider);
    }
}

}  // namespace game

RECOIL_COMPONENT(game::CollectibleWeapon, "CollectibleWeapon", t) {
    t.Field("weapon", &game::CollectibleWeapon::weapon);
}
