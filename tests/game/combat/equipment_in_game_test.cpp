// Skins on the fighters of a real level: the player's weapon takes them, the plain look comes back
// with a fresh weapon, and an arena opponent's choice never reaches the player's hand.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/combat/char_equipment.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "tests/e2e/game_harness.h"

using namespace game;

namespace {

// Shop ids of the two skins under test; id 0 stands for the plain look. The id is also the first
// number in the saved text, so Lava is stored as "3-0".
constexpr int LAVA_UID = 3;
constexpr int GOLD_UID = 1;

// Runs the whole game up to a level in which the player already holds a weapon, since equipping a
// skin needs one to put it on. The harness owns everything; gm is a plain pointer into it.
class EquipmentInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted());
        ASSERT_TRUE(game.RunToGameScene());
        ASSERT_TRUE(game.RunUntil([] {
            GameplayManager* gm = RootManager::gameplayManager.get();
            return gm && gm->player.movement && gm->player.movement->weapon;
        }));
        gm = RootManager::gameplayManager.get();
    }
    CharEquipment& equipment() { return *gm->player.equipment; }
    // Looked up anew on every call, because equipping the plain look and starting a level both
    // replace the weapon. A pointer kept from before may be dead.
    Weapon* held() { return gm->player.movement->weapon.get(); }
    // Skins are compared by address, so this relies on the asset store handing out the same
    // material object that the equipment code puts on the weapon.
    const engine::Material* Skin(const char* name) {
        return game.engine()
            .Get<engine::Assets>()
            .Load<engine::Material>(std::string("Mats-Shader/Skins/") + name)
            .get();
    }
    // Reads the shared material, as a copy made for one renderer would never equal the address
    // from Skin().
    static const engine::Material* PartMaterial(const Weapon& w, std::size_t i) {
        return w.disassemblyParts[i]->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }

    test::GameHarness game;
    GameplayManager* gm = nullptr;
};

TEST_F(EquipmentInGameTest, PlainLookComesBackWithAFreshWeapon) {
    equipment().EquipItem(ShopItem(LAVA_UID, ItemType::WeaponSkin));
    Weapon* lava = held();
    for (std::size_t i = 0; i < lava->disassemblyParts.size(); ++i)
        EXPECT_EQ(PartMaterial(*lava, i), Skin("Lava"));
    auto* renderer = lava->disassemblyParts[0]->GetComponent<engine::MeshRenderer>();
    // Lava is an animated skin: a tween runs on the part's renderer while it is worn.
    EXPECT_TRUE(engine::Tweens::Of(game.engine()).IsTweeningTarget(renderer));
    EXPECT_EQ(game.saves().GetString("active_items"), "3-0");

    equipment().EquipItem(ShopItem(0, ItemType::WeaponSkin));
    // The reference turns empty when the weapon is destroyed, which the raw pointer could not
    // show. The frame after it lets the swap finish.
    engine::Ref<Weapon> old = lava;
    game.Step(1);
    EXPECT_FALSE(old) << "the skinned model went";
    ASSERT_TRUE(held());
    EXPECT_NE(PartMaterial(*held(), 0), Skin("Lava"));
    EXPECT_EQ(equipment().GetEquippedItemFor(ItemType::WeaponSkin)->uid, 0);
    EXPECT_EQ(game.saves().GetString("active_items"), "0-0");
    // Equipping the default again on the plain weapon changes nothing.
    Weapon* plain = held();
    equipment().EquipItem(ShopItem(0, ItemType::WeaponSkin));
    game.Step(1);
    // The same address means that no second replacement took place.
    EXPECT_EQ(held(), plain);
}

TEST_F(EquipmentInGameTest, OpponentsDefaultSkinLeavesThePlayersWeaponAlone) {
    equipment().EquipItem(ShopItem(GOLD_UID, ItemType::WeaponSkin));
    Weapon* playerWeapon = held();

    auto tmpl = game.engine().Get<engine::Assets>().LoadTemplate("Prefabs/Enemy/AIEnemy");
    engine::SceneObject* opponent = engine::Instantiate(*tmpl, gm->activeLevelWorld.get());
    auto* movement = opponent->GetComponent<CharMovement>();
    auto* theirs = opponent->GetComponent<CharEquipment>();
    ASSERT_TRUE(movement && theirs);
    EXPECT_FALSE(theirs->isPlayer);
    // The opponent needs a weapon in hand before a skin can go on it.
    movement->SwitchWeaponTo(WeaponType::Uzi);
    theirs->EquipItem(ShopItem(LAVA_UID, ItemType::WeaponSkin));
    EXPECT_EQ(PartMaterial(*movement->weapon, 0), Skin("Lava"));
    // For the player this choice brings a fresh weapon, so it is the step that could wrongly
    // replace the player's. Two frames give such a swap time to show.
    theirs->EquipItem(ShopItem(0, ItemType::WeaponSkin));
    game.Step(2);

    EXPECT_EQ(held(), playerWeapon);
    EXPECT_EQ(PartMaterial(*held(), 0), Skin("Gold"));
    EXPECT_EQ(equipment().GetEquippedItemFor(ItemType::WeaponSkin)->uid, GOLD_UID);
    EXPECT_EQ(theirs->GetEquippedItemFor(ItemType::WeaponSkin)->uid, 0);
    EXPECT_EQ(game.saves().GetString("active_items"), "1-0") << "the opponent's items are never saved";
}

TEST_F(EquipmentInGameTest, SavedSkinIsOnTheWeaponOfTheNextLevel) {
    equipment().EquipItem(ShopItem(LAVA_UID, ItemType::WeaponSkin));
    // A new level rebuilds the player, who loads the save and gets the skin on the selected weapon.
    gm->EndSession();
    // A frame between ending one session and building the next lets the old level go first.
    game.Step(1);
    gm->SetupGame(1);
    ASSERT_TRUE(game.RunUntil([&] { return gm->player.movement && gm->player.movement->weapon; }));
    game.Step(2);
    // equipment() goes through gm each time, so this asks the rebuilt player and not the one who
    // equipped the skin.
    EXPECT_EQ(equipment().GetEquippedItemFor(ItemType::WeaponSkin)->uid, LAVA_UID);
    EXPECT_EQ(PartMaterial(*held(), 0), Skin("Lava"));
}

}  // namespace
