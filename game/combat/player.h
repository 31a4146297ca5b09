#pragma once
// Player: the handles of the spawned player fighter, built by the level set-up and kept in
// GameplayManager::player until the level is torn down. Every handle reads null once the fighter is gone.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {
class Body;
}

namespace game {

class CharMovement;
class CharEquipment;
class NameController;

struct Player {
    engine::Ref<CharMovement> movement;
    engine::Ref<CharEquipment> equipment;
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<NameController> name;  // the name tag above the fighter, when player names are used
    engine::Ref<engine::SceneObject> gameObject;

    // The fighter's transform; null once it is gone.
    engine::Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace game
