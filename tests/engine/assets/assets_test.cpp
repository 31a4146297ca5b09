/*
 * Exercises asset loading from files on disk to live scene objects. AssetsTest gives its tests a
 * fresh engine whose Assets is rooted at the RECOIL_FIXTURES tree; tests that need broken or
 * hostile files write them into a TempTree and call SetRoot on it, which also drops what was
 * cached. From there a test loads by extensionless name, instantiates the result, and compares
 * fields, references and the Awake log, or expects an error naming the file and place. Log, Layers
 * and the Awake log are shared by the whole process, so they must be reset or cleared before a
 * test relies on their contents.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/assets/asset_check.h"
#include "engine/assets/assets.h"
#include "engine/assets/fonts.h"
#include "engine/assets/image.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/material_data.h"
#include "engine/assets/registry.h"
#include "engine/assets/scenes.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/background_jobs.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "tests/engine/assets/fixture_components.h"

namespace fs = std::filesystem;
using engine::AssetFormatError;
using engine::AssetNotFound;
using engine::Assets;
using engine::Color;
using engine::Log;
using engine::SceneObject;
using engine::Vec3;
using fixture::Counter;
using fixture::Probe;

namespace {

// A scratch resource tree, removed afterwards.
class TempTree {
public:
    // The process id keeps test programs running side by side apart, and the static serial keeps
    // several trees within one process apart. The root is a subfolder of the scratch directory
    // rather than the directory itself, so a test can put files beside the root that are real but
    // lie outside it.
    TempTree() {
        static int serial = 0;
        base_ = fs::temp_directory_path() /
                ("recoil-assets-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(base_ / "root");
    }
    // The error_code overload reports a failed removal through ec instead of throwing, because an
    // exception leaving a destructor would end the whole test program.
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path root() const { return base_ / "root"; }
    fs::path base() const { return base_; }
    // Missing parent folders are created first, so "Prefabs/Broken.json" works in an empty tree.
    // Binary mode keeps PNG bytes unchanged, and the temporary stream closes at the end of its
    // statement, so the text is on disk before the caller loads it.
    void Write(const std::string& relative, const std::string& text) const {
        fs::path file = root() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    fs::path base_;
};

// GoogleTest builds a new fixture object for each test, so the engine, its objects and its asset
// cache do not carry over. The assets pointer belongs to the engine member and is never deleted
// here.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The reset has to come before SetRoot: setting the root reads the layer names from
        // ProjectSettings.json, and a later reset would wipe them again.
        engine::Layers::Reset();
        fixture::AwakeLog().clear();
        assets = &engine.Get<Assets>();
        assets->SetRoot(RECOIL_FIXTURES);
    }
    void TearDown() override { engine::Layers::Reset(); }

    // Passes a null object through as a null Probe, so callers can chain it onto a lookup and
    // check once.
    Probe* ProbeOf(SceneObject* o) { return o ? o->GetComponent<Probe>() : nullptr; }

    engine::Engine engine;
    Assets* assets = nullptr;
};

// Compares by absolute distance, since positions that went through rotations and parent transforms
// carry rounding errors. A NaN component makes the comparison false, so it counts as not near.
bool Near(Vec3 a, Vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

}  // namespace

// A linker normally leaves out an object file of a static library when no symbol in it is needed,
// and registrations made there would vanish without an error. Looking the types up by name or
// typeid shows that they were really linked in and ran.
TEST_F(AssetsTest, RegistrationsInALibraryFileNothingReferencesSurviveTheLink) {
    using engine::Registry;
    ASSERT_NE(Registry::FindComponent("Probe"), nullptr);
    ASSERT_NE(Registry::FindComponent("Counter"), nullptr);
    const engine::ComponentType* labelled = Registry::FindComponent("LabelledCounter");
    ASSERT_NE(labelled, nullptr);
    EXPECT_TRUE(labelled->FindField("value"));  // from the registered base
    EXPECT_TRUE(labelled->FindField("label"));
    EXPECT_NE(Registry::FindRecord(typeid(fixture::SoundRow)), nullptr);
    EXPECT_NE(Registry::FindEnum(typeid(fixture::Shape)), nullptr);
    EXPECT_EQ(engine::EnumName(fixture::Shape::Capsule), "Capsule");
    EXPECT_EQ(engine::EnumName(static_cast<fixture::Shape>(7)), "") << "a value outside the enumeration";
    for (const char* kind : {"template", "scene", "material-data", "sprite", "image", "text", "strings",
                             "clip-bytes", "scene-table"})
        EXPECT_NE(Registry::FindAssetKind(std::string_view(kind)), nullptr) << kind;
    // Collisions or other trouble during registration cannot fail a test by themselves, so the
    // collected list has to be checked explicitly.
    EXPECT_TRUE(Registry::Problems().empty());
}

TEST_F(AssetsTest, LoadsEachKind) {
    EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), 9);  // from ProjectSettings.json

    auto crate = assets->LoadTemplate("Prefabs/Crate");
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->root().children.size(), 2u);

    auto wall = assets->LoadMaterialData("Mats/wall");
    EXPECT_EQ(wall->shader, "Toon");
    EXPECT_EQ(wall->colors.at("_BaseColor"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_FLOAT_EQ(wall->colors.at("_OutlineColor").a, 0.5f);
    EXPECT_FLOAT_EQ(wall->floats.at("_TextureImpact"), 0.25f);
    EXPECT_EQ(wall->textures.at("_MainTex").path, "Sprites/Atlas/sheet");
    EXPECT_EQ(wall->textures.at("_HitTex").tiling, engine::Vec2(2, 3));

    auto de = assets->LoadSprite("Sprites/Flags/de");
    EXPECT_EQ(de->rect, (engine::SpriteRect{0, 0, 4, 2}));
    // Four bytes per pixel: a 4 by 2 image gives 4 * 2 * 4 = 32 bytes. The ASSERT stops the test
    // before the indexed reads below if the buffer is shorter.
    ASSERT_EQ(de->image->pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(de->image->pixels()[0], 255);
    EXPECT_EQ(de->image->pixels()[1], 0);
    auto fr = assets->LoadSprite("Sprites/Flags/fr");  // a rectangle of the atlas
    EXPECT_EQ(fr->rect, (engine::SpriteRect{2, 1, 4, 2}));
    EXPECT_EQ(fr->pivot, engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(fr->pixelsPerUnit, 50);
    // Compares handles, not contents: the sprite cut from the atlas and a direct load of the atlas
    // must share one cached image.
    EXPECT_EQ(fr->image, assets->Load<engine::Image>("Sprites/Atlas/sheet"));

    std::vector<std::string> flags;
    for (auto& s : assets->LoadSprites("Sprites/Flags")) flags.push_back(s->path);
    EXPECT_EQ(flags, (std::vector<std::string>{"Sprites/Flags/at", "Sprites/Flags/de", "Sprites/Flags/fr"}));
    // A missing folder yields an empty list, unlike a missing single asset, which throws
    // AssetNotFound.
    EXPECT_TRUE(assets->LoadSprites("Sprites/NoSuchFolder").empty());
    // Listed names keep the folder prefix and lose the extension, so they can be passed straight
    // back to a load call. The comparison is also strict about alphabetical order.
    EXPECT_EQ(assets->ListFolder("Prefabs"),
              (std::vector<std::string>{"Prefabs/AllKinds", "Prefabs/Crate", "Prefabs/Gun"}));

    auto click = assets->Bytes("Sounds/click");
    EXPECT_EQ(click->extension, "wav");
    EXPECT_EQ(click->data.size(), 44u + 8u);
    EXPECT_EQ(assets->Text("Util/EnemyNames"), "Ada\nBo\n\nCy");
    auto strings = assets->LoadStringTable("Strings/en");
    EXPECT_EQ(strings->entries.at("hello"), "Hello {0}");

    std::string font = engine::FindFontFile("DejaVu Sans");
    EXPECT_FALSE(font.empty());
    EXPECT_TRUE(fs::exists(font));
    EXPECT_FALSE(engine::FindCjkFallbackFont().empty());
}

// A loaded image keeps its file's bytes and decodes the pixels when they are asked for, again after
// they were let go; a file whose data is damaged past a good header shows as transparent, said once.
TEST_F(AssetsTest, ImagesDecodeWhenTheirPixelsAreAskedFor) {
    TempTree tree;
    // The size is width 5 * height 3 * 4 channels = 60 bytes, each set to 10, so the decoded
    // buffer can be compared with it as a whole.
    std::vector<std::uint8_t> shade(5 * 3 * 4, 10);
    ASSERT_TRUE(engine::WritePng((tree.root() / "a.png").string(), 5, 3, shade.data()));
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(5, 3, shade.data(), png));
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes removes that and 8 bytes before
    // it. The header at the front stays whole, which is why loading "cut" succeeds and the damage
    // shows only on decoding.
    png.resize(png.size() - 20);  // the image data breaks off
    std::ofstream(tree.root() / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    tree.Write("junk.png", "not a png at all");
    assets->SetRoot(tree.root());

    auto a = assets->Load<engine::Image>("a");
    EXPECT_EQ(a->width, 5);
    EXPECT_EQ(a->height, 3);
    EXPECT_TRUE(a->rgba.empty()) << "nothing decoded yet";
    EXPECT_EQ(a->pixels(), shade);
    a->ReleasePixels();
    EXPECT_TRUE(a->rgba.empty());
    EXPECT_EQ(a->pixels(), shade);

    EXPECT_THROW(assets->Load<engine::Image>("junk"), engine::AssetFormatError) << "a bad header still fails";
    auto cut = assets->Load<engine::Image>("cut");
    // Clearing here limits the count below to messages from decoding "cut"; the failed load of
    // "junk" must not add to it.
    engine::Log::Clear();
    EXPECT_EQ(cut->pixels(), std::vector<std::uint8_t>(5 * 3 * 4, 0));
    // The second request for pixels is deliberate: the error count below must still be 1, so a
    // damaged image drawn every frame would not flood the log.
    EXPECT_EQ(cut->pixels().size(), 5u * 3 * 4);
    int errors = 0;
    for (const auto& e : engine::Log::Recent()) errors += e.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(cut->DecodePixels());

    // The asset checker decodes what loading does not.
    auto faults = engine::CheckAssetTree(tree.root());
    int damaged = 0;
    // Only the message about cut.png is counted, because the same tree holds junk.png and the list
    // may carry faults for other files too.
    for (const auto& f : faults) damaged += f.find("cut.png: damaged image data") != std::string::npos;
    EXPECT_EQ(damaged, 1);
}

// A font the tree brings along is found by its family name without asking the system.
TEST_F(AssetsTest, BundledFontsAreFoundInTheTree) {
    TempTree tree;
    // The contents are not valid font data on purpose: the lookup goes by file name alone, with
    // the space in "Comic Sans" dropped and a ":bold" style matched to the "-Bold" suffix.
    tree.Write("Fonts/ComicSans.otf", "not really a font, but a file");
    tree.Write("Fonts/ComicSans-Bold.ttf", "bold");
    tree.Write("Fonts/Other.txt", "");
    assets->SetRoot(tree.root());
    // The expected path goes through canonical because the temporary directory may itself be
    // reached through a symbolic link, and a plain joined path would then differ from the resolved
    // one.
    EXPECT_EQ(fs::path(engine::BundledFontFile("Comic Sans")),
              fs::canonical(tree.root() / "Fonts/ComicSans.otf"));
    EXPECT_EQ(fs::path(engine::BundledFontFile("Comic Sans:bold")),
              fs::canonical(tree.root() / "Fonts/ComicSans-Bold.ttf"));
    EXPECT_EQ(engine::BundledFontFile("Comic Sans:italic"), "") << "left to the system's fonts";
    EXPECT_EQ(engine::BundledFontFile("Other"), "") << "only .ttf and .otf files";
    EXPECT_EQ(engine::BundledFontFile("Missing"), "");
    EXPECT_EQ(engine::BundledFontFile("../Fonts/ComicSans"), "") << "a family name never leaves the folder";
    EXPECT_EQ(engine::BundledFontFile(""), "");
}

// The comparisons are on identity: repeated loads of a name must hand out the same object, not an
// equal copy.
TEST_F(AssetsTest, CachedLoadsReturnTheSameObject) {
    auto a = assets->LoadTemplate("Prefabs/Crate");
    EXPECT_EQ(a, assets->LoadTemplate("Prefabs/Crate"));
    EXPECT_EQ(assets->LoadSprite("Sprites/Flags/de"), assets->LoadSprite("Sprites/Flags/de"));
    EXPECT_EQ(assets->LoadMaterialData("Mats/wall"), assets->LoadMaterialData("Mats/wall"));
    // PathOf goes the other way, from the address of a loaded asset to the name it was loaded
    // under, without the extension.
    EXPECT_EQ(assets->PathOf(a.get()), "Prefabs/Crate");
    // The path is the same as before, which shows that SetRoot empties the cache even when the
    // root does not change.
    assets->SetRoot(RECOIL_FIXTURES);  // a new root starts empty
    EXPECT_NE(a, assets->LoadTemplate("Prefabs/Crate"));
}

// Gun contains the object Spare, which is an instance of the Crate template with its own
// overrides. Values the overrides name must change, for example value 7 where the template has 5,
// and the rest must come through from Crate.
TEST_F(AssetsTest, NestedTemplateTakesItsOverridesAndLeavesTheTemplateAlone) {
    SceneObject* gun = engine::Instantiate(assets->LoadTemplate("Prefabs/Gun"));
    SceneObject* spare = gun->Find("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(Near(spare->transform().localPosition(), {3, 0, 0}));
    EXPECT_TRUE(Near(spare->transform().localScale(), {2, 2, 2}));  // not overridden: the template's
    EXPECT_EQ(spare->tag(), "Crushable");
    EXPECT_EQ(spare->layer(), 9);
    // Index order matters: the component from the template comes first and the one added by the
    // instance follows it.
    auto counters = spare->GetComponents<Counter>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->value, 7);
    EXPECT_EQ(counters[1]->value, 99);  // added by the instance
    EXPECT_FALSE(counters[1]->enabled());
    auto* lid = spare->Find("Lid")->GetComponent<fixture::LabelledCounter>();
    EXPECT_EQ(lid->label, "spare lid");
    EXPECT_EQ(lid->value, 1);
    EXPECT_EQ(lid->object().tag(), "Lid");
    EXPECT_TRUE(spare->Find("Inside")->activeSelf());
    EXPECT_NE(spare->Find("Extra"), nullptr);

    // A plain Crate is built after the Gun on purpose. Both use the same cached template, so an
    // override written into it instead of into the instance would show up here as value 7 or the
    // label "spare lid".
    SceneObject* crate = engine::Instantiate(assets->LoadTemplate("Prefabs/Crate"));
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->GetComponent<Counter>()->value, 5);
    EXPECT_EQ(crate->Find("Lid")->GetComponent<fixture::LabelledCounter>()->label, "lid");
    EXPECT_FALSE(crate->Find("Inside")->activeSelf());
}

TEST_F(AssetsTest, ReferencesResolveBeforeAwakeWhichRunsInsideInstantiate) {
    SceneObject* holder = engine.CreateObject("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The given position is in world space even though a parent is passed: with the holder at x =
    // 10 the root must end at x = 5, not 15. Quat(1, 0, 0, 0) is the identity rotation.
    SceneObject* gun = engine::Instantiate(*assets->LoadTemplate("Prefabs/Gun"), Vec3(5, 0, 0),
                                           engine::Quat(1, 0, 0, 0), holder);
    Probe* p = ProbeOf(gun);
    ASSERT_NE(p, nullptr);
    SceneObject* muzzle = gun->Find("Body/Muzzle");
    EXPECT_EQ(p->target.get(), muzzle);
    // A component reference is filled with the component on the object its path names, so it is
    // compared with what GetComponent finds on Muzzle.
    EXPECT_EQ(p->counter.get(), muzzle->GetComponent<Counter>());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), gun);
    EXPECT_EQ(p->targets[1].get(), gun->Find("Body"));
    EXPECT_EQ(p->targets[2].get(), gun->Find("Spare/Lid"));
    EXPECT_EQ(p->row.source.get(), gun->Find("Body"));
    // Awake saw the resolved references and the field values.
    EXPECT_EQ(p->targetAtAwake, "Muzzle");
    // The Probe recorded this text during its own Awake. Muzzle lies deeper in the tree and wakes
    // later than Gun, yet its value 42 was already there, so fields of the whole tree are set
    // before the first Awake.
    EXPECT_EQ(p->counterAtAwake, "Muzzle=42");
    // Parents wake before their children, in depth-first order. Spare appears twice because it
    // carries two Counters, and the disabled one wakes as well.
    EXPECT_EQ(fixture::AwakeLog(), (std::vector<std::string>{"Gun", "Muzzle", "Spare", "Spare", "Lid"}));
    // World placement; Body is turned 90 degrees about z, so Muzzle (1, 0, 0) lies above the root.
    EXPECT_TRUE(Near(gun->transform().position(), {5, 0, 0}));
    EXPECT_TRUE(Near(muzzle->transform().position(), {5, 1, 0}));
    // Awake has run by now but Start has not: it waits for the next Step, so code calling
    // Instantiate can still adjust the object in between.
    EXPECT_EQ(muzzle->GetComponent<Counter>()->startCount, 0);
    engine.Step(0.016f);
    EXPECT_EQ(muzzle->GetComponent<Counter>()->startCount, 1);

    // Without a position the root keeps its local layout below the parent.
    SceneObject* crate = engine::Instantiate(assets->LoadTemplate("Prefabs/Crate"), holder);
    // The crate's own local position is added to the holder's: (10, 0, 0) plus (0, 0, 0). Compare
    // the overload above, where the position was taken as world space.
    EXPECT_TRUE(Near(crate->transform().position(), {10, 0, 0}));
    EXPECT_TRUE(Near(crate->transform().localScale(), {2, 2, 2}));
}

namespace {
// Holds the expected values of Prefabs/AllKinds in one place, so the freshly loaded object and the
// one that went through saving are held to the same list. References are compared against the
// given root, so a copy pointing into the other tree fails. A failing ASSERT leaves only this
// function, and the caller carries on.
void ExpectAllKinds(const Probe& p, const SceneObject& root) {
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -12);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_DOUBLE_EQ(p.precise, 0.125);
    // The accented letter is spelled as its two UTF-8 bytes. The escape ends where it does because
    // the next letter, l, is not a hex digit; a letter from a to f there would be read as part of
    // it.
    EXPECT_EQ(p.label, "h\xC3\xA9llo");
    EXPECT_EQ(p.shape, fixture::Shape::Capsule);
    // The flags combine as bits: 5 is PositionX (1) plus RotationZ (4), the pair that the saved
    // form lists by name.
    EXPECT_EQ(static_cast<int>(p.freeze), 5);
    EXPECT_EQ(p.v2, engine::Vec2(1, 2));
    EXPECT_EQ(p.v3, engine::Vec3(1, 2, 3));
    EXPECT_EQ(p.v4, engine::Vec4(1, 2, 3, 4));
    EXPECT_TRUE(Near(engine::QuatToEuler(p.turn), {0, 90, 0}));
    EXPECT_EQ(p.tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_NEAR(p.html.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p.html.r, 1);
    EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.palette, (std::vector<Color>{Color(0, 1, 0, 1), Color(0, 0, 1, 1)}));
    SceneObject* child = root.Find("Child");
    EXPECT_EQ(p.target.get(), child);
    EXPECT_EQ(p.counter.get(), child->GetComponent<Counter>());
    ASSERT_EQ(p.targets.size(), 2u);
    EXPECT_EQ(p.targets[0].get(), child);
    // The root may refer to itself; in the saved file this reference is written as ".".
    EXPECT_EQ(p.targets[1].get(), &root);
    // These handles are dereferenced below, so an unset one must end the check here.
    ASSERT_TRUE(p.prefab && p.icon && p.material && p.names);
    EXPECT_EQ(p.prefab->path(), "Prefabs/Crate");
    EXPECT_EQ(p.icon->path, "Sprites/Flags/fr");
    EXPECT_EQ(p.material->shader, "Toon");
    EXPECT_EQ(p.names->text, "Ada\nBo\n\nCy");
    EXPECT_EQ(p.row.clipName, "Pop");
    EXPECT_FLOAT_EQ(p.row.volume, 0.5f);
    EXPECT_EQ(p.row.ids, (std::vector<int>{7}));
    EXPECT_EQ(p.row.source.get(), child);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].clipName, "A");
    EXPECT_FLOAT_EQ(p.rows[0].volume, 1);  // missing field: the default
    EXPECT_EQ(p.rows[1].source.get(), &root);
}
}  // namespace

// Runs template to object to JSON to template to object, and applies the same checks at both ends.
// A field kind that can be read but is saved wrongly fails the second round even though the first
// passes.
TEST_F(AssetsTest, EveryFieldKindReadsAndRoundTripsThroughSave) {
    SceneObject* first = engine::Instantiate(assets->LoadTemplate("Prefabs/AllKinds"));
    ExpectAllKinds(*ProbeOf(first), *first);

    std::vector<std::string> warnings;
    nlohmann::json saved = engine::SaveTemplate(*first, &warnings);
    // SaveTemplate reports through this list and still returns a document, so an empty list is
    // part of the expected result.
    EXPECT_TRUE(warnings.empty());
    const nlohmann::json& fields = saved["components"][0]["fields"];
    EXPECT_EQ(fields["shape"], "Capsule");
    // The number 5 held in memory is taken apart into the names of its set bits.
    EXPECT_EQ(fields["freeze"], nlohmann::json::array({"PositionX", "RotationZ"}));
    // A component reference is saved as the path of the object that holds the component, the same
    // form the loader resolves.
    EXPECT_EQ(fields["counter"], "Child");
    EXPECT_EQ(fields["targets"][1], ".");
    EXPECT_EQ(fields["prefab"], "Prefabs/Crate");
    // 2.5 has an exact binary form, so the float field equals the double here without a tolerance;
    // a value such as 0.1 would not.
    EXPECT_EQ(fields["speed"], 2.5);

    // Parse takes the document from memory, so nothing is written to disk. The first object is
    // still alive while the second is built, which lets ExpectAllKinds notice references that end
    // up in the wrong tree.
    auto reread = engine::Template::Parse(saved, "Saved", "Saved.json", *assets);
    SceneObject* second = engine::Instantiate(*reread);
    ExpectAllKinds(*ProbeOf(second), *second);
}

TEST_F(AssetsTest, EnumsReadByNameValueOrFlagList) {
    struct Case {
        nlohmann::json shape, freeze;
        fixture::Shape wantShape;
        int wantFreeze;
    };
    // The rows cover three spellings. Names joined by "|" are or-ed, PositionX (1) with PositionY
    // (2) giving 3; plain numbers are taken as the value, so shape 2 is Capsule; and an empty list
    // means no flags, 0. The empty list is written as json::array() because empty braces would
    // make a null.
    for (const Case& c : {Case{"Sphere", "PositionX|PositionY", fixture::Shape::Sphere, 3},
                          Case{2, 4, fixture::Shape::Capsule, 4},
                          Case{"Box", nlohmann::json::array(), fixture::Shape::Box, 0}}) {
        // The library turns a braced list of key and value pairs into an object and other lists
        // into an array. The extra braces around the component are therefore what makes
        // "components" an array of one object.
        nlohmann::json doc = {
            {"components", {{{"type", "Probe"}, {"fields", {{"shape", c.shape}, {"freeze", c.freeze}}}}}}};
        SceneObject* o = engine::Instantiate(*engine::Template::Parse(doc, "T", "T.json", *assets));
        EXPECT_EQ(ProbeOf(o)->shape, c.wantShape) << c.shape;
        EXPECT_EQ(static_cast<int>(ProbeOf(o)->freeze), c.wantFreeze) << c.freeze;
    }
}

namespace {
// Deliberately has no registration, so the copy below cannot reproduce it and must leave it out
// with a log message.
class Unregistered : public engine::Component {};
}  // namespace

// A reference to something inside the copied tree must point at the matching part of the copy,
// while one that leads outside keeps its target. The test sets up one of the second kind by
// pointing row.source at a separate object.
TEST_F(AssetsTest, CopyOfALiveObjectMapsInnerReferencesAndKeepsOuterOnes) {
    SceneObject* gun =
        engine::Instantiate(assets->LoadTemplate("Prefabs/Gun"), Vec3(1, 2, 0), engine::Quat(1, 0, 0, 0));
    SceneObject* outside = engine.CreateObject("Outside");
    Probe* p = ProbeOf(gun);
    p->row.source = outside;
    gun->Find("Body/Muzzle")->GetComponent<Counter>()->value = 43;  // live values are copied
    gun->AddComponent<Unregistered>();
    fixture::AwakeLog().clear();

    SceneObject* copy = engine::Instantiate(*gun);
    Probe* q = ProbeOf(copy);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(copy, gun);
    EXPECT_EQ(q->target.get(), copy->Find("Body/Muzzle"));
    EXPECT_EQ(q->counter->value, 43);
    EXPECT_EQ(q->counter.get(), copy->Find("Body/Muzzle")->GetComponent<Counter>());
    EXPECT_EQ(q->targets[0].get(), copy);
    EXPECT_EQ(q->targets[2].get(), copy->Find("Spare/Lid"));
    EXPECT_EQ(q->row.source.get(), outside);
    // Awake of the copy ran after its references were mapped, just as when building from a
    // template.
    EXPECT_EQ(q->targetAtAwake, "Muzzle");
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("is not registered"));
    // Without a given position the copy stands where the source stands.
    EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 0}));
    EXPECT_EQ(copy->Find("Spare")->GetComponents<Counter>().size(), 2u);
    EXPECT_FALSE(copy->Find("Spare")->GetComponents<Counter>()[1]->enabled());

    // Copying into its own subtree copies the tree as it was.
    std::size_t before = engine.objectCount();
    // The new copy is attached below Body, which is itself part of what is being copied. If the
    // walk met the growing copy it would copy its own output, so the number of new objects has to
    // be exactly the 7 the source had beforehand.
    engine::Instantiate(*gun, gun->Find("Body"));
    EXPECT_EQ(engine.objectCount(), before + 7);  // Gun, Body, Muzzle, Spare, Lid, Inside, Extra
}

namespace {

// A valid 1x1 PNG as bytes.
std::string OnePixelPng() {
    std::uint8_t rgba[4] = {1, 2, 3, 255};
    std::vector<std::uint8_t> png;
    // An EXPECT is used because ASSERT macros return without a value and so do not compile in a
    // function returning a string.
    EXPECT_TRUE(engine::EncodePng(1, 1, rgba, png));
    return std::string(png.begin(), png.end());
}

// A small file whose header declares a width and height that would need gigabytes of pixels.
std::string PngWithSize(std::uint32_t width, std::uint32_t height) {
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width sits at byte 16 and the height at byte 20, both big-endian. For 100000,
    // which is 0x000186A0, the loop writes 00 01 86 A0. The chunk's checksum is not recomputed, so
    // the size has to be the fault that gets reported, not the checksum.
    std::string png = OnePixelPng();
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

// A zero-length image data chunk before the real one.
std::string PngWithEmptyDataChunk() {
    std::string png = OnePixelPng();
    // The search finds the chunk's type, and the chunk begins 4 bytes earlier with its length
    // field.
    std::size_t idat = png.find("IDAT") - 4;
    // The inserted 12 bytes are a zero length, the type and a zero checksum field. The explicit
    // count is needed because the literal starts with zero bytes, and a string built without it
    // would be empty.
    return png.substr(0, idat) + std::string("\0\0\0\0IDAT\0\0\0\0", 12) + png.substr(idat);
}

}  // namespace

// Each row of the table gives the files to write, the call to make and the error expected from it.
// The position in the error has to lead to the exact value, for example
// children[1].components[0].fields.value for a bad value in the second child.
TEST_F(AssetsTest, ErrorsNameTheFileAndThePlaceInIt) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::function<void(Assets&)> action;
        std::string file, jsonPath, detail;  // empty file: AssetNotFound expected, detail = its name
    };
    // load stops at the parsed template, while build goes on to instantiate it, so that reference
    // paths such as "Nope" are looked up among the objects. The lambdas keep only the pointer,
    // which is fine for the string literals passed here.
    auto load = [](const char* path) { return [path](Assets& a) { (void)a.LoadTemplate(path); }; };
    auto build = [](const char* path) {
        return [path](Assets& a) { engine::Instantiate(a.LoadTemplate(path)); };
    };
    // This piece leaves the component's brace open: a row appends the fields object and then one
    // more "}" to close the component.
    const std::string probe = R"({"type": "Probe", "fields": )";
    // The column in the deep nesting row follows from the text. 53 characters come before the run
    // of brackets and they already open 4 levels, so level 257 is opened by bracket 253, at column
    // 53 + 253 = 306. Changing the probe prefix or the wording of that row shifts the number. In
    // the overflow row, 1e999 starts at column 19 of the second line.
    std::vector<Case> cases = {
        {"missing template", {}, load("Prefabs/Nope"), "", "", "Prefabs/Nope"},
        {"syntax", {{"Bad.json", R"({"name": )"}}, load("Bad"), "Bad.json", "", "not valid JSON"},
        {"unknown type",
         {{"T.json", R"({"components": [{"type": "Bdy"}]})"}},
         load("T"),
         "T.json",
         "components[0].type",
         "unknown component type \"Bdy\""},
        {"unknown field",
         {{"T.json", R"({"components": [{"type": "Counter", "fields": {"valeu": 1}}]})"}},
         load("T"),
         "T.json",
         "components[0].fields.valeu",
         "unknown field \"valeu\""},
        {"wrong value deep",
         {{"T.json",
           R"({"children": [{}, {"components": [{"type": "Counter", "fields": {"value": "x"}}]}]})"}},
         load("T"),
         "T.json",
         "children[1].components[0].fields.value",
         "expected an integer"},
        {"scene field",
         {{"S.json",
           R"({"kind": "scene", "objects": [{}, {}, {"components": [{"type": "Probe", "fields": {"rows": [{}, {"volume": true}]}}]}]})"}},
         [](Assets& a) { (void)a.LoadScene("S"); },
         "S.json",
         "objects[2].components[0].fields.rows[1].volume",
         "expected a number"},
        {"bad enum",
         {{"T.json", R"({"components": [)" + probe + R"({"shape": "Cube"}}]})"}},
         load("T"),
         "T.json",
         "components[0].fields.shape",
         "\"Cube\" is not a member"},
        {"unknown key", {{"T.json", R"({"chidlren": []})"}}, load("T"), "T.json", "chidlren", "unknown key"},
        {"unknown layer",
         {{"T.json", R"({"layer": "Nowhere"})"}},
         load("T"),
         "T.json",
         "layer",
         "unknown layer"},
        {"kind mismatch",
         {{"T.json", R"({"kind": "material"})"}},
         load("T"),
         "T.json",
         "kind",
         "expected \"template\""},
        {"missing nested",
         {{"T.json", R"({"children": [{"template": "Prefabs/Missing"}]})"}},
         load("T"),
         "T.json",
         "children[0].template",
         "no template \"Prefabs/Missing\""},
        {"self include",
         {{"Loop.json", R"({"children": [{"children": [{"template": "Loop"}]}]})"}},
         load("Loop"),
         "Loop.json",
         "children[0].children[0].template",
         "includes itself"},
        {"unresolved reference",
         {{"T.json", R"({"components": [)" + probe + R"({"target": "Nope"}}]})"}},
         build("T"),
         "T.json",
         "components[0].fields.target",
         "no object at \"Nope\""},
        {"missing component",
         {{"T.json", R"({"children": [{"name": "C"}], "components": [)" + probe + R"({"counter": "C"}}]})"}},
         build("T"),
         "T.json",
         "components[0].fields.counter",
         "has no such component"},
        {"missing asset",
         {{"T.json", R"({"components": [)" + probe + R"({"icon": "Sprites/None"}}]})"}},
         build("T"),
         "T.json",
         "components[0].fields.icon",
         "no sprite \"Sprites/None\""},
        {"override target",
         {{"In.json", "{}"},
          {"T.json",
           R"({"children": [{"template": "In", "overrides": [{"target": "X", "active": false}]}]})"}},
         build("T"),
         "T.json",
         "children[0].overrides[0].target",
         "no object \"X\""},
        {"sprite rect",
         {{"S.json", R"({"kind": "sprite", "image": "Img", "rect": [0, 0, 9, 9]})"}},
         [](Assets& a) { (void)a.LoadSprite("S"); },
         "S.json",
         "rect",
         "outside the 4x2 image"},
        // Deep enough to overflow the stack of anything that walks the parsed value.
        {"deep nesting",
         {{"T.json", R"({"components": [)" + probe + R"({"rows": )" + std::string(100000, '[') +
                         std::string(100000, ']') + "}}]}"}},
         load("T"),
         "T.json",
         "",
         "line 1, column 306: nested deeper than 256 levels"},
        {"number overflow",
         {{"T.json", "{\n  \"position\": [0, 1e999, 0]\n}"}},
         load("T"),
         "T.json",
         "",
         "line 2, column 19: the number 1e999 is out of range"},
        {"huge declared image",
         {{"Huge.png", PngWithSize(100000, 100000)}},
         [](Assets& a) { (void)a.LoadSprite("Huge"); },
         "Huge.png",
         "",
         "more than the limit"},
        {"empty image data",
         {{"Empty.png", PngWithEmptyDataChunk()}},
         [](Assets& a) { (void)a.LoadSprite("Empty"); },
         "Empty.png",
         "",
         "an empty image data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree and root for each row matter because most rows reuse the name "T"; a cached
        // template or leftover file from an earlier row would hide the fault under test.
        TempTree tree;
        for (auto& [name, text] : c.files) tree.Write(name, text);
        // Gives the sprite rect row its 4 by 2 image, which a 9 by 9 rectangle does not fit into.
        // The other rows do not refer to it.
        fs::copy_file(fs::path(RECOIL_FIXTURES) / "Sprites/Flags/de.png", tree.root() / "Img.png");
        assets->SetRoot(tree.root());
        std::size_t objects = engine.objectCount();
        try {
            c.action(*assets);
            ADD_FAILURE() << "no error";
        } catch (const AssetNotFound& e) {
            // A row with an empty file name expects this exception; in any other row it means that
            // a fault inside a file was mistaken for a missing one.
            EXPECT_TRUE(c.file.empty()) << "unexpected not-found " << e.name();
            EXPECT_EQ(e.name(), c.detail);
            EXPECT_STREQ(e.what(), AssetNotFound::kMessage);
        } catch (const AssetFormatError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            // The path is empty for faults found before there is a parsed value to point into,
            // such as a syntax error or a damaged image. For text, the detail then carries the
            // line and column.
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            // Looks for a part of the message, so the surrounding wording may change without
            // touching the table.
            EXPECT_NE(e.detail().find(c.detail), std::string::npos) << e.what();
        }
        EXPECT_EQ(engine.objectCount(), objects);  // nothing of a failed build is left
    }
}

TEST_F(AssetsTest, NamesCannotLeaveTheRoot) {
    TempTree tree;
    tree.Write("Ok.json", "{}");
    tree.Write("Dir/Inner.json", "{}");
    // The files outside the root really exist. A refused name is therefore refused for where it
    // leads, not because nothing is there.
    std::ofstream(tree.base() / "secret.json") << "{}";
    fs::create_directories(tree.base() / "outside");
    std::ofstream(tree.base() / "outside" / "t.json") << "{}";
    // A link has a harmless name and a place inside the root, so checking the name's text alone
    // would let it through; the resolved location has to count.
    fs::create_symlink(tree.base() / "secret.json", tree.root() / "Link.json");
    fs::create_directory_symlink(tree.base() / "outside", tree.root() / "LinkDir");
    assets->SetRoot(tree.root());

    EXPECT_NO_THROW((void)assets->LoadTemplate("Ok"));
    EXPECT_NO_THROW((void)assets->LoadTemplate("Dir/Inner"));
    // Some of these names lead out of the root, and others, such as "./Ok" and "Dir//Inner", would
    // reach a file inside it. The second kind is refused too, so an unusual spelling cannot become
    // another name for the same asset. Exists must agree with the load in every case.
    for (std::string name : {"../secret", "/etc/passwd", "Dir/../../secret", "Dir//Inner", "./Ok",
                             "Dir/./Inner", "Link", "LinkDir/t", "", "Dir\\Inner", "Ok/"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)assets->LoadTemplate(name), AssetNotFound);
        EXPECT_FALSE(assets->Exists(name, "json"));
    }
    EXPECT_TRUE(assets->ListFolder("..").empty());
    EXPECT_TRUE(assets->ListFolder("LinkDir").empty());
    // Inner is not listed either: a listing covers the folder itself and does not go down into
    // Dir.
    EXPECT_EQ(assets->ListFolder(""), (std::vector<std::string>{"Ok"}));  // the link out is not listed
    // An asset field naming a path outside the tree is refused when the template loads.
    tree.Write("Field.json", R"({"components": [{"type": "Probe", "fields": {"prefab": "../secret"}}]})");
    // The error is a format error, not a not-found: the fault lies in Field.json, which exists and
    // holds the bad name. The file was written after SetRoot and is still found, since files are
    // looked up when loaded.
    EXPECT_THROW((void)assets->LoadTemplate("Field"), AssetFormatError);
}

// Faults in the files read when the root is set are reported, not thrown out of the set-up.
TEST_F(AssetsTest, MalformedProjectSettingsAreReportedWithTheirPlace) {
    TempTree tree;
    // The number is too large for a double, whose maximum is about 1.8e308. Counting the leading
    // space, 1e309 starts at column 18 of the second line, which is the place the message must
    // give.
    tree.Write("ProjectSettings.json", "{\"kind\": \"project\",\n \"layers\": {\"8\": 1e309}}");
    assets->SetRoot(tree.root());
    EXPECT_EQ(assets->projectSettingsError(),
              "ProjectSettings.json: not valid JSON: line 2, column 18: the number 1e309 is out of range");
    // A later root with good settings must clear the earlier error, or it would be blamed on the
    // wrong tree.
    assets->SetRoot(RECOIL_FIXTURES);
    EXPECT_EQ(assets->projectSettingsError(), "");
}

// A scene that cannot be built is not passed off as loaded: the engine keeps the reason for the app.
TEST_F(AssetsTest, AFailedSceneLoadSaysSoAndWhy) {
    TempTree tree;
    tree.Write("Scenes/scenes.json",
               R"({"kind": "scenes", "scenes": [{"index": 0, "path": "Scenes/Start"}]})");
    tree.Write("Scenes/Start.json",
               R"({"kind": "scene", "objects": [{"name": "Fine"}, {"template": "Prefabs/Broken"}]})");
    tree.Write("Prefabs/Broken.json", R"({"components": [{"type": "Counter", "fields": {"value": "x"}}]})");
    assets->SetRoot(tree.root());
    // Registration succeeds although the scene's nested template is broken; the fault comes out
    // only when the scene is loaded.
    ASSERT_EQ(engine::RegisterScenes(engine), 1);
    int loadedSignals = 0;
    engine.sceneLoaded.Connect([&](int) { ++loadedSignals; });
    // Clears earlier messages, because the check below that nothing says "loaded" looks through
    // the log.
    Log::Clear();
    engine.LoadSceneNow(0);
    // The reason names the nested template's file, where the bad value is, not the scene that
    // refers to it.
    EXPECT_NE(engine.sceneLoadError().find("Prefabs/Broken.json at components[0].fields.value"),
              std::string::npos)
        << engine.sceneLoadError();
    EXPECT_TRUE(Log::Contains("Loading scene 0 (Start) failed"));
    // The failure message itself passes this check, as it says "Loading" and not "loaded". Any
    // other message containing that word would fail the test.
    EXPECT_FALSE(Log::Contains("loaded"));
    EXPECT_EQ(loadedSignals, 0);
    // "Fine" stands before the broken entry and has no fault of its own, so its absence shows that
    // the scene is taken back as a whole.
    EXPECT_EQ(engine.FindByName("Fine"), nullptr) << "nothing of a half-built scene is left";
}

// Scenes must be registered before LoadSceneNow can find them by index. In scene 1, Manager refers
// to a crate below World, a separate root object, so references have to be resolved across the
// scene and not just within one tree.
TEST_F(AssetsTest, SceneTableRegistersScenesThatBuildWithCrossReferences) {
    EXPECT_EQ(engine::RegisterScenes(engine), 2);
    engine.LoadSceneNow(1);
    EXPECT_EQ(engine.activeSceneName(), "Game");
    SceneObject* manager = engine.FindByName("Manager");
    ASSERT_NE(manager, nullptr);
    SceneObject* crate = engine.FindByName("World")->Find("Crate");
    EXPECT_EQ(ProbeOf(manager)->target.get(), crate);
    EXPECT_EQ(ProbeOf(manager)->counterAtAwake, "Crate=5");
    EXPECT_TRUE(Near(crate->transform().position(), {0, 5, 0}));
    // Loading another scene removes the objects of the current one, so manager and crate must not
    // be used after this call.
    engine.LoadSceneNow(0);
    EXPECT_EQ(engine.FindByName("Manager"), nullptr);
    EXPECT_NE(engine.FindByName("Title"), nullptr);
}

TEST_F(AssetsTest, CheckerPassesTheFixtureTreeAndReportsEachFaultOnce) {
    EXPECT_EQ(engine::CheckAssetTree(RECOIL_FIXTURES), std::vector<std::string>{});
    // A tree that does not exist gives no faults instead of an error.
    EXPECT_TRUE(engine::CheckAssetTree("/no/such/tree").empty());

    TempTree tree;
    tree.Write("Good.json", R"({"name": "Good"})");
    tree.Write("Prefabs/Dangling.json",
               R"({"components": [{"type": "Probe", "fields": {"target": "Gone"}}]})");
    tree.Write("Mats/m.json", R"({"kind": "material", "textures": {"_MainTex": "Tex/none"}})");
    tree.Write("Broken.png", "not a png");
    // A RIFF file has its 4-byte tag, a 4-byte size and then the form type, which is WAVE for
    // sound; here JUNK stands in its place.
    tree.Write("Sounds/bad.wav", "RIFFxxxxJUNK");
    tree.Write("Scenes/scenes.json",
               R"({"kind": "scenes", "scenes": [{"index": 0, "path": "Scenes/Missing"}]})");
    tree.Write("Other/data.json", R"({"whatever": [1, 2]})");  // a module's own data: only has to parse
    tree.Write("Other/bad.json", R"({"whatever": )");
    std::vector<std::string> faults = engine::CheckAssetTree(tree.root());
    // Eight files were written, of which Good.json and Other/data.json are sound, leaving six
    // faults. They come sorted by path, which the fixed indices below rely on. Dangling.json is
    // among them, although a missing target only shows when references are resolved.
    ASSERT_EQ(faults.size(), 6u) << ::testing::PrintToString(faults);
    // rfind with start position 0 can match at index 0 only, so this asks whether the text starts
    // with the given file name.
    EXPECT_EQ(faults[0].rfind("Broken.png", 0), 0u);
    EXPECT_NE(faults[1].find("Mats/m.json at textures._MainTex: no image"), std::string::npos);
    EXPECT_EQ(faults[2].rfind("Other/bad.json", 0), 0u);
    EXPECT_EQ(faults[3].rfind("Prefabs/Dangling.json at components[0].fields.target", 0), 0u);
    EXPECT_NE(faults[4].find("Scenes/Missing"), std::string::npos);
    EXPECT_EQ(faults[5], "Sounds/bad.wav: not a wav file");
}

TEST(Image, PngRoundTrip) {
    // Four pixels in two rows, with alpha values 255, 128, 0 and 9. The third is blue with zero
    // alpha: its color must survive as well, so neither direction may multiply color by alpha or
    // clear transparent pixels.
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9};
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(2, 2, rgba.data(), png));
    engine::Image back;
    ASSERT_TRUE(engine::DecodePng(png.data(), png.size(), back));
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.rgba, rgba);
    // The buffer still holds the first image, so the encoder has to replace its contents; if it
    // appended, the decoder would read the unflipped image again.
    ASSERT_TRUE(engine::EncodePng(2, 2, rgba.data(), png, true));  // flipped: rows swap
    ASSERT_TRUE(engine::DecodePng(png.data(), png.size(), back));
    // After the flip the blue pixel comes first, with red 0, and the red pixel opens the second
    // row at byte 2 * 4 = 8, with red 255.
    EXPECT_EQ(back.rgba[0], 0);
    EXPECT_EQ(back.rgba[8], 255);
    std::string error;
    std::uint8_t junk[4] = {1, 2, 3, 4};
    // The error text is optional: the calls above leave it out, and here it must be filled when
    // decoding fails.
    EXPECT_FALSE(engine::DecodePng(junk, sizeof junk, back, &error));
    EXPECT_FALSE(error.empty());
}
