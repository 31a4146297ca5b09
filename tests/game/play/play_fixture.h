#pragma once
// A bare engine over the game's real resource tree, for tests of the play state's managers without the
// start-up scene. Statics of a previous run are forgotten before and after.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/core/boot.h"

namespace test {

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() {
        engine::Log::SetQuiet(true);
        game::ResetGameStatics();
        engine_.AddService<engine::Preferences>();
        engine_.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    ~PlayFixture() override { game::ResetGameStatics(); }

    engine::Engine& engine() { return engine_; }
    template <class T>
    T* Make(const char* name) {
        return engine_.CreateObject(name)->AddComponent<T>();
    }

private:
    engine::Engine engine_;
};

}  // namespace test
