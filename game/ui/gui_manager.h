#pragma once
// GUIManager: the screen manager of the game scene, on the main canvas. It stores itself in
// RootManager::uiManager when it is created and owns everything drawn in screen space: it switches the UI
// state on request of the play state, the end-level screen and the arena lobby, builds and destroys the
// end-level screen, opens and closes the modal screens (with the main canvas off while a full-screen one
// is open), turns the outcome of a level-end video or interstitial into the level-end bookkeeping, and
// runs the menu sections and HUD effects (level strip, tap-to-start hint, coin counter, pop text, flash).
//
// The state machine and the screens are in gui_manager.cpp, the menu sections and HUD effects in
// gui_menu_sections.cpp.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/combat/available_weapon.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/records/shop_item.h"
#include "game/play/play_enums.h"
#include "game/ui/ui_enums.h"

namespace engine {
class Canvas;
class Label;
class SceneObject;
class Template;
class Transform;
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class ArenaButtonController;
class ArenaUiController;
class EndLevelUIController;
class RvAtStartController;
class UnlockPanelController;
class WeaponUpgradesController;
class NewShopMenu;
class NewSkinShopMenu;
namespace FortuneWheel {
class WheelController;
}
enum class RewardedContext : std::int32_t;

class GUIManager : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    // ---- Menu and HUD tuning
    static constexpr int LevelCount = 5;  // slots of the level strip; every fifth level is a boss level
    static constexpr float LevelsAnimDuration = 0.25f;
    static constexpr float ControlSectionFadeInDuration = 0.5f;
    static constexpr float AddCollectibleAnimDuration = 1.25f;
    static constexpr float UiNotSpecificAnimDuration = 0.5f;
    static constexpr const char* SuccessTexts[] = {"Great!", "Awesome!", "Perfect!", "Success!"};
    // The level-end bookkeeping waits this long after the screen's choice (game time); longer after a
    // coin-multiplying video, so its count-up can be seen.
    static constexpr float LEVEL_END_DELAY = 0.2f;
    static constexpr float LEVEL_END_DELAY_AFTER_MULTIPLY = 1.8f;
    // Banner height the screens leave room for, in canvas units, whatever the SDK reports.
    static constexpr float BANNER_OFFSET = 155;

    // ---- Engine callbacks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- UI state
    // MainMenu, InGame, FailLevel or SuccessLevel; the other arguments are the end-level screen's data.
    // Dropped while the level strip's intro runs. Any other state throws std::out_of_range naming
    // "uiState".
    void SetUIState(UIState uiState, int collectedCoinAmount = 1, float multiplierAmount = 1,
                    const std::string& rewardedLoseText = "REVIVE?",
                    const std::string& interstitialLoseText = "RETRY", bool usingRewardSlider = true,
                    bool usingFillObject = true, float fillPercentStart = 0, float fillPercentEnd = 0.2f,
                    const AvailableWeapon* fillObject = nullptr, int youBeatPercent = 50,
                    bool overrideRetry = false, std::optional<int> rating = std::nullopt);
    // The success screen of a won level (ratingChange: an arena match's, already applied).
    void HandleWinInterface(std::optional<int> ratingChange = std::nullopt);
    // The fail screen after a death.
    void HandleLoseInterface(std::optional<int> ratingChange = std::nullopt);
    // The start and end of the unlock fill a success screen shows.
    struct WinFill {
        bool hasItem = false;
        float start = 0, end = 0;
    };
    static WinFill UnlockFillFor(int currentUnlockItemUid, int currentUnlockProgress, int unlockItemProgress);
    // Whether the fail screen offers only a retry.
    static bool RetryOnly(GameMode mode, int maxReviveCount, int usedReviveCount);

    // ---- Feature unlocks
    // Announces a feature that unlocks on this level, with its menu entry brought above the pop-up.
    void UnlockFeature(GameFeature feature);
    // Shows a feature's menu entry on a level at or past its unlock level, without an announcement.
    void InitFeature(GameFeature feature);

    // ---- Level-end results (from the ads rules)
    void RewardedAdCompleted(RewardedContext context, bool isWin, bool benefitAdded);
    void InterstitialAdCompleted(bool isWin);

    // ---- Modal screens. An opener does nothing while its screen is open (or has no template), a closer
    // nothing while none is.
    void OpenNewWeaponShop();
    void CloseWeaponShop();
    void OpenNewSkinShop();
    void CloseNewSkinShop();
    void OpenArenaUi();
    void CloseArenaUi();
    void ShowLuckyWheel();
    void CloseLuckyWheel();
    void PopUpBonus();
    void ClosePopUpBonus();
    void SettingsButtonOnClick();
    void PopUpWindow(const std::string& title, const std::string& text, const std::string& buttonText,
                     bool showButton);
    void OpenWeaponUpgrades();
    void OpenWeaponShop();
    bool isWeaponShopOpen() const { return static_cast<bool>(weaponShopRoot_); }
    bool isSkinShopOpen() const { return static_cast<bool>(skinShopRoot_); }
    bool isArenaUiOpen() const { return static_cast<bool>(arenaUiRoot_); }
    bool isLuckyWheelOpen() const { return static_cast<bool>(luckyWheelRoot_); }
    bool isBonusPopupOpen() const { return static_cast<bool>(bonusPopupRoot_); }

    // ---- Forwarding and small operations
    // The first catalogue row with this uid; null for -1 and for a uid no row has.
    const AvailableWeapon* WeaponFrom(int uid) const;
    void UpdateShop();
    void UpdateSingleShopCell(const ShopItem& item);
    void TriggerShopCellNegativity(const ShopItem& item);
    void UpdateUpgradesButtons();
    void CompleteUpgrade(UpgradeType upgradeType);
    // The upgrades panel's controller (on upgradesPanel or below it); null without one.
    WeaponUpgradesController* upgradesController() const;
    void ShowRvAtStart(WeaponType type);
    void RvAtStartOnClick();
    // Moves the first children of the gun panel and the upgrades panel clear of a banner.
    void UpdateBannerOffsets(float scaledOffset);
    void SetPlayer(engine::SceneObject* player);
    void UIStateOverride(UIState uistate, GameState gamestate);
    void SetPlayerName(const std::string& name);
    // Gives the level up (in play only): the fighter dies and the fail road follows.
    void EndLevelButton();
    void EnableGunPanel();
    void DisableGunPanel();

    // ---- Menu sections (called by the UI states)
    void MainMenuModules(bool init);
    void InitLevelsSection();
    void KillLevelsSection();
    void InitControlsSection(const std::string& text = {});
    void KillControlsSection();
    void InitCollectibleSection();
    void KillCollectibleSection();
    void KillLevelProgressSection();

    // ---- HUD effects
    // Shows `amount` on the coin counter (while it shows), ending a count-up in progress.
    void UpdateCoinText(int amount);
    // Flying coin icons from a screen point (or the player) to the counter, with a count-up.
    void AddCollectibleToUI(int amountToAdd, float iconSpreadFactor, float animSpeedMultiplier,
                            bool textActive, bool centerPlayer, engine::Vec3 fromPosition,
                            int floatingIconAmount, bool skipFirstStep, bool amountOverride,
                            const std::string& overrideText);
    // The big text in the middle; none: a random success word. textColor is "#RRGGBB".
    void PopText(std::optional<std::string> popText = std::nullopt, bool repeatAnim = false,
                 const std::string& textColor = "#FFFFFF");
    void KillPopText();
    // A full-screen flash of `color` up to `intensity` and back, on real time.
    void Pulse(engine::Color color, float intensity, float duration);
    void FloatingTextComplete();
    // The coin counter's number as shown (0 when it reads as none).
    int shownCoinCount() const;

    // ---- Scene content
    std::vector<AvailableWeapon> shopWeapons;  // the weapon catalogue
    engine::Ref<engine::SceneObject> upgradesPanel;
    TemplatePtr weaponUpgradesUiPrefab;
    TemplatePtr weaponShopUiPrefab;
    TemplatePtr weaponShopNew;
    TemplatePtr skinShopNew;
    TemplatePtr luckyWheel;
    TemplatePtr arenaUiPrefab;
    TemplatePtr endLevelUIPrefab;
    TemplatePtr popUpWindowPrefab;
    engine::Ref<engine::Canvas> secondaryCanvas;
    engine::Ref<engine::SceneObject> wheelBadge;
    engine::Ref<engine::SceneObject> luckyWheelButton;
    engine::Ref<ArenaButtonController> arenaButton;
    engine::Ref<RvAtStartController> rvAtStart;  // the weapon offered for a video at a level's start
    engine::Ref<engine::SceneObject> gunPanel;   // the in-game ammunition panel
    std::vector<engine::Ref<engine::SceneObject>> levelicons;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::SceneObject> gunShopPanelButton;
    engine::Ref<engine::SceneObject> gunUpgradePanelButton;
    engine::Ref<engine::SceneObject> endLevelButton;
    engine::Ref<engine::SceneObject> settingsButton;
    engine::Ref<UnlockPanelController> unlockPanel;  // the "feature unlocked" pop-up

    // ---- Found at creation
    engine::Ref<engine::UIImage> pulseFx;
    engine::Ref<engine::Label> popupText;
    engine::Ref<engine::SceneObject> _levelsSectionUi;
    engine::Ref<engine::SceneObject> _controllerUi;
    engine::Ref<engine::SceneObject> _levelProgressSectionUi;
    engine::Ref<engine::SceneObject> _collectibleUi;
    engine::Ref<engine::UIImage> _collectibleUiBg;
    engine::Ref<engine::Label> _collectibleUiText;
    engine::Ref<engine::UIImage> _collectibleUiIcon;
    std::shared_ptr<const engine::Sprite> _levelCompletedSprite;
    std::shared_ptr<const engine::Sprite> _levelNextSprite;
    std::shared_ptr<const engine::Sprite> _levelCurrentSprite;
    engine::Ref<engine::SceneObject> _mainCamera;
    engine::Ref<engine::Canvas> canvas;

    // ---- Run-time state
    UIState guiActiveState = UIState::Preload;
    bool _isTransition = false;
    std::map<std::string, TemplatePtr, std::less<>> UIModules;
    engine::Ref<EndLevelUIController> endLevelUi;
    // The open modal screen of each kind (none while closed).
    engine::Ref<NewShopMenu> activeWeaponShop;
    engine::Ref<ArenaUiController> activeArenaUi;  // the open arena lobby
    engine::Ref<NewSkinShopMenu> activeSkinShop;
    engine::Ref<FortuneWheel::WheelController> activeLuckyWheel;
    float extraMultiplierAmount = 0;
    engine::Ref<engine::SceneObject> _playerTransform;  // the player's object: where flying coins start
    engine::Ref<engine::SceneObject> enterPlayerName;
    bool _popTextOnGoing = false;
    float _popTextDuration = 2;
    bool _floatingTextOnGoing = false;

private:
    void LoadModules();
    void LoadModule(const std::string& key, std::string_view path);
    void BuildEndLevelScreen(EndScreen screenType, int collectedCoinAmount, float multiplierAmount,
                             const std::string& rewardedLoseText, const std::string& interstitialLoseText,
                             bool usingRewardSlider, bool usingFillObject, float fillPercentStart,
                             float fillPercentEnd, const AvailableWeapon* fillObject, int youBeatPercent,
                             bool overrideRetry, std::optional<int> rating);
    void DestroyEndLevelScreen();
    // The level's success or fail bookkeeping after `delay` of game time, then the level is closed.
    void FinishLevelAfter(float delay, bool isWin, bool shouldIncreaseUnlockProgress);
    // A copy of a modal screen's template at the scene root (or under `parent`); null, logged, when the
    // template is missing.
    engine::SceneObject* OpenScreen(const TemplatePtr& screen, const char* what, engine::SceneObject* parent);
    void SetMainCanvasEnabled(bool enabled);
    void PlayButtonSound(float pitch);
    void PunchCounter();
    // Hides the unlock pop-up, and the arrow of its that points at the screen being opened, when it shows.
    void HideUnlockPanel(bool shopArrow);
    int CurrentLevel() const;

    engine::TweenHandle _fingerSeq;
    // Roots of the open modal screens (the copy is destroyed whole on close).
    engine::Ref<engine::SceneObject> weaponShopRoot_;
    engine::Ref<engine::SceneObject> skinShopRoot_;
    engine::Ref<engine::SceneObject> arenaUiRoot_;
    engine::Ref<engine::SceneObject> luckyWheelRoot_;
    engine::Ref<engine::SceneObject> bonusPopupRoot_;
};

}  // namespace game
