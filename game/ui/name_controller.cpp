/*
 * Fills in a fighter's name tag and picks its flag. SetName stores and shows the text, then moves
 * the flag to the text's new left edge. The player's name goes on to the preferences, while other
 * names lead to RandomizeFlag, which Start also calls when randomizeFlag is set.
 */
#include "game/ui/name_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

void NameController::Start() {
    if (randomizeFlag) RandomizeFlag();
}

void NameController::RandomizeFlag() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    // With no play state, flag sprite or flag list, the current flag stays as it is.
    if (!gm || !flagIcon || gm->flagIcons.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(gm->flagIcons.size()));
    flagIcon->sprite = gm->flagIcons[static_cast<std::size_t>(pick)];
}

void NameController::SetName(const std::string& name, bool isPlayer) {
    charName = name;
    if (textName) {
        textName->SetText(name);
        // The rebuild comes before the bounds are read, so that the flag is placed by the new
        // name's width. A left edge at -1.2 puts the flag at -1.35.
        textName->Rebuild();
        if (flagIcon) {
            engine::Transform& flag = flagIcon->transform();
            engine::Vec3 p = flag.localPosition();
            flag.SetLocalPosition(engine::Vec3(textName->bounds().min().x - FLAG_GAP, p.y, p.z));
        }
    }
    if (isPlayer)
        PlayerPreferences::Instance().UpdatePlayerName(name);
    else
        RandomizeFlag();
}

}  // namespace game

RECOIL_COMPONENT(game::NameController, "NameController", t) {
    t.Field("flagIcon", &game::NameController::flagIcon);
    t.Field("textName", &game::NameController::textName);
    t.Field("randomizeFlag", &game::NameController::randomizeFlag);
}
