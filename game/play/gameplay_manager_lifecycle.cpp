// The level's state machine from the tap that starts it to its tear-down.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/loc/localization.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/arena.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_movement.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/enemy.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "game/play/level_settings.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pointer_panel.h"

namespace game {

namespace {

// PlayerWin measures the room left for a rating gain against this cap.
constexpr int MAX_RATING = Arena::MAX_RATING;
// The floating text when the last enemy of a level falls.
constexpr float LEVEL_CLEARED_TEXT_SIZE = 3;
constexpr float LEVEL_CLEARED_TEXT_DURATION = 1;
const engine::Color GUARD_ARROW{1, 0, 0, 1};
const engine::Color WIN_ARROW{0, 1, 0, 1};

// Either a missing panel or a null target makes this do nothing, so callers pass the result of
// get() without testing it first.
void MarkWithArrow(engine::SceneObject* target, engine::Color color) {
    PointerPanel* panel = PointerPanel::control.get();
    if (panel && target) panel->RegisterArrowFor(&target->transform(), color);
}

// Without a level manager the level saved in the preferences is used, so the end-of-game report
// and the beaten-player figure still have a number.
int CurrentLevel() {
    LevelManager* lm = RootManager::levelManager.get();
    return lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
}

// A missing level manager reads as Leveling, which also means RatingCounts answers false and no
// rating moves.
GameMode CurrentMode() {
    LevelManager* lm = RootManager::levelManager.get();
    return lm ? lm->gameMode : GameMode::Leveling;
}

void PlaySfx(const char* name) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name, 1);
}

// Arena matches move the rating, except while boss levels are played as arena matches.
bool RatingCounts() {
    return CurrentMode() != GameMode::Leveling && !RemoteConfigsLoader::balance6Config.isBossLevelsPvp;
}

// A draw from the range, truncated, halved outside PvP.
int RatingStep(engine::Vec2 range) {
    // Both steps round toward zero: a draw of 25.8 becomes 25, which stays 25 in PvP and becomes
    // 12 in the other modes.
    int r = static_cast<int>(engine::Random::Range(range.x, range.y));
    if (CurrentMode() != GameMode::PvP) r /= 2;
    return r;
}

// The bonus room's walls, piston and exit pad stand switched off under its "Room" child while nobody
// is inside: bodies a level never meets would still change the order in which the physics world
// solves the level's own, and with it how a level plays out.
void ShowBonusRoom(engine::Engine& engine, bool shown) {
    engine::SceneObject* room = engine.FindWithTag("BonusLevel");
    engine::SceneObject* contents = room ? room->Find("Room") : nullptr;
    // The comparison turns a repeated request into a no-op; EndSession asks for the room to be
    // hidden whether or not it was ever shown.
    if (contents && contents->activeSelf() != shown) contents->SetActive(shown);
}

}  // namespace

// Takes the level from MainMenu to InGame. A second tap fails the state check, and the state
// changes before the level manager and the interface are told, so whatever they trigger already
// sees a running game. A missing UI manager does not hold the start back.
void GameplayManager::StartGame() {
    if (gameState != GameState::MainMenu) return;
    // Nothing starts before the menu has finished coming in.
    GUIManager* ui = RootManager::uiManager.get();
    if (ui && (ui->guiActiveState != UIState::MainMenu || ui->_isTransition)) return;
    gameState = GameState::InGame;
    if (LevelManager* lm = RootManager::levelManager.get()) lm->OnLevelStart();
    if (ui) ui->SetUIState(UIState::InGame);

    for (const auto& guard : enemiesToKillBeforeFail) {
        // RemoveEnemy sets no arrows while the level is being built, so the guards known at the
        // start get theirs here. Guards of later zones are marked when their zone takes over.
        if (guard) MarkWithArrow(guard->enemyCenterTransform.get(), GUARD_ARROW);
    }
    if (TamrelKit::IsBannerAvailable()) {
        if (PointerPanel* panel = PointerPanel::control.get()) panel->UpdateArrowPosOffsetForBanner();
    }

    if (CurrentMode() == GameMode::Leveling) {
        if (CharMovement* movement = player.movement.get()) movement->isActive = true;
        // The start platform goes so the first shot can push the gun off it.
        engine::SceneObject* platform = nullptr;
        // The lookup by name is only for levels without new settings. If those settings exist but
        // hold no platform, nothing is searched for and nothing is switched off.
        if (newLevelSettings)
            platform = newLevelSettings->playerPlatformObject.get();
        else if (activeLevelWorld)
            platform = activeLevelWorld->FindDescendant("UnderPlayer");
        if (platform) platform->SetActive(false);
    } else if (RemoteConfigsLoader::balance6Config.isBossLevelsPvp) {
        // A boss level played as a duel starts at once; the lobby's matches count in first.
        if (Arena* room = arena.get()) room->StartArenaForPlayers();
    }
}

// The state check lets the first outcome stand: once this has set WinStage, PlayerLose returns at
// its own check, so the rating moves once and one end screen is scheduled. RespawnPlayer sets
// InGame again, after which a new outcome can be recorded.
void GameplayManager::PlayerWin() {
    if (gameState != GameState::InGame) return;
    gameState = GameState::WinStage;
    if (engine::ParticleSystem* confetti = winCameraConfettiVfx.get()) confetti->Play();
    // An empty kind ends slow motion of either type; naming one would leave the other running.
    // Stopping it before the end screen is scheduled also matters because that delay runs on game
    // time.
    TryStopSlowMotionMode(std::nullopt, false);
    if (Arena* room = arena.get()) room->DisableArena();
    PlaySfx("LevelSuccess");
    PlaySfx("Woo");
    // Stays empty when the match does not count, which the end screen receives as "no rating
    // change" rather than as a change of zero.
    std::optional<int> change;
    if (RatingCounts()) {
        PlayerPreferences& prefs = PlayerPreferences::Instance();
        // The gain is cut to the room left under the cap. With 5 points left, a step of 12 adds 5,
        // and the end screen is given the same 5 instead of the raw draw.
        int r = std::min(RatingStep(addedRatingOnWin), MAX_RATING - prefs.GetRating());
        prefs.AddRating(r);
        change = r;
    }
    ShowLevelEndScreenAfter(WIN_SCREEN_DELAY, true, change);
    TamrelKit::OnGameFinished(true, 1, std::to_string(CurrentLevel()));
}

// Mirrors PlayerWin with the same one-time check, but leaves the player's objects in place so that
// RespawnPlayer can still replace them and resume the level.
void GameplayManager::PlayerLose() {
    if (gameState != GameState::InGame) return;
    gameState = GameState::DeadStage;
    if (Arena* room = arena.get()) room->DisableArena();
    for (const auto& enemy : activeEnemies) {
        // The survivors' victory state is taken back by CancelWin in RespawnPlayer if the player
        // is revived.
        if (enemy && !enemy->isDead) enemy->Win();
    }
    PlaySfx("Boo");
    std::optional<int> change;
    if (RatingCounts()) {
        PlayerPreferences& prefs = PlayerPreferences::Instance();
        // The loss is limited to what the player has, so the rating stops at zero: a step of 12
        // from a rating of 7 takes 7, and the screen is given -7.
        int r = std::min(RatingStep(decreasedRatingOnDefeat), prefs.GetRating());
        prefs.DecreaseRating(r);
        change = -r;
    }
    ShowLevelEndScreenAfter(LOSE_SCREEN_DELAY, false, change);
    TamrelKit::OnGameFinished(false, 0, std::to_string(CurrentLevel()));
}

// Both outcomes end here. The callback holds only the two values and looks the UI manager up when
// it fires, so it stays valid even if this object or the interface is gone by then. Without an
// animation manager no screen is scheduled.
void GameplayManager::ShowLevelEndScreenAfter(float delay, bool won, std::optional<int> ratingChange) {
    AnimationManager* anim = RootManager::animManager.get();
    if (!anim) return;
    anim->CallAfter(
        [won, ratingChange] {
            GUIManager* ui = RootManager::uiManager.get();
            if (!ui) return;
            if (won)
                ui->HandleWinInterface(ratingChange);
            else
                ui->HandleLoseInterface(ratingChange);
        },
        delay);
}

// Tears the level down and returns to MainMenu. The bonus has to be paid first, because it reads
// the final state and the collected coins, and both are reset further down.
void GameplayManager::EndSession() {
    // Only a won level earns the bonus on top of the coins it collected.
    if (gameState == GameState::WinStage && GameSettings) {
        // The collected coins count as the first multiple, so only the part above 1 is paid here:
        // a multiplier of 1.5 on 40 coins adds 20. A multiplier of 1 or less adds nothing, and the
        // cast drops any fraction.
        float extra = std::max(0.0f, GameSettings->winBonusCoinMultiplier - 1) * activeLevelCollectedCoins;
        PlayerPreferences::Instance().AddCoin(static_cast<int>(extra));
    }
    gameState = GameState::MainMenu;
    // Revives are counted per level.
    if (BestAdManager* ads = RootManager::adManager.get()) ads->usedReviveCount = 0;

    activeLevelCollectedCoins = 0;
    if (player.gameObject) engine::Destroy(player.gameObject.get());
    if (activeLevelWorld) engine::Destroy(activeLevelWorld.get());
    activeLevelWorld = nullptr;
    // Drops every handle to the destroyed fighter at once, including its movement and body.
    // Destroy needs the old handle, so it has to come first.
    player = Player{};

    activeEnemies.clear();
    enemiesToKillBeforeFail.clear();
    activeBoss.reset();
    blocksToBreakBeforeSlowMo = 0;
    breakedBlockCount = 0;
    failZones.clear();
    bendWalls.clear();

    // A level left from the bonus room leaves nothing of it behind.
    if (isInBonusScene) {
        // GoToBonusScene may have hidden the panel, and the usual return that shows it again did
        // not run.
        if (PointerPanel* panel = PointerPanel::control.get()) panel->object().SetActive(true);
    }
    isInBonusScene = false;
    // With its delay the piston needs 20 seconds for its way down, so its tween can easily outlive
    // the visit.
    engine::Tweens::Of(engine()).Kill(BONUS_PISTON_TWEEN);
    if (bonusLoot) engine::Destroy(bonusLoot.get());
    bonusLoot = nullptr;
    ShowBonusRoom(engine(), false);

    newLevelSettings.reset();
    oldLevelSettings.reset();
    arena.reset();
    if (engine::ParticleSystem* confetti = winCameraConfettiVfx.get()) confetti->Stop();
    if (PointerPanel* panel = PointerPanel::control.get()) panel->ResetPointerArrows();
}

// The entry for deaths during play. Passing false for duringBuild enables the arrows, the cleared
// text, the end of slow motion and the ad.
void GameplayManager::HandleEnemyDeath(Enemy* deathEnemy) {
    RemoveEnemy(deathEnemy, false);
}

// Takes an enemy out of the level and moves the zones on. The front of failZones is the zone in
// force and enemiesToKillBeforeFail holds its guards. When the last guard goes, that zone is
// switched off and erased, and the next one takes its place with guards of its own. The win zone
// opens when no zone is left to guard.
void GameplayManager::RemoveEnemy(Enemy* deathEnemy, bool duringBuild) {
    // Each sweep also discards references whose enemy no longer exists, so the emptiness checks
    // below are not held up by stale entries.
    auto drop = [deathEnemy](std::vector<engine::Ref<Enemy>>& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [deathEnemy](const engine::Ref<Enemy>& e) { return !e || e.get() == deathEnemy; }),
            list.end());
    };
    // Both lists are cleaned before anything else, so neither the search for new guards nor the
    // test for a cleared level counts the fallen enemy.
    drop(activeEnemies);
    drop(enemiesToKillBeforeFail);

    // A level without fail zones opens its win zone at the first removal, even with other enemies
    // still standing.
    bool openWinZone = failZones.empty();
    if (!failZones.empty() && enemiesToKillBeforeFail.empty()) {
        if (engine::SceneObject* zone = failZones.front().get()) zone->SetActive(false);
        failZones.erase(failZones.begin());
        if (failZones.empty()) {
            openWinZone = true;
        } else if (engine::SceneObject* next = failZones.front().get()) {
            float zoneY = next->transform().position().y;
            for (const auto& enemy : activeEnemies) {
                // Only living enemies strictly above the new zone guard it. For a zone at height
                // 30, an enemy at 35 becomes a guard, while those at 30 or 28 do not.
                if (!enemy || enemy->isDead || enemy->transform().position().y <= zoneY) continue;
                enemiesToKillBeforeFail.push_back(enemy);
                // The level's start marks every guard of the first zone itself.
                if (!duringBuild) MarkWithArrow(enemy->enemyCenterTransform.get(), GUARD_ARROW);
            }
            // Without a guard the zone stays as it was and the way to the finish opens.
            if (enemiesToKillBeforeFail.empty())
                openWinZone = true;
            else
                next->SetActive(true);
        }
    }
    if (openWinZone) OpenWinZone();
    // Zone changes apply while a level is built as well; the text, slow motion and ad below belong
    // to deaths in play.
    if (duringBuild) return;

    if (activeEnemies.empty())
        FloatingText(engine::Localization::Get().Text("level_cleared_text"), std::nullopt,
                     LEVEL_CLEARED_TEXT_SIZE, LEVEL_CLEARED_TEXT_DURATION, 0, 0);
    // Ends only slow motion aimed at an enemy; one aimed at an object keeps running through the
    // kill.
    TryStopSlowMotionMode(SlowMoType::ToEnemy, false);

    // Once a level-end interstitial has run, a kill may show one too; the player then hangs where it
    // is until the next tap instead of falling while the ad is on screen.
    BestAdManager* ads = RootManager::adManager.get();
    if (ads && RemoteConfigsLoader::balance5Config.showFsOnEnemyDeath && ads->isFirstFSAfterLevelShown) {
        // The ad may finish long after this call, so the callback keeps a reference that turns
        // null if the manager is destroyed, not a bare pointer.
        engine::Ref<GameplayManager> self(this);
        ads->TryShowInterstitial(true, "Enemy_Death", false, [self] {
            if (GameplayManager* gm = self.get()) gm->FreezePlayerUntilNextTap();
        });
    }
}

void GameplayManager::OpenWinZone() {
    // Later deaths find it open already: no second arrow.
    if (isWinZoneOpen) return;
    isWinZoneOpen = true;
    // New settings take precedence over old ones. A zone from old settings is switched on without
    // an arrow.
    if (Level* level = newLevelSettings.get()) {
        if (engine::SceneObject* zone = level->winZoneObject.get()) {
            zone->SetActive(true);
            MarkWithArrow(zone, WIN_ARROW);
        }
    } else if (LevelSettings* level = oldLevelSettings.get()) {
        if (engine::SceneObject* zone = level->winZone.get()) zone->SetActive(true);
    }
}

// The result also considers the previous level, so the first level of a new divisor band does not
// fall below the one before. At level 15 the divisor rises from 0.26 to 0.4: f(15) is 52 but f(14)
// is 67, so 67 is returned. The clamp holds levels of zero or below at 1 and high ones at 99;
// level 60 would otherwise give 126.
int GameplayManager::BeatenPlayerPercentageFor(int level) {
    auto f = [](int l) {
        float d = l < 15 ? 0.26f : l < 25 ? 0.4f : l < 35 ? 0.6f : 0.9f;
        float lf = static_cast<float>(l);
        return std::clamp(static_cast<int>(std::trunc(lf / d + lf)), 1, 99);
    };
    return std::max(f(level), f(level - 1));
}

int GameplayManager::GetBeatenPlayerPercentage() const {
    return BeatenPlayerPercentageFor(CurrentLevel());
}

void GameplayManager::TimeStopEffect(float amount, float duration) {
    AnimationManager* anim = RootManager::animManager.get();
    if (!anim) return;
    // A restore still pending from an earlier effect would cut this one short.
    anim->StopCall(TIME_STOP_RESTORE_TAG);
    engine::Engine& e = engine();
    e.SetTimeScale(e.timeScale() * amount);
    engine::Ref<GameplayManager> self(this);
    // The timer runs on real time, because on game time the lowered scale would stretch the
    // duration, and an amount of zero would never let it end.
    anim->CallAfterNonScaled(
        [self] {
            GameplayManager* gm = self.get();
            if (!gm) return;
            // The scale of the stage that runs now, which may have started during the effect.
            float scale = 1;
            if (gm->slowMoType != SlowMoType::None)
                scale = gm->isInMiniSlowMo ? gm->miniSlowMoAmount : gm->slowMoAmount;
            gm->engine().SetTimeScale(scale);
        },
        duration, TIME_STOP_RESTORE_TAG);
}

}  // namespace game

namespace game {

namespace {

const engine::Color FLASH_WHITE{1, 1, 1, 1};
constexpr float BONUS_MAGNET_RADIUS = 0.4f;
constexpr int BONUS_AMMO = 20;
// Local heights: the piston sinks 23 units in 18 seconds, about 1.3 per second, after a wait of 2
// seconds.
constexpr float PISTON_TOP = 61;
constexpr float PISTON_BOTTOM = 38;
constexpr float PISTON_DURATION = 18;
constexpr float PISTON_DELAY = 2;
constexpr float DAMPING_PAUSE = 0.1f;  // game seconds the camera cuts instead of gliding after a move

// Gives null when the fighter has no magnet or the magnet has no capsule, so callers test the
// result before touching the radius.
engine::CapsuleCollider* MagnetCapsule(const CharMovement& fighter) {
    return fighter.coinMagnet ? fighter.coinMagnet->GetComponent<engine::CapsuleCollider>() : nullptr;
}

void ShowPointerPanel(bool shown) {
    // With pointers configured as invisible, the panel is left as it is in both directions.
    if (RemoteConfigsLoader::balanceConfig.isEnemyPointersInvisible) return;
    if (PointerPanel* panel = PointerPanel::control.get()) panel->object().SetActive(shown);
}

void ShowTrail(const CharMovement& fighter, bool shown) {
    if (fighter.weapon && fighter.weapon->trail) fighter.weapon->trail->SetActive(shown);
}

}  // namespace

// Copies the player's current position, so it has to be called after the player has been moved.
void GameplayManager::MoveCameraFollowerToPlayer() {
    CharMovement* fighter = player.movement.get();
    CameraAdjuster* follower = fighter ? fighter->cameraAdjuster.get() : nullptr;
    if (follower && player.gameObject)
        follower->transform().SetPosition(player.gameObject->transform().position());
}

// The vertical lock alone would leave sideways drift and spin, so both velocities are cleared too.
// The lock is added to the existing constraints, which keeps the other locked axes. Clearing
// isPerformedFirstShot makes the next shot count as a first one again.
void GameplayManager::FreezePlayerUntilNextTap() {
    if (engine::Body* body = player.rigidBody.get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetConstraints(body->constraints | engine::Freeze::PositionY);
    }
    if (CharMovement* fighter = player.movement.get()) fighter->isPerformedFirstShot = false;
}

// Replaces the dead fighter with a new one at deathPos, which must have been set by then. The old
// fighter's detached objects are reached through its own references, so they are destroyed before
// CreatePlayer fills the player in again.
void GameplayManager::RespawnPlayer() {
    if (CharMovement* dead = player.movement.get()) {
        // Its labels and magnet left its hierarchy when it started.
        if (dead->ammoText) {
            // The label's parent is destroyed, which takes the whole ammunition display along and
            // not just its text.
            if (engine::SceneObject* display = dead->ammoText->object().parent()) engine::Destroy(display);
        }
        if (dead->coinMagnet) engine::Destroy(&dead->coinMagnet->object());
        if (dead->gunStatusText) engine::Destroy(&dead->gunStatusText->object());
        // The new fighter makes its own corridor follower; two would both decide the camera style.
        if (dead->cameraAdjuster) engine::Destroy(&dead->cameraAdjuster->object());
    }
    if (player.gameObject) engine::Destroy(player.gameObject.get());

    gameState = GameState::InGame;
    CreatePlayer(deathPos);
    if (CharMovement* fighter = player.movement.get()) {
        fighter->GunSkinFlash(FLASH_WHITE, 5, 0.075f);
        fighter->isActive = true;
    }
    // The new fighter hangs at the place of death instead of falling at once.
    if (engine::Body* body = player.rigidBody.get())
        body->SetConstraints(body->constraints | engine::Freeze::PositionY);
    HandleCamera();
    for (const auto& enemy : activeEnemies) {
        if (enemy && !enemy->isDead) enemy->CancelWin();
    }
}

// Moves the player into the bonus room and remembers what the visit changes: position, magnet
// radius, ammunition and magazine count. ComeBackFromBonusScene puts these back, so anything else
// altered here needs a saved value and a restore there.
void GameplayManager::GoToBonusScene() {
    CharMovement* fighter = player.movement.get();
    engine::SceneObject* fighterObject = player.gameObject.get();
    if (!fighter || !fighterObject) return;
    isInBonusScene = true;
    ShowPointerPanel(false);

    // Damping is off before the jump so the camera cuts to the room; the delayed call below turns
    // it on again.
    if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->CancelDamping();
    ShowTrail(*fighter, false);
    if (AnimationManager* anim = RootManager::animManager.get()) {
        engine::Ref<CharMovement> self(fighter);
        anim->CallAfter(
            [self] {
                if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->EnableDamping();
                if (self) ShowTrail(*self, false);
            },
            DAMPING_PAUSE);
    }

    if (engine::Body* body = player.rigidBody.get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    fighterObject->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
    // Must be read before the move below, or the return would lead back into the bonus room.
    beforeBonusCachedPos = fighterObject->transform().position();
    if (engine::SceneObject* spawn = engine().FindWithTag("BonusSpawnPoint"))
        fighterObject->transform().SetPosition(spawn->transform().position());
    MoveCameraFollowerToPlayer();

    if (engine::CapsuleCollider* magnet = MagnetCapsule(*fighter)) {
        beforeBonusCachedMagnetRadius = magnet->radius;
        magnet->SetRadius(BONUS_MAGNET_RADIUS);
    }
    beforeBonusCachedAmmoCount = fighter->currentAmmo;
    beforeBonusCachedMagazineCount = fighter->currentMag;
    fighter->currentAmmo = BONUS_AMMO;
    fighter->currentMag = 0;
    fighter->UpdateAmmoText();

    engine::SceneObject* room = engine().FindWithTag("BonusLevel");
    if (!room) return;
    ShowBonusRoom(engine(), true);
    if (engine::SceneObject* piston = room->FindDescendant("piston")) {
        // An earlier visit may have left the piston lower down, so each visit starts it from the
        // top again.
        piston->transform().SetLocalPosition(
            {piston->transform().localPosition().x, PISTON_TOP, piston->transform().localPosition().z});
        engine::MoveLocalY(*piston, PISTON_BOTTOM, PISTON_DURATION)
            .SetEase(engine::Ease::Linear)
            .SetDelay(PISTON_DELAY)
            .SetId(BONUS_PISTON_TWEEN);
    }
    auto loot = prefabs.find("BonusLoot");
    if (loot != prefabs.end()) {
        // The loot hangs under the tagged object itself, not under its "Room" child, so hiding the
        // room does not remove it. The reference is kept so that the return or EndSession can
        // destroy it.
        engine::SceneObject* made = engine::Instantiate(loot->second, room);
        made->transform().SetLocalPose({0, 0, 0}, engine::Quat(1, 0, 0, 0));
        bonusLoot = made;
    }
}

void GameplayManager::ComeBackFromBonusScene() {
    // The exit pad can be touched twice before the first return runs (the gun bounces on it); a second
    // return would put back the ammunition and position the first one already restored.
    if (!isInBonusScene) return;
    isInBonusScene = false;
    ShowPointerPanel(true);
    // Clears the speed gained in the room and locks the height, so the player waits at the old
    // spot instead of dropping from it.
    FreezePlayerUntilNextTap();
    CharMovement* fighter = player.movement.get();
    if (fighter && player.gameObject) {
        player.gameObject->transform().SetPosition(beforeBonusCachedPos);
        MoveCameraFollowerToPlayer();
        if (engine::CapsuleCollider* magnet = MagnetCapsule(*fighter))
            magnet->SetRadius(beforeBonusCachedMagnetRadius);
        fighter->currentAmmo = beforeBonusCachedAmmoCount;
        fighter->currentMag = beforeBonusCachedMagazineCount;
        fighter->UpdateAmmoText();
        fighter->canShoot = true;
        if (AnimationManager* anim = RootManager::animManager.get()) {
            engine::Ref<CharMovement> self(fighter);
            anim->CallAfter(
                [self] {
                    if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->EnableDamping();
                    if (self) ShowTrail(*self, true);
                },
                DAMPING_PAUSE);
        }
    }
    // Stands outside the player check, so the room is emptied and hidden even if the fighter is
    // gone.
    if (bonusLoot) engine::Destroy(bonusLoot.get());
    bonusLoot = nullptr;
    ShowBonusRoom(engine(), false);
}

}  // namespace game
