#include "game/ui/gui_manager.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "game/core/root_manager.h"

namespace game {

void GUIManager::Awake() {
    RootManager::uiManager = this;
}

void GUIManager::OnDestroy() {
    if (RootManager::uiManager.get() == this) RootManager::uiManager = nullptr;
}

const AvailableWeapon* GUIManager::WeaponFrom(int uid) const {
    if (uid == -1) return nullptr;
    for (const AvailableWeapon& row : shopWeapons) {
        if (row.uid == uid) return &row;
    }
    return nullptr;
}

}  // namespace game

RECOIL_COMPONENT(game::GUIManager, "GUIManager", t) {
    t.Field("shopWeapons", &game::GUIManager::shopWeapons);
}
