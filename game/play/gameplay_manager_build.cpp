// The level build: GameplayManager::SetupGame and its steps.
#include <algorithm>
#include <ctime>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/fracturable.h"
#include "engine/loc/localization.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/combat/arena.h"
#include "game/combat/available_weapon.h"
#include "game/combat/bend_wall_controller.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_equipment.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/enemy_spawner.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "game/play/level_mapping.h"
#include "game/play/level_settings.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/name_controller.h"
#include "game/ui/name_generator.h"
#include "game/ui/pill_hp_bar_controller.h"
#include "game/ui/pointer_panel.h"

namespace game {

namespace {

// Fighters are spawned turned a quarter about the vertical axis, facing along the plane.
const engine::Quat SPAWN_ROTATION = engine::EulerToQuat({0, 90, 0});
// Added to the height of a spawn point read from the arena or the level, so a platform at height 3
// gives a fighter at 3.2. A position passed in by the caller is used without it.
constexpr float SPAWN_LIFT = 0.2f;
// Thinning out: an enemy with no other enemy or breakable within this radius may go, with the
// platform it stands on when it lies within the ray below.
constexpr float LESS_ENEMY_RADIUS = 5;
// Measured straight down from the enemy's centre, so a platform farther below than this stays in
// the level.
constexpr float LESS_ENEMY_PLATFORM_RAY = 2;
// A fighter's hit points in an arena match, and the player's pills in a level.
constexpr int ARENA_FIGHTER_HP = Arena::HP;
// Handed to AddPlayerPillHpBar when PlayerBarFor picks the pill bar. The other bar takes its
// maximum from the fighter or from ARENA_FIGHTER_HP.
constexpr int PLAYER_PILLS = 4;

// May be null, so callers test the result before they read the level or the mode from it.
LevelManager* Levels() {
    return RootManager::levelManager.get();
}

// Without a level manager the level saved in the preferences stands in, so the build steps still
// have a number to work with.
int CurrentLevel() {
    LevelManager* lm = Levels();
    return lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
}

// Falls back on Leveling, which sends CreateWorld and SetupGame down the level path when there is
// no level manager.
GameMode CurrentMode() {
    LevelManager* lm = Levels();
    return lm ? lm->gameMode : GameMode::Leveling;
}

// A localDate hook, when set, replaces the system clock. The C library counts years from 1900 and
// days of the year from 0, hence the two corrections: 1 February has tm_yday 31 and comes out as
// day 32, and the result runs from 1 to 366.
GameplayManager::LocalDate Today() {
    if (GameplayManager::localDate) return GameplayManager::localDate();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_yday + 1};
}

// The text label among a zone's descendants.
engine::WorldText* ZoneLabel(engine::SceneObject* zone) {
    return zone ? zone->GetComponentInChildren<engine::WorldText>(true) : nullptr;
}

// Does nothing for a null zone or a zone without a label, so callers can pass optional zones
// straight in.
void Label(engine::SceneObject* zone, const std::string& text) {
    if (engine::WorldText* label = ZoneLabel(zone)) {
        label->autoSize = true;
        label->SetText(text);
    }
}

}  // namespace

// The order of the steps matters. The mode must be settled before the world is made, the world
// must exist before fighters are placed under it, and the fail zones must be collected before they
// are converted or compared with enemy heights.
void GameplayManager::SetupGame(int repeatingLevelPrefabNumber) {
    // Runs first because it may change the game mode, and CreateWorld, CreatePlayer and the branch
    // below each read that mode afresh.
    HandleAlternativeBossLevel();
    if (PointerPanel* panel = PointerPanel::control.get()) panel->ResetPointerArrows();
    TryResetPrizeWheel();
    isWinZoneOpen = false;
    CreateWorld(repeatingLevelPrefabNumber);
    CreatePlayer();
    // The world is an arena match exactly when the mode is not Leveling.
    if (CurrentMode() == GameMode::Leveling) {
        // Fills failZones, which ConvertFailZonesIfNecessary walks next and HandleEnemies later
        // uses as a height mark.
        HandleFailZones();
        ConvertFailZonesIfNecessary();
        HandleBendWalls();
        HandleEnemies();
        HandleCamera();
        HandleBlackoutMaterials();
        HandleTutorialUnlocks();
    } else {
        // Null when the world has no Arena or the opponent has no EnemyAI, and SetupArenaWith is
        // handed that result as it is.
        EnemyAI* opponent = CreateEnemyPlayer();
        if (Arena* room = arena.get()) room->SetupArenaWith(CurrentMode(), opponent);
        HandleCamera(CameraStyle::OldStyle);
    }

    GUIManager* ui = RootManager::uiManager.get();
    if (ui) ui->SetUIState(UIState::MainMenu);
    if (BestAdManager* ads = RootManager::adManager.get()) ads->HandleRvWeaponDisplay();

    // Read after the build, so a boss level that was turned into an arena match is reported under
    // its arena mode.
    std::string mode = ToString(CurrentMode());
    SendEvent("World_Created", mode);
    if (CurrentLevel() >= arenaUnlockLevel) SendEvent("Game_Started", mode);

    // A one-time request: the flag is cleared before the screen opens, so the next build does not
    // open it again.
    if (startWithArenaScreen) {
        startWithArenaScreen = false;
        if (ui) ui->OpenArenaUi();
    }
}

// Turns a boss level into an arena match by switching the level manager's mode. It acts when the
// remote setting is on, the mode is still Leveling and LevelMapping names an arena mode for the
// current level; otherwise the build goes on unchanged.
void GameplayManager::HandleAlternativeBossLevel() {
    LevelManager* lm = Levels();
    if (!lm || !RemoteConfigsLoader::balance6Config.isBossLevelsPvp) return;
    // A rebuild that is already an arena match (the arena lobby's) keeps its mode.
    if (lm->gameMode != GameMode::Leveling) return;
    std::optional<GameMode> mode = LevelMapping::BossLevelArenaMode(lm->currentLevel());
    if (!mode) return;
    lm->gameMode = *mode;
    // Marks the match as a step of the level progression, which tells it apart from an arena match
    // that was already set when the build began.
    if (lm->gameMode != GameMode::Leveling) isArenaPartOfLeveling = true;
}

// Restores the daily spins on the first build of a new day, then refreshes the badge. The saved
// day is what keeps a second build on the same day from handing out the spins again.
void GameplayManager::TryResetPrizeWheel() {
    const Balancing3& b = RemoteConfigsLoader::balance3Config;
    // With neither kind of daily spin granted there is nothing to restore, and neither the saved
    // day nor the badge is touched.
    if (b.numDailyFreePrize <= 0 && b.numDailyRewardedPrize <= 0) return;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    LocalDate today = Today();
    int saved = prefs.GetLastPrizeResetDay();
    // The saved value counts as today in two forms: the full key from PrizeResetDayKey, or a bare
    // day of the year from 1 to 366. A saved 32 therefore matches on 1 February, whatever the
    // year, while a value outside that range has to equal the key.
    bool sameDay =
        saved == PrizeResetDayKey(today) || (saved >= 1 && saved <= 366 && saved == today.dayOfYear);
    if (!sameDay) {
        // Count and day are written together. If the day were not stored, each later build would
        // restore the spins once more.
        prefs.ResetPrizeCount();
        prefs.SetLastPrizeResetDay(PrizeResetDayKey(today));
    }
    // The wheel button's badge tells whether a spin is waiting.
    GUIManager* ui = RootManager::uiManager.get();
    // One spin left of either kind is enough to show the badge, and it is hidden when both counts
    // are zero.
    if (engine::SceneObject* badge = ui ? ui->wheelBadge.get() : nullptr)
        badge->SetActive(prefs.GetPrizeCount(true) > 0 || prefs.GetPrizeCount(false) > 0);
}

// Makes the root object that fighters, enemies and pop-ups are parented to. An arena match uses
// the fixed BattleArena template and returns early; a level is loaded by number and may carry
// either of two settings components.
void GameplayManager::CreateWorld(int templateNumber) {
    if (CurrentMode() != GameMode::Leveling) {
        activeLevelWorld =
            engine::Instantiate(Prefab("BattleArena"), engine::Vec3(0), engine::Quat(1, 0, 0, 0));
        // If the component is missing, arena stays null: CreatePlayer then looks for another spawn
        // point and CreateEnemyPlayer makes no opponent.
        arena = activeLevelWorld->GetComponent<Arena>();
        if (!arena) engine::Log::Error("GameplayManager: the \"BattleArena\" template has no Arena");
        return;
    }
    // The remote setting can swap the requested number for another, so the level that loads need
    // not be the one the caller named.
    int t = LevelMapping::FunLevelSwap(templateNumber, RemoteConfigsLoader::balance5Config.funLevelIndex);
    auto level = ResourceLoader::LoadPrefab("Prefabs/Levels/Level" + std::to_string(t));
    activeLevelWorld = engine::Instantiate(level, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    // Later steps ask for Level first and fall back on LevelSettings. SetupLevel runs here, before
    // CreatePlayer reads the player's platform from the same component.
    newLevelSettings = activeLevelWorld->GetComponent<Level>();
    if (newLevelSettings) newLevelSettings->SetupLevel();
    oldLevelSettings = activeLevelWorld->GetComponent<LevelSettings>();
}

// Places a new fighter, fills the player record and dresses the fighter for the current mode. With
// a target position it can be called apart from a full build, and that position is taken exactly.
// Without one the spawn comes from the arena, then the Level, then the LevelSettings, and last the
// origin.
void GameplayManager::CreatePlayer(std::optional<engine::Vec3> targetPos) {
    engine::Vec3 spawn{0, 0, 0};
    if (targetPos) {
        spawn = *targetPos;
    } else {
        if (Arena* room = arena.get())
            spawn = room->playerSpawnPos;
        else if (newLevelSettings && newLevelSettings->playerPlatformObject)
            spawn = newLevelSettings->playerPlatformObject->transform().position();
        else if (oldLevelSettings && oldLevelSettings->playerPos)
            spawn = oldLevelSettings->playerPos->transform().position();
        // Applied to the fallback too: with no marker found, the fighter starts at height 0.2 over
        // the origin.
        spawn.y += SPAWN_LIFT;
    }
    engine::SceneObject* fighter =
        engine::Instantiate(Prefab("Player"), spawn, SPAWN_ROTATION, activeLevelWorld.get());
    // Starts from an empty record, so no reference to a previous fighter's parts survives if the
    // new one lacks a component.
    player = Player{};
    player.gameObject = fighter;
    player.rigidBody = fighter->GetComponent<engine::Body>();
    player.equipment = fighter->GetComponent<CharEquipment>();
    player.movement = fighter->GetComponent<CharMovement>();
    if (CharMovement* movement = player.movement.get()) {
        const GameMode mode = CurrentMode();
        movement->magazineCount = mode != GameMode::Leveling
                                      ? RemoteConfigsLoader::balance5Config.arenaMagazineCount
                                      : RemoteConfigsLoader::balance2Config.magazineCount;
        // The setting is inverted: when the first shot should go upwards, the fighter starts with
        // that shot still to be made.
        movement->isFirstShotCompleted = !RemoteConfigsLoader::balance3Config.isFirstShotUpwards;
        // The level, the mode and the unlock levels decide between a numeric bar, pills and no bar
        // at all, so at most one kind is attached to a new fighter.
        switch (LevelMapping::PlayerBarFor(CurrentLevel(), mode,
                                           RemoteConfigsLoader::balance2Config.isHpUpgradeActive,
                                           upgradesUnlockLevel, projectileUnlockLevel)) {
            case LevelMapping::PlayerBar::HpBar:
                // In a level the maximum is the fighter's own default; in an arena match it is the
                // fixed arena value. The bar is green and carries no flag.
                AddHpBarTo(*movement, mode == GameMode::Leveling ? movement->defaultMaxHp : ARENA_FIGHTER_HP,
                           false, engine::Color(0, 1, 0, 1));
                break;
            case LevelMapping::PlayerBar::PillBar:
                AddPlayerPillHpBar(PLAYER_PILLS);
                break;
            case LevelMapping::PlayerBar::None:
                break;
        }
        // Comes after the magazine count and the bar are set, so the saved upgrades are applied to
        // a fighter that already has its base values.
        movement->UpdatePropertiesRegardingLevels(PlayerPreferences::Instance().GetSavedUpgradeStatus());
    }
    if (GUIManager* ui = RootManager::uiManager.get()) ui->SetPlayer(fighter);
    // Needs the movement and equipment references stored above, since the weapon and the skin are
    // applied through them.
    SelectActiveWeapon();
}

// The opponent's counterpart of CreatePlayer for arena matches. It returns null without an Arena
// or an EnemyAI, so the caller must accept a match without an opponent.
EnemyAI* GameplayManager::CreateEnemyPlayer() {
    Arena* room = arena.get();
    if (!room) return nullptr;
    engine::Vec3 spawn = room->enemySpawnPos;
    spawn.y += SPAWN_LIFT;
    engine::SceneObject* fighter =
        engine::Instantiate(Prefab("Enemy"), spawn, SPAWN_ROTATION, activeLevelWorld.get());
    const GameMode mode = CurrentMode();
    if (CharMovement* movement = fighter->GetComponent<CharMovement>()) {
        movement->magazineCount = RemoteConfigsLoader::balance5Config.arenaMagazineCount;
        movement->isFirstShotCompleted = !RemoteConfigsLoader::balance3Config.isFirstShotUpwards;
        // In other arena modes the opponent gets no bar from here, and so no name either.
        if (mode == GameMode::PvP) {
            AddHpBarTo(*movement, ARENA_FIGHTER_HP, true, engine::Color(1, 0, 0, 1));
            // The duel's opponent goes by a name from the opponents' list, beside its flag.
            HPBarController* bar = movement->playerHp.get();
            // The bar is reached through playerHp because AddHpBarTo stores it there for whichever
            // fighter it serves. A bar or name tag that is missing just leaves the opponent
            // unnamed.
            if (NameController* tag = bar ? bar->nameController.get() : nullptr)
                tag->SetName(NameGenerator::Instance().GetRandomEnemyName(), false);
        }
    }
    EnemyAI* ai = fighter->GetComponent<EnemyAI>();
    if (!ai) {
        engine::Log::Error("GameplayManager: the \"Enemy\" template has no EnemyAI");
        return nullptr;
    }
    // The mode is passed in before the AI is handed to the arena, so SetupArenaWith receives an
    // opponent already initialised for this match.
    ai->InitFor(mode);
    return ai;
}

// Creates the bar as a child of the fighter so that it starts from the fighter's place, adjusts it
// there, then moves it under the level world. From then on the fighter's turns and scale no longer
// carry over to it through the hierarchy.
void GameplayManager::AddHpBarTo(CharMovement& movement, int maxHp, bool addFlag, engine::Color color) {
    engine::SceneObject* bar = engine::Instantiate(Prefab("HpBar"), &movement.object());
    auto* controller = bar->GetComponent<HPBarController>();
    if (!controller) return;
    controller->SetUpHpBar(maxHp, color, 0, false, "", addFlag);
    // Takes back the quarter turn that SPAWN_ROTATION gave the fighter: 90 minus 90 leaves the bar
    // unturned. It has to happen while the bar is still the fighter's child.
    bar->transform().Rotate({0, -90, 0});
    // Relative to the template's own size: a local scale of 2 becomes 1.7.
    bar->transform().SetLocalScale(bar->transform().localScale() * 0.85f);
    movement.playerHp = controller;
    if (activeLevelWorld) bar->transform().SetParent(&activeLevelWorld->transform(), true);
}

// The pill version of AddHpBarTo, for the player alone. It needs player.movement, so it must run
// after CreatePlayer has filled the record.
void GameplayManager::AddPlayerPillHpBar(int maxHp) {
    CharMovement* movement = player.movement.get();
    if (!movement) return;
    engine::SceneObject* bar = engine::Instantiate(Prefab("PillHpBar"), &movement->object());
    auto* controller = bar->GetComponent<PillHPBarController>();
    if (!controller) return;
    controller->AddHp(maxHp);
    movement->playerPillHp = controller;
    if (activeLevelWorld) bar->transform().SetParent(&activeLevelWorld->transform(), true);
    // The bar's first child starts hidden. The count is tested first because the template may have
    // no children.
    if (bar->childCount() > 0) bar->GetChild(0)->SetActive(false);
}

// Takes the saved choice of weapon and looks it up through the UI, which holds the list. Without a
// UI the fighter keeps what its template gave it.
void GameplayManager::SelectActiveWeapon() {
    GUIManager* ui = RootManager::uiManager.get();
    if (!ui) return;
    const AvailableWeapon* weapon = ui->WeaponFrom(PlayerPreferences::Instance().GetSelectedWeapon());
    if (weapon) SwitchPlayerWeaponTo(weapon->weaponType);
    if (CharEquipment* equipment = player.equipment.get()) {
        std::optional<ShopItem> skin = equipment->GetEquippedItemFor(ItemType::WeaponSkin);
        // The skin goes on after the weapon switch, as the last change made here. The default skin
        // needs no equipping.
        if (skin && skin->skin != WeaponSkin::Default) equipment->EquipItem(*skin);
    }
}

void GameplayManager::SwitchPlayerWeaponTo(WeaponType weaponType) {
    if (CharMovement* movement = player.movement.get()) {
        // A local copy whose address is passed on, so SwitchWeaponTo may use the pointer during
        // the call but must not keep it.
        const SaveUpgradeStatus status = PlayerPreferences::Instance().GetSavedUpgradeStatus();
        movement->SwitchWeaponTo(weaponType, &status);
    }
}

// An empty argument means NewStyle; arena matches pass OldStyle. The style is stored before the
// cameras are bound, and the binding replaces whatever they followed before.
void GameplayManager::HandleCamera(std::optional<CameraStyle> forcedCameraStyle) {
    cameraStyle = forcedCameraStyle.value_or(CameraStyle::NewStyle);
    if (CameraManager* cameras = RootManager::cameraManager.get())
        cameras->BindAllCameras(cameraTransform(), CameraState::Default);
}

// Brings the two kinds of level settings to one list, so later steps need not know which kind the
// level has. The order is kept, because HandleEnemies measures heights against the first entry.
void GameplayManager::HandleFailZones() {
    failZones.clear();
    auto& loc = engine::Localization::Get();
    if (Level* level = newLevelSettings.get()) {
        Label(level->winZoneObject.get(), loc.Text("next_level"));
        for (const auto& zone : level->failZoneObjects) {
            if (zone) failZones.push_back(zone);
        }
    } else if (LevelSettings* level = oldLevelSettings.get()) {
        Label(level->winZone.get(), loc.Text("next_level"));
        if (engine::SceneObject* parent = level->failZones.get()) {
            for (int i = 0; i < parent->childCount(); ++i) failZones.emplace_back(parent->GetChild(i));
        }
    }
    // Labels are written here even if the zones are converted next; the conversion then overwrites
    // the captions on their direct children.
    for (const auto& zone : failZones) Label(zone.get(), loc.Text("fail"));
}

namespace {

// The converted zone's caption box: 30 by 5 where no width of the zone is known.
constexpr float KILL_LABEL_WIDTH = 30;
// Together with the width this gives the 6:1 shape that a caption keeps when its width is derived
// from the zone.
constexpr float KILL_LABEL_HEIGHT = 5;

// The width of a fail zone in its own units: its trigger's, else its widest visual (unit cubes and quads
// scaled to size).
float ZoneWidth(engine::SceneObject& zone) {
    // A box collider settles the width. Otherwise the widest direct child with a mesh or sprite
    // does: children scaled 3 and 8 give 8. Zero means that no width is known, and callers must
    // test for it before dividing or comparing.
    if (auto* box = zone.GetComponent<engine::BoxCollider>()) return box->size.x;
    float width = 0;
    for (int i = 0; i < zone.childCount(); ++i) {
        engine::SceneObject* child = zone.GetChild(i);
        if (child->GetComponent<engine::MeshRenderer>() || child->GetComponent<engine::SpriteRenderer>())
            width = std::max(width, child->transform().localScale().x);
    }
    return width;
}

}  // namespace

// Restyles the fail zones as pads when the remote setting removes failing. The tag, the colour,
// the size and the caption change, while the zone objects themselves stay in place and in
// failZones.
void GameplayManager::ConvertFailZonesIfNecessary() {
    if (!RemoteConfigsLoader::balanceConfig.isNoFailZoneActive) return;
    const engine::Material* wall = nullptr;
    if (newLevelSettings)
        wall = newLevelSettings->wallMat.get();
    else if (oldLevelSettings)
        wall = oldLevelSettings->outlineWallMat.get();
    // With no wall material to copy from, the pad's colour is derived from white.
    engine::Color color = LevelMapping::JumperColor(wall ? wall->color() : engine::Color::White());
    for (const auto& zoneRef : failZones) {
        engine::SceneObject* zone = zoneRef.get();
        if (!zone) continue;
        zone->SetTag("FailZoneJumper");
        // Measured before the children are touched. Taken inside the loop, it could pick up a
        // strip already enlarged, such as 8.4 instead of 8, and the strips after it would miss the
        // width test.
        const float width = ZoneWidth(*zone);
        for (int i = 0; i < zone->childCount(); ++i) {
            engine::SceneObject* child = zone->GetChild(i);
            auto* sprite = child->GetComponent<engine::SpriteRenderer>();
            auto* mesh = child->GetComponent<engine::MeshRenderer>();
            if (sprite || mesh) {
                // The pad takes the walls' colour, darker, so it no longer reads as a deadly red strip.
                if (sprite) sprite->color = color;
                if (mesh) {
                    for (engine::Material* m : mesh->materials()) m->SetColor(color);
                }
                // A strip across the whole shaft grows a little, so no gap shows at the walls.
                engine::Vec3 scale = child->transform().localScale();
                // With a zone 10 wide, a strip scaled 10 grows to 10.5 while one of 9 keeps its
                // size. The factor applies to all three axes.
                if (width > 0 && scale.x >= width) child->transform().SetLocalScale(scale * 1.05f);
            } else if (auto* label = child->GetComponent<engine::WorldText>()) {
                // The longer caption keeps the label's wide 6:1 box, as wide as the pad.
                const float labelScale = child->transform().localScale().x;
                // Converts the zone's width into the label's own units: a zone 12 wide with a
                // label scaled 0.5 gives 24, and the next line makes the box 4 high. The test on
                // the scale also prevents a division by zero.
                const float w = width > 0 && labelScale > 0 ? width / labelScale : KILL_LABEL_WIDTH;
                label->rectSize = {w, w * KILL_LABEL_HEIGHT / KILL_LABEL_WIDTH};
                label->autoSize = true;
                label->SetText("KILL ENEMIES ABOVE");
            }
        }
    }
}

// Returns the renderers of whichever settings the level has, or an empty list. Null entries are
// kept on purpose so that positions match those in matsOriginalColor.
std::vector<engine::MeshRenderer*> GameplayManager::BlackOutRenderers() const {
    std::vector<engine::MeshRenderer*> out;
    const std::vector<engine::Ref<engine::MeshRenderer>>* list = nullptr;
    if (newLevelSettings)
        list = &newLevelSettings->blackOutMats;
    else if (oldLevelSettings)
        list = &oldLevelSettings->blackOutMats;
    if (!list) return out;
    for (const auto& r : *list) out.push_back(r.get());
    return out;
}

// Records the colours of the fresh level so they can be put back later. A missing renderer still
// takes a white entry; skipping it would shift each colour after it onto the wrong renderer.
void GameplayManager::HandleBlackoutMaterials() {
    matsOriginalColor.clear();
    for (engine::MeshRenderer* r : BlackOutRenderers())
        matsOriginalColor.push_back(r ? r->material().color() : engine::Color::White());
}

// Compares the level with each feature's unlock level. With an unlock at 5, level 4 does nothing,
// the first build of level 5 announces it, and a rebuild of 5 or any later level just initialises
// it.
void GameplayManager::HandleTutorialUnlocks() {
    int level = CurrentLevel();
    struct Feature {
        int unlockLevel;
        bool* shown;
        GameFeature feature;
    };
    GUIManager* ui = RootManager::uiManager.get();
    // Each entry holds a pointer to the manager's own flag, so setting it through the loop's copy
    // still lasts beyond this call.
    for (Feature f : {Feature{upgradesUnlockLevel, &unlockedUpgrades, GameFeature::WeaponUpgrades},
                      Feature{shopUnlockLevel, &unlockedShop, GameFeature::WeaponShop},
                      Feature{arenaUnlockLevel, &unlockedArena, GameFeature::Arena}}) {
        // Level 1 is excluded, so a feature unlocked from the very start is initialised without an
        // announcement.
        if (level == f.unlockLevel && !*f.shown && level > 1) {
            // Announced once per run, on the level that unlocks it.
            *f.shown = true;
            if (ui) ui->UnlockFeature(f.feature);
        } else if (level >= f.unlockLevel) {
            if (ui) ui->InitFeature(f.feature);
        }
    }
}

}  // namespace game

namespace game {

namespace {

// The colliders around an enemy that keep it from being thinned out: another enemy or a breakable body.
// An enemy's colliders sit on the bones of its ragdoll, below the object that carries the Enemy.
bool HasCompanyNearby(const Enemy& enemy) {
    // Without a centre the enemy counts as having company and is kept. ThinOutEnemies relies on
    // this when it later reads the centre without a test.
    if (!enemy.enemyCenterTransform) return true;
    engine::Vec3 centre = enemy.enemyCenterTransform->transform().position();
    for (engine::Collider* c : engine::PhysicsWorld::Get().OverlapSphere(centre, LESS_ENEMY_RADIUS)) {
        engine::SceneObject& owner = c->object();
        // The enemy's own limbs lead back to the enemy itself and are passed over; otherwise it
        // would count as its own company.
        Enemy* other = owner.GetComponentInParent<Enemy>();
        if (other && other != &enemy) return true;
        if (owner.GetComponent<engine::Fracturable>()) return true;
    }
    return false;
}

}  // namespace

// Keeps the rotation authored on the template's root, or none if it has none. The template must
// not be null. A null result means the object has no Enemy, and HandleEnemies then leaves that
// marker out of its list.
Enemy* GameplayManager::SpawnEnemy(const TemplatePtr& enemyTemplate, engine::Vec3 position) {
    engine::Quat rotation = enemyTemplate->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0));
    engine::SceneObject* made =
        engine::Instantiate(enemyTemplate, position, rotation, activeLevelWorld.get());
    Enemy* enemy = made->GetComponent<Enemy>();
    if (!enemy)
        engine::Log::Error("GameplayManager: the enemy template " + enemyTemplate->path() + " has no Enemy");
    return enemy;
}

// Turns each spawner in the level into an enemy chosen by level number and marker position in the
// list. Thinning and the boss's replacement wait until the loop is done, since both work on the
// finished list.
void GameplayManager::HandleEnemies() {
    if (GameSettings && !GameSettings->UsingEnemies) return;
    activeEnemies.clear();
    if (!activeLevelWorld) return;
    int level = CurrentLevel();
    std::vector<int> groupSizes;
    // Sizes are listed in the order of enemyTypes, so the group and index that EnemyTemplateFor
    // returns can be used on enemyTypes directly.
    for (const auto& group : enemyTypes) groupSizes.push_back(static_cast<int>(group.size()));
    std::vector<EnemySpawner*> markers = activeLevelWorld->GetComponentsInChildren<EnemySpawner>();
    auto& loc = engine::Localization::Get();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const EnemySpawner& marker = *markers[i];
        // The index counts boss markers and skipped markers too. Reordering the spawners in a
        // level therefore changes which enemies appear and which of them attack.
        int index = static_cast<int>(i);
        TemplatePtr tmpl;
        if (marker.isBoss) {
            if (!bossTypes.empty())
                tmpl = bossTypes[LevelMapping::BossIndexFor(level, static_cast<int>(bossTypes.size()))];
        } else if (!enemyTypes.empty()) {
            auto pick = LevelMapping::EnemyTemplateFor(level, index, groupSizes);
            tmpl = enemyTypes[pick.group][pick.index];
        }
        // Reached with no template when the matching list of types is empty; the marker then
        // yields nothing.
        if (!tmpl) continue;
        Enemy* enemy = SpawnEnemy(tmpl, marker.transform().position());
        if (!enemy) continue;
        if (marker.isBoss) {
            // Set before SetupEnemy, so the setup already sees whether it deals with a boss.
            enemy->isBoss = true;
            activeBoss = enemy;
        }
        enemy->SetupEnemy();
        if (LevelMapping::Patrols(level, marker.canMove, movingEnemiesUnlockLevel)) enemy->EnableMoveMode();
        if (LevelMapping::Attacks(level, index, marker.isBoss, projectileUnlockLevel))
            enemy->EnableAttackMode();
        activeEnemies.emplace_back(enemy);
        if (level == 1) {
            if (auto it = prefabs.find("EnemyText"); it != prefabs.end()) {
                engine::SceneObject* label = engine::Instantiate(it->second, &enemy->object());
                enemy->enemyText = label;
                if (auto* text = label->GetComponentInChildren<engine::WorldText>(true))
                    text->SetText(loc.Text("enemy_text"));
            }
        }
        // The first zone serves as the height mark: with it at 4, an enemy at 12 is added and one
        // at exactly 4 is not. Without fail zones the list gets no entries here.
        if (!failZones.empty() && failZones.front() &&
            enemy->transform().position().y > failZones.front()->transform().position().y)
            enemiesToKillBeforeFail.emplace_back(enemy);
    }
    // Thinning passes over bosses, so the boss is still in the list for the step that may swap it
    // for a chest.
    if (RemoteConfigsLoader::balance2Config.isLessEnemyActive) ThinOutEnemies();
    if (!RemoteConfigsLoader::balance6Config.isThereBoss) ReplaceBossWithChest();
}

// Removes isolated enemies to lighten a level: up to two when more than five are active, otherwise
// one. Six enemies allow two removals, five allow one, and fewer go if the others have company.
void GameplayManager::ThinOutEnemies() {
    int limit = activeEnemies.size() > 5 ? 2 : 1;
    int removed = 0;
    // From the last enemy to the first; the list shrinks behind the walk.
    std::vector<engine::Ref<Enemy>> candidates(activeEnemies.rbegin(), activeEnemies.rend());
    // The ray starts inside the enemy, so colliders on this layer are masked out to let it reach
    // the ground. A negative result means there is no such layer, and shifting by it would be
    // undefined.
    int skipLayer = engine::Layers::NameToLayer("EnemyPart");
    engine::LayerMask mask = engine::kAllLayers;
    if (skipLayer >= 0) mask &= ~(engine::LayerMask{1} << skipLayer);
    for (const auto& ref : candidates) {
        if (removed >= limit) break;
        Enemy* enemy = ref.get();
        if (!enemy || enemy->isBoss || HasCompanyNearby(*enemy)) continue;
        // Taken off the manager's lists first, while the object still exists; the centre is read
        // next and the object is destroyed last.
        RemoveEnemy(enemy, true);
        engine::RaycastHit hit;
        engine::Vec3 from = enemy->enemyCenterTransform->transform().position();
        // Tag and name must both match before the block is switched off, so other ground under the
        // enemy stays. The block is deactivated rather than destroyed.
        if (engine::PhysicsWorld::Get().Raycast(from, {0, -1, 0}, hit, LESS_ENEMY_PLATFORM_RAY, mask) &&
            hit.object && hit.object->CompareTag("GunBlock") &&
            hit.object->name().find("Platform") != std::string::npos)
            hit.object->SetActive(false);
        engine::Destroy(&enemy->object());
        ++removed;
    }
}

// Swaps the first boss found for a treasure chest at the boss's centre and stops there. A level
// without a boss gets no chest.
void GameplayManager::ReplaceBossWithChest() {
    // Walks a copy, because RemoveEnemy changes the list. The position is taken before the boss is
    // removed, as the chest needs it afterwards.
    for (const auto& ref : std::vector<engine::Ref<Enemy>>(activeEnemies)) {
        Enemy* boss = ref.get();
        if (!boss || !boss->isBoss) continue;
        engine::Vec3 at = boss->enemyCenterTransform ? boss->enemyCenterTransform->transform().position()
                                                     : boss->transform().position();
        RemoveEnemy(boss, true);
        engine::Destroy(&boss->object());
        if (activeBoss == boss) activeBoss.reset();
        TemplatePtr chest = Prefab("TreasureChest");
        engine::Instantiate(chest, at, chest->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
                            activeLevelWorld.get());
        return;
    }
}

// Gives an enemy its bar, which remains the enemy's child, unlike the fighters' bars that move to
// the level world. Bosses also get a caption made of the localized level word, the number and the
// localized boss word, separated by spaces.
void GameplayManager::AddHpBar(int maxHp, engine::Color barColor, Enemy* enemy, float offsetY, bool isBoss) {
    if (!enemy) return;
    engine::SceneObject* bar = engine::Instantiate(Prefab("HpBar"), &enemy->object());
    std::string name;
    if (isBoss) {
        auto& loc = engine::Localization::Get();
        name = loc.Text("level") + " " + std::to_string(CurrentLevel()) + " " + loc.Text("boss_text");
    }
    HPBarController* controller = bar->GetComponent<HPBarController>();
    if (!controller) {
        engine::Log::Error("GameplayManager: the \"HpBar\" template has no HPBarController");
        return;
    }
    enemy->hpBar = controller->SetUpHpBar(maxHp, barColor, offsetY, isBoss, name, false);
}

// Collects the tagged objects that really carry the controller. The first one found sets how many
// blocks must break before slow motion; with no such wall the earlier value stays.
void GameplayManager::HandleBendWalls() {
    bendWalls.clear();
    for (engine::SceneObject* o : engine().FindAllWithTag("BendWall")) {
        if (auto* wall = o->GetComponent<BendWallController>()) bendWalls.emplace_back(wall);
    }
    if (!bendWalls.empty()) blocksToBreakBeforeSlowMo = bendWalls.front()->breakPoint;
}

}  // namespace game
