#pragma once
// EndLevelUIController: the screen shown when a level or an arena match ends, on the root of the
// end-level template. A win offers a rewarded video that multiplies the level's coins by the factor of
// the zone a swinging arrow points at, or, when the weapon the progress bar unlocks is full, a video that
// claims it; a loss offers a video that revives, or only a retry. The smaller no-thanks button goes on
// through the end-of-level interstitial. After an arena match the rating change is shown. The screen
// manager makes a fresh copy for every level end and destroys it when the UI returns to the main menu.
//
// Everything animates on game time, which is not slowed at a level's end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/combat/available_weapon.h"
#include "game/ui/ui_enums.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine

namespace game {

class EndLevelUIController : public engine::Component {
public:
    // The reward slider's zones, in the order they are judged (a later match wins).
    enum class Zone { Red = 0, Yellow = 1, Green = 2 };
    // The zone of an elapsed sweep fraction: red [0, .25] and [.75, 1], yellow [.25, .45] and
    // [.55, .75], green [.45, .55], bounds included.
    static Zone ZoneFor(float sliderValue);
    // Coins a coin animation shows, and how many icons fly for them.
    static int NoThanksCoins(float levelCollectedAmount, float levelMultiplierAmount);
    static int MultipliedCoins(float levelCollectedAmount, float extraMultiplierAmount,
                               float levelMultiplierAmount);
    static constexpr int NO_THANKS_MAX_ICONS = 15;
    static constexpr int MULTIPLY_MAX_ICONS = 40;

    void Start() override;

    void InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                        const std::string& optionalRewardedLoseText,
                        const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                        bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                        const AvailableWeapon* fillObject, int youBeatPercent, bool overrideRetry,
                        std::optional<int> rating);
    void RewardedButtonOnClick();
    void InterstitialButtonOnClick();
    void RunMultiplyCoinAnimation();
    void EndCurrentLevel();

    // ---- Template references
    engine::Ref<engine::SceneObject> reviveIcon;
    engine::Ref<engine::UIImage> sliderGreen, sliderYellow, sliderRed;
    engine::Ref<engine::UIImage> sliderArrow;
    float redMultiplier = 2;
    float yellowMultiplier = 3;
    float greenMultiplier = 5;
    engine::Ref<engine::Label> youBeatText, titleText;
    engine::Ref<engine::Label> winRewardedButtonText, winInterstitialButtonText, loseRewardedButtonText,
        loseInterstitialButtonText, winInterstitialMultipText;
    engine::Ref<engine::Label> greenMultiplierText, yellowMultiplierText1, yellowMultiplierText2,
        redMultiplierText1, redMultiplierText2;
    engine::Ref<engine::UIImage> fillBgDark, fillWhite;
    engine::Ref<engine::Label> fillPercentageText;
    engine::Ref<engine::SceneObject> fillCompletedFx;
    engine::Ref<engine::SceneObject> winFx, loseFx;
    engine::Ref<engine::SceneObject> fillingRewardParent, multiplierSliderParent;
    engine::Ref<engine::SceneObject> winRewardedButtonParent, winInterstitialButtonParent,
        loseRewardedButtonParent, loseInterstitialButtonParent, fillRewardedButtonParent,
        fillInterstitialButtonParent;
    engine::Ref<engine::SceneObject> footerParent;
    engine::Ref<engine::SceneObject> fxRewardedButton;
    engine::Ref<engine::Slider> loseRewardedButtonDecaySlider, fillRewardedButtonDecaySlider;
    engine::Ref<engine::UIImage> shadowDimBg;
    engine::Ref<engine::SceneObject> UIContainer;
    std::vector<engine::Ref<engine::SceneObject>> rewardedVideoIcon;
    engine::Ref<engine::Button> rewardedButton, interstitialButton;
    engine::Ref<engine::SceneObject> happy, sad;
    engine::Ref<engine::Label> collectedAmountText;
    float buttonDecayDuration = 10;
    float footerScale = 0.85f;
    float rewardedButtonScale = 0.875f;
    float nothanksbuttonscalemultip = 0.9f;
    engine::Ref<engine::SceneObject> ratingParent;
    engine::Ref<engine::UIImage> ratingFillBar, ratingIcon, ratingFillBarBg;
    engine::Ref<engine::Label> ratingText, highText;
    engine::Ref<engine::SceneObject> noThanksAlternative;

    // ---- State
    float sliderValue = 0;
    engine::TweenHandle sliderTween;
    engine::TweenHandle redTween, yellowTween, greenTween;
    engine::Ref<engine::UIImage> rewardSliderActiveArea;
    std::optional<AvailableWeapon> myRewardItem;
    bool fillItemUnlocked = false;
    float levelCollectedAmount = 0;
    float levelMultiplierAmount = 1;
    float extraMultiplierAmount = 0;
    float buttonAppearDelay = 0;
    EndScreen activeScreen = EndScreen::Success;

private:
    struct Layout {
        int collected = 0;
        float multiplier = 1;
        bool usingRewardSlider = true, usingFillObject = false, overrideRetry = false;
        float fillStart = 0, fillEnd = 0;
        std::optional<AvailableWeapon> fillObject;
        int youBeatPercent = 50;
        std::optional<int> rating;
    };
    void BuildLayout(const Layout& layout);
    void CommonEntrance(const Layout& layout);
    void WinLayout(const Layout& layout);
    void FailLayout(const Layout& layout);
    void InitRewardSlider();
    void SliderStep();
    void InitFillingReward(float fillPercentStart, float fillPercentEnd, const AvailableWeapon& fillObject);
    void FillCompleted();
    void RatingAnimation(int playerCurrentRating, int maxRating, int gainedRating, float duration);
    void StartCountdown(const engine::Ref<engine::Slider>& bar);
    void StopCountdowns();
    void LockButtonsForAWhile();
    void Pulse(engine::SceneObject& object, float from, float to, float duration);
    void RunCoinAnimation(int amount, int maxIcons);
    float ZoneFactor(Zone zone) const;
    engine::UIImage* ZoneImage(Zone zone) const;
    engine::SceneObject* RewardedButtonObject() const;
    engine::SceneObject* InterstitialButtonObject() const;

    std::string reviveCaption_, retryCaption_;
    std::optional<Zone> activeZone_;
};

}  // namespace game
