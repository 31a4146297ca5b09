// The fighter controller on headless physics: the body hanging until the first tap, the spin of each
// tap, keeping to the plane and to an upright spin, triggers, hits and death, and the slow-motion aim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "fighter_fixture.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/coin_magnet.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/in_front_of_level.h"

namespace {

using engine::Freeze;
using engine::Vec3;
using game::CharMovement;
using game::DeathType;

class CharMovementTest : public test::FighterFixture {};

TEST_F(CharMovementTest, HangsOnItsVerticalAxisUntilTheFirstTapThenFiresFree) {
    CharMovement& fighter = SpawnPlayer({0, 5, 0});
    GiveGun(fighter, game::WeaponType::Pistol, 3);
    EXPECT_EQ(fighter.initialConstraints, Freeze::PositionZ | Freeze::RotationX | Freeze::RotationY);
    Frames(2);

    // Shoves sideways and spins do nothing to a hanging fighter; gravity still pulls it down.
    fighter.rigidBody->AddVelocityChange({4, 0, 2});
    fighter.rigidBody->AddAngularVelocityChange({0, 0, 5});
    const engine::Quat before = fighter.transform().rotation();
    Frames(20);
    const Vec3 p = fighter.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_LT(p.y, 5);
    EXPECT_LT(engine::AngleBetween(before, fighter.transform().rotation()), 0.01f);

    // The first tap releases the template's constraints and fires: the recoil lifts and turns the gun.
    const int ammo = fighter.currentAmmo;
    Tap();
    Frames(1);
    EXPECT_TRUE(fighter.isPerformedFirstShot);
    EXPECT_EQ(fighter.rigidBody->constraints, fighter.initialConstraints);
    EXPECT_GT(fighter.rigidBody->velocity().y, 0);
    EXPECT_NE(fighter.rigidBody->angularVelocity().z, 0);
    EXPECT_EQ(fighter.currentAmmo, ammo);  // the first shot of a life pushes straight up and is free
}

TEST_F(CharMovementTest, EachAcceptedTapReversesTheSpinAtTheWeaponsSpeed) {
    struct Case {
        const char* what;
        game::SlowMoType slowMo;
        bool realistic;
        float multiplier;
        float speed;
    };
    const Case cases[] = {
        {"normal", game::SlowMoType::None, true, 1, 6.25f},
        {"remote multiplier", game::SlowMoType::None, true, 0.5f, 3.125f},
        {"slow motion slows the spin", game::SlowMoType::ToEnemy, true, 1, 6.25f * 0.12f},
        {"slow motion without realistic physics stops it", game::SlowMoType::ToObject, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = SpawnPlayer();
        GiveGun(fighter);
        gm->slowMoType = c.slowMo;
        gm->isSlowMoPhysicsRealistic = c.realistic;
        gm->rotationSpeedMultiplier = c.multiplier;
        for (float sign : {1.0f, -1.0f, 1.0f}) {
            fighter.canShoot = true;
            fighter.TapPerformed();
            EXPECT_FLOAT_EQ(fighter.rigidBody->angularVelocity().z, sign * c.speed);
        }
        // While the gun may not fire the tap keeps the spin.
        fighter.TapPerformed();
        EXPECT_FLOAT_EQ(fighter.rigidBody->angularVelocity().z, c.speed);
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(CharMovementTest, IsPutBackOnThePlaneOnlyBeyondTheTolerance) {
    for (auto [z, expected] : {std::pair{0.002f, 0.0f}, {0.001f, 0.001f}, {-0.0016f, 0.0f}}) {
        CharMovement& fighter = SpawnPlayer({0, 3, 0});
        GiveGun(fighter);
        Frames(1);
        Vec3 p = fighter.transform().position();
        fighter.transform().SetPosition({p.x, p.y, z});
        Frames(1);
        EXPECT_NEAR(fighter.transform().position().z, expected, 1e-6f) << "z = " << z;
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(CharMovementTest, TiltsFadeBackToAnUprightSpinAboutZ) {
    CharMovement& fighter = SpawnPlayer({0, 20, 0});
    GiveGun(fighter);
    fighter.TapPerformed();  // released, spinning
    Frames(2);
    // A knock that tilted it out of the plane of the screen.
    fighter.transform().SetRotation(engine::AngleAxis(35, {1, 0.3f, 0}) * fighter.transform().rotation());
    Frames(120);
    const engine::Quat q = fighter.rigidBody->rotation();
    EXPECT_NEAR((q * engine::kUp).z, 0, 0.01f);
    EXPECT_NEAR((q * engine::kForward).z, 0, 0.01f);
    // Still spinning, and the yaw it was spawned with is kept.
    EXPECT_NE(fighter.rigidBody->angularVelocity().z, 0);
    EXPECT_FLOAT_EQ(fighter.fixedY, 90);
}

TEST_F(CharMovementTest, SignedEulerAnglesReadTheWholeSpin) {
    CharMovement& fighter = SpawnPlayer();
    // With the spawn yaw of 90, a spin about world z reads as the x angle, signed and whole: past the
    // vertical the angles come out in their other form (x, 270, 180) and are unfolded.
    for (float spin : {0.0f, 30.0f, -30.0f, 120.0f, -120.0f, 170.0f, -170.0f}) {
        fighter.transform().SetRotation(engine::AngleAxis(spin, {0, 0, 1}) *
                                        engine::AngleAxis(90, engine::kUp));
        const Vec3 e = fighter.GetInspectorEulerAngles();
        EXPECT_NEAR(e.x, -spin, 1e-3f) << "spin " << spin;
        // So the Euler target (x, spawn yaw, 0) is the rotation itself.
        const engine::Quat target = engine::EulerToQuat({e.x, 90, 0});
        EXPECT_LT(engine::AngleBetween(target, fighter.transform().rotation()), 0.01f) << "spin " << spin;
    }
}

TEST_F(CharMovementTest, FollowersTrackTheFighterByPosition) {
    CharMovement& fighter = SpawnPlayer({1, 2, 0});
    GiveGun(fighter);
    Frames(1);
    // Out of the fighter's hierarchy, so they do not spin with it.
    EXPECT_EQ(fighter.coinMagnet->object().parent(), gm->activeLevelWorld.get());
    EXPECT_EQ(fighter.gunStatusText->object().parent(), gm->activeLevelWorld.get());
    fighter.transform().SetPosition({3, 4, 0});
    Frames(1);
    const Vec3 p = fighter.transform().position();
    EXPECT_EQ(fighter.coinMagnet->transform().position(), p);
    // The labels keep the fighter's x and y; they are drawn in front of the level's walls.
    const Vec3 front(0, 0, game::InFrontOfLevel::DEFAULT_Z);
    EXPECT_EQ(fighter.gunStatusText->transform().position(), p + Vec3(0, -1, 0) + front);
    EXPECT_EQ(fighter.ammoText->object().parent()->transform().position(), p + Vec3(0, 1, 0) + front);
}

TEST_F(CharMovementTest, ATriggerEnteredTwiceWithoutLeavingActsOnce) {
    CharMovement& fighter = SpawnPlayer({0, 10, 0});
    GiveGun(fighter);
    engine::SceneObject* pad = Block("Jumper", {5, 5, 0}, {1, 1, 1}, true);
    auto* collider = pad->GetComponent<engine::Collider>();
    Frames(1);

    fighter.rigidBody->SetVelocity({0, -5, 0});
    fighter.OnTriggerEnter(*collider);
    EXPECT_NEAR(fighter.rigidBody->velocity().y, -1 + 20, 1e-4f);  // 0.2 of the speed kept, 20 up
    fighter.OnTriggerEnter(*collider);
    EXPECT_NEAR(fighter.rigidBody->velocity().y, 19, 1e-4f);
    fighter.OnTriggerExit(*collider);
    fighter.OnTriggerEnter(*collider);
    EXPECT_NEAR(fighter.rigidBody->velocity().y, 19 * 0.2f + 20, 1e-4f);
}

TEST_F(CharMovementTest, FallingIntoAFailZoneKillsAndMarksTheRevivePoint) {
    CharMovement& fighter = SpawnPlayer({0, 1, 0});
    GiveGun(fighter);
    Block("FailZone", {0, -2, 0}, {6, 1, 2}, true);
    ASSERT_TRUE(engine().RunUntil([&] { return fighter.isDead; }, 120, FRAME));
    const Vec3 p = fighter.rigidBody->position();  // where it died (the picture lags a little behind)
    EXPECT_NEAR(gm->deathPos.x, p.x, 1e-4f);
    EXPECT_NEAR(gm->deathPos.y, p.y + 6, 0.05f);
    EXPECT_FALSE(fighter.laserLineRenderer->enabled());
    EXPECT_FALSE(fighter.ammoText->object().parent()->activeSelf());
    EXPECT_FLOAT_EQ(fighter.rigidBody->drag, 20);
}

TEST_F(CharMovementTest, WithoutABarTheFirstHitKillsAndNothingElseHappens) {
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    Frames(1);
    engine::SceneObject* trap = Block("Trap", {1, 4, 0});
    fighter.OnGetHit(trap, DeathType::HpOutByTrap, 70, 7);
    EXPECT_TRUE(fighter.isDead);
    EXPECT_FALSE(fighter.isRecovering);  // no survivor's knock-back on a dead fighter
    EXPECT_NEAR(gm->deathPos.y, 4 + 2, 0.05f);
}

TEST_F(CharMovementTest, HitsOnABarKnockBackAndRecoverOnRealTime) {
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    Frames(1);
    auto* bar = Make<game::HPBarController>("HpBar");
    bar->SetUpHpBar(1, {0, 1, 0, 1}, 0, false, "", false);
    fighter.playerHp = bar;
    game::SaveUpgradeStatus status;
    status.hpLevel = 3;
    fighter.UpdatePropertiesRegardingLevels(status);
    EXPECT_EQ(fighter.maxHp, 350);
    status.hpLevel = 1;
    fighter.UpdatePropertiesRegardingLevels(status);
    ASSERT_EQ(fighter.maxHp, 250);
    EXPECT_EQ(bar->currentHp, 250);
    fighter.canShoot = false;
    fighter.TapPerformed();  // released from its hanging, nothing fired

    // A trap deals 250 / 3.7 to the nearest ten and shoves the fighter away from it and up.
    engine::SceneObject* trap = Block("Trap", {-1, 4, 0}, {0.5f, 0.5f, 0.5f}, true);
    fighter.rigidBody->SetVelocity({0, 0, 0});
    fighter.OnTriggerEnter(*trap->GetComponent<engine::Collider>());
    EXPECT_EQ(bar->currentHp, 180);
    const Vec3 v = fighter.rigidBody->velocity();
    EXPECT_NEAR(v.x, 7, 1e-3f);
    EXPECT_NEAR(v.y, 1.15f, 1e-3f);
    EXPECT_TRUE(fighter.isRecovering);

    // Recovery runs on real time: slow motion does not lengthen it, and a hit inside it is ignored.
    engine().SetTimeScale(0.1f);
    fighter.rigidBody->SetVelocity({0, 0, 0});
    fighter.OnGetHit(trap, DeathType::HpOutByTrap, 70, 7);
    EXPECT_EQ(bar->currentHp, 180);
    EXPECT_EQ(fighter.rigidBody->velocity(), Vec3(0, 0, 0));
    RealSeconds(0.4f);
    EXPECT_TRUE(fighter.isRecovering);
    RealSeconds(0.2f);
    EXPECT_FALSE(fighter.isRecovering);

    // A hit that empties the bar kills: no knock-back for the dead.
    fighter.rigidBody->SetVelocity({0, 0, 0});
    fighter.OnGetHit(trap, DeathType::EnemyBullet, 200, 7);
    EXPECT_TRUE(fighter.isDead);
    EXPECT_FALSE(fighter.isRecovering);
    EXPECT_FALSE(bar->object().activeSelf());
}

TEST_F(CharMovementTest, AHealthPickupWaitsForAHurtFighter) {
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    Frames(1);
    auto* bar = Make<game::HPBarController>("HpBar");
    bar->SetUpHpBar(200, {0, 1, 0, 1}, 0, false, "", false);
    fighter.playerHp = bar;
    engine::SceneObject* pickup = Block("CollectibleHP", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, true);
    fighter.OnTriggerEnter(*pickup->GetComponent<engine::Collider>());
    Frames(1);
    ASSERT_TRUE(pickup->activeSelf());
    EXPECT_FALSE(pickup->destroyPending());

    bar->GetHit(100);
    fighter.OnTriggerExit(*pickup->GetComponent<engine::Collider>());
    engine::Ref<engine::SceneObject> kept(pickup);
    fighter.OnTriggerEnter(*pickup->GetComponent<engine::Collider>());
    EXPECT_EQ(bar->currentHp, 150);  // a quarter of the maximum back
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(CharMovementTest, HitsHealsMagazinesAndTheBonusRoomPulseTheScreen) {
    engine::SceneObject* screens = engine().CreateObject("GUIManager");
    auto* pulse = engine().CreateObject("Pulse", screens)->AddComponent<engine::UIImage>();
    auto* ui = screens->AddComponent<game::GUIManager>();
    ASSERT_EQ(ui->pulseFx.get(), pulse);
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    CharMovement& opponent = SpawnPlayer({6, 4, 0});
    opponent.isPlayer = false;
    GiveGun(opponent);
    for (CharMovement* f : {&fighter, &opponent}) {
        auto* bar = Make<game::HPBarController>("HpBar");
        bar->SetUpHpBar(1000, {0, 1, 0, 1}, 0, false, "", false);
        f->playerHp = bar;
    }
    Frames(1);

    const engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    struct Case {
        const char* what;
        std::function<void()> act;
        bool pulses;
        engine::Color color;
    };
    const Case cases[] = {
        {"a hit", [&] { fighter.OnGetHit(nullptr, DeathType::HpOutByTrap, 100, 7); }, true, {1, 0, 0, 1}},
        {"a heal", [&] { fighter.Heal(); }, true, {0, 1, 0, 1}},
        {"a magazine picked up", [&] { fighter.AddMagazine(true); }, true, yellow},
        {"a magazine handed out", [&] { fighter.AddMagazine(false); }, false, {}},
        {"the bonus room's exit",
         [&] {
             engine::SceneObject* exit = Block("BonusExit", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, true);
             fighter.OnTriggerEnter(*exit->GetComponent<engine::Collider>());
         },
         true,
         {0, 1, 0, 1}},
        {"the opponent hit", [&] { opponent.OnGetHit(nullptr, DeathType::EnemyBullet, 100, 7); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Tweens::Of(engine()).KillTarget(pulse);
        pulse->color = {0, 0, 0, 0};
        fighter.isFlashOnCooldown = opponent.isFlashOnCooldown = false;
        c.act();
        RealSeconds(0.1f);
        if (!c.pulses) {
            EXPECT_FLOAT_EQ(pulse->color.a, 0);
            continue;
        }
        EXPECT_GT(pulse->color.a, 0);
        EXPECT_FLOAT_EQ(pulse->color.r, c.color.r);
        EXPECT_FLOAT_EQ(pulse->color.g, c.color.g);
        EXPECT_FLOAT_EQ(pulse->color.b, c.color.b);
    }
}

TEST_F(CharMovementTest, TheBonusPortalOpensTheBonusOfferAndGoes) {
    auto* ui = engine().CreateObject("GUIManager")->AddComponent<game::GUIManager>();
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    gm->player.movement = &fighter;
    gm->player.rigidBody = fighter.rigidBody;
    Frames(1);
    // The offer's own screen is not the point here: a bare one stands in for it.
    ui->UIModules["PopUpBonus"] =
        engine::Template::Parse(nlohmann::json::parse(R"({"kind": "template", "name": "PopUpBonus"})"),
                                "PopUpBonus", "PopUpBonus.json", engine::Assets::Get());
    engine::SceneObject* portal = Block("BonusPortal", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, true);
    engine::Ref<engine::SceneObject> kept(portal);
    fighter.OnTriggerEnter(*portal->GetComponent<engine::Collider>());
    EXPECT_TRUE(fighter.rigidBody->isKinematic) << "the fighter waits while the player decides";
    EXPECT_NE(engine().FindByName("PopUpBonus"), nullptr);
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(CharMovementTest, DeathAndWinHappenOnce) {
    CharMovement& fighter = SpawnPlayer({0, 4, 0});
    GiveGun(fighter);
    Frames(1);
    fighter.Win();
    EXPECT_TRUE(fighter.rigidBody->isKinematic);
    // Leaving a frozen slow motion does not thaw a fighter that has won.
    fighter.SetSlowMoFreeze(true);
    fighter.SetSlowMoFreeze(false);
    EXPECT_TRUE(fighter.rigidBody->isKinematic);

    CharMovement& other = SpawnPlayer({3, 4, 0});
    GiveGun(other);
    Frames(1);
    other.Die(DeathType::HpOutByProjectile);
    const Vec3 revive = gm->deathPos;
    other.transform().SetPosition({3, 9, 0});
    other.Die(DeathType::FailZone);
    EXPECT_EQ(gm->deathPos, revive);
    other.Win();
    EXPECT_FALSE(other.rigidBody->isKinematic);
}

// ---------------------------------------------------------------- the slow-motion aim

class SlowMoAimTest : public test::FighterFixture {
protected:
    // A fighter aiming along `direction` (degrees from +x, counter-clockwise) with a loaded gun.
    CharMovement& Aiming(float direction) {
        CharMovement& fighter = SpawnPlayer({0, 0, 0});
        GiveGun(fighter);
        fighter.transform().SetRotation(engine::AngleAxis(direction, {0, 0, 1}) *
                                        engine::AngleAxis(90, engine::kUp));
        // Without its corridor follower the camera is centred on the fighter: the narrow window.
        if (fighter.cameraAdjuster) engine().DestroyImmediate(&fighter.cameraAdjuster->object());
        fighter.UpdateSlowMoXDistance();
        Frames(1);
        return fighter;
    }
};

TEST_F(SlowMoAimTest, ObjectsStartSlowMotionOnlyInsideTheWindow) {
    struct Case {
        const char* what;
        float aim;
        Vec3 at;
        bool starts;
    };
    // The muzzle is 0.6 ahead of the fighter's centre; the horizontal window is 2.1 with the camera
    // centred on the fighter, the vertical one 3 above and 4.5 below.
    const Case cases[] = {
        {"ahead, inside", 0, {2.5f, 0, 0}, true},    {"ahead, outside", 0, {2.8f, 0, 0}, false},
        {"above, inside", 90, {0, 3.5f, 0}, true},   {"above, outside", 90, {0, 3.7f, 0}, false},
        {"below, inside", -90, {0, -5.0f, 0}, true}, {"below, outside", -90, {0, -5.4f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Aiming(c.aim);
        // Placed with its near face where the trace meets it.
        engine::SceneObject* glass = Block("Glass", c.at, {0.1f, 0.1f, 0.5f});
        Frames(1);
        EXPECT_EQ(fighter.FindSlowMoObjectTarget() == glass, c.starts);
        engine().DestroyImmediate(glass);
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(SlowMoAimTest, EnemiesStartSlowMotionWhenAimedAtInsideTheWindow) {
    struct Case {
        const char* what;
        Vec3 at;
        bool dead;
        int ammo;
        bool starts;
    };
    // The enemy's centre is its body part; the cast also has to strike one of its own parts.
    const Case cases[] = {
        {"ahead, inside", {2.5f, 0, 0}, false, 16, true},
        {"ahead, beyond the window", {2.9f, 0, 0}, false, 16, false},
        {"an empty magazine starts nothing", {2.5f, 0, 0}, false, 0, false},
        {"the dead start nothing", {2.5f, 0, 0}, true, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharMovement& fighter = Aiming(0);
        TestEnemy e = MakeEnemy(c.at);
        e.enemy->enemyCenterTransform = e.body;
        e.enemy->isDead = c.dead;
        gm->activeEnemies = {e.enemy};
        fighter.currentAmmo = c.ammo;
        Frames(1);
        EXPECT_EQ(fighter.FindSlowMoEnemyTarget() == e.body, c.starts);
        gm->activeEnemies.clear();
        engine().DestroyImmediate(&e.enemy->object());
        engine().DestroyImmediate(&fighter.object());
    }
}

TEST_F(SlowMoAimTest, CubesNeedARowOfTenListedObjects) {
    CharMovement& fighter = Aiming(0);
    std::vector<engine::SceneObject*> cubes;
    for (int i = 0; i < 9; ++i)
        cubes.push_back(Block("Crushable", {1.2f + 0.45f * i, 0, 0}, {0.4f, 0.4f, 0.4f}));
    Frames(1);
    EXPECT_EQ(fighter.FindSlowMoObjectTarget(), nullptr);
    cubes.push_back(Block("Crushable", {1.2f + 0.45f * 9, 0, 0}, {0.4f, 0.4f, 0.4f}));
    Frames(1);
    EXPECT_EQ(fighter.FindSlowMoObjectTarget(), cubes.front());
}

TEST_F(SlowMoAimTest, TheTraceSeesPastTheFightersOwnCollidersAndMagnet) {
    CharMovement& fighter = Aiming(0);
    // The muzzle sits inside the coin magnet's capsule; the trace still finds what lies ahead.
    ASSERT_TRUE(fighter.coinMagnet);
    engine::SceneObject* gold = Block("BreakableGold", {1.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(fighter.FindSlowMoObjectTarget(), gold);
}

}  // namespace
