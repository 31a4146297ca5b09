#pragma once
// TapTapController: a tapping-finger hint. When it starts it pops in, pulses its caption and taps its
// finger over and over, with a flash under the fingertip at each tap.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace game {

class TapTapController : public engine::Component {
public:
    engine::Ref<engine::Label> text;
    engine::Ref<engine::UIImage> fingerImg;
    engine::Ref<engine::UIImage> fingerFxImg;

    void Start() override;
};

}  // namespace game
