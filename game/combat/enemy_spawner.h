#pragma once
// EnemySpawner: a marker in a level template where level building spawns an enemy (or the boss).
#include <memory>

#include "engine/core/component.h"

namespace engine {
class Template;
}

namespace game {

class EnemySpawner : public engine::Component {
public:
    // Written by the level generator; level building picks the template by level instead.
    std::shared_ptr<const engine::Template> enemyType;
    bool isBoss = false;
    bool canMove = false;
};

}  // namespace game
