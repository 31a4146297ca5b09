#pragma once
// LoadingScreenView: shows the start-up progress on a filled bar, every frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UIImage;
}

namespace game {

class LoadingController;

class LoadingScreenView : public engine::Component {
public:
    engine::Ref<engine::UIImage> _loadingBar;
    engine::Ref<LoadingController> _controller;

    void Update() override;
    // Sets the bar's fill; a scene may bind it.
    void UpdateTimer(float progress);
};

}  // namespace game
