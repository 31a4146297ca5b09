// The fighter's body against what it lands on, with the real gun templates: a gun that comes to rest
// must turn again at the next tap, whether it stands muzzle up on a floor (where the shot's kick up and
// kick back cancel) or has dropped into the gap between a wall and an enemy's head. A gun that cannot
// turn any more is lost: it dies when its ammunition runs out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "fighter_fixture.h"
#include "game/combat/weapon_type.h"

namespace {

using engine::Vec3;
using game::CharMovement;
using game::WeaponType;

class FighterBodyTest : public test::FighterFixture {
protected:
    // The real weapon in the hand, its first tap done (the body is free), laid down at rest with its
    // muzzle turned `degrees` from +x about the view axis, let go at `at`.
    CharMovement& RestingGun(WeaponType type, Vec3 at, float degrees) {
        CharMovement& fighter = SpawnPlayer(at);
        fighter.SwitchWeaponTo(type);
        fighter.currentMag = 100;
        Frames(1);
        fighter.transform().SetRotation(engine::AngleAxis(degrees, engine::Vec3(0, 0, 1)) *
                                        fighter.transform().rotation());
        Tap();
        Frames(1);
        fighter.rigidBody->SetVelocity({0, 0, 0});
        fighter.rigidBody->SetAngularVelocity({0, 0, 0});
        Frames(90);
        return fighter;
    }

    static float Spin(const CharMovement& f) {
        const Vec3 up = f.transform().up();
        return std::atan2(-up.x, up.y);
    }

    // Degrees the gun turns over `taps` accepted taps, half a second apart.
    float TurnOverTaps(CharMovement& fighter, int taps) {
        float last = Spin(fighter), turned = 0;
        int done = 0;
        for (int frame = 0, quiet = 0; frame < 60 * 10 && (done < taps || quiet < 30); ++frame, ++quiet) {
            if (done < taps && quiet >= 30 && fighter.canShoot && fighter.currentAmmo > 0) {
                quiet = 0;
                Tap();
                ++done;
            }
            Frames(1);
            float d = Spin(fighter) - last;
            if (d > M_PI) d -= 2 * M_PI;
            if (d < -M_PI) d += 2 * M_PI;
            turned += std::fabs(d);
            last = Spin(fighter);
        }
        return turned * 57.2958f;
    }

    game::Enemy* StandingEnemy(Vec3 at) {
        auto& assets = engine::Assets::Get();
        engine::SceneObject* made =
            engine::Instantiate(assets.LoadTemplate("Prefabs/Enemy/Enemy-1-1"), at,
                                engine::AngleAxis(180, engine::kUp), gm->activeLevelWorld.get());
        auto* enemy = made->GetComponent<game::Enemy>();
        auto* bar = engine::Instantiate(assets.LoadTemplate("Mats-Shader/NewHpBar/HealthBar"), made)
                        ->GetComponent<game::HPBarController>();
        enemy->hpBar =
            bar->SetUpHpBar(enemy->InitHp(), {1, 0, 0, 1}, game::Enemy::HP_BAR_OFFSET_Y, false, "", false);
        enemy->SetupEnemy();
        return enemy;
    }
};

TEST_F(FighterBodyTest, AGunLetGoMuzzleUpOnAFloorTurnsAtTheNextTap) {
    // A muzzle pointing straight up gets no push from its own shot, so only the spin can free it.
    for (WeaponType type : {WeaponType::Pistol, WeaponType::Uzi, WeaponType::Revolver, WeaponType::Crossbow,
                            WeaponType::BallThrower, WeaponType::LaserGun}) {
        SCOPED_TRACE(game::WeaponTypeName(type));
        engine::SceneObject* floor = Block("Floor", {0, -0.5f, 0}, {20, 1, 2});
        CharMovement& fighter = RestingGun(type, {0, 1.2f, 0}, 90);  // let go muzzle up
        EXPECT_GT(TurnOverTaps(fighter, 1), 45);
        engine().Destroy(&fighter.object());
        engine().Destroy(floor);
        Frames(1);
    }
}

TEST_F(FighterBodyTest, AGunDroppedBetweenAWallAndAnEnemysHeadStillTurns) {
    // The enemy stands half a metre from a wall; the gun falls muzzle up into the gap over its head.
    Block("Floor", {0, -0.5f, 0}, {6, 1, 2});
    Block("Wall", {0.8f + 0.5f, 3, 0}, {1, 8, 2});
    StandingEnemy({0, 0, 0});
    Frames(30);
    CharMovement& fighter = RestingGun(WeaponType::Pistol, {0.5f, 2.6f, 0}, 90);
    EXPECT_GT(TurnOverTaps(fighter, 6), 6 * 90);
}

}  // namespace
