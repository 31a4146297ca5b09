/*
 * Builds the win or fail screen and turns its two buttons into ad requests. InitEndLevelUI packs
 * its arguments into a Layout, and after the dimming fade BuildLayout runs the shared entrance and
 * then the win or fail part. A win may add the moving reward slider, the weapon fill or the rating
 * bar; a fail offers a revive or a plain retry. The big button asks BestAdManager for a video and
 * the small one goes on through LevelCompleted. Slider zone, fill state and collected coins live
 * in members, since the clicks and tween callbacks that need them come later.
 */
#include "game/ui/end_level_ui_controller.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/loc/text_format.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/transform_extensions.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"

RECOIL_COMPONENT(game::EndLevelUIController, "EndLevelUIController", t) {
    using E = game::EndLevelUIController;
    // The strings are the names the fields are registered under and stand apart from the C++
    // identifiers: renaming a member leaves its string as it is, odd spellings included.
    t.Field("reviveIcon", &E::reviveIcon);
    t.Field("sliderGreen", &E::sliderGreen);
    t.Field("sliderYellow", &E::sliderYellow);
    t.Field("sliderRed", &E::sliderRed);
    t.Field("sliderArrow", &E::sliderArrow);
    t.Field("redMultiplier", &E::redMultiplier);
    t.Field("yellowMultiplier", &E::yellowMultiplier);
    t.Field("greenMultiplier", &E::greenMultiplier);
    t.Field("youBeatText", &E::youBeatText);
    t.Field("titleText", &E::titleText);
    t.Field("winRewardedButtonText", &E::winRewardedButtonText);
    t.Field("winInterstitialButtonText", &E::winInterstitialButtonText);
    t.Field("loseRewardedButtonText", &E::loseRewardedButtonText);
    t.Field("loseInterstitialButtonText", &E::loseInterstitialButtonText);
    t.Field("winInterstitialMultipText", &E::winInterstitialMultipText);
    t.Field("greenMultiplierText", &E::greenMultiplierText);
    t.Field("yellowMultiplierText1", &E::yellowMultiplierText1);
    t.Field("yellowMultiplierText2", &E::yellowMultiplierText2);
    t.Field("redMultiplierText1", &E::redMultiplierText1);
    t.Field("redMultiplierText2", &E::redMultiplierText2);
    t.Field("fillBgDark", &E::fillBgDark);
    t.Field("fillWhite", &E::fillWhite);
    t.Field("fillPercentageText", &E::fillPercentageText);
    t.Field("fillCompletedFx", &E::fillCompletedFx);
    t.Field("winFx", &E::winFx);
    t.Field("loseFx", &E::loseFx);
    t.Field("fillingRewardParent", &E::fillingRewardParent);
    t.Field("multiplierSliderParent", &E::multiplierSliderParent);
    t.Field("winRewardedButtonParent", &E::winRewardedButtonParent);
    t.Field("winInterstitialButtonParent", &E::winInterstitialButtonParent);
    t.Field("loseRewardedButtonParent", &E::loseRewardedButtonParent);
    t.Field("loseInterstitialButtonParent", &E::loseInterstitialButtonParent);
    t.Field("fillRewardedButtonParent", &E::fillRewardedButtonParent);
    t.Field("fillInterstitialButtonParent", &E::fillInterstitialButtonParent);
    t.Field("footerParent", &E::footerParent);
    t.Field("fxRewardedButton", &E::fxRewardedButton);
    t.Field("loseRewardedButtonDecaySlider", &E::loseRewardedButtonDecaySlider);
    t.Field("fillRewardedButtonDecaySlider", &E::fillRewardedButtonDecaySlider);
    t.Field("shadowDimBg", &E::shadowDimBg);
    t.Field("UIContainer", &E::UIContainer);
    t.Field("rewardedVideoIcon", &E::rewardedVideoIcon);
    t.Field("rewardedButton", &E::rewardedButton);
    t.Field("interstitialButton", &E::interstitialButton);
    t.Field("happy", &E::happy);
    t.Field("sad", &E::sad);
    t.Field("collectedAmountText", &E::collectedAmountText);
    t.Field("buttonDecayDuration", &E::buttonDecayDuration);
    t.Field("footerScale", &E::footerScale);
    t.Field("rewardedButtonScale", &E::rewardedButtonScale);
    t.Field("nothanksbuttonscalemultip", &E::nothanksbuttonscalemultip);
    t.Field("ratingParent", &E::ratingParent);
    t.Field("ratingFillBar", &E::ratingFillBar);
    t.Field("ratingIcon", &E::ratingIcon);
    t.Field("ratingFillBarBg", &E::ratingFillBarBg);
    t.Field("ratingText", &E::ratingText);
    t.Field("highText", &E::highText);
    t.Field("noThanksAlternative", &E::noThanksAlternative);
}
RECOIL_METHOD(game::EndLevelUIController, RewardedButtonOnClick);
RECOIL_METHOD(game::EndLevelUIController, InterstitialButtonOnClick);

namespace game {

namespace {

using engine::Ease;
using engine::LoopType;

constexpr float ENTRANCE = 0.5f;
constexpr float PRESS = 0.35f;
// Seconds both buttons stay dead after a press, counted by the animation manager.
constexpr float BUTTONS_LOCKED = 3;
constexpr float FILL_DURATION = 2.5f;
constexpr float FOOTER_RAISE = 100;

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    // Switches the whole object that carries the component, so its children go with it. Like the
    // overload above it accepts an empty reference, which lets the layouts list optional parts
    // without testing them.
    if (c) c->object().SetActive(on);
}

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A number as the screen writes it: whole values without decimals, others with one.
std::string Plain(float value) {
    return TransformExtensions::FormattedText(value, 1);
}

std::string Times(float value) {
    return "x" + TransformExtensions::FormattedText(value, 1);
}

void MoveUp(const engine::Ref<engine::SceneObject>& o, float by) {
    if (!o) return;
    // Adds to the present position instead of setting one, so it must run once per screen; a
    // second run would raise the part again.
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y += by;
}

void PlaceAt(engine::SceneObject* o, engine::Vec2 at) {
    if (!o) return;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
}

void PlaySfx(const char* name, float pitch = 1) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name, pitch);
}

engine::Tween& Sine(engine::Tween& t) {
    return t.SetEase(Ease::InOutSine);
}

}  // namespace

// ---- Rules

EndLevelUIController::Zone EndLevelUIController::ZoneFor(float v) {
    Zone zone = Zone::Red;
    if ((v >= 0 && v <= 0.25f) || (v >= 0.75f && v <= 1)) zone = Zone::Red;
    // The ranges share their borders and later tests overwrite earlier ones, so a border belongs
    // to the inner zone: 0.25 ends as yellow and 0.45 as green. Values outside 0..1 stay red.
    if ((v >= 0.25f && v <= 0.45f) || (v >= 0.55f && v <= 0.75f)) zone = Zone::Yellow;
    if (v >= 0.45f && v <= 0.55f) zone = Zone::Green;
    return zone;
}

int EndLevelUIController::NoThanksCoins(float levelCollectedAmount, float levelMultiplierAmount) {
    // The amount beyond what was collected, rounded toward zero: 100 coins at 1.5 give 100 * 0.5 =
    // 50, and a multiplier of 1 gives 0.
    return static_cast<int>(std::trunc(levelCollectedAmount * (levelMultiplierAmount - 1)));
}

int EndLevelUIController::MultipliedCoins(float levelCollectedAmount, float extraMultiplierAmount,
                                          float levelMultiplierAmount) {
    // Again the part beyond the collected coins, with both factors multiplied before the 1 is
    // taken off: 100 coins, an extra factor of 3 and a level factor of 1.5 give 100 * (4.5 - 1) =
    // 350.
    return static_cast<int>(
        std::trunc(levelCollectedAmount * (extraMultiplierAmount * levelMultiplierAmount - 1)));
}

// Red is the fallback after the switch, so a value that matches no case also gets the red factor.
// ZoneImage follows the same pattern, which keeps factor and picture paired.
float EndLevelUIController::ZoneFactor(Zone zone) const {
    switch (zone) {
        case Zone::Green:
            return greenMultiplier;
        case Zone::Yellow:
            return yellowMultiplier;
        case Zone::Red:
            break;
    }
    return redMultiplier;
}

engine::UIImage* EndLevelUIController::ZoneImage(Zone zone) const {
    switch (zone) {
        case Zone::Green:
            return sliderGreen.get();
        case Zone::Yellow:
            return sliderYellow.get();
        case Zone::Red:
            break;
    }
    return sliderRed.get();
}

engine::SceneObject* EndLevelUIController::RewardedButtonObject() const {
    // Tweens that scale a button are made on its object, and KillTarget needs that same object to
    // find them again; callers must handle null when the button is not set.
    return rewardedButton ? &rewardedButton->object() : nullptr;
}

engine::SceneObject* EndLevelUIController::InterstitialButtonObject() const {
    return interstitialButton ? &interstitialButton->object() : nullptr;
}

// ---- Opening

void EndLevelUIController::Start() {
    Show(noThanksAlternative, RemoteConfigsLoader::balance6Config.isAlternativeNoRvActive);
}

void EndLevelUIController::InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount,
                                          float setLevelMultiplierAmount, const std::string&,
                                          const std::string&, bool usingRewardSlider, bool usingFillObject,
                                          float fillPercentStart, float fillPercentEnd,
                                          const AvailableWeapon* fillObject, int youBeatPercent,
                                          bool overrideRetry, std::optional<int> rating) {
    activeScreen = screenType;
    // Read before the layout is built, because the entrance and the completed fill both delay the
    // no-thanks button by it.
    buttonAppearDelay = RemoteConfigsLoader::balance2Config.endLevelButtonDelay;
    const engine::Localization& loc = engine::Localization::Get();
    reviveCaption_ = loc.Text("revive_text");
    retryCaption_ = loc.Text("retry_text");
    // A factor chosen on an earlier screen must not pay out on this one.
    if (GUIManager* gui = RootManager::uiManager.get()) gui->extraMultiplierAmount = 0;
    if (rewardedButton) rewardedButton->onClick.AddListener(this, [this] { RewardedButtonOnClick(); });

    Layout layout;
    layout.collected = setLevelCollectedAmount;
    layout.multiplier = setLevelMultiplierAmount;
    layout.usingRewardSlider = usingRewardSlider;
    layout.usingFillObject = usingFillObject;
    layout.fillStart = fillPercentStart;
    layout.fillEnd = fillPercentEnd;
    // Copied here because the layout is used after the fade, when the caller's pointer may no
    // longer be valid.
    if (fillObject) layout.fillObject = *fillObject;
    // A fill needs the weapon it fills; without one there is nothing to show.
    if (!layout.fillObject) layout.usingFillObject = false;
    layout.youBeatPercent = youBeatPercent;
    layout.overrideRetry = overrideRetry;
    layout.rating = rating;

    // Without a dimming image there is no fade to wait for, so the layout is built within this
    // call.
    if (!shadowDimBg) {
        BuildLayout(layout);
        return;
    }
    // The layout is captured by value, since this function has returned by the time the fade ends.
    engine::FadeTo(*shadowDimBg, 0.95f, ENTRANCE).From(0.0f).OnComplete([this, layout] {
        BuildLayout(layout);
    });
}

void EndLevelUIController::BuildLayout(const Layout& layout) {
    Show(UIContainer, true);
    // Must come before the win or fail part: it hides the slider, the fill and the claim buttons,
    // and the later part opens those it needs. Run the other way round, it would hide them again.
    CommonEntrance(layout);
    switch (activeScreen) {
        case EndScreen::Success:
            WinLayout(layout);
            break;
        case EndScreen::Fail:
            FailLayout(layout);
            break;
    }
}

void EndLevelUIController::Pulse(engine::SceneObject& object, float from, float to, float duration) {
    object.transform().SetLocalScale(engine::Vec3(from));
    // The loop has no end of its own. It runs until the object's tweens are killed, which the
    // click handlers do for the rewarded button.
    Sine(engine::ScaleTo(object, to, duration)).SetLoops(-1, LoopType::Yoyo);
}

void EndLevelUIController::CommonEntrance(const Layout& layout) {
    bool win = activeScreen == EndScreen::Success;
    engine::Ref<engine::SceneObject> emblem = win ? happy : sad;
    Show(win ? sad : happy, false);
    if (emblem) {
        // The emblem's own scale is read before the tween starts it from zero; read afterwards,
        // the target could be zero too.
        engine::Vec3 own = emblem->transform().localScale();
        Sine(engine::ScaleTo(*emblem, own, ENTRANCE).From(engine::Vec3(0)));
        emblem->SetActive(true);
    }
    if (titleText) {
        titleText->SetText(
            engine::Localization::Get().Text(win ? "level_success_title" : "level_fail_title"));
        engine::FadeTo(*titleText, 1, win ? 0.5f : 1.0f).From(0.0f);
    }
    if (footerParent)
        Sine(engine::ScaleTo(*footerParent, footerScale, ENTRANCE)
                 .From(engine::Vec3(0))
                 .SetDelay(win ? 0.6f : 0.25f));
    // The no-thanks button grows in after buttonAppearDelay, so the video button stands alone for
    // that time.
    if (engine::SceneObject* noThanks = InterstitialButtonObject())
        Sine(engine::ScaleTo(*noThanks, rewardedButtonScale * nothanksbuttonscalemultip, ENTRANCE)
                 .From(engine::Vec3(0))
                 .SetDelay(buttonAppearDelay));
    Show(fillingRewardParent, false);
    Show(multiplierSliderParent, false);
    Show(fillRewardedButtonParent, false);
    Show(fillInterstitialButtonParent, false);
    if (engine::SceneObject* button = RewardedButtonObject())
        Pulse(*button, 0.95f * rewardedButtonScale, rewardedButtonScale, 0.5f);
    if (fxRewardedButton) {
        fxRewardedButton->transform().SetLocalScale({1.5f, 0.75f, 1});
        Sine(engine::ScaleTo(*fxRewardedButton, engine::Vec3(1.85f, 1, 1), win ? 0.5f : 1.0f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    // Shown for both results; a full fill and a fail with a rating hide it again in their own
    // layouts.
    if (collectedAmountText) {
        collectedAmountText->object().SetActive(true);
        collectedAmountText->SetText(
            engine::FormatText("{0} <color=yellow>${1}</color>",
                               {engine::Localization::Get().Text("collected_text"), layout.collected}));
    }
}

void EndLevelUIController::WinLayout(const Layout& layout) {
    levelCollectedAmount = static_cast<float>(layout.collected);
    levelMultiplierAmount = layout.multiplier;
    SetText(winRewardedButtonText, Plain(levelCollectedAmount));
    // The small button shows the total including the coins already collected, while NoThanksCoins
    // gives the animation just the difference: 100 coins at 1.5 read 150 here and animate 50.
    SetText(winInterstitialButtonText, Plain(levelCollectedAmount * levelMultiplierAmount));
    SetText(winInterstitialMultipText, Times(levelMultiplierAmount));
    Show(loseFx, false);
    Show(loseRewardedButtonParent, false);
    Show(loseInterstitialButtonParent, false);
    Show(winFx, true);
    Show(winRewardedButtonParent, true);
    Show(winInterstitialButtonParent, true);
    if (youBeatText) {
        youBeatText->object().SetActive(true);
        std::string percent = engine::FormatText("<size=50>{0}%</size>", {layout.youBeatPercent});
        youBeatText->SetText(engine::Localization::Get().TableText("Base", "you_beat_players", {percent}));
    }
    if (layout.rating) {
        // Arena results show the rating and the slider, never the fill.
        int stored = PlayerPreferences::Instance().GetRating();
        // The stored rating already contains this match's gain, so the old value is found by
        // subtracting: stored 520 with a gain of 20 counts from 500 to 520. A loss arrives as a
        // negative gain and counts down.
        RatingAnimation(stored - *layout.rating, 1000, *layout.rating, 0.75f);
        InitRewardSlider();
        return;
    }
    if (layout.usingFillObject) {
        // An exact comparison: a caller has to pass exactly 1 to get the claim offer, and 0.99 is
        // still an ordinary partial fill.
        if (layout.fillEnd != 1) {
            InitFillingReward(layout.fillStart, layout.fillEnd, *layout.fillObject);
        } else {
            // The claim offer takes the buttons' place.
            MoveUp(footerParent, FOOTER_RAISE);
            // Tells both click handlers that a weapon is at stake: the big button then claims it
            // and the small one gives it up.
            fillItemUnlocked = true;
            Show(collectedAmountText, false);
            Show(fxRewardedButton, false);
            Show(winRewardedButtonParent, false);
            Show(winInterstitialButtonParent, false);
            // Both buttons stay away while the bar fills; FillCompleted brings them back with the
            // claim offer.
            if (engine::SceneObject* b = RewardedButtonObject()) b->SetActive(false);
            if (engine::SceneObject* b = InterstitialButtonObject()) b->SetActive(false);
            InitFillingReward(layout.fillStart, layout.fillEnd, *layout.fillObject);
        }
    }
    // A full fill and the slider exclude each other, because the big button checks the slider
    // first and would otherwise pay coins in place of the weapon. fillEnd is tested even when no
    // fill is used, so it must stay below 1 for the slider to appear.
    if (layout.usingRewardSlider && layout.fillEnd < 1) InitRewardSlider();
}

void EndLevelUIController::FailLayout(const Layout& layout) {
    levelCollectedAmount = static_cast<float>(layout.collected);
    MoveUp(footerParent, FOOTER_RAISE);
    SetText(loseRewardedButtonText, reviveCaption_);
    SetText(loseInterstitialButtonText, retryCaption_);
    Show(youBeatText, false);
    Show(loseFx, true);
    Show(loseRewardedButtonParent, true);
    Show(loseInterstitialButtonParent, true);
    Show(winFx, false);
    Show(winRewardedButtonParent, false);
    Show(winInterstitialButtonParent, false);
    if (layout.rating) {
        Show(sad, false);
        Show(collectedAmountText, false);
        int stored = PlayerPreferences::Instance().GetRating();
        RatingAnimation(stored - *layout.rating, 1000, *layout.rating, 0.75f);
    }
    // The normal fail offers a revive against a video, and its countdown asks for that video by
    // itself when it runs out.
    if (!layout.overrideRetry) {
        Show(reviveIcon, true);
        StartCountdown(loseRewardedButtonDecaySlider);
        return;
    }
    // Retry only: the big button says retry and goes the no-thanks way.
    PlaceAt(winRewardedButtonParent.get(), {-65, 0});
    for (const auto& parent : {loseRewardedButtonParent, fillRewardedButtonParent}) {
        if (!parent) continue;
        for (engine::Label* label : parent->GetComponentsInChildren<engine::Label>(true))
            PlaceAt(&label->object(), {0, 0});
    }
    if (loseRewardedButtonText) {
        loseRewardedButtonText->SetText(engine::Localization::Get().Text("retry_text"));
        // Has to follow the loop above, which would move this label back to 0 if it is one of the
        // labels found there.
        if (auto* rect = loseRewardedButtonText->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = -14.1f;
    }
    if (rewardedButton) {
        // The listener from InitEndLevelUI must go first; with both attached, one tap would ask
        // for a revive video and also move on.
        rewardedButton->onClick.RemoveAllListeners();
        rewardedButton->onClick.AddListener(this, [this] { InterstitialButtonOnClick(); });
    }
    if (engine::SceneObject* b = InterstitialButtonObject()) b->SetActive(false);
    Show(reviveIcon, false);
    // No countdown is started on this path, so the screen waits for a tap.
    Show(loseRewardedButtonDecaySlider, false);
    for (const auto& icon : rewardedVideoIcon) Show(icon, false);
}

// ---- Reward slider

void EndLevelUIController::InitRewardSlider() {
    Show(multiplierSliderParent, true);
    // Until the arrow's first step the zone under it is the red one it rests on.
    activeZone_ = Zone::Red;
    rewardSliderActiveArea = sliderRed;
    if (sliderArrow) {
        engine::SceneObject& arrow = sliderArrow->object();
        if (auto* rect = arrow.GetComponent<engine::RectTransform>()) {
            // The handle is kept because SliderStep reads the arrow's progress from this tween.
            // The rotation and the scaling below are decoration and do not affect the zone.
            sliderTween = Sine(engine::AnchorPathTo(*rect, {{0, -45}, {-168, -68}}, 0.65f))
                              .SetLoops(-1, LoopType::Yoyo);
            sliderTween.get()->OnUpdate([this] { SliderStep(); });
        }
        Sine(engine::RotateLocalTo(arrow, {0, 0, 15}, 0.65f)).SetLoops(-1, LoopType::Yoyo);
        Sine(engine::ScaleTo(arrow, 1, 0.325f).From(engine::Vec3(0.85f))).SetLoops(-1, LoopType::Yoyo);
    }
    SetText(greenMultiplierText, Times(levelMultiplierAmount * greenMultiplier));
    SetText(yellowMultiplierText1, Times(levelMultiplierAmount * yellowMultiplier));
    SetText(yellowMultiplierText2, Times(levelMultiplierAmount * yellowMultiplier));
    SetText(redMultiplierText1, Times(levelMultiplierAmount * redMultiplier));
    SetText(redMultiplierText2, Times(levelMultiplierAmount * redMultiplier));
    // The same product SliderStep writes for the red zone, so the caption is right before the
    // first step: factor 2, 100 coins and level factor 1.5 show 300.
    SetText(winRewardedButtonText, Plain(redMultiplier * levelCollectedAmount * levelMultiplierAmount));
}

void EndLevelUIController::SliderStep() {
    // The zones mirror each other around 0.5, so the arrow's direction does not matter: 0.3 on the
    // way out and 0.7 in its place on the way back are both yellow.
    sliderValue = sliderTween.ElapsedLoopFraction();
    Zone chosen = ZoneFor(sliderValue);
    float shown = 0;
    for (Zone zone : {Zone::Red, Zone::Yellow, Zone::Green}) {
        engine::UIImage* image = ZoneImage(zone);
        bool matches = false;
        float v = sliderValue;
        switch (zone) {
            case Zone::Red:
                matches = (v >= 0 && v <= 0.25f) || (v >= 0.75f && v <= 1);
                break;
            case Zone::Yellow:
                matches = (v >= 0.25f && v <= 0.45f) || (v >= 0.55f && v <= 0.75f);
                break;
            case Zone::Green:
                matches = v >= 0.45f && v <= 0.55f;
                break;
        }
        // The last match wins, in the order red, yellow, green, which agrees with ZoneFor. At
        // exactly 0.25 the red and yellow pictures are both dimmed, while the caption shows the
        // yellow amount.
        if (matches) shown = ZoneFactor(zone) * levelCollectedAmount;
        if (image) image->SetAlpha(matches ? 0.65f : 1);
    }
    SetText(winRewardedButtonText, Plain(shown * levelMultiplierAmount));
    // Compared before the member is overwritten, so the sound plays once per crossing and not on
    // every step.
    bool changed = activeZone_ != chosen;
    activeZone_ = chosen;
    rewardSliderActiveArea = ZoneImage(chosen);
    if (changed) PlaySfx("Bip");
}

// ---- Unlock fill

void EndLevelUIController::InitFillingReward(float fillPercentStart, float fillPercentEnd,
                                             const AvailableWeapon& fillObject) {
    Show(fillingRewardParent, true);
    Show(fillCompletedFx, false);
    // Kept for the claim: the big button reads the uid from it and FillCompleted the weapon's
    // name.
    myRewardItem = fillObject;
    if (fillBgDark) fillBgDark->sprite = fillObject.weaponIcon;
    if (fillWhite) fillWhite->sprite = fillObject.weaponIcon;
    bool full = fillPercentEnd == 1;
    PlaySfx(full ? "DrumRoll" : "GoingUp");
    // Without the white picture there is nothing to animate, so neither the percentage nor the
    // completion step below is reached.
    if (!fillWhite) return;
    fillWhite->fillAmount = fillPercentStart;
    engine::UIImage* white = fillWhite.get();
    auto writePercent = [this, white] {
        if (!fillPercentageText) return;
        // A fill of 0.125 gives 12.5 and is shown as 12.
        int percent = static_cast<int>(std::nearbyint(white->fillAmount * 100));  // halves to even
        fillPercentageText->SetText("<size=50>% </size>" + std::to_string(percent));
    };
    // Written once by hand so the text shows the starting value before the tween's first update.
    writePercent();
    engine::Tween& fill = engine::FillTo(*fillWhite, fillPercentEnd, FILL_DURATION).OnUpdate(writePercent);
    // A partial fill simply stops at its end value; the claim offer follows a full one.
    if (full) fill.OnComplete([this] { FillCompleted(); });
}

void EndLevelUIController::FillCompleted() {
    if (fillWhite) fillWhite->SetMaterial(nullptr);
    if (fillPercentageText) {
        engine::FadeTo(*fillPercentageText, 0.5f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        // Appends to the percentage that the last update wrote, so the name appears on a second
        // line under it.
        if (myRewardItem)
            fillPercentageText->SetText(fillPercentageText->text + "\n" + myRewardItem->weaponName);
    }
    if (winFx) Sine(engine::ScaleTo(*winFx, 0, 0.5f));
    if (fillWhite && fillBgDark) {
        // The white picture ends at the dark one's scale, growing from three quarters of it, so
        // the two cover each other again once the bounce is over.
        engine::Vec3 bg = fillBgDark->transform().localScale();
        Sine(engine::ScaleTo(fillWhite->object(), bg, 0.5f).From(bg * 0.75f));
    }
    if (fillCompletedFx) {
        engine::Vec3 own = fillCompletedFx->transform().localScale();
        Sine(engine::ScaleTo(*fillCompletedFx, own * 1.25f, 1).From(engine::Vec3(0)));
        fillCompletedFx->SetActive(true);
    }
    Show(fillRewardedButtonParent, true);
    Show(fillInterstitialButtonParent, true);
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    if (engine::SceneObject* button = RewardedButtonObject()) {
        button->SetActive(true);
        // The completion step runs half a second later, when the button may be gone, so it holds a
        // reference it can test instead of a bare pointer.
        engine::Ref<engine::SceneObject> ref = button;
        float scale = rewardedButtonScale;
        Sine(engine::ScaleTo(*button, scale, 0.5f).From(engine::Vec3(0))).OnComplete([ref, scale] {
            if (!ref) return;
            Sine(engine::ScaleTo(*ref, 0.95f * scale, 0.5f)).SetLoops(-1, LoopType::Yoyo);
        });
    }
    if (engine::SceneObject* noThanks = InterstitialButtonObject()) {
        // The delayed entrance from CommonEntrance may still be waiting or running on this object
        // with a different end scale, and the two tweens would fight over it.
        tweens.KillTarget(noThanks);
        noThanks->SetActive(true);
        Sine(engine::ScaleTo(*noThanks, 1, 0.5f).From(engine::Vec3(0)).SetDelay(buttonAppearDelay));
    }
    PlaySfx("FillComplete");
    // Started here and not when the fill begins, so the player gets the full time to decide after
    // the weapon is revealed.
    StartCountdown(fillRewardedButtonDecaySlider);
}

// ---- Rating

void EndLevelUIController::RatingAnimation(int playerCurrentRating, int maxRating, int gainedRating,
                                           float duration) {
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(ratingIcon.get()), static_cast<engine::Graphic*>(ratingFillBar.get()),
          static_cast<engine::Graphic*>(ratingFillBarBg.get()),
          static_cast<engine::Graphic*>(ratingText.get()), static_cast<engine::Graphic*>(highText.get())}) {
        // Each part fades in to the opacity it already has, so half-transparent ones keep their
        // look; a part that stands at 0 goes to 1, as it would otherwise stay invisible.
        if (g) engine::FadeTo(*g, g->alpha() > 0 ? g->alpha() : 1, duration).From(0.0f);
    }
    Show(ratingParent, true);
    int newRating = playerCurrentRating + gainedRating;
    // Keeps the divisions below away from zero when the maximum is 0 or less.
    float max = static_cast<float>(maxRating > 0 ? maxRating : 1);
    if (ratingText) {
        engine::Label* label = ratingText.get();
        // Number and bar both take three times the fade's duration and therefore arrive together:
        // with 0.75 the fade lasts 0.75 seconds and the count 2.25.
        engine::CountTo(
            engine::Tweens::Of(engine()), label, playerCurrentRating, newRating, 3 * duration,
            [label](const std::string& s) { label->SetText(s); }, true);
    }
    // With a maximum of 1000, a change from 500 to 520 moves the bar from 0.5 to 0.52.
    if (ratingFillBar)
        engine::FillTo(*ratingFillBar, static_cast<float>(newRating) / max, 3 * duration)
            .From(static_cast<float>(playerCurrentRating) / max);
}

// ---- Countdowns and buttons

void EndLevelUIController::StartCountdown(const engine::Ref<engine::Slider>& bar) {
    if (!bar) return;
    bar->object().SetActive(true);
    // When it runs out the video is asked for as if the button had been tapped.
    engine::ValueTo(*bar, bar->minValue, buttonDecayDuration).SetEase(Ease::Linear).OnComplete([this] {
        RewardedButtonOnClick();
    });
}

// Called on each button press, so that a running countdown does not ask for a video after the
// player has already chosen. Both bars are covered, whichever of them was started.
void EndLevelUIController::StopCountdowns() {
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    if (loseRewardedButtonDecaySlider) tweens.KillTarget(loseRewardedButtonDecaySlider.get());
    if (fillRewardedButtonDecaySlider) tweens.KillTarget(fillRewardedButtonDecaySlider.get());
}

void EndLevelUIController::LockButtonsForAWhile() {
    if (rewardedButton) rewardedButton->SetInteractable(false);
    if (interstitialButton) interstitialButton->SetInteractable(false);
    AnimationManager* anim = RootManager::animManager.get();
    if (!anim) return;
    // The delayed call belongs to the animation manager and can outlive this screen, so it holds
    // references to the buttons and not the screen itself.
    engine::Ref<engine::Button> a = rewardedButton, b = interstitialButton;
    anim->CallAfter(
        [a, b] {
            if (!a || !b) return;  // the screen is gone
            a->SetInteractable(true);
            b->SetInteractable(true);
        },
        BUTTONS_LOCKED);
}

void EndLevelUIController::RewardedButtonOnClick() {
    // Stops at once on a value outside the two known screens, before a sound, a lock or an ad
    // request has happened.
    if (activeScreen != EndScreen::Success && activeScreen != EndScreen::Fail)
        throw std::out_of_range("activeScreen: " + std::to_string(static_cast<int>(activeScreen)));
    PlaySfx("Button");
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    if (engine::SceneObject* button = RewardedButtonObject()) {
        // The endless pulse is ended first, because it would keep overwriting the press animation
        // on the same scale.
        tweens.KillTarget(button);
        Sine(engine::ScaleTo(*button, button->transform().localScale() * 0.85f, PRESS));
    }
    LockButtonsForAWhile();
    StopCountdowns();
    BestAdManager* ads = RootManager::adManager.get();
    if (activeScreen == EndScreen::Fail) {
        if (ads) ads->ShowRewardedWith(RewardedContext::Revive, false);
        return;
    }
    // The visible slider decides first, then the unlocked weapon. On a win with neither, the press
    // asks for no video.
    if (multiplierSliderParent && multiplierSliderParent->activeSelf()) {
        if (engine::UIImage* area = rewardSliderActiveArea.get())
            Sine(engine::FadeTo(*area, 1, PRESS).From(0.5f)).SetLoops(-1, LoopType::Yoyo);
        if (activeZone_) {
            // Handed to the screen manager before the video is requested, because BestAdManager
            // reads the factor from there when it pays out.
            extraMultiplierAmount = ZoneFactor(*activeZone_);
            if (GUIManager* gui = RootManager::uiManager.get())
                gui->extraMultiplierAmount = extraMultiplierAmount;
        }
        if (sliderArrow) tweens.KillTarget(&sliderArrow->object());
        // The arrow's movement was made on its rect and the rotation and scaling on its object, so
        // both targets are killed. Ending the movement also ends SliderStep, which freezes the
        // zone and the caption at the chosen amount.
        if (sliderArrow) tweens.KillTarget(sliderArrow->GetComponent<engine::RectTransform>());
        if (HapticManager* haptics = RootManager::hapticManager.get())
            haptics->Haptic(HapticKind::MediumImpact, false);
        if (ads) ads->ShowRewardedWith(RewardedContext::MultiplyCoin, true);
    } else if (fillItemUnlocked) {
        if (ads) {
            // GrantBenefit unlocks whatever uid the ad manager holds, so it is pointed at the
            // weapon shown here before the request; -1 would unlock nothing.
            ads->currentUnlockItemUid = myRewardItem ? myRewardItem->uid : -1;
            ads->currentUnlockProgress = 0;
            ads->ShowRewardedWith(RewardedContext::ClaimItem, true);
        }
    }
}

void EndLevelUIController::InterstitialButtonOnClick() {
    if (activeScreen != EndScreen::Success && activeScreen != EndScreen::Fail)
        throw std::out_of_range("activeScreen: " + std::to_string(static_cast<int>(activeScreen)));
    PlaySfx("Button", 0.5f);
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // The video button's pulse ends here as well, so it comes to rest once the player has
    // declined.
    if (engine::SceneObject* button = RewardedButtonObject()) tweens.KillTarget(button);
    if (engine::SceneObject* noThanks = InterstitialButtonObject())
        Sine(engine::ScaleTo(*noThanks, noThanks->transform().localScale() * 0.85f, PRESS));
    LockButtonsForAWhile();
    StopCountdowns();
    BestAdManager* ads = RootManager::adManager.get();
    if (activeScreen == EndScreen::Fail) {
        if (ads) ads->LevelCompleted(false);
        return;
    }
    if (multiplierSliderParent && multiplierSliderParent->activeSelf()) {
        // Hidden at once, so a second press after the lock does not run the coin animation again.
        multiplierSliderParent->SetActive(false);
        RunCoinAnimation(NoThanksCoins(levelCollectedAmount, levelMultiplierAmount), NO_THANKS_MAX_ICONS);
    }
    // Moves the bar on to another weapon and keeps the progress. It comes before LevelCompleted,
    // which may report back to the screens within the same call.
    if (fillItemUnlocked && ads) ads->LoseCurrentUnlockItem();
    if (ads) ads->LevelCompleted(true);
}

void EndLevelUIController::RunCoinAnimation(int amount, int maxIcons) {
    GUIManager* gui = RootManager::uiManager.get();
    if (!gui) return;
    // Caps the number of icons, not the amount: with a cap of 20, 7 coins use 7 icons and 350
    // coins use 20. A negative amount gives no icons.
    int icons = std::clamp(amount, 0, maxIcons);
    gui->AddCollectibleToUI(amount, -175, 1.25f, true, true, engine::Vec3(0), icons, false, false, "");
}

void EndLevelUIController::RunMultiplyCoinAnimation() {
    // The exact comparison holds because the factor was copied unchanged from greenMultiplier by
    // ZoneFactor when the arrow stood in the green zone.
    if (extraMultiplierAmount == greenMultiplier) PlaySfx("GreenWin");
    RunCoinAnimation(MultipliedCoins(levelCollectedAmount, extraMultiplierAmount, levelMultiplierAmount),
                     MULTIPLY_MAX_ICONS);
}

// ---- Closing

void EndLevelUIController::EndCurrentLevel() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    LevelManager* lm = RootManager::levelManager.get();
    if (gm) gm->EndSession();
    // Worked out before the mode is set back and the flag is cleared below, since both would hide
    // that an arena was played. An arena that was a step of the campaign does not count as a pure
    // one.
    bool pureArena = lm && lm->gameMode != GameMode::Leveling && !(gm && gm->isArenaPartOfLeveling);
    if (lm) lm->gameMode = GameMode::Leveling;
    // This destroys the screen (at the end of the frame).
    if (GUIManager* gui = RootManager::uiManager.get()) gui->SetUIState(UIState::MainMenu);
    if (gm) {
        if (pureArena && RemoteConfigsLoader::balance5Config.startFromArenaScreenAfterArena)
            gm->startWithArenaScreen = true;
        // Cleared whatever was played, so the next session does not inherit it.
        gm->isArenaPartOfLeveling = false;
    }
}

}  // namespace game
