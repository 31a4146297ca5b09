// GUIManager's menu sections and HUD effects: the level strip, the tap-to-start hint, the coin counter
// with its count-up and flying icons, the pop text and the full-screen flash.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/loc/text_format.h"
#include "engine/render/camera.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/shop_manager.h"
#include "game/ui/arena_button_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/name_controller.h"
#include "game/ui/rv_at_start_controller.h"

namespace game {

namespace {

using engine::Ease;
using engine::LoopType;

// KillControlsSection finds the looping hint tweens by these ids alone, so a loop that
// InitControlsSection starts without one of them would outlive the hint.
constexpr const char* HINT_SEQUENCE_ID = "HoldToPlayAnimSeq";
constexpr const char* HINT_TEXT_SCALE_ID = "TextAnimScale";
constexpr const char* HINT_TEXT_FADE_ID = "TextAnimFade";
// One beat of the finger's tap loop.
constexpr float FINGER_BEAT = 0.058333334f;

// A null object gives a null component, so a lookup such as Get<T>(Child(parent, name)) can be
// chained and only the final pointer needs a test.
template <class T>
T* Get(engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& parent, std::string_view name) {
    return parent ? parent->Find(name) : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A missing child, or one without a graphic, is passed over without a word, so callers can name
// parts that a layout may not have.
void Fade(engine::SceneObject* object, float alpha, float duration) {
    if (auto* g = Get<engine::Graphic>(object)) engine::FadeTo(*g, alpha, duration);
}

// Back to the values the object's transform tweens started from, then stopped.
void ResetTweensOf(engine::Tweens& tweens, engine::Lifetime* target) {
    // The restart has to come first: once the tweens are killed nothing is left to rewind, and the
    // object would stay at whatever scale or angle it had reached.
    tweens.RestartTarget(target);
    tweens.KillTarget(target);
}

// Whole coins as a counter shows them; anything that is not a number reads as 0.
int ParseCount(const std::string& text) {
    // Separators are dropped before parsing, so "1,250" reads as 1250. An empty text, or a number
    // too large for an int, ends in the error branch and gives 0.
    std::string digits;
    for (char c : text) {
        if (c != ',' && c != ' ') digits.push_back(c);
    }
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars is content with a valid prefix, so the end pointer is checked as well: "12a"
    // would otherwise read as 12 instead of 0.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

}  // namespace

// ---- Main-menu modules

void GUIManager::MainMenuModules(bool init) {
    // Called with true to show the menu's modules and with false to hide them. The name field is
    // created once and afterwards only toggled, which keeps a single listener on it.
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (gm && gm->GameSettings && gm->GameSettings->UsingPlayerNames) {
        if (!enterPlayerName) {
            auto module = UIModules.find("EnterPlayerName");
            if (module != UIModules.end() && module->second) {
                enterPlayerName = engine::Instantiate(module->second, &object());
                if (auto* input = enterPlayerName->GetComponentInChildren<engine::InputField>(true)) {
                    input->onValueChanged.AddListener(this, [](const std::string& text) {
                        // The manager is looked up again on each edit, because this listener can
                        // run long after the method that added it has returned.
                        GameplayManager* g = RootManager::gameplayManager.get();
                        if (NameController* tag = g ? g->player.name.get() : nullptr)
                            tag->SetName(text, true);
                        else  // no tag over the fighter: the name typed is kept all the same
                            PlayerPreferences::Instance().UpdatePlayerName(text);
                    });
                }
            }
        }
        SetActive(enterPlayerName, init);
    }
    ShopManager* shop = RootManager::shopManager.get();
    if (shop && shop->shopActive && shop->shopButton && gm && CurrentLevel() >= gm->shopUnlockLevel) {
        // From the shop's unlock level on, the menu's shop button opens the skin shop.
        shop->shopButton->object().SetActive(init);
        // This method runs more than once over the menu's life. Without the removal each showing
        // would add another listener, and one tap would open the shop several times.
        shop->shopButton->onClick.RemoveAllListeners();
        shop->shopButton->onClick.AddListener(this, [this] { OpenNewSkinShop(); });
    }
}

// ---- Level strip

void GUIManager::InitLevelsSection() {
    // Everything down to the check on _levelsSectionUi runs on each call. The strip itself is
    // built only while it is inactive, so a repeated call does not restart its animations.
    int n = CurrentLevel();
    GameplayManager* gm = RootManager::gameplayManager.get();
    LevelManager* lm = RootManager::levelManager.get();

    SetActive(gunPanel, false);
    SetActive(endLevelButton, false);
    SetActive(settingsButton, true);

    // The configured index counts from 1 while levelicons counts from 0: a value of 3 lights the
    // icon at index 2. A value of 0 gives -1, which matches no icon, so all of them are hidden.
    int funSlot = RemoteConfigsLoader::balance5Config.funLevelIndex - 1;
    for (int i = 0; i < static_cast<int>(levelicons.size()); ++i) SetActive(levelicons[i], i == funSlot);

    if (n == 1 && (!lm || lm->gameMode == GameMode::Leveling)) {
        auto module = UIModules.find("Tutorial");
        if (module != UIModules.end() && module->second) engine::Instantiate(module->second, &object());
    }
    const Balancing3& prizes = RemoteConfigsLoader::balance3Config;
    // Two things must hold: the level has been reached and the config grants at least one daily
    // prize, free or rewarded. KillLevelsSection hides the button again when play begins.
    if (gm && n >= gm->prizeWheelUnlockLevel &&
        (prizes.numDailyFreePrize > 0 || prizes.numDailyRewardedPrize > 0))
        SetActive(luckyWheelButton, true);
    // The arena button has two thresholds. It appears from arenaButtonVisibleLevel on, where 0 or
    // less keeps it from being shown here, and it becomes usable from arenaUnlockLevel on. Between
    // the two it is shown after Setup without the Unlock call.
    if (ArenaButtonController* arena = arenaButton.get();
        arena && gm && gm->arenaButtonVisibleLevel > 0 && n >= gm->arenaButtonVisibleLevel) {
        arena->object().SetActive(true);
        arena->Setup(gm->arenaUnlockLevel);
        if (n >= gm->arenaUnlockLevel) arena->Unlock();
    }

    if (levelText) levelText->SetAlpha(0);  // the caption shows in play only

    if (!_levelsSectionUi || _levelsSectionUi->activeSelf()) return;

    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // Position of the level within its group, with 0 standing for the last box. If LevelCount is
    // 5, level 7 gives c = 2 and base = 5, so the boxes read 6 to 10 and the second one is
    // current.
    int c = n % LevelCount;
    // An exact multiple is pulled back by one so that it stays in the group it closes. With five
    // boxes, level 10 gives 5 * (9 / 5) = 5 and the strip shows 6 to 10; without the subtraction
    // it would show 11 to 15.
    int base = LevelCount * ((n - (c == 0 ? 1 : 0)) / LevelCount);
    int completed = 0;
    // Key icons are lit from the current position up to the last box but one, so keys already
    // passed stay faded. On the closing level firstKey equals LevelCount and the loop lights none.
    int firstKey = c == 0 ? LevelCount : c;
    for (int i = 1; i <= LevelCount; ++i) {
        int m = base + i;
        engine::SceneObject* box = Child(_levelsSectionUi, "LevelBox" + std::to_string(i));
        if (box) {
            auto* image = box->GetComponent<engine::UIImage>();
            auto* label = box->GetComponentInChildren<engine::Label>(true);
            if (label) {
                label->SetText(std::to_string(m));
                engine::FadeTo(*label, 1, LevelsAnimDuration);
            }
            if (image) engine::FadeTo(*image, 1, LevelsAnimDuration);
            // The box that was current on the last visit may still be pulsing, since
            // KillLevelsSection only fades the boxes. The reset must precede the scale set below,
            // because rewinding a tween writes its old start value.
            ResetTweensOf(tweens, box);
            box->transform().SetLocalScale(engine::Vec3(1));
            // Finished boxes shrink and are counted for the slider, later ones keep full size, and
            // the one equal to the current level pulses without end between 1 and 1.15.
            if (m < n) {
                if (image) image->sprite = _levelCompletedSprite;
                box->transform().SetLocalScale(engine::Vec3(0.85f));
                ++completed;
            } else if (m > n) {
                if (image) image->sprite = _levelNextSprite;
            } else {
                if (image) image->sprite = _levelCurrentSprite;
                engine::ScaleTo(*box, 1.15f, 1).SetLoops(-1, LoopType::Yoyo);
            }
        }
        if (i >= firstKey && i != LevelCount)
            Fade(Child(_levelsSectionUi, "Level" + std::to_string(i) + "KeyIcon"), 1, LevelsAnimDuration);
    }
    engine::SceneObject* skull = Child(_levelsSectionUi, "Level5SkullIcon");
    // The skull pulses only when the current level is the last of the group. The endless loop is
    // stopped by KillLevelsSection after its fade.
    if (c == 0 && skull) engine::ScaleTo(*skull, 0.85f, 1).SetLoops(-1, LoopType::Yoyo);

    _levelsSectionUi->SetActive(true);
    Fade(skull, 1, LevelsAnimDuration);
    engine::SceneObject* progress = Child(_levelsSectionUi, "LevelProgress");
    // Each finished box is worth 20 on the slider: on the fourth level of a group three boxes are
    // done and the value is 60.
    if (auto* slider = Get<engine::Slider>(progress)) slider->SetValue(static_cast<float>(completed * 20));

    // A full turn ends at the angle it began with, so with linear easing the restart of the loop
    // shows no jump or change of speed.
    engine::SceneObject* shine = Child(_levelsSectionUi, "ShineEffect");
    if (shine)
        engine::RotateBy(*shine, {0, 0, -360}, 5).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);

    // The intro: no request is taken and no level starts until the shine has faded in.
    _isTransition = true;
    // Ends the transition and hands over to the main menu state. It is also called directly when
    // there is no shine graphic to fade, or _isTransition would stay set with nothing left to
    // clear it.
    auto endIntro = [this] {
        _isTransition = false;
        guiActiveState = UIState::MainMenu;
    };
    if (auto* shineImage = Get<engine::Graphic>(shine))
        engine::FadeTo(*shineImage, 1, LevelsAnimDuration).OnComplete(endIntro);
    else
        endIntro();

    // The chest fades in during the first half of the intro and the progress bar grows in the
    // second. KillLevelsSection shrinks that bar to 0, so this growth is what brings it back on
    // the next showing.
    if (auto* chest = Get<engine::Graphic>(Child(_levelsSectionUi, "ChestIcon"))) {
        // The callback holds a Ref and tests it, because the bar may be gone by the time the
        // chest's fade ends.
        engine::Ref<engine::SceneObject> bar = progress;
        engine::FadeTo(*chest, 1, LevelsAnimDuration / 2).OnComplete([bar] {
            if (bar) engine::ScaleTo(*bar, 1, LevelsAnimDuration / 2);
        });
    }
}

// Switches the HUD from menu to play. The buttons and the caption are handled on each call, while
// the fade-out below runs only if the strip is active.
void GUIManager::KillLevelsSection() {
    int n = CurrentLevel();
    LevelManager* lm = RootManager::levelManager.get();

    SetActive(upgradesPanel, false);
    SetActive(gunPanel, false);
    SetActive(settingsButton, false);
    SetActive(gunUpgradePanelButton, false);
    SetActive(gunShopPanelButton, false);
    SetActive(luckyWheelButton, false);
    if (arenaButton) arenaButton->object().SetActive(false);
    if (rvAtStart) rvAtStart->object().SetActive(false);
    SetActive(endLevelButton, true);

    if (levelText) {
        // Outside Leveling mode the caption is switched off altogether. With no level manager the
        // game counts as Leveling, the same reading InitLevelsSection uses for the tutorial.
        if (!lm || lm->gameMode == GameMode::Leveling) {
            levelText->object().SetActive(true);
            levelText->SetText(engine::FormatText("{0} {1}", {engine::Localization::Get().Text("level"), n}));
            // The fade starts from the alpha of 0 that InitLevelsSection gave the caption.
            engine::FadeTo(*levelText, 1, 0.5f);
        } else {
            levelText->object().SetActive(false);
        }
    }

    if (!_levelsSectionUi || !_levelsSectionUi->activeSelf()) return;
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    const float fade = LevelsAnimDuration / 2;
    // The hint section goes off together with the skull. Being inactive is also what lets
    // InitControlsSection open it again.
    engine::Ref<engine::SceneObject> controls = _controllerUi;
    if (engine::SceneObject* skull = Child(_levelsSectionUi, "Level5SkullIcon")) {
        if (auto* g = skull->GetComponent<engine::Graphic>()) {
            engine::Ref<engine::SceneObject> skullRef = skull;
            engine::FadeTo(*g, 0, fade).OnComplete([skullRef, controls, &tweens] {
                // The pulse is rewound only after the skull has faded out, so the jump back to its
                // starting scale is not seen.
                if (skullRef) ResetTweensOf(tweens, skullRef.get());
                if (controls) controls->SetActive(false);
            });
        }
    }
    if (engine::SceneObject* shine = Child(_levelsSectionUi, "ShineEffect")) {
        if (auto* g = shine->GetComponent<engine::Graphic>()) {
            engine::Ref<engine::SceneObject> shineRef = shine;
            engine::FadeTo(*g, 0, fade).OnComplete([shineRef, &tweens] {
                // The rotation loops forever, so fading alone would leave it running and the next
                // InitLevelsSection would lay a second rotation over it. No rewind is needed, as
                // the angle of a full-turn loop does not matter.
                if (shineRef) tweens.KillTarget(shineRef.get());
            });
        }
    }
    for (int i = 1; i <= LevelCount; ++i) {
        if (engine::SceneObject* box = Child(_levelsSectionUi, "LevelBox" + std::to_string(i))) {
            Fade(box, 0, fade);
            if (auto* label = box->GetComponentInChildren<engine::Label>(true))
                engine::FadeTo(*label, 0, fade);
        }
        // The last box has no key icon, hence the strict comparison here, where the boxes above
        // use an inclusive one.
        if (i < LevelCount) Fade(Child(_levelsSectionUi, "Level" + std::to_string(i) + "KeyIcon"), 0, fade);
    }
    if (engine::SceneObject* progress = Child(_levelsSectionUi, "LevelProgress"))
        engine::ScaleTo(*progress, 0, LevelsAnimDuration / 4);
    // The chest's fade doubles as the timer for the whole strip: it lasts as long as the other
    // fades, and its end switches the strip off. Until then the strip counts as active and
    // InitLevelsSection will not rebuild it.
    engine::Ref<engine::SceneObject> strip = _levelsSectionUi;
    if (auto* chest = Get<engine::Graphic>(Child(_levelsSectionUi, "ChestIcon"))) {
        engine::FadeTo(*chest, 0, fade).OnComplete([strip] {
            if (strip) strip->SetActive(false);
        });
    } else {
        // With no chest graphic there is no fade to wait for, so the strip goes at once and the
        // other fades are not seen.
        _levelsSectionUi->SetActive(false);
    }
}

// ---- Tap-to-start hint

void GUIManager::InitControlsSection(const std::string&) {
    // Level 1 has its tutorial in place of the hint.
    if (CurrentLevel() == 1 || !_controllerUi || _controllerUi->activeSelf()) return;
    // Activating the section first also closes the check above, so a second call cannot start
    // another set of endless loops.
    _controllerUi->SetActive(true);
    engine::SceneObject* text = Child(_controllerUi, "Text");
    engine::SceneObject* finger = Child(_controllerUi, "Finger");
    engine::SceneObject* area = Child(_controllerUi, "Area");
    if (auto* label = Get<engine::Label>(text))
        label->SetText(engine::Localization::Get().Text("tap_to_start"));

    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // The tap loop needs both the finger and the area; the text and the finger's fade-in below
    // work without it.
    if (finger && area) {
        auto* fingerRect = finger->GetComponent<engine::RectTransform>();
        auto* areaImage = area->GetComponent<engine::Graphic>();
        // The start pose is set afresh on each showing. The scale of 1.25 is also the value the
        // loop's release returns to, so the finger does not jump in size when the loop restarts.
        if (fingerRect) fingerRect->anchoredPosition.x = 35;
        finger->transform().SetLocalScale(engine::Vec3(1.25f));
        const float beat = FINGER_BEAT;
        engine::Tween& seq = tweens.NewSequence();
        // The real clock keeps the hint moving independently of game time, and the id lets
        // KillControlsSection find the loop.
        seq.SetDelay(beat)
            .SetLoops(-1, LoopType::Restart)
            .SetClock(engine::Clock::Real)
            .SetId(HINT_SEQUENCE_ID);
        auto sine = [](engine::Tween& t) -> engine::Tween& { return t.SetEase(Ease::InOutSine); };
        // First half of the loop, the press: the finger drops to -60, tilts and shrinks while the
        // area grows and brightens. Append opens a new step, and each Join plays alongside it.
        if (fingerRect) seq.Append(sine(engine::AnchorPosYTo(*fingerRect, -60, beat)));
        // The tilt waits for one beat, so it begins about when the finger's drop ends.
        seq.Join(sine(engine::RotateLocalTo(*finger, {-30, 0, 10}, beat).SetDelay(beat)));
        seq.Join(sine(engine::ScaleTo(*finger, 1.15f, beat)));
        // At 0.175 s, three beats, the area is the slowest part of the press, so the release
        // appended below does not start before it is done.
        seq.Join(sine(engine::ScaleTo(*area, 1, 0.175f)));
        if (areaImage) seq.Join(sine(engine::FadeTo(*areaImage, 0.75f, 0.175f)));
        // Second half, the release: rotation and scale go back, the finger rises to -40 and the
        // area spreads while it fades out.
        seq.Append(sine(engine::RotateLocalTo(*finger, {0, 0, 0}, beat).SetDelay(0.04375f)));
        if (areaImage) seq.Join(sine(engine::FadeTo(*areaImage, 0, 0.0875f)));
        seq.Join(sine(engine::ScaleTo(*area, 1.25f, 0.0875f)));
        if (fingerRect) seq.Join(sine(engine::AnchorPosYTo(*fingerRect, -40, beat)));
        seq.Join(sine(engine::ScaleTo(*finger, 1.25f, beat)));
        _fingerSeq = seq;
    }
    if (auto* label = Get<engine::Label>(text)) {
        engine::Ref<engine::Label> labelRef = label;
        engine::FadeTo(*label, 1, ControlSectionFadeInDuration)
            .SetClock(engine::Clock::Real)
            .OnComplete([labelRef] {
                // The endless loops start only now because the fade-in and the fade loop both
                // drive the label's alpha; run together they would overwrite each other. The label
                // may be gone by this time, hence the test.
                if (!labelRef) return;
                engine::FadeTo(*labelRef, 0.5f, 0.5f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutSine)
                    .SetClock(engine::Clock::Real)
                    .SetId(HINT_TEXT_FADE_ID);
                engine::ScaleTo(labelRef->object(), 0.9f, 1)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutSine)
                    .SetClock(engine::Clock::Real)
                    .SetId(HINT_TEXT_SCALE_ID);
            });
    }
    if (auto* g = Get<engine::Graphic>(finger))
        engine::FadeTo(*g, 1, ControlSectionFadeInDuration).SetClock(engine::Clock::Real);
}

void GUIManager::KillControlsSection() {
    if (!_controllerUi || !_controllerUi->activeSelf()) return;
    const float fade = ControlSectionFadeInDuration / 2;
    // Infinity and Arrow are not touched by InitControlsSection; Fade skips those that do not
    // exist. The finger is left out here because its own fade below carries the callback.
    for (const char* name : {"Infinity", "Text", "Area", "Arrow"}) Fade(Child(_controllerUi, name), 0, fade);
    engine::Ref<engine::SceneObject> section = _controllerUi;
    // Shared by both branches below. It captures the section by Ref because it may run only after
    // the finger's fade has ended.
    auto done = [this, section] {
        engine::Tweens& tweens = engine::Tweens::Of(engine());
        for (const char* id : {HINT_SEQUENCE_ID, HINT_TEXT_SCALE_ID, HINT_TEXT_FADE_ID}) {
            // Rewinding before the kill returns finger, area and text to the values their loops
            // started from, so the next showing does not begin from a half-finished pose.
            tweens.Restart(id);
            tweens.Kill(id);
        }
        if (section) section->SetActive(false);
    };
    if (auto* finger = Get<engine::Graphic>(Child(_controllerUi, "Finger")))
        engine::FadeTo(*finger, 0, fade).OnComplete(done);
    else
        done();
}

// ---- Coin counter

void GUIManager::InitCollectibleSection() {
    if (!_collectibleUi || _collectibleUi->activeSelf()) return;
    // The section must be active before the next call, since UpdateCoinText returns early on an
    // inactive one and the old amount would stay.
    _collectibleUi->SetActive(true);
    UpdateCoinText(PlayerPreferences::Instance().coins);
    if (_collectibleUiBg) engine::FadeTo(*_collectibleUiBg, 1, UiNotSpecificAnimDuration);
    if (_collectibleUiIcon) engine::FadeTo(*_collectibleUiIcon, 1, UiNotSpecificAnimDuration);
    if (_collectibleUiText) engine::FadeTo(*_collectibleUiText, 1, UiNotSpecificAnimDuration);
}

void GUIManager::UpdateCoinText(int amount) {
    // The amount replaces the shown one and is not added to it. While the section is hidden
    // nothing is written; InitCollectibleSection fills in the saved coins when it opens.
    if (!_collectibleUi || !_collectibleUi->activeSelf() || !_collectibleUiText) return;
    // A count-up in progress jumps to its end first, so it cannot overwrite the new amount.
    engine::Tweens::Of(engine()).CompleteTarget(_collectibleUiText.get());
    _collectibleUiText->SetText(std::to_string(amount));
}

int GUIManager::shownCoinCount() const {
    // This is the number on screen, not the saved balance. During a count-up it is whatever step
    // the text has reached.
    return _collectibleUiText ? ParseCount(_collectibleUiText->text) : 0;
}

void GUIManager::KillCollectibleSection() {
    if (!_collectibleUi || !_collectibleUi->activeSelf()) return;
    if (_collectibleUiBg) engine::FadeTo(*_collectibleUiBg, 0, UiNotSpecificAnimDuration);
    if (_collectibleUiIcon) engine::FadeTo(*_collectibleUiIcon, 0, UiNotSpecificAnimDuration);
    engine::Ref<engine::SceneObject> section = _collectibleUi;
    // The three fades last equally long, so the text's end can switch off the whole section.
    // Without a text there is nothing to wait for and it goes at once.
    if (_collectibleUiText) {
        engine::FadeTo(*_collectibleUiText, 0, UiNotSpecificAnimDuration).OnComplete([section] {
            if (section) section->SetActive(false);
        });
    } else {
        _collectibleUi->SetActive(false);
    }
}

void GUIManager::FloatingTextComplete() {
    engine::SceneObject* floating = Child(_collectibleUi, "CollectedAmountText");
    if (!floating) return;
    engine::Tween& seq = engine::Tweens::Of(engine()).NewSequence();
    seq.SetId("FloatOutro");
    if (auto* g = floating->GetComponent<engine::Graphic>()) seq.Append(engine::FadeTo(*g, 0, 0.35f));
    // The move is relative: the text rises 50 from wherever it stands, alongside its fade. The
    // flag is cleared only when both have ended.
    if (auto* rect = floating->GetComponent<engine::RectTransform>())
        seq.Join(engine::AnchorPosYTo(*rect, 50, 0.35f).SetRelative());
    seq.OnComplete([this] { _floatingTextOnGoing = false; });
}

void GUIManager::PunchCounter() {
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    for (engine::UIImage* image : {_collectibleUiBg.get(), _collectibleUiIcon.get()}) {
        if (!image) continue;
        engine::SceneObject& o = image->object();
        // A punch still running is finished first so that the scale read below is the resting one.
        // Coins land in quick succession, and taking a mid-punch scale as the new goal would leave
        // the counter larger after each.
        tweens.CompleteTarget(&o);
        engine::ScaleTo(o, o.transform().localScale(), 0.25f).From(engine::Vec3(1.25f));
    }
}

void GUIManager::AddCollectibleToUI(int amountToAdd, float iconSpreadFactor, float animSpeedMultiplier, bool,
                                    bool centerPlayer, engine::Vec3 fromPosition, int floatingIconAmount,
                                    bool skipFirstStep, bool amountOverride,
                                    const std::string& overrideText) {
    // There are two ways to raise the counter. Normally the text counts up by amountToAdd and the
    // icons are decoration. With amountOverride the count-up is skipped and each landing icon adds
    // the number in overrideText, so "10" with 5 icons adds 50.
    if (!_collectibleUiIcon || !_collectibleUiText) return;
    // The multiplier divides the durations below, so zero or less is replaced by normal speed.
    if (animSpeedMultiplier <= 0) animSpeedMultiplier = 1;
    if (_collectibleUiText->text.empty()) _collectibleUiText->SetText("0");
    // The player's place on screen replaces fromPosition. Without a player the world origin is
    // projected instead, and without a camera the caller's position stands.
    if (centerPlayer) {
        engine::Vec3 world = _playerTransform ? _playerTransform->transform().position() : engine::Vec3(0);
        engine::Camera* camera =
            _mainCamera ? _mainCamera->GetComponent<engine::Camera>() : engine::Camera::Main();
        if (camera) fromPosition = camera->WorldToScreenPoint(world);
    }
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    AudioManager* audio = RootManager::audioManager.get();
    if (!amountOverride) {
        if (floatingIconAmount > 0 && audio) audio->PlaySfx("CoinCollect", 1);
        // An earlier count-up must reach its end before the text is read. If 100 is on its way to
        // 150 and 20 more arrive, this gives 150 to 170; reading a passing 120 would lose the
        // rest.
        tweens.CompleteTarget(_collectibleUiText.get());
        int shown = shownCoinCount();
        // Used both as the wait and as the length of the count, so the number starts to move
        // halfway through the animation and is done at its end.
        const float half = AddCollectibleAnimDuration / 2 / animSpeedMultiplier;
        engine::Label* text = _collectibleUiText.get();
        engine::CountTo(tweens, text, shown, shown + amountToAdd, half, [text](const std::string& s) {
            text->SetText(s);
        }).SetDelay(half);
    }
    fromPosition.y += 100;

    // The icons fly in the screen manager's own space (canvas pixels from its bottom-left corner).
    engine::Canvas* root = canvas ? canvas.get() : nullptr;
    auto toCanvas = [root](engine::Vec2 screen) { return root ? root->ScreenToCanvasPoint(screen) : screen; };
    engine::Vec2 from = toCanvas({fromPosition.x, fromPosition.y});
    auto* iconRect = _collectibleUiIcon->GetComponent<engine::RectTransform>();
    engine::Vec2 target = iconRect ? toCanvas(iconRect->screenRect().center()) : from;
    // Ordering the two bounds lets a negative spread work like a positive one: -80 and 80 both
    // give the range -80 to 80.
    float spreadMin = std::min(-iconSpreadFactor, iconSpreadFactor);
    float spreadMax = std::max(-iconSpreadFactor, iconSpreadFactor);
    int addOnArrival = amountOverride ? ParseCount(overrideText) : 0;

    for (int i = 0; i < floatingIconAmount; ++i) {
        engine::SceneObject* copy = engine::Instantiate(_collectibleUiIcon->object(), &object());
        auto* rect = copy->GetComponent<engine::RectTransform>();
        if (!rect) {
            engine().Destroy(copy);
            continue;
        }
        // Both anchors go to the bottom-left corner because from and target are measured from
        // there. With the anchors copied from the counter's icon, the same numbers would land
        // somewhere else.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = from;
        // The copy takes over the counter icon's look, which may be faded out or partly through a
        // fade at this moment.
        if (auto* g = copy->GetComponent<engine::Graphic>()) g->SetAlpha(1);
        // A random scatter time makes the icons arrive one after another instead of all at once.
        // At double speed the range is 0.125 to about 0.417 s; skipFirstStep makes it 0, so they
        // head for the counter directly.
        float t = skipFirstStep ? 0 : engine::Random::Range(0.25f, 0.8333333f) / animSpeedMultiplier;
        engine::Vec2 scatter = from + engine::Vec2(engine::Random::Range(spreadMin, spreadMax),
                                                   engine::Random::Range(spreadMin, spreadMax));
        engine::Ref<engine::SceneObject> copyRef = copy;
        engine::Tween& seq = tweens.NewSequence();
        seq.Append(engine::ScaleTo(*copy, 0.5f, t).From(engine::Vec3(0.4f)).SetEase(Ease::Linear));
        seq.Join(engine::AnchorPosTo(*rect, scatter, t).SetEase(Ease::Linear));
        // After a short rest, a tenth of the scatter time, the icon flies to the counter. This
        // flight takes 0.3 s whatever the speed multiplier.
        seq.Append(engine::AnchorPosTo(*rect, target, 0.3f)
                       .SetDelay(skipFirstStep ? 0 : t / 10)
                       .SetEase(Ease::Flash));
        seq.OnComplete([this, copyRef, addOnArrival, amountOverride, floatingIconAmount] {
            // The shown number is read again at each landing, so icons that arrive one after
            // another build on each other's additions.
            if (amountOverride && _collectibleUiText)
                _collectibleUiText->SetText(std::to_string(shownCoinCount() + addOnArrival));
            // A single icon lands without a sound; with several, each landing plays one.
            if (floatingIconAmount > 1)
                if (AudioManager* a = RootManager::audioManager.get()) a->PlaySfx("CoinCollect", 1);
            PunchCounter();
            if (copyRef) engine().Destroy(copyRef.get());
        });
    }
}

// ---- Pop text and flash

void GUIManager::PopText(std::optional<std::string> popText, bool, const std::string& textColor) {
    if (!popupText) return;
    // Only an absent text picks one of the stock phrases; an empty string that was passed in is
    // shown as it is.
    std::string text = popText ? *popText : SuccessTexts[engine::Random::Range(0, 4)];
    engine::Color color = engine::Color::White();
    // A colour that cannot be parsed leaves the current one in place. The alpha is kept in either
    // case, since the fades control it.
    if (engine::ParseHtmlColor(textColor.c_str(), color))
        popupText->color = {color.r, color.g, color.b, popupText->color.a};
    popupText->SetText(text);
    popupText->transform().SetAsLastSibling();
    // While a text is up, a new one only swaps the words and colour and does not replay the
    // entrance.
    if (!_popTextOnGoing) {
        engine::ScaleTo(popupText->object(), 1, 0.4f).From(engine::Vec3(1.2f)).SetEase(Ease::InOutCubic);
        engine::FadeTo(*popupText, 1, 0.4f).From(0.0f).SetEase(Ease::InOutCubic);
        _popTextOnGoing = true;
    }
    // The pending timer is dropped before a new one is set. Otherwise the first text's timer would
    // hide the second one before its full time.
    CancelInvoke("KillPopText");
    Invoke("KillPopText", _popTextDuration);
}

void GUIManager::KillPopText() {
    if (popupText) {
        engine::FadeTo(*popupText, 0, 0.25f);
        engine::ScaleTo(popupText->object(), 0.5f, 0.5f);
    }
    // Cleared at once and not when the fade ends, so a PopText during the fade-out plays its
    // entrance again.
    _popTextOnGoing = false;
}

void GUIManager::Pulse(engine::Color color, float intensity, float duration) {
    if (!pulseFx) return;
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    tweens.KillTarget(pulseFx.get());
    // The alpha of the colour passed in is ignored: the flash starts from 0 and intensity sets its
    // peak. With intensity 0.6 and duration 0.4 it climbs to 0.6 in 0.2 s and falls back in
    // another 0.2 s.
    pulseFx->color = {color.r, color.g, color.b, 0};
    engine::Tween& seq = tweens.NewSequence();
    seq.SetClock(engine::Clock::Real);
    seq.Append(engine::FadeTo(*pulseFx, intensity, duration / 2).From(0.0f));
    seq.Append(engine::FadeTo(*pulseFx, 0, duration / 2));
}

// ---- Level-progress section

void GUIManager::KillLevelProgressSection() {
    if (!_levelProgressSectionUi || !_levelProgressSectionUi->activeSelf()) return;
    engine::Ref<engine::SceneObject> section = _levelProgressSectionUi;
    for (engine::Label* label : _levelProgressSectionUi->GetComponentsInChildren<engine::Label>()) {
        // Each label's fade ends by switching the section off. They all last equally long, so the
        // repeats change nothing, and the images below, with the same duration, need no callback.
        engine::FadeTo(*label, 0, UiNotSpecificAnimDuration).OnComplete([section] {
            if (section) section->SetActive(false);
        });
    }
    for (engine::UIImage* image : _levelProgressSectionUi->GetComponentsInChildren<engine::UIImage>())
        engine::FadeTo(*image, 0, UiNotSpecificAnimDuration);
}

}  // namespace game
