// The weapon templates and the two catalogues of the game scene, as the game loads them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/combat/weapon.h"
#include "game/core/root_manager.h"
#include "game/shop/shop_manager.h"
#include "game/ui/gui_manager.h"

using namespace game;

namespace {

// Runs on a real engine whose asset root is RECOIL_ASSETS, so a failure here points at the
// template and scene data rather than at a weapon put together in code. No play-state manager is
// set up, so the weapons must work without a level world.
class WeaponContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    // The path is built from WeaponTypeName(kind), so a template's file name has to match that
    // name exactly. The Weapon is looked up on the object Instantiate returns, so it belongs on
    // the template's root.
    Weapon* Make(WeaponType kind) {
        auto tmpl = engine.Get<engine::Assets>().LoadTemplate("Prefabs/Player/Guns/" +
                                                              std::string(WeaponTypeName(kind)));
        return engine::Instantiate(*tmpl, nullptr)->GetComponent<Weapon>();
    }
    engine::Engine engine;
};

TEST_F(WeaponContentTest, EveryTemplateHasWhatTheWeaponMoves) {
    // Kinds are walked as plain integers from 0, so the enum must stay without gaps; a hole would
    // ask for a template that has no name.
    for (int k = 0; k < WEAPON_TYPE_COUNT; ++k) {
        auto kind = static_cast<WeaponType>(k);
        SCOPED_TRACE(WeaponTypeName(kind));
        Weapon* w = Make(kind);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->weaponType, kind);
        EXPECT_TRUE(w->weaponCollider);
        // The && keeps a missing collider from being dereferenced: the line above reports it, and
        // this check then passes.
        EXPECT_FALSE(w->weaponCollider && w->weaponCollider->isTrigger);
        EXPECT_TRUE(w->muzzleTransform);
        EXPECT_TRUE(w->muzzleVfx);
        EXPECT_TRUE(w->shellVfx);
        EXPECT_TRUE(w->slide);
        EXPECT_TRUE(w->trigger);
        EXPECT_TRUE(w->magazine);
        EXPECT_TRUE(w->trail);
        ASSERT_GE(w->disassemblyParts.size(), 5u);
        // Skins and cached colours reach a part through its MeshRenderer, so a part without one
        // could not be recoloured.
        for (auto& part : w->disassemblyParts) {
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->GetComponent<engine::MeshRenderer>()) << part->name();
        }
        // The muzzle fires along the barrel, out in front of the grip.
        EXPECT_NEAR(glm::dot(w->muzzleTransform->transform().forward(), engine::Vec3(0, 0, 1)), 1, 1e-4f);
        EXPECT_GT(w->muzzleTransform->transform().localPosition().z, 0.5f);
        EXPECT_GE(w->gunSettings.ammoPerMagazine, 1);
        EXPECT_GT(w->gunSettings.rateOfFire, 0);
        EXPECT_NO_THROW(w->Shoot());
        engine.Step(1.0f / 60);
    }
}

TEST_F(WeaponContentTest, DroppedMagazineKeepsItsSizeOnEveryGunThatDropsOne) {
    // The other five kinds leave newMag empty when they run dry, so the ASSERT below would fail
    // for them.
    for (WeaponType kind : {WeaponType::Pistol, WeaponType::Revolver, WeaponType::Uzi, WeaponType::Mp5,
                            WeaponType::Ak47, WeaponType::Shotgun, WeaponType::Sniper}) {
        SCOPED_TRACE(WeaponTypeName(kind));
        Weapon* w = Make(kind);
        // World scale is compared because the copy does not hang under the gun: its local scale
        // may rightly differ from the magazine's while its visible size stays the same.
        engine::Vec3 onGun = w->magazine->transform().lossyScale();
        w->OutOfAmmo();
        ASSERT_TRUE(w->newMag);
        engine::Vec3 dropped = w->newMag->transform().lossyScale();
        EXPECT_NEAR(glm::distance(dropped, onGun), 0, 1e-4f);
    }
}

TEST_F(WeaponContentTest, CrossbowSlideLoosesTheBolt) {
    Weapon* w = Make(WeaponType::Crossbow);
    auto* animator = w->slide->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    // The step lets the animator enter its first state, so the rest position is read from a
    // settled slide.
    engine.Step(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    engine::Vec3 rest = w->slide->transform().localPosition();
    w->Shoot();
    engine.Step(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Shoot");
    // One second is enough for Shoot to finish and hand back to Idle; the slide must then be where
    // it was before the shot.
    engine.Run(60, 1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(glm::distance(w->slide->transform().localPosition(), rest), 0, 1e-3f);
    EXPECT_NEAR(w->slide->transform().localScale().x, 1, 1e-3f);
}

TEST_F(WeaponContentTest, GameSceneCatalogues) {
    auto scene = engine.Get<engine::Assets>().Load<engine::SceneFile>("Scenes/Game");
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* shop = nullptr;
    // Building without waking lets the catalogues be read before any manager runs its start-up.
    // Only the returned roots are searched, so both managers must sit on root objects.
    for (engine::SceneObject* root : engine::BuildSceneUnwoken(engine, *scene)) {
        if (root->GetComponent<GUIManager>()) canvas = root;
        if (root->GetComponent<ShopManager>()) shop = root;
    }
    ASSERT_TRUE(canvas && shop);

    const auto& weapons = canvas->GetComponent<GUIManager>()->shopWeapons;
    ASSERT_EQ(weapons.size(), 12u);
    EXPECT_EQ(weapons[0].uid, 0);
    EXPECT_EQ(weapons[0].weaponType, WeaponType::Pistol);
    EXPECT_EQ(weapons[0].weaponPrice, 0);
    // Sets swallow duplicates, so 12 entries after 12 rows prove the values distinct: two rows
    // sharing a uid would leave 11.
    std::set<int> uids, orders, kinds;
    for (const AvailableWeapon& row : weapons) {
        SCOPED_TRACE(row.weaponName);
        uids.insert(row.uid);
        orders.insert(row.orderNo);
        kinds.insert(static_cast<int>(row.weaponType));
        EXPECT_FALSE(row.weaponName.empty());
        EXPECT_TRUE(row.weaponIcon && row.weaponColoredIcon);
        for (int bar : {row.powerBarDmg, row.powerBarSpeed, row.powerBarAmmo}) {
            EXPECT_GE(bar, 0);
            EXPECT_LE(bar, 15);
        }
        EXPECT_GE(row.itemQuality, 0);
        EXPECT_LE(row.itemQuality, 3);
    }
    EXPECT_EQ(uids.size(), 12u);
    EXPECT_EQ(orders.size(), 12u);
    EXPECT_EQ(kinds.size(), 12u);

    const auto& skins = shop->GetComponent<ShopManager>()->availableSkinItems;
    ASSERT_EQ(skins.size(), 25u);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Row position, itemUID and the skin's enum value must agree, so row 8 has uid 8 and skin
        // 8. Inserting a row in the middle breaks this and shifts the index used for the galaxy
        // look below.
        EXPECT_EQ(skins[i].itemUID, static_cast<int>(i));
        EXPECT_EQ(static_cast<int>(skins[i].skin), static_cast<int>(i));
        EXPECT_TRUE(skins[i].mat) << skins[i].itemName;
    }
    // The galaxy look scrolls its base map with the weapon, so it must have one.
    EXPECT_TRUE(skins[8].mat->GetTexture("_BaseMap"));
}

}  // namespace
