#pragma once
// UnlockPanelController: the "feature unlocked" pop-up of the main menu. The background darkens over a
// second (the pop-up cannot be closed meanwhile), then a green heading and the announcement in waving
// letters fade in, the feature's picture bounces in, and the menu entry it announces shows with an arrow
// pointing at it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/ui_enums.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

namespace game {

class UnlockPanelController : public engine::Component {
public:
    static constexpr float DIM_ALPHA = 0.98f;
    static constexpr float DIM_DURATION = 1;

    std::vector<engine::Ref<engine::SceneObject>> emojis;  // one picture per kind of announcement
    engine::Ref<engine::Label> text;
    engine::Ref<engine::UIImage> dimBg;
    engine::Ref<engine::UIImage> arrowForShop;
    engine::Ref<engine::UIImage> arrowForUpgrades;
    engine::Ref<engine::SceneObject> shopButton;  // the menu entries the pop-up reveals
    engine::Ref<engine::SceneObject> upgradesPanel;
    bool isLoading = false;  // the background is still fading in

    // Plays the entrance with `announcement` and the picture `emoji` of `emojis`.
    void InitPanel(const std::string& announcement, GameFeature feature, int emoji);
    // Hides the pop-up and its shop arrow; ignored while the background fades in.
    void ClosePanel();
    bool isShowing() const;

private:
    void ShowAnnouncement(const std::string& announcement, GameFeature feature, int emoji);
};

}  // namespace game
