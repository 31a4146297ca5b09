#include "game/ui/coin_positioner.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_placement.h"

RECOIL_COMPONENT(game::CoinPositioner, "CoinPositioner", t) {
    t.Field("snapToThis", &game::CoinPositioner::snapToThis);
}
RECOIL_METHOD(game::CoinPositioner, UpdatePos);

namespace game {

namespace {
// How far left of the text the coin's centre sits, in canvas pixels.
constexpr float COIN_GAP = 110;
}  // namespace

void CoinPositioner::UpdatePos() {
    engine::Label* label = snapToThis.get();
    if (!label) return;
    if (auto* labelRect = label->GetComponent<engine::RectTransform>()) labelRect->ApplyChain();
    // The left edge of the first line's first character, in the label's own space.
    const float left = label->firstCharacterPosition().x;
    const engine::Vec3 anchor = label->transform().position();
    const engine::Vec3 target{0.5f * left + anchor.x - COIN_GAP, anchor.y, 1};

    PlaceAtWorldPoint(object(), target);
}

}  // namespace game
