#pragma once
// NewMenuSkinHolder: one cell of the skin shop's grid (a component on the cell template): its button,
// frame, fill and icon, and the catalogue row it shows.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/shop/game_available_item.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace game {

class NewMenuSkinHolder : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UIImage> border;
    engine::Ref<engine::UIImage> inner;
    engine::Ref<engine::UIImage> icon;

    GameAvailableItem skin;  // the row the cell shows (run time)
};

}  // namespace game
