#pragma once
// SettingsController: the settings screen. Three switches (music, sound effects, vibration) stored at once
// in the save store and applied at once, a language list, and the privacy settings of the publisher's SDK.
// The screen is a new copy each time the menu's settings button is pressed; its done button removes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/localization_helper.h"

namespace engine {
class Button;
class Dropdown;
class Label;
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class SettingsController : public engine::Component {
public:
    enum class SettingsButton : std::int32_t { Music = 0, Sfx = 1, Haptic = 2 };

    std::vector<AvailableLanguage> availableLanguages;  // in the order of the listed locales
    engine::Ref<engine::Dropdown> dropDown;
    std::shared_ptr<const engine::Sprite> onButtonSprite;
    std::shared_ptr<const engine::Sprite> offButtonSprite;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> musicText;
    engine::Ref<engine::Label> sfxText;
    engine::Ref<engine::Label> hapticText;
    engine::Ref<engine::Label> privacyPolicyText;
    engine::Ref<engine::Label> doneButtonText;
    engine::Ref<engine::Label> musicButtonText;
    engine::Ref<engine::Label> sfxButtonText;
    engine::Ref<engine::Label> hapticButtonText;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> sfxButton;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Button> doneButton;
    engine::Ref<engine::UIImage> musicIcon;
    engine::Ref<engine::UIImage> sfxIcon;
    engine::Ref<engine::UIImage> hapticIcon;

    void Start() override;
    // Flips one switch, stores it and applies it.
    void SettingsButtonOnClick(SettingsButton button);
    // The publisher SDK's privacy settings.
    void Privacy();
    // Selects the language at `index` of the list and says that it takes effect after a restart.
    void ChangeLanguage(int index);
    // Shows a switch as on or off; a value outside the three changes nothing.
    void SetButtonLook(SettingsButton button, bool isOn);

private:
    void Done();
};

}  // namespace game
