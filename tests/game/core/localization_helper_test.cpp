/*
 * Checks that a list of text slots and string keys is filled from the loaded string table when the
 * scene starts. The strings must be loaded before the first engine step, because that step does
 * the filling. Each entry can point at up to three text components, and empty slots are skipped.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/loc/localization.h"
#include "engine/render/world_text.h"
#include "engine/ui/label.h"
#include "game/core/localization_helper.h"

using namespace game;

namespace {

TEST(LocalizationHelperTest, FillsEachPresentSlotOnceWhenTheSceneStarts) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    // Stands in for the files on disk, path to contents; the callback below answers nullopt for a
    // path it lacks.
    std::map<std::string, std::string> files{
        {"locales.json",
         R"({"kind": "locales", "default": "en", "locales": [{"code": "en", "name": "English"}]})"},
        {"en/Default.json",
         R"({"kind": "strings", "entries": {"tap_to_start": "TAP TO START", "next_level": "NEXT"}})"}};
    ASSERT_TRUE(engine::Localization::Get().Load([&](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }));

    auto* root = engine.CreateObject("Texts");
    auto* world = engine.CreateObject("World", root)->AddComponent<engine::WorldText>();
    auto* ui = engine.CreateObject("UI", root)->AddComponent<engine::Label>();
    auto* plain = engine.CreateObject("Plain", root)->AddComponent<engine::Label>();
    plain->richText = false;
    auto* untouched = engine.CreateObject("Untouched", root)->AddComponent<engine::Label>();
    untouched->SetText("keep");

    auto* helper = root->AddComponent<LocalizationHelper>();
    // Entries are added after the component is attached, which works because they are not read
    // until the first step.
    helper->localizeObjects.push_back({world, nullptr, plain, "tap_to_start"});  // two slots, one string
    helper->localizeObjects.push_back({nullptr, ui, nullptr, "next_level"});
    helper->localizeObjects.push_back({nullptr, nullptr, nullptr, "next_level"});  // nothing to fill
    // A key absent from the table, with no slot to fill, must pass without harm.
    helper->localizeObjects.push_back({nullptr, nullptr, nullptr, "missing"});
    engine.Step(0.01f);

    EXPECT_EQ(world->text, "TAP TO START");
    EXPECT_EQ(plain->text, "TAP TO START");
    EXPECT_EQ(ui->text, "NEXT");
    EXPECT_EQ(untouched->text, "keep");

    // Set once: a later change of the source texts does not come back.
    ui->SetText("changed");
    // A second step must not run the filling again, or "changed" would be replaced by "NEXT".
    engine.Step(0.01f);
    EXPECT_EQ(ui->text, "changed");
}

}  // namespace
