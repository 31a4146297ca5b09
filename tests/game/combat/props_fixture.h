#pragma once
// The fighter fixture with what the level props need around them: the player recorded as the level
// build records it, templates placed in the level world, and the fracture events reaching the play state
// the way the game connects them.
#include <string>
#include <vector>

#include "engine/fx/fracturable.h"
#include "fighter_fixture.h"

namespace test {

class PropsFixture : public FighterFixture {
protected:
    PropsFixture() {
        engine::FractureEvents::Of(engine()).demolished.Connect(
            gm, [this](const engine::DemolitionEvent& e) { gm->DemolishPerformed(e); });
    }

    game::CharMovement& Player(engine::Vec3 at = {0, -6, 0}) {
        game::CharMovement& fighter = SpawnPlayer(at);
        fighter.rigidBody->useGravity = false;
        gm->player.movement = &fighter;
        gm->player.gameObject = &fighter.object();
        gm->player.rigidBody = fighter.rigidBody;
        return fighter;
    }
    engine::SceneObject* Place(const char* path, engine::Vec3 at) {
        auto tmpl = engine().Get<engine::Assets>().LoadTemplate(path);
        return engine::Instantiate(tmpl, at, tmpl->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
                                   gm->activeLevelWorld.get());
    }
    // Direct children of the level world with this name.
    std::vector<engine::SceneObject*> InWorld(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (engine::Transform* t : gm->activeLevelWorld->transform().children())
            if (t->object().name() == name) found.push_back(&t->object());
        return found;
    }
    void ClearWorld() {
        std::vector<engine::SceneObject*> all;
        for (engine::Transform* t : gm->activeLevelWorld->transform().children()) all.push_back(&t->object());
        for (engine::SceneObject* o : all) engine().DestroyImmediate(o);
    }
    // Objects at the scene's root with this name (effects spawned without a parent).
    int AtRoot(const std::string& name) {
        int n = 0;
        for (engine::Transform* t : engine().roots())
            if (t->object().name() == name && !t->object().destroyPending()) ++n;
        return n;
    }
};

}  // namespace test
