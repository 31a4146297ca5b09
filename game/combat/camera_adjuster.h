#pragma once
// CameraAdjuster: the corridor follower, an invisible object ("CameraFollower") in the level world
// that the cameras follow in the new camera style. Every frame it measures the corridor around the
// player against the level's outer walls: along the corridor it follows the player, across it the view
// locks onto the corridor's centre line once the player comes close to that line. It also decides
// whether the cameras should follow it or the player directly (open rooms, boss rooms, the bonus room).
//
// The fighter adds it at run time in levels, so its tuning is exactly these values.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace game {

class CameraAdjuster : public engine::Component {
public:
    static constexpr float VERTICAL_RAY_LENGTH = 100;
    static constexpr float HORIZONTAL_RAY_LENGTH = 50;
    // Share of the way to the snapped point covered per second of game time.
    static constexpr float FOLLOW_RATE = 10;
    // Corridors narrower than this both ways are no corridor (the player is outside the outline).
    static constexpr float MIN_AREA_LENGTH = 1;
    // An open room is wider and taller than a corridor by this, with sides this close to equal.
    static constexpr float OPEN_ROOM_MARGIN = 1;
    static constexpr float OPEN_ROOM_SQUARENESS = 0.15f;

    float corridorLength = 5;          // nominal corridor width; also the distance scale of the style rules
    float camSnapThreshold = 0.5f;     // how far the centre line may move between frames for the lock to hold
    float bossRoomDistance = 8;        // radius of the boss-room test
    engine::Vec3 snappedPos{0, 0, 0};  // where the follower heads
    engine::Vec3 upPos{0, 0, 0};       // the last wall points found around the player
    engine::Vec3 downPos{0, 0, 0};
    engine::Vec3 leftPos{0, 0, 0};
    engine::Vec3 rightPos{0, 0, 0};
    float horizontalLength = 0;
    float verticalLength = 0;
    bool isNewStyleActive = true;   // the cameras follow the follower; false: the player
    bool isHorizontalArea = false;  // the last frame treated the area as a horizontal corridor

    void Start() override;
    void Update() override;

    // The player is within reach of the level's boss with nothing of the outline between them.
    bool IsInBossRoom() const;

private:
    void Snap(engine::Vec3 origin, float dt);
    void DecideStyle(engine::Vec3 origin);

    // Looked up once when the follower starts.
    engine::LayerMask wallMask_ = 0;
    engine::LayerMask bossRayMask_ = engine::kAllLayers;
    int outerWallLayer_ = -1;
    // The boss-room ray's hits, kept so the test allocates nothing; emptied after each use.
    mutable std::vector<engine::RaycastHit> bossRayHits_;
};

}  // namespace game
