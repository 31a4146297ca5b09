// Arena matches on the real "BattleArena" room, built by the play state: dressing per mode, the
// spawn timer and its caps, the freeze and slow-down power-ups, the target race, the dunk tank, and
// the looting that ends a duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/core/random.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/world_text.h"
#include "game/combat/arena.h"
#include "game/combat/char_movement.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/collectible_power_up.h"
#include "game/combat/dunk_tank_controller.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/target_controller.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/play/play_fixture.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/name_controller.h"
#include "game/ui/name_generator.h"

namespace {

using game::Arena;
using game::CharMovement;
using game::GameMode;
using game::GameState;

// Length of one simulated frame in seconds; Frames and Seconds both advance the engine in this
// unit.
constexpr float FRAME = 1.0f / 60.0f;

// Runs a real arena through the play managers. A test calls Build first, then usually Start, then
// HoldFighters if the fighters must stay out of the way. Tests that build several rooms reset the
// game statics before each one and end the session after it.
class ArenaMatch : public test::PlayFixture {
protected:
    // The fixture is constructed anew for each test, so each one begins from the same random
    // sequence whatever ran before it.
    ArenaMatch() { engine::Random::Seed(11); }

    // The game scene's play managers with the arena of `mode` built by the level build.
    Arena& Build(GameMode mode) {
        Make<game::AnimationManager>("AnimationManager");
        // The mode has to be set before any frame runs, because the level build chooses the arena
        // by it.
        Make<game::LevelManager>("LevelManager")->gameMode = mode;
        gm = Make<game::GameplayManager>("GameplayManager");
        // The level is built during these frames, so gm->arena can be read only after them.
        Frames(2);
        arena = gm->arena.get();
        EXPECT_NE(arena, nullptr);
        return *arena;
    }
    // Play starts and the countdown is skipped: both fighters are live.
    void Start() {
        // StartArenaForPlayers goes straight to the live state that StartArena reaches only at the
        // end of its countdown.
        gm->StartGame();
        arena->StartArenaForPlayers();
    }
    // Holds both fighters where they are, so nothing on the field is touched by accident.
    void HoldFighters() {
        // A kinematic body ignores gravity and impulses, so the fighters hang still while the
        // arena's timers keep running.
        player().rigidBody->SetKinematic(true);
        opponent().rigidBody->SetKinematic(true);
    }
    void Frames(int n) { engine().Run(n, FRAME); }
    // The added half rounds to the nearest whole frame instead of cutting down: 3.1 s becomes 186
    // frames even if the float division lands just below that.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    CharMovement& player() { return *gm->player.movement; }
    CharMovement& opponent() { return *arena->enemy->movement; }
    // Counts by each layout's own active flag, regardless of whether its parents are active.
    int ActiveLayouts() const {
        int n = 0;
        for (const auto& layout : arena->mapObjects) n += layout->activeSelf() ? 1 : 0;
        return n;
    }
    // Puts the item under the arena and enters it in the arena's list as a counted field item, so
    // a test can watch it leave that list. The prefab must carry a CollectiblePowerUp, since the
    // component is dereferenced unchecked.
    game::CollectiblePowerUp& SpawnPowerUp(const char* key, engine::Vec3 at) {
        engine::SceneObject* item =
            engine::Instantiate(gm->Prefab(key), at, engine::Quat(1, 0, 0, 0), &arena->object());
        arena->activePowerUpObjects.emplace_back(item);
        return *item->GetComponent<game::CollectiblePowerUp>();
    }

    // Both pointers are null until Build and replaced by each further Build, so references taken
    // in one round must not be used in the next.
    game::GameplayManager* gm = nullptr;
    Arena* arena = nullptr;
};

// Checks the room after the build but before play starts, which is why both fighters are expected
// to be inactive at the end of each case.
TEST_F(ArenaMatch, EachModeDressesTheRoomAndArmsBothFighters) {
    struct Case {
        GameMode mode;
        bool playerKeepsWeapon;
        // Compared only when playerKeepsWeapon is false; in the duel's row the value is a filler.
        game::WeaponType forced;
        bool dunkTank;
        bool opponentBar;
    };
    for (const Case& c :
         {Case{GameMode::PvP, true, game::WeaponType::Pistol, false, true},
          Case{GameMode::DunkTank, false, game::WeaponType::BallThrower, true, false},
          Case{GameMode::HitMultipleTargets, false, game::WeaponType::Crossbow, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        game::ResetGameStatics();
        Build(c.mode);
        ASSERT_TRUE(arena->enemy);
        EXPECT_EQ(arena->mode, c.mode);
        if (!c.playerKeepsWeapon) {
            EXPECT_EQ(player().weapon->weaponType, c.forced);
            EXPECT_EQ(opponent().weapon->weaponType, c.forced);
        }
        // Both counters start at 5 in all three modes, not just in the target race.
        EXPECT_EQ(arena->hitLeftForPlayer, 5);
        EXPECT_EQ(arena->hitLeftForEnemy, 5);
        // The dunk tank takes the place of the map layouts, so none is active there; the other
        // modes show exactly one.
        EXPECT_EQ(ActiveLayouts(), c.dunkTank ? 0 : 1);
        EXPECT_EQ(static_cast<bool>(arena->dunkTankController), c.dunkTank);
        if (c.dunkTank) {
            EXPECT_EQ(arena->dunkTankController->target->targetHp, 8);
        }
        // The opponent carries a flagged bar of 500 in the duel only; the player's is the duel's too.
        EXPECT_EQ(static_cast<bool>(opponent().playerHp), c.opponentBar);
        if (c.opponentBar) {
            EXPECT_EQ(opponent().playerHp->maxHp, Arena::HP);
            EXPECT_EQ(player().playerHp->maxHp, Arena::HP);
            // Its tag names it from the opponents' list, beside its flag.
            game::NameController* tag = opponent().playerHp->nameController.get();
            ASSERT_NE(tag, nullptr);
            EXPECT_TRUE(tag->object().activeInHierarchy());
            const std::vector<std::string>& names = game::NameGenerator::Instance().names;
            EXPECT_NE(std::find(names.begin(), names.end(), tag->charName), names.end()) << tag->charName;
            EXPECT_EQ(tag->textName->text, tag->charName);
        }
        // Each fighter 0.2 above its own spawn platform, on opposite sides.
        engine::Vec3 p = gm->player.gameObject->transform().position();
        engine::Vec3 o = opponent().transform().position();
        EXPECT_NEAR(p.y, arena->playerSpawnPos.y + 0.2f, 0.05f);
        EXPECT_NEAR(p.x, arena->playerSpawnPos.x, 1e-3f);
        EXPECT_NEAR(o.x, arena->enemySpawnPos.x, 1e-3f);
        // A negative product means the two x values have opposite signs.
        EXPECT_LT(p.x * o.x, 0);
        EXPECT_FALSE(player().isActive);
        EXPECT_FALSE(arena->enemy->isActive);
        gm->EndSession();
        Frames(1);
    }
}

// In this mode the opponent aims at the tank's target from the start; in the duel it aims at the
// player, as the countdown test checks.
TEST_F(ArenaMatch, StartingFreesBothFightersAndAimsTheOpponent) {
    Build(GameMode::DunkTank);
    Start();
    EXPECT_TRUE(arena->isActive);
    EXPECT_TRUE(player().isActive);
    EXPECT_TRUE(opponent().isActive);
    EXPECT_TRUE(arena->enemy->isActive);
    EXPECT_EQ(arena->enemy->target.get(), &arena->dunkTankController->target->object());
    for (const auto& area : arena->playerSpawnAreas) EXPECT_FALSE(area->activeSelf());
}

TEST_F(ArenaMatch, TheLobbyCountdownPopsThreeTwoOneStartThenStarts) {
    Build(GameMode::PvP);
    arena->StartArena();
    // The countdown must still be running after 3.5 s and be over after 3.5 + 1 = 4.5 s, which
    // leaves a second of room for its exact length.
    Seconds(3.5f);
    EXPECT_FALSE(arena->isActive);
    Seconds(1.0f);
    EXPECT_TRUE(arena->isActive);
    EXPECT_EQ(arena->enemy->target.get(), gm->player.gameObject.get());
}

TEST_F(ArenaMatch, TheSpawnTimerWaitsADrawnThreeToFiveSecondsEachTime) {
    // A bare arena outside the scene is enough, because the test ticks its timer by hand.
    Arena room;
    for (int round = 0; round < 20; ++round) {
        float waited = 0;
        while (!room.TickSpawnTimer(0.01f)) waited += 0.01f;
        // The step on which the tick returns true is not added to `waited`. A draw of 3 s may
        // therefore read about 2.99, and the margin of two steps covers that and the float
        // rounding.
        EXPECT_GE(waited, 3 - 0.02f);
        EXPECT_LE(waited, 5 + 0.02f);
        EXPECT_EQ(room.spawnTimer, 0);
    }
}

TEST_F(ArenaMatch, TheFieldNeverHoldsMoreThanTwoItems) {
    for (GameMode mode : {GameMode::PvP, GameMode::HitMultipleTargets}) {
        SCOPED_TRACE(static_cast<int>(mode));
        game::ResetGameStatics();
        Build(mode);
        Start();
        HoldFighters();
        // With both fighters inactive as well as held, neither clears the field, so the count can
        // climb to its cap and stay there.
        arena->enemy->isActive = false;
        player().isActive = false;
        std::size_t most = 0;
        for (int i = 0; i < 60; ++i) {
            Seconds(1);
            const auto& field = mode == GameMode::PvP ? arena->activePowerUpObjects : arena->activeTargets;
            most = std::max(most, field.size());
        }
        // A minute leaves room for about twelve waits even at 5 s each. Equality shows that the
        // field does fill up to two and that no later spawn adds a third.
        EXPECT_EQ(most, 2u);
        gm->EndSession();
        Frames(1);
    }
}

TEST_F(ArenaMatch, ASpawnPointWithAnItemOnItWastesTheSpawn) {
    Build(GameMode::PvP);
    Start();
    HoldFighters();
    arena->enemy->isActive = false;
    // With a single point left, a spawn cannot avoid the blocked one by drawing another.
    arena->powerUpSpawnPoints.resize(1);
    const engine::Vec3 point = arena->powerUpSpawnPoints[0]->transform().position();
    // Something not counted as a field item still blocks the point.
    engine::SceneObject* stray =
        engine::Instantiate(gm->Prefab("CollectibleHP"), point + engine::Vec3(0.3f, 0, 0),
                            engine::Quat(1, 0, 0, 0), &arena->object());
    // Long enough for at least two spawn attempts at the longest wait of 5 s, and both must come
    // to nothing.
    Seconds(12);
    EXPECT_TRUE(arena->activePowerUpObjects.empty());
    engine::Destroy(stray);
    // 6 s outlasts the longest wait, so one spawn is certain. Should a second fall due, it finds
    // the first item on the only point, so the count stays at one.
    Seconds(6);
    EXPECT_EQ(arena->activePowerUpObjects.size(), 1u);
}

// A freeze strikes the collector's rival, while a slow-down acts on the collector: taken by the
// player, the first freezes the opponent and the second slows the player.
TEST_F(ArenaMatch, PowerUpsHitTheRightFighter) {
    struct Case {
        const char* key;
        bool byPlayer;
        // Read only in the freeze rows, as slowedIsPlayer is only in the slow-down rows; the field
        // that does not apply is left false.
        bool frozenIsPlayer;  // freeze: who is frozen
        bool slowedIsPlayer;  // slow-down: who is slowed
    };
    for (const Case& c :
         {Case{"CollectibleFreeze", true, false, false}, Case{"CollectibleFreeze", false, true, false},
          Case{"CollectibleSlowDown", true, false, true}, Case{"CollectibleSlowDown", false, false, false}}) {
        SCOPED_TRACE(std::string(c.key) + (c.byPlayer ? " by the player" : " by the opponent"));
        game::ResetGameStatics();
        Build(GameMode::PvP);
        Start();
        CharMovement& collector = c.byPlayer ? player() : opponent();
        game::CollectiblePowerUp& item = SpawnPowerUp(c.key, {0, 6, 0});
        // Collected by a direct call, so the outcome does not depend on a fighter reaching the
        // item.
        item.CollectedBy(&collector);
        EXPECT_EQ(item.object().tag(), "Untagged");
        EXPECT_TRUE(arena->activePowerUpObjects.empty());
        if (std::string(c.key) == "CollectibleFreeze") {
            CharMovement& frozen = c.frozenIsPlayer ? player() : opponent();
            CharMovement& other = c.frozenIsPlayer ? opponent() : player();
            EXPECT_TRUE(frozen.rigidBody->isKinematic);
            EXPECT_FALSE(frozen.isActive);
            EXPECT_NE(frozen.object().Find("IcePrefab"), nullptr);
            EXPECT_TRUE(other.isActive);
            // The opponent has a second active flag on its AI, which the freeze must clear and the
            // thaw must set again.
            if (!c.frozenIsPlayer) {
                EXPECT_FALSE(arena->enemy->isActive);
            }
            // A second freeze neither stacks nor extends: the fighter thaws 6 s after the first.
            Seconds(3);
            arena->ActivateFreeze(c.frozenIsPlayer);
            // This ends 3 + 3.1 = 6.1 s after the first freeze. Had the second one restarted the
            // clock, the fighter would stay frozen until 9 s.
            Seconds(3.1f);
            EXPECT_FALSE(frozen.rigidBody->isKinematic);
            EXPECT_TRUE(frozen.isActive);
            EXPECT_EQ(frozen.object().Find("IcePrefab"), nullptr);
            if (!c.frozenIsPlayer) {
                EXPECT_TRUE(arena->enemy->isActive);
            }
        } else {
            CharMovement& slowed = c.slowedIsPlayer ? player() : opponent();
            CharMovement& other = c.slowedIsPlayer ? opponent() : player();
            EXPECT_FLOAT_EQ(slowed.rigidBody->drag, Arena::SLOWED_DRAG);
            EXPECT_FLOAT_EQ(slowed.rigidBody->angularDrag, Arena::SLOWED_ANGULAR_DRAG);
            EXPECT_FLOAT_EQ(other.rigidBody->drag, 0.5f);
            Seconds(6.1f);
            // 0.5 and 0.05 are the normal drags; the slowed body must be back on both once the
            // effect has run out.
            EXPECT_FLOAT_EQ(slowed.rigidBody->drag, 0.5f);
            EXPECT_FLOAT_EQ(slowed.rigidBody->angularDrag, 0.05f);
        }
        gm->EndSession();
        Frames(1);
    }
}

// The thaw is due 6 s after the freeze and must pass over a dead fighter: at 6.5 s the body is
// still kinematic and the ice still attached.
TEST_F(ArenaMatch, AFighterThatDiesFrozenKeepsItsIce) {
    Build(GameMode::PvP);
    Start();
    arena->ActivateFreeze(true);
    player().Die(game::DeathType::EnemyBullet);
    Seconds(6.5f);
    EXPECT_TRUE(player().rigidBody->isKinematic);
    EXPECT_NE(player().object().Find("IcePrefab"), nullptr);
}

TEST_F(ArenaMatch, TheTargetRaceCountsWhoFinishesEachTargetAndEndsAtFive) {
    Build(GameMode::HitMultipleTargets);
    Start();
    HoldFighters();
    arena->enemy->isActive = false;  // its own shots would spend its ammunition
    // Waits for the race's next target and finishes it as `by`.
    auto finish = [&](CharMovement& by) {
        game::TargetController* newest = nullptr;
        // Waits up to 720 frames, or 12 s, well over the longest spawn wait of 5 s, and stops as
        // soon as a live target is found.
        for (int f = 0; f < 60 * 12 && !newest; ++f) {
            Frames(1);
            if (!arena->activeTargets.empty() && arena->activeTargets.back())
                newest = arena->activeTargets.back()->GetComponent<game::TargetController>();
            // A finished target can still be last in the list; dropping it here keeps the loop
            // waiting for the next one.
            if (newest && newest->isDead) newest = nullptr;
        }
        // Inside a lambda a failed ASSERT leaves only the lambda, so the test body would carry on
        // with the next call.
        ASSERT_NE(newest, nullptr);
        // The newest target is the opponent's; once it is done the opponent has none until the next.
        EXPECT_EQ(arena->enemy->target.get(), &newest->object());
        while (!newest->isDead) newest->OnHitBy(&by);
        EXPECT_FALSE(arena->enemy->target);
    };
    // Each fighter counts down its own five: four finishes leave the opponent at 1, the player's
    // single one leaves the player at 4. The opponent's fifth then reaches 0 and kills the player.
    for (int i = 0; i < 4; ++i) finish(opponent());
    finish(player());
    EXPECT_EQ(arena->hitLeftForEnemy, 1);
    EXPECT_EQ(arena->hitLeftForPlayer, 4);
    EXPECT_FALSE(player().isDead);
    finish(opponent());
    EXPECT_EQ(arena->hitLeftForEnemy, 0);
    EXPECT_TRUE(player().isDead);
    EXPECT_FALSE(opponent().isDead);
    EXPECT_EQ(gm->gameState, GameState::DeadStage);
}

TEST_F(ArenaMatch, TheDunkTanksEighthHitWinsWhoeverLandedTheSeventh) {
    Build(GameMode::DunkTank);
    Start();
    HoldFighters();
    game::DunkTankController& tank = *arena->dunkTankController;
    game::TargetController& target = *tank.target;
    // The target starts with 8 hit points, so seven hits leave one and the tank holds. The eighth
    // alone decides the winner, although the opponent landed all the others.
    for (int i = 0; i < 7; ++i) target.OnHitBy(&opponent());
    EXPECT_FALSE(target.isDead);
    EXPECT_TRUE(tank.topPart->activeSelf());
    target.OnHitBy(&player());
    EXPECT_TRUE(target.isDead);
    EXPECT_FALSE(tank.topPart->activeSelf());
    EXPECT_TRUE(tank.dunkedRagdoll->isDead());
    EXPECT_TRUE(opponent().isDead);
    EXPECT_FALSE(player().isDead);
    {
        // The dunked character drops into the water smoothly even at a tenth of the time: it moves on
        // every frame, not once a physics step.
        const float scale = engine().timeScale();
        engine().SetTimeScale(0.1f);
        engine::Transform& hip = tank.dunkedRagdoll->object().Find("Hip")->transform();
        Frames(13);
        // At this scale a frame advances only 1/600 s of game time, so a body moved by physics
        // steps alone would stand still on some of these 24 frames.
        int still = 0;
        engine::Vec3 last = hip.position();
        for (int i = 0; i < 24; ++i) {
            Frames(1);
            if (glm::length(hip.position() - last) < 1e-6f) ++still;
            last = hip.position();
        }
        EXPECT_EQ(still, 0);
        // The scale must be back before the looting wait below, which would otherwise cover only a
        // tenth of its game time.
        engine().SetTimeScale(scale);
    }
    // A finished target takes no more hits.
    target.OnHitBy(&opponent());
    EXPECT_EQ(target.hitOwner.get(), &player());
    // The opponent's death starts the looting, which ends in the player's win.
    EXPECT_FALSE(arena->isActive);
    Seconds(6.2f);
    EXPECT_EQ(gm->gameState, GameState::WinStage);
}

TEST_F(ArenaMatch, LootingClearsTheFieldFeedsThePlayerAndWinsOnlyIfThePlayerLives) {
    for (bool playerDiesWhileLooting : {false, true}) {
        SCOPED_TRACE(playerDiesWhileLooting);
        game::ResetGameStatics();
        Build(GameMode::PvP);
        Start();
        HoldFighters();
        SpawnPowerUp("CollectibleFreeze", {0, 6, 0});
        // Read before the opponent dies, because the death itself hands over the extra magazine.
        // The checks that follow run without a frame in between, so the looting must begin within
        // the Die call.
        const int magazines = player().currentMag;
        opponent().Die(game::DeathType::EnemyBullet);
        EXPECT_FALSE(arena->isActive);
        EXPECT_TRUE(arena->activePowerUpObjects.empty());
        EXPECT_EQ(player().currentMag, magazines + 1);
        EXPECT_FLOAT_EQ(player().coinMagnet->GetComponent<engine::CapsuleCollider>()->radius,
                        Arena::LOOT_MAGNET_RADIUS);
        EXPECT_NE(gm->activeLevelWorld->Find("TreasureChest"), nullptr);
        // The win is not declared at the death but only when the looting ends, so the state is
        // still InGame here.
        EXPECT_EQ(gm->gameState, GameState::InGame);
        if (playerDiesWhileLooting) {
            Seconds(3);
            player().Die(game::DeathType::AmmoOut);
        }
        // In the second round the player died 3 s into the looting, and this wait runs past the
        // looting's end. The state must remain DeadStage and not be overwritten by the win.
        Seconds(6.2f);
        EXPECT_EQ(gm->gameState, playerDiesWhileLooting ? GameState::DeadStage : GameState::WinStage);
        gm->EndSession();
        Frames(1);
    }
}

}  // namespace
