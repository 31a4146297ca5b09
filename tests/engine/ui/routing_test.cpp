// Which element a tap reaches, and that a tap the UI takes does not reach gameplay.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct Clickable {
    Button* button;
    int clicks = 0;
};

Button* MakeButton(UiFixture& ui, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                   int& counter) {
    RectTransform* rt = ui.Box(parent, name, at, size);
    rt->object().AddComponent<UIImage>();
    auto* b = rt->object().AddComponent<Button>();
    b->onClick.AddListener([&counter] { ++counter; });
    return b;
}

// Counts the frames in which gameplay would see a tap.
class GameplayTaps : public Component {
public:
    int seen = 0;
    int updates = 0;
    void Update() override {
        ++updates;
        if (Input::Get().tapped() && !UI::TapConsumedThisFrame()) ++seen;
    }
};

}  // namespace

TEST(TapRouting, TopmostRaycastTargetTakesTheTap) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    int a = 0, b = 0;
    MakeButton(ui, canvas, "A", {100, 100}, {200, 200}, a);
    MakeButton(ui, canvas, "B", {200, 200}, {200, 200}, b);  // later sibling: drawn over A

    ui.TapAt({250, 250});  // both: B is on top
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ui.TapAt({150, 150});  // only A
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Moving A to the last place puts it on top.
    canvas->Find("A")->transform().SetAsLastSibling();
    ui.TapAt({250, 250});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(TapRouting, CanvasOrderDisabledCanvasAndNonRaycastImages) {
    UiFixture ui;
    SceneObject* top = ui.Canvas("Top", 5);  // made first, but sorted above
    SceneObject* bottom = ui.Canvas("Bottom", 0);
    int topClicks = 0, bottomClicks = 0;
    MakeButton(ui, top, "TopButton", {100, 100}, {200, 200}, topClicks);
    MakeButton(ui, bottom, "BottomButton", {100, 100}, {200, 200}, bottomClicks);
    auto* ticker = top->Find("TopButton")->AddComponent<GameplayTaps>();

    ui.TapAt({150, 150});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);

    // Switched off: not hit (the tap falls through), while its objects keep updating.
    top->GetComponent<Canvas>()->SetEnabled(false);
    int before = ticker->updates;
    ui.TapAt({150, 150});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 1);
    EXPECT_GT(ticker->updates, before);
    EXPECT_EQ(ui.engine.Get<UI>().canvases().size(), 1u);

    // An image over the button that is not a raycast target lets the tap through; one that is takes it.
    RectTransform* cover = ui.Box(bottom, "Cover", {0, 0}, {720, 720});
    auto* coverImage = cover->object().AddComponent<UIImage>();
    coverImage->raycastTarget = false;
    ui.TapAt({150, 150});
    EXPECT_EQ(bottomClicks, 2);
    coverImage->raycastTarget = true;
    ui.TapAt({150, 150});
    EXPECT_EQ(bottomClicks, 2);
    EXPECT_TRUE(ui.engine.Get<UI>().tapConsumed());
    EXPECT_EQ(ui.engine.Get<UI>().Raycast({150, 150}), coverImage);
}

TEST(TapRouting, TapTakenByTheUiDoesNotReachGameplay) {
    UiFixture ui;
    SceneObject* canvas = ui.Canvas();
    int clicks = 0;
    Button* button = MakeButton(ui, canvas, "Button", {100, 100}, {200, 100}, clicks);
    auto* gameplay = ui.engine.CreateObject("Player")->AddComponent<GameplayTaps>();

    ui.TapAt({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameplay->seen, 0);

    ui.TapAt({600, 1000});  // empty screen
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameplay->seen, 1);
    EXPECT_FALSE(UI::TapConsumedThisFrame());

    // A button that is not interactable still takes the tap, and does nothing.
    button->interactable = false;
    ui.TapAt({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameplay->seen, 1);

    // Removing every listener added by code.
    button->interactable = true;
    button->onClick.RemoveAllListeners();
    ui.TapAt({150, 150});
    EXPECT_EQ(clicks, 1);
}
