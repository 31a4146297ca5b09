// 2D trigger contacts between UI rectangles, found every fixed step.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/collider_2d.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class ContactLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.object().tag()); }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.object().tag()); }
};

}  // namespace

TEST(UiTriggers, EnterAndExitWhileARectRotates) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    // A wheel in the middle with one long segment pointing up, and a pointer above the wheel.
    RectTransform* wheel =
        ui.Rect(canvas, "Wheel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* segment =
        ui.Rect(&wheel->object(), "Segment", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {20, 200});
    segment->object().SetTag("Segment");
    segment->object().AddComponent<Collider2D>();
    RectTransform* pointer =
        ui.Rect(canvas, "Pointer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190}, {30, 30});
    pointer->object().SetTag("Pointer");
    pointer->object().AddComponent<Collider2D>();
    auto* log = pointer->object().AddComponent<ContactLog>();
    auto* segmentLog = segment->object().AddComponent<ContactLog>();

    auto step = [&] { ui.engine.Step(Time::kFixedStep); };
    step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Segment"}));
    EXPECT_EQ(segmentLog->events, (std::vector<std::string>{"enter Pointer"}));
    step();
    EXPECT_EQ(log->events.size(), 1u) << "staying inside is no new contact";

    // Turn the wheel in small steps: the tip leaves the pointer, comes round and enters again.
    int enters = 1, exits = 0;
    for (int deg = 10; deg <= 360; deg += 10) {
        wheel->transform().SetLocalEulerAngles({0, 0, static_cast<float>(deg)});
        step();
    }
    for (const std::string& e : log->events) {
        if (e == "exit Segment") ++exits;
    }
    enters = static_cast<int>(std::count(log->events.begin(), log->events.end(), "enter Segment"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(log->events.back(), "enter Segment");

    // A disabled collider ends its contact without an exit.
    std::size_t before = log->events.size();
    segment->object().GetComponent<Collider2D>()->SetEnabled(false);
    step();
    step();
    EXPECT_EQ(log->events.size(), before);
}
