#pragma once
// Armor: marks an armour plate (its collider is tagged "Armor"). Shots on it deal no damage; a hitscan
// shot pushes the body part that wears it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Body;
}

namespace game {

class Armor : public engine::Component {
public:
    engine::Ref<engine::Body> attachedPart;
};

}  // namespace game
