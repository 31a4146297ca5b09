#pragma once
// FortuneWheel::WheelController: the daily prize wheel. Eight sectors of coins, upgrade levels, skins and
// weapons; a free spin and spins paid for with a rewarded video, counted per day by the save store. A spin
// draws the kind of prize, turns the wheel five to seven times round onto the first sector of that kind in
// 5 s, shows the prize in a pop-up, and claiming it grants the prize and builds a new wheel. The screen
// manager opens it (GUIManager::ShowLuckyWheel) and keeps it as activeLuckyWheel until it closes.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class SceneObject;
class Template;
class UIImage;
struct Sprite;
}  // namespace engine

namespace game::FortuneWheel {

class PieceObject;

class WheelController : public engine::Component {
public:
    // One prize of the wheel.
    struct PieceFeatures {
        std::shared_ptr<const engine::Sprite> rewardIcon;
        std::string rewardName;
        int rewardAmount = 1;  // coins for money, 1 for every other kind
        float rewardChance = 0;
        std::string rewardType;  // "money", "upgrade", "skin" or "weapon"
        std::string
            rewardItemType;  // "money", or the member name of the UpgradeType, WeaponSkin or WeaponType
    };

    static constexpr int SECTOR_COUNT = 8;

    // The first live wheel; the sectors and the pointer reach the screen through it.
    static engine::Ref<WheelController> ins;
    // The local hour now (0..23), for the come-back time; tests set it. Empty: the clock.
    static std::function<int()> localHour;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Bound in the scene
    void SpinWheelPaidOnClick();
    void SpinWheelRewardedOnClick();
    void ClaimReward();
    void Close();
    void CallRewardedAd() {}

    // One spin, free or paid for with a video. Ignored while a spin runs.
    void TurnWheel(bool isFree);

    // ---- The steps, public for the screen's tests
    void ResetWheel();
    void UpdateSpinsLeftText();
    void UpdateButtons(bool forcedDisable);
    void UpdateCoinText();
    // Fills the prize pool for the next wheel when it is empty (8 prizes, shuffled).
    void AddRewardsToPoolIfNecessary();
    void CreateWheel();
    // The kind a draw r (0..1) gives: weapon, skin, upgrade or money bands.
    std::string KindForDraw(float r) const;
    // The winning sector of a draw: the first sector of the drawn kind (the first money sector when the
    // wheel holds none of that kind).
    int GetWinnerIndex(float r) const;
    // The sector whose rest angle an angle is; -1 (logged) for an angle that is none.
    static int SectorForAngle(float angle);
    void GiveAwardByAngle();

    // ---- Fixed values
    std::array<float, SECTOR_COUNT> sectorsAngles{-90, -135, -180, -225, -270, -315, -360, -45};
    std::array<int, SECTOR_COUNT> moneyRewards{1000, 1000, 5000, 5000, 7500, 7500, 10000, 15000};
    float maxLerpRotationTime = 5;
    float moneyChance = 0.18f, upgradeChance = 0.15f, skinChance = 0.06f, weaponChance = 0.04f;
    int moneyRewardCount = 3, upgradeRewardCount = 2, skinRewardCount = 2, weaponRewardCount = 1;

    // ---- Scene content
    engine::Ref<engine::SceneObject> moneySpawn;
    engine::Ref<engine::SceneObject> scaler;  // what shrinks away during a spin
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> coinObject;  // copied for the coin burst, and where it flies
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> spinToWinText;
    engine::Ref<engine::Button> paidSpinButton;  // the free spin
    engine::Ref<engine::Button> rewardedSpinButton;
    engine::Ref<engine::Label> paidButtonText;
    engine::Ref<engine::Label> rewardedButtonText;
    engine::Ref<engine::UIImage> paidButtonIcon;
    engine::Ref<engine::UIImage> rewardedButtonIcon;
    engine::Ref<engine::Label> spinsLeftText;
    engine::Ref<engine::Label> spinsLeftTextRewarded;
    engine::Ref<engine::Label> refreshAfterFreeText;
    engine::Ref<engine::Label> refreshAfterRewardedText;
    engine::Ref<engine::SceneObject> badgeIconFree;
    engine::Ref<engine::SceneObject> badgeIconRewarded;
    engine::Ref<engine::SceneObject> wheelParent;  // the turning wheel
    std::shared_ptr<const engine::Template> piecePrefab;
    std::vector<std::shared_ptr<const engine::Sprite>> CustomBackgrounds;  // one per sector
    engine::Ref<engine::SceneObject> popupPanel;
    engine::Ref<engine::UIImage> rewardImageHeader;
    engine::Ref<engine::Label> rewardTextHeader;
    engine::Ref<engine::UIImage> rewardImagePopup;
    engine::Ref<engine::Label> rewardTextPopup;
    engine::Ref<engine::ParticleSystem> confetiEffect;
    std::shared_ptr<const engine::Sprite> moneyIcon;
    std::shared_ptr<const engine::Sprite> upgradeDamageIcon;
    std::shared_ptr<const engine::Sprite> upgradeAmmoIcon;
    std::shared_ptr<const engine::Sprite> upgradeReloadIcon;
    std::shared_ptr<const engine::Sprite> upgradeHealthIcon;

    // ---- Run time
    float startAngle = 0;
    float finalAngle = 0;
    float currentLerpRotationTime = 0;
    int rewardIndex = 0;
    int randomChange = 0;  // the easing of the current spin
    bool isStarted = false;
    std::vector<PieceFeatures> prizePool;
    std::vector<PieceFeatures> piecesOfWheel;  // by sector index
    std::vector<engine::Ref<PieceObject>> wheelPies;
    float wheelInitialAngle = 0;

private:
    engine::Routine SpinRoutine();
    engine::Routine RewardPopup();
    PieceFeatures MoneyPrize(std::vector<int>& values) const;
    int HourNow() const;
};

}  // namespace game::FortuneWheel
