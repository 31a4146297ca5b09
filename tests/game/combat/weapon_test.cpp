/*
 * Builds one Weapon by hand and drives it through upgrades, shots, running dry, reloading, falling
 * apart and skin changes, then reads the outcome from transforms, parents, bodies and materials.
 * The weapon reaches the level through the static RootManager::gameplayManager, so the fixture
 * sets it before each test and clears it afterwards. What falls off the gun lands under
 * levelWorld, where tests count or destroy it. Movements and effects spread over frames, so a test
 * steps the engine between a call and the check of its final state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/combat/weapon.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/game_available_item.h"

using namespace game;
using engine::Vec3;

namespace {

// A weapon built in code: a body part, a slide, a trigger and a magazine, under a level world that a
// play-state manager (never woken, so it loads nothing) hands out.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Random::Seed(5);
        engine::SceneObject* managers = engine.CreateObject("Managers");
        // Switched off before the component is added; in the other order the manager would wake on
        // an active object.
        managers->SetActive(false);
        gameplay = managers->AddComponent<GameplayManager>();
        RootManager::gameplayManager = gameplay;
        levelWorld = engine.CreateObject("LevelWorld");
        gameplay->activeLevelWorld = levelWorld;

        fighter = engine.CreateObject("Fighter");
        // Off the origin and turned a quarter, so that mixing up world and local space changes the
        // numbers. The x of 2 and y of 6 are also the input of the galaxy offset test.
        fighter->transform().SetPosition({2, 6, 0});
        fighter->transform().SetEulerAngles({0, 90, 0});
        gunObject = engine.CreateObject("Gun", fighter);
        weapon = gunObject->AddComponent<Weapon>();
        frame = Part(engine::PrimitiveType::Cube, "Frame", {0, 0, 0}, {0.2f, 0.3f, 0.9f});
        // The z of 0.207 is the rest position the Pistol's slide returns to after a shot or a
        // reload.
        slide = Part(engine::PrimitiveType::Cube, "Slide", {0, 0.2f, 0.207f}, {0.2f, 0.15f, 0.8f});
        magazine = Part(engine::PrimitiveType::Cube, "Magazine", {0, -0.3f, -0.2f}, {0.15f, 0.4f, 0.2f});
        // The trigger and the trail are children of the gun but are left out of disassemblyParts,
        // so they stay behind when the weapon comes apart.
        weapon->trigger = Part(engine::PrimitiveType::Cube, "Trigger", {0, -0.1f, 0}, {0.05f, 0.1f, 0.05f});
        weapon->trail = engine.CreateObject("Trail", gunObject);
        weapon->slide = slide;
        weapon->magazine = magazine;
        // The order matters: cachedDisassemblyPartColors follows it, with the frame at index 0 and
        // the slide at 1.
        weapon->disassemblyParts = {frame, slide, magazine};
    }
    // The static outlives the fixture's engine, so it is emptied before the engine and its manager
    // are destroyed.
    void TearDown() override { RootManager::gameplayManager = nullptr; }

    // Needs gunObject to exist, since the part is made as its child; position and scale are
    // therefore relative to the gun.
    engine::SceneObject* Part(engine::PrimitiveType type, const char* name, Vec3 pos, Vec3 scale) {
        engine::SceneObject* o = engine::CreatePrimitive(type, name, gunObject);
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalScale(scale);
        return o;
    }
    // A fixed step turns frame counts into exact times: 30 frames are 0.5 s.
    void Frames(int n, float dt = 1.0f / 60) { engine.Run(n, dt); }
    int LevelChildren() { return levelWorld->childCount(); }

    engine::Engine engine;
    GameplayManager* gameplay = nullptr;
    engine::SceneObject* levelWorld = nullptr;
    engine::SceneObject* fighter = nullptr;
    engine::SceneObject* gunObject = nullptr;
    Weapon* weapon = nullptr;
    engine::SceneObject* frame = nullptr;
    engine::SceneObject* slide = nullptr;
    engine::SceneObject* magazine = nullptr;
};

TEST_F(WeaponTest, UpgradeLevelsReachTheSettings) {
    SaveUpgradeStatus status;
    // Three different levels, so a level fed into the wrong setting would show. The expected
    // reload time is 0.9 * 0.275 = 0.2475.
    status.damageLevel = 6;
    status.maxAmmoLevel = 50;
    status.reloadLevel = 30;
    status.hpLevel = 9;  // the fighter's, not the weapon's
    weapon->UpdatePropertiesRegardingLevels(status);
    EXPECT_EQ(weapon->gunSettings.damage, 40);
    EXPECT_EQ(weapon->gunSettings.maxAmmo, 65);
    EXPECT_FLOAT_EQ(weapon->gunSettings.adjustedReloadTime, 0.9f * 0.275f);
}

// Which kinds drop their magazine when they run dry, and which bring it back after the reload.
TEST_F(WeaponTest, MagazineAcrossOutOfAmmoAndReloadFinish) {
    struct Case {
        WeaponType kind;
        bool drops;           // a copy falls and the magazine hides
        bool backAfter;       // shown again after the reload, its copy gone
        float slideDry;       // slide z while dry (NaN: untouched)
        float slideReloaded;  // slide z after the reload (NaN: untouched)
        float copyScale;      // the dropped copy's x scale over the magazine's
    };
    // NaN marks "not moved" because 0 or any other number could be a real slide position. NaN is
    // unequal even to itself, hence the std::isnan tests below.
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {WeaponType::Pistol, true, true, 0.085f, 0.207f, 1},
        {WeaponType::Revolver, true, true, 0.085f, 0.207f, 1},
        {WeaponType::Uzi, true, true, none, none, 1},
        {WeaponType::Mp5, true, true, none, none, 1},
        {WeaponType::Ak47, true, true, none, none, 2.5f},
        {WeaponType::Shotgun, true, true, -0.075f, -0.275f, 1},
        {WeaponType::Sniper, true, false, 0.06f, -0.321f, 1},
        {WeaponType::BallThrower, false, true, none, none, 1},
        {WeaponType::Crossbow, false, true, none, none, 1},
        {WeaponType::RocketLauncher, false, true, none, none, 1},
        {WeaponType::GrenadeLauncher, false, true, none, none, 1},
        {WeaponType::LaserGun, false, true, none, none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WeaponTypeName(c.kind));
        // Clears what the kind before left in the level. Counting down keeps the remaining indices
        // right whether or not Destroy detaches a child at once.
        for (int i = levelWorld->childCount() - 1; i >= 0; --i) engine.Destroy(levelWorld->GetChild(i));
        magazine->SetActive(true);
        // No row expects 0.5, so a slide still there was left alone and a moved one is told apart.
        // For the Pistol z goes from 0.5 to 0.085 when dry and to 0.207 after the reload.
        slide->transform().SetLocalPosition({0, 0.2f, 0.5f});
        Frames(1);
        // Without this the copy of an earlier kind could be taken for a new one: BallThrower
        // follows the Sniper, which leaves copies behind.
        weapon->newMag = nullptr;
        weapon->weaponType = c.kind;

        weapon->OutOfAmmo();
        EXPECT_EQ(magazine->activeSelf(), !c.drops);
        // An ASSERT, because the checks below dereference newMag when a copy is expected.
        ASSERT_EQ(static_cast<bool>(weapon->newMag), c.drops);
        if (c.drops) {
            EXPECT_EQ(weapon->newMag->transform().parent(), &levelWorld->transform());
            // The magazine's own x scale is 0.15, so the Ak47 copy should have 0.15 * 2.5 = 0.375
            // and the others 0.15.
            EXPECT_NEAR(weapon->newMag->transform().localScale().x, 0.15f * c.copyScale, 1e-5f);
            EXPECT_TRUE(weapon->newMag->GetComponent<engine::Body>());
        }
        Frames(30);  // every slide move is done within 0.35 s
        float z = slide->transform().localPosition().z;
        if (std::isnan(c.slideDry))
            EXPECT_FLOAT_EQ(z, 0.5f);
        else
            EXPECT_NEAR(z, c.slideDry, 1e-4f);

        // Kept only to compare addresses; after the reload the object behind it may be gone, so it
        // must not be dereferenced.
        engine::SceneObject* firstCopy = weapon->newMag.get();
        weapon->ReloadFinish();
        Frames(30);
        EXPECT_EQ(magazine->activeSelf(), c.backAfter);
        z = slide->transform().localPosition().z;
        if (std::isnan(c.slideReloaded))
            EXPECT_FLOAT_EQ(z, 0.5f);
        else
            EXPECT_NEAR(z, c.slideReloaded, 1e-4f);
        // The Sniper drops a magazine but does not get it back, so it is left to the block below.
        if (c.drops && c.backAfter) {
            EXPECT_FALSE(weapon->newMag) << "the copy is destroyed when the magazine returns";
            EXPECT_EQ(LevelChildren(), 0);
        }
        if (c.kind == WeaponType::Sniper) {
            // The bolt cycles the magazine once more: a second, hidden copy, and the first stays.
            EXPECT_NE(weapon->newMag.get(), firstCopy);
            EXPECT_EQ(LevelChildren(), 2);
        }
    }
}

TEST_F(WeaponTest, SniperKeepsItsMagazineHiddenOverRepeatedReloads) {
    weapon->weaponType = WeaponType::Sniper;
    for (int reload = 0; reload < 3; ++reload) {
        weapon->OutOfAmmo();
        // Five frames are about 0.08 s, so the next call can arrive while moves of the last one
        // are still running; the magazine must stay hidden all the same.
        Frames(5);
        weapon->ReloadFinish();
        Frames(5);
        EXPECT_FALSE(magazine->activeSelf());
    }
}

TEST_F(WeaponTest, DroppedMagazineFallsInTheLevel) {
    weapon->weaponType = WeaponType::Pistol;
    weapon->OutOfAmmo();
    // The raw pointer stays good here because ReloadFinish, which destroys the Pistol's copy, is
    // not called in this test.
    engine::SceneObject* copy = weapon->newMag.get();
    Vec3 start = copy->transform().position();
    // Compared in world space, before any frame has run: the copy must start exactly where the
    // hidden magazine is, although their parents differ.
    EXPECT_NEAR(glm::distance(start, magazine->transform().position()), 0, 1e-4f);
    Frames(30);
    // With gravity near 9.8, half a second of free fall covers about 1.2 units, so 0.5 leaves room
    // for drag.
    EXPECT_LT(copy->transform().position().y, start.y - 0.5f);
}

TEST_F(WeaponTest, KindsOutsideTheTableAreRejected) {
    // The twelve kinds are numbered 0 to 11, so 12 is the first value past the end. The -1 below
    // would slip past a check of the upper bound alone.
    weapon->weaponType = static_cast<WeaponType>(12);
    EXPECT_THROW(weapon->Shoot(), std::out_of_range);
    EXPECT_THROW(weapon->OutOfAmmo(), std::out_of_range);
    EXPECT_THROW(weapon->ReloadFinish(), std::out_of_range);
    weapon->weaponType = static_cast<WeaponType>(-1);
    EXPECT_THROW(weapon->Shoot(), std::out_of_range);
}

TEST_F(WeaponTest, ShotKicksBackAlongTheBarrelAndSettles) {
    weapon->weaponType = WeaponType::Pistol;
    weapon->Shoot();
    // One frame is enough for the kick to show, and few enough that the gun has not yet come back.
    Frames(1);
    // The fighter is turned a quarter round y, so the gun's right is the world's -z: read in the
    // fighter's frame that is back along the barrel (local -z).
    Vec3 p = gunObject->transform().localPosition();
    EXPECT_LT(p.z, -0.03f);
    // No sideways drift: a kick applied in the wrong space would show up on x because of the
    // fighter's quarter turn.
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_LT(gunObject->transform().localScale().z, 1.0f);
    // The slide starts at 0.207, so a z below 0.2 means it has already moved.
    EXPECT_LT(slide->transform().localPosition().z, 0.2f);  // the slide snapped back
    // A second is enough for everything to settle. Position, scale and slide must all return to
    // their start, otherwise repeated shots would make the gun creep.
    Frames(60);
    EXPECT_NEAR(glm::length(gunObject->transform().localPosition()), 0, 1e-4f);
    EXPECT_NEAR(gunObject->transform().localScale().z, 1, 1e-4f);
    EXPECT_NEAR(slide->transform().localPosition().z, 0.207f, 1e-4f);
}

TEST_F(WeaponTest, DisassembledPartsFallAndGoWithTheLevel) {
    // Taken in world space because Disassemble moves the part to another parent, which must not
    // make it jump; it is compared before the first frame runs.
    Vec3 before = frame->transform().position();
    weapon->Disassemble();
    EXPECT_FALSE(weapon->trail->activeSelf());
    for (engine::SceneObject* part : {frame, slide, magazine}) {
        EXPECT_EQ(part->transform().parent(), &levelWorld->transform());
        auto* body = part->GetComponent<engine::Body>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->interpolate);
        EXPECT_FLOAT_EQ(body->drag, 3);
        auto* collider = part->GetComponent<engine::MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->convex);
        // The collider must belong to the body on the same part; otherwise the part would move
        // without its shape.
        EXPECT_EQ(collider->attachedBody(), body);
    }
    EXPECT_NEAR(glm::distance(frame->transform().position(), before), 0, 1e-4f);
    // Ten frames catch the parts while still above their start; after 130 frames in all, about 2.2
    // s, they must be below it.
    Frames(10);
    EXPECT_GT(frame->transform().position().y, before.y) << "the parts are thrown upwards first";
    Frames(120);
    EXPECT_LT(frame->transform().position().y, before.y) << "then they fall";
    // The gun had five children: frame, slide, magazine, trigger and trail. Three have moved to
    // the level, which leaves two.
    EXPECT_EQ(gunObject->childCount(), 2);  // the trigger and the trail stay with the model

    // A Ref turns empty when its object is destroyed, which a raw pointer could not show. The
    // frame after Destroy lets the removal take effect.
    engine::Ref<engine::SceneObject> part = frame;
    engine.Destroy(levelWorld);
    Frames(1);
    EXPECT_FALSE(part);
}

TEST_F(WeaponTest, SkinsReplaceEveryPartsMaterialAndAnimate) {
    auto lava = std::make_shared<engine::Material>("Toon");
    lava->SetColor("_BaseColor", {1, 0.4f, 0.1f, 1});
    auto gold = std::make_shared<engine::Material>("Toon");
    gold->SetColor("_BaseColor", {1, 0.8f, 0.2f, 1});
    GameAvailableItem lavaRow;
    lavaRow.skin = WeaponSkin::Lava;
    lavaRow.mat = lava;
    GameAvailableItem goldRow;
    goldRow.skin = WeaponSkin::Gold;
    goldRow.mat = gold;

    weapon->ChangeSkin(lavaRow);
    ASSERT_EQ(weapon->cachedDisassemblyPartColors.size(), 3u);
    // Changing the skin must also refresh the cached colours, or later users of the cache would
    // bring back the old look.
    for (const engine::Color& c : weapon->cachedDisassemblyPartColors) EXPECT_EQ(c, lava->color());
    auto* renderer = slide->GetComponent<engine::MeshRenderer>();
    // Pointers are compared, so the renderer must use the row's own material and not a copy that
    // looks the same.
    EXPECT_EQ(renderer->sharedMaterial(), lava.get());
    Frames(30);  // half a second of the two-second scroll
    // 0.5 s of a 2 s loop is 0.25 of the texture. One frame moves it by about 0.008, so the
    // tolerance allows for roughly two frames.
    EXPECT_NEAR(renderer->material().GetTextureOffset("_BaseMap").y, 0.25f, 0.02f);

    weapon->ChangeSkin(goldRow);
    EXPECT_EQ(renderer->sharedMaterial(), gold.get());
    // Gives a scroll that was not stopped time to show: it would have moved on by another 0.25.
    Frames(30);
    EXPECT_EQ(renderer->material().GetTextureOffset("_BaseMap"), engine::Vec2(0, 0)) << "the lava loop ended";
    for (const engine::Color& c : weapon->cachedDisassemblyPartColors) EXPECT_EQ(c, gold->color());

    // Toxic breathes its tiling back and forth.
    GameAvailableItem toxicRow = goldRow;
    // The row still carries the gold material, so the changed tiling can only come from the skin
    // kind.
    toxicRow.skin = WeaponSkin::Toxic;
    weapon->ChangeSkin(toxicRow);
    Frames(150);  // 2.5 s of the 5 s swing
    EXPECT_GT(renderer->material().GetTextureScale("_BaseMap").x, 1.3f);
}

TEST_F(WeaponTest, ColourCacheAndGalaxyOffset) {
    // Only the frame is coloured; the slide keeps its default white, which proves that each part's
    // own colour is cached.
    frame->GetComponent<engine::MeshRenderer>()->material().SetColor({0.2f, 0.3f, 0.4f, 1});
    weapon->CacheDisassemblyPartColors();
    ASSERT_EQ(weapon->cachedDisassemblyPartColors.size(), 3u);
    EXPECT_EQ(weapon->cachedDisassemblyPartColors[0], engine::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(weapon->cachedDisassemblyPartColors[1], engine::Color::White());

    weapon->PosOffsetEffect();
    for (engine::SceneObject* part : {frame, slide, magazine}) {
        engine::Vec2 offset =
            part->GetComponent<engine::MeshRenderer>()->material().GetTextureOffset("_BaseMap");
        // The gun sits at the fighter's origin, so its world position is (2, 6) and the offset (1,
        // 3). The three parts lie at different places yet must get the same offset, so the
        // weapon's position counts and not the part's.
        EXPECT_NEAR(offset.x, 1.0f, 1e-5f);  // half the weapon's world x (2) and y (6)
        EXPECT_NEAR(offset.y, 3.0f, 1e-5f);
    }
}

}  // namespace
