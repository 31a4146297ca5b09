// The safe-area fitter: the content rectangle of a canvas follows the screen's safe area through its
// anchors alone, every fitter shares one record of the screen, and the first one watches it for all.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_statics.h"
#include "game/ui/ui_safe_area.h"

using game::UISafeArea;

namespace {

constexpr float FRAME = 1.0f / 60;

class SafeArea : public ::testing::Test {
protected:
    SafeArea() {
        engine::Log::SetQuiet(true);
        game::ResetGameStatics();
        renderer().SetScreenSize(1080, 2340);
    }
    ~SafeArea() override { game::ResetGameStatics(); }

    engine::Renderer& renderer() { return engine_.Get<engine::Renderer>(); }
    // A canvas carrying a fitter, with its content child "SafeArea" (offsets as a scene might leave them).
    UISafeArea* MakeCanvas(const char* name, bool withContent = true) {
        engine::SceneObject* canvas = engine_.CreateObject(name);
        canvas->AddComponent<engine::Canvas>();
        if (withContent) {
            auto* content = engine_.CreateObject("SafeArea", canvas)->AddComponent<engine::RectTransform>();
            content->anchoredPosition = {3, -4};
            content->sizeDelta = {10, 20};
        }
        return canvas->AddComponent<UISafeArea>();
    }
    engine::RectTransform* Content(UISafeArea* fitter) { return fitter->safeAreaTransform.get(); }
    int Events() const { return events_; }
    void CountEvents() {
        UISafeArea::OnResolutionOrOrientationChanged.Connect([this] { ++events_; });
    }

    engine::Engine engine_;
    int events_ = 0;
};

TEST_F(SafeArea, ContentIsAnchoredToTheSafeAreaAndKeepsItsOffsets) {
    renderer().SetSafeArea({0, 80, 1080, 2180});
    UISafeArea* fitter = MakeCanvas("Canvas");
    engine::RectTransform* content = Content(fitter);
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(content->anchorMin.y, 80.0f / 2340);
    EXPECT_FLOAT_EQ(content->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(content->anchorMax.y, 2260.0f / 2340);
    EXPECT_EQ(content->anchoredPosition, engine::Vec2(3, -4));
    EXPECT_EQ(content->sizeDelta, engine::Vec2(10, 20));
}

TEST_F(SafeArea, ACanvasWithoutContentIsListedButNeverFitted) {
    UISafeArea* bare = MakeCanvas("Bare", false);
    // A "SafeArea" deeper down is somebody else's.
    engine::SceneObject* inner = engine_.CreateObject("Panel", &bare->object());
    engine::RectTransform* deep =
        engine_.CreateObject("SafeArea", inner)->AddComponent<engine::RectTransform>();
    renderer().SetSafeArea({0, 100, 1080, 2000});
    engine_.Run(2, FRAME);
    EXPECT_EQ(UISafeArea::helpers.size(), 1u);
    EXPECT_EQ(bare->safeAreaTransform.get(), nullptr);
    EXPECT_EQ(deep->anchorMin, engine::Vec2(0.5f, 0.5f));
}

TEST_F(SafeArea, ALaterFitterFitsAtOnceAndAMovedSafeAreaRefitsThemAll) {
    CountEvents();
    UISafeArea* first = MakeCanvas("First");
    renderer().SetSafeArea({0, 120, 1080, 2100});
    engine_.Run(1, FRAME);
    EXPECT_FLOAT_EQ(Content(first)->anchorMin.y, 120.0f / 2340);

    UISafeArea* second = MakeCanvas("Second");
    EXPECT_FLOAT_EQ(Content(second)->anchorMax.y, 2220.0f / 2340) << "fitted when it was made";
    EXPECT_EQ(Events(), 0) << "fitting raises nothing";

    // The first fitter goes; the second takes over the watch.
    engine_.Destroy(&first->object());
    engine_.Run(1, FRAME);
    ASSERT_EQ(UISafeArea::helpers.size(), 1u);
    renderer().SetSafeArea({40, 0, 1000, 2340});
    engine_.Run(1, FRAME);
    EXPECT_FLOAT_EQ(Content(second)->anchorMin.x, 40.0f / 1080);
    EXPECT_FLOAT_EQ(Content(second)->anchorMin.y, 0);
}

TEST_F(SafeArea, TheScreenChangeIsRaisedForSizesEverywhereAndForTurnsOnPhonesOnly) {
    struct Case {
        bool mobile;
        int width, height;  // the screen after the change (it starts at 1080 x 2340)
        int events;
        engine::Orientation recorded;  // the orientation the fitters last saw
    };
    // A turn is also a size change: a phone reports it for the turn, and the size then matches what the
    // turn recorded; a desktop reports the size alone. A safe area that stays put refits nothing.
    using O = engine::Orientation;
    for (const Case& c : {Case{false, 2340, 1080, 1, O::Portrait}, Case{true, 2340, 1080, 1, O::Landscape},
                          Case{false, 1080, 2000, 1, O::Portrait}, Case{true, 1080, 2000, 1, O::Portrait},
                          Case{false, 1080, 2340, 0, O::Portrait}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.mobile ? " phone" : " desktop"));
        game::ResetGameStatics();
        events_ = 0;
        renderer().SetScreenSize(1080, 2340);
        renderer().SetSafeArea({0, 80, 1080, 2180});
        UISafeArea::mobilePlatform = c.mobile;
        CountEvents();
        UISafeArea* fitter = MakeCanvas("Canvas");
        engine_.Run(1, FRAME);
        renderer().SetScreenSize(c.width, c.height);
        engine_.Run(3, FRAME);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(UISafeArea::lastOrientation, c.recorded);
        EXPECT_EQ(UISafeArea::lastResolution, engine::Vec2(c.width, c.height));
        EXPECT_FLOAT_EQ(Content(fitter)->anchorMin.y, 80.0f / 2340)
            << "the fitter follows the safe area only";
        engine_.Destroy(&fitter->object());
        engine_.Run(1, FRAME);
    }
}

}  // namespace
