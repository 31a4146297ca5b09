#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/root_manager.h"
#include "game/ui/gui_manager.h"

using namespace game;

namespace {

AvailableWeapon Row(int uid, WeaponType type) {
    AvailableWeapon row;
    row.uid = uid;
    row.weaponType = type;
    return row;
}

TEST(GUIManager, RegistersItselfAndLooksWeaponsUpByUid) {
    engine::Engine engine;
    auto* gui = engine.CreateObject("Canvas")->AddComponent<GUIManager>();
    EXPECT_EQ(RootManager::uiManager.get(), gui);
    // Two rows with one uid: the first in catalogue order wins.
    gui->shopWeapons = {Row(0, WeaponType::Pistol), Row(4, WeaponType::Shotgun), Row(4, WeaponType::Uzi)};
    EXPECT_EQ(gui->WeaponFrom(-1), nullptr);
    ASSERT_NE(gui->WeaponFrom(0), nullptr);
    EXPECT_EQ(gui->WeaponFrom(0)->weaponType, WeaponType::Pistol);
    EXPECT_EQ(gui->WeaponFrom(4)->weaponType, WeaponType::Shotgun);
    EXPECT_EQ(gui->WeaponFrom(9), nullptr);
    engine.Destroy(&gui->object());
    engine.Step(0.016f);
    EXPECT_FALSE(RootManager::uiManager);
}

}  // namespace
