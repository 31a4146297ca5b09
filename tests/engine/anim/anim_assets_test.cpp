// Controllers and clips from the resource tree, and an Animator built from a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a small resource tree into a temporary directory for each test and points the engine's
// assets at it, so loads go through real files.
class AnimAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path and rely on its removal before and after.
        root = fs::temp_directory_path() / ("recoil_anim_assets_" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("Animations/CoinSpin.json", R"({"kind": "animclip", "length": 1, "loop": true, "tracks": [
            {"path": "Body", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 4, 0]}]}]})");
        Write("Animations/Coin.json", R"({"kind": "animcontroller", "parameters": [],
            "states": [{"name": "CoinAnimation", "clip": "Animations/CoinSpin"}]})");
        // The files are chained by paths without an extension: this template names its controller,
        // and the controller names the CoinSpin clip.
        Write("Prefabs/Coin.json", R"({"kind": "template", "name": "Coin",
            "components": [{"type": "Animator", "fields": {"controller": "Animations/Coin", "speed": 2}}],
            "children": [{"name": "Body"}]})");
        Write("Animations/Broken.json", R"({"kind": "animcontroller",
            "states": [{"name": "A", "clip": "Animations/BadClip"}]})");
        // The negative length is the fault; the controller above merely refers to this clip.
        Write("Animations/BadClip.json", R"({"kind": "animclip", "length": -1})");
        engine.Get<Assets>().SetRoot(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        Log::SetQuiet(false);
    }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load reads it.
        std::ofstream(root / file) << text;
    }

    Engine engine;
    fs::path root;
};

TEST_F(AnimAssetsTest, TemplateAnimatorPlaysItsControllerFromTheTree) {
    SceneObject* coin = Instantiate(Assets::Get().LoadTemplate("Prefabs/Coin"));
    auto* animator = coin->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->currentStateName(), "CoinAnimation");
    engine.Step(0.125f);  // speed 2: a quarter of the clip
    // A quarter of the way from 0 to 4 gives y = 1.
    EXPECT_NEAR(coin->Find("Body")->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimAssetsTest, ABrokenClipIsAFormatErrorNamingItsFile) {
    try {
        Assets::Get().Load<const AnimatorController>("Animations/Broken");
        // Reached if the load returns normally. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "expected an error";
    } catch (const AssetFormatError& e) {
        std::string what = e.what();
        // The load asks for Broken, yet the message must lead to the clip it refers to and to the
        // field at fault.
        EXPECT_NE(what.find("BadClip"), std::string::npos) << what;
        EXPECT_NE(what.find("length"), std::string::npos) << what;
    }
}

}  // namespace
