/*
 * Brings up the play state when the game scene starts and takes its hooks down when the manager
 * goes. Awake publishes the manager in RootManager, fills the template registries, copies the
 * remote tuning and then scales gravity with it. Start only launches a routine, which waits a
 * frame, records the base zoom, builds the first level and then listens for fractures. The audio
 * callbacks find the manager through the same RootManager pointer, and OnDestroy clears pointer
 * and callbacks together. Prefab serves templates from the registries filled at creation.
 */
#include "game/play/gameplay_manager.h"

#include <array>
#include <string>

#include "engine/assets/errors.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "game/combat/camera_adjuster.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_movement.h"
#include "game/core/audio_manager.h"
#include "game/core/game_statics.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/level_manager.h"

// Lists the content supplied from outside the code; the registries and tuning copies are left out
// because Awake fills them.
RECOIL_COMPONENT(game::GameplayManager, "GameplayManager", t) {
    t.Field("GameSettings", &game::GameplayManager::GameSettings);
    t.Field("winCameraConfettiVfx", &game::GameplayManager::winCameraConfettiVfx);
    t.Field("dmgText", &game::GameplayManager::dmgText);
    t.Field("dmgCritText", &game::GameplayManager::dmgCritText);
    t.Field("moneyText", &game::GameplayManager::moneyText);
    t.Field("headShotText", &game::GameplayManager::headShotText);
}

// The scene's screens may start the level from a button.
RECOIL_METHOD(game::GameplayManager, StartGame);

namespace game {

namespace {

// Key is the name Prefab takes and path is the resource to load; the two may differ, as
// "BulletHit" loads "Prefabs/Entities/Bullet". When a row is removed, the array size must shrink
// with it, or the last entry has a null key that cannot become a map key.
struct RegistryEntry {
    const char* key;
    const char* path;
};

// Template registry, in loading order (the flag icons come right after the first entry).
constexpr std::array<RegistryEntry, 43> PREFAB_REGISTRY{{
    {"NameController", "Prefabs/Player/PlayerAssets/NameController"},
    {"PointerArrowPanel", "Prefabs/UI/PointerArrow/PointerArrowsPanel"},
    {"BattleArena", "Prefabs/Levels/BattleArena"},
    {"Enemy", "Prefabs/Enemy/AIEnemy"},
    {"CollectibleAmmo", "Prefabs/Entities/CollectibleAmmo"},
    {"CollectibleHP", "Prefabs/Entities/CollectibleHP"},
    {"CollectibleFreeze", "Prefabs/Entities/Arena/CollectibleFreeze"},
    {"CollectibleSlowDown", "Prefabs/Entities/Arena/CollectibleSlowDown"},
    {"Target", "Prefabs/Entities/Arena/Target"},
    {"DunkTank", "Prefabs/Entities/Arena/DunkTank"},
    {"UpgradeDamage", "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeDamage"},
    {"UpgradeReload", "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeReload"},
    {"UpgradeMaxAmmo", "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeMaxAmmo"},
    {"UpgradeHP", "Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeHP"},
    {"BulletArrow", "Prefabs/Player/Bullets/BulletArrow"},
    {"BulletRocket", "Prefabs/Player/Bullets/BulletRocket"},
    {"BulletGrenade", "Prefabs/Player/Bullets/BulletGrenade"},
    {"BulletLaser", "Prefabs/Player/Bullets/BulletLaser"},
    {"IcePrefab", "Prefabs/Entities/ice/IcePrefab"},
    {"Pistol", "Prefabs/Player/Guns/Pistol"},
    {"BallThrower", "Prefabs/Player/Guns/BallThrower"},
    {"Uzi", "Prefabs/Player/Guns/Uzi"},
    {"Ak47", "Prefabs/Player/Guns/Ak47"},
    {"Mp5", "Prefabs/Player/Guns/Mp5"},
    {"Revolver", "Prefabs/Player/Guns/Revolver"},
    {"Shotgun", "Prefabs/Player/Guns/Shotgun"},
    {"Sniper", "Prefabs/Player/Guns/Sniper"},
    {"Crossbow", "Prefabs/Player/Guns/Crossbow"},
    {"RocketLauncher", "Prefabs/Player/Guns/RocketLauncher"},
    {"GrenadeLauncher", "Prefabs/Player/Guns/GrenadeLauncher"},
    {"LaserGun", "Prefabs/Player/Guns/LaserGun"},
    {"PillHpBar", "Mats-Shader/HPBarPillsStyle/HealthBarPills"},
    {"HpBar", "Mats-Shader/NewHpBar/HealthBar"},
    {"CoinSmall", "Prefabs/Collectible/new/CoinSmall"},
    {"EnemyText", "Prefabs/Enemy/malzeme/EnemyText"},
    {"FloatingText", "Prefabs/UtilPrefabs/FloatingText"},
    {"Player", "Prefabs/Player/Player"},
    {"fPrefab", "Prefabs/Player/PlayerAssets/fPrefab"},
    {"BulletHit", "Prefabs/Entities/Bullet"},
    {"TreasureChest", "Prefabs/Entities/TreasureChest"},
    {"EnemyProjectile1", "Prefabs/Entities/EnemyProjectile1"},
    {"BonusPortal", "Prefabs/Entities/BonusPortal"},
    {"BonusLoot", "Prefabs/Entities/BonusLoot"},
}};

constexpr RegistryEntry RADIAL_PROGRESS{"RadialProgress", "Mats-Shader/RadialProgress/RadialProgress"};

// Each key doubles as the resource name under "vfx/", so "HitVfx" loads "vfx/HitVfx" and renaming
// a key also changes the path it loads.
constexpr std::array<const char*, 6> VFX_KEYS{"Explosion", "ExplosionSmall", "HitVfx",
                                              "BloodVfx",  "DefenseVfx",     "GooSplat"};

// Templates per enemy group: group g (from 1) holds "Enemy-g-1" .. "Enemy-g-n".
constexpr std::array<int, 6> ENEMY_GROUP_SIZES{5, 3, 3, 3, 3, 3};
constexpr int BOSS_COUNT = 5;

}  // namespace

// The date source is static and so outlives any one manager; clearing it keeps a date set by one
// run from reaching the next and goes back to the clock.
RECOIL_GAME_STATIC_RESET {
    GameplayManager::localDate = nullptr;
}

void GameplayManager::Awake() {
    RootManager::gameplayManager = this;
    // A missing asset is logged but does not stop the game: a default record takes its place, so
    // code that runs after Awake finds a non-null pointer.
    if (!GameSettings) {
        engine::Log::Error("GameplayManager: no GameSettings asset is set; the default switches are used");
        GameSettings = std::make_shared<const game::GameSettings>();
    }
    LoadResources();
    // Must come before the gravity change below: until this call gravityMultiplier still holds its
    // header default of 1, and the remote value would have no effect.
    CopyRemoteValues();
    // Once per creation of the manager; the game scene is loaded once per launch.
    auto& physics = engine::PhysicsWorld::Get();
    engine::Vec3 g = physics.gravity();
    // Scales the gravity in force, not a fixed base, so the factor compounds if applied again:
    // with 1.5, a y of -10 becomes -15, and a second pass would make it -22.5. The x and z parts
    // stay as they are.
    physics.SetGravity({g.x, g.y * gravityMultiplier, g.z});

    // Both callbacks look the manager up on each call instead of capturing it, so they follow a
    // replaced manager and cope with none. This one is true for any running kind, including the
    // mild stage that isInSlowMo leaves out in no-slow-motion mode.
    AudioManager::playState.isSlowMotion = [] {
        GameplayManager* gm = RootManager::gameplayManager.get();
        return gm && gm->slowMoType != SlowMoType::None;
    };
    // Without a manager the answer comes straight from the remote record, the same source
    // CopyRemoteValues reads, so the mode is known outside play too.
    AudioManager::playState.isNoSlowMoModeActive = [] {
        GameplayManager* gm = RootManager::gameplayManager.get();
        return gm ? gm->isNoSlowMoModeActive : RemoteConfigsLoader::balance4Config.isNoSlowMoModeActive;
    };
}

void GameplayManager::Start() {
    StartRoutine(SetupFirstLevel());
}

void GameplayManager::OnDestroy() {
    // Clears only what still belongs to this manager. If another one has registered itself since,
    // its pointer and audio callbacks must survive the destruction of this one.
    if (RootManager::gameplayManager == this) {
        RootManager::gameplayManager = nullptr;
        AudioManager::playState.isSlowMotion = nullptr;
        AudioManager::playState.isNoSlowMoModeActive = nullptr;
    }
}

engine::Routine GameplayManager::SetupFirstLevel() {
    co_await engine::NextFrame{};
    // The zoom base is the levelling camera's lens size: a first level that is an arena match must not
    // make it the arena's.
    if (CameraManager* cameras = RootManager::cameraManager.get()) cameraBaseFov = cameras->levelingCamSize;
    // Without a LevelManager no level is built, but the fracture handler below is still connected.
    // It is connected after the build, so it does not hear fractures raised during this call.
    if (LevelManager* levels = RootManager::levelManager.get()) SetupGame(levels->prefabLevel());
    engine::FractureEvents::Of(engine()).demolished.Connect(
        this, [this](const engine::DemolitionEvent& demolished) { DemolishPerformed(demolished); });
}

void GameplayManager::LoadResources() {
    // Emptying everything first makes a repeated call rebuild the registries; the lists filled
    // with push_back would otherwise hold each template twice and shift the indices of what
    // follows.
    prefabs.clear();
    vfxs.clear();
    flagIcons.clear();
    levelMats.clear();
    enemyTypes.clear();
    bossTypes.clear();

    // Loaded only when the switch is on. With it off the key is absent, and
    // Prefab("RadialProgress") throws AssetNotFound.
    if (GameSettings && GameSettings->UsingRadialProgress)
        prefabs[RADIAL_PROGRESS.key] = ResourceLoader::LoadPrefab(RADIAL_PROGRESS.path);
    for (std::size_t i = 0; i < PREFAB_REGISTRY.size(); ++i) {
        prefabs[PREFAB_REGISTRY[i].key] = ResourceLoader::LoadPrefab(PREFAB_REGISTRY[i].path);
        if (i == 0) flagIcons = ResourceLoader::LoadFlagIcons();
    }

    for (const char* key : VFX_KEYS) vfxs[key] = ResourceLoader::LoadPrefab(std::string("vfx/") + key);

    // Resource names count from 1 while the lists count from 0: enemyTypes[0] holds "Enemy-1-1" to
    // "Enemy-1-5", and enemyTypes[1][2] is "Enemy-2-3".
    for (std::size_t g = 0; g < ENEMY_GROUP_SIZES.size(); ++g) {
        std::vector<TemplatePtr> group;
        for (int i = 1; i <= ENEMY_GROUP_SIZES[g]; ++i) {
            group.push_back(ResourceLoader::LoadPrefab("Prefabs/Enemy/Enemy-" + std::to_string(g + 1) + "-" +
                                                       std::to_string(i)));
        }
        enemyTypes.push_back(std::move(group));
    }

    for (int i = 1; i <= BOSS_COUNT; ++i)
        bossTypes.push_back(ResourceLoader::LoadPrefab("Prefabs/Enemy/Boss" + std::to_string(i)));

    for (int set = 0; set < LEVEL_MATS_COUNT; ++set) {
        // Each set is named after the block of five levels it dresses: set 0 gives first = 1 and
        // folder "lv1-5", set 8 gives first = 41 and "lv41-45". Changing STAGE_LEVEL_COUNT
        // therefore changes the folder names looked up here.
        int first = set * STAGE_LEVEL_COUNT + 1;
        std::string folder = std::string(LEVEL_MATS_FOLDER) + std::to_string(first) + "-" +
                             std::to_string(first + STAGE_LEVEL_COUNT - 1);
        LevelMats mats;
        mats.backgroundMat = ResourceLoader::LoadMaterial(folder + "/background");
        mats.aroundWallsMat = ResourceLoader::LoadMaterial(folder + "/wall");
        mats.platformNoOutlineMat = ResourceLoader::LoadMaterial(folder + "/platform");
        levelMats.push_back(std::move(mats));
    }
}

// Takes a snapshot: later changes to the loader's records do not show in these members until this
// runs again. The header's starting values, such as shopUnlockLevel = 3, are overwritten by
// whatever the records hold.
void GameplayManager::CopyRemoteValues() {
    const Balancing& b1 = RemoteConfigsLoader::balanceConfig;
    const Balancing2& b2 = RemoteConfigsLoader::balance2Config;
    const Balancing3& b3 = RemoteConfigsLoader::balance3Config;
    const Balancing4& b4 = RemoteConfigsLoader::balance4Config;
    const Balancing5& b5 = RemoteConfigsLoader::balance5Config;

    economyMultiplier = b1.economyMultiplier;
    enemyHPMultiplier = b1.enemyHPMultiplier;
    bossHPMultiplier = b1.bossHPMultiplier;
    rateOfFireMultiplier = b1.rateOfFireMultiplier;
    isRVUpgradeActive = b1.isRVUpgradeActive;

    isRvWeaponActive = b2.isRvWeaponActive;
    isMiniSlowMoActive = b2.isMiniSlowMoActive;
    isHpUpgradeActive = b2.isHpUpgradeActive;
    slowMoAmount = b2.slowMoAmount;
    miniSlowMoAmount = b2.miniSlowMoAmount;
    upRecoilMultiplier = b2.upRecoilMultiplier;
    backRecoilMultiplier = b2.backRecoilMultiplier;
    gravityMultiplier = b2.gravityMultiplier;
    enemyDmgMultiplier = b2.enemyDmgMultiplier;
    dmgMultiplier = b2.dmgMultiplier;

    bonusPortalLevel = b3.bonusPortalLevel;

    isNoSlowMoModeActive = b4.isNoSlowMoModeActive;
    upgradesUnlockLevel = b4.upgradesUnlockLevel;
    shopUnlockLevel = b4.shopUnlockLevel;
    prizeWheelUnlockLevel = b4.prizeWheelUnlockLevel;
    rotationSpeedMultiplier = b4.rotationSpeedMultiplier;
    enemyHeadshotMultiplier = b4.enemyHeadshotMultiplier;
    bossHeadshotMultiplier = b4.bossHeadshotMultiplier;

    arenaDmgMultiplier = b5.arenaDmgMultiplier;
    isSlowMoPhysicsRealistic = b5.isSlowMoPhysicsRealistic;
    // The two arena levels go by other names in the record: the icon level decides when the button
    // shows, the enter level when the arena unlocks.
    arenaButtonVisibleLevel = b5.arenaIconUnlockLevel;
    arenaUnlockLevel = b5.arenaEnterUnlockLevel;
}

// Uses find rather than operator[], so an unknown key throws instead of adding an empty entry. The
// returned pointer shares ownership, so the template outlives a later clearing of the registry
// while the caller holds it.
GameplayManager::TemplatePtr GameplayManager::Prefab(std::string_view key) const {
    auto it = prefabs.find(key);
    if (it == prefabs.end()) throw engine::AssetNotFound(std::string(key), "template");
    return it->second;
}

void GameplayManager::SendEvent(const std::string& eventName, const std::string& parameterName) {
    TamrelKit::TrackCustomEvent(eventName + "_" + parameterName);
}

// In NewStyle the follower is used only when both the player's movement and its cameraAdjuster
// exist; if either is missing, the player's own transform is returned, as in OldStyle. Callers
// must handle null, since there may be no player.
engine::Transform* GameplayManager::cameraTransform() const {
    if (cameraStyle == CameraStyle::NewStyle) {
        CharMovement* movement = player.movement.get();
        if (CameraAdjuster* follower = movement ? movement->cameraAdjuster.get() : nullptr)
            return &follower->transform();
    }
    return player.transform();
}

}  // namespace game
