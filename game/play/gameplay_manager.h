#pragma once
// GameplayManager: the owner of the play state. One component of the game scene, reached through
// RootManager::gameplayManager. It has no per-frame work: the other managers, the fighter, the enemies,
// the props and the tap-to-start control call it.
//
// At creation it loads the template and effect registries, copies the remote tuning values and scales
// gravity once; one frame after the scene starts it builds the first level.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/fx/floating_numbers.h"
#include "game/combat/player.h"
#include "game/combat/weapon_type.h"
#include "game/play/game_settings.h"
#include "game/play/level_mats.h"
#include "game/play/play_enums.h"

namespace engine {
struct DemolitionEvent;
class MeshRenderer;
class Template;
class ParticleSystem;
class SceneObject;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

class Enemy;
class BendWallController;
class Arena;
class EnemyAI;
class Level;
class LevelSettings;

class GameplayManager : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using TemplateMap = std::map<std::string, TemplatePtr, std::less<>>;

    // Levels per block: materials, music, boss levels and the fun level all repeat every 5 levels.
    static constexpr int STAGE_LEVEL_COUNT = 5;
    // The slot of the fun level in a block.
    static constexpr int FUN_LEVEL_INDEX = 4;
    // How many material sets the levels cycle through, and the folder they live in.
    static constexpr int LEVEL_MATS_COUNT = 9;
    static constexpr const char* LEVEL_MATS_FOLDER = "Mats-Shader/LevelMats/lv";

    // ---- Engine callbacks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Creation
    // Fills prefabs, flagIcons, vfxs, enemyTypes, bossTypes and levelMats; a missing resource stops the
    // load with the loader's AssetNotFound.
    void LoadResources();

    // The registry template of a key; AssetNotFound naming the key when the registry lacks it.
    TemplatePtr Prefab(std::string_view key) const;

    // Sends the custom event eventName + "_" + parameterName with nothing else attached.
    static void SendEvent(const std::string& eventName, const std::string& parameterName);

    // An arena match is built for the current level.
    bool isArenaModeActive() const { return static_cast<bool>(arena); }
    // What the cameras follow: the player itself in OldStyle, else its corridor follower. Null without a
    // player.
    engine::Transform* cameraTransform() const;
    // A slow motion runs and counts as one (the no-slow-motion mode's mild stage does not).
    bool isInSlowMo() const { return slowMoType != SlowMoType::None && !isNoSlowMoModeActive; }

    // ---- Level build
    // Builds the level or arena match of LevelManager's current level from template number
    // repeatingLevelPrefabNumber (LevelManager::prefabLevel) and leaves it waiting in the main menu.
    void SetupGame(int repeatingLevelPrefabNumber);
    // cameraStyle = the given style (NewStyle when none), then the cameras follow cameraTransform.
    void HandleCamera(std::optional<CameraStyle> forcedCameraStyle = std::nullopt);
    // Puts the saved selected weapon in the player's hand and re-applies the equipped skin to it.
    void SelectActiveWeapon();
    void SwitchPlayerWeaponTo(WeaponType weaponType);

    // The steps of SetupGame, in their order.
    // On a boss level, while boss levels are played as arena matches, picks the arena mode.
    void HandleAlternativeBossLevel();
    // A new calendar day refills the prize wheel's daily spins.
    void TryResetPrizeWheel();
    // The level template (after the fun-level swap) or the arena, as activeLevelWorld.
    void CreateWorld(int templateNumber);
    // The player at the level's spawn point, or exactly at targetPos (a revive).
    void CreatePlayer(std::optional<engine::Vec3> targetPos = std::nullopt);
    // The arena opponent at the arena's spawn point, equipped for the mode; null without an arena.
    EnemyAI* CreateEnemyPlayer();
    // The fighter's hit-point bar, which then follows it in the level world; the row of pills used in
    // levels without the hit-point upgrade.
    void AddHpBarTo(CharMovement& movement, int maxHp, bool addFlag, engine::Color color);
    void AddPlayerPillHpBar(int maxHp);
    void HandleFailZones();
    // With the remote no-fail-zone switch, fail zones become jump pads in the wall's darker colour.
    void ConvertFailZonesIfNecessary();
    // The level's bend walls, in find order; the first one's break point gates object slow motion.
    void HandleBendWalls();
    // Spawns the level's enemies and boss at its markers, then thins them out and swaps the boss for a
    // chest when the remote switches say so.
    void HandleEnemies();
    // An enemy template at a marker's position with its own rotation, inside the level world.
    Enemy* SpawnEnemy(const TemplatePtr& enemyTemplate, engine::Vec3 position);
    // The hit-point bar of an enemy, asked for by the enemy's set-up.
    void AddHpBar(int maxHp, engine::Color barColor, Enemy* enemy, float offsetY, bool isBoss);
    void HandleBlackoutMaterials();
    void HandleTutorialUnlocks();

    // Today on the local calendar, for the prize wheel's daily reset. Tests set it; empty: the clock.
    struct LocalDate {
        int year = 1970;
        int dayOfYear = 1;  // 1..366
    };
    static inline std::function<LocalDate()> localDate;
    // The saved reset day: year * 1000 + day of the year. Plain days of the year (1..366), as older
    // saves hold them, are read as days of the current year.
    static int PrizeResetDayKey(const LocalDate& date) { return date.year * 1000 + date.dayOfYear; }

    // The renderers slow motion darkens: the generated level's, else the hand-made level's.
    std::vector<engine::MeshRenderer*> BlackOutRenderers() const;

    // ---- Level lifecycle
    // The tap that starts the level: only from the main menu.
    void StartGame();
    // An enemy died: it leaves the lists; when the current fail zone has no guard left it goes and the
    // next one takes its guards, and with no fail zone (or no guard) left the win zone opens.
    void HandleEnemyDeath(Enemy* deathEnemy);
    // The player hangs still where it is until the next tap.
    void FreezePlayerUntilNextTap();
    // A revive: a new fighter exactly where the old one died, hanging until the first tap.
    void RespawnPlayer();
    // The bonus room: the player moves there with 20 rounds and a small magnet, the piston starts
    // sinking and the loot appears; coming back restores everything it had.
    void GoToBonusScene();
    void ComeBackFromBonusScene();
    // The fighter reached the finish line; ignored outside InGame.
    void PlayerWin();
    // The fighter died; ignored outside InGame.
    void PlayerLose();
    // The screens' success or fail screen after `delay` of game time.
    void ShowLevelEndScreenAfter(float delay, bool won, std::optional<int> ratingChange);
    static constexpr float WIN_SCREEN_DELAY = 1.5f;
    static constexpr float LOSE_SCREEN_DELAY = 2.5f;
    // Tears the level down: world and player destroyed, lists emptied, back to the main menu. A won
    // level first pays its win bonus.
    void EndSession();
    // Percentage of players beaten, shown on the win screen.
    int GetBeatenPlayerPercentage() const;
    static int BeatenPlayerPercentageFor(int level);

    // Scheduler tags and tween ids of the lifecycle.
    static constexpr const char* BONUS_PISTON_TWEEN = "BonusPiston";

    // ---- Slow motion and time effects
    // Starts slow motion aimed at an enemy or an object when allowed (the mild stage first, unless it is
    // off or already running); true when it started. A running slow motion keeps its kind to the end.
    bool TryStartSlowMotionMode(SlowMoType slowMoType);
    // The full stage: camera on the aim point for an enemy, the gun's body slowed or frozen, the level
    // darkened, the music lowered, the zoom.
    void ActivateSlowMo();
    // Leaves slow motion when the given kind fits the running one (none or None: any kind).
    void TryStopSlowMotionMode(std::optional<SlowMoType> slowMoType, bool viaExitTimer);
    // Multiplies the time scale by amount for duration seconds of real time, then restores the scale
    // the running slow-motion stage needs (1 without one).
    void TimeStopEffect(float amount, float duration);
    // A bend wall broke: it leaves bendWalls, and the next standing wall's break point gates object
    // slow motion (with none left the gate keeps its last value).
    void HandleBendWallBreak(BendWallController* bendWallController);
    static constexpr int TIME_STOP_RESTORE_TAG = 505;

    // ---- Unlock levels and rating tuning
    int upgradesUnlockLevel = 2;
    int shopUnlockLevel = 3;
    int prizeWheelUnlockLevel = 3;
    int arenaButtonVisibleLevel = 2;
    int arenaUnlockLevel = 11;
    int projectileUnlockLevel = 5;               // enemies shoot from this level on
    int movingEnemiesUnlockLevel = 6;            // enemies may patrol from this level on
    int slowMoSpamProtectionAnimationKey = 118;  // scheduler tag of the slow-motion re-entry block
    engine::Vec2 addedRatingOnWin{50, 70};
    engine::Vec2 decreasedRatingOnDefeat{30, 50};

    // ---- Content (scene) and registries (filled at creation)
    std::shared_ptr<const game::GameSettings> GameSettings;
    TemplateMap prefabs;
    TemplateMap vfxs;
    std::vector<std::shared_ptr<const engine::Sprite>> flagIcons;
    std::vector<LevelMats> levelMats;
    std::vector<std::vector<TemplatePtr>> enemyTypes;
    std::vector<TemplatePtr> bossTypes;
    engine::Ref<engine::ParticleSystem> winCameraConfettiVfx;
    engine::FloatingNumberStyle dmgText;
    engine::FloatingNumberStyle dmgCritText;
    engine::FloatingNumberStyle moneyText;
    TemplatePtr headShotText;

    // ---- Play state
    GameState gameState = GameState::MainMenu;
    engine::Ref<engine::SceneObject> activeLevelWorld;  // parent of everything spawned during the level
    Player player;
    int activeLevelCollectedCoins = 0;
    std::vector<engine::Ref<Enemy>> activeEnemies;  // living enemies, in spawn order
    engine::Ref<Enemy> activeBoss;
    std::vector<engine::Ref<Enemy>> enemiesToKillBeforeFail;  // guards of the current fail zone
    std::vector<engine::Ref<engine::SceneObject>> failZones;  // the first is the current one
    std::vector<engine::Ref<BendWallController>> bendWalls;   // still standing
    int blocksToBreakBeforeSlowMo = 0;
    int breakedBlockCount = 0;
    std::vector<engine::Color> matsOriginalColor;  // of the darkening renderers, by index
    engine::Ref<LevelSettings> oldLevelSettings;   // hand-made template of the current level
    engine::Ref<Level> newLevelSettings;           // generated template of the current level
    engine::Ref<Arena> arena;
    CameraStyle cameraStyle = CameraStyle::NewStyle;
    bool startWithArenaScreen = false;
    bool isArenaPartOfLeveling = false;
    bool unlockedUpgrades = false;
    bool unlockedShop = false;
    bool unlockedArena = false;
    engine::Vec3 deathPos{0, 0, 0};
    bool isWinZoneOpen = false;  // the win zone of this level has been opened (once per level)

    // Bonus room.
    bool isInBonusScene = false;
    int beforeBonusCachedMagazineCount = 0;
    int beforeBonusCachedAmmoCount = 0;
    float beforeBonusCachedMagnetRadius = 0;
    engine::Vec3 beforeBonusCachedPos{0, 0, 0};
    engine::Ref<engine::SceneObject> bonusLoot;

    // ---- Slow motion
    SlowMoType slowMoType = SlowMoType::None;
    bool isInMiniSlowMo = false;
    float slowMoWeaponSlowDownFactor = 0.12f;
    float slowMoCamShakeAmplitude = 1;
    float slowMoZoomRate = 0.875f;
    float zoomToTargetFactor = 2;
    float cameraBaseFov = 0;  // the levelling camera's lens size, recorded before the first build (zoom base)

    // ---- Copies of the remote tuning values
    float economyMultiplier = 1;
    float enemyHPMultiplier = 1;
    float bossHPMultiplier = 1;
    float enemyDmgMultiplier = 1;
    float dmgMultiplier = 1;
    float rateOfFireMultiplier = 1;
    float rotationSpeedMultiplier = 1;
    float enemyHeadshotMultiplier = 1;
    float bossHeadshotMultiplier = 1;
    float arenaDmgMultiplier = 1;
    float upRecoilMultiplier = 1;
    float backRecoilMultiplier = 1;
    float gravityMultiplier = 1;
    float slowMoAmount = 0;
    float miniSlowMoAmount = 0;
    bool isRVUpgradeActive = false;
    bool isRvWeaponActive = false;
    bool isHpUpgradeActive = false;
    bool isMiniSlowMoActive = false;
    bool isNoSlowMoModeActive = false;
    bool isSlowMoPhysicsRealistic = false;
    int bonusPortalLevel = 0;
    float randomSkinUnlockCostReduction = 0.25f;
    int rewardedCoinAmount = 5000;

    // ---- In-world feedback (gameplay_manager_feedback.cpp). Fire and forget: each piece schedules its
    // own end, and what lives under the level world goes with it.
    // The effect `vfxKey` at pos (the registry template's rotation), destroyed after `duration` seconds of
    // game time; under `parent` when given, else under nothing (it outlives the level). Null, with an
    // error logged, for a key the registry lacks.
    engine::SceneObject* SpawnVfx(std::string_view vfxKey, engine::Vec3 pos, float duration,
                                  engine::Transform* parent = nullptr);
    // The bouncing pop-up text (headShotText) at spawnPos; it runs on real time, so it lasts 1.25 s in
    // any slow motion.
    engine::SceneObject* SpawnText(const std::string& text, engine::Vec3 spawnPos);
    // A text over `target` (the player when none) that fades in, holds, rises by positionOffset / 6 over
    // `duration` and fades out while rising to positionOffset / 3; on game time. It is left in the level
    // world where it appeared. Null when there is neither a target nor a player.
    engine::SceneObject* FloatingText(const std::string& text, std::optional<engine::Color> color,
                                      float fontsize, float duration, float delay, float positionOffset,
                                      engine::Transform* target = nullptr, bool isScale = false);
    // A coin reached the player: 4..9 for a small coin, 100 for a large one; number, save, sound, effect.
    void GainCoin(engine::Vec3 pos, bool isSmallCoin);
    // `amount` small coins burst from `position` and fly to the player's coin magnet a moment later.
    void SpawnSmallCoins(engine::Vec3 position, int amount, float extraForce);
    // A random upgrade pickup (HP or Reload by the remote switch) that makes one hop in place.
    engine::SceneObject* SpawnCollectibleUpgrade(engine::Vec3 position);
    // The fracture event of every demolished or sliced body: the fragments become debris that loads
    // bend walls (glass also hurts enemies) and shrink away after a moment.
    void DemolishPerformed(const engine::DemolitionEvent& demolished);

    // Values of the feedback rules.
    static constexpr int SMALL_COIN_MIN = 4;  // a small coin is worth 4..9
    static constexpr int SMALL_COIN_MAX_EXCLUSIVE = 10;
    static constexpr int LARGE_COIN_VALUE = 100;
    static constexpr float SMALL_COIN_Z = 2;  // bursts fly in front of the level, clear of the magnet

private:
    engine::Ref<engine::SceneObject> shownPop_;  // the newest pop-up text, while it shows

    void CopyRemoteValues();
    // HandleEnemyDeath's bookkeeping; a removal while the level is built leaves out what belongs to play
    // (pointer arrows: the level's start marks the guards itself; texts, ads, slow motion).
    void RemoveEnemy(Enemy* enemy, bool duringBuild);
    void OpenWinZone();
    // The player's corridor follower jumps to the player (after the player was moved).
    void MoveCameraFollowerToPlayer();
    // The end of the full stage; resetShake puts the enemy slow motion's camera shake back.
    void DeactivateSlowMo(bool resetShake);
    void StartHitManMode();
    void CancelHitManMode();
    void ThinOutEnemies();
    void ReplaceBossWithChest();
    engine::Routine SetupFirstLevel();
};

}  // namespace game
