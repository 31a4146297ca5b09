/*
 * Draws one upgrade button and plays its reactions. The look rests on buttonType, which ConvertTo
 * sets, and on the active flag given to ChangeButtonVisual, which picks the sprite from both; so
 * ConvertTo has to come first when both change. The two effect methods share ShowPopText and flash
 * bgColor, and differ in text, movement and sound. Scene references are tested before use, so a
 * button lacking a part still shows the rest.
 */
#include "game/shop/upgrade_button.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/scene_object.h"
#include "engine/loc/text_format.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/shop/shop_helpers.h"

// The numbers repeat those of the enum in the class and have to change together with them.
RECOIL_ENUM(game::UpgradeButton::UpgradeButtonType, {{"Normal", 0}, {"Rewarded", 1}});

// buttonImage and buttonType are left out: the first is found from priceText, the second starts as
// Normal.
RECOIL_COMPONENT(game::UpgradeButton, "UpgradeButton", t) {
    using B = game::UpgradeButton;
    t.Field("activeSprite", &B::activeSprite);
    t.Field("disabledSprite", &B::disabledSprite);
    t.Field("rewardedSprite", &B::rewardedSprite);
    t.Field("upgradeText", &B::upgradeText);
    t.Field("priceText", &B::priceText);
    t.Field("levelText", &B::levelText);
    t.Field("popText", &B::popText);
    t.Field("progressText", &B::progressText);
    t.Field("bgColor", &B::bgColor);
    t.Field("arrow", &B::arrow);
    t.Field("upgradeType", &B::upgradeType);
    t.Field("rewardedVisuals", &B::rewardedVisuals);
}

namespace game {

namespace {

using engine::Color;

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

// A scale punch: from `from` back to `to` in 0.2 s.
void Punch(engine::SceneObject& object, float from, float to) {
    // Finishes a punch still running on this object, so that quick repeated purchases don't leave
    // two scale tweens pulling at it.
    engine::Tweens::Of(object.engine()).CompleteTarget(&object);
    engine::ScaleTo(object, to, 0.2f).From(engine::Vec3(from));
}

}  // namespace

void UpgradeButton::Awake() {
    FindButtonImage();
}

void UpgradeButton::FindButtonImage() {
    // Runs again from ConvertTo and ChangeButtonVisual, which may be called before Awake; once the
    // image is found, later calls return here.
    if (buttonImage || !priceText) return;
    if (engine::SceneObject* parent = priceText->object().parent())
        buttonImage = parent->GetComponent<engine::UIImage>();
}

void UpgradeButton::ConvertTo(UpgradeButtonType type) {
    // A button starts as Normal, so a first call with Normal changes nothing and leaves the sprite
    // to ChangeButtonVisual.
    if (buttonType == type) return;
    buttonType = type;
    FindButtonImage();
    bool rewarded = type == UpgradeButtonType::Rewarded;
    if (priceText) priceText->object().SetActive(!rewarded);
    if (rewardedVisuals) rewardedVisuals->SetActive(rewarded);
    if (buttonImage) buttonImage->sprite = rewarded ? rewardedSprite : activeSprite;
}

void UpgradeButton::UpdateButtonTexts(int price, int level, const std::string& progress) {
    if (progressText) progressText->SetText(progress);
    // -1 is a marker, not an amount: 250 shows as "250$", while -1 shows the localized text for
    // "max".
    if (priceText)
        priceText->SetText(price == -1 ? shop::Localized("max") : engine::FormatText("{0}$", {price}));
    if (levelText)
        levelText->SetText(engine::FormatText("{0} <bounce>{1}</bounce>", {shop::Localized("level"), level}));
}

void UpgradeButton::ChangeButtonVisual(bool active) {
    FindButtonImage();
    if (upgradeText) upgradeText->SetAlpha(active ? 1 : 0.65f);
    if (arrow) arrow->color = active ? greenArrow : Color::White();
    if (!buttonImage) return;
    // Inactive wins over the type, so even a Rewarded button shows disabledSprite when it is not
    // active.
    if (!active)
        buttonImage->sprite = disabledSprite;
    else
        buttonImage->sprite = buttonType == UpgradeButtonType::Rewarded ? rewardedSprite : activeSprite;
}

void UpgradeButton::ShowPopText(const std::string& text, bool isError) {
    if (!popText) return;
    engine::Label& label = *popText;
    // Stops the tweens of an earlier pop on both targets, the label and its object, since the fade
    // and the scale run on different ones. Without this an old fade could go on dimming the new
    // text.
    engine::Tweens::Of(engine()).KillTarget(&label);
    engine::Tweens::Of(engine()).KillTarget(&label.object());
    label.SetText(text);
    shop::TintFromTo(label, isError ? RED : Color::White(), Color::White(), 0.25f);
    engine::ScaleTo(label.object(), 0.78f, 0.35f).From(engine::Vec3(0.85f));
    engine::FadeTo(label, 0, 1).From(1.0f);
}

// Reads the live values, so the caller must have applied the upgrade first or the text shows the
// old ones. Without a player weapon, or without a fighter for HP, the text is empty.
std::string UpgradeButton::SuccessText() const {
    const Weapon* weapon = shop::PlayerWeapon();
    const CharMovement* movement = shop::PlayerMovement();
    switch (upgradeType) {
        case UpgradeType::Damage:
            return weapon ? engine::FormatText("伤害: {0}", {weapon->gunSettings.damage}) : std::string();
        case UpgradeType::MaxAmmo:
            return weapon ? engine::FormatText("弹药: {0}", {weapon->gunSettings.maxAmmo}) : std::string();
        case UpgradeType::Reload:
            return weapon ? engine::FormatText("耗时: {0:F2}", {weapon->gunSettings.adjustedReloadTime})
                          : std::string();
        case UpgradeType::HP:
            return movement ? engine::FormatText("HP: {0}", {movement->maxHp}) : std::string();
    }
    return {};
}

void UpgradeButton::UpgradeSuccessButtonEffect() {
    ShowPopText(SuccessText(), false);
    if (progressText) Punch(progressText->object(), 1.2f, 0.95f);
    // The second number is the scale the object comes to rest at: the price jumps to 1.25 and
    // shrinks to 1.
    if (priceText) Punch(priceText->object(), 1.25f, 1);
    if (levelText) Punch(levelText->object(), 1.1f, 1);
    Punch(object(), 1.1f, 1);
    if (bgColor) engine::ColorTo(*bgColor, Color::White(), 0.2f).From(GREEN);
    shop::PlaySfx("Upgraded");
}

void UpgradeButton::UpgradeFailedButtonEffect() {
    ShowPopText(shop::Localized("need_money"), true);
    // A shake still running ends first, so the button settles back where it was.
    engine::Tweens::Of(engine()).CompleteTarget(&object());
    engine::ShakeRotation(object(), 0.15f, 10, 2, 15, true);
    if (bgColor) engine::ColorTo(*bgColor, Color::White(), 0.2f).From(RED);
    shop::PlaySfx("Error");
}

}  // namespace game
