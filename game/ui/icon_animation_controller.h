#pragma once
// IconAnimationController: an icon carousel. The icon breathes, then slides out to the left, comes back
// in from the right as the next icon of the list, and the cycle starts again; after the last icon the
// list starts over.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UIImage;
struct Sprite;
}  // namespace engine

namespace game {

class IconAnimationController : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> availableIcons;
    engine::Ref<engine::UIImage> icon;
    int currentIcon = 1;  // the entry shown next

    void Start() override;
    // One cycle of the carousel; the next starts when it ends.
    void Cycle();

private:
    // Moves the icon to local x, through its anchored position when it is a UI rectangle.
    void SetIconX(float x);
    void ShowNextIcon();
};

}  // namespace game
