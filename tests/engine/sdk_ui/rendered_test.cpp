// Rendered check of the ad overlay: a real window and OpenGL (Mesa under Xvfb in CI). The overlay
// darkens the game's picture and shows its close button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/image.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "sdk_ui_fixture.h"
#include "tests/support/rendered_window.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

// Pixel at render point (x, y from the bottom).
Rgb At(const Image& img, Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4];
    return {px[0], px[1], px[2]};
}

}  // namespace

TEST_F(SdkUiTest, AdOverlayDarkensTheScreenAndShowsItsCloseButton) {
    Renderer& renderer = engine.Get<Renderer>();
    RECOIL_OPEN_TEST_WINDOW(renderer, "Recoil SDK overlay rendered test");
    // The game's picture: a light grey clear.
    engine.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
    const Vec2 backdrop{60, 700};

    Frame();
    engine.Render();
    Image before;
    ASSERT_TRUE(renderer.ReadPixels(before));
    Rgb game = At(before, backdrop);
    EXPECT_GT(game.g, 180);

    sdk->ShowRewardedVideo([](bool) {});
    Frame();
    engine.Render();
    Image shown;
    ASSERT_TRUE(renderer.ReadPixels(shown));
    if (const char* shot = std::getenv("RECOIL_SDK_SHOT")) renderer.Screenshot(shot);
    Rgb dark = At(shown, backdrop);
    EXPECT_LT(dark.g, game.g / 3) << "the backdrop darkens the game";

    // The close button is drawn in its blue near its lower-left corner (clear of its caption).
    UIRect close = ads().overlay()->closeButton()->GetComponent<RectTransform>()->screenRect();
    Rgb button = At(shown, {close.x + 10, close.y + 10});
    EXPECT_GT(button.b, 180);
    EXPECT_LT(button.r, 120);
}
