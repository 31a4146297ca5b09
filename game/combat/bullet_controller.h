#pragma once
// BulletController: a physical bullet (ball, shotgun pellet, arrow, rocket, grenade or laser bolt). The
// fighter that fires it sets who shot it, its damage and the push it gives; the bullet resolves its own
// contacts through the hit table by tag, and a rocket's contact becomes an area blast.
//
// A bullet is spent by its first contact with anything but a crushable cube or another bullet (`used`);
// a ball is never destroyed by a contact, only by its lifetime.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/combat/bullet_type.h"

namespace engine {
class Body;
struct Collision;
}  // namespace engine

namespace game {

class CharMovement;

class BulletController : public engine::Component {
public:
    float explosiveBulletSingleObjectRadius = 2.5f;    // every object in it is hit one by one
    float explosiveBulletMultipleObjectRadius = 0.4f;  // crushable cubes in it are crushed
    BulletType bulletType = BulletType::Ball;
    bool used = false;
    engine::Ref<CharMovement> movement;  // the fighter that fired it
    std::int32_t damage = 0;             // the firing weapon's damage at the moment of the shot
    float force = 0;                     // push given to struck bodies
    engine::Ref<engine::Body> rigidbody;

    // Game seconds a bullet lives.
    static constexpr float BALL_LIFETIME = 7;
    static constexpr float SHOTGUN_LIFETIME = 2;
    static constexpr float OTHER_LIFETIME = 10;
    // A crushed cube slows a bullet to this share of its speed.
    static constexpr float CRUSH_SPEED_FACTOR = 0.2f;
    // Real seconds from a contact to the bullet's destruction.
    static constexpr float PELLET_AFTER_CUBE_DELAY = 0.5f;
    static constexpr float PELLET_AFTER_ENEMY_DELAY = 0.05f;
    static constexpr float STUCK_DELAY = 50;
    // A wall this close to the start of a blocking test is the surface the blast sits on.
    static constexpr float BLAST_SURFACE_TOLERANCE = 0.05f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The rocket's blast at `hitPoint`: every object within the larger radius is hit once through the
    // shooter's hit table (each enemy through its nearest unshielded part), crushable cubes within the
    // smaller one are crushed.
    void ExplodeAreaFromPoint(engine::Vec3 hitPoint);
    // Something tagged "GunBlock" lies on the straight line from start to end (the surface the start
    // point rests on does not count).
    bool IsThereGunBlockBetween(engine::Vec3 start, engine::Vec3 end) const;

private:
    engine::Vec3 FlightVelocity() const;
    void HitEnemy(const engine::Collision& collision, engine::Vec3 contact, float& destroyDelay);
    void StickTo(engine::SceneObject* holder);
    void MoveFirstChildTo(engine::SceneObject* parent);

    engine::Vec3 recentVelocity_[2]{};  // at the last two fixed steps, newest first
};

}  // namespace game
