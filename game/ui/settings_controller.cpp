/*
 * Keeps the settings widgets, the save store and the running managers in step. Start paints the
 * switches from the store and then attaches the handlers. A click inverts the stored flag, reads
 * it back, tells a manager where one is involved, and repaints through SetButtonLook. The store
 * speaks of muted while the screen speaks of on, so values are negated on the way between them.
 * Languages travel as a list index on the screen and as a locale code in the store.
 */
#include "game/ui/settings_controller.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/ui/gui_manager.h"

// The numbers repeat the enumerator values in the header, so the two have to change together.
RECOIL_ENUM(game::SettingsController::SettingsButton, {{"Music", 0}, {"Sfx", 1}, {"Haptic", 2}});

RECOIL_COMPONENT(game::SettingsController, "SettingsController", t) {
    using S = game::SettingsController;
    t.Field("availableLanguages", &S::availableLanguages);
    t.Field("dropDown", &S::dropDown);
    t.Field("onButtonSprite", &S::onButtonSprite);
    t.Field("offButtonSprite", &S::offButtonSprite);
    t.Field("onColor", &S::onColor);
    t.Field("offColor", &S::offColor);
    t.Field("titleText", &S::titleText);
    t.Field("musicText", &S::musicText);
    t.Field("sfxText", &S::sfxText);
    t.Field("hapticText", &S::hapticText);
    t.Field("privacyPolicyText", &S::privacyPolicyText);
    t.Field("doneButtonText", &S::doneButtonText);
    t.Field("musicButtonText", &S::musicButtonText);
    t.Field("sfxButtonText", &S::sfxButtonText);
    t.Field("hapticButtonText", &S::hapticButtonText);
    t.Field("musicButton", &S::musicButton);
    t.Field("sfxButton", &S::sfxButton);
    t.Field("hapticButton", &S::hapticButton);
    t.Field("doneButton", &S::doneButton);
    t.Field("musicIcon", &S::musicIcon);
    t.Field("sfxIcon", &S::sfxIcon);
    t.Field("hapticIcon", &S::hapticIcon);
}
// Privacy is reached by its registered name; Start wires up the three switches, the done button
// and the language list, but not this one.
RECOIL_METHOD(game::SettingsController, Privacy);

namespace game {

namespace {

void PlayButtonSound() {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("Button", 1);
}

}  // namespace

void SettingsController::Start() {
    const PlayerPreferences& saves = PlayerPreferences::Instance();
    // The negation turns muted into on: a stored muted flag of true gives isOn = false and the off
    // look.
    SetButtonLook(SettingsButton::Music, !saves.IsMusicMuted());
    SetButtonLook(SettingsButton::Sfx, !saves.IsSoundMuted());
    SetButtonLook(SettingsButton::Haptic, !saves.IsHapticMuted());

    if (musicButton)
        musicButton->onClick.AddListener(this, [this] { SettingsButtonOnClick(SettingsButton::Music); });
    if (sfxButton)
        sfxButton->onClick.AddListener(this, [this] { SettingsButtonOnClick(SettingsButton::Sfx); });
    if (hapticButton)
        hapticButton->onClick.AddListener(this, [this] { SettingsButtonOnClick(SettingsButton::Haptic); });
    if (doneButton) doneButton->onClick.AddListener(this, [this] { Done(); });

    // The buttons are wired above this return, so they work on a screen that has no language list.
    // Code added below it runs only when there is one.
    if (!dropDown) return;
    std::vector<std::string> names;
    names.reserve(availableLanguages.size());
    for (const AvailableLanguage& language : availableLanguages) names.push_back(language.langName);
    dropDown->AddOptions(names);
    const std::string stored = saves.GetLocalizationLocale();
    // The index comes from the localization service's locale list while the names come from
    // availableLanguages, so both need the same order. The value is set without notifying and
    // before the listener is attached; otherwise opening the screen would count as a language
    // choice and bring up the restart message.
    dropDown->SetValueWithoutNotify(engine::Localization::Get().IndexOf(stored));
    dropDown->onValueChanged.AddListener(this, [this](int index) { ChangeLanguage(index); });
}

void SettingsController::Done() {
    PlayButtonSound();
    engine().Destroy(&object());
}

void SettingsController::SetButtonLook(SettingsButton button, bool isOn) {
    engine::Button* target = nullptr;
    engine::Label* caption = nullptr;
    engine::UIImage* icon = nullptr;
    // Picks the button, caption and icon of one switch, so the drawing below is shared. Any of the
    // three may be unset and is then skipped on its own.
    switch (button) {
        case SettingsButton::Music:
            target = musicButton.get(), caption = musicButtonText.get(), icon = musicIcon.get();
            break;
        case SettingsButton::Sfx:
            target = sfxButton.get(), caption = sfxButtonText.get(), icon = sfxIcon.get();
            break;
        case SettingsButton::Haptic:
            target = hapticButton.get(), caption = hapticButtonText.get(), icon = hapticIcon.get();
            break;
        default:
            return;
    }
    // The sprite swapped is that of the image on the button's own object; the separate icon is
    // only recoloured.
    if (target)
        if (auto* image = target->GetComponent<engine::UIImage>())
            image->sprite = isOn ? onButtonSprite : offButtonSprite;
    // Looked up anew on each call, so a switch flipped after a language change takes its caption
    // from the locale selected by then.
    if (caption) caption->SetText(engine::Localization::Get().Text(isOn ? "on_text" : "off_text"));
    if (icon) icon->color = isOn ? onColor : offColor;
}

void SettingsController::SettingsButtonOnClick(SettingsButton button) {
    PlayerPreferences& saves = PlayerPreferences::Instance();
    bool isOn = false;
    switch (button) {
        case SettingsButton::Haptic: {
            // The save call takes the muted flag. With vibration on, IsHapticMuted is false, so
            // true is saved, and the read-back below gives isOn = false.
            saves.SaveHapticState(!saves.IsHapticMuted());
            isOn = !saves.IsHapticMuted();
            if (HapticManager* haptics = RootManager::hapticManager.get()) {
                // Set before the pulse, so that the pulse already obeys the new setting.
                haptics->isHapticsEnabled = isOn;
                // A pulse to feel the change (it vibrates only when switched on).
                haptics->Haptic(HapticKind::MediumImpact, false);
            }
            break;
        }
        // Only the stored flag changes here; unlike the other two switches, no manager is told.
        case SettingsButton::Sfx:
            saves.SaveSoundState(!saves.IsSoundMuted());
            isOn = !saves.IsSoundMuted();
            break;
        case SettingsButton::Music: {
            saves.SaveMusicState(!saves.IsMusicMuted());
            isOn = !saves.IsMusicMuted();
            if (AudioManager* audio = RootManager::audioManager.get()) {
                // Storing the flag does not by itself touch the track that is playing, so the
                // manager is called to start the menu music or to stop it.
                if (isOn)
                    audio->OnMainMenu();
                else
                    audio->StopMusic();
            }
            break;
        }
        // An unknown value leaves before the repaint and the click sound, with nothing stored.
        default:
            return;
    }
    SetButtonLook(button, isOn);
    PlayButtonSound();
}

void SettingsController::Privacy() {
    TamrelKit::ShowGDPRSettings(nullptr);
}

void SettingsController::ChangeLanguage(int index) {
    engine::Localization& loc = engine::Localization::Get();
    const auto& locales = loc.locales();
    // Guards the subscript below: with three locales, 0 to 2 pass, while -1 and 3 are ignored and
    // nothing is selected or stored.
    if (index < 0 || index >= static_cast<int>(locales.size())) return;
    // Selected before the message texts are looked up, so those lookups run against the new
    // language.
    loc.SelectLocale(index);
    // The code is stored rather than the index, so a saved choice still finds its language if the
    // list is reordered. Start turns it back into an index.
    PlayerPreferences::Instance().SetLocalizationLocale(locales[static_cast<std::size_t>(index)].code);
    // The fixed texts were filled when the scene started: the new language shows after a restart.
    if (GUIManager* gui = RootManager::uiManager.get())
        gui->PopUpWindow(loc.Text("success_text"), loc.Text("success_text_desc"), "", false);
}

}  // namespace game
