#pragma once
// CoinPositioner: a coin icon that places itself just left of the text of a label (a price), so the coin
// stays beside the number whatever its length.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace game {

class CoinPositioner : public engine::Component {
public:
    engine::Ref<engine::Label> snapToThis;

    void Start() override { UpdatePos(); }
    // Moves the icon beside the label's first character.
    void UpdatePos();
};

}  // namespace game
