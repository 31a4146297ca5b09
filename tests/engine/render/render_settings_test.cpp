// Display facts and camera maths, headless.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

using namespace engine;

// The width is always 720 in these cases and the height is 720 x h / w with the fraction dropped,
// so 1920 x 1080 gives 720 x 1080 / 1920 = 405.
TEST(RenderResolution, FollowsTheWindowAspectTruncated) {
    struct Case {
        int w, h, expectW, expectH;
    };
    const Case cases[] = {
        {1080, 2340, 720, 1560}, {1170, 2532, 720, 1558},  // 1558.15 truncated
        {450, 900, 720, 1440},   {1920, 1080, 720, 405},  {720, 720, 720, 720},
    };
    for (const Case& c : cases) {
        Size2 r = RenderResolutionFor(c.w, c.h);
        EXPECT_EQ(r.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expectH) << c.w << "x" << c.h;
    }
    // Nonsense sizes never give an empty picture.
    EXPECT_GT(RenderResolutionFor(0, 0).height, 0);
    // 720 x 1 / 5000 is 0.144, which truncates to 0, so the height needs a lower limit. A window
    // of 0 x 0 must not lead to a division by zero either.
    EXPECT_GT(RenderResolutionFor(5000, 1).height, 0);
}

TEST(RendererScreen, ZeroSizesIgnoredAndSafeAreaKept) {
    Engine engine;
    Renderer& r = engine.Get<Renderer>();
    // No window was opened, yet sizes, safe area and orientation are still worked out, which is
    // what lets these tests run headless.
    EXPECT_FALSE(r.drawsPixels());
    r.SetScreenSize(1080, 2340);
    EXPECT_EQ(r.resolution(), (Size2{720, 1560}));
    // Until a safe area is set, it is the whole screen.
    EXPECT_EQ(r.safeArea(), (PixelRect{0, 0, 1080, 2340}));
    EXPECT_EQ(r.orientation(), Orientation::Portrait);

    r.SetScreenSize(0, 0);  // minimised
    EXPECT_EQ(r.screenSize(), (Size2{1080, 2340}));

    // Leaves out 140 of the 2340 rows. Once set by hand, the area is no longer derived from the
    // screen size, so the turn to landscape below keeps it as it is.
    r.SetSafeArea({0, 0, 1080, 2200});  // a notch at the top
    r.SetScreenSize(2340, 1080);
    EXPECT_EQ(r.safeArea(), (PixelRect{0, 0, 1080, 2200}));
    EXPECT_EQ(r.orientation(), Orientation::Landscape);

    // A fixed resolution stays put when the window changes.
    r.SetResolution(720, 1440);
    r.SetScreenSize(1000, 1000);
    EXPECT_EQ(r.resolution(), (Size2{720, 1440}));
}

TEST(RendererScreen, WindowPointsMapIntoTheLetterboxedPicture) {
    Engine engine;
    Renderer& r = engine.Get<Renderer>();
    r.SetResolution(720, 1440);
    r.SetScreenSize(1000, 1000);  // picture 500 x 1000 centred: x 250..750
    // The picture is scaled by the smaller of 1000 / 720 and 1000 / 1440. That makes it 500 wide
    // and 1000 high, and half of the remaining 500 goes to each side.
    PixelRect d = r.displayRect();
    EXPECT_EQ(d, (PixelRect{250, 0, 500, 1000}));
    // Window y runs downward and picture y upward, so the window's top edge maps to 1440 and not
    // to 0.
    Vec2 topLeft = r.WindowToRenderPoint({250, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1440, 1e-3);
    // (500 - 250) / 500 x 720 = 360: the left bar is taken off before scaling.
    Vec2 centre = r.WindowToRenderPoint({500, 500});
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 720, 1e-3);
}

// Each test gets a new engine and a picture of 720 x 1440, an aspect of 0.5 that the expected
// numbers below are built on. The cameras belong to the engine, so the pointers from Make are good
// for the length of one test.
class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* Make(bool ortho, Vec3 position, Vec3 euler) {
        SceneObject* o = engine.CreateObject("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    void SetUp() override { engine.Get<Renderer>().SetResolution(720, 1440); }
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    Camera* cam = Make(true, {0, 0, -10}, {0, 0, 0});
    cam->orthographicSize = 6;
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 720, 1e-3);
    // z is the distance in front of the camera in world units, from -10 to 0, and not a depth
    // between 0 and 1.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    Vec3 topRight = cam->WorldToViewportPoint({3, 6, 5});  // half width = 6 x 0.5
    EXPECT_NEAR(topRight.x, 1, 1e-5);
    EXPECT_NEAR(topRight.y, 1, 1e-5);
    // +x is to the right on screen for a camera looking along +z (left-handed frame).
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 360);

    // The level camera looks along -z from the +z side: +x is then on the left.
    Camera* level = Make(true, {0, 0, 10}, {0, 180, 0});
    EXPECT_LT(level->WorldToScreenPoint({1, 0, 0}).x, 360);
    EXPECT_NEAR(level->WorldToScreenPoint({0, 0, 0}).z, 10, 1e-4);
}

TEST_F(CameraTest, WorldScreenRoundTripAndRays) {
    // All four lie in front of the camera at z = -8, also with its tilt; a point behind it would
    // have no usable screen position in perspective.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 7, 12}, {0.3f, 0.1f, -1}};
    for (bool ortho : {false, true}) {
        Camera* cam = Make(ortho, {1, 2, -8}, {10, -20, 5});
        cam->fieldOfView = 50;
        cam->orthographicSize = 7.5f;
        for (Vec3 p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            // s.z holds the distance, without which a screen position would stand for a whole line
            // of points.
            Vec3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::length(back - p), 0, 1e-3) << "ortho " << ortho;
            // The ray through the point's screen position passes through the point.
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            Vec3 toP = p - ray.origin;
            // The dot product gives the distance along the ray only if the direction has length 1,
            // which is checked just below.
            Vec3 closest = ray.origin + ray.direction * glm::dot(toP, ray.direction);
            EXPECT_NEAR(glm::length(closest - p), 0, 1e-3) << "ortho " << ortho;
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
        }
    }
}

TEST_F(CameraTest, ViewportRectNarrowsAspectAndScreenOrigin) {
    Camera* cam = Make(false, {0, 0, -10}, {0, 0, 0});
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the picture
    // Half of 720. The aspect follows as 360 / 1440 = 0.25, while screen points still count from
    // the full picture's left edge: 360 + 360 / 2 = 540.
    EXPECT_EQ(cam->pixelWidth(), 360);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.25f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 540, 1e-3);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Camera* a = Make(false, {0, 0, 0}, {0, 0, 0});
    Camera* b = Make(false, {0, 0, 0}, {0, 0, 0});
    // With no tag on either camera, the one with the lower depth is chosen. The tag then outranks
    // depth, but only while its camera is enabled.
    a->depth = -1;
    EXPECT_EQ(Camera::Main(), a);
    b->object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
}
