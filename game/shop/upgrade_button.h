#pragma once
// UpgradeButton: one button of the upgrades panel. It shows the title, the level, the price (or the
// rewarded-video offer) and what the upgrade gives now, looks active or not, and plays the pop text and
// the flashes of a bought or refused upgrade. The panel (WeaponUpgradesController) decides what it shows.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/records/save_upgrade_status.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class UpgradeButton : public engine::Component {
public:
    enum class UpgradeButtonType { Normal = 0, Rewarded = 1 };

    void Awake() override;

    // Normal shows the price, Rewarded the video offer in its place.
    void ConvertTo(UpgradeButtonType type);
    // price -1: the upgrade is at its maximum.
    void UpdateButtonTexts(int price, int level, const std::string& progress);
    void ChangeButtonVisual(bool active);
    void UpgradeSuccessButtonEffect();
    void UpgradeFailedButtonEffect();
    // What the pop text of a bought upgrade says, read from the live player's weapon and fighter.
    std::string SuccessText() const;

    // ---- Scene content
    std::shared_ptr<const engine::Sprite> activeSprite;    // affordable
    std::shared_ptr<const engine::Sprite> disabledSprite;  // not affordable, or at the maximum
    std::shared_ptr<const engine::Sprite> rewardedSprite;  // the video offer
    engine::Ref<engine::Label> upgradeText;
    engine::Ref<engine::Label> priceText;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> popText;
    engine::Ref<engine::Label> progressText;
    engine::Ref<engine::UIImage> bgColor;  // flashed green or red
    engine::Ref<engine::UIImage> arrow;    // green while the button is active
    UpgradeType upgradeType = UpgradeType::Damage;
    engine::Ref<engine::SceneObject> rewardedVisuals;  // shown instead of the price for a video offer

    // ---- Run time
    engine::Ref<engine::UIImage> buttonImage;  // the image on the parent of priceText
    static constexpr engine::Color greenArrow{0.7f, 0.925f, 0.39f, 1};
    UpgradeButtonType buttonType = UpgradeButtonType::Normal;

private:
    void ShowPopText(const std::string& text, bool isError);
    void FindButtonImage();
};

}  // namespace game
