// The revive, the freeze until the next tap and the bonus room, on a built level with the real fighter.
#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/world_text.h"
#include "engine/store/preferences.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/char_movement.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/enemy.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "play_fixture.h"

namespace {

using game::GameplayManager;
using game::GameState;

// Starts a fixture level with the real managers, drives GameplayManager directly and checks what
// its transitions do to the fighter's body, ammunition and helper objects. The revive tests kill
// or stop the fighter and expect it to hang still until a tap. The bonus room tests add a tagged
// room to the same scene, send the fighter in and bring it back or end the level there. State is
// changed by direct calls, and frames are run where destruction or movement needs time to show.
constexpr float FRAME = 1.0f / 60;

class ReviveAndBonus : public test::PlayFixture {
protected:
    // The resource tree and the saved level are set before any manager exists, so what the
    // managers read at start-up comes from the fixture. The two frames let them start before a
    // test body or a derived constructor goes on.
    ReviveAndBonus() {
        UseFixtureLevels();
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, 1);
        Make<game::AnimationManager>("AnimationManager");
        Make<game::LevelManager>("LevelManager");
        gm_ = Make<GameplayManager>("GameplayManager");
        engine().Run(2, FRAME);
    }
    static bool FrozenInY(const engine::Body& body) {
        // Masks out the other bits, so a body frozen in both Y and Z still counts as frozen in Y.
        return (body.constraints & engine::Freeze::PositionY) == engine::Freeze::PositionY;
    }
    GameplayManager* gm_;
};

TEST_F(ReviveAndBonus, ReviveBringsANewFighterExactlyWhereTheOldOneDied) {
    gm_->StartGame();
    // These references turn false once their object is destroyed, which is how the test sees below
    // that the fighter, its magnet and its follower are really gone.
    engine::Ref<engine::SceneObject> old = gm_->player.gameObject;
    engine::Ref<engine::SceneObject> oldMagnet = &gm_->player.movement->coinMagnet->object();
    engine::Ref<engine::SceneObject> oldFollower = &gm_->player.movement->cameraAdjuster->object();
    // Puts the enemies in their winning state first, so that the check after the revive proves it
    // was cleared.
    for (const auto& enemy : gm_->activeEnemies) enemy->Win();
    gm_->player.movement->Die(game::DeathType::HpOutByTrap);
    ASSERT_EQ(gm_->gameState, GameState::DeadStage);
    // Copied before the revive, so the expected position cannot move along with the manager's own
    // field.
    const engine::Vec3 death = gm_->deathPos;

    gm_->RespawnPlayer();
    engine().Run(1, FRAME);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldMagnet);
    EXPECT_FALSE(oldFollower);
    EXPECT_TRUE(gm_->player.movement->cameraAdjuster);
    EXPECT_EQ(gm_->gameState, GameState::InGame);
    ASSERT_TRUE(gm_->player.gameObject);
    engine::Vec3 at = gm_->player.transform()->position();
    EXPECT_NEAR(at.x, death.x, 1e-4f);
    EXPECT_NEAR(at.y, death.y, 1e-4f);  // no lift: exactly the death position
    EXPECT_TRUE(gm_->player.movement->isActive);
    EXPECT_TRUE(FrozenInY(*gm_->player.rigidBody));
    EXPECT_EQ(gm_->player.gameObject->parent(), gm_->activeLevelWorld.get());
    for (const auto& enemy : gm_->activeEnemies) EXPECT_FALSE(enemy->isWin);
    // It hangs there until the player taps.
    engine().Run(30, FRAME);
    EXPECT_NEAR(gm_->player.transform()->position().y, death.y, 1e-3f);
}

TEST_F(ReviveAndBonus, FreezeHoldsTheFighterUntilTheNextTap) {
    gm_->StartGame();
    engine::Body& body = *gm_->player.rigidBody;
    // Only Z is frozen at the start. The exact comparison below then shows that the freeze adds Y
    // and keeps Z.
    body.SetConstraints(engine::Freeze::PositionZ);
    body.SetVelocity({2, -3, 0});
    gm_->player.movement->isPerformedFirstShot = true;
    gm_->FreezePlayerUntilNextTap();
    EXPECT_EQ(body.velocity(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(body.constraints, engine::Freeze::PositionZ | engine::Freeze::PositionY);
    EXPECT_FALSE(gm_->player.movement->isPerformedFirstShot);
}

class BonusRoom : public ReviveAndBonus {
protected:
    BonusRoom() {
        room_ = engine().CreateObject("BonusRoom");
        room_->SetTag("BonusLevel");
        // Positions here are in world space: the spawn point hangs under a room at y -10, yet the
        // fighter is expected at y -5, not at -15.
        room_->transform().SetPosition({40, -10, 0});
        piston_ = engine().CreateObject("piston", room_);
        spawn_ = engine().CreateObject("Spawn", room_);
        spawn_->SetTag("BonusSpawnPoint");
        spawn_->transform().SetPosition({40, -5, 0});
    }
    engine::SceneObject* room_;
    engine::SceneObject* piston_;
    engine::SceneObject* spawn_;
};

TEST_F(BonusRoom, TheRoomLendsAmmunitionAndGivesEverythingBackAfterwards) {
    gm_->StartGame();
    game::CharMovement& fighter = *gm_->player.movement;
    auto* magnet = fighter.coinMagnet->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(magnet, nullptr);
    const float radius = magnet->radius;
    // Both values differ from the 20 and 0 lent by the room, so lending and giving back can be
    // told apart.
    fighter.currentAmmo = 3;
    fighter.currentMag = 2;
    const engine::Vec3 before = gm_->player.transform()->position();

    gm_->GoToBonusScene();
    EXPECT_TRUE(gm_->isInBonusScene);
    EXPECT_NEAR(gm_->player.transform()->position().x, 40, 1e-4f);
    EXPECT_NEAR(gm_->player.transform()->position().y, -5, 1e-4f);
    // The corridor follower jumps along, so the cameras have nothing to catch up with.
    const engine::Vec3 followerAt = fighter.cameraAdjuster->transform().position();
    EXPECT_NEAR(glm::distance(followerAt, gm_->player.transform()->position()), 0, 1e-4f);
    EXPECT_EQ(fighter.currentAmmo, 20);
    EXPECT_EQ(fighter.currentMag, 0);
    EXPECT_FLOAT_EQ(magnet->radius, 0.4f);
    ASSERT_TRUE(gm_->bonusLoot);
    EXPECT_EQ(gm_->bonusLoot->parent(), room_);
    // The piston waits 2 s, then sinks from 61 to 38 over 18 s.
    engine().Run(60, FRAME);
    EXPECT_FLOAT_EQ(piston_->transform().localPosition().y, 61);
    engine().Run(9 * 60 + 60, FRAME);
    // 60 + 600 frames are 11 s. Less the 2 s wait, 9 of the 18 s have passed, so half of the 23
    // units are gone and the piston is near 49.5. The tolerance of 0.3 is about a quarter of a
    // second of sinking.
    EXPECT_NEAR(piston_->transform().localPosition().y, 61 - 23.0f / 2, 0.3f);

    // Switched off so that the return has to switch it back on.
    fighter.canShoot = false;
    gm_->ComeBackFromBonusScene();
    EXPECT_FALSE(gm_->isInBonusScene);
    EXPECT_NEAR(gm_->player.transform()->position().y, before.y, 1e-4f);
    EXPECT_EQ(fighter.currentAmmo, 3);
    EXPECT_EQ(fighter.currentMag, 2);
    EXPECT_FLOAT_EQ(magnet->radius, radius);
    EXPECT_TRUE(fighter.canShoot);
    EXPECT_TRUE(FrozenInY(*gm_->player.rigidBody));
    engine().Run(1, FRAME);
    EXPECT_FALSE(gm_->bonusLoot);

    // A second touch of the exit pad before the first return ran changes nothing more.
    fighter.currentAmmo = 1;
    gm_->ComeBackFromBonusScene();
    // Giving the saved ammunition back a second time would make this 3 again.
    EXPECT_EQ(fighter.currentAmmo, 1);
}

TEST_F(BonusRoom, EndingTheLevelInTheRoomStopsThePiston) {
    gm_->StartGame();
    gm_->GoToBonusScene();
    // 3 s is one second past the wait, so the piston has already begun to sink when the session
    // ends.
    engine().Run(3 * 60, FRAME);
    float y = piston_->transform().localPosition().y;
    ASSERT_LT(y, 61);
    gm_->EndSession();
    engine().Run(60, FRAME);
    // An exact comparison after another second: a piston still running would have sunk by more
    // than one unit.
    EXPECT_FLOAT_EQ(piston_->transform().localPosition().y, y);
    EXPECT_FALSE(gm_->isInBonusScene);
    EXPECT_FALSE(gm_->bonusLoot);
}

}  // namespace
