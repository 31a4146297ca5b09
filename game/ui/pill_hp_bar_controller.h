#pragma once
// PillHPBarController: the player's hit points in a level as a row of pills. Pills 0 .. curHp - 1 of
// the container are full, the rest depleted. The row shows itself at the first hit.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Template;
}

namespace game {

class PillHPBarController : public engine::Component {
public:
    engine::Color fillColor = engine::Color::White();
    engine::Color depletedColor{0.25f, 0.25f, 0.25f, 1};
    engine::Ref<engine::SceneObject> container;  // the pills, under a horizontal layout group
    std::shared_ptr<const engine::Template> hpPillTemplate;
    int maxHp = 0;
    int curHp = 0;
    bool isActive = false;  // shown since the first hit

    static constexpr float PILL_TWEEN_DURATION = 0.25f;
    // Layout spacing: SPACING_BASE - SPACING_PER_PILL x maxHp, kept within [SPACING_MIN, SPACING_MAX].
    static constexpr float SPACING_BASE = 0.085f;
    static constexpr float SPACING_PER_PILL = 0.0075f;
    static constexpr float SPACING_MIN = 0.03f;
    static constexpr float SPACING_MAX = 0.075f;

    void AddHp(int amount);
    // True when no full pill is left.
    bool OnGetHit();
    void OnHeal(bool isFill);
    bool IsFullHp() const { return curHp >= maxHp; }

    // The spacing the row takes for `pills` pills.
    static float SpacingFor(int pills);

private:
    void ReOrder();
    engine::SceneObject* Pill(int index) const;
};

}  // namespace game
