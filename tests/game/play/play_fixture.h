#pragma once
// A bare engine over the game's resource tree, for tests of the play state's managers without the
// start-up scene. Statics of a previous run are forgotten before and after. With fixture levels the
// tree is a private copy of the game's with the small levels of tests/fixtures/play laid over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
    ~PlayFixture() override {
        game::ResetGameStatics();
        if (!copy_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(copy_, ec);
        }
    }

    engine::Engine& engine() { return engine_; }
    template <class T>
    T* Make(const char* name) {
        return engine_.CreateObject(name)->AddComponent<T>();
    }

    // A private copy of the resource tree (this process's own), with `overlay` laid over it when given.
    std::filesystem::path CopyOfTree(const char* overlay = nullptr) {
        namespace fs = std::filesystem;
        copy_ = fs::temp_directory_path() / ("recoil-play-assets-" + std::to_string(::getpid()));
        fs::remove_all(copy_);
        fs::copy(RECOIL_ASSETS, copy_, fs::copy_options::recursive);
        if (overlay) {
            fs::copy(fs::path(RECOIL_SOURCE_DIR) / overlay, copy_,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        return copy_;
    }
    // The game's tree with the fixture levels.
    void UseFixtureLevels() { engine_.Get<engine::Assets>().SetRoot(CopyOfTree("tests/fixtures/play")); }

private:
    engine::Engine engine_;
    std::filesystem::path copy_;
};

}  // namespace test
