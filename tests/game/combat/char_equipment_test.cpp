/*
 * Checks which weapon skin a fighter wears and what the "active_items" preference holds
 * afterwards. Equipping takes effect at once and looks the uid up in the shop's catalogue, while
 * loading the save waits for the fighter's first engine step. So tests of loading write the
 * preference before they step, and the equip table never steps at all. Only a fighter tagged as
 * the player reads or writes the save.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/preferences.h"
#include "game/combat/char_equipment.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/shop/shop_manager.h"

using namespace game;

namespace {

GameAvailableItem Row(int uid, WeaponSkin skin) {
    GameAvailableItem row;
    row.itemUID = uid;
    row.skin = skin;
    return row;
}

// A three-row catalogue (the default skin, Lava, Gold) and the real save store.
class CharEquipmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Static state that the fixture's own engine does not hold, so it is dropped before and
        // after each test.
        PlayerPreferences::ResetInstance();
        auto* shop = engine.CreateObject("Shop")->AddComponent<ShopManager>();
        shop->availableSkinItems = {Row(0, WeaponSkin::Default), Row(3, WeaponSkin::Lava),
                                    Row(7, WeaponSkin::Gold)};
    }
    void TearDown() override { PlayerPreferences::ResetInstance(); }

    CharEquipment& Fighter(bool player) {
        engine::SceneObject* o = engine.CreateObject(player ? "Player" : "AIEnemy");
        // Tagged before the component is added, so CharEquipment never exists on an untagged
        // player.
        if (player) o->SetTag("Player");
        return *o->AddComponent<CharEquipment>();
    }
    std::string SavedActive() { return engine.Get<engine::Preferences>().GetString("active_items"); }

    engine::Engine engine;
};

TEST_F(CharEquipmentTest, EquipTable) {
    struct Case {
        const char* what;
        std::vector<int> before;  // skins equipped first, in order
        int equip;
        int storedUid;  // -1: nothing stored
        WeaponSkin storedSkin;
        // Comma-separated entries, each beginning with the item's uid.
        const char* saved;
    };
    const Case cases[] = {
        {"default on a plain fighter changes nothing", {}, 0, -1, WeaponSkin::Default, ""},
        {"a skin is stored with its row's look", {}, 3, 3, WeaponSkin::Lava, "3-0"},
        {"a second skin replaces the first", {3}, 7, 7, WeaponSkin::Gold, "7-0"},
        {"default while wearing a skin is stored", {3}, 0, 0, WeaponSkin::Default, "0-0"},
        {"an unknown uid changes nothing", {7}, 42, 7, WeaponSkin::Gold, "7-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one engine and store; without this a row would start from the previous
        // row's save.
        engine.Get<engine::Preferences>().DeleteKey("active_items");
        CharEquipment& eq = Fighter(true);
        for (int uid : c.before) eq.EquipItem(ShopItem(uid, ItemType::WeaponSkin));
        // Uid 0 depends on what came before: after 3 it replaces Lava and saves "0-0", but on a
        // plain fighter it leaves no stored item and an empty save.
        eq.EquipItem(ShopItem(c.equip, ItemType::WeaponSkin));
        auto worn = eq.GetEquippedItemFor(ItemType::WeaponSkin);
        if (c.storedUid < 0) {
            EXPECT_FALSE(worn.has_value());
        } else {
            // Stops the test before an empty optional is dereferenced.
            ASSERT_TRUE(worn.has_value());
            EXPECT_EQ(worn->uid, c.storedUid);
            EXPECT_EQ(worn->skin, c.storedSkin);
            EXPECT_TRUE(eq.IsWearingItem(ShopItem(c.storedUid, ItemType::WeaponSkin)));
        }
        EXPECT_EQ(SavedActive(), c.saved);
    }
}

TEST_F(CharEquipmentTest, OpponentIsNeverSaved) {
    // Differs from the uid equipped below, so a stray load or a stray write would both show.
    engine.Get<engine::Preferences>().SetString("active_items", "7-0");
    CharEquipment& eq = Fighter(false);
    eq.EquipItem(ShopItem(3, ItemType::WeaponSkin));
    EXPECT_TRUE(eq.IsWearingItem(ShopItem(3, ItemType::WeaponSkin)));
    EXPECT_FALSE(eq.IsWearingItem(ShopItem(7, ItemType::WeaponSkin)));
    engine.Step(0.016f);  // its start loads nothing either
    EXPECT_EQ(SavedActive(), "7-0");
    EXPECT_EQ(eq.GetEquippedItemFor(ItemType::WeaponSkin)->uid, 3);
}

TEST_F(CharEquipmentTest, PlayerLoadsSavedItemsWhenItStarts) {
    struct Case {
        const char* saved;
        int wornUid;  // -1: nothing worn
        const char* savedAfter;
    };
    const Case cases[] = {
        {"", -1, ""},            // a new player: the basic items, which store nothing
        {"3-0", 3, "3-0"},       // the saved skin is worn again
        {"42-0", -1, ""},        // a uid the catalogue lacks is skipped and the basic items saved
        {"42-0,7-0", 7, "7-0"},  // the known one still loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        engine.Get<engine::Preferences>().SetString("active_items", c.saved);
        CharEquipment& eq = Fighter(true);
        // Nothing is worn before the first step, even with a valid save.
        EXPECT_FALSE(eq.GetEquippedItemFor(ItemType::WeaponSkin).has_value());
        engine.Step(0.016f);
        auto worn = eq.GetEquippedItemFor(ItemType::WeaponSkin);
        EXPECT_EQ(worn ? worn->uid : -1, c.wornUid);
        // For "42-0,7-0", 42 has no row and is dropped, 7 is worn, and the save shrinks to "7-0".
        EXPECT_EQ(SavedActive(), c.savedAfter);
        engine.Destroy(&eq.object());
        // Lets the destruction finish before the next row spawns its player.
        engine.Step(0.016f);
    }
}

TEST_F(CharEquipmentTest, WithoutACatalogueTheSaveIsLeftAlone) {
    engine.Destroy(engine.FindByName("Shop"));
    engine.Step(0.016f);
    ASSERT_FALSE(RootManager::shopManager);
    engine.Get<engine::Preferences>().SetString("active_items", "3-0");
    CharEquipment& eq = Fighter(true);
    engine.Step(0.016f);
    eq.EquipItem(ShopItem(7, ItemType::WeaponSkin));
    EXPECT_FALSE(eq.GetEquippedItemFor(ItemType::WeaponSkin).has_value());
    // Unlike an unknown uid in a present catalogue, which is removed from the save, a missing
    // catalogue must not cost the player the stored skin.
    EXPECT_EQ(SavedActive(), "3-0");
}

}  // namespace
