// Shooting: the recoil of each shot, the fire table by weapon kind, the magazine with its rate-of-fire
// pause and reload on real time, and the death that follows the last magazine.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loc/localization.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "fighter_fixture.h"
#include "game/combat/bullet_controller.h"
#include "game/core/records/save_upgrade_status.h"

namespace {

using engine::Vec3;
using game::CharMovement;
using game::WeaponType;

// Fires guns through PerformShooting or TapPerformed and checks what the shot changes at once,
// such as recoil, projectiles, ammunition and labels, then lets real time pass to see the delayed
// re-arm, reload or death. Ready supplies a fighter past its opening shot, so a test sets only the
// state it is about. Slow motion and game state live in gm and the time scale in the engine, not
// in the fighter, so loops over cases put them back before the next fighter is spawned.
class ShootingTest : public test::FighterFixture {
protected:
    // A released fighter aiming along +x with a gun of the given kind, its first shot done.
    CharMovement& Ready(WeaponType type = WeaponType::Pistol, float recoil = 3, Vec3 at = {0, 10, 0}) {
        CharMovement& fighter = SpawnPlayer(at);
        GiveGun(fighter, type, recoil);
        fighter.isPerformedFirstShot = true;
        // Gives the body back the constraints recorded for it, so recoil can move it as it does
        // once play has begun.
        fighter.rigidBody->SetConstraints(fighter.initialConstraints);
        // Separate from isPerformedFirstShot: this flag decides whether recoil also kicks
        // backwards, and the recoil test overrides it.
        fighter.isFirstShotCompleted = true;
        Frames(1);
        return fighter;
    }
    // An object waiting for destruction can still be a child of the world, so it is left out of
    // the count.
    int Count(const char* name) {
        int n = 0;
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            if (t->object().name() == name && !t->object().destroyPending()) ++n;
        return n;
    }
};

TEST_F(ShootingTest, RecoilPushesUpAndBackAlongTheBarrel) {
    struct Case {
        const char* what;
        bool firstShotDone;
        game::SlowMoType slowMo;
        bool realistic;
        // In slow motion the push is 0.45 of the normal one: 3 x 0.45 = 1.35.
        Vec3 velocity;  // the muzzle points along +x; up 3 and back 3 by default
    };
    const Case cases[] = {
        {"the first shot of a life pushes straight up", false, game::SlowMoType::None, true, {0, 3, 0}},
        {"later shots also kick back", true, game::SlowMoType::None, true, {-3, 3, 0}},
        {"slow motion softens the kick", true, game::SlowMoType::ToEnemy, true, {-1.35f, 1.35f, 0}},
        {"slow motion without realistic physics only stops the gun",
         true,
         game::SlowMoType::ToObject,
         false,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Ready();
        fighter.isFirstShotCompleted = c.firstShotDone;
        gm->slowMoType = c.slowMo;
        gm->isSlowMoPhysicsRealistic = c.realistic;
        // A starting speed shows that the shot replaces the velocity and does not add to it:
        // adding would give (2, -4) for a later shot where (-3, 3) is expected.
        fighter.rigidBody->SetVelocity({5, -7, 0});
        fighter.PerformShooting();
        const Vec3 v = fighter.rigidBody->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        gm->slowMoType = game::SlowMoType::None;
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(ShootingTest, EachKindFiresItsOwnShot) {
    struct Case {
        WeaponType kind;
        const char* spawned;  // what appears in the level world
        int count;
        // The shotgun's 0 is not read, since pellets are checked against their own speed of 20
        // below.
        float speed;  // outside slow motion, a third of the table's
    };
    const Case cases[] = {
        {WeaponType::Pistol, "Tracer", 1, 0},
        {WeaponType::Sniper, "Tracer", 1, 0},
        {WeaponType::BallThrower, "BulletBall", 1, 35.0f / 3},
        {WeaponType::Shotgun, "BulletShotgun", 5, 0},
        {WeaponType::Crossbow, "BulletArrow", 1, 70.0f / 3},
        {WeaponType::RocketLauncher, "BulletRocket", 1, 35.0f / 3},
        {WeaponType::LaserGun, "BulletLaser", 1, 100.0f / 3},
        {WeaponType::GrenadeLauncher, "BulletGrenade", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::WeaponTypeName(c.kind));
        CharMovement& fighter = Ready(c.kind, 0);
        fighter.PerformShooting();
        EXPECT_EQ(Count(c.spawned), c.count);
        for (engine::Transform* t : gm->activeLevelWorld->transform().children()) {
            auto* bullet = t->object().GetComponent<game::BulletController>();
            // The world may hold other children, so only live objects with a bullet controller are
            // checked.
            if (!bullet || t->object().destroyPending()) continue;
            EXPECT_EQ(bullet->movement.get(), &fighter);
            EXPECT_EQ(bullet->damage, fighter.weapon->gunSettings.damage);
            // Balls and pellets carry no hit force of their own; the other bullets take it from
            // the gun's settings.
            const bool pushes = c.kind != WeaponType::BallThrower && c.kind != WeaponType::Shotgun;
            EXPECT_FLOAT_EQ(bullet->force, pushes ? fighter.weapon->gunSettings.gunHitForce : 0);
            const Vec3 v = t->object().GetComponent<engine::Body>()->velocity();
            if (c.kind == WeaponType::Shotgun) {
                // Along the barrel at 20, each with its own vertical spread of at most 0.3 x 20 (the
                // shot's own recoil tilts the model by 2 degrees as it fires).
                EXPECT_NEAR(v.x, 20, 0.05f);
                // The spread gives up to 6, and the 0.75 covers the tilt: 20 x sin 2 degrees is
                // about 0.7.
                EXPECT_LE(std::fabs(v.y), 0.3f * 20 + 0.75f);
            } else {
                EXPECT_NEAR(v.x, c.speed, 0.05f);
            }
        }
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            engine::Destroy(&t->object());
        engine::Destroy(&fighter.object());
        // Destroy takes effect with a frame, so this clears the old bullets and fighter before the
        // next kind fires.
        Frames(1);
    }
}

TEST_F(ShootingTest, PelletsSpreadIndependently) {
    CharMovement& fighter = Ready(WeaponType::Shotgun, 0);
    fighter.PerformShooting();
    std::vector<float> ys;
    for (engine::Transform* t : gm->activeLevelWorld->transform().children()) {
        if (auto* body = t->object().GetComponent<engine::Body>();
            body && t->object().name() == "BulletShotgun")
            ys.push_back(body->velocity().y);
    }
    // Has to stop the test when it fails, because the front and back of the list are read next.
    ASSERT_EQ(ys.size(), 5u);
    std::sort(ys.begin(), ys.end());
    // After sorting, the ends are equal only if all five pellets share one vertical speed, which a
    // single shared draw would cause.
    EXPECT_LT(ys.front(), ys.back());
}

TEST_F(ShootingTest, ABallInSlowMotionLeavesAtFullSpeed) {
    CharMovement& fighter = Ready(WeaponType::BallThrower, 0);
    // Set before firing, since the launch speed is chosen at the shot: 35 in slow motion, against
    // 35 / 3 outside it.
    gm->slowMoType = game::SlowMoType::ToEnemy;
    fighter.PerformShooting();
    for (engine::Transform* t : gm->activeLevelWorld->transform().children()) {
        if (t->object().name() == "BulletBall") {
            EXPECT_NEAR(t->object().GetComponent<engine::Body>()->velocity().x, 35, 1e-3f);
        }
    }
}

TEST_F(ShootingTest, AKindOutsideTheTableFailsAtTheFiringStep) {
    CharMovement& fighter = Ready();
    // A value with no entry in the fire table, so the lookup throws. The unchanged count
    // afterwards shows that the round is taken only after the lookup has succeeded.
    fighter.weapon->weaponType = static_cast<WeaponType>(12);
    const int ammo = fighter.currentAmmo;
    EXPECT_THROW(fighter.PerformShooting(), std::out_of_range);
    EXPECT_EQ(fighter.currentAmmo, ammo);  // no shot spent
}

TEST_F(ShootingTest, TheRateOfFirePauseRunsOnRealTime) {
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        CharMovement& fighter = Ready();
        // Slow motion lengthens the pause by a quarter, whatever the time scale does.
        gm->slowMoType = scale < 1 ? game::SlowMoType::ToEnemy : game::SlowMoType::None;
        engine().SetTimeScale(scale);
        // Comes to 0.175 s at normal speed and 0.175 x 1.25 = 0.219 s in slow motion. Were it run
        // on scaled time, a scale of 0.1 would stretch it to over 2 s.
        const float pause = 0.175f * (scale < 1 ? 1.25f : 1);
        fighter.PerformShooting();
        EXPECT_FALSE(fighter.canShoot);
        // A tap in the pause neither fires nor turns the gun.
        const float spin = fighter.rigidBody->angularVelocity().z;
        const int ammo = fighter.currentAmmo;
        fighter.TapPerformed();
        EXPECT_EQ(fighter.currentAmmo, ammo);
        EXPECT_FLOAT_EQ(fighter.rigidBody->angularVelocity().z, spin);
        // The two waits bracket the end of the pause: still closed 0.03 s before it, open 0.02 s
        // after it, which leaves room for one frame of 1/60 s.
        RealSeconds(pause - 0.03f);
        EXPECT_FALSE(fighter.canShoot);
        RealSeconds(0.05f);
        EXPECT_TRUE(fighter.canShoot);
        engine().SetTimeScale(1);
        gm->slowMoType = game::SlowMoType::None;
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(ShootingTest, TheReloadTakesItsTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        CharMovement& fighter = Ready();
        engine().SetTimeScale(scale);
        // One round left, so the next shot empties the magazine and starts the reload by itself.
        fighter.currentAmmo = 1;
        fighter.currentMag = 2;
        fighter.PerformShooting();
        EXPECT_EQ(fighter.ammoText->text, "0/32");  // two spare magazines of 16
        EXPECT_EQ(fighter.gunStatusText->text, engine::Localization::Get().Text("reloading_text"));
        EXPECT_FLOAT_EQ(fighter.rigidBody->drag, 7);  // the gun brakes while reloading
        // 0.9 s of reload plus 0.15 s, real time.
        RealSeconds(1.0f);
        EXPECT_FALSE(fighter.canShoot);
        // The spare magazine is taken only when the reload completes, at about 1.05 s; until then
        // the count stays at 2.
        EXPECT_EQ(fighter.currentMag, 2);
        RealSeconds(0.15f);
        EXPECT_TRUE(fighter.canShoot);
        EXPECT_EQ(fighter.currentMag, 1);
        EXPECT_EQ(fighter.currentAmmo, 16);
        // One full magazine in the gun and 16 rounds in the one spare left.
        EXPECT_EQ(fighter.ammoText->text, "16/16");
        EXPECT_FLOAT_EQ(fighter.rigidBody->drag, 0.5f);
        EXPECT_EQ(fighter.gunStatusText->text, engine::Localization::Get().Text("reloaded_text"));
        engine().SetTimeScale(1);
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(ShootingTest, TheLastMagazineEndsInDeathTwoSecondsLater) {
    CharMovement& fighter = Ready();
    fighter.currentAmmo = 1;
    // With no spare magazine the empty gun leads to death instead of a reload.
    fighter.currentMag = 0;
    fighter.PerformShooting();
    EXPECT_EQ(fighter.gunStatusText->text, engine::Localization::Get().Text("out_of_ammo_text"));
    // The place of death is recorded with the last shot, not two seconds later when the fighter
    // dies.
    EXPECT_EQ(gm->deathPos, fighter.transform().position());
    // A magazine picked up meanwhile changes the count but not the outcome.
    fighter.AddMagazine(false);
    EXPECT_EQ(fighter.currentMag, 1);
    RealSeconds(1.9f);
    EXPECT_FALSE(fighter.isDead);
    RealSeconds(0.2f);
    EXPECT_TRUE(fighter.isDead);
    EXPECT_FALSE(fighter.canShoot);
}

TEST_F(ShootingTest, DelayedStepsLeaveAFighterAloneOnceTheLevelIsOver) {
    CharMovement& won = Ready();
    won.currentAmmo = 1;
    won.currentMag = 0;
    won.PerformShooting();
    // The win comes after the last shot, so the death is already under way and has to notice the
    // win when it falls due.
    won.Win();
    CharMovement& reloading = Ready(WeaponType::Pistol, 3, {0, 20, 0});
    reloading.currentAmmo = 1;
    reloading.currentMag = 3;
    reloading.PerformShooting();
    // Changed only after the reload has started, so the state must be looked at when the delay
    // ends and not just when it begins.
    gm->gameState = game::GameState::WinStage;
    // Longer than both delays, 2 s for the death and about 1.05 s for the reload, so each has had
    // its chance to act.
    RealSeconds(2.5f);
    EXPECT_FALSE(won.isDead);
    EXPECT_EQ(reloading.currentMag, 3);
    // The abandoned reload neither takes a magazine nor re-arms the gun.
    EXPECT_FALSE(reloading.canShoot);
}

TEST_F(ShootingTest, APopUpOverThePlayPausesNeitherTheReArmNorTheReload) {
    // A pop-up shell puts the play state in the level menu while it is open; the level is still on.
    CharMovement& pausing = Ready();
    pausing.currentAmmo = 5;
    pausing.PerformShooting();
    CharMovement& reloading = Ready(WeaponType::Pistol, 3, {0, 20, 0});
    reloading.currentAmmo = 1;
    reloading.currentMag = 2;
    reloading.PerformShooting();
    gm->gameState = game::GameState::LevelMenu;
    // Covers the whole 0.175 s re-arm of the first fighter, which therefore ends inside the menu,
    // and only part of the second fighter's reload, which ends after play resumes.
    RealSeconds(0.5f);
    gm->gameState = game::GameState::InGame;
    RealSeconds(1.5f);
    EXPECT_TRUE(pausing.canShoot) << "the gun is jammed after the pop-up";
    EXPECT_TRUE(reloading.canShoot);
    EXPECT_EQ(reloading.currentMag, 1);
    EXPECT_EQ(reloading.currentAmmo, reloading.weapon->gunSettings.maxAmmo);
}

TEST_F(ShootingTest, ARealWeaponTemplateGoesIntoTheHand) {
    CharMovement& fighter = SpawnPlayer({0, 10, 0});
    // Set before the switch, which copies it into the current count of spare magazines.
    fighter.magazineCount = 4;
    game::SaveUpgradeStatus status;
    status.maxAmmoLevel = 5;
    fighter.SwitchWeaponTo(WeaponType::Shotgun, &status);
    ASSERT_TRUE(fighter.weapon);
    EXPECT_EQ(fighter.weapon->weaponType, WeaponType::Shotgun);
    EXPECT_EQ(fighter.muzzleTransform, fighter.weapon->muzzleTransform);
    EXPECT_EQ(fighter.currentAmmo, fighter.weapon->gunSettings.ammoPerMagazine + 4);
    EXPECT_EQ(fighter.currentMag, 4);
    EXPECT_EQ(fighter.laserLineRenderer->startColor, fighter.weapon->weaponLaserColor);
    EXPECT_FLOAT_EQ(fighter.laserLineRenderer->endColor.a, 0.35f);
    // A second switch replaces the model.
    engine::Ref<game::Weapon> first = fighter.weapon;
    fighter.SwitchWeaponTo(WeaponType::LaserGun);
    // The replaced model goes with the next frame, so the reference to the first weapon is checked
    // only after it.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(fighter.weapon->weaponType, WeaponType::LaserGun);
    EXPECT_EQ(fighter.light->color, engine::Color(1, 0.64f, 0.65f, 1));
}

}  // namespace
