/*
 * Sets a pane's resting angle and shows its hint at start, then hides the hint on breaking.
 */
#include "game/combat/glass.h"

#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/core/pelko_extensions.h"

namespace game {

void Glass::Start() {
    // Matches anywhere in the object's name in either case, so "ICE_2" keeps its placed angle.
    if (!PelkoExtensions::ContainsCaseInsensitive(object().name(), "Ice"))
        transform().SetRotation(engine::EulerToQuat({TILT, engine::Random::Range(-MAX_TURN, MAX_TURN), 0}));
    if (tutorialText) tutorialText->SetActive(true);
}

void Glass::Breaked() {
    if (tutorialText) tutorialText->SetActive(false);
}

}  // namespace game

RECOIL_COMPONENT(game::Glass, "Glass", t) {
    t.Field("tutorialText", &game::Glass::tutorialText);
}
