#pragma once
// NewMenuGunHolder: one cell of the weapon shop's grid (a component on the cell template): its button,
// frame, fill, weapon icon and quality stars, and the cell's place in the list.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace game {

class NewMenuGunHolder : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UIImage> border;
    engine::Ref<engine::UIImage> inner;
    engine::Ref<engine::UIImage> icon;
    std::vector<engine::Ref<engine::UIImage>> stars;  // the quality stars, in order

    int index = -1;  // the cell's place in the list (run time)
};

}  // namespace game
