/*
 * Runs the game's screens: it keeps templates, makes copies of them on demand and switches the
 * main canvas off behind the full-size ones. Awake registers the manager in RootManager and
 * gathers child elements, Start loads the screen modules, and from then on SetUIState moves the UI
 * between menu, play and level end. A level end enters through HandleWinInterface or
 * HandleLoseInterface, which collect coins, unlock progress and revive rules for the end-level
 * screen; the ad callbacks later schedule the result and the closing of that screen. Shops, arena,
 * wheel and bonus pop-up each hold a root handle that doubles as their open flag. Other managers
 * are looked up at the moment of use and may be absent.
 */
#include "game/ui/gui_manager.h"

#include "engine/loc/localization.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_movement.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/new_shop_menu.h"
#include "game/shop/new_skin_shop_menu.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_ui_controller.h"
#include "game/shop/weapon_upgrades_controller.h"
#include "game/shop/wheel_controller.h"
#include "game/ui/arena_button_controller.h"
#include "game/ui/arena_ui_controller.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/end_level_ui_controller.h"
#include "game/ui/pop_up_window_controller.h"
#include "game/ui/rewarded_context.h"
#include "game/ui/rv_at_start_controller.h"
#include "game/ui/unlock_panel_controller.h"

// The compiler checks the member pointers but not the strings beside them, so a wrong string does
// not show up at build time.
RECOIL_COMPONENT(game::GUIManager, "GUIManager", t) {
    using G = game::GUIManager;
    t.Field("shopWeapons", &G::shopWeapons);
    t.Field("upgradesPanel", &G::upgradesPanel);
    t.Field("weaponUpgradesUiPrefab", &G::weaponUpgradesUiPrefab);
    t.Field("weaponShopUiPrefab", &G::weaponShopUiPrefab);
    t.Field("weaponShopNew", &G::weaponShopNew);
    t.Field("skinShopNew", &G::skinShopNew);
    t.Field("luckyWheel", &G::luckyWheel);
    t.Field("arenaUiPrefab", &G::arenaUiPrefab);
    t.Field("endLevelUIPrefab", &G::endLevelUIPrefab);
    t.Field("popUpWindowPrefab", &G::popUpWindowPrefab);
    t.Field("secondaryCanvas", &G::secondaryCanvas);
    t.Field("wheelBadge", &G::wheelBadge);
    t.Field("luckyWheelButton", &G::luckyWheelButton);
    t.Field("arenaButton", &G::arenaButton);
    t.Field("rvAtStart", &G::rvAtStart);
    t.Field("gunPanel", &G::gunPanel);
    t.Field("levelicons", &G::levelicons);
    t.Field("levelText", &G::levelText);
    t.Field("gunShopPanelButton", &G::gunShopPanelButton);
    t.Field("gunUpgradePanelButton", &G::gunUpgradePanelButton);
    t.Field("endLevelButton", &G::endLevelButton);
    t.Field("settingsButton", &G::settingsButton);
    t.Field("unlockPanel", &G::unlockPanel);
}
RECOIL_METHOD(game::GUIManager, OpenNewWeaponShop);
RECOIL_METHOD(game::GUIManager, OpenNewSkinShop);
RECOIL_METHOD(game::GUIManager, ShowLuckyWheel);
RECOIL_METHOD(game::GUIManager, OpenArenaUi);
RECOIL_METHOD(game::GUIManager, OpenWeaponUpgrades);
RECOIL_METHOD(game::GUIManager, OpenWeaponShop);
RECOIL_METHOD(game::GUIManager, SettingsButtonOnClick);
RECOIL_METHOD(game::GUIManager, RvAtStartOnClick);
RECOIL_METHOD(game::GUIManager, EndLevelButton);
RECOIL_METHOD(game::GUIManager, EnableGunPanel);
RECOIL_METHOD(game::GUIManager, DisableGunPanel);
RECOIL_METHOD(game::GUIManager, KillCollectibleSection);
RECOIL_METHOD(game::GUIManager, FloatingTextComplete);
RECOIL_METHOD(game::GUIManager, KillPopText);

namespace game {

namespace {

// Accepts null so that the result of FindOrWarn can be passed straight in; a missing child then
// gives a null component.
template <class T>
T* ComponentOf(engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// A missing child is logged and returned as null, so it costs one element and the rest of Awake
// still runs.
engine::SceneObject* FindOrWarn(engine::SceneObject& parent, std::string_view path) {
    engine::SceneObject* found = parent.Find(path);
    if (!found)
        engine::Log::Error("GUIManager: " + parent.name() + " has no child \"" + std::string(path) + "\"");
    return found;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- Set-up

void GUIManager::Awake() {
    // Registered first; OnDestroy takes the entry back.
    RootManager::uiManager = this;

    engine::SceneObject& self = object();
    pulseFx = ComponentOf<engine::UIImage>(FindOrWarn(self, "Pulse"));
    popupText = ComponentOf<engine::Label>(FindOrWarn(self, "PopUpText"));
    _levelsSectionUi = FindOrWarn(self, "SafeArea/LevelsSection");
    _controllerUi = FindOrWarn(self, "SafeArea/ControllerSection");
    _levelProgressSectionUi = FindOrWarn(self, "SafeArea/CurrentLevelProgress");
    _collectibleUi = FindOrWarn(self, "SafeArea/CollectibleSection");
    // The three parts are searched below the section, so without the section they stay unset and
    // only the section itself is logged as missing.
    if (_collectibleUi) {
        _collectibleUiBg = ComponentOf<engine::UIImage>(FindOrWarn(*_collectibleUi, "CollectibleBG"));
        _collectibleUiText = ComponentOf<engine::Label>(FindOrWarn(*_collectibleUi, "CollectibleText"));
        _collectibleUiIcon = ComponentOf<engine::UIImage>(FindOrWarn(*_collectibleUi, "CollectibleIcon"));
    }
    engine::Assets& assets = engine().Get<engine::Assets>();
    _levelCompletedSprite = assets.LoadSprite("Canvas/levelCompleted");
    _levelNextSprite = assets.LoadSprite("Canvas/levelNext");
    _levelCurrentSprite = assets.LoadSprite("Canvas/levelCurrent");
    if (engine::Camera* main = engine::Camera::Main()) _mainCamera = &main->object();
    canvas = GetComponent<engine::Canvas>();

    // The game draws at 720 pixels wide whatever the screen, with the height following its aspect.
    engine::Renderer& renderer = engine().Get<engine::Renderer>();
    renderer.SetVSync(false);
    renderer.SetTargetFrameRate(60);
    engine::Size2 screen = renderer.screenSize();
    engine::Size2 resolution = engine::RenderResolutionFor(screen.width, screen.height);
    renderer.SetResolution(resolution.width, resolution.height);
}

// LoadModules reads the gameplay and level managers through RootManager, so what gets loaded
// depends on their being registered by now. Without them the level counts as 1 and the name prompt
// is left out.
void GUIManager::Start() {
    LoadModules();
}

void GUIManager::OnDestroy() {
    // Clears the entry only if it still points here. If a newer manager has registered before this
    // one is destroyed, an unconditional reset would wipe out the newer one.
    if (RootManager::uiManager.get() == this) RootManager::uiManager = nullptr;
}

void GUIManager::LoadModule(const std::string& key, std::string_view path) {
    // A screen that is not in the tree must not keep the others from loading: it is logged, and the
    // operations that open it do nothing.
    try {
        // The right side of the assignment is evaluated first, so a load that throws leaves no
        // entry under the key. The openers search with find and hand OpenScreen a null template in
        // that case.
        UIModules[key] = ResourceLoader::LoadPrefab(path);
    } catch (const std::exception& e) {
        engine::Log::Error("GUIManager: the screen module \"" + key + "\" cannot be loaded: " + e.what());
    }
}

// Keeps templates for later, except the pointer arrow panel, which is copied under this object at
// once because it comes from the gameplay manager's prefab map and not from a module path.
void GUIManager::LoadModules() {
    LoadModule("PopUpBonus", "Prefabs/UI/PopUpBonus");
    if (GameplayManager* gm = RootManager::gameplayManager.get()) {
        auto panel = gm->prefabs.find("PointerArrowPanel");
        if (panel != gm->prefabs.end() && panel->second) engine::Instantiate(panel->second, &object());
    }
    LoadModule("SettingsUI", "Prefabs/UI/SettingsUI");
    // Loaded for the first level only, which includes the case of no level manager, as
    // CurrentLevel then answers 1.
    if (CurrentLevel() == 1) LoadModule("Tutorial", "Prefabs/UI/Tutorial");
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (gm && gm->GameSettings && gm->GameSettings->UsingPlayerNames)
        LoadModule("EnterPlayerName", "Prefabs/UI/EnterName");
}

// Falls back to 1, the lowest level the checks here use: the tutorial is loaded and an arena with
// a higher unlock level stays shut.
int GUIManager::CurrentLevel() const {
    if (LevelManager* lm = RootManager::levelManager.get()) return lm->currentLevel();
    return 1;
}

// ---- UI state

void GUIManager::SetUIState(UIState uiState, int collectedCoinAmount, float multiplierAmount,
                            const std::string& rewardedLoseText, const std::string& interstitialLoseText,
                            bool usingRewardSlider, bool usingFillObject, float fillPercentStart,
                            float fillPercentEnd, const AvailableWeapon* fillObject, int youBeatPercent,
                            bool overrideRetry, std::optional<int> rating) {
    // The level strip's intro runs: every request is dropped, not queued.
    if (_isTransition) return;
    // Every handled state returns from its own case, so leaving the switch means the state has no
    // screens and ends in the exception below. During the strip's intro even such a state is
    // dropped silently, because the transition check comes first.
    switch (uiState) {
        case UIState::MainMenu:
            if (AudioManager* audio = RootManager::audioManager.get()) audio->OnMainMenu();
            // Covers the way back from a finished level; with no end-level screen open it does
            // nothing.
            DestroyEndLevelScreen();
            MainMenuModules(true);
            InitLevelsSection();
            InitControlsSection();
            InitCollectibleSection();
            return;
        case UIState::InGame:
            MainMenuModules(false);
            KillLevelsSection();
            KillControlsSection();
            // This is what removes the lose screen after a revive, when RewardedAdCompleted asks
            // for InGame.
            DestroyEndLevelScreen();
            InitCollectibleSection();
            return;
        // The beaten percentage is fixed at 50 here, whatever the caller passed; overrideRetry is
        // the value that matters for a loss.
        case UIState::FailLevel:
            KillLevelProgressSection();
            BuildEndLevelScreen(EndScreen::Fail, collectedCoinAmount, multiplierAmount, rewardedLoseText,
                                interstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart,
                                fillPercentEnd, fillObject, 50, overrideRetry, rating);
            return;
        // Unlike a loss, a win sets up the collectible section before its screen is built.
        // overrideRetry is forced to false, since it concerns only the retry offer of a loss.
        case UIState::SuccessLevel:
            InitCollectibleSection();
            KillLevelProgressSection();
            BuildEndLevelScreen(EndScreen::Success, collectedCoinAmount, multiplierAmount, rewardedLoseText,
                                interstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart,
                                fillPercentEnd, fillObject, youBeatPercent, false, rating);
            return;
        default:
            break;
    }
    throw std::out_of_range("uiState: " + std::to_string(static_cast<int>(uiState)) +
                            " is not a state the screens can switch to");
}

void GUIManager::BuildEndLevelScreen(EndScreen screenType, int collectedCoinAmount, float multiplierAmount,
                                     const std::string& rewardedLoseText,
                                     const std::string& interstitialLoseText, bool usingRewardSlider,
                                     bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                                     const AvailableWeapon* fillObject, int youBeatPercent,
                                     bool overrideRetry, std::optional<int> rating) {
    // Recorded before the template checks, so the state says the level has ended even when no
    // screen could be built.
    guiActiveState = screenType == EndScreen::Fail ? UIState::FailLevel : UIState::SuccessLevel;
    if (!endLevelUIPrefab) {
        engine::Log::Error("GUIManager: no end-level screen template is set");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(endLevelUIPrefab, &object());
    endLevelUi = copy->GetComponentInChildren<EndLevelUIController>(true);
    // DestroyEndLevelScreen reaches the screen only through endLevelUi. A copy without the
    // controller could not be closed later, so it is destroyed right here.
    if (!endLevelUi) {
        engine::Log::Error("GUIManager: the end-level screen template has no EndLevelUIController");
        engine().Destroy(copy);
        return;
    }
    // fillObject may be null, as it is for every loss.
    endLevelUi->InitEndLevelUI(screenType, collectedCoinAmount, multiplierAmount, rewardedLoseText,
                               interstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart,
                               fillPercentEnd, fillObject, youBeatPercent, overrideRetry, rating);
}

// Destroys the object the controller sits on, so the controller has to be on the template's root
// for the whole screen to go. Calling it again is harmless, because the handle then yields null.
void GUIManager::DestroyEndLevelScreen() {
    // The handle is kept: a level-end call already scheduled reads it and finds the screen gone.
    if (EndLevelUIController* screen = endLevelUi.get()) engine().Destroy(&screen->object());
}

// Turns percent values into the bar's start and end fractions for a win. Progress 40 with a step
// of 20 runs from 0.4 to 0.6; progress 90 with the same step runs from 0.9 and stops at 1.
GUIManager::WinFill GUIManager::UnlockFillFor(int currentUnlockItemUid, int currentUnlockProgress,
                                              int unlockItemProgress) {
    WinFill fill;
    // A uid of -1 means that no weapon is being unlocked, the same marker WeaponFrom uses; the
    // default WinFill is returned.
    if (currentUnlockItemUid == -1) return fill;
    fill.hasItem = true;
    float step = static_cast<float>(unlockItemProgress) / 100.0f;
    fill.start = static_cast<float>(currentUnlockProgress) / 100.0f;
    // A full bar was claimed or declined on the last win: show this win's step again from below full.
    if (fill.start >= 1) fill.start -= step;
    // Capped at 1 because the step need not divide 100 evenly.
    fill.end = std::min(1.0f, fill.start + step);
    return fill;
}

// True when a loss may offer no revive. Modes other than Leveling never offer one; in Leveling a
// maximum of -1 means no limit. With a maximum of 2, one used revive still gives false and the
// second gives true; a maximum of 0 gives true from the start.
bool GUIManager::RetryOnly(GameMode mode, int maxReviveCount, int usedReviveCount) {
    if (mode != GameMode::Leveling) return true;
    if (maxReviveCount == -1) return false;
    return usedReviveCount >= maxReviveCount;
}

void GUIManager::HandleWinInterface(std::optional<int> ratingChange) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    int coins = gm ? gm->activeLevelCollectedCoins : 0;
    float multiplier = gm && gm->GameSettings ? gm->GameSettings->winBonusCoinMultiplier : 1;
    BestAdManager* ads = RootManager::adManager.get();
    WinFill fill;
    if (ads)
        fill = UnlockFillFor(ads->currentUnlockItemUid, ads->currentUnlockProgress, ads->unlockItemProgress);
    // hasItem can be true only if ads was set, which covers the dereference. The pointer leads
    // into shopWeapons and holds only while that list is unchanged.
    const AvailableWeapon* item = fill.hasItem ? WeaponFrom(ads->currentUnlockItemUid) : nullptr;
    int beaten = gm ? gm->GetBeatenPlayerPercentage() : 50;
    SetUIState(UIState::SuccessLevel, coins, multiplier, "REVIVE?", "RETRY", true, fill.hasItem, fill.start,
               fill.end, item, beaten, false, ratingChange);
}

void GUIManager::HandleLoseInterface(std::optional<int> ratingChange) {
    // Played before the state request, so the sound is heard even if SetUIState drops the request.
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("LevelFail", 1);
    GameplayManager* gm = RootManager::gameplayManager.get();
    LevelManager* lm = RootManager::levelManager.get();
    GameMode mode = lm ? lm->gameMode : GameMode::Leveling;
    BestAdManager* ads = RootManager::adManager.get();
    // Without an ad manager the used count is taken as 0, so the mode and the configured maximum
    // decide alone.
    bool overrideRetry =
        RetryOnly(mode, RemoteConfigsLoader::balance2Config.maxReviveCount, ads ? ads->usedReviveCount : 0);
    // A loss passes a factor of 1, a fixed bar from 0 to 0.2 and no weapon, so neither the win
    // bonus nor the real unlock progress reaches its screen.
    SetUIState(UIState::FailLevel, gm ? gm->activeLevelCollectedCoins : 0, 1, "REVIVE?", "RETRY", true, true,
               0, 0.2f, nullptr, 50, overrideRetry, ratingChange);
}

// ---- Level-end results

void GUIManager::RewardedAdCompleted(RewardedContext context, bool isWin, bool benefitAdded) {
    // Stays at the normal delay unless coins were multiplied.
    float delay = LEVEL_END_DELAY;
    if (context == RewardedContext::MultiplyCoin) {
        if (benefitAdded)
            if (EndLevelUIController* screen = endLevelUi.get()) screen->RunMultiplyCoinAnimation();
        // The count-up needs time to be seen; with nothing collected there is nothing to wait for.
        GameplayManager* gm = RootManager::gameplayManager.get();
        if (gm && gm->activeLevelCollectedCoins != 0) delay = LEVEL_END_DELAY_AFTER_MULTIPLY;
    }
    // Only a granted revive keeps the level alive. A revive without the benefit falls through and
    // finishes the level like the other contexts.
    if (context == RewardedContext::Revive && benefitAdded) {
        // The fighter is back: play goes on.
        SetUIState(UIState::InGame);
        return;
    }
    // Claiming the weapon is the one context that does not also raise the unlock progress.
    FinishLevelAfter(delay, isWin, context != RewardedContext::ClaimItem);
}

void GUIManager::InterstitialAdCompleted(bool isWin) {
    FinishLevelAfter(LEVEL_END_DELAY, isWin, true);
}

void GUIManager::FinishLevelAfter(float delay, bool isWin, bool shouldIncreaseUnlockProgress) {
    // The scheduler is the only road to the result: without it neither the level manager nor the
    // screen hears of the end.
    AnimationManager* anim = RootManager::animManager.get();
    if (!anim) return;
    // The call runs later and may outlive this manager, so it captures a handle that can be tested
    // and not a bare this.
    engine::Ref<GUIManager> self(this);
    anim->CallAfter(
        [self, isWin, shouldIncreaseUnlockProgress] {
            // Looked up when the call runs, not when it is scheduled. The result is reported first
            // and does not depend on the UI still being there; only then is the screen told to end
            // the level.
            if (LevelManager* lm = RootManager::levelManager.get()) {
                if (isWin)
                    lm->OnLevelSuccess(shouldIncreaseUnlockProgress);
                else
                    lm->OnLevelFail();
            }
            // The screen may have gone meanwhile (a scene change); then there is nothing to close.
            if (GUIManager* gui = self.get())
                if (EndLevelUIController* screen = gui->endLevelUi.get()) screen->EndCurrentLevel();
        },
        delay);
}

// ---- Modal screens

engine::SceneObject* GUIManager::OpenScreen(const TemplatePtr& screen, const char* what,
                                            engine::SceneObject* parent) {
    // Null covers both an unset template field and a module that failed to load. The callers with
    // a root handle return on null before they change anything, so the main canvas stays on when
    // nothing opens.
    if (!screen) {
        engine::Log::Error(std::string("GUIManager: the ") + what + " has no template; it does not open");
        return nullptr;
    }
    // Full-size screens pass no parent, which keeps them out of the main canvas they are about to
    // switch off. Smaller windows pass a parent and are drawn within it.
    return parent ? engine::Instantiate(screen, parent) : engine::InstantiateIn(engine(), *screen);
}

void GUIManager::SetMainCanvasEnabled(bool enabled) {
    // Switches the canvas component, not the object, so this manager stays active while a
    // full-size screen is up.
    if (canvas) canvas->SetEnabled(enabled);
}

// Openers pass 1 and closers 0.75, so closing sounds lower than opening.
void GUIManager::PlayButtonSound(float pitch) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("Button", pitch);
}

void GUIManager::OpenNewWeaponShop() {
    // The root handle is the open flag, so a second tap does not stack another shop. The menu
    // handle is not used for this, as it is null if the template lacks the menu component.
    if (weaponShopRoot_) return;
    engine::SceneObject* copy = OpenScreen(weaponShopNew, "weapon shop", nullptr);
    if (!copy) return;
    weaponShopRoot_ = copy;
    activeWeaponShop = copy->GetComponentInChildren<NewShopMenu>(true);
    // Comes after the copy is known to exist; done earlier, a missing template would leave the
    // player with no canvas at all.
    SetMainCanvasEnabled(false);
    PlayButtonSound(1);
}

void GUIManager::CloseWeaponShop() {
    if (!weaponShopRoot_) return;
    HideUnlockPanel(true);
    PlayButtonSound(0.75f);
    // Destroyed before the handle is cleared, since the handle is the only way to the copy.
    // Clearing it by hand lets the shop be opened again without relying on when the destruction
    // takes effect.
    engine().Destroy(weaponShopRoot_.get());
    weaponShopRoot_ = nullptr;
    activeWeaponShop = nullptr;
    SetMainCanvasEnabled(true);
}

void GUIManager::OpenNewSkinShop() {
    if (skinShopRoot_) return;
    engine::SceneObject* copy = OpenScreen(skinShopNew, "skin shop", nullptr);
    if (!copy) return;
    skinShopRoot_ = copy;
    activeSkinShop = copy->GetComponentInChildren<NewSkinShopMenu>(true);
    SetMainCanvasEnabled(false);
    PlayButtonSound(1);
}

void GUIManager::CloseNewSkinShop() {
    if (!skinShopRoot_) return;
    PlayButtonSound(0.75f);
    engine().Destroy(skinShopRoot_.get());
    skinShopRoot_ = nullptr;
    activeSkinShop = nullptr;
    SetMainCanvasEnabled(true);
}

void GUIManager::OpenArenaUi() {
    if (arenaUiRoot_) return;
    // Runs before the level check, so the unlock pop-up goes away even when the lobby refuses to
    // open.
    HideUnlockPanel(false);
    // With an unlock level of 5, level 4 only alerts and level 5 opens the lobby. Without a
    // gameplay manager there is no limit to compare with and the lobby opens.
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Below the unlock level the lobby stays shut; the arena button shows why.
    if (gm && CurrentLevel() < gm->arenaUnlockLevel) {
        if (ArenaButtonController* button = arenaButton.get()) button->Alert();
        return;
    }
    engine::SceneObject* copy = OpenScreen(arenaUiPrefab, "arena lobby", nullptr);
    if (!copy) return;
    arenaUiRoot_ = copy;
    activeArenaUi = copy->GetComponentInChildren<ArenaUiController>(true);
    SetMainCanvasEnabled(false);
    PlayButtonSound(1);
}

void GUIManager::CloseArenaUi() {
    if (!arenaUiRoot_) return;
    PlayButtonSound(0.75f);
    engine().Destroy(arenaUiRoot_.get());
    arenaUiRoot_ = nullptr;
    activeArenaUi = nullptr;
    SetMainCanvasEnabled(true);
}

void GUIManager::ShowLuckyWheel() {
    if (luckyWheelRoot_) return;
    engine::SceneObject* copy = OpenScreen(luckyWheel, "prize wheel", nullptr);
    if (!copy) return;
    luckyWheelRoot_ = copy;
    activeLuckyWheel = copy->GetComponentInChildren<FortuneWheel::WheelController>(true);
    SetMainCanvasEnabled(false);
    // The menu music stops only once the wheel has really been created.
    if (AudioManager* audio = RootManager::audioManager.get()) audio->StopMusic("", 0.65f);
    PlayButtonSound(1);
}

void GUIManager::CloseLuckyWheel() {
    if (!luckyWheelRoot_) return;
    if (AudioManager* audio = RootManager::audioManager.get()) {
        audio->StopMusic("", 0.65f);
        // The same call SetUIState makes for the main menu, needed here because closing the wheel
        // does not go through SetUIState. It follows StopMusic so that the stop does not hit the
        // menu's own music.
        audio->OnMainMenu();
    }
    PlayButtonSound(0.75f);
    engine().Destroy(luckyWheelRoot_.get());
    luckyWheelRoot_ = nullptr;
    activeLuckyWheel = nullptr;
    SetMainCanvasEnabled(true);
}

void GUIManager::PopUpBonus() {
    if (bonusPopupRoot_) return;
    auto module = UIModules.find("PopUpBonus");
    engine::SceneObject* copy =
        OpenScreen(module != UIModules.end() ? module->second : nullptr, "bonus pop-up", nullptr);
    if (!copy) return;
    bonusPopupRoot_ = copy;
    SetMainCanvasEnabled(false);
    // The fighter waits in the air while the player decides.
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Reached only when the pop-up exists. Freezing the body earlier could leave it frozen with no
    // pop-up whose closing would release it.
    if (gm && gm->player.rigidBody) gm->player.rigidBody->SetKinematic(true);
}

void GUIManager::ClosePopUpBonus() {
    if (!bonusPopupRoot_) return;
    GameplayManager* gm = RootManager::gameplayManager.get();
    // The counterpart of PopUpBonus: the body is set back to non-kinematic without regard to what
    // it was before.
    if (gm && gm->player.rigidBody) gm->player.rigidBody->SetKinematic(false);
    engine().Destroy(bonusPopupRoot_.get());
    bonusPopupRoot_ = nullptr;
    SetMainCanvasEnabled(true);
}

// The copy is a child of this object, so the main canvas has to stay on, and no root handle is
// kept for it. The same goes for the upgrades window and the weapon list below.
void GUIManager::SettingsButtonOnClick() {
    PlayButtonSound(1);
    auto module = UIModules.find("SettingsUI");
    OpenScreen(module != UIModules.end() ? module->second : nullptr, "settings screen", &object());
}

void GUIManager::PopUpWindow(const std::string& title, const std::string& text, const std::string&,
                             bool showButton) {
    // The secondary canvas is preferred because the main one may be switched off by a full-size
    // screen, which would hide a message placed under it.
    engine::SceneObject* parent = secondaryCanvas ? &secondaryCanvas->object() : &object();
    engine::SceneObject* window = OpenScreen(popUpWindowPrefab, "message window", parent);
    if (!window) return;
    auto* controller = window->GetComponentInChildren<PopUpWindowController>(true);
    if (!controller) {
        engine::Log::Error("GUIManager: the message window template has no PopUpWindowController");
        return;
    }
    // Every message window's button reads the same word, whatever the caller asked for.
    controller->SetContext(title, text, engine::Localization::Get().Text("done_button_text"), showButton);
}

void GUIManager::OpenWeaponUpgrades() {
    HideUnlockPanel(false);
    PlayButtonSound(1);
    OpenScreen(weaponUpgradesUiPrefab, "upgrades window", &object());
}

void GUIManager::OpenWeaponShop() {
    HideUnlockPanel(true);
    PlayButtonSound(1);
    OpenScreen(weaponShopUiPrefab, "weapon list", &object());
}

// Does nothing unless the pop-up is showing. The flag picks which of the two arrows is switched
// off along with the panel: true for the shop's, false for the upgrades'.
void GUIManager::HideUnlockPanel(bool shopArrow) {
    UnlockPanelController* panel = unlockPanel.get();
    if (!panel || !panel->isShowing()) return;
    const engine::Ref<engine::UIImage>& arrow = shopArrow ? panel->arrowForShop : panel->arrowForUpgrades;
    if (arrow) arrow->object().SetActive(false);
    panel->object().SetActive(false);
}

// ---- Feature unlocks

void GUIManager::UnlockFeature(GameFeature feature) {
    UnlockPanelController* panel = unlockPanel.get();
    if (!panel) return;
    const char* key = nullptr;
    int emoji = 0;
    // The menu object to be raised above the pop-up; it stays empty for the arena if there is no
    // arena button, and then only the pop-up is moved.
    engine::Ref<engine::SceneObject> entry;
    switch (feature) {
        case GameFeature::WeaponUpgrades:
            key = "unlocked_gun_upgrades", emoji = 0, entry = upgradesPanel;
            break;
        case GameFeature::WeaponShop:
            key = "unlocked_shops", emoji = 1, entry = gunShopPanelButton;
            break;
        case GameFeature::Arena:
            key = "unlocked_arena", emoji = 1;
            if (arenaButton) entry = &arenaButton->object();
            break;
        // Other features have no pop-up; returning here keeps the panel from being switched on
        // without a text.
        default:
            return;
    }
    panel->object().SetActive(true);
    panel->InitPanel(engine::Localization::Get().Text(key), feature, emoji);

    AnimationManager* scheduler = RootManager::animManager.get();
    if (!scheduler) return;
    // The manager, the pop-up and the entry can each be destroyed during the 0.1 second wait, so
    // all three are captured as handles and tested when the call runs.
    engine::Ref<GUIManager> self(this);
    engine::Ref<engine::SceneObject> popUp(&panel->object());
    scheduler->CallAfter(
        [self, popUp, entry] {
            if (!self) return;
            // Last among its siblings draws on top: the entry comes out above the pop-up's dark background.
            // An entry inside a group of the menu brings its group, the pop-up's sibling, along.
            if (popUp) popUp->transform().SetAsLastSibling();
            // Climbs until the object shares the pop-up's parent, because sibling order counts
            // only under one parent. For a button in a group beside the pop-up, the climb stops at
            // the group. If no such ancestor exists it stops at the topmost object. The pop-up was
            // moved last just before, so what is raised here lands above it.
            engine::SceneObject* front = entry.get();
            while (front && popUp && front->parent() && front->parent() != popUp->parent())
                front = front->parent();
            if (front) front->transform().SetAsLastSibling();
        },
        0.1f);
}

// Puts a feature's menu entry in place without any pop-up, in contrast to UnlockFeature.
void GUIManager::InitFeature(GameFeature feature) {
    UnlockPanelController* panel = unlockPanel.get();
    switch (feature) {
        case GameFeature::WeaponUpgrades:
            SetActive(upgradesPanel, true);
            UpdateUpgradesButtons();
            break;
        case GameFeature::WeaponShop:
            if (panel && panel->arrowForShop) panel->arrowForShop->object().SetActive(false);
            SetActive(gunShopPanelButton, true);
            break;
        // Nothing is switched on for the arena here; only the shop arrow is cleared.
        case GameFeature::Arena:
            if (panel && panel->arrowForShop) panel->arrowForShop->object().SetActive(false);
            break;
        default:
            break;
    }
}

// ---- Forwarding and small operations

const AvailableWeapon* GUIManager::WeaponFrom(int uid) const {
    // Rows are searched in order, so the first one wins if a uid occurs twice. The result points
    // into shopWeapons and must not be kept across a change of that list; an unknown uid gives
    // null.
    if (uid == -1) return nullptr;
    for (const AvailableWeapon& row : shopWeapons) {
        if (row.uid == uid) return &row;
    }
    return nullptr;
}

// The older skin grid, when one is open, follows the catalogue's changes.
void GUIManager::UpdateShop() {
    // Reopening the tab that is already active rebuilds the view without moving the player to
    // another tab. With no grid open nothing happens.
    ShopManager* shop = RootManager::shopManager.get();
    if (ShopUIController* window = shop ? shop->activeUiController.get() : nullptr)
        window->OpenShop(window->activeTab, true);
}

void GUIManager::UpdateSingleShopCell(const ShopItem& item) {
    ShopManager* shop = RootManager::shopManager.get();
    if (ShopUIController* window = shop ? shop->activeUiController.get() : nullptr) window->UpdateCell(item);
}

void GUIManager::TriggerShopCellNegativity(const ShopItem& item) {
    ShopManager* shop = RootManager::shopManager.get();
    if (ShopUIController* window = shop ? shop->activeUiController.get() : nullptr)
        window->TriggerCellNegativity(item);
}

// Looks on the panel itself before its children, so the controller may sit at either place in the
// template.
WeaponUpgradesController* GUIManager::upgradesController() const {
    if (!upgradesPanel) return nullptr;
    auto* panel = upgradesPanel->GetComponent<WeaponUpgradesController>();
    return panel ? panel : upgradesPanel->GetComponentInChildren<WeaponUpgradesController>(true);
}

void GUIManager::UpdateUpgradesButtons() {
    if (WeaponUpgradesController* panel = upgradesController()) panel->UpdateUpgradeButtons();
}

void GUIManager::CompleteUpgrade(UpgradeType upgradeType) {
    if (WeaponUpgradesController* panel = upgradesController()) panel->UpgradeCompleted(upgradeType, true);
}

void GUIManager::ShowRvAtStart(WeaponType type) {
    if (!rvAtStart) return;
    // SetForGun decides the visibility, so the offer is hidden again when it answers false for the
    // weapon type.
    rvAtStart->object().SetActive(rvAtStart->SetForGun(type));
}

void GUIManager::RvAtStartOnClick() {
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::UseWeapon, false);
}

// An offset of exactly 0 stands for no banner and gives the resting heights 35 and 60. An offset
// of 100 gives 75 for the gun panel and 90 for the upgrades panel.
void GUIManager::UpdateBannerOffsets(float scaledOffset) {
    bool noBanner = scaledOffset == 0;
    float gunY = noBanner ? 35 : scaledOffset - 25;
    float upgradesY = noBanner ? 60 : scaledOffset - 10;
    // Moves the panel's first child, so the order of children in the template matters; the panel
    // itself stays put. An empty panel is skipped before GetChild(0) is reached.
    auto moveFirstChild = [](const engine::Ref<engine::SceneObject>& panel, float y) {
        if (!panel || panel->transform().childCount() == 0) return;
        engine::SceneObject& child = panel->transform().GetChild(0)->object();
        // UI elements are placed by their anchored position, plain objects by their local
        // position; in both cases only y changes.
        if (auto* rect = child.GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y = y;
        } else {
            engine::Vec3 p = child.transform().localPosition();
            child.transform().SetLocalPosition({p.x, y, p.z});
        }
    };
    moveFirstChild(gunPanel, gunY);
    moveFirstChild(upgradesPanel, upgradesY);
}

void GUIManager::SetPlayer(engine::SceneObject* player) {
    _playerTransform = player;
}

// Writes both states directly: no screen is built or destroyed, and it takes effect even during
// the transition in which SetUIState drops requests.
void GUIManager::UIStateOverride(UIState uistate, GameState gamestate) {
    if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->gameState = gamestate;
    guiActiveState = uistate;
}

void GUIManager::SetPlayerName(const std::string& name) {
    if (!enterPlayerName) return;
    if (auto* input = enterPlayerName->GetComponentInChildren<engine::InputField>(true)) input->text = name;
}

void GUIManager::EndLevelButton() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Ignored outside running play, so a reset cannot kill the fighter in a menu or after the
    // level has already ended.
    if (!gm || gm->gameState != GameState::InGame) return;
    gm->FloatingText(engine::Localization::Get().Text("resetting_level_text"), std::nullopt, 3, 1, 0, 0);
    // The normal fail road follows the death.
    if (CharMovement* movement = gm->player.movement.get()) movement->Die(DeathType::Reset);
}

// Hides or shows the panel as a whole; UpdateBannerOffsets moves its child whether or not the
// panel is active.
void GUIManager::EnableGunPanel() {
    SetActive(gunPanel, true);
}

void GUIManager::DisableGunPanel() {
    SetActive(gunPanel, false);
}

}  // namespace game
