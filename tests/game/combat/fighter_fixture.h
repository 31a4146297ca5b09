#pragma once
// A headless engine over the game's real resource tree with the managers a fighter talks to, a level
// world, and the player's fighter from its real template, spawned as the level build places it. The
// play state is in game; the manager builds no level of its own.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/preferences.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/boot.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace test {

class FighterFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    FighterFixture() {
        engine::Log::SetQuiet(true);
        game::ResetGameStatics();
        engine::Random::Seed(7);
        engine_.AddService<engine::Preferences>();
        engine_.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
        Make<game::AnimationManager>("AnimationManager");
        Make<game::LevelManager>("LevelManager");
        gm = Make<game::GameplayManager>("GameplayManager");
        gm->SetEnabled(false);  // keeps it from building a level of its own
        gm->activeLevelWorld = engine_.CreateObject("LevelWorld");
        gm->gameState = game::GameState::InGame;
    }
    ~FighterFixture() override { game::ResetGameStatics(); }

    template <class T>
    T* Make(const char* name) {
        return engine_.CreateObject(name)->AddComponent<T>();
    }

    // The player's fighter at `position`, turned as the level build turns it (the muzzle towards +x).
    game::CharMovement& SpawnPlayer(engine::Vec3 position = {0, 0, 0}) {
        engine::SceneObject* o =
            engine::Instantiate(gm->prefabs.at("Player"), position, engine::AngleAxis(90, engine::kUp),
                                gm->activeLevelWorld.get());
        auto* fighter = o->GetComponent<game::CharMovement>();
        fighter->isActive = true;
        return *fighter;
    }

    // A plain gun put in the fighter's hand: a box with a muzzle 0.6 ahead of the fighter's centre.
    // No recoil unless asked, so a test sees the spin alone.
    game::Weapon& GiveGun(game::CharMovement& fighter, game::WeaponType type = game::WeaponType::Pistol,
                          float recoil = 0) {
        engine::SceneObject* gun = engine_.CreateObject("TestGun", &fighter.object());
        gun->transform().SetLocalPose({0, 0, 0}, engine::Quat(1, 0, 0, 0));
        engine::SceneObject* part = engine_.CreateObject("Part", gun);
        part->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
        part->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* muzzle = engine_.CreateObject("Muzzle", gun);
        muzzle->transform().SetLocalPosition({0, 0, 0.6f});
        auto* weapon = gun->AddComponent<game::Weapon>();
        weapon->weaponType = type;
        weapon->muzzleTransform = muzzle;
        weapon->disassemblyParts = {part};
        weapon->gunSettings.gunKickUpForce = recoil;
        weapon->gunSettings.gunKickBackForce = recoil;
        weapon->gunSettings.InitUpgradedValues();
        fighter.weapon = weapon;
        fighter.SetUpPlayerWeapon();
        weapon->CacheDisassemblyPartColors();
        return *weapon;
    }

    void Frames(int n = 1, float delta = FRAME) { engine_.Run(n, delta); }
    // Frames until `seconds` of real time have passed.
    void RealSeconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    void Tap() { engine_.Get<engine::Input>().InjectTap({360, 720}); }

    engine::Engine& engine() { return engine_; }
    engine::PhysicsWorld& physics() { return engine_.Get<engine::PhysicsWorld>(); }

    // A static box collider with a tag, standing in for a piece of level content.
    engine::SceneObject* Block(const char* tag, engine::Vec3 position, engine::Vec3 size = {0.5f, 0.5f, 0.5f},
                               bool trigger = false) {
        engine::SceneObject* o = engine_.CreateObject(tag, gm->activeLevelWorld.get());
        o->SetTag(tag);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }

    // An enemy of two parts (a body and a head, 0.5 apart vertically) with a bar of 1000.
    struct TestEnemy {
        game::Enemy* enemy;
        game::HPBarController* bar;
        engine::SceneObject* body;
        engine::SceneObject* head;
        int damageTaken() const { return 1000 - bar->currentHp; }
    };
    TestEnemy MakeEnemy(engine::Vec3 at) {
        engine::SceneObject* root = engine_.CreateObject("TestEnemy", gm->activeLevelWorld.get());
        root->transform().SetPosition(at);
        auto* enemy = root->AddComponent<game::Enemy>();
        auto* bar = engine_.CreateObject("Bar", root)->AddComponent<game::HPBarController>();
        bar->SetUpHpBar(1000, {1, 0, 0, 1}, 0, false, "", false);
        enemy->hpBar = bar;
        auto part = [&](const char* name, engine::Vec3 local, bool head) {
            engine::SceneObject* o = engine_.CreateObject(name, root);
            o->SetTag("Enemy");
            o->transform().SetLocalPosition(local);
            o->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
            auto* pointer = o->AddComponent<game::EnemyPointer>();
            pointer->pointTo = enemy;
            pointer->isHeadShot = head;
            return o;
        };
        engine::SceneObject* body = part("Body", {0, 0, 0}, false);
        engine::SceneObject* head = part("Head", {0, 0.5f, 0}, true);
        enemy->hip = body;
        return {enemy, bar, body, head};
    }

private:
    engine::Engine engine_;

protected:
    game::GameplayManager* gm = nullptr;
};

}  // namespace test
