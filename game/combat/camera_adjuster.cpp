/*
 * Turns four wall rays around the player into a point for the cameras to follow, and chooses
 * between that point and the player himself. Each frame Snap measures the corridor, moves
 * snappedPos and eases this object towards it; DecideStyle then uses the fresh lengths and
 * position and reports a change of style to the gameplay manager. Start has to resolve the layer
 * masks before the first cast, and a frame without a player changes nothing.
 */
#include "game/combat/camera_adjuster.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "game/combat/enemy.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

RECOIL_COMPONENT(game::CameraAdjuster, "CameraAdjuster", t) {}

namespace game {

using engine::Vec3;

namespace {

// Looked up on every call rather than kept, so a player replaced during play is picked up.
const engine::Transform* PlayerTransform() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.transform() : nullptr;
}

}  // namespace

void CameraAdjuster::Start() {
    wallMask_ = engine::Layers::GetMask({"OuterWall"});
    // Every layer but EnemyPart, so colliders on that layer do not appear among the boss ray's
    // hits.
    bossRayMask_ = ~engine::Layers::GetMask({"EnemyPart"});
    outerWallLayer_ = engine::Layers::NameToLayer("OuterWall");
    // Start where the player is, so the first frames do not read as a follower left behind.
    if (const engine::Transform* player = PlayerTransform()) {
        transform().SetPosition(player->position());
        // Snap compares its first candidate line with this point, so it has to start at the player
        // as well.
        snappedPos = player->position();
    }
}

void CameraAdjuster::Update() {
    const engine::Transform* player = PlayerTransform();
    if (!player) return;
    const Vec3 origin = player->position();
    Snap(origin, engine().time().deltaTime);
    DecideStyle(origin);
}

void CameraAdjuster::Snap(Vec3 origin, float dt) {
    auto& physics = engine().Get<engine::PhysicsWorld>();
    const engine::LayerMask walls = wallMask_;
    // Up, down, left and right from one point: cast together, they share the work of the start.
    engine::RayFrom rays[4] = {{{0, 1, 0}, VERTICAL_RAY_LENGTH},
                               {{0, -1, 0}, VERTICAL_RAY_LENGTH},
                               {{-1, 0, 0}, HORIZONTAL_RAY_LENGTH},
                               {{1, 0, 0}, HORIZONTAL_RAY_LENGTH}};
    physics.RaycastsFrom(origin, rays, walls);
    // A side without a wall this frame keeps the point found last (outlines close every corridor).
    if (rays[0].found) upPos = rays[0].hit.point;
    if (rays[1].found) downPos = rays[1].hit.point;
    if (rays[2].found) leftPos = rays[2].hit.point;
    if (rays[3].found) rightPos = rays[3].hit.point;

    const float width = glm::distance(leftPos, rightPos);
    // Walls at x -2 and 3 are 5 apart, which gives 2.5; a player at x 0 is nearer the left one, so
    // the candidate line is x 0.5. Walls 20 apart still give 2.5, a line beside the nearer wall.
    const float half = std::min(corridorLength, width) * 0.5f;
    horizontalLength = std::fabs(rightPos.x - leftPos.x);
    verticalLength = std::fabs(upPos.y - downPos.y);

    Vec3 target = origin;
    if (verticalLength > horizontalLength) {
        // A shaft: hold the view half a corridor off the nearer side wall.
        const bool nearerLeft = std::fabs(leftPos.x - origin.x) < std::fabs(rightPos.x - origin.x);
        const float candidate = nearerLeft ? leftPos.x + half : rightPos.x - half;
        // The comparison is with last frame's snappedPos, not with the player. Before the lock
        // that holds the player's own x, so the lock takes once he was within 0.5 of the line;
        // afterwards it holds the line itself.
        if (std::fabs(candidate - snappedPos.x) < camSnapThreshold) target.x = candidate;
        isHorizontalArea = false;
    } else {
        // Equal lengths land here too. The width is at least the height in this branch, so a
        // corridor 5 high gets a half of 2.5, its centre line.
        const bool nearerCeiling = std::fabs(upPos.y - origin.y) < std::fabs(downPos.y - origin.y);
        const float candidate = nearerCeiling ? upPos.y - half : downPos.y + half;
        if (std::fabs(candidate - snappedPos.y) < camSnapThreshold) target.y = candidate;
        isHorizontalArea = true;
    }
    snappedPos = target;

    const Vec3 current = transform().position();
    // A frame of 0.02 s covers a fifth of the gap. Without the clamp, a frame longer than 0.1 s
    // would overshoot the point.
    const float t = std::clamp(dt * FOLLOW_RATE, 0.0f, 1.0f);
    transform().SetPosition(current + (snappedPos - current) * t);
}

void CameraAdjuster::DecideStyle(Vec3 origin) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    const bool leftBehind = glm::distance(transform().position(), origin) > corridorLength * 0.5f;
    const bool noCorridor = verticalLength < MIN_AREA_LENGTH && horizontalLength < MIN_AREA_LENGTH;
    // With the default width of 5 both sides must exceed 6: 8 by 8.1 counts as open, 8 by 9 does
    // not.
    const bool openRoom = verticalLength > corridorLength + OPEN_ROOM_MARGIN &&
                          horizontalLength > corridorLength + OPEN_ROOM_MARGIN &&
                          std::fabs(verticalLength - horizontalLength) < OPEN_ROOM_SQUARENESS;
    // The boss test casts a ray, and short-circuiting skips it when an earlier reason already
    // holds.
    const bool followPlayer = leftBehind || noCorridor || openRoom || IsInBossRoom() || gm->isInBonusScene;
    // The gameplay manager hears of changes only, not of every frame's verdict.
    if (isNewStyleActive == !followPlayer) return;
    isNewStyleActive = !followPlayer;
    gm->HandleCamera(isNewStyleActive ? CameraStyle::NewStyle : CameraStyle::OldStyle);
}

bool CameraAdjuster::IsInBossRoom() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    const engine::Transform* player = PlayerTransform();
    Enemy* boss = gm ? gm->activeBoss.get() : nullptr;
    if (!boss || !player) return false;
    const Vec3 from = boss->transform().position();
    const Vec3 toPlayer = player->position() - from;
    const float distance = glm::length(toPlayer);
    if (distance > bossRoomDistance) return false;
    // Boss and player on the same spot would divide by zero; the direction stays zero instead.
    const Vec3 direction = distance > 0.00001f ? toPlayer / distance : Vec3(0, 0, 0);

    engine().Get<engine::PhysicsWorld>().RaycastAll(from, direction, bossRayHits_, bossRoomDistance,
                                                    bossRayMask_);
    bool seesPlayer = false;
    for (const engine::RaycastHit& hit : bossRayHits_) {
        if (!hit.object) continue;
        // A hit counts as a wall only with both the tag and the layer.
        if (hit.object->CompareTag("GunBlock") && hit.object->layer() == outerWallLayer_) {
            seesPlayer = false;
            break;
        }
        if (hit.object->CompareTag("Player")) seesPlayer = true;
    }
    bossRayHits_.clear();
    return seesPlayer;
}

}  // namespace game
