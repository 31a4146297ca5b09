/*
 * Resolves what a flying bullet does to the thing it strikes, then decides how long the bullet
 * remains. OnCollisionEnter is the hub: a rocket goes to ExplodeAreaFromPoint and returns, while
 * other bullets run through tag checks and then one final branch for enemy, arena fighter, trigger
 * target or anything else. The blast sends its hits through the shooter in movement, so the firing
 * fighter must set that, along with damage and force, before contact. FixedUpdate keeps a short
 * velocity history for the crushed-cube case.
 */
#include "game/combat/bullet_controller.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/fx/fracturable.h"
#include "engine/loc/localization.h"
#include "engine/physics/physics_world.h"
#include "game/combat/arena.h"
#include "game/combat/breakable_gold_controller.h"
#include "game/combat/char_movement.h"
#include "game/combat/chest_controller.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/explosive_controller.h"
#include "game/combat/hit_damage.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/weight_controller.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// The two sound delays are in real seconds, so slow motion does not stretch them.
constexpr float HIT_SOUND_DELAY = 0.1f;
constexpr float FLESH_SOUND_DELAY = 0.25f;
constexpr float HIT_VFX_DURATION = 1;
constexpr float BLAST_VFX_DURATION = 2;
constexpr int GOLD_AMOUNT = 90;
constexpr int GOLD_BURST_COUNT = 30;
constexpr float GOLD_BURST_TIME = 0.5f;
constexpr int CHEST_LOOT_MAX = 12;
constexpr float HEADSHOT_TEXT_RISE = 0.25f;

}  // namespace

// The lifetime is a fallback for bullets that strike nothing, and the only end for a ball, which
// contacts never destroy.
void BulletController::Start() {
    rigidbody = GetComponent<engine::Body>();
    float lifetime = OTHER_LIFETIME;
    if (bulletType == BulletType::Ball) lifetime = BALL_LIFETIME;
    if (bulletType == BulletType::Shotgun) lifetime = SHOTGUN_LIFETIME;
    engine::Destroy(&object(), lifetime);
}

// Shifts the history by one step; both entries are zero until the first steps have run.
void BulletController::FixedUpdate() {
    if (!rigidbody) return;
    recentVelocity_[1] = recentVelocity_[0];
    recentVelocity_[0] = rigidbody->velocity();
}

Vec3 BulletController::FlightVelocity() const {
    // A contact may already slow a bullet in the step before it is reported.
    const Vec3& a = recentVelocity_[0];
    const Vec3& b = recentVelocity_[1];
    // Squared lengths are enough to compare speeds. If the last step already shows 3 and the one
    // before 30, the older velocity is returned; a tie takes the newer.
    return glm::dot(a, a) >= glm::dot(b, b) ? a : b;
}

void BulletController::OnCollisionEnter(const engine::Collision& collision) {
    if (used || !collision.collider || !collision.object) return;
    // A collision without contact points falls back to the bullet's own position.
    const Vec3 contact = collision.contactCount > 0 ? collision.contact(0).point : transform().position();
    engine::Collider& collider = *collision.collider;
    // Some tags are read from the collider's own object and others from the object the collision
    // reports, so the two must not be swapped in the checks below.
    SceneObject& struckCollider = collider.object();
    SceneObject& struckBody = *collision.object;
    GameplayManager* gm = RootManager::gameplayManager.get();

    if (bulletType == BulletType::Rocket) {
        // The first child is moved out to the level so that it outlives the rocket, which is
        // destroyed a few lines down.
        MoveFirstChildTo(gm ? gm->activeLevelWorld.get() : nullptr);
        if (gm) gm->SpawnVfx("ExplosionSmall", transform().position(), BLAST_VFX_DURATION);
        HitFeedback::PlaySfx("RocketExplosion");
        ExplodeAreaFromPoint(contact);
        HitFeedback::Haptic(HapticKind::MediumImpact);
        used = true;
        engine::Destroy(&object());
        // A rocket skips the tag checks below: its direct target is hit by the blast like
        // everything else in reach.
        return;
    }
    // Comes before used is set, so pellets that touch each other are not spent by it.
    if (struckBody.CompareTag("Bullet")) return;
    // A cube leaves the bullet unspent, so a ball can crush several in a row and still hit what
    // stands behind them.
    if (!struckBody.CompareTag("Crushable")) used = true;

    float destroyDelay = 0;
    if (struckCollider.CompareTag("Rope") || struckCollider.CompareTag("RopeSlowMoStarter"))
        CharMovement::CutRope(struckBody.parent(), contact);
    if (struckCollider.CompareTag("Glass")) CharMovement::BreakGlass(struckCollider);
    if (struckBody.CompareTag("Explosive")) {
        // The tag goes before the explosion, so a later bullet, or a hit caused by the blast
        // itself, no longer matches this check.
        struckBody.SetTag("Untagged");
        if (auto* barrel = struckBody.GetComponent<ExplosiveController>()) barrel->Explode();
    }
    if (struckBody.CompareTag("BreakableGold")) {
        if (auto* gold = struckBody.GetComponent<BreakableGoldController>())
            gold->OnHit(GOLD_AMOUNT, GOLD_BURST_COUNT, GOLD_BURST_TIME);
    }
    if (struckBody.CompareTag("TreasureChest")) {
        if (auto* chest = struckBody.GetComponent<ChestController>())
            chest->ChestOpen(true, CHEST_LOOT_MAX, false, 1);
        // Without its tag the chest is not opened again by the next bullet.
        struckBody.SetTag("Untagged");
        HitFeedback::Haptic(HapticKind::MediumImpact);
    }
    if (struckBody.CompareTag("Fallable")) {
        // Retagged so that the block is released once; later bullets treat it as an ordinary
        // surface.
        struckBody.SetTag("Debris");
        // The falling block loads the bend walls it lands on.
        if (!struckCollider.GetComponent<WeightController>()) struckCollider.AddComponent<WeightController>();
        engine::Body& body = HitFeedback::BodyOf(collider);
        body.SetKinematic(false);
        // Adds the Z lock to the constraints already set, so the block falls within its plane.
        body.SetConstraints(body.constraints | engine::Freeze::PositionZ);
        HitFeedback::Haptic(HapticKind::MediumImpact);
    }
    if (struckBody.CompareTag("EnemyProjectile")) {
        if (gm) gm->SpawnVfx("HitVfx", struckBody.transform().position(), HIT_VFX_DURATION);
        engine::Destroy(&struckBody);
    }
    if (struckBody.CompareTag("Crushable")) {
        // The solver has already stopped the bullet against the cube, which now leaves its way: it carries
        // on from the speed it flew at before the cube got in its way.
        if (rigidbody) rigidbody->SetVelocity(FlightVelocity() * CRUSH_SPEED_FACTOR);
        CharMovement::CrushCube(collider);
        HitFeedback::Haptic(HapticKind::MediumImpact);
        // A pellet gets half a second to fly on through the gap; other bullets that contacts
        // destroy end without added delay.
        destroyDelay = bulletType == BulletType::Shotgun ? PELLET_AFTER_CUBE_DELAY : 0;
    }

    // Stays null outside arena mode, so the fighter branch below can use gm without a check.
    CharMovement* arenaFighter =
        gm && gm->isArenaModeActive() ? CharMovement::StruckFighter(collider) : nullptr;
    // The checks above do not return. A burst gold block, for instance, normally still reaches the
    // last branch and gets its HitVfx.
    if (struckBody.CompareTag("Enemy")) {
        HitEnemy(collision, contact, destroyDelay);
    } else if (arenaFighter) {
        CharMovement* target = arenaFighter;
        const float roll = HitDamage::Roll(damage);
        const int hitDamage = HitDamage::ForArenaFighter(HitDamage::ArenaRoll(Arena::DAMAGE), roll,
                                                         gm->dmgMultiplier, gm->arenaDmgMultiplier);
        target->OnGetHit(&object(), DeathType::EnemyBullet, hitDamage, 7);
        HitFeedback::Haptic(HapticKind::MediumImpact);
        gm->SpawnVfx("BloodVfx", contact, HIT_VFX_DURATION);
    } else if (struckCollider.CompareTag("TriggerTarget")) {
        CharMovement::HitTarget(struckCollider, movement.get());
    } else {
        // This branch deals no damage, which is what makes armour protect its wearer.
        if (struckBody.CompareTag("Armor")) {
            HitFeedback::PlaySfxAfterRealSeconds("ArmorHit", HIT_SOUND_DELAY);
            if (gm) gm->SpawnText(engine::Localization::Get().Text("armor_text"), contact);
            HitFeedback::Haptic(HapticKind::MediumImpact);
        }
        // The miss sound belongs to balls and is left out in slow motion; with no play state it
        // plays.
        if ((!gm || !gm->isInSlowMo()) && bulletType == BulletType::Ball)
            HitFeedback::PlaySfxAfterRealSeconds("GunMiss", HIT_SOUND_DELAY);
        if (struckBody.CompareTag("GunBlock") && bulletType == BulletType::Arrow) {
            // With no holder the model stays under the arrow, which stops where it struck because
            // its body is removed.
            StickTo(nullptr);
            destroyDelay = STUCK_DELAY;
        }
        if (gm) gm->SpawnVfx("HitVfx", contact, HIT_VFX_DURATION);
    }

    // Keeps the bolt's first child in the level after the bolt itself is destroyed.
    if (bulletType == BulletType::Laser) MoveFirstChildTo(gm ? gm->activeLevelWorld.get() : nullptr);
    if (bulletType != BulletType::Ball) {
        // The lifetime set in Start keeps running and may end the bullet before this timer does,
        // so the callback checks a handle.
        engine::Ref<SceneObject> self(&object());
        if (auto* scheduler = RootManager::animManager.get()) {
            scheduler->CallAfterNonScaled(
                [self] {
                    if (self) engine::Destroy(self.get());
                },
                destroyDelay);
        } else {
            // With no scheduler the delay is ignored.
            engine::Destroy(&object());
        }
    }
}

// First applies the physical effect by bullet type and sets destroyDelay for the caller, then
// finds the enemy behind the struck part and deals damage. A part that leads to no enemy is
// therefore still pushed, and an arrow still sticks in it.
void BulletController::HitEnemy(const engine::Collision& collision, Vec3 contact, float& destroyDelay) {
    SceneObject& struck = *collision.object;
    GameplayManager* gm = RootManager::gameplayManager.get();
    const Vec3 forward = transform().forward();

    switch (bulletType) {
        case BulletType::Laser:
            if (collision.body) collision.body->AddVelocityChangeAtPosition(forward * force, contact);
            break;
        case BulletType::Arrow:
        case BulletType::Standard:
            // The push comes before StickTo and acts at the contact point, so an off-centre hit
            // can also turn the part.
            if (collision.body) collision.body->AddVelocityChangeAtPosition(forward * force, contact);
            StickTo(&struck);
            // So long a wait leaves the end to the lifetime from Start, unless time is slowed
            // heavily.
            destroyDelay = STUCK_DELAY;
            break;
        case BulletType::Shotgun:
            destroyDelay = PELLET_AFTER_ENEMY_DELAY;
            break;
        case BulletType::Ball:
        case BulletType::Rocket:
            break;
    }

    auto* pointer = struck.GetComponent<EnemyPointer>();
    Enemy* enemy = pointer ? pointer->pointTo.get() : nullptr;
    if (!enemy) return;
    const bool head = pointer->isHeadShot;
    // Every multiplier falls back to 1 without a play state, which leaves the rolled damage to the
    // head and boss rules alone.
    const int hitDamage = HitDamage::ForEnemy(
        HitDamage::Roll(damage), head, enemy->isBoss, gm ? gm->enemyHeadshotMultiplier : 1,
        gm ? gm->bossHeadshotMultiplier : 1, gm ? gm->dmgMultiplier : 1);
    if (head) {
        HitFeedback::PlaySfx("HS");
        if (gm && enemy->hpBar)
            gm->SpawnText(engine::Localization::Get().Text("headshot_text"),
                          enemy->hpBar->transform().position() + Vec3(0, HEADSHOT_TEXT_RISE, 0));
        HitFeedback::Haptic(HapticKind::MediumImpact);
    } else {
        HitFeedback::Haptic(HapticKind::LightImpact);
    }
    if (gm)
        (head ? gm->dmgCritText : gm->dmgText).Spawn(contact, hitDamage, engine::Ref<SceneObject>(&struck));

    if (bulletType != BulletType::Ball && gm) {
        auto hole = gm->prefabs.find("BulletHit");
        // A missing or empty prefab just means no hole; otherwise the hole is made a child of the
        // struck part and moves with it.
        if (hole != gm->prefabs.end() && hole->second)
            engine::Instantiate(hole->second, transform().position(), transform().rotation(), &struck);
    }
    // The last use of enemy here: everything that reads it or its bar is done before the hit is
    // applied.
    enemy->GotHit(hitDamage);
    if (gm) gm->SpawnVfx("BloodVfx", contact, HIT_VFX_DURATION);
    if (gm && gm->slowMoType == SlowMoType::ToEnemy)
        HitFeedback::PlaySfxAfterRealSeconds("HitFlesh", FLESH_SOUND_DELAY);
    // Heard first although requested last: it waits 0.1 seconds, the flesh sound 0.25.
    HitFeedback::PlaySfxAfterRealSeconds("GunHit", HIT_SOUND_DELAY);
}

// The bullet stays where it struck: no more body or collider; its model rides along with `holder`.
void BulletController::StickTo(SceneObject* holder) {
    if (holder) MoveFirstChildTo(holder);
    // Removing the body and colliders keeps the stuck bullet from falling or causing further
    // contacts.
    if (rigidbody) engine::Destroy(rigidbody.get());
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) engine::Destroy(c);
}

void BulletController::MoveFirstChildTo(SceneObject* parent) {
    // A bullet without children has no model to hand over, so the call does nothing.
    if (object().childCount() == 0) return;
    SceneObject* child = object().GetChild(0);
    child->transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

// ---------------------------------------------------------------- the blast

void BulletController::ExplodeAreaFromPoint(Vec3 hitPoint) {
    // Both spheres are queried before anything is hit, so the first hits cannot change which
    // objects the blast covers.
    auto& physics = engine().Get<engine::PhysicsWorld>();
    std::vector<engine::Collider*> near =
        physics.OverlapSphere(hitPoint, explosiveBulletMultipleObjectRadius);
    std::vector<engine::Collider*> far = physics.OverlapSphere(hitPoint, explosiveBulletSingleObjectRadius);
    // Nearest first, measured to each object's position and not its surface; the loop relies on
    // this order to pick an enemy's closest part.
    std::stable_sort(far.begin(), far.end(), [&](engine::Collider* a, engine::Collider* b) {
        return glm::distance(hitPoint, a->transform().position()) <
               glm::distance(hitPoint, b->transform().position());
    });

    // Handles: the hit table may retag and destroy what it strikes.
    std::vector<engine::Ref<engine::Collider>> targets(far.begin(), far.end());
    std::vector<engine::Ref<engine::Collider>> cubes(near.begin(), near.end());
    std::set<const Enemy*> hitEnemies;
    for (const engine::Ref<engine::Collider>& target : targets) {
        // A target may have been destroyed by an earlier hit in this loop. Without the shooter
        // there is no hit table, and the blast does nothing.
        if (!target || !movement) continue;
        SceneObject& o = target->object();
        const Vec3 position = o.transform().position();
        // Cubes are left to the smaller sphere, so those between the two radii stay whole.
        if (o.CompareTag("Crushable")) continue;
        if (!o.CompareTag("Enemy")) {
            if (!IsThereGunBlockBetween(hitPoint, position)) movement->HitSingleCollider(*target, hitPoint);
            continue;
        }
        auto* pointer = o.GetComponent<EnemyPointer>();
        if (!pointer || !pointer->pointTo) continue;
        // An enemy has many parts in reach; the set limits the blast to one damaging hit for each.
        if (hitEnemies.count(pointer->pointTo.get())) continue;
        // A shielded part is passed over without marking the enemy. If a hand at 1.0 is behind a
        // block and a foot at 1.4 is clear, the foot takes the hit.
        if (IsThereGunBlockBetween(hitPoint, position)) continue;
        hitEnemies.insert(pointer->pointTo.get());
        Vec3 away = position - hitPoint;
        const float length = glm::length(away);
        // A part right at the blast point has no direction; zero avoids a division by almost
        // nothing and gives no push.
        away = length < 0.00001f ? Vec3(0, 0, 0) : away / length;
        // The direction has length 1, so the push equals force at any distance within the radius.
        if (engine::Body* body = target->attachedBody()) body->AddVelocityChange(away * force);
        movement->HitSingleCollider(*target, hitPoint);
    }

    std::vector<engine::Collider*> live;
    // Leaves out cubes that the hits above have destroyed.
    for (const auto& c : cubes)
        if (c) live.push_back(c.get());
    if (movement) movement->HitMultipleColliders(live);
}

bool BulletController::IsThereGunBlockBetween(Vec3 start, Vec3 end) const {
    const Vec3 d = end - start;
    const float distance = glm::length(d);
    // Two equal points have no line between them, so nothing can block.
    if (distance <= 0) return false;
    // All hits are examined, since a block may stand behind some other object on the line.
    for (const engine::RaycastHit& hit :
         engine().Get<engine::PhysicsWorld>().RaycastAll(start, d, distance)) {
        // For a blast on a block's face, the hit at about distance 0 is skipped; a second block at
        // 0.5 still shields.
        if (hit.distance <= BLAST_SURFACE_TOLERANCE) continue;
        if (hit.object->CompareTag("GunBlock")) return true;
    }
    return false;
}

}  // namespace game

// A new bullet type needs a pair here and, for its effect on enemies, a case in HitEnemy.
RECOIL_ENUM(game::BulletType,
            {{"Ball", 0}, {"Shotgun", 1}, {"Standard", 2}, {"Arrow", 3}, {"Rocket", 4}, {"Laser", 5}});

// Only the type comes from the scene; shooter, damage and force are set for each shot, and the
// blast radii keep their defaults unless code changes them.
RECOIL_COMPONENT(game::BulletController, "BulletController", t) {
    t.Field("bulletType", &game::BulletController::bulletType);
}
