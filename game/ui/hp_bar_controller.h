#pragma once
// HPBarController: the hit-point bar that floats over an enemy, a boss or an arena fighter. It holds
// the hit points; the bar's fills follow them on real time so that slow motion does not slow them.
// A lagging white fill shows the damage just taken.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class UIImage;
class Label;
}  // namespace engine

namespace game {

class NameController;

class HPBarController : public engine::Component {
public:
    // ---- Template
    engine::Ref<engine::UIImage> hpBarHitEffect;  // lagging fill
    engine::Ref<engine::UIImage> hpBarActual;     // the current hit points
    engine::Ref<engine::UIImage> hpBarBehindShadow;
    engine::Ref<engine::UIImage> hpBarBehindStroke;
    engine::Ref<engine::Label> hpText;
    engine::Ref<engine::Label> textName;  // boss title
    float posOffset = 0;                  // kept from set-up; placement is the template's
    int currentHp = 0;                    // may go below 0
    int maxHp = 0;
    engine::Ref<engine::SceneObject> bossDesign;
    engine::Ref<engine::SceneObject> warningSign;  // carries a sprite renderer
    bool faceCamera = false;                       // set by enemies that move
    engine::Ref<NameController> nameController;

    // How much each shade moves the bar colour toward opaque black.
    static constexpr float TEXT_OUTLINE_SHADE = 0.98f;
    static constexpr float STROKE_SHADE = 0.86f;
    static constexpr float SHADOW_SHADE = 0.72f;
    static constexpr float HIT_FILL_DURATION = 0.1f;
    static constexpr float HIT_EFFECT_DELAY = 0.25f;
    static constexpr float HIT_EFFECT_DURATION = 0.5f;
    static constexpr float HEAL_FILL_DURATION = 0.1f;
    static constexpr float WARNING_BLINK_DURATION = 0.2f;
    static constexpr int WARNING_BLINK_LOOPS = 4;

    HPBarController* SetUpHpBar(int hp, engine::Color hpBarColor, float offset, bool isBoss,
                                const std::string& textName, bool addFlag);
    // True when the bar is empty.
    bool GetHit(int damage);
    void WarningSign();
    void OnHeal(float percent);
    // Sets the maximum; with alsoHeal the hit points too. The fills stay as they are.
    void UpdateMaxHp(int maxHp, bool alsoHeal);
    bool IsFullHp() const { return currentHp >= maxHp; }

    void Update() override;

private:
    void RunFills(float fill, float actualDuration, float effectDelay, float effectDuration);
    void ShowHp(int hp);
};

}  // namespace game
