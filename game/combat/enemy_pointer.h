#pragma once
// EnemyPointer: marks a hittable body part of an enemy (its collider is tagged "Enemy"); a shot that
// strikes it hurts `pointTo`, more when it is the head.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Enemy;

class EnemyPointer : public engine::Component {
public:
    engine::Ref<Enemy> pointTo;
    bool isHeadShot = false;
};

}  // namespace game
