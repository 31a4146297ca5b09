// ResourceLoader, the colour flashes on renderers' own materials, and Rotate.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pelko_extensions.h"
#include "game/core/resource_loader.h"
#include "game/core/rotate.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Sixty of these steps make one second, so a 0.1 s tween takes six.
constexpr float kFrame = 1.0f / 60.0f;

// Compares with a tolerance because tweened colours are computed in floating point and need not
// land on the exact value.
void ExpectColor(engine::Color c, engine::Color want, float tolerance = 1e-4f) {
    EXPECT_NEAR(c.r, want.r, tolerance);
    EXPECT_NEAR(c.g, want.g, tolerance);
    EXPECT_NEAR(c.b, want.b, tolerance);
    EXPECT_NEAR(c.a, want.a, tolerance);
}

TEST(ResourceLoader, LoadsByPathAndReportsMissingFilesWithTheFixedMessage) {
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
    fs::path root = fs::temp_directory_path() /
                    ("recoil-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Files left under the same name by an interrupted run would upset the checks for missing
    // paths and for the empty flag folder.
    fs::remove_all(root);
    fs::create_directories(root / "Prefabs");
    fs::create_directories(root / "Mats");
    std::ofstream(root / "Prefabs/Thing.json") << R"({"kind": "template", "name": "Thing"})";
    std::ofstream(root / "Mats/Red.json")
        << R"({"kind": "material", "shader": "Toon", "colors": {"_BaseColor": "#FF0000"}})";

    engine::Engine engine;
    // From here asset paths are relative to this folder and written without the .json ending.
    engine.Get<engine::Assets>().SetRoot(root);
    EXPECT_EQ(ResourceLoader::LoadPrefab("Prefabs/Thing")->path(), "Prefabs/Thing");
    ExpectColor(ResourceLoader::LoadMaterial("Mats/Red")->GetColor("_BaseColor"), engine::Color{1, 0, 0, 1});
    // The flag folder does not exist yet, which must give an empty list and not an error.
    EXPECT_TRUE(ResourceLoader::LoadFlagIcons().empty());

    // Nothing at the path, or a file of the other kind there: the same fixed error, the path (and what
    // lies there instead) in the log.
    std::ofstream(root / "Prefabs/Broken.json") << R"({"kind": "template", "name": "Broken", "bogus": 1})";
    struct Case {
        const char* path;
        bool material;
        const char* logged;
    };
    // The first two paths have no file; the last two have one of the other kind, so the loader
    // must check what it found and not just that it found something.
    for (Case c :
         {Case{"Prefabs/Missing", false, "ResourceLoader: \"Prefabs/Missing\""},
          Case{"Mats/Missing", true, "ResourceLoader: \"Mats/Missing\""},
          Case{"Prefabs/Thing", true, "not a material"}, Case{"Mats/Red", false, "not a template"}}) {
        SCOPED_TRACE(c.path);
        // Without this, a line logged by the previous case could satisfy the checks of the next
        // one.
        engine::Log::Clear();
        try {
            if (c.material) {
                ResourceLoader::LoadMaterial(c.path);
            } else {
                ResourceLoader::LoadPrefab(c.path);
            }
            // Reached when the loader returns normally. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetNotFound& e) {
            EXPECT_STREQ(e.what(), "...no file found - please check the configuration");
            EXPECT_EQ(e.name(), c.path);
            EXPECT_TRUE(engine::Log::Contains(std::string("ResourceLoader: \"") + c.path + "\""));
            EXPECT_TRUE(engine::Log::Contains(c.logged));
        }
    }
    // A fault inside a template is not a missing one: the format error, naming the file, goes through.
    try {
        ResourceLoader::LoadPrefab("Prefabs/Broken");
        ADD_FAILURE() << "no error";
    } catch (const engine::AssetFormatError& e) {
        EXPECT_EQ(e.file(), "Prefabs/Broken.json");
    }

    fs::create_directories(root / "Canvas/Flags");
    // 4 by 4 pixels with 4 bytes each, 64 bytes in all.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    ASSERT_TRUE(engine::WritePng((root / "Canvas/Flags/en.png").string(), 4, 4, pixels.data()));
    ASSERT_TRUE(engine::WritePng((root / "Canvas/Flags/de.png").string(), 4, 4, pixels.data()));
    auto flags = ResourceLoader::LoadFlagIcons();
    // Must stop the test on a mismatch, since the next lines index both elements.
    ASSERT_EQ(flags.size(), 2u);
    // "en" was written first, yet "de" comes first: the icons are ordered by path, not by
    // creation.
    EXPECT_EQ(flags[0]->path, "Canvas/Flags/de");
    EXPECT_EQ(flags[1]->path, "Canvas/Flags/en");
    fs::remove_all(root);
}

// Gives each test a renderer with known colours. The texture impact starts at 0 so that a later 1
// can only come from the effect under test. The engine owns the renderer, so the raw pointer is
// good only until its object is destroyed.
class ColorFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        renderer = engine.CreateObject("Gun")->AddComponent<engine::MeshRenderer>();
        engine::Material& m = renderer->material();
        m.SetColor("_BaseColor", white);
        m.SetColor("_ColorDimCurve", white);
        m.SetColor("_ColorDim", white);
        m.SetColor("_OutlineColor", black);
        m.SetFloat("_TextureImpact", 0);
    }
    engine::Material& material() { return renderer->material(); }

    const engine::Color white{1, 1, 1, 1};
    const engine::Color black{0, 0, 0, 1};
    const engine::Color red{1, 0, 0, 1};
    const engine::Color green{0, 1, 0, 1};
    engine::Engine engine;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ColorFlashTest, OverlappingFlashesNeverLeaveTheMaterialTinted) {
    engine.SetTimeScale(0);  // flashes run on real time
    PelkoExtensions::AnimateColorFrom(*renderer, green, red, 0.2f, 1, true);
    ExpectColor(material().GetColor("_BaseColor"), red);  // starts at the flash colour at once
    // The material is already red here. The second flash must still return to white, so it may not
    // take the current red for the original colour.
    PelkoExtensions::AnimateColorFrom(*renderer, green, red, 0.2f, 1, true);  // same frame
    // 0.1 s, half of the 0.2 s flash.
    engine.Run(6, kFrame);
    PelkoExtensions::AnimateColorFrom(*renderer, green, red, 0.2f, 3, true);  // mid-flash
    // Three passes of 0.2 s take 36 frames: after 20 the flash is still running, and after the 30
    // that follow it is over.
    engine.Run(20, kFrame);
    EXPECT_NE(material().GetColor("_BaseColor").g, 1.0f);  // still flashing: three passes
    engine.Run(30, kFrame);
    // With the last argument true the flash returns to the original white, and the green passed in
    // is not the end colour.
    ExpectColor(material().GetColor("_BaseColor"), white);
    // The dim colours follow the end colour, a quarter darker: white gives 0.75 in each colour
    // channel.
    ExpectColor(material().GetColor("_ColorDimCurve"), PelkoExtensions::Darker(white, 0.25f));
    ExpectColor(material().GetColor("_ColorDim"), PelkoExtensions::Darker(white, 0.25f));
    ExpectColor(material().GetColor("_OutlineColor"), black);
    EXPECT_FLOAT_EQ(material().GetFloat("_TextureImpact"), 1);

    // With false the flash ends on the colour passed in, so green stays.
    PelkoExtensions::AnimateColorFrom(*renderer, green, red, 0.1f, 1, false);
    engine.Run(10, kFrame);
    ExpectColor(material().GetColor("_BaseColor"), green);
}

// A flash that keeps the original colour reads it after every colour tween on the renderer is done,
// whatever made that tween, so a flash during a skin fade returns to the fade's end colour.
TEST_F(ColorFlashTest, FlashWithTheOriginalColourFinishesOtherTweensOnTheRendererFirst) {
    PelkoExtensions::AnimateSkinColorFrom(*renderer, green, red, 1.0f);
    engine.Run(6, kFrame);  // a tenth of the way from red to green
    // Finishing the fade first puts the material at green, and that is what the flash remembers.
    // Reading it without finishing would bring back the mixed colour of that moment, about 0.9 red
    // and 0.1 green, for good.
    PelkoExtensions::AnimateColorFrom(*renderer, white, red, 0.1f, 1, true);
    engine.Run(12, kFrame);
    ExpectColor(material().GetColor("_BaseColor"), green);
    ExpectColor(material().GetColor("_ColorDim"), PelkoExtensions::Darker(green, 0.25f));
}

TEST_F(ColorFlashTest, SkinColourTweensRunOnGameOrRealTimeAndDieWithTheRenderer) {
    engine.SetTimeScale(0);
    // The start colour is set at once even though game time is stopped, so red is what the check
    // below finds.
    PelkoExtensions::AnimateSkinColorFrom(*renderer, green, red, 0.1f);
    engine.Run(12, kFrame);
    ExpectColor(material().GetColor("_BaseColor"), red);  // game time stands still
    // The time scale is still 0, so reaching green shows that this tween runs on real time.
    PelkoExtensions::UnscaledAnimateSkinColorFrom(*renderer, green, red, 0.1f);
    engine.Run(12, kFrame);
    ExpectColor(material().GetColor("_BaseColor"), green);
    ExpectColor(material().GetColor("_ColorDim"), PelkoExtensions::Darker(green, 0.25f));
    EXPECT_FLOAT_EQ(material().GetFloat("_TextureImpact"), 1);

    engine.SetTimeScale(1);
    PelkoExtensions::AnimateColorFrom(*renderer, green, red, 0.5f, 1, true);
    engine.Destroy(&renderer->object());
    // 40 frames are about 0.67 s, longer than the 0.5 s flash. There is nothing left to compare:
    // the test passes if no tween touches the destroyed renderer, and the pointer must not be used
    // after this.
    engine.Run(40, kFrame);  // the tweens went with it
}

TEST(Rotate, SpinsAboutItsOwnAxesOnGameTime) {
    engine::Engine engine;
    engine::SceneObject* obj = engine.CreateObject("Fan");
    obj->transform().SetLocalEulerAngles({0, 0, 90});
    auto* rotate = obj->AddComponent<Rotate>();
    rotate->speed = 2;
    rotate->eulerAngles = {0, 45, 0};
    engine.SetTimeScale(0.5f);
    // Speed 2 times 45 degrees times 0.5 s of game time gives a turn of 45 degrees about y.
    engine.Run(60, kFrame);  // 1 s of real time, 0.5 s of game time
    // The spin stands on the right of the product, so it is applied about the object's own,
    // already tilted axes. The reverse order would turn it about the parent's axes.
    engine::Quat want = engine::EulerToQuat({0, 0, 90}) * engine::EulerToQuat({0, 45, 0});
    engine::Quat got = obj->transform().localRotation();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-4f);
}

}  // namespace
