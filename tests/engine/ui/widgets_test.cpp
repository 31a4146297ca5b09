// Toggle groups, drop-downs, sliders, text fields and a screen template with bound methods.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/demo_screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// MakeToggles leaves listeners holding pointers into `changes`, so a row must stay at one address
// for as long as its toggles can fire.
struct ToggleRow {
    ToggleGroup* group;
    Toggle* toggles[3];
    int changes[3] = {0, 0, 0};
};

void MakeToggles(UiFixture& ui, ToggleRow& row, bool allowSwitchOff) {
    SceneObject* canvas = ui.Canvas();
    row.group = canvas->AddComponent<ToggleGroup>();
    row.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
        // Toggle i spans x from 100 + 150i to 200 + 150i and y from 100 to 200, so the centres the
        // tests tap are (150, 150), (300, 150) and (450, 150).
        RectTransform* rt = ui.Box(canvas, "Toggle" + std::to_string(i),
                                   {100.0f + 150.0f * static_cast<float>(i), 100}, {100, 100});
        rt->object().AddComponent<UIImage>();
        Toggle* t = rt->object().AddComponent<Toggle>();
        // Set before the group and the listener are attached, so the starting state does not count
        // as a change.
        t->SetIsOnWithoutNotify(false);
        t->SetGroup(row.group);
        // The listener copies this pointer because it outlives the loop; capturing `i` by
        // reference would dangle.
        int* counter = &row.changes[i];
        t->onValueChanged.AddListener([counter](bool) { ++*counter; });
        row.toggles[i] = t;
    }
}

}  // namespace

TEST(ToggleGroupTest, AllowAllOffAndSetAllOffNotification) {
    UiFixture ui;
    ToggleRow row;
    MakeToggles(ui, row, true);
    ui.Frame();
    EXPECT_FALSE(row.group->AnyTogglesOn()) << "all may start off";

    ui.TapAt({150, 150});
    EXPECT_TRUE(row.toggles[0]->isOn);
    ui.TapAt({300, 150});  // the second turns the first off
    EXPECT_FALSE(row.toggles[0]->isOn);
    EXPECT_TRUE(row.toggles[1]->isOn);
    EXPECT_EQ(row.group->GetFirstActiveToggle(), row.toggles[1]);
    // Toggle 0 changed twice: on by its own tap, then off when the group switched to toggle 1. The
    // group's switch notifies as a tap does.
    EXPECT_EQ(row.changes[0], 2);
    ui.TapAt({300, 150});  // and may be turned off again
    EXPECT_FALSE(row.group->AnyTogglesOn());
    EXPECT_EQ(row.group->GetFirstActiveToggle(), nullptr);

    row.toggles[2]->SetIsOn(true);
    // Taken after toggle 2 went on, so that change is already in the snapshot and the silent reset
    // must add nothing to it.
    int before[3] = {row.changes[0], row.changes[1], row.changes[2]};
    row.group->SetAllTogglesOff(false);
    EXPECT_FALSE(row.toggles[2]->isOn);
    EXPECT_EQ(row.changes[2], before[2]) << "without notification";
    row.toggles[2]->SetIsOn(true);
    row.group->SetAllTogglesOff(true);
    EXPECT_EQ(row.changes[2], before[2] + 2) << "on, then off with notification";
    EXPECT_EQ(row.changes[0], before[0]) << "toggles already off are not told";
}

TEST(ToggleGroupTest, WithoutSwitchOffOneStaysOn) {
    UiFixture ui;
    ToggleRow row;
    MakeToggles(ui, row, false);
    ui.Frame();
    // MakeToggles left all three off; the first frame is what turned this one on, as the group
    // does not allow an empty choice.
    EXPECT_TRUE(row.toggles[0]->isOn) << "the group starts with its first toggle on";
    ui.TapAt({150, 150});
    EXPECT_TRUE(row.toggles[0]->isOn) << "the last one on cannot be tapped off";
    // A toggle that is not interactable ignores the tap, so the choice stays with toggle 0.
    row.toggles[2]->interactable = false;
    ui.TapAt({450, 150});
    EXPECT_FALSE(row.toggles[2]->isOn);
    // Turning all off is still possible from code (a lobby that starts with no mode chosen).
    row.group->SetAllTogglesOff(true);
    EXPECT_FALSE(row.group->AnyTogglesOn());
}

TEST(DropdownTest, NothingChosenClampingWithoutNotifyAndTapToChoose) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* rt = ui.Box(canvas, "Language", {200, 800}, {300, 60});
    rt->object().AddComponent<UIImage>();
    // Stretched anchors with zero size make the caption cover the whole drop-down.
    RectTransform* captionRt =
        ui.Rect(&rt->object(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* caption = captionRt->object().AddComponent<Label>();
    auto* dd = rt->object().AddComponent<Dropdown>();
    dd->captionText = caption;
    dd->options = {"English", "Deutsch", "中文"};
    std::vector<int> events;
    dd->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    // The caption follows even a silent set; only the event is held back.
    dd->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text, "English");

    dd->SetValue(-1);
    EXPECT_EQ(dd->value, -1);
    EXPECT_EQ(caption->text, "") << "nothing chosen shows nothing";
    // -7 clamps to -1, which is already the value, so no event follows. 9 clamps to the last
    // index, 2, and does send one. That is why the list below holds just -1 and 2.
    dd->SetValue(-7);
    EXPECT_EQ(dd->value, -1);
    dd->SetValue(9);
    EXPECT_EQ(dd->value, 2);
    EXPECT_EQ(events, (std::vector<int>{-1, 2}));
    dd->SetValueWithoutNotify(1);
    EXPECT_EQ(dd->value, 1);
    EXPECT_EQ(caption->text, "Deutsch");
    EXPECT_EQ(events.size(), 2u);
    dd->SetValue(1);
    EXPECT_EQ(events.size(), 2u) << "the same value is no change";

    // Open the list with a tap, choose the third option with another.
    ui.TapAt({350, 830});
    ASSERT_TRUE(dd->isOpen());
    // Children of the list stand in option order, so index 2 is the third option.
    SceneObject* item = dd->listObject()->GetChild(2);
    ASSERT_NE(item, nullptr);
    UIRect r = item->GetComponent<RectTransform>()->screenRect();
    ui.TapAt(r.center());
    EXPECT_EQ(dd->value, 2);
    EXPECT_EQ(events.back(), 2);
    // The value is checked right after the tap, but the closing of the list only after one more
    // frame.
    ui.Frame();
    EXPECT_FALSE(dd->isOpen());

    // A tap outside the open list closes it without a change.
    ui.TapAt({350, 830});
    ASSERT_TRUE(dd->isOpen());
    // The drop-down spans x 200 to 500 and y 800 to 860, so this point misses it while still lying
    // on the 720 by 1440 screen.
    ui.TapAt({700, 100});
    ui.Frame();
    EXPECT_FALSE(dd->isOpen());
    EXPECT_EQ(dd->value, 2);
}

TEST(SliderTest, ClampsWholeNumbersAndTapSetsValue) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* rt = ui.Box(canvas, "Slider", {100, 100}, {400, 40});
    rt->object().AddComponent<UIImage>();
    RectTransform* fill = ui.Rect(&rt->object(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* s = rt->object().AddComponent<Slider>();
    s->fillRect = fill;
    s->minValue = 0;
    s->maxValue = 100;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Above the maximum, so it is stored and reported as 100.
    s->SetValue(150);
    EXPECT_EQ(s->value, 100);
    s->wholeNumbers = true;
    s->SetValue(40.4f);
    EXPECT_EQ(s->value, 40);
    // The fill takes the value's share of the 400 pixel track: 40 / 100 * 400 = 160.
    EXPECT_NEAR(fill->canvasRect().width, 160, 0.01f);
    // The track starts at x = 100, so this tap is 300 of 400 pixels along: 0.75 of the range from
    // 0 to 100, or 75.
    ui.TapAt({100 + 300, 120});
    EXPECT_EQ(s->value, 75);
    // Listeners receive the value after clamping and rounding, never the 150 or 40.4 that was
    // asked for.
    EXPECT_EQ(seen, (std::vector<float>{100, 40, 75}));
}

TEST(InputFieldTest, TypingCaretLimitAndEvents) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    RectTransform* rt = ui.Box(canvas, "Name", {100, 100}, {400, 60});
    rt->object().AddComponent<UIImage>();
    RectTransform* textRt = ui.Rect(&rt->object(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = textRt->object().AddComponent<Label>();
    auto* field = rt->object().AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 6;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    UI& uiService = ui.engine.Get<UI>();
    // Text sent while no field has focus is dropped, not kept: the exact match after focusing
    // below would fail if it turned up later.
    uiService.InjectText("ignored");  // nothing focused
    ui.Frame();
    EXPECT_EQ(field->text, "");

    ui.TapAt({200, 130});
    ASSERT_TRUE(field->isFocused());
    uiService.InjectText("Ab<c>");
    ui.Frame();
    EXPECT_EQ(field->text, "Ab<c>");
    EXPECT_EQ(label->text, "Ab<c>");
    EXPECT_EQ(label->shownText(), "Ab<c>") << "typed tags are shown as typed";
    // The limit counts characters, not bytes: five are in the field, so the first of these two
    // makes six and the second is cut. The caret counts the same way and ends at 6.
    uiService.InjectText("名字");  // only one more fits
    ui.Frame();
    EXPECT_EQ(field->text, "Ab<c>名");
    EXPECT_EQ(field->caretPosition(), 6);
    // Removes the whole multi-byte character, not just its last byte.
    Input::Get().InjectKey(Key::Backspace);
    ui.Frame();
    EXPECT_EQ(field->text, "Ab<c>");
    // Moves the caret from 5 to 4, between "c" and ">", which is where the next character goes in.
    Input::Get().InjectKey(Key::Left);
    ui.Frame();
    uiService.InjectText("!");
    ui.Frame();
    EXPECT_EQ(field->text, "Ab<c!>");
    EXPECT_TRUE(ended.empty());

    // The field ends at x = 500 and y = 160, so this tap takes the focus away and onEndEdit fires
    // once, with the final text.
    ui.TapAt({650, 1200});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ab<c!>"}));
    EXPECT_EQ(changed.back(), "Ab<c!>");
}

TEST(ScreenTemplate, DemoScreenLoadsAndItsButtonCallsTheBoundMethod) {
    const char* source = std::getenv("RECOIL_SOURCE_DIR");
    // Without the environment variable the assets are looked for under the working directory.
    std::filesystem::path root = std::filesystem::path(source ? source : ".") / "assets";
    UiFixture ui;
    ui.engine.Get<Assets>().SetRoot(root);
    SceneObject* screen = OpenDemoScreen(ui.engine);
    ASSERT_NE(screen, nullptr);
    SceneObject* buttonObj = screen->FindDescendant("TapButton");
    ASSERT_NE(buttonObj, nullptr);
    Label* counter = screen->FindDescendant("Counter")->GetComponent<Label>();
    ASSERT_NE(counter, nullptr);
    // Steps once before the button's rectangle is read. The same rectangle then serves both taps,
    // so the button must not move between them.
    ui.Frame();
    UIRect r = buttonObj->GetComponent<RectTransform>()->screenRect();
    ui.TapAt(r.center());
    ui.TapAt(r.center());
    // Looks only for the digit, so the wording around the count in the template is free to change.
    EXPECT_NE(counter->shownText().find("2"), std::string::npos) << counter->text;
    // Refers to the frame stepped by the last TapAt, so no other frame may run in between.
    EXPECT_TRUE(UI::TapConsumedThisFrame());
}
